/*
 * Tests TCheckReport and TCourseFiles. For the report: the order of findings, the text and JSON
 * forms, and the exit status from errors, warnings and strict mode. For course files: lookup
 * across the pack and loose files, reads, and the near-name suggestions used in missing-file
 * messages.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "check/CheckReport.h"
#include "check/CourseFiles.h"
#include "pack/PackWriter.h"
#include "util/Cp1251.h"

namespace kv {
namespace {

TEST(CheckReport, PrintsFindingsInFileAndLineOrderAsCompilersDo) {
  TCheckReport report;
  // The text is given in CP1251 but comes out in UTF-8 in both forms.
  report.Warning("struct_main.txt", 12, Utf8ToCp1251("ключ «colour» не знаком"));
  report.Error("options.txt", 0, "bad \"quote\"\ttab");
  report.Error("Struct_Main.txt", 3, "first");
  EXPECT_EQ(report.AsText(),
            "options.txt: error: bad \"quote\"\ttab\n"
            "Struct_Main.txt:3: error: first\n"
            "struct_main.txt:12: warning: ключ «colour» не знаком\n");
  // Quotes and tabs are escaped in the JSON form.
  EXPECT_EQ(report.AsJson(),
            "{\"findings\": [\n"
            "  {\"file\": \"options.txt\", \"line\": 0, \"severity\": \"error\", \"text\": \"bad \\\"quote\\\"\\ttab\"},\n"
            "  {\"file\": \"Struct_Main.txt\", \"line\": 3, \"severity\": \"error\", \"text\": \"first\"},\n"
            "  {\"file\": \"struct_main.txt\", \"line\": 12, \"severity\": \"warning\", \"text\": \"ключ «colour» не знаком\"}\n"
            "], \"errors\": 2, \"warnings\": 1}\n");
  const struct {
    bool Errors, Warnings, Strict;
    int Status;
  } cases[] = {{false, false, true, 0}, {false, true, false, 0}, {false, true, true, 1}, {true, true, false, 2}};
  for (const auto& c : cases) {
    TCheckReport some;
    if (c.Errors) some.Error("a", 1, "e");
    if (c.Warnings) some.Warning("a", 2, "w");
    EXPECT_EQ(some.ExitStatus(c.Strict), c.Status) << c.Errors << c.Warnings << c.Strict;
  }
  // An empty report still prints an empty list and zero counts.
  EXPECT_EQ(TCheckReport().AsJson(), "{\"findings\": [], \"errors\": 0, \"warnings\": 0}\n");
}

// A member of the pack and a loose file are both found; a name that differs
// only in case or separators is offered instead of one that is missing.
TEST(CourseFiles, FindsWhatThePlayerFindsAndSuggestsNearNames) {
  test::TTempCourse course;
  TPackWriter pack;
  pack.Add("content\\page_one.htm", "<p>one</p>", true);
  pack.Write(course.Native() + "interface.dat");
  course.Write("pictures/big-map.png", "png");
  const TCourseFiles files(course.Native());
  EXPECT_TRUE(files.PackFault().empty());
  // Lookup ignores case, for both pack members and loose files.
  EXPECT_TRUE(files.Exists("Content\\Page_One.htm"));
  EXPECT_TRUE(files.Exists("pictures\\big-map.png"));
  // Separators must match for a name to exist; bigmap is not big-map.
  EXPECT_FALSE(files.Exists("pictures\\bigmap.png"));
  std::string bytes;
  ASSERT_TRUE(files.Read("content\\page_one.htm", bytes));
  EXPECT_EQ(bytes, "<p>one</p>");
  // Case, slash direction and space versus underscore are all bridged, and the stored spelling is
  // returned. An empty string means nothing is near.
  EXPECT_EQ(files.Suggest("Content/page one.HTM"), "content\\page_one.htm");
  EXPECT_EQ(files.Suggest("pictures\\bigmap.png"), "pictures\\big-map.png");
  EXPECT_EQ(files.Suggest("pictures\\other.png"), "");
  // MissingText returns CP1251 and appends the suggestion only when there is one.
  EXPECT_EQ(Cp1251ToUtf8(files.MissingText("pictures\\BigMap.png")),
            "нет файла pictures\\BigMap.png; может быть, pictures\\big-map.png?");
  EXPECT_EQ(Cp1251ToUtf8(files.MissingText("gone.htm")), "нет файла gone.htm");
}

}  // namespace
}  // namespace kv
