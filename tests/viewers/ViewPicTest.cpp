#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QToolButton>

#include "PictureWindowTesting.h"
#include "TestSupport.h"
#include "pack/gPack.h"
#include "platform/TextCodec.h"
#include "util/uUtils.h"
#include "viewers/PageEngine.h"
#include "viewers/skHTML.h"
#include "viewers/uViewPic.h"

namespace kv {
namespace {

using test::W;

std::string Hint(const QToolButton& button) { return FromQString(button.toolTip()); }

class ViewPicTest : public testing::Test {
 protected:
  ~ViewPicTest() override { ClosePack(); }

  QRect WorkArea() const { return QApplication::primaryScreen()->availableGeometry(); }

  test::TTempCourse course;
  test::TMessageCapture messages;
};

// A picture the work area holds opens as a window just large enough for it,
// which cannot be made smaller; a larger one opens full screen, and the
// full-screen button turns it into a window and back, its hint telling which.
TEST_F(ViewPicTest, APictureThatFitsOpensAtItsSizeALargerOneFullScreen) {
  course.Write("pics/small.png", test::PictureBytes(300, 200, "PNG"));
  course.Write("pics/large.png", test::PictureBytes(WorkArea().width() + 50, 100, "PNG"));
  {
    TfrmViewPic window;
    ASSERT_TRUE(window.PreparePicture("", "pics/small.png"));
    EXPECT_FALSE(window.FullScreen());
    EXPECT_EQ(window.minimumSize(), window.size());
    EXPECT_LT(window.width(), 300 + 40);
    EXPECT_LT(window.height(), 200 + 70);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.View()->Engine().Reach(Qt::Horizontal), 0);
    EXPECT_EQ(window.View()->Engine().Reach(Qt::Vertical), 0);
    EXPECT_EQ(Hint(*window.FullScreenButton()), W("Развернуть на весь экран"));
  }
  TfrmViewPic window;
  ASSERT_TRUE(window.PreparePicture("", "pics/large.png"));
  EXPECT_TRUE(window.FullScreen());
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(Hint(*window.FullScreenButton()), W("Свернуть в окно"));
  window.sbFullScrinClick();
  EXPECT_FALSE(window.FullScreen());
  EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(Hint(*window.FullScreenButton()), W("Развернуть на весь экран"));
  EXPECT_TRUE(messages.Messages.empty());
}

// An Escape right after the window opens (still meant for the page below)
// leaves it open; once the delay has run, Escape closes it.
TEST_F(ViewPicTest, EscapeClosesTheWindowOnlyAfterTheDelay) {
  course.Write("a.png", test::PictureBytes(100, 80, "PNG"));
  TfrmViewPic window;
  ASSERT_TRUE(window.PreparePicture("", "a.png"));
  window.show();
  window.HandleKey(Qt::Key_Escape, Qt::NoModifier);
  EXPECT_TRUE(window.isVisible());
  window.TimerTimer();
  window.HandleKey(Qt::Key_Escape, Qt::NoModifier);
  EXPECT_FALSE(window.isVisible());
}

struct TCaptionCase {
  const char* Picture;  // named relative to content/page.htm
  const char* CapFile;  // in the course ("" for none)
  std::string CapText;  // Windows-1251
  std::string Caption;  // UTF-8
};

TEST_F(ViewPicTest, TheCaptionIsTheFirstLineOfTheCapFileBesideThePicture) {
  const TCaptionCase cases[] = {
      {"pics/big.jpg", "content/pics/big.cap", W("Рисунок 3\r\nвторая строка\r\n"), "Рисунок 3"},
      {"pics/two.jpg", "content/pics/two.cap", W("Схема"), "Схема"},
      {"pics/none.jpg", "", "", "Увеличенное изображение"},
      {"pics/empty.jpg", "content/pics/empty.cap", "", "Увеличенное изображение"},
      {"pics/blank.jpg", "content/pics/blank.cap", "  \r\nтекст", "Увеличенное изображение"},
  };
  for (const TCaptionCase& c : cases) {
    SCOPED_TRACE(c.Picture);
    course.Write(std::string("content/") + c.Picture, test::PictureBytes(60, 40, "JPEG"));
    if (*c.CapFile) course.Write(c.CapFile, c.CapText);
    TfrmViewPic window;
    ASSERT_TRUE(window.PreparePicture(ProgramFolder() + "content\\page.htm", c.Picture));
    EXPECT_EQ(window.CaptionText(), W(c.Caption));
  }
}

// A Windows bitmap header that claims 60000 by 60000 pixels and nothing more.
std::string HugeBitmapHeader() {
  std::string header(54, '\0');
  const auto put = [&](std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) header[at + i] = static_cast<char>(value >> (8 * i));
  };
  header[0] = 'B';
  header[1] = 'M';
  put(2, 54);
  put(10, 54);
  put(14, 40);
  put(18, 60000);
  put(22, 60000);
  put(26, 1 | (24u << 16));
  return header;
}

// Pictures that cannot be shown are said and open no window.
TEST_F(ViewPicTest, ACorruptHugeOrMissingPictureGivesAMessageAndNoWindow) {
  course.Write("bad.jpg", "\xFF\xD8\xFF\xE0 not a picture at all");
  course.Write("huge.bmp", HugeBitmapHeader());
  const std::string folder = course.Native();
  const std::string refused = "Не удалось показать изображение: файл повреждён или слишком велик: ";
  const std::pair<std::string, std::string> cases[] = {
      {"bad.jpg", refused + folder + "bad.jpg"},
      {"huge.bmp", refused + folder + "huge.bmp"},
      {"gone.png", "Не найден файл \r\n" + folder + "gone.png"},
  };
  std::vector<std::string> opened;
  test::TPictureWindowCloser closer(opened);
  for (const auto& [picture, message] : cases) {
    SCOPED_TRACE(picture);
    messages.Messages.clear();
    ShowPictureWindow("", picture);
    EXPECT_EQ(messages.Messages, std::vector<std::string>{message});
  }
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(TfrmViewPic::Current(), nullptr);
}

}  // namespace
}  // namespace kv
