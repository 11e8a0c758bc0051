// The author's guide's example course opens as the guide promises: every
// window it describes builds without a message, and both topics, the summary,
// the test's start page and the journal show what the guide says they show.
#include <gtest/gtest.h>


#include "CourseRun.h"
#include "TestSupport.h"
#include "app/uMain.h"
#include "interpreter/skUseStract.h"
#include "pack/gPack.h"
#include "tutor/TutorScreen.h"
#include "util/uUtils.h"
#include "viewers/skHTML.h"

namespace kv {
namespace {

using test::W;

class ExampleCourseTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(course.Open(KV_EXAMPLE_COURSE)); }
  test::TCourseRun course;
  test::TMessageCapture messages;
};

TEST_F(ExampleCourseTest, EveryScreenOpensWithoutAMessage) {
  TfrmMain window;
  ASSERT_NE(window.SearchWindow(), nullptr);
  struct TCase {
    const char* Command;
    const char* Shows;
  };
  const TCase cases[] = {
      {"show_teor", "§ 2. Воздух"},      {"info*0", "При нагревании до 100 градусов"},
      {"info*1", "атмосферой"},          {"hpora*0", "Кипит при 100 градусах"},
      {"show_hpora", "§ 1. Вода"},       {"show_test", "Три вопроса, 10 минут"},
      {"go_diary", "Журнал оценок"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Command);
    TSkStract::Guarded([&] { window.StractShow()->RunCommandString(c.Command); });
    EXPECT_NE(window.Screen().Html()->PlainText().find(W(c.Shows)), std::string::npos);
  }
  EXPECT_TRUE(messages.Messages.empty()) << (messages.Messages.empty() ? "" : messages.Messages.front());
}

}  // namespace
}  // namespace kv
