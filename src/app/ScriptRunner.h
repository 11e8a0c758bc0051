// Drives the player from a script of user actions, one a line, without a
// person: run commands, click, choose, type, press keys, wait, take
// screenshots and dumps. Lines keep running while a modal window is open.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QStringList>
#include <string>

namespace kv {

class TSkStract;
class TFormModel;
class TSkPopMenu;

class TScriptRunner : public QObject {
  Q_OBJECT

 public:
  explicit TScriptRunner(const QStringList& lines, QObject* parent = nullptr);
  // Reads a UTF-8 script file; false when it cannot be read.
  static bool ReadScript(const QString& file, QStringList& lines);

  // Runs the lines from the event loop, once `window` has been drawn on the
  // screen for the first time, and quits the player after the last.
  void Start(QWidget& window);
  // Called before the main window is made: should its making open a modal
  // window (a description's start command), the lines run in that window
  // instead of waiting for ever.
  void WatchStartUp();
  // The last line has run, or a quit line: the player is ending.
  bool Finished() const { return FFinished; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Begin();
  void Step();
  void RunLine(const QString& line);
  TSkStract* Find(const QString& description);
  // A line for the enlarged-picture window, which no description builds.
  void RunOnPicture(const QString& verb, QString rest);
  void Screenshot(QWidget& window, const QString& file);
  void PressKey(QWidget& window, const QString& keyText);
  void Fail(const QString& text);
  // Returns once no course search and no page load is running (at most 30 s).
  void WaitIdle();
  // Sets the form control with that HTML id: "1"/"0" for radio and check boxes, the text otherwise.
  void SetFormControl(TFormModel& forms, const QString& id, const QString& value);
  // Chooses item `index` (from 0) of the menu as a click would.
  void ChooseMenuItem(TSkStract& stract, TSkPopMenu& menu, const QString& index);

  QStringList FLines;
  int FNext = 0;
  // A line is running, and the modal window that was active when it started.
  bool FRunning = false;
  bool FStarted = false;
  bool FFinished = false;
  QPointer<QWidget> FModalAtStart;
};

}  // namespace kv
