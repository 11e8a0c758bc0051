// The web page one movie plays in. The page speaks to the host in console
// lines ("kv:" and a JSON object), which arrive here as messages; anything
// else it logs is left unheard.
#pragma once

#include <QJsonObject>
#include <QWebEnginePage>

namespace kv {

class TMoviePage : public QWebEnginePage {
  Q_OBJECT
 public:
  using QWebEnginePage::QWebEnginePage;

 signals:
  void Message(const QJsonObject& message);

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& text, int line,
                                const QString& source) override;
};

}  // namespace kv
