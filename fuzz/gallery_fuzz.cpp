// The input is a gallery's list file, then after a NUL byte the choices made
// in it, one a line ("next", "prev" or a link). The current entry stays in
// the list, and every entry gives the strip's page three lines of its own
// whatever bytes the list holds.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "util/TextLines.h"
#include "viewers/GalleryStrip.h"

namespace {

int LineCount(const std::string& page) {
  int lines = 0;
  for (std::size_t at = page.find("\r\n"); at != std::string::npos; at = page.find("\r\n", at + 2)) ++lines;
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  kv::TGalleryStrip strip;
  strip.SetEntries(kv::ParseGalleryList(kv::fuzz::InputPart(input, 0), "c:\\book\\"));
  strip.FPrevImage = strip.FNextImage = "arrow.gif";
  strip.FPrevImageOff = "off.gif";
  const std::string choices = kv::fuzz::InputPart(input, 1);
  kv::ForEachLine(choices, [&](std::string_view choice) {
    const std::string command = strip.Choose(std::string(choice), "show");
    if (!command.empty() && command.rfind("show*", 0) != 0) std::abort();
    if (strip.Count() > 0 && (strip.CurrentIndex() < 0 || strip.CurrentIndex() >= strip.Count())) std::abort();
    if (!strip.CurrentName().empty() && strip.IndexOfName(strip.CurrentName()) < 0) std::abort();
  });
  const std::string page = strip.Page();
  if (strip.Count() == 0) return page.empty() ? 0 : (std::abort(), 0);
  if (LineCount(page) != 3 * strip.Count() + 9) std::abort();
  if (static_cast<std::size_t>(LineCount(page)) != static_cast<std::size_t>(std::count(page.begin(), page.end(), '\n')))
    std::abort();
  return 0;
}
