/*
 * Builds the objects of one interface description on a form and keeps them in lookup registries.
 * The constructor routes the form's signals to this interpreter, and each handler acts only while
 * this interpreter still holds the route, since later interpreters on the same form can take it.
 * Build reads the description: form sections become notebook pages first, then pop menus, then the
 * other objects in build order, each placed on its container's child area. Objects go into
 * FObjects in creation order, with FByName mapping lower-cased names to their positions; lookups
 * skip entries whose object has been deleted. Faults found while building are gathered and shown
 * once at the end.
 */
#include "skUseStract.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QStyle>
#include <algorithm>
#include <cctype>

#include "BuildOrder.h"
#include "ControlTypes.h"
#include "skSkinLink.h"
#include "controls/AccessibleText.h"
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
#include "platform/AccessibleRole.h"
#include "platform/TextCodec.h"
#include "platform/KeyLooks.h"
#include "platform/Translation.h"
#include "platform/skValues.h"
#include "util/Cp1251.h"
#include "util/Errors.h"
#include "util/FillArgs.h"
#include "util/Messages.h"
#include "util/uUtils.h"
#include "viewers/skHTML.h"

namespace kv {
namespace {

// A function-local static, so the list exists on first use whatever the order of static
// initialisation; constructors append to it and destructors erase from it.
std::vector<TSkStract*>& LivingList() {
  static std::vector<TSkStract*> living;
  return living;
}

// The widget that children of a container are placed on.
QWidget* ChildParentOf(const TSkStract::TRegistered* container) {
  // A null container gives null, and BuildObjects then falls back to the form's client area.
  if (!container) return nullptr;
  // A control with its own child area takes children there; otherwise the object itself is used if
  // it is a widget, and a non-widget object gives null.
  if (container->Control)
    if (QWidget* area = container->Control->ChildArea()) return area;
  return qobject_cast<QWidget*>(container->Object);
}

// Style sheets match a control's theme when they polish it, which showing it
// does before its keys are read (a combo box is polished as soon as it is
// made): so the theme, the theme object of the section's skin if it names one,
// is set first, and a control polished already is polished again while no key
// has given it a palette or font that unpolishing would drop.
void SetStartTheme(QWidget* widget, bool defaultTheme, const std::string& skin) {
  const std::string themeObject = HeadBefore(skin, "*");
  // A control type without a default theme, whose skin names no theme object, keeps whatever theme
  // property it had.
  if (themeObject.empty() && !defaultTheme) return;
  widget->setProperty("theme", themeObject.empty() ? QString("default") : ToQString(themeObject));
  // A widget not yet polished picks up the property at its first polish, so only one polished
  // already needs the unpolish and polish below.
  if (!widget->testAttribute(Qt::WA_WState_Polished)) return;
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
}

// A fault list longer than a screen would hide the first, which matter most.
constexpr std::size_t kShownFaults = 25;

// Real windows hold a few hundred objects. Tens of thousands of controls on
// one page is a broken description, and more siblings than the window system
// paints without exhausting its stack.
constexpr std::size_t kMaxObjects = 5000;

}  // namespace

TSkStract::TSkStract(TSkForm* form, const std::string& fileName)
    : FForm(form), FSkins(std::make_unique<TSkSkin>(LoadThemeLink)), FFileName(fileName) {
  // Several interpreters can be built on one form; each handler checks Routed() so only the one
  // holding the route reacts, and Guarded keeps an EError from reaching the event loop.
  connect(form, &TSkForm::Action, this, [this](const RHelpAction& action) {
    if (Routed()) Guarded([&] { ExecuteAction(action); });
  });
  connect(form, &TSkForm::ResizeForm, this, [this](int width, int height) {
    if (Routed()) Guarded([&] { ResizeForm(width, height); });
  });
  connect(form, &TSkForm::FrameResizing, this, [this] {
    if (Routed()) KeepParentPanelPercents();
  });
  connect(form, &TSkForm::Maximise, this, [this](bool maximised) {
    if (Routed() && !FForm->FMaximisedButtons.empty() && !FForm->FNormalButtons.empty())
      ShowMaximisedButtons(!maximised);
  });
  form->SetRoute(this);
  form->FStructFile = fileName;
  // The constructor takes the route itself, so the most recently constructed interpreter is the
  // routed one until another calls TakeRoute.
  LivingList().push_back(this);
}

TSkStract::~TSkStract() {
  auto& living = LivingList();
  // Removed from the living list first, so nothing walking Living() during teardown meets a
  // half-destroyed interpreter.
  living.erase(std::remove(living.begin(), living.end(), this), living.end());
  CloseSplash();
  if (FSaveWindowPos) Guarded([this] { SaveWindowPos(); });
  // QPointer turns null once Qt deletes an object with its parent, so deleting a container first
  // does not lead to a second delete of its children.
  for (TRegistered& entry : FObjects)
    if (entry.Object) delete entry.Object.data();
  // Favourites are saved with `free` set, which drops the in-memory list as the interpreter goes.
  Guarded([this] { SaveFavorites(true); });
}

const std::vector<TSkStract*>& TSkStract::Living() { return LivingList(); }

void TSkStract::Guarded(const std::function<void()>& work) {
  try {
    // Only EError and types derived from it are caught and shown; any other exception still
    // propagates to the caller.
    work();
  } catch (const EError& error) {
    ShowMessage(error.what());
  }
}

void TSkStract::TakeRoute() {
  if (FForm) FForm->SetRoute(this);
}

// False once the form is gone or once another interpreter has taken the form's route.
bool TSkStract::Routed() const { return FForm && FForm->Route() == this; }

QWidget* TSkStract::Page() const {
  QStackedWidget* book = FForm ? FForm->Notebook() : nullptr;
  // Before any form section has been applied FPageIndex is -1, so there is no page yet.
  return book && FPageIndex >= 0 ? book->widget(FPageIndex) : nullptr;
}

void TSkStract::Build() {
  FIni = TPakIniFile(FFileName);
  // A description with no sections is reported, and Build returns without building or throwing.
  if (FIni.SectionNames().empty()) {
    ShowMessage(Utf8ToCp1251("Нету данных в ") + FFileName + Utf8ToCp1251(". Это безусловно End..."));
    return;
  }
  // While FBuilding is set, ReportError gathers texts instead of showing them; ShowGatheredErrors
  // clears the flag on every exit path.
  FBuilding = true;
  try {
    BuildObjects();
  } catch (const EConvertError& error) {
    // The faults found before the one that stops the build come first; the
    // one that stops it names the description too.
    ShowGatheredErrors();
    // Each known fault is rethrown as the same type, with the description's file name and a line
    // break in front; any other exception is rethrown unchanged.
    throw EConvertError(FFileName + "\r\n" + error.what());
  } catch (const EInOutError& error) {
    ShowGatheredErrors();
    throw EInOutError(FFileName + "\r\n" + error.what());
  } catch (const EError& error) {
    ShowGatheredErrors();
    throw EError(FFileName + "\r\n" + error.what());
  } catch (...) {
    ShowGatheredErrors();
    throw;
  }
}

void TSkStract::BuildObjects() {
  // Each description runs its own start command: one the form kept from a
  // description built on it before would run against objects this one lacks.
  FForm->FStartCommand.clear();
  std::vector<TBuildEntry> work;
  std::vector<std::string> types;
  for (const std::string& name : FIni.SectionNames()) {
    const std::string type = LowerCase(FIni.ReadValue(name, "type", ""));
    // Forms and menus come first, in file order; the rest in the build order.
    if (type == "form") ApplyFormSection(name);
    else if (type != "pop_menu") work.push_back(TBuildEntry{name, FIni.ReadValue(name, "master", "")});
  }
  // Pop menus are made on the form after every form section has been applied and before any
  // control.
  for (const std::string& name : FIni.SectionNames())
    if (LowerCase(FIni.ReadValue(name, "type", "")) == "pop_menu") MakeObject(FForm, name, "pop_menu");

  std::size_t skipped = 0;
  // The callback returns true only when it made a container that can hold children;
  // CreateInBuildOrder returns the entries that were never created.
  const auto left = CreateInBuildOrder(work, FFormName, [&](const TBuildEntry& entry, const std::string& parent) {
    // FObjects also counts the pop menus already registered. Once it holds 5000 entries, every
    // later entry is counted in `skipped` and not made.
    if (FObjects.size() >= kMaxObjects) {
      ++skipped;
      return false;
    }
    QWidget* host = Page();
    if (!parent.empty()) {
      // The first object registered under the master's name is the container; an unknown master
      // leaves host null, so the object lands on the client area.
      const auto found = FByName.find(LowerCase(parent));
      host = found == FByName.end() ? nullptr : ChildParentOf(&FObjects[found->second.front()]);
    }
    if (!host) host = FForm->ClientArea();
    QObject* container = MakeObject(host, entry.Name, FIni.ReadValue(entry.Name, "type", ""));
    // The page colour is applied again each time a top-level object is made, and only when a valid
    // colour and a page both exist.
    if (parent.empty() && FForm->FPageColor.isValid() && Page()) {
      SetKeyColor(Page(), {QPalette::Window}, FForm->FPageColor);
    }
    return container != nullptr;
  });
  if (skipped > 0)
    ReportError(FillArgs(TrText("Description", "Объектов больше %1: ещё %2 не созданы."),
                         {std::to_string(kMaxObjects), std::to_string(skipped)}));
  for (const TBuildEntry& entry : left) {
    if (skipped > 0) break;  // their containers were among those not made
    if (entry.TooDeep)
      ReportError(FillArgs(TrText("Description", "Объект %1 не создан: он вложен глубже %2 уровней"),
                           {entry.Name, std::to_string(kMaxNesting)}));
    else
      ReportError(FillArgs(TrText("Description", "Объект %1 не создан: не найден его контейнер %2"),
                           {entry.Name, entry.Master}));
  }

  // Tab order is set only after every object exists, because it chains widgets across the whole
  // description.
  OrderTabStops();
  FBuilding = false;
  // Build mode ends before the start command runs, so faults raised by the start command are shown
  // as they happen.
  ShowGatheredErrors();
  RunCommandString(FForm->FStartCommand);
  ReadFavorite();
  if (FCloseSplashAuto) CloseSplash();
  else if (FSplashBar) FSplashBar->setValue(FSplashBar->maximum());
  // Saved window bounds are restored last, after the start command and the splash handling.
  if (FSaveWindowPos) RestoreWindowPos();
}

// Tab walks a window in the order its description lists the sections, as the
// author laid the window out; the build makes a container's children right
// after the container, wherever the file lists them.
void TSkStract::OrderTabStops() {
  QWidget* previous = nullptr;
  for (const std::string& name : FIni.SectionNames()) {
    const auto found = FByName.find(LowerCase(name));
    if (found == FByName.end()) continue;
    // Objects sharing one name under different parents are chained in creation order; objects with
    // no keyboard part are skipped, and the chain continues from the last stop.
    for (const std::size_t i : found->second) {
      auto* widget = qobject_cast<QWidget*>(FObjects[i].Object);
      QWidget* stop = widget ? KeyboardPartOf(widget) : nullptr;
      if (!stop) continue;
      if (previous) QWidget::setTabOrder(previous, stop);
      previous = stop;
    }
  }
}

void TSkStract::ShowGatheredErrors() {
  // Clearing the flag here also ends build mode on the paths where Build catches a fault and
  // rethrows.
  FBuilding = false;
  if (FGatheredErrors.empty()) return;
  std::string text = FFileName;
  const std::size_t shown = std::min(FGatheredErrors.size(), kShownFaults);
  for (std::size_t i = 0; i < shown; ++i) text += "\r\n" + FGatheredErrors[i];
  // For example, 30 gathered faults show the first 25 and then one line saying 5 more.
  if (FGatheredErrors.size() > shown)
    text += "\r\n" + FillArgs(TrText("Description", "... и ещё %1"), {std::to_string(FGatheredErrors.size() - shown)});
  // Cleared before showing, so a later call does not repeat these texts.
  FGatheredErrors.clear();
  ShowMessage(text);
}

void TSkStract::ApplyFormSection(const std::string& name) {
  const std::string color = FIni.ReadValue(name, "color", "");
  // When a description has several form sections, FFormName keeps the last one applied.
  FFormName = LowerCase(name);
  try {
    // The skin before the other keys: the splash lets the window polish, and a
    // window that takes its skin after that is polished once more, whole.
    if (const std::string skin = FIni.ReadValue(name, "skin", ""); !skin.empty()) ApplyFormKey("skin", skin);
    SetProperty(FForm, name, "form");
    // The colour is read before the skin and keys are applied, but parsed only after them; a bad
    // colour is wrapped with the form's name like any key fault.
    if (!color.empty()) FForm->FPageColor = ToQColor(ParseColor(color));
  } catch (const EConvertError& error) {
    throw EConvertError(FillArgs(TrText("Description", "Форма %1, %2"), {name, error.what()}));
  }
  KeepAccessibleText(FForm);
  QStackedWidget* book = FForm->Notebook();
  auto* page = new QWidget();
  // The first page builds the notebook and is named "Default"; later pages are named after the
  // count before them, so the second page is "p1".
  if (!book) {
    book = FForm->EnsureNotebook();
    page->setObjectName("Default");
    if (FForm->FDragAnywhere) TSkForm::ConnectDrag(book);
  } else {
    page->setObjectName(QString("p%1").arg(book->count()));
  }
  book->addWidget(page);
  book->setCurrentWidget(page);
  // The page has its real size before the objects' sizes and percentages are applied.
  FForm->LayOutNow();
  if (FForm->FDragAnywhere) TSkForm::ConnectDrag(page);
  // FPageIndex points at the page just added, which Page() and ActivatePage use from then on.
  FPageIndex = book->currentIndex();
}

void TSkStract::ActivatePage() {
  if (!FForm) return;
  QStackedWidget* book = FForm->Notebook();
  // Shows this interpreter's page and takes the route before resizing, so the resize reaches this
  // interpreter's panels.
  if (book && FPageIndex >= 0) book->setCurrentIndex(FPageIndex);
  TakeRoute();
  // Resizing to the current client area recentres the panels and reapplies the percentages for the
  // page now shown.
  ResizeForm(FForm->ClientArea()->width(), FForm->ClientArea()->height());
  ShowMaximisedButtons(FForm->IsMaximised());
}

void TSkStract::ResizeForm(int width, int height) {
  for (const TRegistered& entry : FObjects) {
    if (!entry.Object) continue;
    if (auto* panel = qobject_cast<TSkPanel*>(entry.Object)) panel->Recenter();
    if (auto* parentPanel = qobject_cast<TParentPanel*>(entry.Object)) {
      parentPanel->Recenter();
      parentPanel->ApplyPercent();
    }
  }
  // The resize_form command runs only while the form is visible, for example
  // "resize_form*800*600".
  if (FForm->isVisible()) RunCommandString("resize_form*" + std::to_string(width) + "*" + std::to_string(height));
}

// Before the new size reaches the controls: the proportions of parent panels
// are taken from the sizes they have, so that one the user made by dragging
// a splitter keeps its share when the resize handler applies the proportions.
void TSkStract::KeepParentPanelPercents() {
  for (const TRegistered& entry : FObjects)
    if (auto* parentPanel = qobject_cast<TParentPanel*>(entry.Object)) parentPanel->KeepPercent();
}

void TSkStract::ShowMaximisedButtons(bool maximised) {
  const bool report = FReportErrors;
  // Reports are turned off so that names in the button lists with no matching speed button are
  // skipped quietly; the earlier setting is restored afterwards.
  FReportErrors = false;
  auto setAll = [this](const std::string& names, bool visible) {
    std::string rest = names;
    // SplitFirst takes each name off the front of `rest`, so "a;b" sets a and then b.
    while (!rest.empty())
      if (auto* button = GetSpButton(SplitFirst(rest, ";"))) button->setVisible(visible);
  };
  setAll(FForm->FMaximisedButtons, maximised);
  setAll(FForm->FNormalButtons, !maximised);
  FReportErrors = report;
}

// Returns an object only for container control types; form, pop_menu, hot_key, none and unknown
// types all give null, so nothing is placed inside them.
QObject* TSkStract::MakeObject(QWidget* parent, const std::string& name, const std::string& rawType) {
  const std::string type = LowerCase(rawType);
  if (type == "form") {
    ApplyFormSection(name);
    return nullptr;
  }
  if (type == "pop_menu") {
    auto* menu = new TSkPopMenu(FForm);
    menu->setObjectName(ToQString(name));
    connect(menu, &TSkPopMenu::ItemChosen, this, [this](TSkItem* item) { Guarded([&] { FireControl(item); }); });
    BuildMenu(menu, name);
    Register(menu, name, type);
    return nullptr;
  }
  if (type == "hot_key") {
    // Hot keys are registered against the notebook's current page, or -1 when the form has no
    // notebook.
    FForm->FHotKeys.RegisterHotKeySection(FForm->Notebook() ? FForm->Notebook()->currentIndex() : -1, FIni, name);
    return nullptr;
  }
  if (type == "none") return nullptr;
  const TControlType* row = FindControlType(type);
  if (!row) {
    // An unknown type is reported and skipped; the build goes on.
    ReportError("MakeObject. " + Utf8ToCp1251("Объект ") + name + Utf8ToCp1251(" имеет неизвестный тип ") + rawType);
    return nullptr;
  }
  QWidget* widget = MakeControl(parent, name, *row);
  return row->Container ? widget : nullptr;
}

QWidget* TSkStract::MakeControl(QWidget* parent, const std::string& name, const TControlType& type) {
  // Checked before anything is created, so a bad or duplicate name throws without leaving a widget
  // behind.
  CheckName(parent, name);
  const QString objectName = ToQString(name);
  QWidget* widget = type.Create(parent, objectName, *this);
  SetAccessibleRole(widget, type.Role);
  widget->setObjectName(objectName);
  // Each type's default size is applied before the section's keys, which can override it.
  widget->resize(type.Size);
  SetStartTheme(widget, type.DefaultTheme, FIni.ReadValue(name, "skin", ""));
  widget->show();
  // Registered before its keys are read, so that a failing key leaves no stray control behind.
  Register(widget, name, type.Name);
  try {
    SetProperty(widget, name, type.Name);
  } catch (const EConvertError& error) {
    // Key faults are rethrown with the object's name in front, so the message Build shows names
    // both the description and the object.
    throw EConvertError(FillArgs(TrText("Description", "Объект %1, %2"), {name, error.what()}));
  }
  // The control hears once that all its keys are applied.
  if (auto* control = dynamic_cast<TSkControl*>(widget)) control->PropertiesApplied();
  KeepAccessibleText(widget);
  if (type.Drags && FForm->FDragAnywhere) TSkForm::ConnectDrag(widget);
  return widget;
}

void TSkStract::CheckName(QWidget* parent, const std::string& name) {
  const bool identifier =
      !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0])) &&
      std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
  if (!identifier) throw EError("MakeObject. " + FillArgs(TrText("Description", "Недопустимое имя объекта: %1"), {name}));
  // The key joins the parent's address with the lower-cased name. "Ok" and "OK" under one parent
  // clash, while the same name under two different parents is allowed.
  const std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(parent)) + "|" + LowerCase(name);
  if (!FNamesUnderParents.insert(key).second)
    throw EError("MakeObject. " + FillArgs(TrText("Description", "Объект с именем %1 уже есть"), {name}));
}

