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

// Sets the colour of those roles in those groups (all groups when none are named) and remembers it.
void SetKeyColor(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles, const QColor& color,
                 std::initializer_list<QPalette::ColorGroup> groups = {});
void SetKeyFont(QWidget* widget, const QFont& font);

// Gives root and every widget inside it back the fonts and colours their keys set.
void RestoreKeyLooks(QWidget* root);

}  // namespace kv
