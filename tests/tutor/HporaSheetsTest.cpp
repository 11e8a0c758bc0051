// The double-sided summary sheets: which page lands in which slot of which
// sheet, the empty picture in the slots left, and what bad templates or a bad
// page count do.
#include <gtest/gtest.h>

#include <map>

#include "TestSupport.h"
#include "pack/gPackUtils.h"
#include "tutor/HporaSheets.h"
#include "util/Errors.h"

namespace kv {
namespace {

using test::W;

constexpr const char* kPicture = "content\\info\\s01.jpg";

// A body with slots 1 to 8, one a line.
std::string EightSlots(const std::string& side) {
  std::string body;
  for (int slot = 1; slot <= 8; ++slot) body += side + std::to_string(slot) + ":<x" + std::to_string(slot) + ">\r\n";
  return body;
}

std::string Page(int page) { return SlotPicture("content\\info\\s01#" + std::to_string(page) + ".jpg"); }
const std::string kEmpty = "<img height=\"206\" width=\"305\" src=\"nil.jpg\">";

// The templates as given; every name read is noted in `Reads`.
struct TTemplates {
  std::map<std::string, std::string> Texts = {{kSheetHeader, "<html><body>"},
                                              {kSheetFront, EightSlots("F")},
                                              {kSheetBack, EightSlots("B")},
                                              {kSheetFooter, "</body></html>"}};
  std::vector<std::string> Reads;

