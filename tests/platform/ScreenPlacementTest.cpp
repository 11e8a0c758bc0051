// Saved windows come back where they can be seen and reached.
#include <gtest/gtest.h>

#include "platform/ScreenPlacement.h"

namespace kv {
namespace {

TEST(ScreenPlacement, AWindowComesBackOntoAScreenThatIsThereNow) {
  // A laptop's screen and a larger one to its right.
  const QList<QRect> screens{QRect(0, 0, 1366, 768), QRect(1366, 0, 1920, 1080)};
  struct TCase {
    const char* Name;
    QRect Saved;
    QRect Placed;
  };
  // The window on the vanished third screen is pulled left until its right edge meets the second
  // screen's at 3286 (3286 - 800 = 2486). The one far left and below lands on the first screen
  // with its bottom at 768 (768 - 600 = 168). A window wider than 1920 shrinks to that width and
  // sits at the second screen's left edge, 1366.
  const TCase cases[] = {
      {"on the first screen", QRect(100, 50, 800, 600), QRect(100, 50, 800, 600)},
      {"on the second screen", QRect(2000, 100, 800, 600), QRect(2000, 100, 800, 600)},
      {"across both", QRect(1000, 100, 800, 600), QRect(1000, 100, 800, 600)},
      {"mostly off the right edge, still reachable", QRect(3240, 100, 800, 600), QRect(3240, 100, 800, 600)},
      {"on a third screen now gone, to the right", QRect(3400, 100, 800, 600), QRect(2486, 100, 800, 600)},
      {"above every screen", QRect(200, -900, 800, 600), QRect(200, 0, 800, 600)},
      {"far to the left, below", QRect(-5000, 5000, 800, 600), QRect(0, 168, 800, 600)},
      {"only a sliver left on screen", QRect(-790, 100, 800, 600), QRect(0, 100, 800, 600)},
      {"larger than its screen", QRect(50, 50, 1600, 900), QRect(0, 0, 1366, 768)},
      {"wider than the larger screen", QRect(1400, 10, 2500, 500), QRect(1366, 10, 1920, 500)},
      {"off every screen and larger than the nearest", QRect(-3000, 0, 1600, 900), QRect(0, 0, 1366, 768)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(FitOnScreens(c.Saved, screens), c.Placed);
  }
  // With no screens at all, the saved rectangle comes back unchanged.
  EXPECT_EQ(FitOnScreens(QRect(-5000, 0, 300, 200), {}), QRect(-5000, 0, 300, 200));
}

}  // namespace
}  // namespace kv
