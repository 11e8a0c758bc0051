// Where a window that comes back to a saved place may stand: the screens of
// the desktop change between runs (a monitor unplugged, a smaller projector
// in class), and a window left on a screen that is gone must not open where
// nobody can see or reach it.
#pragma once

#include <QList>
#include <QRect>

namespace kv {

// The part of a window that must lie on a screen for the window to be
// reachable: enough to see it and drag it back.
constexpr int kReachablePart = 40;

// `bounds` as it may stand on `screens` (their available areas): a window
// with a reachable part on a screen stays where it is; one off every screen
// goes to the nearest screen; one larger than its screen is shrunk to it and
// moved inside it. With no screens known the bounds stand as they are.
QRect FitOnScreens(const QRect& bounds, const QList<QRect>& screens);

// The available areas of the desktop's screens now.
QList<QRect> AvailableScreens();

}  // namespace kv
