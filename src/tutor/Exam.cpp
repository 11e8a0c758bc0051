#include "Exam.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <map>
#include <set>

#include "AnswerCheck.h"
#include "Journal.h"
#include "Options.h"
#include "TutorScreen.h"
#include "TutorState.h"
#include "TutorWindows.h"
#include "controls/skLabels.h"
#include "platform/skValues.h"
#include "pack/gPack.h"
#include "pack/gPackUtils.h"
#include "platform/TextCodec.h"
#include "platform/Translation.h"
#include "util/Errors.h"
#include "util/FillArgs.h"
#include "util/Messages.h"
#include "util/Random.h"
#include "util/uUtils.h"
#include "viewers/FormModel.h"
#include "viewers/skHTML.h"

namespace kv {
namespace {

// How long the making of an exam goes on before the player answers the pupil again.
constexpr qint64 kYieldMs = 50;

// An attribute of a form control's element ("" when it has none).
std::string Attribute(const TFormModel::TControl& control, const char* name) {
  const auto found = control.Attributes.find(QString::fromLatin1(name));
  return found == control.Attributes.end() ? std::string() : FromQString(found->second);
}

// A colour of options.txt for a form field. One that is no colour must not
// stop the check half-way (no mark, no journal row): the field keeps the
// look's own colour instead.
QColor FieldColour(const std::string& text) {
  try {
    return ToQColor(ParseColor(text));
  } catch (const EConvertError&) {
    return QColor();
  }
}

}  // namespace

TExam::TExam(TTutorScreen& screen, TTutorState& state, const TOptions& options, TJournal& journal, QTimer& countdown,
             std::function<TfrmProgress&()> progressWindow, std::function<void()> takeFocus)
    : FScreen(screen),
      FState(state),
      FOptions(options),
      FJournal(journal),
      FCountdown(countdown),
      FProgressWindow(std::move(progressWindow)),
      FTakeFocus(std::move(takeFocus)) {}

std::string TExam::PageFolder() const { return ProgramFolder() + FOptions.Date.DirTest; }

void TExam::StartExam() {
  // A second start while the exam is being made (the pupil's clicks reach
  // the player while it yields) waits for the first.
  if (FGenerating) return;
  TfrmProgress& progress = FProgressWindow();
  progress.SetProgress(0);
  progress.show();
  QCoreApplication::processEvents();

  FCountdown.stop();
  // Minutes past what seconds in an int can count are as many as it can.
  FState.Remaining = static_cast<int>(std::min<long long>(60LL * FOptions.TimerMinutes + 1, INT_MAX));
  TimerTimer();
  FScreen.Apply(TScreen::ExamRunning);
  // The countdown starts once the page is on display.
  FCountdown.stop();
  FRunning = false;
  const bool whole = Generate(progress);
  // Another screen was chosen while the exam was being made: it stays.
  if (FLeft) {
    progress.hide();
    return;
  }

  TSkHtml* html = FScreen.Html();
  if (html) {
    html->LoadHtmlTextIn(FTestParts.Joined(), PageFolder());
    html->UpdateScrollBars();
  }
  if (!whole) ShowMessage(TrText("Exam", "Экзамен получился слишком большим: в него вошли не все вопросы."));
  // Checked from here on: a check asked for while the page was still being made would check half a page.
  FRunning = true;
  FCountdown.start();
  progress.hide();
  if (!html) return;
  TFormModel& forms = html->Forms();
  for (const auto& control : forms.Controls())
    if (control.Kind == TFormModel::TKind::Radio) forms.SetChecked(control.Index, false);
  FScreen.SetVisible("but_test_examen", true);
  FScreen.SetVisible("but_no_test", true);
  html->SetPosition(0);
}

bool TExam::Generate(TfrmProgress& progress) {
  const TDate& options = FOptions.Date;
  TExamBuilder builder(
      options.DirTest, [](const std::string& name) { return LoadPackText(name, ""); }, RandomEngine());
  // A large exam takes a while: the bar moves and the player answers meanwhile.
  const long long expected = std::max(1LL, FOptions.Tests.SumOfCounts());
  long long made = 0;
  QElapsedTimer sinceYield;
  sinceYield.start();
  builder.OnQuestion = [&] {
    ++made;
    if (sinceYield.elapsed() < kYieldMs) return true;
    progress.SetProgress(static_cast<int>(std::min(99LL, made * 100 / expected)));
    QCoreApplication::processEvents();
    sinceYield.restart();
    return !FLeft;
  };
  FGenerating = true;
  FLeft = false;
  // Cleared however the making ends: an error shown on the way must not block every later exam.
  struct TClear {
    bool& Flag;
    ~TClear() { Flag = false; }
  } clear{FGenerating};
  builder.Start();
  builder.AddTests(FOptions.Tests);
  builder.Finish();
  FTestParts = builder.TestParts;
  FReportParts = builder.ReportParts;
  FState.ControlId = builder.ControlId;
  return !builder.Truncated;
}

void TExam::TimerTimer() {
  --FState.Remaining;
  if (FState.Remaining <= 0) {
    FState.Remaining = 0;
    CheckExam();
    return;
  }
  if (TSkLabel* label = FScreen.TimerLabel()) label->SetCaption(FormatSeconds(FState.Remaining));
}

void TExam::Leave() {
  // Left while being made: the making stops at its next question.
  if (FGenerating) FLeft = true;
  if (!FRunning) return;
  FRunning = false;
  FCountdown.stop();
  FScreen.SetVisible("label_timer", false);
}

void TExam::CheckExam() {
  // Only the exam on display is checked, once: a second check would add a second row to the journal.
  if (!FRunning) return;
  FRunning = false;
  FCountdown.stop();
  FScreen.SetVisible("label_timer", false);
  TfrmProgress& progress = FProgressWindow();
  progress.SetProgress(0);
  progress.show();
  QCoreApplication::processEvents();

  FState.RightCount = 0;
  FScreen.SetVisible("but_test_examen", false);
  FScreen.SetVisible("but_no_test", false);
  std::string report = FReportParts.Joined();
  const TDate& options = FOptions.Date;
  TSkHtml* html = FScreen.Html();
  if (html) {
    TFormModel& exam = html->Forms();
    std::vector<TChoiceAnswer> choices;
    for (const auto& control : exam.Controls())
      if (control.Kind == TFormModel::TKind::Radio)
        choices.push_back(
            TChoiceAnswer{FromQString(control.Id), Attribute(control, "need"), exam.Checked(control.Index)});
    std::map<std::string, std::string> colours;
    FState.RightCount += static_cast<int>(ColourChoices(choices, options.ColorTrue, options.ColorFalse, colours));
    report = ColourCells(report, colours);
    FList.SaveStates(exam);

    html->LoadHtmlTextIn(report, PageFolder());
    html->SetPosition(0);
    html->UpdateScrollBars();
    TFormModel& forms = html->Forms();
    FList.RestoreStates(forms);
    const QColor rightColour = FieldColour(options.ColorTrue);
    const QColor wrongColour = FieldColour(options.ColorFalse);
    const QColor textColour = ToQColor(options.ColorText);
    std::set<int> typedRight;
    for (const auto& control : forms.Controls()) {
      if (control.Kind != TFormModel::TKind::Text) continue;
      const bool right = CompareTextAnswer(Attribute(control, "need"), FromQString(forms.Text(control.Index)),
                                           Attribute(control, "separ"));
      forms.SetColors(control.Index, right ? rightColour : wrongColour, textColour);
      forms.SetReadOnly(control.Index, true);
      if (!right) continue;
      typedRight.insert(control.Index);
      ++FState.RightCount;
    }
    FTakeFocus();
    FList.RestoreStates(forms);
    // The field after a typed answer shows the right one; after a right answer it is not needed.
    bool afterRight = false;
    for (const auto& control : forms.Controls()) {
      if (typedRight.count(control.Index)) afterRight = true;
      const std::string value = Attribute(control, "value");
      if (value.empty()) continue;
      forms.SetText(control.Index, ToQString(HeadBefore(value, "#")));
      forms.SetColors(control.Index, rightColour, QColor());
      if (!afterRight) continue;
      forms.HideElement(control.Id);
      forms.Blank(control.Index);
      afterRight = false;
    }
    forms.Relayout();
  }

  const long long total = FOptions.Tests.SumOfCounts();
  const std::string date = FromQString(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
  const std::string mark = MarkFor(FState.RightCount, total);
  FJournal.AppendRow(JournalRow(FState.RightCount, total, mark, date,
                                FormatSeconds(60LL * FOptions.TimerMinutes - FState.Remaining)));
  FScreen.SetPrintMode(0);
  progress.hide();
  FScreen.Apply(TScreen::ExamChecked);
  FScreen.UpdateJournalButton();
  // The pupil is told the mark, not only the journal.
  FScreen.ShowMark(FillArgs(TrText("Exam", "Оценка: %1 · %2 из %3"),
                            {mark, std::to_string(FState.RightCount), std::to_string(total)}));
}

}  // namespace kv
