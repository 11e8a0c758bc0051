#include "ScriptRunner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QSlider>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "Dialogs.h"
#include "StateDump.h"
#include "uMain.h"
#include "controls/skFlash.h"
#include "controls/skInputs.h"
#include "controls/skPanels.h"
#include "controls/skPopMenu.h"
#include "controls/skTree.h"
#include "controls/skTreeEx.h"
#include "interpreter/skUseStract.h"
#include "platform/KeyCodes.h"
#include "platform/TextCodec.h"
#include "form/skForm.h"
#include "util/Cp1251.h"
#include "util/Errors.h"
#include "util/Messages.h"
#include "viewers/FormModel.h"
#include "viewers/skHTML.h"
#include "viewers/skListImg.h"
#include "viewers/uViewPic.h"

namespace kv {
namespace {

// How often a running line is looked at, to see whether it opened a modal window.
constexpr int kPollMs = 20;
// How long wait-idle waits for a search, a page load or a movie's first frame.
constexpr int kIdleWaitMs = 30000;
// How often start-up is looked at, to see whether it opened a modal window.
constexpr int kStartUpPollMs = 50;

// The first word of `rest`, which keeps what follows it (leading blanks dropped).
QString TakeWord(QString& rest) {
  rest = rest.trimmed();
  const qsizetype blank = rest.indexOf(' ');
  const QString word = blank < 0 ? rest : rest.left(blank);
  rest = blank < 0 ? QString() : rest.mid(blank + 1);
  return word;
}

void SendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QCoreApplication::sendEvent(target, &press);
  QCoreApplication::sendEvent(target, &release);
}

int KeyOfCharacter(QChar c) {
  if (c.isDigit()) return Qt::Key_0 + c.digitValue();
  if (c.toUpper() >= 'A' && c.toUpper() <= 'Z') return c.toUpper().unicode();
  if (c == ' ') return Qt::Key_Space;
  return 0;
}

// The window as the user sees it: menus, drop-down lists and boxes open over
// it are windows of their own, painted over it where they stand.
// Whether `top` stands over `window`: a window stays above the one that owns it.
bool OwnedBy(const QWidget* top, const QWidget* window) {
  for (const QWidget* owner = top->parentWidget(); owner; owner = owner->parentWidget()) {
    owner = owner->window();
    if (owner == window) return true;
  }
  return false;
}

QPixmap WithPopups(QWidget& window) {
  QPixmap shot = window.grab();
  QPainter painter(&shot);
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top == &window || !top->isVisible()) continue;
    const bool over = top->windowType() == Qt::Popup || top->windowType() == Qt::ToolTip || OwnedBy(top, &window);
    if (over) painter.drawPixmap(top->mapToGlobal(QPoint(0, 0)) - window.mapToGlobal(QPoint(0, 0)), top->grab());
  }
  return shot;
}

}  // namespace

TScriptRunner::TScriptRunner(const QStringList& lines, QObject* parent) : QObject(parent), FLines(lines) {}

bool TScriptRunner::ReadScript(const QString& file, QStringList& lines) {
  QFile script(file);
  if (!script.open(QIODevice::ReadOnly)) return false;
  lines = QString::fromUtf8(script.readAll()).split('\n');
  return true;
}

void TScriptRunner::WatchStartUp() {
  auto* watch = new QTimer(this);
  watch->setInterval(kStartUpPollMs);
  connect(watch, &QTimer::timeout, this, [this, watch] {
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->windowHandle() || !modal->windowHandle()->isExposed()) return;
    watch->deleteLater();
    Begin();
  });
  watch->start();
}

void TScriptRunner::Start(QWidget& window) {
  // The window is drawn when the screen first exposes it; the lines run after that.
  QWindow* handle = window.windowHandle();
  if (!handle || handle->isExposed()) return Begin();
  handle->installEventFilter(this);
}

void TScriptRunner::Begin() {
  if (FStarted) return;
  FStarted = true;
  // Queued: the window paints itself first.
  QTimer::singleShot(0, this, &TScriptRunner::Step);
}

bool TScriptRunner::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
    watched->removeEventFilter(this);
    Begin();
  }
  return false;
}

void TScriptRunner::Step() {
  // A line that lets pending events run in the middle of its work (a page
  // repainting while it loads) is not interrupted by the next line; a modal
  // window it opens is what the next lines act on.
  if (FRunning && QApplication::activeModalWidget() == FModalAtStart) {
    // Looked at again a little later: asking at once again would keep a core
    // busy for as long as the line runs (a wait, a movie).
    QTimer::singleShot(kPollMs, this, &TScriptRunner::Step);
    return;
  }
  if (FNext >= FLines.size()) {
    FFinished = true;
    QApplication::exit(0);
    return;
  }
  const QString line = FLines[FNext++].trimmed();
  // The next line is due before this one runs, so that a modal window this
  // line opens does not hold the script up.
  QTimer::singleShot(0, this, &TScriptRunner::Step);
  if (line.isEmpty() || line.startsWith('#')) return;
  const QPointer<QWidget> outerModal = FModalAtStart;
  const bool outerRunning = FRunning;
  FModalAtStart = QApplication::activeModalWidget();
  FRunning = true;
  try {
    RunLine(line);
  } catch (const EError& error) {
    ShowMessage(error.what());
  }
  FRunning = outerRunning;
  FModalAtStart = outerModal;
}

