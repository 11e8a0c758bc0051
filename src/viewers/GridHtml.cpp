/*
 * Keeps the table as rows of cell texts, FRowCount by FColCount, and turns it into HTML lines.
 * Every size setter passes FitsTable before it changes anything. Cells that grow into the table
 * hold one blank, while ClearCells leaves cells empty. LoadFromText replaces size and cells
 * together from a table file. RenderTable rebuilds FLines from scratch on each call, one line per
 * tag or cell.
 */
#include "GridHtml.h"

#include "TableFile.h"
#include "util/Cp1251.h"
#include "util/Errors.h"
#include "util/HtmlEntities.h"

namespace kv {
namespace {

// A cell that grows into the table (by widening it, or as part of a new row) holds one blank.
const std::string kNewCell = " ";

// The sizes arrive as long long so that rows * columns is computed without int overflow; for
// example, 0 rows pass with any column count up to kMaxTableCells.
bool FitsTable(long long rows, long long columns) {
  return rows >= 0 && columns >= 0 && rows <= kMaxTableCells && columns <= kMaxTableCells &&
         rows * columns <= kMaxTableCells;
}

// A width or height attribute's value: 0 is the whole width, a negative value none.
std::string Extent(long long value) {
  if (value == 0) return "100%";
  return value < 0 ? std::string() : std::to_string(value);
}

}  // namespace

bool TGridHtml::SetRowCount(int count) {
  if (!FitsTable(count, FColCount)) return false;
  FRowCount = count;
  // Shrinking drops the last rows; each new row gets FColCount blank cells.
  FRows.resize(static_cast<std::size_t>(count), std::vector<std::string>(static_cast<std::size_t>(FColCount), kNewCell));
  return true;
}

bool TGridHtml::SetColCount(int count) {
  if (!FitsTable(FRowCount, count)) return false;
  FColCount = count;
  for (auto& row : FRows) row.resize(static_cast<std::size_t>(count), kNewCell);
  return true;
}

// With the whole size checked here, neither step can fail its own check: narrowing columns before
// rows, or adding rows before widening, keeps each step's product within rows * columns.
bool TGridHtml::SetSize(int rows, int columns) {
  if (!FitsTable(rows, columns)) return false;
  // Columns first when the table narrows, so that it never holds more cells than either size.
  if (columns < FColCount) return SetColCount(columns) && SetRowCount(rows);
  return SetRowCount(rows) && SetColCount(columns);
}

void TGridHtml::ClearCells() {
  for (auto& row : FRows)
    for (auto& cell : row) cell.clear();
}

std::vector<std::string>& TGridHtml::Row(int index) {
  if (index < 0 || index >= FRowCount) {
    throw EError(Utf8ToCp1251("Ошибка при обращение к таблице.\r\nСтрока: ") + std::to_string(index) +
                 Utf8ToCp1251(". Размер таблицы: ") + std::to_string(FRowCount) + "," + std::to_string(FColCount));
  }
  return FRows[static_cast<std::size_t>(index)];
}

std::string TGridHtml::LoadFromText(std::string_view text, const std::string& fileName) {
  const TTableRead read = ReadTableFile(text);
  // An empty file returns before anything is touched, and an unreadable one returns its message
  // before the old rows are replaced.
  if (read.Empty) return {};
  if (!read.Ok()) return Utf8ToCp1251("Таблица ") + fileName + ": " + read.Error + ".";
  const TTableFile& table = read.Table;
  FRowCount = table.Rows;
  FColCount = table.Columns;
  FRows.assign(static_cast<std::size_t>(table.Rows), {});
  for (int r = 0; r < table.Rows; ++r) {
    // Cells come row-major: in a 2 x 3 table, row 1 starts at Cells[3].
    const auto first = table.Cells.begin() + static_cast<std::ptrdiff_t>(r) * table.Columns;
    FRows[static_cast<std::size_t>(r)].assign(first, first + table.Columns);
  }
  return {};
}

std::string TGridHtml::LoadFromLines(const std::vector<std::string>& lines, const std::string& fileName) {
  std::string text;
  // Each line gets its own newline, the last one too.
  for (const std::string& line : lines) text += line + "\n";
  return LoadFromText(text, fileName);
}

const std::vector<std::string>& TGridHtml::RenderTable() {
  FLines.clear();
  if (FRowCount == 0 || FColCount == 0) return FLines;
  // Wide enough for any int widths times a million columns.
  const long long columnsWidth = FFirstColWidth != 0 ? FFirstColWidth + (FColCount - 1LL) * FColWidth
                                                     : FColCount * static_cast<long long>(FColWidth);
  // Set column widths override FTableWidth: a first width of 100, others of 50 and 4 columns give
  // width="250"; FTableWidth's rule applies only when they add up to 0.
  const std::string width = columnsWidth != 0 ? std::to_string(columnsWidth) : Extent(FTableWidth);
  const std::string height = Extent(FTableHeight);
  // One line per cell plus <tr> and </tr> per row, and the table's opening and closing tags.
  FLines.reserve(static_cast<std::size_t>(FRowCount) * (FColCount + 2) + 2);
  FLines.push_back("<table" + (width.empty() ? std::string() : " width=\"" + width + "\"") +
                   (height.empty() ? std::string() : " height=\"" + height + "\"") +
                   " border=\"0\" cellpadding=\"5\" cellspacing=\"" + std::to_string(FSpacing) + "\">");
  const std::string odd = "bgcolor=\"" + EscapeHtmlKeepingReferences(FOddColor) + "\">";
  const std::string even = "bgcolor=\"" + EscapeHtmlKeepingReferences(FEvenColor) + "\">";
  const std::string firstWidth = "Width=\"" + std::to_string(FFirstColWidth) + "\" ";
  const std::string otherWidth = "Width=\"" + std::to_string(FColWidth) + "\" ";
  for (int r = 0; r < FRowCount; ++r) {
    FLines.emplace_back("<tr>");
    const auto& row = FRows[static_cast<std::size_t>(r)];
    for (int c = 0; c < FColCount; ++c) {
      // The +1 makes row (or column) 0 odd, so it takes FOddColor.
      const int stripe = (FStripeRows ? r : c) + 1;
      std::string line = "<td ";
      // Widths go on the first row only: cell (0,0) takes the first column's width when set,
      // otherwise the shared width like the rest of that row.
      if (r == 0 && c == 0 && FFirstColWidth != 0) line += firstWidth;
      else if (r == 0 && FColWidth != 0) line += otherWidth;
      line += stripe % 2 == 0 ? even : odd;
      const std::string& cell = row[static_cast<std::size_t>(c)];
      // A cell emptied by ClearCells is written as &nbsp; rather than as nothing.
      line += cell.empty() ? std::string("&nbsp;") : EscapeHtmlKeepingReferences(cell);
      line += "</td>";
      FLines.push_back(std::move(line));
    }
    FLines.emplace_back("</tr>");
  }
  FLines.emplace_back("</table>");
  return FLines;
}

}  // namespace kv
