// The main window: opens the course's pack, builds the three descriptions of
// the textbook (start screen, second screen, tutor screen) on its page book
// and receives every command their interpreters do not know.
#pragma once

#include <memory>
#include <string>

#include "form/skForm.h"
#include "search/uSearch.h"
#include "tutor/Options.h"
#include "tutor/TutorState.h"

class QLineEdit;
class QTimer;

namespace kv {

class TSkStract;
class TTutorScreen;
class TTextbook;
class TJournal;
class TTutorPrint;
class TExam;
class TfrmProgress;

class TfrmMain : public TSkForm, private TSearchHost {
  Q_OBJECT

 public:
  explicit TfrmMain(QWidget* parent = nullptr);
  ~TfrmMain() override;

  TSkStract* StractMain() const { return FStractMain.get(); }
  TSkStract* StractOther() const { return FStractOther.get(); }
  TSkStract* StractShow() const { return FStractShow.get(); }

  const TOptions& Options() const { return FOptions; }
  const TTutorState& State() const { return FState; }
  TTutorScreen& Screen() const { return *FScreen; }
  TTextbook& Textbook() const { return *FTextbook; }
  TJournal& Journal() const { return *FJournal; }
  TExam& Exam() const { return *FExam; }
  // The exam countdown's one-second timer.
  QTimer& Timer() const { return *FTimer; }

  // The application handler of the three interpreters.
  void HandleAppCommand(RHelpAction& action);

  // The page shown before an exam.
  void ShowTestStart();
  // The progress window of making and checking exams, made on first use.
  TfrmProgress& ProgressWindow();
  // The search window, made when the main window is (none when making it failed).
  TfrmFind* SearchWindow() const { return FSearch.get(); }

 protected:
  bool event(QEvent* event) override;
  // Closing the player during an exam asks first.
  void closeEvent(QCloseEvent* event) override;

 private:
  // False when an error ended the sequence (it has been shown).
  bool FormCreate();
  void FormActivate();
  void FormDestroy();
  void BuildDescription(std::unique_ptr<TSkStract>& stract, const char* fileName);
  void BindTutorScreen();
  void ShowTutorWindow();
  void ShowPageOf(TSkStract* stract);
  void OnHtmlProgress(int percent);
  // Whether the tutor may leave the screen: yes without a running exam, and
  // with one when the pupil agrees to give it up (it is given up then).
  bool MayLeaveExam();
  // What the search window asks of the textbook.
  TSkHtml* PageView() override;
  const TTopics& Topics() override;
  std::string TopicFolder() override { return FOptions.Date.DirInfo; }
  bool Shows(TPageKind kind, const std::string& index) override;
  bool ShowTopicPage(TPageKind kind, const std::string& index) override;
  // Runs the row of the command table that matches; false when none does.
  bool RunCommand(const std::string& name, const std::string& argument);

  std::unique_ptr<TSkStract> FStractMain;
  std::unique_ptr<TSkStract> FStractOther;
  std::unique_ptr<TSkStract> FStractShow;
  QLineEdit* FFocusEdit = nullptr;
  QTimer* FTimer;
  TOptions FOptions;
  TTutorState FState;
  std::unique_ptr<TTutorScreen> FScreen;
  std::unique_ptr<TTextbook> FTextbook;
  std::unique_ptr<TJournal> FJournal;
  std::unique_ptr<TTutorPrint> FPrint;
  std::unique_ptr<TExam> FExam;
  std::unique_ptr<TfrmProgress> FProgress;
  std::unique_ptr<TfrmFind> FSearch;
  bool FActivated = false;
};

}  // namespace kv