void TSkStract::Register(QObject* object, const std::string& name, const std::string& type) {
  // The index is taken before the push, so it equals the position of the new entry.
  FByName[LowerCase(name)].push_back(FObjects.size());
  FObjects.push_back(TRegistered{object, dynamic_cast<TSkControl*>(object), name, type});
}

QObject* TSkStract::GetControl(const std::string& name) {
  // Positions are searched in creation order, skipping entries whose object has been deleted; a
  // miss is reported and gives null.
  if (const auto found = FByName.find(LowerCase(name)); found != FByName.end())
    for (const std::size_t i : found->second)
      if (FObjects[i].Object) return FObjects[i].Object;
  ReportError(Utf8ToCp1251("GetControl. Не найден контрол: ") + name);
  return nullptr;
}

QObject* TSkStract::FindTyped(const std::string& type, const std::string& name) const {
  if (const auto found = FByName.find(LowerCase(name)); found != FByName.end())
    for (const std::size_t i : found->second)
      if (FObjects[i].Object && FObjects[i].Type == type) return FObjects[i].Object;
  return nullptr;
}

QObject* TSkStract::GetTyped(const std::string& type, const std::string& name) {
  if (QObject* object = FindTyped(type, name)) return object;
  ReportError(Utf8ToCp1251("GetComponent. Не найден контрол: ") + name);
  return nullptr;
}

