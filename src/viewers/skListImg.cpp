#include "skListImg.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "controls/skButtons.h"
#include "pack/gPack.h"
#include "platform/TextCodec.h"
#include "platform/skValues.h"
#include "uHTMLEx.h"
#include "util/Errors.h"
#include "util/Messages.h"
#include "util/uUtils.h"

namespace kv {
namespace {

// "picture*picture when unusable".
void SetArrow(const std::string& value, std::string& active, std::string& unusable) {
  std::string rest = value;
  active = SplitFirst(rest, "*");
  unusable = rest;
}

}  // namespace

TListImg::TListImg(QWidget* parent) : QWidget(parent), FView(new THtmlEx(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FView);
  FView->SetShowVertBar(false);
  FView->Engine().SetSelectable(false);
  FView->Engine().Surface()->installEventFilter(this);
  // Later: the command may close the window that holds the gallery, which
  // must not happen inside the engine's own handling of the click.
  connect(&FView->Engine(), &TPageEngine::LinkActivated, this, [this](const std::string& target) {
    QMetaObject::invokeMethod(
        this, [this, target] { FollowLink(target); }, Qt::QueuedConnection);
  });
  // Over a thumbnail its title is the hint; the arrows and the space between
  // have none. Over a link the pointer is the program's magnifier (after the
  // engine has put its own link pointer there).
  connect(&FView->Engine(), &TPageEngine::LinkHovered, this, [this](const std::string& target) {
    QWidget* surface = FView->Engine().Surface();
    surface->setToolTip(ToQString(FStrip.TitleOf(target)));
    if (target.empty()) surface->unsetCursor();
    else surface->setCursor(CursorOf("141"));
  });
}

bool TListImg::ApplyKey(const std::string& key, const std::string& value, TControlContext& context) {
  if (key == "color") FView->Engine().SetBackground(ToQColor(ParseColor(value)));
  else if (key == "center") FStrip.FCenter = ParseBool(value, false);
  else if (key == "scroll") SetHorizontalScroll(ParseBool(value, false));
  else if (key == "load") LoadList(value);
  else if (key == "next_button") SetNextButton(context.Find<TSkButton>(value));
  else if (key == "prev_button") SetPrevButton(context.Find<TSkButton>(value));
  else if (key == "next_gif") SetArrow(value, FStrip.FNextImage, FStrip.FNextImageOff);
  else if (key == "prev_gif") SetArrow(value, FStrip.FPrevImage, FStrip.FPrevImageOff);
  else return false;
  return true;
}

void TListImg::LoadList(const std::string& fileName) {
  FStrip.SetEntries(ParseGalleryList(TPack(fileName).View(), ProgramFolder()));
  Render();
  UpdateButtons();
}

void TListImg::Render() {
  // An empty list clears the strip too: thumbnails of a list no longer
  // loaded would name pictures the gallery does not have.
  FView->LoadHtmlTextIn(FStrip.Page(), ProgramFolder());
}

void TListImg::FollowLink(const std::string& target) {
  RunEntry(target.size() > 1 && target[0] == '$' ? target.substr(1) : target);
}

void TListImg::SelectIndex(int index) {
  if (index < 0 || index >= FStrip.Count()) return;
  SelectName(FStrip.Entries()[static_cast<std::size_t>(index)].Name);
}

void TListImg::SelectName(const std::string& name) {
  if (FStrip.IndexOfName(name) < 0) return;
  FStrip.SelectName(name);
  Redraw();
}

void TListImg::Redraw() {
  // The strip must not jump back to its start when a thumbnail far along is chosen.
  const int position = FView->GetHorzPosition();
  Render();
  UpdateButtons();
  FView->SetHorzPosition(position);
}

void TListImg::RunEntry(const std::string& text) {
  const std::string command = FStrip.Choose(text, FAction);
  Redraw();
  if (command.empty()) return;
  FView->setEnabled(false);
  const QPointer<TListImg> self(this);
  try {
    emit Command(RHelpAction{command});
  } catch (const EError& error) {
    ShowMessage(error.what());
  }
  // The command may have closed the window that held the gallery.
  if (!self) return;
  FView->setEnabled(true);
  if (FView->isVisible()) FView->Engine().Surface()->setFocus();
}

void TListImg::Step(int by) {
  SelectIndex(FStrip.CurrentIndex() + by);
  RunEntry(FStrip.CurrentName());
}

void TListImg::UpdateButtons() {
  if (FPrevButton) FPrevButton->setEnabled(FStrip.CanGoBack());
  if (FNextButton) FNextButton->setEnabled(FStrip.CanGoOn());
}

void TListImg::BindButton(TSkButton* button, QPointer<TSkButton>& slot, int step) {
  if (!button) return;
  // The button's own firing would run its action as well: the gallery takes its clicks.
  QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
  connect(button, &QPushButton::clicked, this, [this, step] { Step(step); });
  slot = button;
  UpdateButtons();
}

void TListImg::SetNextButton(TSkButton* button) { BindButton(button, FNextButton, 1); }
void TListImg::SetPrevButton(TSkButton* button) { BindButton(button, FPrevButton, -1); }

void TListImg::SetHorizontalScroll(bool on) { FView->SetShowHorzBar(on); }

bool TListImg::eventFilter(QObject* watched, QEvent* event) {
  if (watched != FView->Engine().Surface() || event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Left && key != Qt::Key_Right) return false;
  Step(key == Qt::Key_Right ? 1 : -1);
  return true;
}

}  // namespace kv
