/*
 * Decides where a window with saved bounds may reopen, given the available areas of the screens
 * present now. FitOnScreens tests each screen with Reachable and picks a home screen: the one
 * sharing the most area, or, when no screen is reachable, the one with the smallest gap found by
 * Distance. The bounds come back untouched only when reachable and no larger than home; otherwise
 * they are shrunk to home and clamped inside it. AvailableScreens supplies the screen list from
 * the running application.
 */
#include "ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace kv {
namespace {

// Needs an overlap of kReachablePart in each direction, or the window's whole width or height when
// that is smaller: a 30-pixel-tall window must have all 30 rows on the screen.
bool Reachable(const QRect& bounds, const QRect& screen) {
  const QRect shared = bounds.intersected(screen);
  return shared.width() >= std::min(bounds.width(), kReachablePart) &&
         shared.height() >= std::min(bounds.height(), kReachablePart);
}

// How far the window lies from the screen (0 when they overlap), as the
// square of the gap between the two rectangles.
long long Distance(const QRect& bounds, const QRect& screen) {
  // QRect's right() and bottom() are inclusive, and adding 0LL widens to long long before
  // subtracting, so far-off coordinates cannot overflow int; a window whose right is 99 beside a
  // screen whose left is 200 gives dx 101.
  const long long dx = std::max({0LL, 0LL + screen.left() - bounds.right(), 0LL + bounds.left() - screen.right()});
  const long long dy = std::max({0LL, 0LL + screen.top() - bounds.bottom(), 0LL + bounds.top() - screen.bottom()});
  return dx * dx + dy * dy;
}

long long SharedArea(const QRect& bounds, const QRect& screen) {
  const QRect shared = bounds.intersected(screen);
  // Rectangles that do not overlap intersect in an empty rectangle, giving zero area; 1LL widens
  // before multiplying.
  return 1LL * shared.width() * shared.height();
}

}  // namespace

QRect FitOnScreens(const QRect& bounds, const QList<QRect>& screens) {
  if (screens.isEmpty()) return bounds;
  const bool reachable =
      std::any_of(screens.begin(), screens.end(), [&](const QRect& screen) { return Reachable(bounds, screen); });
  // The screen the window belongs to: the one it covers most, or, off every
  // screen, the nearest.
  const QRect home = reachable ? *std::max_element(screens.begin(), screens.end(),
                                                   [&](const QRect& a, const QRect& b) {
                                                     // On equal areas max_element keeps the earlier
                                                     // screen, as min_element does below for equal
                                                     // distances.
                                                     return SharedArea(bounds, a) < SharedArea(bounds, b);
                                                   })
                               : *std::min_element(screens.begin(), screens.end(),
                                                   [&](const QRect& a, const QRect& b) {
                                                     return Distance(bounds, a) < Distance(bounds, b);
                                                   });
  const bool fits = bounds.width() <= home.width() && bounds.height() <= home.height();
  if (reachable && fits) return bounds;
  // Example: home 0..1279 by 0..1023, window 2000x300 at (1200,900); it is reachable but does not
  // fit, so it becomes 1280x300, left clamps to 0 and top to 724.
  QRect placed(bounds.topLeft(), QSize(std::min(bounds.width(), home.width()), std::min(bounds.height(), home.height())));
  // The width was just capped at the home width, so the upper bound is never below home.left() and
  // std::clamp gets a valid range.
  placed.moveLeft(std::clamp(placed.left(), home.left(), home.right() - placed.width() + 1));
  placed.moveTop(std::clamp(placed.top(), home.top(), home.bottom() - placed.height() + 1));
  return placed;
}

QList<QRect> AvailableScreens() {
  QList<QRect> areas;
  // availableGeometry leaves out the space that panels and taskbars reserve.
  for (const QScreen* screen : QGuiApplication::screens()) areas.append(screen->availableGeometry());
  return areas;
}

}  // namespace kv