QObject* TSkStract::FindOfClassQuietly(const QMetaObject& meta, const std::string& name) const {
  if (const auto found = FByName.find(LowerCase(name)); found != FByName.end())
    for (const std::size_t i : found->second)
      if (FObjects[i].Object && FObjects[i].Object->metaObject() == &meta) return FObjects[i].Object;
  return nullptr;
}

QObject* TSkStract::FindOfClass(const QMetaObject& meta, const std::string& name) {
  if (QObject* found = FindOfClassQuietly(meta, name)) return found;
  ReportError(Utf8ToCp1251("GetComponent. Не найден контрол: ") + name);
  return nullptr;
}

// Reports a miss, like GetTyped.
QObject* TSkStract::FindOfType(const std::string& type, const std::string& name) { return GetTyped(type, name); }

// Each getter reports a miss through ReportError and returns null.
TSkButton* TSkStract::GetButton(const std::string& n) { return Get<TSkButton>(n); }
TSkSpeedButton* TSkStract::GetSpButton(const std::string& n) { return Get<TSkSpeedButton>(n); }
TSkPanel* TSkStract::GetPanel(const std::string& n) { return Get<TSkPanel>(n); }
TParentPanel* TSkStract::GetParentPanel(const std::string& n) { return Get<TParentPanel>(n); }
TSkSplitter* TSkStract::GetSplitter(const std::string& n) { return Get<TSkSplitter>(n); }
TSkLabel* TSkStract::GetLabel(const std::string& n) { return Get<TSkLabel>(n); }
TSkTrackBar* TSkStract::GetTrackBar(const std::string& n) { return Get<TSkTrackBar>(n); }
TSkPopMenu* TSkStract::GetPopMenu(const std::string& n) { return Get<TSkPopMenu>(n); }
TSkEditBox* TSkStract::GetEditBox(const std::string& n) { return Get<TSkEditBox>(n); }
TSkRadioButton* TSkStract::GetRadioButton(const std::string& n) { return Get<TSkRadioButton>(n); }
TSkProgressBar* TSkStract::GetProgressBar(const std::string& n) { return Get<TSkProgressBar>(n); }
TSkComboBox* TSkStract::GetComboBox(const std::string& n) { return Get<TSkComboBox>(n); }
TSkScrollBox* TSkStract::GetScrollBox(const std::string& n) { return Get<TSkScrollBox>(n); }
TSkHtml* TSkStract::GetHtml(const std::string& n) { return Get<TSkHtml>(n); }
TSkFlash* TSkStract::GetFlash(const std::string& n) { return Get<TSkFlash>(n); }
TSkMedia* TSkStract::GetMedia(const std::string& n) { return Get<TSkMedia>(n); }
TSkTree* TSkStract::GetTree(const std::string& n) { return Get<TSkTree>(n); }
TSkTreeEx* TSkStract::GetTreeEx(const std::string& n) { return Get<TSkTreeEx>(n); }

TSkComboBox* TSkStract::FindComboByCommand(const std::string& command) {
  for (const TRegistered& entry : FObjects)
    if (auto* combo = qobject_cast<TSkComboBox*>(entry.Object))
      if (SameText(HeadBefore(combo->FAction, "*"), command)) return combo;
  return nullptr;
}

TSkSpeedButton* TSkStract::FindSpButtonByCommand(const std::string& command, const std::string& rest) {
  for (const TRegistered& entry : FObjects) {
    auto* button = qobject_cast<TSkSpeedButton*>(entry.Object);
    if (!button) continue;
    std::string after = button->FAction;
    // `after` keeps what follows the first "*". An empty `rest` accepts any remainder, so
    // "go*page2" matches both ("go", "") and ("go", "page2").
    const std::string name = SplitFirst(after, "*");
    if (SameText(name, command) && (rest.empty() || SameText(after, rest))) return button;
  }
  return nullptr;
}

void TSkStract::ReportError(const std::string& text) {
  // With reporting off the text is dropped, not gathered.
  if (!FReportErrors) return;
  if (FBuilding) return FGatheredErrors.push_back(text);
  ShowMessage(FFileName + "\r\n" + text);
}

}  // namespace kv
