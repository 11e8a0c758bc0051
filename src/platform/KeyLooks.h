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

// Whether key colours are shown (they are unless a look says otherwise): a
// look that colours every control itself hides them, and they are still
// remembered, to come back with a look that shows them. Fonts always show:
// the course's layout is made for them.
void ShowKeyColors(bool shown);

}  // namespace kv
