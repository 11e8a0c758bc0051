#include "skHTML.h"

#include <QMouseEvent>

#include "controls/skPopMenu.h"
#include "form/skForm.h"
#include "pack/gPack.h"
#include "platform/SystemServices.h"
#include "platform/TextCodec.h"
#include "platform/skValues.h"
#include "util/Errors.h"
#include "util/Messages.h"
#include "util/skUtils.h"
#include "util/uUtils.h"
#include "uViewPic.h"

namespace kv {
namespace {

QPoint MouseAt(const QEvent* event) { return static_cast<const QMouseEvent*>(event)->position().toPoint(); }

}  // namespace

TSkHtml::TSkHtml(QWidget* parent) : THtmlEx(parent) {
  Engine().Surface()->installEventFilter(this);
  connect(&Engine(), &TPageEngine::LinkActivated, this, [this](const std::string& target) {
    // Later: a command link may close the window that holds this view, which
    // must not happen inside the engine's own handling of the click.
    QMetaObject::invokeMethod(
        this,
        [this, target] {
          try {
            FollowLink(target);
          } catch (const EError& error) {
            ShowMessage(error.what());
          }
        },
        Qt::QueuedConnection);
  });
  connect(this, &THtmlEx::HistoryChanged, this, &TSkHtml::ShowTitle);
}

bool TSkHtml::ApplyKey(const std::string& key, const std::string& value, TControlContext& context) {
  if (key == "move_cursor") SetDragScroll(ParseBool(value, false));
  else if (key == "load") LoadPage(value);
  else if (key == "menu") SetContextMenu(context.Find<TSkPopMenu>(value));
  else if (key == "color") Engine().SetBackground(ToQColor(ParseColor(value)));
  else if (key == "font_name" || key == "font_size") {
    QFont font = Engine().DefaultFont();
    if (key == "font_name") font.setFamily(ToQString(value));
    else font.setPointSize(std::clamp(StrToInt(value), 1, 500));
    Engine().SetDefaultFont(font);
  }
  else if (key == "link_tree") FLinkedTree = qobject_cast<TSkTree*>(context.FindOfType("tree", value));
  else if (key == "link_tree_ex") FLinkedTreeEx = qobject_cast<TSkTreeEx*>(context.FindOfType("tree_ex", value));
  else if (key == "label_title") FTitleLabel = context.Find<TSkLabel>(value);
  else if (key == "min_width") setProperty("kvMinWidth", StrToInt(value));
  else if (key == "min_height") setProperty("kvMinHeight", StrToInt(value));
  else if (key == "move") {
    if (ParseBool(value, false)) TSkForm::ConnectDrag(Engine().Surface());
  } else return false;
  return true;
}

void TSkHtml::FollowLink(const std::string& target) {
  std::string anchor = target;
  const std::string file = SplitFirst(anchor, "#");
  const std::string ext = LowerExtension(file);
  // A command is no file: there is nothing for the viewer to follow afterwards.
  if (!target.empty() && target[0] == '$') {
    const std::string command = target.substr(1);
    return SendCommand(FAction.empty() ? command : FAction + "*" + command);
  }
  if (ext == ".swf") return SendCommand("swf*" + ResolvePath(target, ExtractFilePath(CurrentFile())));
  if (ext == ".jpg" || ext == ".gif" || ext == ".bmp" || ext == ".png") return OpenPictureWindow(file);
  if (ext == ".htm" || ext == ".html") {
    SyncLinkedTree(file);
    return FollowInViewer(target);
  }
  // Documents and sounds of the course open in the desktop's program for
  // them; programs never start from a link. A link is written against its
  // page's folder. An anchor of this page is no file.
  if (!file.empty()) OpenDocument(ResolvePath(file, ExtractFilePath(CurrentFile())));
  FollowInViewer(target);
}

// Trees name their pages relative to the program's folder. The entry of the
// page becomes the selected one without running its action: the page is on
// its way already.
void TSkHtml::SyncLinkedTree(const std::string& fileName) {
  if (!FLinkedTreeEx && !FLinkedTree) return;
  // A page named from the program's folder, or else, as a link on the page
  // shown is written, from that page's folder.
  std::string name = ProgramPath(fileName);
  if (!PackFileExists(name)) name = ResolvePath(fileName, ExtractFilePath(CurrentFile()));
  name = StripProgramFolder(name);
  if (FLinkedTreeEx) FLinkedTreeEx->FollowArgument(name);
  else FLinkedTree->FollowArgument(name);
}

void TSkHtml::SyncLinkedTopic(const std::string& fileName, int topic) {
  SyncLinkedTree(fileName);
  const std::string number = std::to_string(topic);
  if (FLinkedTreeEx && FLinkedTreeEx->SelectedArgument().empty()) FLinkedTreeEx->FollowArgument(number);
  else if (!FLinkedTreeEx && FLinkedTree && FLinkedTree->SelectedArgument().empty()) FLinkedTree->FollowArgument(number);
}

bool TSkHtml::FindText(const std::string& text) { return Engine().Find(ToQString(text)); }

bool TSkHtml::FindMatch(const TTextMatcher& next) {
  const std::string text = PlainText();
  const auto caret = static_cast<std::size_t>(std::max(Engine().Caret(), 0));
  TTextRange found = next(text, std::min(caret, text.size()));
  if (found.Start == std::string::npos) found = next(text, 0);
  if (found.Start == std::string::npos) return false;
  Engine().Select(static_cast<int>(found.Start), static_cast<int>(found.Length));
  return true;
}

std::string TSkHtml::ShowPicture(const std::string& referenceFile, const std::string& pictureFile) {
  const std::string path = ResolvePath(pictureFile, ExtractFilePath(referenceFile));
  LoadHtmlText("<img src=\"" + path + "\">");
  return path;
}

void TSkHtml::SetDragScroll(bool on) {
  FDragScroll = on;
  // Pressing and pulling scrolls the page instead of selecting its text.
  Engine().SetSelectable(!on);
}

void TSkHtml::SetTextSelection(bool on) { Engine().SetSelectable(on); }

void TSkHtml::SetContextMenu(TSkPopMenu* menu) {
  FContextMenu = menu;
  QWidget* page = Engine().Widget();
  page->setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
  QObject::disconnect(page, &QWidget::customContextMenuRequested, nullptr, nullptr);
  if (!menu) return;
  // The place comes in the coordinates of the page's surface.
  QWidget* surface = Engine().Surface();
  QObject::connect(page, &QWidget::customContextMenuRequested, menu,
                   [menu, surface](const QPoint& at) { menu->popup(surface->mapToGlobal(at)); });
}

void TSkHtml::HtmlBack() { StepHistory(1); }

void TSkHtml::HtmlForward() { StepHistory(-1); }

bool TSkHtml::eventFilter(QObject* watched, QEvent* event) {
  if (watched != Engine().Surface()) return THtmlEx::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (FDragScroll) {
        FDragX = MouseAt(event).x();
        FDragY = MouseAt(event).y();
        FDragging = true;
      }
      break;
    case QEvent::MouseMove:
      if (FDragging) DragTo(MouseAt(event));
      break;
    case QEvent::MouseButtonRelease:
      FDragging = false;
      break;
    default:
      break;
  }
  return THtmlEx::eventFilter(watched, event);
}

