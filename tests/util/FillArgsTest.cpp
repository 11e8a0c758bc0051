#include <gtest/gtest.h>

#include "util/FillArgs.h"

namespace kv {
namespace {

struct TFillCase {
  const char* Text;
  std::initializer_list<std::string> Values;
  const char* Expected;
};

TEST(FillArgs, PlacesValuesByNumberInOnePass) {
  const TFillCase cases[] = {
      {"no file %1", {"a.htm"}, "no file a.htm"},
      {"%2 before %1", {"one", "two"}, "two before one"},
      {"%1 and %1", {"x"}, "x and x"},
      {"%1", {"100%2"}, "100%2"},          // a value is not read again
      {"%1 %2", {"only"}, "only %2"},       // no value: the marker stays
      {"50% done, %", {}, "50% done, %"},   // a bare percent sign stays
      {"%0 %a", {"v"}, "%0 %a"},
      {"", {"v"}, ""},
  };
  for (const TFillCase& c : cases) EXPECT_EQ(FillArgs(c.Text, c.Values), c.Expected) << c.Text;
}

}  // namespace
}  // namespace kv
