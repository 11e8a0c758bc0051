#include "AccessibleText.h"

#include <QAbstractButton>
#include <QEvent>
#include <QWidget>
#include <algorithm>

#include "skControl.h"
#include "skLabels.h"

namespace kv {
namespace {

constexpr const char* kKeeperName = "kv_accessible_text";

// "&Печать" shows as "Печать" with P underlined; "&&" shows one "&".
QString WithoutMnemonics(const QString& text) {
  QString plain;
  plain.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    plain += text[i];
  }
  return plain;
}

// The text the control shows as its caption; a label's whole caption, not
// the shortened one that fits its width.
QString CaptionOf(const QWidget* control) {
  if (control->isWindow()) return control->windowTitle();
  if (const auto* label = qobject_cast<const TSkLabel*>(control)) return label->FFullCaption;
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return WithoutMnemonics(button->text());
  return {};
}

class TAccessibleTextKeeper : public QObject {
 public:
  explicit TAccessibleTextKeeper(QWidget* control) : QObject(control) {
    setObjectName(kKeeperName);
    control->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ToolTipChange || event->type() == QEvent::WindowTitleChange)
      UpdateAccessibleText(static_cast<QWidget*>(watched));
    return false;
  }
};

}  // namespace

QString AccessibleNameOf(const QString& caption, const QString& hint, const QString& objectName) {
  // A caption of signs alone ("›", "×") is a picture made of text: it says nothing read aloud.
  const bool saysSomething = std::any_of(caption.begin(), caption.end(), [](QChar c) { return c.isLetterOrNumber(); });
  if (saysSomething) return caption.trimmed();
  if (!hint.trimmed().isEmpty()) return hint.trimmed();
  return objectName;
}

void KeepAccessibleText(QWidget* control) {
  if (!control->findChild<QObject*>(kKeeperName, Qt::FindDirectChildrenOnly)) new TAccessibleTextKeeper(control);
  UpdateAccessibleText(control);
}

void UpdateAccessibleText(QWidget* control) {
  const QString hint = control->toolTip();
  const QString name = AccessibleNameOf(CaptionOf(control), hint, control->objectName());
  // The part that takes the keyboard is what a screen reader speaks of when it gets the focus.
  QWidget* keyboardPart = KeyboardPartOf(control);
  for (QWidget* named : {control, keyboardPart == control ? nullptr : keyboardPart}) {
    if (!named) continue;
    named->setAccessibleName(name);
    named->setAccessibleDescription(hint);
  }
}

}  // namespace kv
