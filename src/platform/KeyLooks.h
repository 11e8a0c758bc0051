// Fonts and colours a description's keys give a widget, remembered on the
// widget. Qt gives a widget back the palette and font it had when a style
// sheet first dressed it whenever a new sheet replaces the old one, which
// would lose every colour and font the keys set afterwards; after a change
// of look they are given back.
#pragma once

#include <QColor>
#include <QPalette>
#include <initializer_list>

class QFont;
class QWidget;

namespace kv {

// Sets the colour of those roles in those groups (all groups when none are
// named) and remembers it. A window colour makes the widget fill its background.
void SetKeyColor(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles, const QColor& color,
                 std::initializer_list<QPalette::ColorGroup> groups = {});
void SetKeyFont(QWidget* widget, const QFont& font);

// Gives root and every widget inside it back the fonts and colours their keys set.
void RestoreKeyLooks(QWidget* root);

// The property naming the course skin a window or control wears.
inline constexpr const char* kSkinProperty = "kvSkin";

// Where key colours show. A look that colours every control itself hides
// them, everywhere or outside the windows and controls that wear a course
// skin (whose colours were chosen with the skin); hidden, they are still
// remembered, to come back with a look that shows them. Fonts always show:
// the course's layout is made for them.
enum class TKeyColors { Everywhere, InSkins, Nowhere };
void ShowKeyColors(TKeyColors where);

}  // namespace kv
