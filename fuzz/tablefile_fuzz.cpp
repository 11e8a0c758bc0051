// The input is 21 bytes of the table's settings (widths, spacing, stripe
// direction), then a table file and, after NUL bytes, the odd colour and the
// even colour. A file gives a table of exactly its size or leaves the table
// as it was; every cell line is one <td> whose text is never markup and reads
// as the cell reads.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzInput.h"
#include "util/HtmlEntities.h"
#include "viewers/GridHtml.h"
#include "viewers/TableFile.h"

namespace {

// Four bytes of `settings` from `at` as a signed number (missing bytes are 0).
int SettingAt(const std::string& settings, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = value << 8 | (at + i < settings.size() ? static_cast<unsigned char>(settings[at + i]) : 0u);
  std::int32_t number;
  std::memcpy(&number, &value, sizeof number);
  return number;
}

bool EndsWith(const std::string& text, const char* tail) {
  const std::size_t length = std::strlen(tail);
  return text.size() >= length && text.compare(text.size() - length, length, tail) == 0;
}

std::string Decoded(std::string_view text) {
  return kv::DecodeHtmlReferences(text, kv::THtmlPlace::Text, kv::TTextEncoding::Cp1251);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kSettings = 21;
  const std::string settings(reinterpret_cast<const char*>(data), std::min(size, kSettings));
  const std::string input(reinterpret_cast<const char*>(data) + settings.size(), size - settings.size());
  const std::string file = kv::fuzz::InputPart(input, 0);
  kv::TGridHtml grid;
  if (!grid.SetSize(2, 1)) std::abort();
  grid.FTableWidth = SettingAt(settings, 0);
  grid.FTableHeight = SettingAt(settings, 4);
  grid.FFirstColWidth = SettingAt(settings, 8);
  grid.FColWidth = SettingAt(settings, 12);
  grid.FSpacing = SettingAt(settings, 16);
  grid.FStripeRows = settings.size() > 20 && (settings[20] & 1) != 0;
  grid.FOddColor = kv::fuzz::InputPart(input, 1);
  grid.FEvenColor = kv::fuzz::InputPart(input, 2);

  const kv::TTableRead read = kv::ReadTableFile(file);
  const std::string error = grid.LoadFromText(file, "t.txt");
  if (read.Ok() != error.empty() && !read.Empty) std::abort();
  const int rows = read.Ok() ? read.Table.Rows : 2;
  const int columns = read.Ok() ? read.Table.Columns : 1;
  if (grid.RowCount() != rows || grid.ColCount() != columns) std::abort();

  const std::vector<std::string>& lines = grid.RenderTable();
  if (lines.size() != static_cast<std::size_t>(rows) * (columns + 2) + 2) std::abort();
  if (lines.front().rfind("<table", 0) != 0 || lines.back() != "</table>") std::abort();
  std::size_t at = 1;
  for (int r = 0; r < rows; ++r) {
    if (lines[at++] != "<tr>") std::abort();
    for (int c = 0; c < columns; ++c) {
      const std::string& line = lines[at++];
      if (line.rfind("<td ", 0) != 0 || !EndsWith(line, "</td>")) std::abort();
      // The tag's attributes hold no '>' (colours are escaped): the first one ends the tag.
      const std::size_t open = line.find('>');
      const std::string text = line.substr(open + 1, line.size() - 5 - open - 1);
      if (text.find_first_of("<>\"") != std::string::npos) std::abort();
      const std::string& cell = read.Ok() ? read.Table.Cell(r, c) : std::string(" ");
      if (cell.empty() ? text != "&nbsp;" : Decoded(text) != Decoded(cell)) std::abort();
    }
    if (lines[at++] != "</tr>") std::abort();
  }
  return 0;
}
