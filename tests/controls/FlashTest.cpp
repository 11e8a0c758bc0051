/*
 * Tests the flash and gif controls on a three-frame GIF copied from the test data into a temporary
 * course. The flash player, bound to a track bar, is expected to play on load, set the bar maximum
 * to its frame count and obey the flash_* commands run through TSkStract. Pressing the bar pauses
 * it and releasing it seeks. Gif controls pause while hidden, and each unreadable file gives one
 * message.
 */
#include <gtest/gtest.h>

#include <QMovie>
#include <QWidget>
#include <filesystem>

#include "TestSupport.h"
#include "controls/skFlash.h"
#include "controls/skGif.h"
#include "controls/skLabels.h"
#include "interpreter/skUseStract.h"
#include "form/skForm.h"
#include "util/uUtils.h"

namespace kv {
namespace {

// A course with a three-frame animation and a movie player bound to a track bar.
class FlashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(KV_TEST_DATA "/anim.gif", course.Native() + "anim.gif");
    course.Write("demo.txt",
                 "[demo]\r\ntype=form\r\n[bar]\r\ntype=track_bar\r\n"
                 "[player]\r\ntype=flash\r\ntrack_bar=bar\r\nload=anim.gif\r\n");
    stract.Build();
    flash = stract.GetFlash("player");
  }

  test::TTempCourse course;
  test::TMessageCapture messages;
  TSkForm form;
  TSkStract stract{&form, "demo.txt"};
  TSkFlash* flash = nullptr;
};

TEST_F(FlashTest, PlaysAnAnimationAndFollowsTheCommands) {
  ASSERT_NE(flash, nullptr);
  EXPECT_TRUE(messages.Messages.empty());
  EXPECT_EQ(flash->TotalFrames(), 3);
  EXPECT_TRUE(flash->Playing());
  // The bound bar's maximum is set to the frame count, 3.
  EXPECT_EQ(stract.GetTrackBar("bar")->maximum(), 3);

  stract.RunCommandString("flash_stop*player");
  EXPECT_FALSE(flash->Playing());
  // flash_stop also rewinds, to frame 1.
  EXPECT_EQ(flash->FrameNum(), 1);  // the first frame
  stract.RunCommandString("flash_pause*player");  // stopped: resumes
  EXPECT_TRUE(flash->Playing());
  stract.RunCommandString("flash_pause*player");  // playing: stops
  EXPECT_FALSE(flash->Playing());
  stract.RunCommandString("flash_play*player");
  EXPECT_TRUE(flash->Playing());
}

TEST_F(FlashTest, TheTrackBarSeeksAndKeepsTheMovieStoppedWhenItWas) {
  TSkTrackBar* bar = stract.GetTrackBar("bar");
  stract.RunCommandString("flash_stop*player");
  // The signals are emitted directly, so the order press, move, release is exact and needs no
  // mouse.
  emit bar->sliderPressed();
  bar->setValue(2);
  emit bar->sliderReleased();
  // Release seeks to the bar's value. A movie stopped before the press stays stopped.
  EXPECT_EQ(flash->CurrentFrame(), 2);
  EXPECT_FALSE(flash->Playing());
  flash->Play();
  emit bar->sliderPressed();
  // A press pauses a playing movie, and the release below resumes it.
  EXPECT_FALSE(flash->Playing());
  bar->setValue(1);
  emit bar->sliderReleased();
  EXPECT_TRUE(flash->Playing());
}

TEST_F(FlashTest, AMissingMovieIsReportedAndNothingChanges) {
  stract.RunCommandString("flash_load*player*nothing.gif");
  // This flash message has no line break, unlike the gif one below, and the test matches the whole
  // text.
  EXPECT_EQ(messages.Messages, (std::vector<std::string>{"Не найден файл nothing.gif"}));
  // A failed load leaves FFileName at the full path of the first movie.
  EXPECT_EQ(flash->FFileName, ProgramPath("anim.gif"));
}

TEST(GifTest, AnimatedPicturesPlayFromThePack) {
  test::TTempCourse course;
  test::TMessageCapture messages;
  std::filesystem::copy_file(KV_TEST_DATA "/anim.gif", course.Native() + "anim.gif");
  course.Write("d.txt", "[d]\r\ntype=form\r\n[spin]\r\ntype=gif\r\nload=anim.gif\r\n[none]\r\ntype=gif\r\nload=gone.gif\r\n");
  TSkForm form;
  TSkStract stract(&form, "d.txt");
  stract.Build();
  auto* gif = stract.Get<TSkGif>("spin");
  ASSERT_NE(gif, nullptr);
  EXPECT_EQ(gif->movie()->frameCount(), 3);
  EXPECT_EQ(gif->movie()->state(), QMovie::Running);
  EXPECT_EQ(messages.Messages, (std::vector<std::string>{"Не найден файл \r\ngone.gif"}));
  // Hidden, it waits on its frame; shown again, it plays on.
  form.show();
  form.hide();
  EXPECT_EQ(gif->movie()->state(), QMovie::Paused);
  form.show();
  EXPECT_EQ(gif->movie()->state(), QMovie::Running);
}

TEST(GifTest, BrokenAndGiantAnimationsAreSaidAndStayStill) {
  test::TTempCourse course;
  test::TMessageCapture messages;
  course.Write("broken.gif", "not a picture at all");
  // A header claiming 60,000 x 60,000 pixels.
  course.Write("giant.gif", std::string("GIF89a\x60\xEA\x60\xEA\x00\x00\x00;", 14));
  course.Write("d.txt", "[d]\r\ntype=form\r\n[a]\r\ntype=gif\r\nload=broken.gif\r\n[b]\r\ntype=gif\r\nload=giant.gif\r\n");
  TSkForm form;
  TSkStract stract(&form, "d.txt");
  stract.Build();
  // One message for each bad file, in section order.
  ASSERT_EQ(messages.Messages.size(), 2u);
  EXPECT_NE(messages.Messages[0].find("broken.gif"), std::string::npos);
  EXPECT_NE(messages.Messages[1].find("giant.gif"), std::string::npos);
  // Neither control is left running.
  for (const char* name : {"a", "b"}) EXPECT_NE(stract.Get<TSkGif>(name)->movie()->state(), QMovie::Running) << name;
}

}  // namespace
}  // namespace kv
