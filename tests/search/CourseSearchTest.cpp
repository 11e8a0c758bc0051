/*
 * Tests searching the course. TPageSearch looks for typed text in one HTML page, reading only the
 * visible text between tags. TCourseSearch runs a matcher over the theory and summary pages of
 * each topic in a parsed topic list and reports hits through callbacks. The fixture writes three
 * topics' pages and their list into a temporary course folder. Its Run gathers each hit as
 * kind*index title and can stop before a chosen topic.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "pack/PackWriter.h"
#include "pack/gPack.h"
#include "search/CourseSearch.h"
#include "search/PageSearch.h"
#include "search/SearchMatcher.h"
#include "util/Cp1251.h"
#include "util/uUtils.h"

namespace kv {
namespace {

using test::W;

TEST(PageSearch, FindsTheTextWithinOneRunOfText) {
  struct Case {
    const char* typed;
    bool wordForms;
    const char* page;
    bool found;
  };
  // Attribute values, comments and script bodies are not searched, and entities such as &amp; are
  // decoded before matching. Text split by a tag forms two runs, so a phrase across the tag is not
  // found.
  for (const Case& c : {
           Case{"вода", false, "<html><body><p>Горная ВОДА</p></body></html>", true},
           Case{"горная вода", false, "<p>горная\r\nвода</p>", true},
           Case{"горная вода", false, "<p><b>горная</b> вода</p>", false},  // split by a tag
           Case{"вода", false, "<p title=\"вода\">огонь</p><!-- вода --><script>вода</script>", false},
           Case{"at&t", false, "<p>AT&amp;T</p>", true},
           Case{"вода", false, "<p>водой</p>", false},
           Case{"вода", true, "<p>с водой</p>", true},
           Case{"горная вода", true, "<p>горные\r\nводы</p>", true},
           Case{"вода", true, "<p>водопад</p>", false},
       }) {
    TSearchMatcher matcher(W(c.typed), c.wordForms);
    TPageSearch search(matcher);
    EXPECT_EQ(search.Search(W(c.page)), c.found) << c.typed << " in " << c.page;
  }
}

TEST(PageSearch, StopsAtTheFirstMatch) {
  TSearchMatcher matcher("water", false);
  TPageSearch search(matcher);
  // The same TPageSearch is reused, and a match in one page leaves nothing behind for the next
  // call.
  EXPECT_TRUE(search.Search(test::Repeat("<p>Water</p>", 10)));
  EXPECT_FALSE(search.Search("<p>fire</p>"));
  EXPECT_TRUE(search.Search("<p>water</p>"));
}

TEST(PageSearch, HostilePagesEndAndFindWhatTheyShow) {
  struct Case {
    std::string page;
    bool found;
  };
  const std::string big = test::Repeat("<p>fire &amp; <b>earth</b></p>\r\n", 300000);  // some 10 MB
  for (const Case& c : {
           // An unclosed comment or script ends the page without a match. A lone < in the text
           // does not hide what follows, and a page of about 10 MB is still read to its end.
           Case{"<p>x</p><!-- water", false},
           Case{"<script>water", false},
           Case{"<p>a < b</p><p>water</p>", true},
           Case{"<<<>>>water", false},
           Case{big + "<p>water</p>", true},
           Case{big + "<!-- water", false},
       }) {
    TSearchMatcher matcher("water", false);
    TPageSearch search(matcher);
    EXPECT_EQ(search.Search(c.page), c.found) << c.page.substr(0, 40);
  }
}

// A course of three topics on disk: topic 0 has water in both its pages
// (ten times in its theory), topic 1 none, topic 2 only in its summary.
class CourseSearchTest : public ::testing::Test {
 protected:
  CourseSearchTest() {
    course.Write("info/t0.htm", test::Repeat(W("<p>Горная вода</p>\r\n"), 10));
    course.Write("info/s0.htm", W("<p>ВОДА</p>"));
    course.Write("info/t1.htm", W("<p>огонь</p>"));
    course.Write("info/s1.htm", W("<p>земля</p>"));
    course.Write("info/t2.htm", W("<p>воздух</p>"));
    course.Write("info/s2.htm", W("<p>Вода кругом</p>"));
    Topics(
        "<topic><name>Вода</name><html file=\"t0.htm\"/><hpora_name>Вода кратко</hpora_name><hpora html=\"s0.htm\"/>"
        "</topic>"
        "<topic><name>Огонь</name><html file=\"t1.htm\"/><hpora_name>Огонь кратко</hpora_name><hpora html=\"s1.htm\"/>"
        "</topic>"
        "<topic><name>Воздух</name><html file=\"t2.htm\"/><hpora_name>Кругом вода</hpora_name><hpora html=\"s2.htm\"/>"
        "</topic>");
  }
  ~CourseSearchTest() override { ClosePack(); }

  void Topics(const std::string& xml) {
    std::string error;
    ASSERT_TRUE(topics.Parse(W("<?xml version=\"1.0\" encoding=\"windows-1251\"?><root>" + xml + "</root>"), error))
        << error;
  }

  // "kind*index title" per hit.
  std::vector<std::string> Run(const char* typed, unsigned scope, int stopAt = -1) {
    TCourseSearch search(W(typed), false);
    std::vector<std::string> hits;
    // Returning false from OnTopic stops the search before that topic; a stopAt of -1 never stops
    // it.
    search.OnTopic = [&](int topic) { return topic != stopAt; };
    search.OnHit = [&](const TSearchHit& hit) {
      hits.push_back(HitArgument(hit.Kind, hit.Topic) + " " + Cp1251ToUtf8(hit.Title));
    };
    finished = search.Run(topics, scope, "info\\");
    return hits;
  }

  test::TTempCourse course;
  test::TMessageCapture messages;
  TTopics topics;
  bool finished = false;
};

TEST_F(CourseSearchTest, EachMatchingPageOnceUnderItsKind) {
  // The typed text is trimmed. Hits come topic by topic, theory before summary, and topic 0's
  // theory, with ten matches, is listed once.
  EXPECT_EQ(Run("  вода ", kScopeCourse),
            (std::vector<std::string>{"info*0 Вода", "hpora*0 Вода кратко", "hpora*2 Кругом вода"}));
  EXPECT_TRUE(finished);
  EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(CourseSearchTest, ScopeNamesTheKindsSearched) {
  EXPECT_EQ(Run("вода", kScopeTheory), (std::vector<std::string>{"info*0 Вода"}));
  EXPECT_EQ(Run("вода", kScopeSummaries), (std::vector<std::string>{"hpora*0 Вода кратко", "hpora*2 Кругом вода"}));
  EXPECT_EQ(Run("пламя", kScopeCourse), (std::vector<std::string>{}));
}

TEST_F(CourseSearchTest, AMissingPageIsSaidOnceAndTheSearchGoesOn) {
  Topics("<topic><name>Нет</name><html file=\"gone.htm\"/><hpora_name>Есть</hpora_name><hpora html=\"s0.htm\"/>"
         "</topic><topic><name>Вода</name><html file=\"t0.htm\"/></topic>");
  // The missing theory page is reported once. The topic's summary and the next topic are still
  // searched.
  EXPECT_EQ(Run("вода", kScopeCourse), (std::vector<std::string>{"hpora*0 Есть", "info*1 Вода"}));
  EXPECT_EQ(messages.Messages, (std::vector<std::string>{Cp1251ToUtf8(MissingFileMessage("info\\gone.htm"))}));
  // A page outside the scope is not read, so not missed.
  messages.Messages.clear();
  Run("вода", kScopeSummaries);
  EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(CourseSearchTest, StoppingKeepsTheHitsFoundBefore) {
  // Stopping before topic 2 keeps topic 0's two hits and leaves the search unfinished. Stopping
  // before topic 0 gives no hits at all.
  EXPECT_EQ(Run("вода", kScopeCourse, 2), (std::vector<std::string>{"info*0 Вода", "hpora*0 Вода кратко"}));
  EXPECT_FALSE(finished);
  EXPECT_EQ(Run("вода", kScopeCourse, 0), (std::vector<std::string>{}));
}

TEST_F(CourseSearchTest, PagesAreReadThroughThePack) {
  TPackWriter writer;
  writer.Add("info\\t1.htm", W("<p>Пламя и вода</p>"), true);
  // The pack is written into the course folder and opened from the program folder, so here the two
  // are one place. Its t1.htm, which holds water, is read in place of the disk copy, which holds
  // none.
  writer.Write(course.Native() + "interface.dat");
  ASSERT_TRUE(OpenPack(ProgramFolder() + "interface.dat"));
  // The member serves its name; the other pages still come from disk.
  EXPECT_EQ(Run("вода", kScopeTheory), (std::vector<std::string>{"info*0 Вода", "info*1 Огонь"}));
}

TEST_F(CourseSearchTest, EmptySearchTextReadsNoPage) {
  Topics("<topic><name>Нет</name><html file=\"gone.htm\"/></topic>");
  // Blank text searches nothing, so the missing page is never read and never reported.
  EXPECT_EQ(Run("   ", kScopeCourse), (std::vector<std::string>{}));
  EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(CourseSearchTest, TopicListWithoutRootIsRefused) {
  TTopics list;
  std::string error;
  // The top element is topics rather than root, so Parse returns false, fills the error and keeps
  // no topics.
  EXPECT_FALSE(list.Parse("<?xml version=\"1.0\"?><topics><t><html file=\"t0.htm\"/></t></topics>", error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
}  // namespace kv