void TSkHtml::SendCommand(const std::string& text) { emit Command(RHelpAction{text}); }

// What the viewer does with a link after the control: it jumps to an anchor
// and loads pages and pictures; other links it leaves alone.
void TSkHtml::FollowInViewer(const std::string& target) {
  std::string anchor = target;
  const std::string file = SplitFirst(anchor, "#");
  if (file.empty()) return Engine().ScrollToAnchor(ToQString(anchor));
  const std::string ext = LowerExtension(file);
  if (ext != ".htm" && ext != ".html" && !IsPictureFile(file)) return;
  // A page's links are written against its own folder.
  const std::string page = ResolvePath(file, ExtractFilePath(CurrentFile()));
  LoadPage(anchor.empty() ? page : page + "#" + anchor);
}

// The picture opens in a window of its own; the page on display stays.
void TSkHtml::OpenPictureWindow(const std::string& pictureFile) { ShowPictureWindow(CurrentFile(), pictureFile); }

void TSkHtml::StepHistory(int step) {
  if (isHidden()) return;
  SetHistoryIndex(HistoryIndex() + step);
  SyncLinkedTree(CurrentFile());
}

void TSkHtml::ShowTitle() {
  if (FTitleLabel) FTitleLabel->SetCaption(History()[static_cast<std::size_t>(HistoryIndex())].Title);
}

// Every move runs the page by a tenth of the pull from the press point, away from the pull.
void TSkHtml::DragTo(const QPoint& point) {
  SetHorzPosition(GetHorzPosition() + (FDragX - point.x()) / 10);
  SetPosition(GetPosition() + (FDragY - point.y()) / 10);
}

}  // namespace kv