void TScriptRunner::Screenshot(QWidget& window, const QString& file) {
  // PNG, or the format the file's extension names (".bmp", ".ppm").
  const bool named = QImageWriter::supportedImageFormats().contains(QFileInfo(file).suffix().toLower().toLatin1());
  if (!WithPopups(window).save(file, named ? nullptr : "PNG")) Fail("cannot write " + file);
}

void TScriptRunner::PressKey(QWidget& window, const QString& keyText) {
  const TShortCut shortCut = TextToShortCut(FromQString(keyText));
  if (shortCut == 0) return Fail("unknown key " + keyText);
  QWidget* focus = window.focusWidget();
  SendKey(focus ? focus : &window, QtKeyOf(shortCut), ModifiersOf(shortCut), QString());
}

void TScriptRunner::RunOnPicture(const QString& verb, QString rest) {
  TfrmViewPic* window = TfrmViewPic::Current();
  if (!window) return Fail("no picture window is open");
  if (verb == "key") return PressKey(*window, rest.trimmed());
  if (verb == "screenshot") return Screenshot(*window, rest.trimmed());
  if (verb != "click") return Fail(verb + " does not act on the picture window");
  auto* button = window->findChild<QAbstractButton*>(rest.trimmed());
  if (!button) return Fail("no button " + rest.trimmed() + " in the picture window");
  button->click();
}

TSkStract* TScriptRunner::Find(const QString& description) {
  const std::string name = FromQString(description);
  const auto& living = TSkStract::Living();
  for (auto it = living.rbegin(); it != living.rend(); ++it)
    if (SameText((*it)->FileName(), name)) return *it;
  Fail("no window of the description " + description);
  return nullptr;
}

void TScriptRunner::Fail(const QString& text) {
  std::fprintf(stderr, "script line %d: %s\n", FNext, qPrintable(text));
}

void TScriptRunner::SetFormControl(TFormModel& forms, const QString& id, const QString& value) {
  const int index = forms.IndexOfId(id);
  if (index < 0) return Fail("no form control with the id " + id);
  switch (forms.Controls()[static_cast<std::size_t>(index)].Kind) {
    case TFormModel::TKind::Radio:
    case TFormModel::TKind::Checkbox: forms.SetChecked(index, value.trimmed() == "1"); break;
    default: forms.SetText(index, value); break;
  }
}

void TScriptRunner::ChooseMenuItem(TSkStract& stract, TSkPopMenu& menu, const QString& index) {
  // A history menu shows what it is refilled with as it pops up.
  stract.FillHistoryMenu(&menu);
  bool number = false;
  TSkItem* item = menu.ItemAt(index.toInt(&number));
  if (!number || !item) return Fail("no item " + index + " in the menu " + menu.objectName());
  if (!item->isEnabled()) return Fail("the item " + index + " of the menu " + menu.objectName() + " is disabled");
  item->trigger();
}

void TScriptRunner::WaitIdle() {
  const auto busy = [] {
    if (THtmlEx::Loading()) return true;
    for (QWidget* window : QApplication::topLevelWidgets())
      for (const TSkFlash* flash : window->findChildren<TSkFlash*>())
        if (!flash->Settled()) return true;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (const auto* main = qobject_cast<TfrmMain*>(window); main && main->SearchWindow() && main->SearchWindow()->Searching())
        return true;
    return false;
  };
  QElapsedTimer waited;
  waited.start();
  while (busy()) {
    if (waited.elapsed() > kIdleWaitMs) return Fail("still busy after 30 s");
    QEventLoop loop;
    QTimer::singleShot(kPollMs, &loop, &QEventLoop::quit);
    loop.exec();
  }
}

