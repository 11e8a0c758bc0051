// A string grid as a printout: HTML tables of at most a given number of data
// columns each, column 0 (the row headers) repeated at the left of every
// table, the header row and column in the fixed colour and the other cells
// striped.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "util/uUtils.h"

namespace kv {

// The data columns of one printed table, both ends included.
struct TGridPage {
  int First = 0;
  int Last = 0;
  bool operator==(const TGridPage&) const = default;
};

// The tables of a grid of `columns` columns printed `width` data columns to a
// table (0 or less: all in one). Each table after the first starts at the
// column the one before ended with, so that the reader can follow the rows
// across; a width of 1 cannot overlap and still advance, so then each table
// holds one data column. A grid of column 0 alone prints it as one table
// (First = Last = 0); a grid without columns prints nothing.
std::vector<TGridPage> GridPrintPages(int columns, int width);

struct TGridPrintout {
  std::vector<std::vector<std::string>> Cells;  // rows of cell texts (Windows-1251), row 0 the header
  int Columns = 0;                              // rows shorter than this print their missing cells empty
  std::optional<TColor> FixedColor;             // header row and column
  std::optional<TColor> EvenColor;              // cells whose stripe index is even
  std::optional<TColor> OddColor;
  bool StripeRows = true;  // the stripe index is the row (true) or the column
  int PageWidth = 0;       // data columns per table, 0: all
};

// The HTML page of the printout, one line per entry.
std::vector<std::string> GridPrintLines(const TGridPrintout& grid);

}  // namespace kv