  std::vector<std::string> Build(const std::string& count) {
    return BuildHporaSheets(kPicture, count, [this](const std::string& name) {
      Reads.push_back(name);
      return Texts[name];
    });
  }
};

// The slot `slot` of a side as the body line shows it.
std::string Slot(const std::string& side, int slot, const std::string& picture) {
  return side + std::to_string(slot) + ":" + picture + "\r\n";
}

TEST(HporaSheets, OddPagesGoToTheFrontAndEvenPagesToTheBack) {
  struct TCase {
    const char* Count;
    std::vector<int> Front, Back;  // the page in each slot, 0 for the empty picture
  };
  const TCase cases[] = {
      {"3", {1, 3, 0, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0, 0, 0}},
      {"0", {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"-4", {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"16", {1, 3, 5, 7, 9, 11, 13, 15}, {2, 4, 6, 8, 10, 12, 14, 16}},
      // Pages 17 to 20 find no slot and are not printed.
      {"20", {1, 3, 5, 7, 9, 11, 13, 15}, {2, 4, 6, 8, 10, 12, 14, 16}},
      {"1000", {1, 3, 5, 7, 9, 11, 13, 15}, {2, 4, 6, 8, 10, 12, 14, 16}},
      {"2147483647", {1, 3, 5, 7, 9, 11, 13, 15}, {2, 4, 6, 8, 10, 12, 14, 16}},
      {"$A", {1, 3, 5, 7, 9, 0, 0, 0}, {2, 4, 6, 8, 10, 0, 0, 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Count);
    TTemplates templates;
    const std::vector<std::string> lines = templates.Build(c.Count);
    std::string front, back;
    for (int slot = 1; slot <= 8; ++slot) {
      const int f = c.Front[slot - 1], b = c.Back[slot - 1];
      front += Slot("F", slot, f ? Page(f) : kEmpty);
      back += Slot("B", slot, b ? Page(b) : kEmpty);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"<html><body>", front, "</body></html>", "<html><body>", back,
                                               "</body></html>"}));
  }
}

TEST(HporaSheets, PagePicturesAreNamedAfterTheTopicsPicture) {
  EXPECT_EQ(Page(2), "<img height=\"206\" width=\"305\" src=\"content\\info\\s01#2.jpg\">");
  // A quote or a bracket in a name stays inside the attribute.
  EXPECT_EQ(SlotPicture("a\"b<x1>&.jpg"), "<img height=\"206\" width=\"305\" src=\"a&quot;b&lt;x1&gt;&amp;.jpg\">");
  TTemplates templates;
  templates.Texts[kSheetFront] = "<x1>";
  const auto lines = BuildHporaSheets("pics\\t1", "1", [&](const std::string& name) { return templates.Texts[name]; });
  EXPECT_EQ(lines[1], SlotPicture("pics\\t1#1"));  // no extension: the number at the end
}

TEST(HporaSheets, SlotsAreFilledWhereverAndHoweverOftenTheyAreWritten) {
  TTemplates templates;
  templates.Texts[kSheetHeader] = "<h1><x1></h1>";                 // slots outside the bodies get the empty picture
  templates.Texts[kSheetFront] = "<x1>|<x1>|<x01>|<X2>|<x2>|<x9>";  // twice; a leading zero and capital X are no slots
  templates.Texts[kSheetBack] = "<x10>|<x2>|<x3>";                  // slots beyond 8 take their pages too
  const std::vector<std::string> lines = templates.Build("20");
  EXPECT_EQ(lines[0], "<h1>" + kEmpty + "</h1>");
  EXPECT_EQ(lines[1], Page(1) + "|" + Page(1) + "|<x01>|<X2>|" + Page(3) + "|" + Page(17));
  EXPECT_EQ(lines[4], Page(20) + "|" + Page(4) + "|" + Page(6));
  // With fewer pages a slot beyond 8 stays as it was written: only 1 to 8 get the empty picture.
  TTemplates fewer;
  fewer.Texts = templates.Texts;
  EXPECT_EQ(fewer.Build("3")[4], "<x10>|" + kEmpty + "|" + kEmpty);
}

TEST(HporaSheets, TheHeaderAndFooterAreReadForEachSheet) {
  TTemplates templates;
  int headers = 0;
  const std::vector<std::string> lines = BuildHporaSheets(kPicture, "2", [&](const std::string& name) {
    templates.Reads.push_back(name);
    return name == kSheetHeader ? "header " + std::to_string(++headers) : templates.Texts[name];
  });
  EXPECT_EQ(templates.Reads,
            (std::vector<std::string>{kSheetFront, kSheetBack, kSheetHeader, kSheetFooter, kSheetHeader, kSheetFooter}));
  EXPECT_EQ(lines[0], "header 1");
  EXPECT_EQ(lines[3], "header 2");
}

TEST(HporaSheets, ACountThatIsNoIntegerIsAConversionError) {
  for (const char* count : {"abc", "", "3.5", "12 pages"}) {
    TTemplates templates;
    try {
      templates.Build(count);
      ADD_FAILURE() << count;
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.what(), W("Число страниц конспекта для печати (count в topic.xml): \"") + count +
                                 W("\" — не целое число"))
          << count;
    }
  }
}

TEST(HporaSheets, MissingTemplatesAreReportedAndTheSheetsBuiltFromWhatThereIs) {
  test::TTempCourse course;
  test::TMessageCapture messages;
  course.Write("content/print_hpora_per.html", "<p><x1></p>\r\n");
  const std::vector<std::string> lines =
      BuildHporaSheets(kPicture, "2", [](const std::string& name) { return LoadPackText(name, ""); });
  EXPECT_EQ(lines, (std::vector<std::string>{"", "<p>" + Page(1) + "</p>\r\n", "", "", "", ""}));
  // The back once, the header and the footer once for each sheet.
  ASSERT_EQ(messages.Messages.size(), 5u);
  EXPECT_NE(messages.Messages[0].find("print_hpora_zad.html"), std::string::npos) << messages.Messages[0];
  EXPECT_NE(messages.Messages[1].find("print_hpora_heder.html"), std::string::npos) << messages.Messages[1];
}

TEST(HporaSheets, SheetsThatWouldOutgrowAPageAreRefused) {
  TTemplates templates;
  templates.Texts[kSheetFront] = test::Repeat("<x1>", 200000);
  EXPECT_THROW(BuildHporaSheets(std::string(100, 'p') + ".jpg", "1",
                                [&](const std::string& name) { return templates.Texts[name]; }),
               EError);
  // The empty picture too: a header of marks alone.
  TTemplates header;
  header.Texts[kSheetHeader] = test::Repeat("<x8>", 400000);
  EXPECT_THROW(header.Build("0"), EError);
}

}  // namespace
}  // namespace kv
