// Linux has no one wallpaper setting: each desktop keeps its own, changed
// through its own tool. This works out which tool and which calls, from the
// desktop's name alone, so the choice can be tested without touching a desktop.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

// One run of the plan's tool. Arguments go to the program as they are: no
// shell ever reads them.
struct TWallpaperCall {
  std::vector<std::string> Arguments;
  // Whether the wallpaper counts as not set when this call fails. A key only
  // newer desktops know (GNOME's dark-mode picture) is not.
  bool Essential = true;

  bool operator==(const TWallpaperCall&) const = default;
};

struct TWallpaperPlan {
  // The program that makes every call, by its names in order of preference
  // (the first one installed serves); empty when the desktop is not one we
  // know how to set.
  std::vector<std::string> Tools;
  std::vector<TWallpaperCall> Calls;
  // XFCE keeps a picture per monitor and workspace under names only the
  // desktop knows: `Calls` is then the one call that lists them, and
  // XfceWallpaperCalls turns its output into the calls that set them.
  bool FromListing = false;
};

// The plan for the desktop named as XDG_CURRENT_DESKTOP names it (a
// colon-separated list, any case, the first name we know wins) and the
// absolute native path of the picture, stretched to fill or tiled.
TWallpaperPlan PlanWallpaper(std::string_view desktopName, const std::string& picturePath, bool tile);

// The calls that set every XFCE backdrop found in `listing` (the output of
// the plan's listing call) to the picture; empty when it names none.
std::vector<TWallpaperCall> XfceWallpaperCalls(std::string_view listing, const std::string& picturePath, bool tile);

// The picture's "file://" URL, every byte outside the unreserved characters
// and '/' percent-encoded, so the URL holds no quote, space or line break.
std::string FileUrl(const std::string& path);

// `text` as a double-quoted JavaScript string literal: nothing in it can end
// the literal or the line it stands on.
std::string JsStringLiteral(std::string_view text);

}  // namespace kv
