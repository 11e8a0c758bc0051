// A course's skin file made ready for Qt: a style sheet checked before it is
// applied (a skin of an older engine is binary, and a broken sheet must leave
// the built-in look whole rather than half replaced), its pictures taken from
// the course only, and the control classes named as the course knows them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// A skin is read only up to this size: real sheets are a few kilobytes.
constexpr std::size_t kMaxSkinBytes = 1u << 20;

// What a picture's course path gave: the file the sheet may name instead
// (native, UTF-8), or why it may not (Windows-1251), one of the two empty.
struct TSkinPicture {
  std::string File;
  std::string Fault;
};
using TSkinPictureSource = std::function<TSkinPicture(const std::string& coursePath)>;

// A declaration the sheet lost, with why (Windows-1251): for its url, or
// for its property when Url is empty.
struct TDroppedUrl {
  std::string Url;
  std::string Reason;
  std::string Property;
};

struct TSkinSheet {
  std::string Sheet;  // UTF-8, ready for Qt; empty when Fault is set
  std::string Fault;  // Windows-1251: why the file is no usable sheet
  std::vector<TDroppedUrl> Dropped;
};

// Checks the bytes of the skin file `path` (a course path) and rewrites them:
// every url(...) is resolved against the file's folder and handed to
// `pictures`; a url with a scheme, a full path, one leading out of the course
// or one `pictures` refuses loses its declaration and is listed, as does a
// "qproperty-" declaration (it can hand a widget a file name). Type
// selectors naming the player's control classes ("TSkButton") get the
// namespace Qt knows them by. The text is Windows-1251 unless it starts with
// UTF-8's byte-order mark.
TSkinSheet PrepareSkinSheet(std::string_view bytes, const std::string& path, const TSkinPictureSource& pictures);

}  // namespace kv
