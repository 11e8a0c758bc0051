// A rows x columns table of texts, read from a table file, that writes
// itself as one HTML table with striped cells, for the HTML table control.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

class TGridHtml {
 public:
  // Sizes are refused (false, the table unchanged) when negative or when the
  // table would hold more cells than a table file may (kMaxTableCells).
  bool SetRowCount(int count);
  bool SetColCount(int count);
  bool SetSize(int rows, int columns);
  // Every cell becomes the empty string.
  void ClearCells();
  // The row at `index`; one outside the table raises EError naming the index and the size.
  std::vector<std::string>& Row(int index);

  // A table file's text or lines. An empty file changes nothing; a file that
  // gives no table leaves the table as it was and returns why, naming
  // `fileName` (Windows-1251); "" when the table was read.
  std::string LoadFromText(std::string_view text, const std::string& fileName);
  std::string LoadFromLines(const std::vector<std::string>& lines, const std::string& fileName);

  // Writes the table into FLines and returns them; none for a table without cells.
  const std::vector<std::string>& RenderTable();

  int RowCount() const { return FRowCount; }
  int ColCount() const { return FColCount; }

  int FTableWidth = 0;   // 0: "100%", negative: no width, positive: that width
  int FTableHeight = 0;  // the same rule
  std::vector<std::string> FLines;
  int FSpacing = 1;
  // Written into the page as given (a quote or an angle bracket cannot end the attribute).
  std::string FOddColor = "#CCCCCC";  // the first row (or column) is odd
  std::string FEvenColor = "#FFFFFF";
  bool FStripeRows = true;
  int FFirstColWidth = 0;  // 0: none
  int FColWidth = 0;       // every other column's (and the first's while FFirstColWidth is 0); 0: none

 private:
  int FRowCount = 0;
  int FColCount = 0;
  std::vector<std::vector<std::string>> FRows;
};

}  // namespace kv
