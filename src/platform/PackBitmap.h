// Pictures read through the pack, decoded under the player's limits.
#pragma once

#include <QImage>
#include <string>
#include <string_view>

namespace kv {

// Qt's allocation limit for one decoded picture, in megabytes, and the
// longest side a picture may have: a small file that claims a huge picture
// (a picture bomb) is refused before it is decoded.
constexpr int kPictureAllocationLimitMb = 128;
constexpr int kMaxPictureSide = 16384;

// Decodes picture bytes; `format` ("BMP", "JPEG", or null for what the bytes
// show) is tried first, and when it fails, unless it is "BMP", what the bytes
// show. The decoded picture takes at most `budget` bytes, which it uses up;
// a picture beyond the limits, or undecodable, gives a null image.
QImage DecodePicture(std::string_view bytes, const char* format, qint64& budget);

// Whether the picture the bytes begin with can be decoded within the limits,
// by its header; for pictures decoded frame by frame (animations), whose
// frames Qt's allocation limit, set here, then bounds.
bool WithinPictureLimits(std::string_view bytes, const char* format);

// The format a picture's name promises ("JPEG", "PNG", "GIF"), or null:
// tried first, it spares asking every image plugin whether it can read the bytes.
const char* PictureFormatOf(const std::string& name);

// The picture `name` from the pack or disk. A ".bmp" name is read as a Windows
// bitmap; any other is decoded as JPEG, and when that fails, by what its bytes
// show it to be (PNG, GIF and the rest). A missing, oversized or undecodable
// picture gives a null image.
QImage LoadPackBitmap(const std::string& name);

// The picture `path` for showing: a missing file gets the pack's message, a
// corrupt one or one too large to decode says so; both give a null image.
QImage ReadShownPicture(const std::string& path);

}  // namespace kv
