/*
 * Decodes pictures from course files under limits: a maximum side length and a byte budget that
 * each decoded image is charged against. Decode asks the reader for the size from the header and
 * refuses an oversized picture before decoding it. DecodePicture retries without a format when the
 * named one fails. WithinPictureLimits checks only the size, reading a PNG's size straight from
 * its header. LoadPackBitmap and ReadShownPicture read the bytes through the pack and give each
 * picture a fresh budget.
 */
#include "PackBitmap.h"

#include <QBuffer>
#include <QImageReader>
#include <cstdint>
#include <limits>

#include "Translation.h"
#include "pack/gPack.h"
#include "util/FillArgs.h"
#include "util/Messages.h"
#include "util/uUtils.h"

namespace kv {
namespace {

bool TooLarge(QSize size, qint64 budget) {
  // Assumes four bytes per pixel; for example, 2,000 by 1,000 costs 8,000,000 bytes. The product
  // is taken in 64 bits, so large sides cannot overflow.
  return size.width() > kMaxPictureSide || size.height() > kMaxPictureSide || 4LL * size.width() * size.height() > budget;
}

QImage Decode(const QByteArray& data, const char* format, qint64 budget) {
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format ? QByteArray(format) : QByteArray());
  // Most formats tell the size from their header: a picture too large is never decoded.
  const QSize size = reader.size();
  // When the header tells no size, decoding goes ahead and the decoded image's real size is
  // checked against the budget instead.
  if (size.isValid() && TooLarge(size, budget)) return {};
  QImage image;
  if (!reader.read(&image) || image.sizeInBytes() > budget) return {};
  return image;
}

// A PNG tells its size in its first chunk, where the format requires it: read
// there, without setting up a decoder.
QSize PngSize(std::string_view bytes) {
  constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
  // The width sits at bytes 16 to 19 and the height at 20 to 23, both big-endian. Shorter data, or
  // another first chunk, gives an invalid size.
  if (bytes.size() < 24 || bytes.substr(0, 8) != signature || bytes.substr(12, 4) != "IHDR") return {};
  const auto side = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
    // Values above the int maximum are clamped, so they stay positive and fail the side check.
    return static_cast<int>(std::min<std::uint32_t>(value, std::numeric_limits<int>::max()));
  };
  return QSize(side(16), side(20));
}

}  // namespace

QImage DecodePicture(std::string_view bytes, const char* format, qint64& budget) {
  // The reader's allocation limit is a global setting, set again on every call.
  QImageReader::setAllocationLimit(kPictureAllocationLimitMb);
  // fromRawData does not copy, so `bytes` must outlive the decoding below.
  const QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QImage image = Decode(data, format, budget);
  // A failed decode under a named format, other than BMP, is retried with the format taken from
  // the bytes.
  if (image.isNull() && format && qstrcmp(format, "BMP") != 0) image = Decode(data, nullptr, budget);
  // A null image has size 0, so a failure costs nothing from the budget.
  budget -= image.sizeInBytes();
  return image;
}

bool WithinPictureLimits(std::string_view bytes, const char* format) {
  if (format && qstrcmp(format, "PNG") == 0) {
    const QSize size = PngSize(bytes);
    return size.isValid() && !size.isEmpty() && !TooLarge(size, qint64(kPictureAllocationLimitMb) << 20);
  }
  QImageReader::setAllocationLimit(kPictureAllocationLimitMb);
  QBuffer buffer;
  buffer.setData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  const QSize size = reader.size();
  return size.isValid() && !size.isEmpty() && !TooLarge(size, qint64(kPictureAllocationLimitMb) << 20);
}

const char* PictureFormatOf(const std::string& name) {
  const std::string extension = LowerExtension(name);
  if (extension == ".jpg" || extension == ".jpeg") return "JPEG";
  if (extension == ".png") return "PNG";
  if (extension == ".gif") return "GIF";
  // Not "BMP": a picture that its name calls a bitmap is still read by what its bytes show.
  return nullptr;
}

QImage LoadPackBitmap(const std::string& name) {
  const TPack pack(name);
  if (pack.Size() == 0) return {};
  qint64 budget = qint64(kPictureAllocationLimitMb) << 20;
  // Names ending in .bmp decode as BMP only. Every other name is tried as JPEG first, then by its
  // content.
  return DecodePicture(pack.View(), LowerExtension(name) == ".bmp" ? "BMP" : "JPEG", budget);
}

QImage ReadShownPicture(const std::string& path) {
  TPack bytes;
  // ReadPackFile has already shown its own message for a missing or oversized file, so the message
  // below covers only bytes that fail to decode.
  if (!ReadPackFile(path, bytes)) return {};
  qint64 budget = qint64(kPictureAllocationLimitMb) << 20;
  QImage image = DecodePicture(bytes.View(), PictureFormatOf(path), budget);
  if (image.isNull())
    ShowMessage(FillArgs(TrText("Picture", "Не удалось показать изображение: файл повреждён или слишком велик: %1"),
                         {DisplayPath(path)}));
  return image;
}

}  // namespace kv
