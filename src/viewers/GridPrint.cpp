#include "GridPrint.h"

#include <algorithm>

#include "util/HtmlEntities.h"
#include "util/skUtils.h"

namespace kv {
namespace {

// ` bgcolor="#RRGGBB"`, or nothing for a colour not set.
std::string ColorAttribute(const std::optional<TColor>& color) {
  if (!color) return {};
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text = " bgcolor=\"#";
  // The colour keeps red in its low byte; HTML writes red first.
  for (const int shift : {0, 8, 16}) {
    const unsigned byte = (*color >> shift) & 0xFF;
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text + "\"";
}

// Grid cells are plain text: a '<' in one must show as itself, never open a
// tag in the printed page. An empty cell holds a blank so that its frame is
// drawn; the reference needs its ';', the page engine shows "&nbsp" as written.
std::string CellHtml(const std::string& text) {
  return text.empty() ? "&nbsp;" : EscapeHtml(text);
}

const std::string& CellText(const TGridPrintout& grid, int row, int column) {
  static const std::string kEmpty;
  const std::vector<std::string>& cells = grid.Cells[row];
  return column < static_cast<int>(cells.size()) ? cells[column] : kEmpty;
}

void AddCell(std::vector<std::string>& lines, const std::string& attribute, const std::string& text) {
  lines.push_back("     <td" + attribute + ">");
  lines.push_back(CellHtml(text));
  lines.push_back("      </td>");
}

}  // namespace

std::vector<TGridPage> GridPrintPages(int columns, int width) {
  if (columns <= 0) return {};
  const int last = columns - 1;
  if (last == 0) return {{0, 0}};
  if (width <= 0) width = columns;
  std::vector<TGridPage> pages;
  if (width == 1) {
    for (int column = 1; column <= last; ++column) pages.push_back({column, column});
    return pages;
  }
  pages.push_back({1, std::min(width, last)});
  while (pages.back().Last < last) {
    const int first = pages.back().Last;
    pages.push_back({first, std::min(first + width - 1, last)});
  }
  return pages;
}

std::vector<std::string> GridPrintLines(const TGridPrintout& grid) {
  const std::string fixed = ColorAttribute(grid.FixedColor);
  const std::string even = ColorAttribute(grid.EvenColor);
  const std::string odd = ColorAttribute(grid.OddColor);
  std::vector<std::string> lines;
  for (const TGridPage& page : GridPrintPages(grid.Columns, grid.PageWidth)) {
    lines.push_back("<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\">");
    for (int row = 0; row < static_cast<int>(grid.Cells.size()); ++row) {
      lines.push_back("  <tr>");
      AddCell(lines, fixed, CellText(grid, row, 0));
      for (int column = std::max(page.First, 1); column <= page.Last; ++column) {
        const int stripe = grid.StripeRows ? row : column;
        const std::string& attribute = row == 0 ? fixed : stripe % 2 == 0 ? even : odd;
        AddCell(lines, attribute, CellText(grid, row, column));
      }
      lines.push_back("  </tr>");
    }
    lines.push_back("</table><p>");
  }
  OpenHtmlPage(lines, "");
  CloseHtmlPage(lines);
  return lines;
}

}  // namespace kv
