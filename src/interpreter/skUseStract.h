// The interpreter of one interface description on one window: builds the
// window's objects from the description, keeps them in registries that
// commands and other objects look names up in, and runs the command strings
// that the objects fire. Commands it does not know go to the owner's
// application handler.
#pragma once

#include <QObject>
#include <QPointer>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "command/skCommand.h"
#include "controls/skControl.h"
#include "form/skForm.h"
#include "pack/uIniFiles.h"

class QWidget;
class QProgressBar;

namespace kv {

class TSkButton;
class TSkSpeedButton;
class TSkPanel;
class TParentPanel;
class TSkSplitter;
class TSkLabel;
class TSkTrackBar;
class TSkPopMenu;
class TSkEditBox;
class TSkRadioButton;
class TSkProgressBar;
class TSkComboBox;
class TSkScrollBox;
class TSkHtml;
class TSkFlash;
class TSkMedia;
class TSkImage;
class TSkTree;
class TSkTreeEx;
class TSkSkin;
struct TThemeLink;
struct TControlType;

class TSkStract : public QObject, public TControlContext {
  Q_OBJECT

 public:
  TSkStract(TSkForm* form, const std::string& fileName);
  ~TSkStract() override;

  // Reads the description and creates its objects. A value that does not
  // convert stops the build at its object and is raised to the caller; what
  // was built stays. Every other fault of the build is reported at its end,
  // all in one message.
  void Build();
  void ActivatePage();

  // Receives the commands the executor does not know; set by the owner after Build.
  std::function<void(RHelpAction&)> OnAppCommand;

  // --- Executor ---
  void ExecuteAction(const RHelpAction& action);
  void RunCommandString(const std::string& text);
  // A control's click, double click or change: runs what the control's
  // firing makes. A control already firing does not fire again from inside
  // its own command.
  void FireControl(QObject* sender);
  void ControlKeyUp(QObject* sender, int key);
  // Builds a description on a new modal window owned by `owner`, lets `fill`
  // put content in, shows the window and returns when it closes; the window
  // and its interpreter are gone then.
  static void ShowModalWindow(QWidget* owner, const std::string& fileName,
                              const std::function<void(TSkStract&)>& fill);
  // Runs work that an event started; an error it raises is shown, not thrown
  // back into the event loop.
  static void Guarded(const std::function<void()>& work);

  // --- Registries and lookups ---
  struct TRegistered {
    QPointer<QObject> Object;
    TSkControl* Control = nullptr;  // valid while Object is
    std::string Name;
    std::string Type;  // lower-cased object type
  };
  const std::vector<TRegistered>& Objects() const { return FObjects; }

  // First object of any type with that name (ASCII case ignored); reports a miss.
  QObject* GetControl(const std::string& name);
  // First object of that type with that name; reports a miss.
  QObject* GetTyped(const std::string& type, const std::string& name);
  // First object of class T with that name; reports a miss.
  template <typename T>
  T* Get(const std::string& name) {
    return static_cast<T*>(FindOfClass(T::staticMetaObject, name));
  }
  // First object of class T with that name, or none, without a report: for
  // windows whose objects are each optional.
  template <typename T>
  T* FindQuietly(const std::string& name) const {
    return static_cast<T*>(FindOfClassQuietly(T::staticMetaObject, name));
  }
  QObject* FindOfClassQuietly(const QMetaObject& meta, const std::string& name) const;
  TSkButton* GetButton(const std::string& name);
  TSkSpeedButton* GetSpButton(const std::string& name);
  TSkPanel* GetPanel(const std::string& name);
  TParentPanel* GetParentPanel(const std::string& name);
  TSkSplitter* GetSplitter(const std::string& name);
  TSkLabel* GetLabel(const std::string& name);
  TSkTrackBar* GetTrackBar(const std::string& name);
  TSkPopMenu* GetPopMenu(const std::string& name);
  TSkEditBox* GetEditBox(const std::string& name);
  TSkRadioButton* GetRadioButton(const std::string& name);
  TSkProgressBar* GetProgressBar(const std::string& name);
  TSkComboBox* GetComboBox(const std::string& name);
  TSkScrollBox* GetScrollBox(const std::string& name);
  TSkHtml* GetHtml(const std::string& name);
  TSkFlash* GetFlash(const std::string& name);
  TSkMedia* GetMedia(const std::string& name);
  TSkTree* GetTree(const std::string& name);
  TSkTreeEx* GetTreeEx(const std::string& name);
  // The first combo box whose action, cut at its first "*", is `command`.
  TSkComboBox* FindComboByCommand(const std::string& command);
  TSkSpeedButton* FindSpButtonByCommand(const std::string& command, const std::string& rest);

  // The error display: the description's file name, a line break and the
  // text. While the build runs the texts are gathered and shown together.
  void ReportError(const std::string& text) override;

  // What the controls reach through TControlContext.
  QObject* FindOfClass(const QMetaObject& meta, const std::string& name) override;
  QObject* FindOfType(const std::string& type, const std::string& name) override;
  QObject* FindAny(const std::string& name) override { return GetControl(name); }

