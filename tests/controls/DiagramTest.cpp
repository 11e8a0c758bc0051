/*
 * Tests the diagram control built from a course file. Build writes a small course with data files
 * and a form whose "chart" section takes extra keys, builds it through TSkStract and finds the
 * control. Bars reduce each bar widget to its caption, value text and right edge, so the expected
 * numbers match LayoutBar's. The tests cover loading, line height, the maximum, colours and fonts,
 * painting, unreadable files and the state dump.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>

#include "TestSupport.h"
#include "app/StateDump.h"
#include "controls/skDiagram.h"
#include "form/skForm.h"
#include "interpreter/skUseStract.h"
#include "pack/gPack.h"
#include "util/Cp1251.h"

namespace kv {
namespace {

// A diagram 300 pixels wide on a form; `keys` add to its section.
class DiagramTest : public ::testing::Test {
 protected:
  void Build(const std::string& keys) {
    // The course lies in a folder of its own, so that a file beside it is outside it.
    course.Enter("course");
    course.Write("outside.txt", "x=1\n");
    course.Write("course/data/planets.txt", "a=10\r\nb=5\r\nc=2,5\r\n");
    course.Write("course/five.txt", "a=1\nb=2\nc=3\nd=4\ne=5\n");
    course.Write("course/demo.txt", "[demo]\r\ntype=form\r\nwidth=600\r\nheight=400\r\n"
                             "[chart]\r\ntype=diagram\r\nleft=0\r\ntop=0\r\nwidth=300\r\n" + keys);
    stract.Build();
    // qobject_cast gives null when "chart" is not a diagram. The ASSERT then ends only Build, and
    // the caller's checks still run.
    diagram = qobject_cast<TskDiagram*>(stract.GetControl("chart"));
    ASSERT_TRUE(diagram);
  }
  // Each bar as "name value-text right-edge".
  std::vector<std::string> Bars() const {
    std::vector<std::string> bars;
    for (const auto& bar : diagram->Bars())
      bars.push_back(bar->Caption() + " " + bar->ValueText() + " " + std::to_string(bar->Parts().Bar.Right));
    return bars;
  }

  test::TTempCourse course;
  test::TMessageCapture messages;
  TSkForm form;
  TSkStract stract{&form, "demo.txt"};
  TskDiagram* diagram = nullptr;
};

TEST_F(DiagramTest, OneScaleFromTheLargestValueWithTheValuesAsWritten) {
  // The file was written as "data/planets.txt" with CRLF lines, so the path is expected to match
  // ignoring case and with backslashes.
  Build("load=DATA\\Planets.TXT\r\n");
  EXPECT_EQ(Bars(), (std::vector<std::string>{"a 10 296", "b 5 148", "c 2,5 74"}));
  EXPECT_EQ(diagram->Max(), 10);
  // Three bars at the default line height of 20 give 60, which puts bar 2 at y 40.
  EXPECT_EQ(diagram->height(), 60);
  EXPECT_EQ(diagram->Bars()[2]->Bounds(), QRect(0, 40, 300, 20));
  EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(DiagramTest, TheLineHeightSizesEveryBarAndTheDiagram) {
  // Five lines at 30 give 150. SetLineHeight then restacks the existing bars, so bar 4 lands at 4
  // × 10 = 40.
  Build("height_line=30\r\nload=five.txt\r\n");
  EXPECT_EQ(diagram->height(), 150);
  for (const auto& bar : diagram->Bars()) EXPECT_EQ(bar->Bounds().height(), 30);
  diagram->SetLineHeight(10);
  EXPECT_EQ(diagram->Bars()[4]->Bounds(), QRect(0, 40, 300, 10));
}

TEST_F(DiagramTest, AMaximumBeforeTheDataIsReplacedOneAfterItRaisesTheScale) {
  // The max key comes before load, and loading takes the data's largest value, 10. SetMax(20) then
  // gives 296 / 20 = 14.8 per unit, so 10 ends at 148.
  Build("max=1000\r\nload=data\\planets.txt\r\n");
  EXPECT_EQ(diagram->Max(), 10);
  diagram->SetMax(20);
  EXPECT_EQ(Bars(), (std::vector<std::string>{"a 10 148", "b 5 74", "c 2,5 37"}));
  diagram->SetMax(5);  // smaller: ignored
  EXPECT_EQ(diagram->Max(), 20);
}

TEST_F(DiagramTest, ColoursAndMarginsReachLaterBarsFontsReachAll) {
  // These keys follow load, so they reach only bars created afterwards. The LoadLines call below
  // makes one with margin 0, spanning 300 and ending at 20 − 2 = 18.
  Build("load=five.txt\r\nmargin=0\r\ncolor_polosa=#00FF00\r\nfont_caption=Arial*14*#0000FF*b\r\n");
  const QImage before = diagram->grab().toImage();
  // Existing bars keep the red of their creation and their border of 2.
  EXPECT_EQ(before.pixelColor(40, 3), QColor(255, 0, 0));
  EXPECT_EQ(diagram->Bars()[0]->Parts().Bar.Left, 2);
  // A font changed now shows on the bars there are.
  diagram->ApplyCaptionFont("*30");
  // Comparing whole grabbed images checks that a repaint happened without fixing its pixels.
  EXPECT_NE(diagram->grab().toImage(), before);
  diagram->LoadLines({"x=1"});
  EXPECT_EQ(diagram->Bars()[0]->Parts().Bar, (TBarRect{0, 0, 300, 18}));
  EXPECT_EQ(diagram->grab().toImage().pixelColor(150, 5), QColor(0, 255, 0));
}

TEST_F(DiagramTest, ABarPaintsBackgroundBarStripeAndTexts) {
  Build("load=data\\planets.txt\r\n");
  // LoadLines replaces the loaded bars; the dump test relies on this too, counting 3 bars for 3
  // lines.
  diagram->LoadLines({"a=10", "z=0"});
  const QImage image = diagram->grab().toImage();
  EXPECT_EQ(image.pixelColor(200, 3), QColor(255, 0, 0));        // the bar, left of its value text
  EXPECT_EQ(image.pixelColor(298, 3), QColor(0x80, 0x80, 0x80));  // beyond its end
  EXPECT_EQ(image.pixelColor(150, 19), QColor(0xC0, 0xC0, 0xC0));  // the stripe
  // The zero bar: no red anywhere, but its name and "0" in white at both ends.
  int red = 0, leftText = 0, rightText = 0;
  // With line height 20, rows 20 to 39 hold the second bar, "z=0".
  for (int y = 20; y < 40; ++y)
    for (int x = 0; x < 300; ++x) {
      const QColor c = image.pixelColor(x, y);
      red += c.red() > 200 && c.green() < 50;
      if (c.red() > 0xE0 && c.green() > 0xE0 && c.blue() > 0xE0) (x < 150 ? leftText : rightText)++;
    }
  EXPECT_EQ(red, 0);
  EXPECT_GT(leftText, 0);
  EXPECT_GT(rightText, 0);
}

TEST_F(DiagramTest, AFileThatCannotBeReadIsSaidAndTheBarsStay) {
  Build("load=data\\planets.txt\r\n");
  // "..\\outside.txt" exists beside the course folder, yet it is expected to be reported exactly
  // like a missing file.
  for (const char* name : {"missing.txt", "..\\outside.txt"}) {
    messages.Messages.clear();
    diagram->LoadFile(name);
    // MissingFileMessage yields Windows-1251 text while the capture holds UTF-8, hence the
    // conversion.
    EXPECT_EQ(messages.Messages, std::vector<std::string>{Cp1251ToUtf8(MissingFileMessage(name))}) << name;
    EXPECT_EQ(diagram->Bars().size(), 3u) << name;
  }
}

TEST_F(DiagramTest, TheDumpListsTheBars) {
  Build("load=data\\planets.txt\r\n");
  diagram->LoadLines({"a=10", "b=5", "z=-3"});
  QJsonArray bars;
  const QJsonObject state = DumpState();
  // The dump groups objects by window; only the object named "chart" supplies the bars.
  for (const QJsonValue window : state["windows"].toArray())
    for (const QJsonValue object : window["objects"].toArray())
      if (object["name"].toString() == "chart") bars = object["bars"].toArray();
  ASSERT_EQ(bars.size(), 3);
  // length is right minus the left border, 148 − 2 = 146; the negative "z" gets length 0.
  EXPECT_EQ(bars[1].toObject(), (QJsonObject{{"name", "b"}, {"value_text", "5"}, {"length", 146}, {"right", 148}}));
  EXPECT_EQ(bars[2].toObject()["length"].toInt(), 0);
}

}  // namespace
}  // namespace kv
