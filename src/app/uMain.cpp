#include "uMain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <algorithm>
#include <QEvent>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTimer>

#include "interpreter/PlayerLook.h"
#include "interpreter/skUseStract.h"
#include "pack/gPack.h"
#include "platform/TextCodec.h"
#include "platform/Translation.h"
#include "tutor/Exam.h"
#include "tutor/Journal.h"
#include "tutor/Textbook.h"
#include "tutor/TutorPrint.h"
#include "tutor/TutorScreen.h"
#include "tutor/TutorWindows.h"
#include "util/Cp1251.h"
#include "util/Errors.h"
#include "util/FillArgs.h"
#include "util/Messages.h"
#include "util/skUtils.h"
#include "util/uUtils.h"
#include "viewers/skHTML.h"

namespace kv {
namespace {

// The commands that step through the topic pages.
bool IsTopicStep(const std::string& name) {
  return name == "go_back" || name == "go_to_hpora" || name == "go_to_info" || name == "go_next" || name == "go_prev";
}

// The commands that take the tutor to another screen (the rest leave the screen as it is).
bool LeavesTheScreen(const std::string& name) {
  static const char* const kTransitions[] = {"go_info",  "go_hpora",   "goto",       "go_diary",  "clear_diary",
                                             "info",     "hpora",      "test_go",    "show_teor", "show_test",
                                             "show_hpora", "show_main", "go_examen", "test_rep"};
  return IsTopicStep(name) || std::any_of(std::begin(kTransitions), std::end(kTransitions),
                                          [&](const char* transition) { return name == transition; });
}

}  // namespace

TfrmMain::TfrmMain(QWidget* parent) : TSkForm(parent), FTimer(new QTimer(this)) {
  SetCaption(ToQString(Utf8ToCp1251("Кварнель")));
  resize(688, 453);
  FTimer->setObjectName("Timer");
  FTimer->setInterval(1000);
  FScreen = std::make_unique<TTutorScreen>(FState, *FTimer);
  FTextbook = std::make_unique<TTextbook>(*FScreen, FState, FOptions.Date, [this] { ShowTutorWindow(); });
  FJournal = std::make_unique<TJournal>(*FScreen, FOptions.Date);
  FPrint = std::make_unique<TTutorPrint>(*this, *FScreen, FState, *FTextbook, FOptions.Date);
  FScreen->JournalExists = [this] { return FJournal->Exists(); };
  FExam = std::make_unique<TExam>(
      *FScreen, FState, FOptions, *FJournal, *FTimer, [this]() -> TfrmProgress& { return ProgressWindow(); },
      [this] {
        // Pulls the keyboard focus out of the page.
        FFocusEdit->show();
        FFocusEdit->setFocus();
        FFocusEdit->hide();
      });
  // Any screen but the exam's own gives the running exam up.
  FScreen->OnApply = [this](TScreen screen) {
    if (screen != TScreen::ExamRunning && screen != TScreen::ExamChecked) FExam->Leave();
  };
  connect(FTimer, &QTimer::timeout, this, [this] { TSkStract::Guarded([this] { FExam->TimerTimer(); }); });
  // The search window comes after a start-up that went through: one that
  // stopped at an error has said why, and a search would only add to it.
  if (FormCreate())
    TSkStract::Guarded([this] { FSearch = std::make_unique<TfrmFind>(static_cast<TSearchHost&>(*this), this); });
}

TfrmMain::~TfrmMain() { FormDestroy(); }

void TfrmMain::BuildDescription(std::unique_ptr<TSkStract>& stract, const char* fileName) {
  // Kept before it is built: a build that stops at a faulty object leaves
  // what it made so far, and that works.
  stract = std::make_unique<TSkStract>(this, fileName);
  // Set after the build: a command a description runs at the end of its own
  // build reaches only the interpreter's built-in commands.
  auto handle = [this](RHelpAction& action) { HandleAppCommand(action); };
  try {
    stract->Build();
  } catch (...) {
    stract->OnAppCommand = handle;
    throw;
  }
  stract->OnAppCommand = handle;
}

bool TfrmMain::FormCreate() {
  // An error ends the sequence at its step; the user sees it and the player
  // goes on with what was built so far.
  try {
    OpenPack(ProgramFolder() + "interface.dat");
    // Before the windows are built: a course skin kept as the look is read through the pack.
    RestorePlayerLook();
    FFocusEdit = new QLineEdit(this);
    FFocusEdit->hide();
    FOptions = LoadOptions();
    BuildDescription(FStractMain, "struct_main.txt");
    BuildDescription(FStractOther, "struct_other.txt");
    BuildDescription(FStractShow, "struct_show.txt");
    BindTutorScreen();
    FStractMain->ActivatePage();
    FScreen->UpdateJournalButton();
    FScreen->SetEnabled("but_print", false);
    FStractShow->CloseSplash();
    return true;
  } catch (const EError& error) {
    // No splash stays on top of the message or of the window that goes on.
    for (TSkStract* stract : {FStractMain.get(), FStractOther.get(), FStractShow.get()})
      if (stract) stract->CloseSplash();
    ShowMessage(error.what());
    if (FStractMain) TSkStract::Guarded([this] { FStractMain->ActivatePage(); });
    return false;
  }
}

void TfrmMain::BindTutorScreen() {
  const std::vector<std::string> missing = FScreen->Bind(*FStractShow);
  if (TSkHtml* html = FScreen->Html())
    connect(html, &THtmlEx::Progress, this, [this](int percent) { OnHtmlProgress(percent); });
  // A description that is missing altogether has been reported by its interpreter.
  if (missing.empty() || FStractShow->Objects().empty()) return;
  std::string names;
  for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
  ShowMessage(FillArgs(TrText("Main", "В описании struct_show.txt нет объектов, нужных учебнику: %1. "
                                      "То, что с ними связано, работать не будет."),
                       {names}));
}

void TfrmMain::ShowPageOf(TSkStract* stract) {
  if (stract) stract->ActivatePage();
}

void TfrmMain::ShowTutorWindow() { ShowPageOf(FStractShow.get()); }

void TfrmMain::ShowTestStart() {
  FScreen->Apply(TScreen::TestStart);
  if (TSkHtml* html = FScreen->Html()) html->LoadPage(FOptions.Date.BeforeTest);
}

TfrmProgress& TfrmMain::ProgressWindow() {
  if (!FProgress) FProgress = std::make_unique<TfrmProgress>(this);
  return *FProgress;
}

void TfrmMain::OnHtmlProgress(int percent) {
  if (!FProgress) return;
  FProgress->SetProgress(percent);
  QCoreApplication::processEvents();
}

void TfrmMain::HandleAppCommand(RHelpAction& action) {
  const TSkCommand parsed(action.Text);
  if (parsed.Count() == 0) return;
  const RCommand& command = parsed.Commands(0);
  if (LeavesTheScreen(command.Name) && !MayLeaveExam()) return;
  if (!RunCommand(command.Name, CommandArgument(command.Args, 0))) ShowMessage(command.Name);
}

bool TfrmMain::MayLeaveExam() {
  if (!FExam->Running()) return true;
  // An exam is never lost by a stray key or click: the pupil says so first.
  if (!AskUser(TrText("Main", "Экзамен не закончен. Выйти без оценки?"))) return false;
  FExam->Leave();
  return true;
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  if (!MayLeaveExam()) return event->ignore();
  TSkForm::closeEvent(event);
}

bool TfrmMain::RunCommand(const std::string& name, const std::string& argument) {
  TTextbook& book = *FTextbook;
  if (name == "resize_form") {
    if (TSkHtml* html = FScreen->Html()) html->repaint();
  } else if (name == "go_info") {
    book.ShowInfoList();
  } else if (name == "play_other" || name == "swf") {
    // A movie linked from a page plays in the demo window like any other.
    ShowDemoWindow(this, argument);
  } else if (name == "go_examen" || name == "test_rep") {
    FExam->StartExam();
  } else if (name == "go_hpora") {
    book.ShowHporaList();
  } else if ((name == "goto" && argument == "1") || name == "show_teor") {
    ShowTutorWindow();
    FScreen->Press("but_info");
    book.ShowInfoList();
  } else if ((name == "goto" && argument == "2") || name == "show_test") {
    ShowTutorWindow();
    FScreen->Press("but_examen");
    ShowTestStart();
  } else if ((name == "goto" && argument == "3") || name == "show_hpora") {
    ShowTutorWindow();
    FScreen->Press("but_hpora");
    book.ShowHporaList();
  } else if (name == "goto" && argument == "4") {
    ShowPageOf(FStractOther.get());
  } else if (name == "clear_diary") {
    FJournal->Clear();
  } else if (name == "read") {
    ShowReadWindow(this, argument);
  } else if (name == "go_diary") {
    FJournal->Show();
  } else if (name == "test_examen") {
    FExam->CheckExam();
  } else if (IsTopicStep(name)) {
    if (name == "go_back") book.GoBack();
    else if (name == "go_to_hpora") book.SwitchToHpora();
    else if (name == "go_to_info") book.SwitchToInfo();
    else if (name == "go_next") book.GoNextTopic();
    else book.GoPrevTopic();
  } else if (name == "info") {
    book.ShowInfoPage(argument);
  } else if (name == "hpora") {
    book.ShowHporaPage(argument);
  } else if (name == "test_go") {
    ShowTestStart();
  } else if (name == "show_main") {
    ShowPageOf(FStractMain.get());
  } else if (name == "go_to_find") {
    // Searching is refused while its button is disabled (during an exam).
    if (FSearch && FScreen->IsEnabled("but_find")) FSearch->OpenSearch();
  } else if (name == "print") {
    FPrint->PrintCurrent();
  } else {
    return false;
  }
  return true;
}

TSkHtml* TfrmMain::PageView() { return FScreen->Html(); }

const TTopics& TfrmMain::Topics() { return FTextbook->LoadTopics(); }

bool TfrmMain::Shows(TPageKind kind, const std::string& index) {
  const bool onScreen = FStractShow && Notebook() && Notebook()->currentWidget() == FStractShow->Page();
  return onScreen && FState.TopicText == index && FScreen->IsDown(kind == TPageKind::Info ? "but_info" : "but_hpora");
}

bool TfrmMain::ShowTopicPage(TPageKind kind, const std::string& index) {
  if (!MayLeaveExam()) return false;
  ShowTutorWindow();
  if (kind == TPageKind::Info) {
    FScreen->Press("but_info");
    FTextbook->ShowInfoPage(index);
  } else {
    FScreen->Press("but_hpora");
    FTextbook->ShowHporaPage(index);
  }
  return true;
}

void TfrmMain::FormActivate() {
  if (FActivated) return;
  FActivated = true;
  // A window that comes back where it was left stays there: moved up at
  // every start, it would creep up the screen run after run.
  if (!Placed()) move(x(), y() - 11);
}

void TfrmMain::FormDestroy() {
  FSearch.reset();
  FProgress.reset();
  FStractShow.reset();
  FStractMain.reset();
  FStractOther.reset();
  ClosePack();
}

bool TfrmMain::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return TSkForm::event(event);
}

}  // namespace kv
