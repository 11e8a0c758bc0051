/*
 * Emits as Message only the page's console lines that start with "kv:" and whose remainder parses
 * as a JSON object; all other lines are dropped.
 */
#include "MoviePage.h"

#include <QJsonDocument>

namespace kv {

void TMoviePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& text, int,
                                          const QString&) {
  static const QString prefix = "kv:";
  if (!text.startsWith(prefix)) return;
  const QJsonDocument document = QJsonDocument::fromJson(text.mid(prefix.size()).toUtf8());
  if (document.isObject()) emit Message(document.object());
}

}  // namespace kv
