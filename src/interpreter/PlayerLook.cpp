#include "PlayerLook.h"

#include <QApplication>
#include <QFile>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/SettingsStore.h"
#include "platform/KeyLooks.h"
#include "platform/TextCodec.h"
#include "platform/Translation.h"
#include "skSkinLink.h"
#include "util/Cp1251.h"
#include "util/FillArgs.h"
#include "util/uUtils.h"

namespace kv {
namespace {

// Where the choice is kept: the player's own, whichever course it shows.
constexpr const char* kSettingsKey = "Software\\Kvarnel";
constexpr const char* kSettingsName = "look";

// The widgets that carry a course skin keep it here while high contrast holds it back.
constexpr const char* kSheetProperty = "kvSkinSheet";

struct TLookState {
  std::string Name = kDefaultLook;
  bool Contrast = false;
  bool Dark = false;
  bool CourseSkin = false;  // the user chose one of the course's skins
};

TLookState& State() {
  static TLookState state;
  return state;
}

// The built-in look called `name` (lower case), or none when there is no such look.
bool BuiltInSheet(const std::string& name, QString& sheet) {
  const char* resource = name == kDefaultLook    ? ":/theme/DefaultTheme.qss"
                         : name == kContrastLook ? ":/theme/ContrastTheme.qss"
                         : name == kDarkLook     ? ":/theme/DarkTheme.qss"
                                                 : nullptr;
  if (!resource) return false;
  QFile file(resource);
  // A program built without its looks still runs, plain.
  sheet = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  return true;
}

// What a widget dressed in the course skin `skin` wears under the look.
QString WornSheet(const QWidget* widget, const QString& skin) {
  if (!SkinShowsOn(widget)) return QString();
  if (!State().Dark) return skin;
  // A course skin is made over the default look: under the dark one a
  // skinned window keeps the default look beneath its skin, not dark rules
  // its authors never saw, which would set light text on their light surfaces.
  // The dark rules would still reach it where the default look sets nothing
  // (a rule's colour beats a palette): its pages and panels show their own
  // palettes' colours through, and its texts take their palettes' colours,
  // as under the default look. The surfaces come first, for the default
  // look's own rules for them to win.
  static const QString base = [] {
    QString sheet;
    BuiltInSheet(kDefaultLook, sheet);
    return "kv--TSkForm, QDialog { background: palette(window); color: palette(window-text); }\n"
           "#client_area, #notebook, #notebook > QWidget, kv--TParentPanel, kv--TSkPanel"
           " { background: transparent; color: palette(window-text); }\n" +
           sheet +
           "\nQLabel, QAbstractButton, QLineEdit, QSpinBox, QComboBox, QAbstractItemView"
           " { color: palette(window-text); }\n";
  }();
  return base + "\n" + skin;
}

// What `widget` sets as its own sheet to wear `worn`. A window owned by
// another that wears the same sheet (the search window of the main window)
// has it from there already: a copy of its own would be parsed again, and
// every control in it matched against both. A sheet of another kind between
// the two would come closer than the skin, so the copy stays then.
QString OwnSheet(const QWidget* widget, const QString& worn) {
  if (worn.isEmpty()) return worn;
  for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
    if (up->property(kSheetProperty).isValid()) return up->styleSheet() == worn ? QString() : worn;
    if (!up->styleSheet().isEmpty()) return worn;
  }
  return worn;
}

void Wear(QWidget* widget, const QString& skin) {
  const QString own = OwnSheet(widget, WornSheet(widget, skin));
  if (widget->styleSheet() != own) widget->setStyleSheet(own);
}

// Every dressed window and control wears its skin as the look has it; owners
// before what they own, which may wear their sheet.
void DressSkins() {
  std::vector<std::pair<int, QWidget*>> dressed;
  for (QWidget* widget : QApplication::allWidgets()) {
    if (!widget->property(kSheetProperty).isValid()) continue;
    int depth = 0;
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) ++depth;
    dressed.emplace_back(depth, widget);
  }
  std::stable_sort(dressed.begin(), dressed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [depth, widget] : dressed) Wear(widget, widget->property(kSheetProperty).toString());
}

// The sheet for `name`, or a message saying why there is none (Windows-1251).
struct TLookSheet {
  std::string Name;
  bool Contrast = false;
  QString Sheet;
  std::string Fault;
  std::string Notes;  // what the skin lost on the way, said but not fatal
};

