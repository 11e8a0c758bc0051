// The executor: runs command strings, built-in commands first; the first
// command it does not know goes, with the rest of the string, to the
// application handler.
#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "controls/skButtons.h"
#include "controls/skFlash.h"
#include "controls/skMedia.h"
#include "controls/skInputs.h"
#include "controls/skLabels.h"
#include "controls/skPanels.h"
#include "controls/skPopMenu.h"
#include "controls/skTree.h"
#include "controls/skTreeEx.h"
#include "form/skForm.h"
#include "viewers/PrintHooks.h"
#include "viewers/skGrid.h"
#include "viewers/skHTML.h"
#include "viewers/skImage.h"
#include "platform/SystemServices.h"
#include "platform/TextCodec.h"
#include "platform/Translation.h"
#include "PlayerLook.h"
#include "skUseStract.h"
#include "util/Cp1251.h"
#include "util/Errors.h"
#include "util/FillArgs.h"
#include "util/Messages.h"
#include "util/skUtils.h"
#include "util/uUtils.h"

namespace kv {
namespace {

int gCommandDepth = 0;

// A hot key stands for the mouse: the buttons its own command presses must be
// ones the mouse could press, not hidden or disabled (the tutor's exam
// buttons between exams, its mode buttons during one). Every other command,
// and whatever the pressed button's action runs in turn, presses a button
// whatever its state, as courses that keep hidden buttons to run commands expect.
bool Pressable(const QWidget& button) {
  const bool byKey = TSkForm::SendingKeyCommand() && gCommandDepth == 1;
  return !byKey || (!button.isHidden() && button.isEnabled());
}

// Commands that start commands (a button clicking another, a window showing
// another) nest; deeper than this they can only be a loop in the course.
constexpr int kMaxCommandDepth = 64;
struct TDepth {
  TDepth() { ++gCommandDepth; }
  ~TDepth() { --gCommandDepth; }
};

// The descriptions whose form_show windows are open now, innermost last.
std::vector<std::string>& OpenForms() {
  static std::vector<std::string> open;
  return open;
}

}  // namespace

void TSkStract::RunCommandString(const std::string& text) { ExecuteAction(RHelpAction{text, 0, 0, 0}); }

void TSkStract::ExecuteAction(const RHelpAction& action) {
  if (gCommandDepth >= kMaxCommandDepth)
    throw EError(FillArgs(TrText("Executor", "Команды вызывают друг друга без конца: %1"), {FFileName}) + "\r\n" +
                 ShortenText(action.Text, 200));
  const TDepth depth;
  const TSkCommand parsed(action.Text);
  // The interpreter may be freed by a command (a closing window); stop then.
  QPointer<TSkStract> alive(this);
  for (const RCommand& command : parsed.All()) {
    if (!alive) return;
    if (command.Name == "nil") continue;
    constexpr std::size_t kRecentCommands = 50;
    if (FRecentCommands.size() == kRecentCommands) FRecentCommands.pop_front();
    FRecentCommands.push_back(parsed.CommandText(static_cast<int>(&command - parsed.All().data())));
    // form_close without a result ends the program: nothing after it runs.
    const bool endsProgram = command.Name == "form_close" && command.Args.empty();
    if (RunBuiltIn(command, action)) {
      if (endsProgram) return;
      continue;
    }
    if (!OnAppCommand) continue;
    const int index = static_cast<int>(&command - parsed.All().data());
    std::string text = parsed.CommandText(index);
    if (const std::string_view rest = parsed.Rest(index); !rest.empty()) text.append("//").append(rest);
    RHelpAction forward{text, action.Height, action.X, action.Y};
    OnAppCommand(forward);
    return;
  }
}

bool TSkStract::RunBuiltIn(const RCommand& command, const RHelpAction& action) {
  const std::string& name = command.Name;
  const std::string a1 = CommandArgument(command.Args, 0);
  const std::string a2 = CommandArgument(command.Args, 1);
  if (name == "click_but") {
    if (auto* button = GetButton(a1); button && Pressable(*button)) FireControl(button);
  } else if (name == "click_spbut") {
    if (auto* button = GetSpButton(a1); button && Pressable(*button)) FireControl(button);
  } else if (name == "spbutton_down") {
    if (auto* button = GetSpButton(a1)) button->SetDown(ParseBool(a2, true));
  } else if (name == "form_close") {
    ForEachImage(&TSkImage::SuspendScale);
    if (a1.empty()) {
      // The whole program ends at once, when its main window (the one the
      // form lies on) agrees to close; nothing after this command runs.
      QWidget* main = FForm;
      while (main->parentWidget()) main = main->parentWidget()->window();
      if (main->close()) QApplication::exit(0);
      return true;
    }
    const int result = StrToInt(a1);
    if (auto* modal = qobject_cast<TfrmFORM*>(FForm)) modal->CloseWithResult(result);
    else FForm->close();
  } else if (name == "form_mini") {
    FForm->showMinimized();
  } else if (name == "form_maxi") {
    // The window changes its size in steps: the pictures are resampled once, for the last.
    ForEachImage(&TSkImage::SuspendScale);
    FForm->ToggleMaximise();
    ForEachImage(&TSkImage::ResumeScale);
    FForm->update();
  } else if (name == "form_show") {
    if (!a1.empty()) FormShow(a1);
  } else if (name == "menu_del_favore") {
    DelFavorite(command.ArgText);
  } else if (name == "menu_show") {
    ShowMenu(a1, a2, action);
  } else if (name == "media_load") {
    if (auto* media = GetMedia(a1)) media->LoadMedia(a2);
  } else if (name == "media_pause") {
    if (auto* media = GetMedia(a1)) media->Pause();
  } else if (name == "media_stop") {
    if (auto* media = GetMedia(a1)) media->Stop();
  } else if (name == "media_play") {
    if (auto* media = GetMedia(a1)) media->Play();
  } else if (name == "flash_load") {
    if (auto* flash = GetFlash(a1)) {
      flash->LoadMovie(a2);
      flash->Play();
    }
  } else if (name == "flash_play") {
    if (auto* flash = GetFlash(a1)) flash->Play();
  } else if (name == "flash_stop") {
    if (auto* flash = GetFlash(a1)) {
      flash->Stop();
      flash->SetFrameNum(0);
    }
  } else if (name == "flash_pause") {
    if (auto* flash = GetFlash(a1)) {
      if (flash->Playing()) {
        flash->Stop();
      } else {
        flash->GotoFrame(flash->FrameNum() - 1);
        flash->Play();
      }
    }
  } else if (name == "run") {
    ShellOpen(ProgramPath(a1), a2, "open");
  } else if (name == "html_back") {
    if (auto* html = GetHtml(a1)) html->HtmlBack();
  } else if (name == "html_forward") {
    if (auto* html = GetHtml(a1)) html->HtmlForward();
  } else if (name == "html_copy") {
    if (auto* html = GetHtml(a1); html && !html->isHidden()) html->Copy();
  } else if (name == "html_sel_all") {
    if (auto* html = GetHtml(a1); html && !html->isHidden()) html->SelectAll();
  } else if (name == "html_load") {
    if (auto* html = GetHtml(a1)) {
      html->SyncLinkedTree(a2);
      html->LoadPage(a2);
    }
  } else if (name == "html_print") {
    if (auto* html = GetHtml(a1)) PrintViewer(*html);
  } else if (name == "html_preview") {
    if (auto* html = GetHtml(a1)) PreviewViewer(FForm, *html, false);
  } else if (name == "html_go_top") {
    if (auto* html = GetHtml(a1)) html->SetPosition(0);
  } else if (name == "html_go_history") {
    if (auto* html = GetHtml(a1)) html->SetHistoryIndex(StrToInt(a2));
  } else if (name == "grid_print") {
    if (auto* grid = qobject_cast<TSkGrid*>(GetTyped("grid", a1))) grid->Print();
  } else if (name == "combo_load") {
    if (auto* combo = GetComboBox(a1)) {
      combo->LoadFile(a2);
      combo->setCurrentIndex(-1);
      combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    }
  } else if (name == "tree_go_history") {
    if (auto* tree = GetTree(a1)) tree->GoHistory(StrToInt(a2));
  } else if (name == "tree_back") {
    if (auto* tree = GetTree(a1)) tree->GoHistory(tree->FHistoryPos + 1);
  } else if (name == "tree_forward") {
    if (auto* tree = GetTree(a1)) tree->GoHistory(tree->FHistoryPos - 1);
  } else if (name == "tree_del_favorite") {
    if (auto* tree = GetTree(a1); tree && tree->currentItem())
      DelFavorite(tree->FAction + "*" + std::to_string(AbsoluteIndex(*tree, tree->currentItem())));
  } else if (name == "tree_add_favorite") {
    if (auto* tree = GetTree(a1); tree && tree->currentItem())
      AddFavorite(tree->CaptionOf(tree->currentItem()) + "=" + tree->FAction + "*" +
                  std::to_string(AbsoluteIndex(*tree, tree->currentItem())));
  } else if (name == "treeex_add_favorite") {
    if (auto* tree = GetTreeEx(a1); tree && !tree->SelectedArgument().empty())
      AddFavorite(FromQString(tree->currentItem()->text(0)) + "=" + tree->SelectedArgument());
  } else if (name == "treeex_go") {
    if (auto* tree = GetTreeEx(a1)) tree->GoArgument(a2);
  } else if (name == "tree_go") {
    if (auto* tree = GetTree(a1)) tree->GoArgument(a2);
  } else if (name == "treeex_check_all") {
    if (auto* tree = GetTreeEx(a1)) tree->CheckAll();
  } else if (name == "treeex_un_check_all") {
    if (auto* tree = GetTreeEx(a1)) tree->UncheckAll();
  } else if (name == "treeex_show_or_hide") {
    if (auto* tree = GetTreeEx(a1)) tree->ShowOrHide();
  } else if (name == "tree_show_or_hide") {
    if (auto* tree = GetTree(a1)) tree->ShowOrHide();
  } else if (name == "treeex_next") {
    if (auto* tree = GetTreeEx(a1)) tree->GoNext();
  } else if (name == "treeex_prev") {
    if (auto* tree = GetTreeEx(a1)) tree->GoPrev();
  } else if (name == "tree_next") {
    if (auto* tree = GetTree(a1)) tree->GoNext();
  } else if (name == "tree_prev") {
    if (auto* tree = GetTree(a1)) tree->GoPrev();
  } else if (name == "tree_expand") {
    if (auto* tree = GetTree(a1)) tree->ExpandEverything();
  } else if (name == "tree_collapse") {
    if (auto* tree = GetTree(a1)) tree->CollapseEverything();
  } else if (name == "visible") {
    if (auto* widget = qobject_cast<QWidget*>(GetControl(a1))) widget->setVisible(ParseBool(a2, true));
  } else if (name == "enabled") {
    if (auto* widget = qobject_cast<QWidget*>(GetControl(a1))) widget->setEnabled(ParseBool(a2, true));
  } else if (name == "split_show_or_hide") {
    if (auto* splitter = GetSplitter(a1)) splitter->ShowOrHide();
  } else if (name == "panel_show_or_hide") {
    if (auto* panel = GetPanel(a1)) panel->ShowOrHide();
  } else if (name == "parpanel_show_or_hide") {
    if (auto* panel = GetParentPanel(a1)) panel->ShowOrHide();
  } else if (name == "spbutton_show_or_hide") {
    if (auto* button = GetSpButton(a1)) button->ShowOrHide();
  } else if (name == "button_show_or_hide") {
    if (auto* button = GetButton(a1)) button->ShowOrHide();
  } else if (name == "img_load") {
    if (auto* image = Get<TSkImage>(a1)) image->LoadPicture(a2);
  } else if (name == "img_save_as") {
    if (auto* image = Get<TSkImage>(a1)) image->SaveAsJpeg();
  } else if (name == "img_wallpaper") {
    if (auto* image = Get<TSkImage>(a1)) image->SetAsWallpaper();
  } else if (name == "img_visible") {
    if (auto* image = Get<TSkImage>(a1)) image->setVisible(ParseBool(a2, true));
  } else if (name == "img_print") {
    if (auto* image = Get<TSkImage>(a1)) image->PrintPicture();
  } else if (name == "sbutton_down") {
    if (auto* button = GetSpButton(a1)) button->ToggleDown();
  } else if (name == "help_id") {
    FHelpId = a1;
  } else if (name == "help") {
    // Help files open in the desktop's viewer for them; topics are the viewer's business.
    OpenDocument(ProgramPath(a1));
  } else if (name == "skin_set") {
    // The look of the whole player, not of this window: every description can offer the switch.
    if (const std::string said = SetPlayerLook(a1); !said.empty()) ShowMessage(said);
  } else if (name == "test") {
    ShowMessage(a1 + "*" + a2);
  } else {
    return false;
  }
  return true;
}

void TSkStract::ShowMenu(const std::string& menuName, const std::string& controlName, const RHelpAction& action) {
  TSkPopMenu* menu = GetPopMenu(menuName);
  if (!menu) return;
  FillHistoryMenu(menu);
  RHelpAction at = action;
  if (at.Height == 0 && at.X == 0 && at.Y == 0 && !controlName.empty()) {
    // A push button, or else a speed button: a speed button is not reported
    // missing as a push button first; a name that is neither is reported.
    QObject* control = FindTyped("button", controlName);
    if (!control) control = FindTyped("sp_button", controlName);
    if (control) {
      at = ActionAt(at.Text, static_cast<QWidget*>(control));
    } else {
      ReportError(Utf8ToCp1251("GetComponent. Не найден контрол: ") + controlName);
      ShowMessage(Utf8ToCp1251("menu_show. Не найден контрол ") + controlName);
    }
  }
  menu->popup(QPoint(at.X, at.Y + at.Height));
}

void TSkStract::FormShow(const std::string& fileName) {
  // A window whose description shows itself would open without end.
  auto& open = OpenForms();
  if (std::any_of(open.begin(), open.end(), [&](const std::string& name) { return SameText(name, fileName); })) {
    ShowMessage(FillArgs(TrText("Executor", "Окно %1 уже открыто: второе такое же не открывается."), {fileName}));
    return;
  }
  open.push_back(fileName);
  struct TOpen {
    ~TOpen() { OpenForms().pop_back(); }
  } const opened;
  ShowModalWindow(FForm, fileName, nullptr);
}

void TSkStract::ShowModalWindow(QWidget* owner, const std::string& fileName,
                                const std::function<void(TSkStract&)>& fill) {
  // The window may go with its owner while it is open; the interpreter goes
  // first, while its window still stands.
  const QPointer<TfrmFORM> window = new TfrmFORM(owner);
  struct TWindowOwner {
    const QPointer<TfrmFORM>& Window;
    ~TWindowOwner() { delete Window.data(); }
  } const windowOwner{window};
  TSkStract interpreter(window, fileName);
  interpreter.Build();
  interpreter.ActivatePage();
  // What the caller puts in (a missing page or movie) is reported; the window still opens.
  if (fill) Guarded([&] { fill(interpreter); });
  window->ShowModal();
}

void TSkStract::ForEachImage(void (TSkImage::*step)()) {
  for (const TRegistered& entry : FObjects)
    if (auto* image = qobject_cast<TSkImage*>(entry.Object)) (image->*step)();
}

void TSkStract::FireControl(QObject* sender) {
  auto* control = dynamic_cast<TSkControl*>(sender);
  if (!control || std::find(FFiring.begin(), FFiring.end(), sender) != FFiring.end()) return;
  FFiring.push_back(sender);
  struct TFiring {
    std::vector<QObject*>& Firing;
    ~TFiring() { Firing.pop_back(); }
  } const firing{FFiring};
  const RHelpAction action = control->FireAction(*this);
  if (!action.Text.empty()) ExecuteAction(action);
}

void TSkStract::ControlKeyUp(QObject* sender, int key) {
  auto* control = dynamic_cast<TSkControl*>(sender);
  if (!control) return;
  const RHelpAction action = control->KeyUpAction(key, *this);
  if (!action.Text.empty()) ExecuteAction(action);
}

}  // namespace kv
