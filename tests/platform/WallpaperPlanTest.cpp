// Which tool sets the wallpaper on which desktop, and with what arguments.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/WallpaperPlan.h"

namespace kv {
namespace {

// A call as "ARG|ARG|...", with a leading "?" when its failure does not matter.
std::vector<std::string> Described(const std::vector<TWallpaperCall>& calls) {
  std::vector<std::string> lines;
  for (const TWallpaperCall& call : calls) {
    std::string line = call.Essential ? "" : "?";
    // No separator follows an empty start or the lone "?", so a non-essential call with the
    // arguments set and x reads "?set|x".
    for (const std::string& argument : call.Arguments) line += (line.empty() || line == "?" ? "" : "|") + argument;
    lines.push_back(line);
  }
  return lines;
}

// The path holds only characters that FileUrl leaves alone, so kUrl is exactly the URL the plan
// should use.
const std::string kPath = "/home/pupil/.local/share/kvarnel/wallpaper-1.png";
const std::string kUrl = "file://" + kPath;

TEST(WallpaperPlan, EachDesktopGetsItsOwnToolAndCalls) {
  const std::string gnome = "set|org.gnome.desktop.background|";
  const std::string cinnamon = "set|org.cinnamon.desktop.background|";
  const std::vector<std::string> gnomeCalls = {gnome + "picture-uri|" + kUrl, "?" + gnome + "picture-uri-dark|" + kUrl,
                                               gnome + "picture-options|zoom"};
  struct TCase {
    std::string Desktop;
    std::vector<std::string> Tools, Calls;
    bool FromListing;
  };
  // The desktop is a colon-separated list matched by whole names only, so "GNOMEISH" and ":::"
  // give no plan. Desktops built on GNOME share its schema and its three calls, of which only the
  // dark picture is non-essential. MATE gets the plain path rather than a URL. Xfce gets just a
  // listing call and FromListing, because its real calls are built from that listing by
  // XfceWallpaperCalls.
  const TCase cases[] = {
      {"GNOME", {"gsettings"}, gnomeCalls, false},
      {"ubuntu:GNOME", {"gsettings"}, gnomeCalls, false},
      {"gnome-flashback:GNOME", {"gsettings"}, gnomeCalls, false},
      {"Unity:Unity7:ubuntu", {"gsettings"}, gnomeCalls, false},
      {"Budgie:GNOME", {"gsettings"}, gnomeCalls, false},
      {"Pantheon", {"gsettings"}, gnomeCalls, false},
      {"X-Cinnamon", {"gsettings"}, {cinnamon + "picture-uri|" + kUrl, cinnamon + "picture-options|zoom"}, false},
      {"MATE",
       {"gsettings"},
       {"set|org.mate.background|picture-filename|" + kPath, "set|org.mate.background|picture-options|zoom"},
       false},
      {"xfce", {"xfconf-query"}, {"-c|xfce4-desktop|-l"}, true},
      // The first name the player knows decides.
      {"LXQt:XFCE:GNOME", {"xfconf-query"}, {"-c|xfce4-desktop|-l"}, true},
      {"sway", {}, {}, false},
      {"", {}, {}, false},
      {":::", {}, {}, false},
      {"GNOMEISH", {}, {}, false},
  };
  for (const TCase& c : cases) {
    // false asks for a scaled picture rather than a tiled one.
    const TWallpaperPlan plan = PlanWallpaper(c.Desktop, kPath, false);
    EXPECT_EQ(plan.Tools, c.Tools) << c.Desktop;
    EXPECT_EQ(Described(plan.Calls), c.Calls) << c.Desktop;
    EXPECT_EQ(plan.FromListing, c.FromListing) << c.Desktop;
  }
}

// Tiling changes only the mode each desktop is given: "wallpaper" instead of "zoom" for GNOME and
// MATE, FillMode 3 instead of 2 for Plasma, and image-style 2 instead of 5 for Xfce.
TEST(WallpaperPlan, TiledPicturesAskEachDesktopToTile) {
  EXPECT_EQ(Described(PlanWallpaper("GNOME", kPath, true).Calls).back(),
            "set|org.gnome.desktop.background|picture-options|wallpaper");
  EXPECT_EQ(Described(PlanWallpaper("MATE", kPath, true).Calls).back(), "set|org.mate.background|picture-options|wallpaper");
  EXPECT_NE(PlanWallpaper("KDE", kPath, true).Calls.at(0).Arguments.at(3).find("\"FillMode\", 3)"), std::string::npos);
  EXPECT_EQ(Described(XfceWallpaperCalls("/backdrop/screen0/monitor0/workspace0/last-image\n", kPath, true)).back(),
            "?-c|xfce4-desktop|-p|/backdrop/screen0/monitor0/workspace0/image-style|-n|-t|int|-s|2");
}

TEST(WallpaperPlan, PlasmaScriptSetsEveryDesktopsImage) {
  const TWallpaperPlan plan = PlanWallpaper("KDE", kPath, false);
  // WallpaperTest shows one of these being run when it is installed: qdbus6 when qdbus is absent.
  EXPECT_EQ(plan.Tools, (std::vector<std::string>{"qdbus", "qdbus6", "qdbus-qt5"}));
  ASSERT_EQ(plan.Calls.size(), 1u);
  const std::vector<std::string>& arguments = plan.Calls[0].Arguments;
  ASSERT_EQ(arguments.size(), 4u);
  EXPECT_EQ(arguments[0], "org.kde.plasmashell");
  EXPECT_EQ(arguments[1], "/PlasmaShell");
  EXPECT_EQ(arguments[2], "org.kde.PlasmaShell.evaluateScript");
  const std::string& script = arguments[3];
  EXPECT_NE(script.find("desktops()"), std::string::npos);
  EXPECT_NE(script.find("d.wallpaperPlugin = \"org.kde.image\";"), std::string::npos);
  EXPECT_NE(script.find("d.writeConfig(\"Image\", \"" + kUrl + "\");"), std::string::npos);
  EXPECT_NE(script.find("d.writeConfig(\"FillMode\", 2);"), std::string::npos);
}

// The script with the picture's URL taken out, and the URL.
std::pair<std::string, std::string> SplitScript(const std::string& path) {
  // Lower-case "kde" picks the same Plasma plan as "KDE".
  std::string script = PlanWallpaper("kde", path, false).Calls.at(0).Arguments.at(3);
  const std::string before = "d.writeConfig(\"Image\", \"";
  const std::size_t start = script.find(before);
  if (start == std::string::npos) return {};
  const std::size_t from = start + before.size();
  const std::size_t end = script.find("\");\n", from);
  if (end == std::string::npos) return {};
  const std::string url = script.substr(from, end - from);
  // The URL is swapped for the fixed word URL, so the scripts for two paths compare equal only if
  // nothing outside the URL changed.
  return {script.replace(from, end - from, "URL"), url};
}

TEST(WallpaperPlan, HostilePathStaysInsideThePlasmaScriptsString) {
  // Each path tries to end the script's string early, with a quote, an apostrophe, an escaped
  // quote, line breaks, the UTF-8 line and paragraph separators, or control bytes.
  const std::string paths[] = {"/tmp/a\"); desktops().forEach(x => x.remove()); (\"",
                               "/tmp/a'); evil(); ('", "/tmp/a\\\"); evil(); //", "/tmp/a\n evil();\r\n//",
                               "/tmp/\xE2\x80\xA8 evil(); /\xE2\x80\xA9", "/tmp/\x01\x7F"};
  const std::string plain = SplitScript("/tmp/a.png").first;
  ASSERT_FALSE(plain.empty());
  for (const std::string& path : paths) {
    // The script around the URL is the same whatever the path, and the URL
    // holds nothing that could end its string.
    const auto [script, url] = SplitScript(path);
    EXPECT_EQ(script, plain) << path;
    EXPECT_EQ(url, FileUrl(path)) << path;
    // None of these bytes survives FileUrl, and the missing \xE2 shows the separators were
    // percent-encoded too.
    EXPECT_EQ(url.find_first_of("\"'\\\r\n\x01\x7F\xE2"), std::string::npos) << path;
  }
}

TEST(WallpaperPlan, JsStringLiteralEscapesWhatWouldEndTheLiteral) {
  struct TCase {
    std::string Text, Literal;
  };
  const TCase cases[] = {
      {"", "\"\""},
      {"plain /path.png", "\"plain /path.png\""},
      {"a\"b", "\"a\\\"b\""},
      {"a'b", "\"a\\'b\""},
      {"a\\b", "\"a\\\\b\""},
      {"\\\"); x(); (\"", "\"\\\\\\\"); x(); (\\\"\""},
      {"a\nb\rc\td", "\"a\\x0ab\\x0dc\\x09d\""},
      {std::string("a\0b", 3), "\"a\\x00b\""},
      {"\x7F", "\"\\x7f\""},
      {"\xE2\x80\xA8|\xE2\x80\xA9", "\"\\u2028|\\u2029\""},
      {"\xD0\xB4\xE2\x80\xA6\xE2\x80", "\"\xD0\xB4\xE2\x80\xA6\xE2\x80\""},  // other UTF-8, even cut off, stays
  };
  for (const TCase& c : cases) EXPECT_EQ(JsStringLiteral(c.Text), c.Literal) << c.Text;
}

TEST(WallpaperPlan, FileUrlEncodesEverythingButPlainCharacters) {
  struct TCase {
    std::string Path, Url;
  };
  // Plain characters stay; every other byte becomes % and two upper-case hex digits. For example,
  // a space gives %20, # gives %23, % gives %25, ? gives %3F, and the two UTF-8 bytes of д give
  // %D0%B4.
  const TCase cases[] = {
      {"/home/pupil/a-b_c.d~e/1.png", "file:///home/pupil/a-b_c.d~e/1.png"},
      {"/home/my pupil/#1%?.png", "file:///home/my%20pupil/%231%25%3F.png"},
      {"/x/\"'\\\n", "file:///x/%22%27%5C%0A"},
      {"/\xD0\xB4.png", "file:///%D0%B4.png"},
  };
  for (const TCase& c : cases) EXPECT_EQ(FileUrl(c.Path), c.Url) << c.Path;
}

TEST(WallpaperPlan, XfceSetsEveryBackdropItLists) {
  // Only lines that end in "/last-image" once trimmed of spaces and CR name a backdrop;
  // last-image-old, the bare last-image and /last-imagery do not. Each backdrop gets its image
  // set, then a non-essential image-style in the same folder, created with -n as an int.
  const std::string listing =
      "/backdrop/screen0/monitor0/image-path\r\n"
      "/backdrop/screen0/monitor0/workspace0/color-style\n"
      "/backdrop/screen0/monitor0/workspace0/last-image\n"
      "  /backdrop/screen0/monitorHDMI-1/workspace1/last-image  \n"
      "/backdrop/screen0/monitor0/workspace0/last-image-old\n"
      "last-image\n"
      "/last-imagery\n"
      "\n";
  const std::string base0 = "/backdrop/screen0/monitor0/workspace0";
  const std::string base1 = "/backdrop/screen0/monitorHDMI-1/workspace1";
  EXPECT_EQ(Described(XfceWallpaperCalls(listing, kPath, false)),
            (std::vector<std::string>{
                "-c|xfce4-desktop|-p|" + base0 + "/last-image|-s|" + kPath,
                "?-c|xfce4-desktop|-p|" + base0 + "/image-style|-n|-t|int|-s|5",
                "-c|xfce4-desktop|-p|" + base1 + "/last-image|-s|" + kPath,
                "?-c|xfce4-desktop|-p|" + base1 + "/image-style|-n|-t|int|-s|5",
            }));
  // An empty listing, or one with no backdrop, plans no calls.
  EXPECT_TRUE(XfceWallpaperCalls("", kPath, false).empty());
  EXPECT_TRUE(XfceWallpaperCalls("/backdrop/screen0/monitor0/image-path\n", kPath, false).empty());
}

}  // namespace
}  // namespace kv
