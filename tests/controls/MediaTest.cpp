/*
 * Tests the media control on generated WAV tones and on shipped media. ToneWav writes a mono
 * 16-bit PCM file. Eventually and RunEventsFor pump the Qt event loop so that asynchronous
 * playback can move on. The fixture builds a form whose media player drives a track bar and
 * records the application commands it raises.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "controls/skLabels.h"
#include "controls/skMedia.h"
#include "form/skForm.h"
#include "interpreter/skUseStract.h"

namespace kv {
namespace {

// A mono 16-bit WAV file of a 440 Hz tone, `ms` long; `claimedMs` is what its header says.
std::string ToneWav(int ms, int claimedMs) {
  constexpr int kRate = 8000;
  // At 8000 samples a second there are 8 per millisecond, so 2000 ms gives 16000 samples.
  // claimedBytes doubles its count for 2 bytes a sample and may differ from what is written.
  const std::uint32_t samples = kRate / 1000 * ms;
  const std::uint32_t claimedBytes = kRate / 1000 * claimedMs * 2;
  std::string wav;
  auto put = [&](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) wav += static_cast<char>(value >> (8 * i));
  };
  wav += "RIFF";
  // The RIFF size is the 36 header bytes that follow it plus the data size.
  put(36 + claimedBytes, 4);
  wav += "WAVEfmt ";
  // fmt chunk: size 16, PCM format 1, one channel, the rate, a byte rate of rate × 2, block align
  // 2, 16 bits.
  put(16, 4), put(1, 2), put(1, 2), put(kRate, 4), put(kRate * 2, 4), put(2, 2), put(16, 2);
  wav += "data";
  put(claimedBytes, 4);
  for (std::uint32_t i = 0; i < samples; ++i)
    put(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440 * i / kRate))), 2);
  return wav;
}

// Runs the event loop until `done` holds or 8 seconds pass; whether it held.
bool Eventually(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 8000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

void RunEventsFor(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A course with a tone of two seconds played by a media player bound to a track bar.
// The machine needs no sound card: the tone plays all the same.
class MediaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    course.Write("tone.wav", ToneWav(2000, 2000));
    course.Write("demo.txt",
                 "[demo]\r\ntype=form\r\n[bar]\r\ntype=track_bar\r\n"
                 "[player]\r\ntype=media\r\ntrack_bar=bar\r\nload=tone.wav\r\n");
    stract.Build();
    // Set after Build, so raised holds only the commands raised from here on.
    stract.OnAppCommand = [this](RHelpAction& action) { raised.push_back(action.Text); };
    media = stract.GetMedia("player");
    bar = stract.GetTrackBar("bar");
  }

  test::TTempCourse course;
  test::TMessageCapture messages;
  TSkForm form;
  TSkStract stract{&form, "demo.txt"};
  std::vector<std::string> raised;
  TSkMedia* media = nullptr;
  TSkTrackBar* bar = nullptr;
};

TEST_F(MediaTest, PlaysWithoutASoundCardAndTheCommandsDriveIt) {
  ASSERT_NE(media, nullptr);
  ASSERT_TRUE(Eventually([&] { return media->PositionMs() > 200; }));
  EXPECT_TRUE(media->Playing());
  EXPECT_TRUE(messages.Messages.empty());
  EXPECT_NEAR(static_cast<double>(media->LengthMs()), 2000, 100);
  // The bar counts milliseconds, so its maximum equals the length.
  EXPECT_EQ(bar->maximum(), media->LengthMs());
  EXPECT_FALSE(media->isVisibleTo(&form));  // a sound takes no room

  stract.RunCommandString("media_pause*player");
  EXPECT_FALSE(media->Playing());
  const std::int64_t paused = media->PositionMs();
  RunEventsFor(300);
  // A paused position must not move over 300 ms of events.
  EXPECT_EQ(media->PositionMs(), paused);
  stract.RunCommandString("media_pause*player");
  EXPECT_TRUE(media->Playing());

  stract.RunCommandString("media_stop*player");
  EXPECT_FALSE(media->Playing());
  // media_stop rewinds to 0.
  EXPECT_EQ(media->PositionMs(), 0);
  stract.RunCommandString("media_play*player");
  EXPECT_TRUE(Eventually([&] { return media->Playing() && media->PositionMs() > 200; }));

  // Loading the same file again gives no message and plays again.
  stract.RunCommandString("media_load*player*tone.wav");
  EXPECT_EQ(media->FileName(), "tone.wav");
  EXPECT_TRUE(media->Playing());
  EXPECT_TRUE(messages.Messages.empty());
  EXPECT_TRUE(raised.empty());
}

TEST_F(MediaTest, TheBarFollowsOnlyWhileItsTimerRuns) {
  ASSERT_TRUE(Eventually([&] { return media->PositionMs() > 0; }));
  // Paused and resumed: the medium plays on, the bar stays where it was.
  stract.RunCommandString("media_pause*player//media_pause*player");
  EXPECT_TRUE(media->Playing());
  RunEventsFor(2800);
  // 2.8 s is longer than the tone, yet the bar stays at 0: resuming did not restart the bar's
  // timer, while stop and play below do.
  EXPECT_EQ(bar->value(), 0);
  stract.RunCommandString("media_stop*player//media_play*player");
  EXPECT_TRUE(Eventually([&] { return bar->value() > 1000; }));
}

TEST_F(MediaTest, GrabbingTheBarHoldsTheMediumAndLettingGoPlaysFromThere) {
  ASSERT_TRUE(Eventually([&] { return media->LengthMs() > 0; }));
  // The value at the press and at the release are raised as media_track_down and media_track_up,
  // and playback resumes from 1200.
  bar->setValue(300);
  emit bar->sliderPressed();
  EXPECT_FALSE(media->Playing());
  bar->setValue(1200);
  emit bar->sliderReleased();
  EXPECT_EQ(raised, (std::vector<std::string>{"media_track_down*300", "media_track_up*1200"}));
  EXPECT_TRUE(media->Playing());
  EXPECT_TRUE(Eventually([&] { return media->PositionMs() >= 1200; }));
}

TEST(MediaBadInput, EveryBadFileGetsOneClearMessageAndNothingBreaks) {
  const std::string missing = "Не найден файл \r\n";
  const std::string unplayable = "Не удаётся воспроизвести файл ";
  const struct {
    const char* Name;
    bool Written;
    std::string Bytes;
    std::string Message;  // how the message starts
  } cases[] = {
      {"none.wav", false, "", missing + "none.wav"},
      {"../outside.wav", false, "", missing},  // a tone lies there, outside the course
      {"empty.wav", true, "", unplayable + "empty.wav"},
      {"noise.wav", true, std::string("RIFF\x10\0\0\0WAVEjunkjunkjunkjunk", 24), unplayable + "noise.wav"},
      {"film.avi", true, std::string(4096, '\x55'), unplayable + "film.avi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case gets a fresh folder with the course inside it and a playable tone beside it, so
    // "../outside.wav" names a real file.
    test::TTempCourse folder;
    folder.Enter("course");
    folder.Write("outside.wav", ToneWav(200, 200));
    if (c.Written) folder.Write("course/" + std::string(c.Name), c.Bytes);
    test::TMessageCapture messages;
    TSkMedia media(nullptr);
    media.LoadMedia(c.Name);
    Eventually([&] { return !messages.Messages.empty(); });
    RunEventsFor(300);  // the player reports a fault several times over
    // After waiting, there must still be exactly one message.
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].substr(0, c.Message.size()), c.Message);
    EXPECT_FALSE(media.Playing());
  }
}

TEST(MediaBadInput, AFileShorterThanItsHeaderSaysPlaysWhatItHas) {
  test::TTempCourse course;
  // The header claims 5000 ms but only 500 are written; the file must play what it has and then
  // stop without a message.
  course.Write("cut.wav", ToneWav(500, 5000));
  test::TMessageCapture messages;
  TSkMedia media(nullptr);
  media.LoadMedia("cut.wav");
  EXPECT_TRUE(Eventually([&] { return media.PositionMs() > 100; }));
  EXPECT_TRUE(Eventually([&] { return !media.Playing(); }));
  EXPECT_TRUE(messages.Messages.empty());
}

// The formats old courses ship beside WAV: sound alone leaves the master as
// it is, and a video shows over it.
TEST(MediaFormats, CompressedSoundAndVideoPlay) {
  const struct {
    const char* File;
    bool Video;
  } cases[] = {{"tone.mp3", false}, {"clip.avi", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    test::TTempCourse course;
    std::filesystem::copy_file(std::string(KV_TEST_MEDIA "/") + c.File, course.Native() + c.File);
    test::TMessageCapture messages;
    QWidget master;
    // With a master widget as parent, sound stays hidden and video is shown.
    TSkMedia media(&master);
    media.LoadMedia(c.File);
    EXPECT_TRUE(Eventually([&] { return media.Playing() && media.PositionMs() > 200 && media.LengthMs() > 0; }));
    EXPECT_EQ(!media.isHidden(), c.Video);
    EXPECT_TRUE(messages.Messages.empty());
  }
}

}  // namespace
}  // namespace kv