  TSkForm* Form() const { return FForm; }
  const std::string& FileName() const { return FFileName; }
  // The name of the description's form section, lower-cased.
  const std::string& FormName() const { return FFormName; }
  int PageIndex() const { return FPageIndex; }
  QWidget* Page() const;
  // The commands this interpreter ran last, oldest first, each as written
  // ("name*argument..."), kept for the state dump: what a window's controls
  // and movies asked for shows even where nothing handles it.
  const std::deque<std::string>& RecentCommands() const { return FRecentCommands; }
  const TPakIniFile& Ini() const { return FIni; }

  void CloseSplash();

  // Every interpreter alive, in creation order.
  static const std::vector<TSkStract*>& Living();

  bool FReportErrors = true;
  bool FCloseSplashAuto = true;
  bool FSaveWindowPos = false;
  std::string FHelpId;
  std::string FRegKey;
  std::string FFavoriteMenus;
  // The user's favourites, "caption=command part", newest first, at most
  // 20; none until the first is added (or read).
  std::optional<std::vector<std::string>> FFavorites;

  // Favourites into the list and every favourites menu; out of both.
  void AddFavorite(const std::string& entry);
  void DelFavorite(const std::string& commandPart);
  // Refills a history menu from its HTML view's or tree's history; false
  // (the menu untouched) when it is no history menu.
  bool FillHistoryMenu(TSkPopMenu* menu);
  // The tree's items went: the history menus that show its history are emptied with them.
  void ClearHistoryMenus(const QObject* tree);

  // --- Saved state: values under the form's reg_dat key ---
  // Without a reg_dat key both report it and nothing is stored or read.
  void WriteReg(const std::string& name, const std::string& value);
  std::string ReadReg(const std::string& name);
  // The form's bounds as "pos_" + its name: top;left;width;height;maximised.
  void SaveWindowPos();
  // Brings the bounds back, onto a screen that is there now; a value with
  // fewer than four fields is ignored, one that is not a number raises a
  // conversion error.
  void RestoreWindowPos();
  // Favourites "favorite_20" down to "favorite_0" into the favourites menus.
  void ReadFavorite();
  // The list as "favorite_0" (newest) onward; values left from a longer
  // list are removed. `free` drops the list.
  void SaveFavorites(bool free);

 private:
  // First object of that type with that name, without a report.
  QObject* FindTyped(const std::string& type, const std::string& name) const;

  // Build steps.
  void BuildObjects();
  void OrderTabStops();
  void ForEachImage(void (TSkImage::*step)());
  void ApplyFormSection(const std::string& name);
  QObject* MakeObject(QWidget* parent, const std::string& name, const std::string& type);
  QWidget* MakeControl(QWidget* parent, const std::string& name, const TControlType& type);
  void Register(QObject* object, const std::string& name, const std::string& type);
  // Names are identifiers, unique under one parent; a bad one stops the build.
  void CheckName(QWidget* parent, const std::string& name);
  void BuildMenu(TSkPopMenu* menu, const std::string& section);
  // The form's signals reach this interpreter (the last built or activated).
  void TakeRoute();
  bool Routed() const;
  void ResizeForm(int width, int height);
  void KeepParentPanelPercents();
  void ShowMaximisedButtons(bool maximised);
  // Shows what the build gathered for the error display.
  void ShowGatheredErrors();
  // The name the form's saved bounds go under.
  std::string FormComponentName() const;
  // Reports a missing reg_dat key with `operation`'s message; true when set.
  bool HasRegKey(const char* operation);

  // Properties.
  void SetProperty(QObject* object, const std::string& name, const std::string& type);
  void ApplyCommonKey(QObject* object, const std::string& type, const std::string& key, const std::string& value);
  void ApplyFormKey(const std::string& key, const std::string& value);
  void ApplyControlKey(QWidget* widget, TSkControl* control, const std::string& key, const std::string& value);
  void OpenSplash(const std::string& value);
  void AdvanceSplash();
  // Skins: the file `path` given to the holder; when it is new there, its
  // look goes to `widget`. What is wrong with a skin is said once a run.
  void ApplySkinFile(QWidget* widget, const std::string& path);
  void ReportSkin(const TThemeLink& link);

  // Commands.
  bool RunBuiltIn(const RCommand& command, const RHelpAction& action);
  void ShowMenu(const std::string& menuName, const std::string& controlName, const RHelpAction& action);
  void FormShow(const std::string& fileName);

  QPointer<TSkForm> FForm;
  std::unique_ptr<TSkSkin> FSkins;
  std::string FFileName;
  std::deque<std::string> FRecentCommands;
  TPakIniFile FIni;
  int FPageIndex = -1;
  std::string FFormName;
  std::vector<TRegistered> FObjects;
  // Lower-cased name -> positions in FObjects, in creation order.
  std::unordered_map<std::string, std::vector<std::size_t>> FByName;
  // Parent and lower-cased name of every control, for the one-name-per-parent rule.
  std::unordered_set<std::string> FNamesUnderParents;
  // The controls whose firing is running now.
  std::vector<QObject*> FFiring;
  // While the build runs: the faults it found, shown together at its end.
  bool FBuilding = false;
  std::vector<std::string> FGatheredErrors;

  // Splash window while the build runs.
  std::unique_ptr<QWidget> FSplashForm;
  QProgressBar* FSplashBar = nullptr;
  int FSplashStep = 1;
  std::chrono::steady_clock::time_point FSplashDrawn;
};

}  // namespace kv
