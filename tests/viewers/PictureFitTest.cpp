#include "viewers/PictureFit.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

constexpr int kMaxSide = 16384;

TEST(PictureFit, ScalesToTheParentWithinTheZoomRange) {
  struct Case {
    TPictureSize parent, picture;
    TZoomRange zoom;
    TPictureSize size;
    bool unscaled;
  };
  const Case cases[] = {
      // Twice as wide is too high: the second factor 500/600 gives 666.67, rounded up.
      {{800, 500}, {400, 300}, {}, {667, 500}, false},
      {{800, 500}, {400, 300}, {0, 1.5}, {600, 450}, false},
      // A minimum zoom above what the width allows overflows the width.
      {{800, 500}, {400, 100}, {3, 0}, {1200, 300}, false},
      // As wide as the parent and not taller: the pixels stay.
      {{800, 500}, {800, 400}, {}, {800, 400}, true},
      // Shrunk to the width; then the height holds it.
      {{800, 500}, {1600, 600}, {}, {800, 300}, false},
      // Negative limits set none, as 0 does.
      {{800, 500}, {400, 300}, {-2, -1}, {667, 500}, false},
      // A tiny picture, a tall one.
      {{800, 500}, {1, 1}, {}, {500, 500}, false},
      {{800, 500}, {10, 20000}, {}, {1, 500}, false},
  };
  for (const Case& c : cases) {
    const auto fit = FitPicture(c.parent, c.picture, c.zoom, kMaxSide);
    ASSERT_TRUE(fit) << c.picture.Width << "x" << c.picture.Height;
    EXPECT_EQ(fit->Size, c.size) << c.picture.Width << "x" << c.picture.Height << " -> " << fit->Size.Width << "x"
                                 << fit->Size.Height;
    EXPECT_EQ(fit->Unscaled, c.unscaled) << c.picture.Width << "x" << c.picture.Height;
  }
}

TEST(PictureFit, NothingToFitWithoutArea) {
  EXPECT_FALSE(FitPicture({0, 500}, {400, 300}, {}, kMaxSide));
  EXPECT_FALSE(FitPicture({800, 0}, {400, 300}, {}, kMaxSide));
  EXPECT_FALSE(FitPicture({800, 500}, {0, 0}, {}, kMaxSide));
  EXPECT_FALSE(FitPicture({800, 500}, {400, 0}, {}, kMaxSide));
}

TEST(PictureFit, AHugeZoomIsCappedKeepingTheAspect) {
  // A minimum of 10,000,000 % on a wide strip that the height never shrinks.
  const auto fit = FitPicture({800, 500}, {400, 1}, {ZoomOfPercent(10'000'000), 0}, kMaxSide);
  ASSERT_TRUE(fit);
  EXPECT_EQ(fit->Size, (TPictureSize{kMaxSide, 41}));
}

TEST(PictureFit, ZoomLimitsComeInPercent) {
  EXPECT_DOUBLE_EQ(ZoomOfPercent(150), 1.5);
  EXPECT_DOUBLE_EQ(ZoomOfPercent(0), 0);
  EXPECT_DOUBLE_EQ(ZoomOfPercent(-20), 0);
}

}  // namespace
}  // namespace kv