void TScriptRunner::RunLine(const QString& line) {
  QString rest = line;
  const QString verb = TakeWord(rest).toLower();
  if (verb == "quit") {
    FFinished = true;
    QApplication::exit(0);
    return;
  }
  if (verb == "answer" || verb == "cancel") {
    if (verb == "cancel") QueueDialogAnswer(std::nullopt);
    else QueueDialogAnswer(rest.trimmed().toStdString());
    return;
  }
  if (verb == "wait") {
    QEventLoop loop;
    QTimer::singleShot(rest.trimmed().toInt(), &loop, &QEventLoop::quit);
    loop.exec();
    return;
  }
  if (verb == "wait-idle") return WaitIdle();
  if (verb == "dump") {
    QFile file(rest.trimmed());
    if (!file.open(QIODevice::WriteOnly)) return Fail("cannot write " + rest.trimmed());
    file.write(QJsonDocument(DumpState()).toJson());
    return;
  }
  const QString description = TakeWord(rest);
  if (description == kPictureWindow) return RunOnPicture(verb, rest);
  TSkStract* stract = Find(description);
  if (!stract) return;
  TSkForm* form = stract->Form();
  if (verb == "screenshot") return Screenshot(*form, rest.trimmed());
  if (verb == "run") {
    stract->RunCommandString(FromQString(rest.trimmed()));
  } else if (verb == "resize") {
    const QStringList size = rest.split(' ', Qt::SkipEmptyParts);
    if (size.size() != 2) return Fail("resize needs a width and a height");
    form->resize(size[0].toInt(), size[1].toInt());
  } else if (verb == "key") {
    PressKey(*form, rest.trimmed());
  } else if (verb == "menu") {
    auto* menu = qobject_cast<TSkPopMenu*>(stract->GetControl(FromQString(TakeWord(rest))));
    if (!menu) return Fail("not a pop-up menu");
    ChooseMenuItem(*stract, *menu, rest.trimmed());
  } else if (verb == "link" || verb == "form") {
    QObject* object = stract->GetControl(FromQString(TakeWord(rest)));
    if (auto* gallery = qobject_cast<TListImg*>(object); gallery && verb == "link")
      return gallery->FollowLink(FromQString(rest.trimmed()));
    auto* html = qobject_cast<TSkHtml*>(object);
    if (!html) return Fail("not an HTML view");
    if (verb == "link") return html->FollowLink(FromQString(rest.trimmed()));
    SetFormControl(html->Forms(), TakeWord(rest), rest);
  } else if (verb == "slide") {
    auto* bar = qobject_cast<QSlider*>(stract->GetControl(FromQString(TakeWord(rest))));
    if (!bar) return Fail("not a track bar");
    // As a drag: grabbed, moved, let go.
    bar->setSliderDown(true);
    bar->setValue(rest.trimmed().toInt());
    bar->setSliderDown(false);
  } else if (verb == "check") {
    auto* tree = qobject_cast<TSkTreeEx*>(stract->GetControl(FromQString(TakeWord(rest))));
    if (!tree) return Fail("not a check-box tree");
    const int index = TakeWord(rest).toInt();
    QTreeWidgetItem* item = ItemAtAbsoluteIndex(*tree, index);
    if (!TSkTreeEx::HasCheckBox(item)) return Fail("no check box at entry " + QString::number(index));
    item->setCheckState(0, rest.trimmed() == "1" ? Qt::Checked : Qt::Unchecked);
  } else if (verb == "click" || verb == "select" || verb == "text") {
    QObject* object = stract->GetControl(FromQString(TakeWord(rest)));
    if (!object) return;
    if (verb == "click") {
      if (auto* button = qobject_cast<QAbstractButton*>(object)) button->click();
      else stract->FireControl(object);
    } else if (verb == "select") {
      const int index = rest.trimmed().toInt();
      if (auto* combo = qobject_cast<TSkComboBox*>(object)) combo->setCurrentIndex(index);
      else if (auto* list = qobject_cast<TSkListBox*>(object)) list->setCurrentRow(index);
      else if (auto* tree = qobject_cast<TSkTree*>(object)) tree->setCurrentItem(ItemAtAbsoluteIndex(*tree, index));
      else if (auto* gallery = qobject_cast<TListImg*>(object)) {
        // As a click on the entry's thumbnail.
        if (index < 0 || index >= gallery->Strip().Count()) return Fail("no entry " + QString::number(index));
        return gallery->FollowLink(gallery->Strip().Entries()[static_cast<std::size_t>(index)].Name);
      }
      else if (auto* treeEx = qobject_cast<TSkTreeEx*>(object)) {
        // Moving the focus fires a check-box tree by itself; a click on the focused entry fires it again.
        QTreeWidgetItem* item = ItemAtAbsoluteIndex(*treeEx, index);
        if (item != treeEx->currentItem()) return treeEx->setCurrentItem(item);
      } else return Fail("not a list: " + object->objectName());
      stract->FireControl(object);
    } else {
      auto* edit = qobject_cast<TSkEditBox*>(object);
      if (!edit) return Fail("not an edit box: " + object->objectName());
      edit->setFocus();
      for (const QChar c : rest) SendKey(edit, KeyOfCharacter(c), Qt::NoModifier, QString(c));
    }
  } else {
    Fail("unknown action " + verb);
  }
}

}  // namespace kv
