/*
 * Checks how course pictures are loaded and guarded. LoadPackBitmap takes a backslash path that
 * may differ in case from the file on disk, decodes it, and returns a null image on failure. It
 * stays silent when the content cannot be decoded or the header claims a huge picture, but reports
 * a missing file and a file over the size limit. WithinPictureLimits judges raw bytes for a named
 * format from the header alone. The local Encoded helper builds each in-memory file with Qt's
 * image writers.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <filesystem>

#include "TestSupport.h"
#include "platform/PackBitmap.h"
#include "platform/SystemServices.h"

namespace kv {
namespace {

// Saves the image into memory in the named Qt format and returns the raw bytes as a std::string,
// ready for TTempCourse::Write.
std::string Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes.toStdString();
}

}  // namespace

TEST(PackBitmap, DecodesByExtensionThenByContent) {
  test::TTempCourse course;
  test::TMessageCapture messages;
  QImage red(8, 6, QImage::Format_RGB32);
  red.fill(Qt::red);
  course.Write("pics/Picture.BMP", Encoded(red, "BMP"));
  course.Write("pics/photo.jpg", BitmapToJpeg(red, 90).toStdString());
  course.Write("pics/picture.png", Encoded(red, "PNG"));
  course.Write("pics/broken.jpg", "not a picture");

  // Picture.BMP was written in upper case but is asked for in lower case, so the lookup must
  // ignore case. The middle pixel (4,3) only needs red above 200 because JPEG compression shifts
  // colours slightly.
  for (const char* name : {"pics\\picture.bmp", "pics\\photo.jpg", "pics\\picture.png"}) {
    const QImage image = LoadPackBitmap(name);
    ASSERT_FALSE(image.isNull()) << name;
    EXPECT_EQ(image.size(), QSize(8, 6)) << name;
    EXPECT_GT(qRed(image.pixel(4, 3)), 200) << name;
  }
  // Content that will not decode gives a null image with no message; only the missing file below
  // adds one.
  EXPECT_TRUE(LoadPackBitmap("pics\\broken.jpg").isNull());
  EXPECT_TRUE(messages.Messages.empty());
  EXPECT_TRUE(LoadPackBitmap("pics\\none.jpg").isNull());
  EXPECT_EQ(messages.Messages.size(), 1u);
  // A null image encodes to an empty byte array.
  EXPECT_TRUE(BitmapToJpeg(QImage(), 90).isEmpty());
}

// Pictures that would take the memory: a small file claiming a huge picture,
// and a file of gigabytes. Neither is decoded; the file too large is said.
TEST(PackBitmap, PictureBombsAndHugeFilesGiveNoPicture) {
  test::TTempCourse course;
  test::TMessageCapture messages;
  // A Windows bitmap header claiming 30000 x 30000 pixels, with no pixels after it.
  std::string bomb = "BM";
  auto le = [&bomb](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) bomb += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  // BMP file header: total size 154 (54 header bytes plus 100 filler), two zero reserved fields,
  // and pixel data at offset 54.
  le(54 + 100, 4), le(0, 4), le(54, 4);                   // file header
  // BMP info header: 40-byte size, 30000 by 30000 pixels, one plane, 24 bits, no compression, the
  // rest zero. That claims about 2.7 GB of pixels while only 100 bytes follow.
  le(40, 4), le(30000, 4), le(30000, 4), le(1, 2), le(24, 2), le(0, 4), le(0, 4), le(0, 4), le(0, 4), le(0, 4),
      le(0, 4);                                              // info header
  bomb += std::string(100, '\xFF');
  course.Write("bomb.bmp", bomb);
  // Write returns the file's path; resize_file stretches the 4x4 PNG to 3 << 30 bytes, which the
  // message reports as 3072 MB against a 64 MB limit.
  std::filesystem::resize_file(course.Write("huge.png", Encoded(QImage(4, 4, QImage::Format_RGB32), "PNG")),
                               std::uintmax_t{3} << 30);
  EXPECT_TRUE(LoadPackBitmap("bomb.bmp").isNull());
  EXPECT_TRUE(messages.Messages.empty());
  EXPECT_TRUE(LoadPackBitmap("huge.png").isNull());
  EXPECT_EQ(messages.Messages,
            std::vector<std::string>{"Файл слишком велик и не прочитан: huge.png (3072 МБ, а допустимо не больше 64 МБ)"});
}

// The size a picture's header claims decides, before anything is decoded.
TEST(PackBitmap, PictureLimitsAreReadFromTheHeader) {
  const std::string png = Encoded(QImage(8, 6, QImage::Format_RGB32), "PNG");
  std::string giant = png;  // the same file claiming 100000 x 6 pixels
  // In a PNG, bytes 16 to 19 hold the IHDR width in big-endian order. Only the claimed width
  // changes; the rest of the file is untouched.
  giant.replace(16, 4, std::string("\x00\x01\x86\xA0", 4));
  const struct {
    const char* Name;
    std::string Bytes;
    const char* Format;
    bool Within;
  } cases[] = {
      {"png", png, "PNG", true},
      {"png claiming a giant", giant, "PNG", false},
      {"png cut in its header", png.substr(0, 20), "PNG", false},
      {"jpeg called png", BitmapToJpeg(QImage(8, 6, QImage::Format_RGB32), 90).toStdString(), "PNG", false},
      {"jpeg", BitmapToJpeg(QImage(8, 6, QImage::Format_RGB32), 90).toStdString(), "JPEG", true},
  };
  // Cut at 20 bytes, the header stops inside its size fields. JPEG bytes judged as "PNG" fail
  // because the header is read for the format named, not the one found.
  for (const auto& c : cases) EXPECT_EQ(WithinPictureLimits(c.Bytes, c.Format), c.Within) << c.Name;
}

}  // namespace kv
