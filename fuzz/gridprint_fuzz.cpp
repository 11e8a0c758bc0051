// The input's first bytes give a grid's shape (columns, rows, printed page
// width, stripe direction, which colours are set), the rest its cell texts,
// one a line. The pages always end, cover every data column in order, and no
// cell text ever opens a tag or an entity of its own in the printout.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "util/TextLines.h"
#include "viewers/GridPrint.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckPages(int columns, int width) {
  const std::vector<kv::TGridPage> pages = kv::GridPrintPages(columns, width);
  if (columns <= 1) {
    Check(pages.size() == (columns == 1 ? 1u : 0u));
    return;
  }
  Check(!pages.empty() && pages.front().First == 1 && pages.back().Last == columns - 1);
  const int span = width <= 0 ? columns : width;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    Check(pages[i].First <= pages[i].Last && pages[i].Last - pages[i].First + 1 <= span);
    if (i > 0) Check(pages[i].First == pages[i - 1].Last + (span == 1 ? 1 : 0) && pages[i].Last > pages[i - 1].Last);
  }
}

// A cell's text line holds no '<' or '>', and every '&' starts one of the printout's own references.
bool PlainCellLine(const std::string& line) {
  if (line.find_first_of("<>") != std::string::npos) return false;
  for (std::size_t at = line.find('&'); at != std::string::npos; at = line.find('&', at + 1)) {
    const std::string rest = line.substr(at);
    if (rest.rfind("&lt;", 0) && rest.rfind("&gt;", 0) && rest.rfind("&amp;", 0) && rest != "&nbsp;") return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const int columns = data[0] % 40;
  const int rows = data[1] % 20;
  const int width = static_cast<std::int8_t>(data[2]) % 16;
  const std::uint8_t flags = data[3];
  CheckPages(columns, width);
  CheckPages(data[0] * 40 + data[1], width);

  kv::TGridPrintout grid;
  grid.Columns = columns;
  grid.PageWidth = width;
  grid.StripeRows = flags & 1;
  if (flags & 2) grid.FixedColor = 0x0000FF;
  if (flags & 4) grid.EvenColor = 0xFFFFFFFF;
  if (flags & 8) grid.OddColor = 0;
  grid.Cells.resize(rows);
  std::size_t cell = 0;
  kv::ForEachLine(std::string_view(reinterpret_cast<const char*>(data) + 4, size - 4), [&](std::string_view text) {
    if (columns == 0 || rows == 0 || cell >= std::size_t(rows) * columns) return;
    grid.Cells[cell / columns].emplace_back(text);
    ++cell;
  });
  const std::vector<std::string> lines = kv::GridPrintLines(grid);
  std::size_t tables = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("<table", 0) == 0) ++tables;
    if (lines[i].rfind("     <td", 0) == 0) Check(i + 2 < lines.size() && PlainCellLine(lines[i + 1]));
  }
  Check(tables == kv::GridPrintPages(columns, width).size());
  return 0;
}
