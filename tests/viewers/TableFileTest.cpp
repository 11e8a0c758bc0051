/*
 * Tests ReadTableFile. A "rows#columns" header line sizes the table, and the following lines fill
 * its cells row by row. An empty input is reported as Empty with no error. A bad header or a short
 * file fails, and its Windows-1251 error text is converted to UTF-8 and searched for an expected
 * fragment.
 */
#include "viewers/TableFile.h"

#include <gtest/gtest.h>

#include "util/Cp1251.h"

namespace kv {
namespace {

TEST(TableFile, TheHeaderSizesTheCellsThatFollow) {
  // The header 2#3 asks for six cells. The empty line after "b" is cell (0,2), and "ignored" is a
  // seventh line left out, so Cells holds exactly 6.
  const TTableRead read = ReadTableFile("2#3\r\na\r\nb\r\n\r\nd\r\ne\r\nf\r\nignored\r\n");
  ASSERT_TRUE(read.Ok()) << read.Error;
  EXPECT_EQ(read.Table.Rows, 2);
  EXPECT_EQ(read.Table.Columns, 3);
  EXPECT_EQ(read.Table.Cell(0, 2), "");
  EXPECT_EQ(read.Table.Cell(1, 0), "d");
  EXPECT_EQ(read.Table.Cells.size(), 6u);
  // Spaces around the numbers and a bare \n line end are accepted as well.
  EXPECT_TRUE(ReadTableFile(" 1 # 1 \n<b>x</b>").Ok());
}

TEST(TableFile, AnEmptyFileChangesNothingSilently) {
  const TTableRead read = ReadTableFile("");
  EXPECT_TRUE(read.Empty);
  EXPECT_TRUE(read.Error.empty());
}

TEST(TableFile, BadSizesAndShortFilesSayWhy) {
  struct Case {
    const char* text;
    const char* says;
  };
  // A number too long for any integer gets the same malformed-header message as "x#2". Two numbers
  // that do parse but make too large a table get the size message instead.
  const Case cases[] = {
      {"2#3\na\nb\nc\nd\ne", "только 5 из 6"},
      {"23\na", "вида 3#4"},
      {"2#\na", "вида 3#4"},
      {"x#2\na", "вида 3#4"},
      {"0#3\na", "не годится"},
      {"-2#3\na", "не годится"},
      {"100000#100000\na", "слишком велика"},
      {"99999999999999999999#2\na", "вида 3#4"},
      {"9223372036854775807#9223372036854775807\na", "слишком велика"},
  };
  for (const Case& c : cases) {
    const TTableRead read = ReadTableFile(c.text);
    EXPECT_FALSE(read.Ok()) << c.text;
    EXPECT_NE(Cp1251ToUtf8(read.Error).find(c.says), std::string::npos) << c.text << ": " << Cp1251ToUtf8(read.Error);
  }
}

}  // namespace
}  // namespace kv
