// The checker's knowledge of descriptions held to the player's: every type
// it knows is one the interpreter makes, every key it lets a type have is one
// that type's control takes, every command it lets the executor have is one
// the executor runs itself instead of passing it on.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"
#include "check/DescriptionCatalogue.h"
#include "controls/skControl.h"
#include "form/skForm.h"
#include "interpreter/ControlTypes.h"
#include "interpreter/skUseStract.h"
#include "search/uSearch.h"

namespace kv {
namespace {

bool IsCommonKey(const std::string& key) {
  for (const TKeyInfo& common : CommonControlKeys())
    if (key == common.Name) return true;
  return false;
}

// A value of the kind that the player converts without a fault.
std::string SampleOf(const TKeyInfo& key) {
  switch (key.Kind) {
    case TValueKind::Int:
    case TValueKind::IntOrPercent: return "1";
    case TValueKind::Color: return "#102030";
    case TValueKind::Font: return "Arial*10*#000000*b";
    case TValueKind::Bool: return "0";
    case TValueKind::ControlAlign: return "none";
    case TValueKind::TextAlign: return "left";
    case TValueKind::Control: return std::string("t_") + key.Target;
    default: return "sample.dat";  // a file there is: some controls stop the build on a missing one
  }
}

class DescriptionCatalogueTest : public ::testing::Test {
 protected:
  // A window with one object of every control type the catalogue knows, named t_TYPE.
  TSkStract& Build() {
    std::string text = "[f]\r\ntype=form\r\n[t_pop_menu]\r\ntype=pop_menu\r\ncaption=A\r\naction=nil\r\n";
    for (const TTypeInfo& type : DescriptionTypes())
      if (type.IsControl) text += std::string("[t_") + type.Name + "]\r\ntype=" + type.Name + "\r\n";
    course.Write("d.txt", text);
    course.Write("sample.dat", "1\r\n");
    stract = std::make_unique<TSkStract>(&form, "d.txt");
    stract->Build();
    stract->FReportErrors = false;
    return *stract;
  }

  test::TTempCourse course;
  test::TMessageCapture messages;
  TSkForm form;
  std::unique_ptr<TSkStract> stract;
};

TEST_F(DescriptionCatalogueTest, EveryTypeIsOneTheInterpreterMakesAsItSays) {
  for (const TTypeInfo& type : DescriptionTypes()) {
    if (!type.IsControl) continue;
    const TControlType* row = FindControlType(type.Name);
    ASSERT_NE(row, nullptr) << type.Name;
    EXPECT_EQ(row->Container, type.Container) << type.Name;
  }
  EXPECT_EQ(FindControlType("form"), nullptr);
}

TEST_F(DescriptionCatalogueTest, EveryKeyOfAControlTypeIsTakenByItsControl) {
  TSkStract& interpreter = Build();
  for (const TTypeInfo& type : DescriptionTypes()) {
    if (!type.IsControl) continue;
    auto* object = interpreter.GetControl(std::string("t_") + type.Name);
    auto* control = dynamic_cast<TSkControl*>(object);
    ASSERT_NE(control, nullptr) << type.Name;
    // A key no control takes is refused: what the check below sees is real.
    EXPECT_FALSE(control->ApplyKey("no_such_key", "1", interpreter)) << type.Name;
    for (const TKeyInfo& key : type.Keys)
      if (!IsCommonKey(key.Name)) EXPECT_TRUE(control->ApplyKey(key.Name, SampleOf(key), interpreter)) << type.Name << "." << key.Name;
  }
}

TEST_F(DescriptionCatalogueTest, EveryExecutorCommandIsRunByTheExecutor) {
  TSkStract& interpreter = Build();
  std::vector<std::string> passedOn;
  interpreter.OnAppCommand = [&](RHelpAction& action) { passedOn.push_back(action.Text); };
  // Commands whose effect reaches beyond this window (the program ends, a
  // program or document opens, the whole player's look changes) are left out.
  const std::vector<std::string> beyond = {"form_close", "run", "help", "skin_set", "form_show"};
  for (const TCommandInfo& command : ExecutorCommands()) {
    if (std::find(beyond.begin(), beyond.end(), command.Name) != beyond.end()) continue;
    interpreter.RunCommandString(std::string(command.Name) + "*nobody");
  }
  EXPECT_EQ(passedOn, std::vector<std::string>{});
  interpreter.RunCommandString("no_such_command*x");
  EXPECT_EQ(passedOn, std::vector<std::string>{"no_such_command*x"});
}

// The search window's handler says the name of a command it does not take;
// the commands the catalogue gives it pass without a word.
TEST(DescriptionCatalogue, EverySearchWindowCommandIsTakenByItsHandler) {
  struct TNoHost : TSearchHost {
    TSkHtml* PageView() override { return nullptr; }
    const TTopics& Topics() override { return List; }
    std::string TopicFolder() override { return ""; }
    bool Shows(TPageKind, const std::string&) override { return false; }
    bool ShowTopicPage(TPageKind, const std::string&) override { return false; }
    TTopics List;
  } host;
  test::TTempCourse course;
  course.Write("struct_searching.txt", "[find]\r\ntype=form\r\n");
  test::TMessageCapture messages;
  TfrmFind window(host);
  messages.Messages.clear();
  for (const std::string& name : HandlerCommands(THandler::Search)) {
    RHelpAction action{name};
    window.HandleCommand(action);
  }
  EXPECT_EQ(messages.Messages, std::vector<std::string>{});
  RHelpAction unknown{"no_such_command"};
  window.HandleCommand(unknown);
  EXPECT_EQ(messages.Messages, std::vector<std::string>{"no_such_command"});
}

}  // namespace
}  // namespace kv
