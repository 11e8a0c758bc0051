// Table files: the first line gives the size as rows#columns ("3#4"), then
// one line per cell, row by row, left to right; lines past the cells are
// ignored. Grids and HTML tables of a course read their data from them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct TTableFile {
  int Rows = 0;
  int Columns = 0;
  std::vector<std::string> Cells;  // Rows x Columns, row by row
  const std::string& Cell(int row, int column) const { return Cells[std::size_t(row) * Columns + column]; }
};

// The most cells a table file may hold.
constexpr long long kMaxTableCells = 1'000'000;

struct TTableRead {
  bool Empty = false;  // nothing to read: the table stays as it is, without a word
  TTableFile Table;
  std::string Error;   // why the file gives no table (Windows-1251), when it does not
  bool Ok() const { return !Empty && Error.empty(); }
};

// Reads a table file. A header that is not a size, a size of no cells or of
// too many, or fewer cell lines than the size promises give an error text
// and no table.
TTableRead ReadTableFile(std::string_view text);

}  // namespace kv
