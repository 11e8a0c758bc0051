/*
 * Checks the formatting of list-item templates and the reading of the topic list. FormatText fills
 * %s, %d and indexed directives from a mixed list of text and numbers. Faults throw EConvertError
 * naming the template file and the directive. TTopics parses topic XML into titles, page files and
 * print data, and answers sequence and next/previous questions for any index. BuildTopicList reads
 * header, item and footer templates through a caller-given reader and assembles the list lines.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "TestSupport.h"
#include "tutor/ItemFormat.h"
#include "tutor/Topics.h"
#include "util/Errors.h"

namespace kv {

using test::W;

TEST(ItemFormat, DirectivesTakeTheirArguments) {
  struct Case { const char* templ; const char* result; };
  // An unindexed directive takes the argument after the last one used, so in "%1:d. %s" the %s
  // takes argument 2. A width of 5 pads on the left, -6 pads on the right, .3 cuts to three
  // characters, and %% gives one percent sign.
  for (const Case& c : {Case{"<a href=\"%s*%d\">%s</a>", "<a href=\"$info*7\">Water</a>"},
                        Case{"%2:s (%1:d) %0:s", "Water (7) $info"},
                        Case{"%1:d. %s", "7. Water"},  // after an index the next argument follows it
                        Case{"100%% [%1:5d] [%0:-6s] [%2:.3s]", "100% [    7] [$info ] [Wat]"},
                        Case{"%%s stays", "%s stays"}})
    EXPECT_EQ(FormatText(c.templ, {"$info", 7LL, "Water"}, "item.html"), c.result) << c.templ;
}

TEST(ItemFormat, AFaultNamesTheTemplateFileAndTheDirective) {
  struct Case { const char* templ; const char* message; };
  for (const Case& c : {
           // The expected errors cover each fault: text given to %d and a number given to %s, and
           // an index past the three arguments. In "%2:s %s" the plain %s follows index 2 and asks
           // for argument 3. The rest are an unknown letter, a directive cut off at the end, and a
           // number too long, quoted as "%123456".
           Case{"%d", "директива \"%d\" не подходит к аргументу 0: это текст, нужна %s"},
           Case{"<b>%1:s</b>", "директива \"%1:s\" не подходит к аргументу 1: это число, нужна %d"},
           Case{"%2:s %s", "директива \"%s\" ссылается на аргумент 3 (счёт с 0), а их всего 3"},
           Case{"%9:s", "директива \"%9:s\" ссылается на аргумент 9 (счёт с 0), а их всего 3"},
           Case{"%q", "директива \"%q\" неизвестна (бывают %s, %d и %%)"},
           Case{"trailing %1:-5", "директива \"%1:-5\" не закончена"},
           Case{"%1234567d", "директива \"%123456\" со слишком большим числом"},
       }) {
    try {
      FormatText(c.templ, {"$info", 7LL, "Water"}, "/course/content/info\\item2.html");
      // Reached only if FormatText did not throw. The catch checks that the file name appears with
      // its backslash turned into '/'.
      ADD_FAILURE() << c.templ;
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.what(), test::W("Шаблон /course/content/info/item2.html: ") + test::W(c.message)) << c.templ;
    }
  }
}

TEST(Topics, ReadTitlesPagesAndSequences) {
  const std::string xml = test::W(
      "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>"
      "<topic><name>Вода</name><hpora_name>Вода кратко</hpora_name><html file=\"w.htm\"/>"
      "<hpora html=\"wh.htm\" file=\"p.gif\" count=\"2\"/></topic>"
      "<topic format=\"2\"><name>Только теория</name><html file=\"t.htm\"/></topic>"
      "<topic><hpora_name>Только конспект</hpora_name><hpora html=\"s.htm\"/></topic>"
      "</root>");
  TTopics topics;
  std::string error;
  ASSERT_TRUE(topics.Parse(xml, error)) << error;
  ASSERT_EQ(topics.Count(), 3);
  EXPECT_EQ(topics.Title(0, TPageKind::Info), test::W("Вода"));
  EXPECT_EQ(topics.PageFile(0, TPageKind::Hpora), "wh.htm");
  // The print page count is kept as text, so a value that is no number can still be stored.
  EXPECT_EQ(topics.All()[0].HporaPrintCount, "2");
  EXPECT_TRUE(topics.InSequence(1, TPageKind::Info));
  EXPECT_FALSE(topics.InSequence(1, TPageKind::Hpora));
  // Topic 2 has no theory title, so its title is empty even though it has a summary.
  EXPECT_EQ(topics.Title(2, TPageKind::Info), "");
  // Steps count the topics of the sequence (an "html" or "hpora" element), titled or not.
  EXPECT_FALSE(topics.HasPrev(0, TPageKind::Info));
  EXPECT_TRUE(topics.HasNext(0, TPageKind::Info));
  EXPECT_FALSE(topics.HasNext(1, TPageKind::Info));
  EXPECT_TRUE(topics.HasNext(0, TPageKind::Hpora));
  EXPECT_TRUE(topics.HasPrev(2, TPageKind::Hpora));
  // Topic 2 is the last topic with a summary, so `HasNext(2, Hpora)` is false and the conjunction
  // cannot hold.
  EXPECT_FALSE(topics.HasPrev(1, TPageKind::Hpora) && topics.HasNext(2, TPageKind::Hpora));
  EXPECT_TRUE(topics.HasPrev(99, TPageKind::Info));  // a number past the list looks back from its end

  const std::map<std::string, std::string> files = {{"info\\header.html", "<ul>"},
                                                    {"info\\item.html", "<li><a href=\"%s*%d\">%s</a>"},
                                                    {"info\\item2.html", "<li class=x>%2:s"},
                                                    {"info\\footer.html", "</ul>"}};
  std::vector<std::string> read;
  // The reader is called for the header, once per topic for its item template, and for the footer.
  // Topic 1 has format "2" and uses item2.html. Each item gets "$info", the topic index and the
  // title, hence "$info*0".
  const auto lines = BuildTopicList(topics, TPageKind::Info, "info\\", [&](const std::string& name) {
    read.push_back(name);
    return files.at(name);
  });
  EXPECT_EQ(lines, (std::vector<std::string>{"<ul>", "<li><a href=\"$info*0\">" + test::W("Вода") + "</a>",
                                             "<li class=x>" + test::W("Только теория"), "</ul>"}));
  // The third topic has no theory title, but its item template is still read.
  EXPECT_EQ(read, (std::vector<std::string>{"info\\header.html", "info\\item.html", "info\\item2.html",
                                            "info\\item.html", "info\\footer.html"}));
}

TEST(Topics, EveryTextTakenFromTheListIsCourseText) {
  TTopics topics;
  std::string error;
  // Numeric character references are decoded everywhere a value is taken: the format attribute,
  // names, file names and the print count.
  ASSERT_TRUE(topics.Parse(W("<?xml version=\"1.0\" encoding=\"windows-1251\"?><root><t format=\"&#171;\">"
                             "<name>&#171;Вода&#187;</name><hpora_name>Вода &#8212; кратко</hpora_name>"
                             "<html file=\"&#1074;.htm\"/><hpora html=\"&#1082;.htm\" file=\"&#1087;.gif\" "
                             "count=\"&#8470;\"/></t></root>"),
                           error))
      << error;
  ASSERT_EQ(topics.Count(), 1);
  const TTopic& topic = topics.All()[0];
  EXPECT_EQ(topic.Format, W("«"));
  EXPECT_EQ(topic.Name, W("«Вода»"));
  EXPECT_EQ(topic.HporaName, W("Вода — кратко"));
  EXPECT_EQ(topic.InfoFile, W("в.htm"));
  EXPECT_EQ(topic.HporaFile, W("к.htm"));
  EXPECT_EQ(topic.HporaPrintFile, W("п.gif"));
  EXPECT_EQ(topic.HporaPrintCount, W("№"));
}

// A topic number comes from a command as any 32-bit integer.
TEST(Topics, AnyNumberMayBeAskedAbout) {
  TTopics topics;
  std::string error;
  ASSERT_TRUE(topics.Parse("<root><t><name>a</name><html file=\"a.htm\"/></t>"
                           "<t><name>b</name><html file=\"b.htm\"/></t></root>",
                           error));
  // One before the start, one past the end and both int extremes give an empty title or file and
  // no sequence membership.
  for (const int index : {-1, 2, INT_MAX, INT_MIN}) {
    EXPECT_EQ(topics.Title(index, TPageKind::Info), "") << index;
    EXPECT_FALSE(topics.InSequence(index, TPageKind::Info)) << index;
    EXPECT_EQ(topics.PageFile(index, TPageKind::Info), "") << index;
  }
  // A number past the end still has topics behind it, and one before the start still has topics
  // ahead. The checks test each direction at both extremes.
  EXPECT_FALSE(topics.HasNext(INT_MAX, TPageKind::Info));
  EXPECT_TRUE(topics.HasPrev(INT_MAX, TPageKind::Info));
  EXPECT_FALSE(topics.HasPrev(INT_MIN, TPageKind::Info));
  EXPECT_TRUE(topics.HasNext(INT_MIN, TPageKind::Info));
}

TEST(Topics, BrokenListsAreRefusedWithAReason) {
  TTopics topics;
  std::string error;
  // The cases are an unclosed element, a wrong root, empty input and a broken document after a
  // byte-order mark. Each is refused with a non-empty reason and leaves no topics.
  for (const char* bad : {"<root><topic>", "<other/>", "", "\xEF\xBB\xBF<?xml?><nope"}) {
    EXPECT_FALSE(topics.Parse(bad, error)) << bad;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(topics.Count(), 0);
  }
  // After the failures the same object still parses a good list, here declared as UTF-8.
  ASSERT_TRUE(topics.Parse("<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><t><name>Вода</name></t></root>", error));
  EXPECT_EQ(topics.Title(0, TPageKind::Info), test::W("Вода"));
}

}  // namespace kv
