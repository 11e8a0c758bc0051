/*
 * Turns the desktop's name into a TWallpaperPlan. KindOf picks the first name it knows, and
 * PlanWallpaper builds that desktop's tool names and argument lists. For XFCE the plan holds only
 * a listing call, and XfceWallpaperCalls turns that call's output into the calls that set each
 * backdrop. FileUrl and JsStringLiteral encode the path so it stays one URL or one script literal.
 * Nothing here runs a program.
 */
#include "WallpaperPlan.h"

#include "util/AsciiText.h"
#include "util/TextLines.h"

namespace kv {
namespace {

enum class TDesktopKind { Unknown, Gnome, Cinnamon, Mate, Kde, Xfce };

// Names are compared case-insensitively, so "GNOME-Classic" matches through the "gnome-" prefix
// and "X-Cinnamon" counts as Cinnamon.
TDesktopKind KindOfName(std::string_view name) {
  const std::string lower = LowerAscii(name);
  // Unity, Budgie and Pantheon draw the background from GNOME's settings.
  if (lower == "gnome" || lower == "ubuntu" || lower == "unity" || lower == "budgie" || lower == "pantheon" ||
      lower.starts_with("gnome-"))
    return TDesktopKind::Gnome;
  if (lower == "cinnamon" || lower == "x-cinnamon") return TDesktopKind::Cinnamon;
  if (lower == "mate") return TDesktopKind::Mate;
  if (lower == "kde") return TDesktopKind::Kde;
  if (lower == "xfce") return TDesktopKind::Xfce;
  return TDesktopKind::Unknown;
}

// Tries each colon-separated name in turn and returns the first known one. "Foo:KDE" gives Kde,
// and "ubuntu:GNOME" gives Gnome from "ubuntu". An empty part, as in "::KDE", is unknown and is
// skipped.
TDesktopKind KindOf(std::string_view desktopName) {
  while (!desktopName.empty()) {
    const std::size_t colon = desktopName.find(':');
    const TDesktopKind kind = KindOfName(desktopName.substr(0, colon));
    if (kind != TDesktopKind::Unknown) return kind;
    // The last name has no colon after it. Without this break, npos + 1 wraps to 0, and
    // remove_prefix(0) would loop forever on that name.
    if (colon == std::string_view::npos) break;
    desktopName.remove_prefix(colon + 1);
  }
  return TDesktopKind::Unknown;
}

TWallpaperCall GsettingsSet(const std::string& schema, const std::string& key, const std::string& value,
                            bool essential = true) {
  return {{"set", schema, key, value}, essential};
}

TWallpaperPlan GnomePlan(const std::string& schema, const std::string& url, bool tile, bool darkKey) {
  // The calls run in this order: picture-uri, then the optional dark-mode key, then the fill style
  // ("wallpaper" tiles, "zoom" fills).
  TWallpaperPlan plan{{"gsettings"}, {GsettingsSet(schema, "picture-uri", url)}};
  // GNOME 42 and later show this one in dark mode; older versions lack the
  // key and refuse it, which leaves the wallpaper set all the same.
  if (darkKey) plan.Calls.push_back(GsettingsSet(schema, "picture-uri-dark", url, false));
  plan.Calls.push_back(GsettingsSet(schema, "picture-options", tile ? "wallpaper" : "zoom"));
  return plan;
}

// The URL goes in through JsStringLiteral, so a quote or line break in the path cannot end the
// literal or the script. The loop sets the wallpaper of every desktop the shell reports.
std::string PlasmaScript(const std::string& url, bool tile) {
  // FillMode 2 scales the picture to cover the screen keeping its shape, 3 tiles it.
  return "var all = desktops();\n"
         "for (var i = 0; i < all.length; i++) {\n"
         "  var d = all[i];\n"
         "  d.wallpaperPlugin = \"org.kde.image\";\n"
         "  d.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
         "  d.writeConfig(\"Image\", " +
         JsStringLiteral(url) + ");\n  d.writeConfig(\"FillMode\", " + (tile ? "3" : "2") + ");\n}\n";
}

const std::string kXfceChannel = "xfce4-desktop";

}  // namespace

TWallpaperPlan PlanWallpaper(std::string_view desktopName, const std::string& picturePath, bool tile) {
  switch (KindOf(desktopName)) {
    case TDesktopKind::Gnome: return GnomePlan("org.gnome.desktop.background", FileUrl(picturePath), tile, true);
    case TDesktopKind::Cinnamon:
      return GnomePlan("org.cinnamon.desktop.background", FileUrl(picturePath), tile, false);
    // MATE takes the plain path, not a file URL.
    case TDesktopKind::Mate:
      return {{"gsettings"},
              {GsettingsSet("org.mate.background", "picture-filename", picturePath),
               GsettingsSet("org.mate.background", "picture-options", tile ? "wallpaper" : "zoom")}};
    case TDesktopKind::Kde:
      return {{"qdbus", "qdbus6", "qdbus-qt5"},
              {{{"org.kde.plasmashell", "/PlasmaShell", "org.kde.PlasmaShell.evaluateScript",
                 PlasmaScript(FileUrl(picturePath), tile)}}}};
    // Only the listing call is made here; FromListing tells the caller to pass its output to
    // XfceWallpaperCalls.
    case TDesktopKind::Xfce: return {{"xfconf-query"}, {{{"-c", kXfceChannel, "-l"}}}, true};
    case TDesktopKind::Unknown: break;
  }
  // An unknown desktop gets an empty plan, with no tools and no calls.
  return {};
}

std::vector<TWallpaperCall> XfceWallpaperCalls(std::string_view listing, const std::string& picturePath, bool tile) {
  static constexpr std::string_view kImage = "/last-image";
  std::vector<TWallpaperCall> calls;
  ForEachLine(listing, [&](std::string_view line) {
    const std::string_view property = TrimHtmlSpace(line);
    // Only lines ending in "/last-image" are backdrops. For example,
    // "/backdrop/screen0/monitor0/workspace0/last-image" gives the base
    // "/backdrop/screen0/monitor0/workspace0", and the style key is that base plus "/image-style".
    if (!property.starts_with('/') || !property.ends_with(kImage)) return;
    const std::string base(property.substr(0, property.size() - kImage.size()));
    calls.push_back({{"-c", kXfceChannel, "-p", std::string(property), "-s", picturePath}});
    // 5 zooms the picture to cover the monitor, 2 tiles it. A backdrop that
    // never had a style gets one; one that keeps its own still shows the picture.
    calls.push_back(
        {{"-c", kXfceChannel, "-p", base + "/image-style", "-n", "-t", "int", "-s", tile ? "2" : "5"}, false});
  });
  return calls;
}

std::string FileUrl(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char c : path) {
    // The cast to unsigned makes bytes above 0x7F shift to 8..15, so they index kHex within its 16
    // digits.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
        c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      url += c;
      continue;
    }
    url += '%';
    url += kHex[byte >> 4];
    url += kHex[byte & 15];
  }
  return url;
}

std::string JsStringLiteral(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string literal = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // U+2028 and U+2029 (E2 80 A8/A9 in UTF-8) end a line, and with it a literal, in older engines.
    if (byte == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xA8) {
      literal += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
      i += 2;
      continue;
    }
    if (byte == '"' || byte == '\'' || byte == '\\') {
      literal += '\\';
      literal += text[i];
    } else if (byte < 0x20 || byte == 0x7F) {
      literal += "\\x";
      literal += kHex[byte >> 4];
      literal += kHex[byte & 15];
    } else {
      literal += text[i];
    }
  }
  return literal + '"';
}

}  // namespace kv
