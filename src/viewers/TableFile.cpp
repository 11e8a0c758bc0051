/*
 * Reads a table file whose first line gives its size as rows#columns and whose next lines are its
 * cells, one per line; it returns the table, Empty, or an error text passed through Utf8ToCp1251
 * that quotes the header or size.
 */
#include "TableFile.h"

#include <charconv>

#include "util/Cp1251.h"
#include "util/TextLines.h"

namespace kv {
namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Accepts only a whole trimmed decimal integer: an empty field, trailing text such as "4x" or a
// leading '+' fails.
bool ReadNumber(std::string_view text, long long& number) {
  text = Trimmed(text);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

TTableRead ReadTableFile(std::string_view text) {
  TTableRead read;
  std::vector<std::string_view> lines;
  ForEachLine(text, [&](std::string_view line) { lines.push_back(line); });
  if (lines.empty()) {
    read.Empty = true;
    return read;
  }
  const std::string_view header = lines.front();
  // Split at the first '#': "3 # 4" reads as 3 rows and 4 columns, since each side is trimmed.
  const std::size_t mark = header.find('#');
  long long rows = 0;
  long long columns = 0;
  if (mark == std::string_view::npos || !ReadNumber(header.substr(0, mark), rows) ||
      !ReadNumber(header.substr(mark + 1), columns)) {
    // At most 40 bytes of the header are quoted.
    read.Error = Utf8ToCp1251("в первой строке должен быть размер таблицы вида 3#4, а в ней «") +
                 std::string(header.substr(0, 40)) + Utf8ToCp1251("»");
    return read;
  }
  // Rebuilt from the numbers read, so a header "03#4" is shown as 3#4.
  const std::string size = std::to_string(rows) + "#" + std::to_string(columns);
  if (rows <= 0 || columns <= 0) {
    read.Error = Utf8ToCp1251("размер таблицы ") + size + Utf8ToCp1251(" не годится: нужно хотя бы по одной строке и столбцу");
    return read;
  }
  // Checked before multiplying: each factor alone fits, their product may not.
  if (rows > kMaxTableCells || columns > kMaxTableCells || rows * columns > kMaxTableCells) {
    read.Error = Utf8ToCp1251("таблица ") + size + Utf8ToCp1251(" слишком велика: в ней может быть не больше ") +
                 std::to_string(kMaxTableCells) + Utf8ToCp1251(" ячеек");
    return read;
  }
  const long long cells = rows * columns;
  // Extra lines are ignored; 2#3 needs at least seven lines in all.
  if (static_cast<long long>(lines.size()) - 1 < cells) {
    read.Error = Utf8ToCp1251("в заголовке ") + size + Utf8ToCp1251(", а строк с ячейками только ") +
                 std::to_string(lines.size() - 1) + Utf8ToCp1251(" из ") + std::to_string(cells);
    return read;
  }
  read.Table.Rows = static_cast<int>(rows);
  read.Table.Columns = static_cast<int>(columns);
  // Cells are the rows*columns lines after the header, in file order.
  read.Table.Cells.assign(lines.begin() + 1, lines.begin() + 1 + cells);
  return read;
}

}  // namespace kv