TLookSheet SheetFor(const std::string& requested) {
  TLookSheet look;
  const std::string lower = LowerCase(requested);
  if (BuiltInSheet(lower, look.Sheet)) {
    look.Name = lower;
    look.Contrast = lower == kContrastLook;
    return look;
  }
  look.Name = requested;
  const std::string explain = TrText("PlayerLook", "Можно выбрать default, contrast, dark или файл оформления курса.");
  if (requested.empty()) {
    look.Fault = TrText("PlayerLook", "Не указано, какое оформление выбрать.") + " " + explain;
    return look;
  }
  const TThemeLink link = LoadThemeLink(ProgramPath(requested));
  // Tried before its messages are read: they say whether Qt refused it.
  const bool usable = QtAcceptsThemeLink(link);
  std::string said;
  for (const std::string& message : ThemeLinkMessages(link)) said += (said.empty() ? "" : "\r\n") + message;
  if (!usable) {
    look.Fault = said.empty() ? FillArgs(TrText("PlayerLook", "Оформления «%1» нет: нет ни встроенного с таким именем, "
                                                              "ни такого файла в курсе."),
                                         {requested}) +
                                    " " + explain
                              : said + "\r\n" + TrText("PlayerLook", "Оформление осталось прежним.");
    return look;
  }
  look.Notes = said;
  QString base;
  BuiltInSheet(kDefaultLook, base);
  // Laid over the default look: what the skin leaves unstyled keeps it.
  look.Sheet = base + "\n" + QString::fromStdString(link.Sheet.Sheet);
  return look;
}

void Take(const TLookSheet& look) {
  TLookState& state = State();
  state.Contrast = look.Contrast;
  state.Dark = look.Name == kDarkLook;
  state.CourseSkin = look.Name != kDefaultLook && !look.Contrast && !state.Dark;
  state.Name = look.Name;
  // The high-contrast and dark looks colour every control themselves: a
  // course's colours, chosen for a light look, would undo them; the dark
  // look leaves them to windows that wear a skin of the course.
  ShowKeyColors(state.Contrast ? TKeyColors::Nowhere : state.Dark ? TKeyColors::InSkins : TKeyColors::Everywhere);
  // Skins held back go before the new sheet is set, so that those widgets are
  // polished once; skins given back go after it, over the new look.
  if (state.Contrast) DressSkins();
  qApp->setStyleSheet(look.Sheet);
  if (!state.Contrast) DressSkins();
  for (QWidget* window : QApplication::topLevelWidgets()) RestoreKeyLooks(window);
}

}  // namespace

const std::string& CurrentLook() { return State().Name; }

bool HighContrast() { return State().Contrast; }

std::string SetPlayerLook(const std::string& name) {
  const TLookSheet look = SheetFor(name);
  if (!look.Fault.empty()) return look.Fault;
  Take(look);
  TSettingsStore store(kSettingsKey);
  store.Write(kSettingsName, look.Name);
  store.Flush();
  return look.Notes;
}

void WearDefaultLook() {
  QString sheet;
  BuiltInSheet(kDefaultLook, sheet);
  qApp->setStyleSheet(sheet);
}

void RestorePlayerLook() {
  const std::optional<std::string> kept = TSettingsStore(kSettingsKey).Read(kSettingsName);
  if (!kept || LowerCase(*kept) == kDefaultLook) return;
  const TLookSheet look = SheetFor(*kept);
  if (look.Fault.empty()) Take(look);
}

void DressWithSkin(QWidget* widget, const std::string& file, const std::string& sheet) {
  const QString text = QString::fromStdString(sheet);
  widget->setProperty(kSkinProperty, ToQString(file));
  widget->setProperty(kSheetProperty, text);
  // The main window's three descriptions commonly name one skin: setting it
  // again would polish every control already built once more for nothing.
  Wear(widget, text);
}

void UndressSkin(QWidget* widget) {
  widget->setProperty(kSkinProperty, QVariant());
  widget->setProperty(kSheetProperty, QVariant());
  widget->setStyleSheet(QString());
}

bool SkinShowsOn(const QWidget* widget) {
  const TLookState& state = State();
  // A skin of the course the user chose dresses every window in place of the
  // windows' own; a control's own skin (a button's) stays over it.
  return !state.Contrast && !(state.CourseSkin && widget->isWindow());
}

std::string LookOf(const QWidget* window) {
  if (HighContrast() || State().CourseSkin) return CurrentLook();
  const QVariant own = window->property(kSkinProperty);
  return own.isValid() ? FromQString(own.toString()) : CurrentLook();
}

}  // namespace kv
