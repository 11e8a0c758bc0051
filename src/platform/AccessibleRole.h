// The role screen readers get for a widget whose class would give the wrong
// one: a picture drawn on a plain widget is a graphic, a window made of a
// plain widget a window, not a client area.
#pragma once

#include <QAccessible>

class QWidget;

namespace kv {

// Gives `widget` the role (NoRole: the one Qt gives its class). Called as
// soon as the widget is made: Qt keeps the first role it was asked for.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);

}  // namespace kv
