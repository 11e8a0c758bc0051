/*
 * Checks how a scaling image control on a panel sizes and centres its picture, and how it saves,
 * prints, sets the wallpaper and reacts to clicks. Each test writes picture and description files
 * into a temporary course and builds the form from them with the fixture's Build, which must come
 * before any Run. Commands are then run as script strings. Captured messages, scripted dialog
 * answers, print handlers and a desktop recorder take the place of the user and the system. Tests
 * that swap print handlers or the desktop put them back before asserting.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPicture>

#include "DesktopRecorder.h"
#include "Environment.h"
#include "TestSupport.h"
#include "controls/skPanels.h"
#include "form/skForm.h"
#include "interpreter/skUseStract.h"
#include "platform/SystemServices.h"
#include "viewers/PageEngine.h"
#include "viewers/PrintHooks.h"
#include "viewers/skImage.h"
#include "viewers/uHTMLEx.h"

namespace kv {
namespace {

// Encodes a solid picture of the given size through an in-memory buffer, so tests write real
// picture files; the JPEG test rebuilds the same colour to get its expected bytes.
std::string PictureBytes(int width, int height, const char* format = "PNG") {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(QColor(40, 120, 200));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, format);
  return bytes.toStdString();
}

// An 800 x 500 panel with a scaling image; `keys` add to the image's section.
class ImageTest : public ::testing::Test {
 protected:
  // The frame is 800 x 500 inside a 900 x 600 form, and pic sits on it with scale=1. Extra keys
  // are appended to pic's section, so each must end with CRLF. The controls exist only after
  // stract.Build.
  void Build(const std::string& keys = "") {
    course.Write("map.png", PictureBytes(400, 300));
    course.Write("wide.png", PictureBytes(800, 400));
    // These bytes do not read as a picture, which the bad-picture test relies on.
    course.Write("broken.png", "\x89PNG\r\n\x1a\nnot really");
    course.Write("demo.txt", "[demo]\r\ntype=form\r\nwidth=900\r\nheight=600\r\n"
                             "[frame]\r\ntype=panel\r\nleft=0\r\ntop=0\r\nwidth=800\r\nheight=500\r\n"
                             "[pic]\r\ntype=image\r\nmaster=frame\r\nscale=1\r\naction=clicked\r\n" + keys);
    stract.Build();
    image = qobject_cast<TSkImage*>(stract.GetControl("pic"));
    frame = qobject_cast<QWidget*>(stract.GetControl("frame"));
    ASSERT_TRUE(image && frame);
    form.show();
  }
  void Run(const std::string& commands) { stract.RunCommandString(commands); }

  test::TTempCourse course;
  test::TMessageCapture messages;
  TSkForm form;
  // Declared after form, so the form pointer it receives is already constructed.
  TSkStract stract{&form, "demo.txt"};
  TSkImage* image = nullptr;
  QWidget* frame = nullptr;
};

TEST_F(ImageTest, AScalingPictureFitsItsParentAndSitsInItsMiddle) {
  Build("load=map.png\r\n");
  // Twice as wide is too high: 500/600 of that, 666.67 rounded up.
  EXPECT_EQ(image->geometry(), QRect(66, 0, 667, 500));
  EXPECT_EQ(image->Shown().size(), QSize(667, 500));
  EXPECT_EQ(image->OriginalSize(), QSize(400, 300));

  // The parent narrows: the picture follows from the picture as read.
  frame->resize(400, 500);
  // At 400 wide the width limits: scale 1 gives 400 x 300, top (500 - 300) / 2 = 100.
  EXPECT_EQ(image->geometry(), QRect(0, 100, 400, 300));
  EXPECT_EQ(image->Shown().size(), QSize(400, 300));
  EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(ImageTest, AClientAlignedPictureFitsAsWell) {
  Build("align=client\r\nload=map.png\r\n");
  frame->resize(600, 600);
  // Pending events run so the client alignment has resized the image; 600 x 600 limits by width,
  // scale 1.5, giving 600 x 450.
  QApplication::processEvents();
  EXPECT_EQ(image->Shown().size(), QSize(600, 450));
  EXPECT_EQ(image->geometry().center(), frame->rect().center());
}

TEST_F(ImageTest, TheZoomLimitsHoldThePicture) {
  Build("max_scale=150\r\nload=map.png\r\n");
  // max_scale=150 caps the height fit of 5/3 at 1.5, giving 600 x 450 centred at (100, 25).
  EXPECT_EQ(image->geometry(), QRect(100, 25, 600, 450));
  // A picture as wide as the parent and not taller keeps its pixels.
  Run("img_load*pic*wide.png");
  // 800 x 400 in 800 x 500 needs scale 1, top (500 - 400) / 2 = 50.
  EXPECT_EQ(image->geometry(), QRect(0, 50, 800, 400));
}

TEST_F(ImageTest, ScalingWaitsWhileTheWindowChangesSize) {
  Build("load=map.png\r\n");
  image->SuspendScale();
  // While suspended, the frame's resize leaves the shown size at 667 x 500; resuming applies the
  // new size at once.
  frame->resize(400, 500);
  EXPECT_EQ(image->Shown().size(), QSize(667, 500));
  image->ResumeScale();
  EXPECT_EQ(image->Shown().size(), QSize(400, 300));
  // Maximising goes through the same pause and leaves scaling on.
  Run("form_maxi");
  EXPECT_TRUE(image->ScaleOn());
}

TEST_F(ImageTest, BadPicturesAreSaidOnceAndShowNothing) {
  Build();
  // Commands are split by "//" and arguments by "*". The repeated broken load yields one message,
  // and the missing file one more naming it.
  Run("img_load*pic*broken.png//img_load*pic*broken.png//img_load*pic*missing.png");
  ASSERT_EQ(messages.Messages.size(), 2u);
  EXPECT_NE(messages.Messages[0].find("файл повреждён или слишком велик"), std::string::npos);
  EXPECT_NE(messages.Messages[1].find("missing.png"), std::string::npos);
  EXPECT_TRUE(image->Shown().isNull());
  // Nothing to save or print: no dialog is asked.
  const test::TScriptedAnswers answers({course.Native() + "never.jpg"});
  Run("img_save_as*pic//img_print*pic");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(course.Native() + "never.jpg")));
}

TEST_F(ImageTest, SavesTheReadPictureAsAJpegOfQuality90) {
  Build("load=map.png\r\n");
  const std::string file = course.Native() + "out/copy";
  // The folder is made so the save can succeed; the answer has no suffix, so ".jpg" is expected to
  // be appended.
  QDir().mkpath(QString::fromStdString(course.Native() + "out"));
  {
    const test::TScriptedAnswers answers({file});
    Run("img_save_as*pic");
  }
  // The suffix is added to a name without one; the picture saved is the one read, not the one shown.
  const std::string saved = test::ReadFile(file + ".jpg");
  QImage original(400, 300, QImage::Format_RGB32);
  original.fill(QColor(40, 120, 200));
  // The expected bytes encode a fresh 400 x 300 picture at quality 90, so the save must match the
  // picture read, not the 667 x 500 one shown.
  EXPECT_EQ(saved, BitmapToJpeg(original, 90).toStdString());
  EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(saved), "JPEG").size(), QSize(400, 300));

  // An existing file is replaced only when the user agrees.
  Run("img_load*pic*wide.png");
  {
    const test::TScriptedAnswers answers({file + ".jpg"});  // the replace question: no
    Run("img_save_as*pic");
  }
  // Unchanged bytes show the wide picture did not overwrite the earlier copy.
  EXPECT_EQ(test::ReadFile(file + ".jpg"), saved);
}

TEST_F(ImageTest, AFailedSaveSaysWhy) {
  Build("load=map.png\r\n");
  // The folder does not exist, so the write fails and one message must name the file.
  const test::TScriptedAnswers answers({course.Native() + "no/such/folder/x.jpg"});
  Run("img_save_as*pic");
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_NE(messages.Messages[0].find("Не удалось сохранить рисунок в файл"), std::string::npos);
  EXPECT_NE(messages.Messages[0].find("x.jpg"), std::string::npos);
}

TEST_F(ImageTest, PrintsThePictureAsAPageOfItsOwn) {
  Build("load=map.png\r\n");
  std::vector<std::string> pages;
  SetPrintHandlers([&](QWidget*, THtmlEx& view, bool printMenu) {
    EXPECT_FALSE(printMenu);
    pages.push_back(view.PageText().toStdString());
  }, nullptr);
  Run("img_print*pic");
  // Reset before the ASSERT, which could return early and leave the handler set.
  SetPrintHandlers(nullptr, nullptr);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("map.png"), std::string::npos) << pages[0];
}

TEST_F(ImageTest, TheWallpaperIsThePictureAsRead) {
  Build("load=map.png\r\n");
  std::vector<std::string> calls;
  // SetDesktop returns the previous desktop so it can be restored below; each environment guard
  // holds its variable only for its scope.
  const TDesktop old = SetDesktop(test::DesktopRecorder(calls));
  const test::TEnvironment data("XDG_DATA_HOME", QByteArray::fromStdString(course.Native() + "data"));
  {
    const test::TEnvironment desktop("XDG_CURRENT_DESKTOP", "GNOME");
    Run("img_wallpaper*pic");
  }
  {
    const test::TEnvironment desktop("XDG_CURRENT_DESKTOP", "sway");
    Run("img_wallpaper*pic");
  }
  SetDesktop(old);
  ASSERT_FALSE(calls.empty());
  EXPECT_NE(calls[0].find("picture-uri"), std::string::npos) << calls[0];
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_NE(messages.Messages[0].find("sway"), std::string::npos) << messages.Messages[0];
}

TEST_F(ImageTest, APictureLargerThanThePaperShrinksToFitIt) {
  course.Write("poster.png", PictureBytes(1400, 900));
  Build("load=poster.png\r\n");
  std::vector<QPicture> pages;
  SetPrintHandlers([&](QWidget*, THtmlEx& view, bool) {
    // One body rect 700 wide from x 50: 1400 x 900 halves to 700 x 450, so the right edge is near
    // 750, with a pixel of slack.
    pages = view.Engine().LayOutPages({QRectF(50, 50, 700, 1000)});
  }, nullptr);
  Run("img_print*pic");
  SetPrintHandlers(nullptr, nullptr);
  ASSERT_EQ(pages.size(), 1u);
  // The whole picture on the page, at half its size: 700 x 450 inside the body.
  const QRect drawn = pages[0].boundingRect();
  EXPECT_LE(drawn.right(), 751);
  EXPECT_GE(drawn.height(), 450);
}

TEST_F(ImageTest, AClickRunsTheActionAndVisibilityFollowsTheCommand) {
  Build("load=map.png\r\n");
  std::vector<std::string> forwarded;
  // The forwarded text is the section's action key, "clicked".
  stract.OnAppCommand = [&](const RHelpAction& action) { forwarded.push_back(action.Text); };
  emit image->Clicked();
  EXPECT_EQ(forwarded, std::vector<std::string>{"clicked"});
  // An argument of 0 hides the image; with no argument it shows again.
  Run("img_visible*pic*0");
  EXPECT_TRUE(image->isHidden());
  Run("img_visible*pic");
  EXPECT_FALSE(image->isHidden());
}

}  // namespace
}  // namespace kv
