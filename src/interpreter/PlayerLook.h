// The look of the whole player, which the user chooses: one of the built-in
// looks (the default one, high contrast for pupils with weak eyes, dark for
// a projector), or a skin file of the course laid over the default look.
// The choice is kept in the settings and comes back at the next start.
#pragma once

#include <string>

class QWidget;

namespace kv {

// The names of the built-in looks, as `skin_set` takes them and the dump gives them.
inline constexpr const char* kDefaultLook = "default";
inline constexpr const char* kContrastLook = "contrast";
inline constexpr const char* kDarkLook = "dark";

// The player-wide choice: a built-in look's name, or the course's skin file as it was named.
const std::string& CurrentLook();
// High contrast wins over every course skin: windows and controls with a
// skin of their own show the contrast look while it is on.
bool HighContrast();

// Switches every open window to the look `name` (a built-in look's name, any
// letter case, or a course skin file) and keeps the choice. Windows keep
// their own course skins under the default and dark looks; the high-contrast
// look and a course skin the user chose dress them in its place (a
// control's own skin stays under a chosen course skin, not under contrast). What went wrong
// comes back as a message (Windows-1251); a look that cannot be used is not
// taken, and the player keeps the one it had.
std::string SetPlayerLook(const std::string& name);

// The default look for every window; set before the first window exists, so
// that every control is polished with it from the start.
void WearDefaultLook();

// The look kept by the last run, taken again once the course is open; a kept
// skin file the course no longer has, or cannot use, leaves the default look.
void RestorePlayerLook();

// Gives `widget` the course skin `sheet` (UTF-8) of `file`: its own style
// sheet, held back while high contrast is on and given back after.
void DressWithSkin(QWidget* widget, const std::string& file, const std::string& sheet);

// Takes a course skin off `widget` again: it wears none of its own.
void UndressSkin(QWidget* widget);

// Whether a course skin given to `widget` now shows on it, not held back by
// the look the user chose.
bool SkinShowsOn(const QWidget* widget);

// The look `window` shows: the player-wide choice where it wins over the
// window's own skin, else the file of that skin, else the player-wide choice.
std::string LookOf(const QWidget* window);

}  // namespace kv
