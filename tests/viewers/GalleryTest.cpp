/*
 * Drives a list_img gallery built from a form description through the interpreter and checks what
 * it shows and what it sends. SetUp writes a list of three entries and a form whose two buttons
 * are bound as the gallery's previous and next buttons. It builds the form and records the text of
 * every Command the gallery emits. Tests act through the page engine's link and hover signals, key
 * presses on its surface or button clicks. They then read the strip's index, the page text and
 * whether each button is enabled.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <functional>

#include "TestSupport.h"
#include "controls/skButtons.h"
#include "form/skForm.h"
#include "interpreter/skUseStract.h"
#include "util/uUtils.h"
#include "viewers/PageEngine.h"
#include "viewers/skListImg.h"
#include "viewers/uHTMLEx.h"

namespace kv {
namespace {

// A gallery of three pictures (their files need not exist) with arrows and
// two bound buttons whose own action would hide the gallery.
class GalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each line reads thumbnail=picture;title. The first entry spells its picture A.GIF, yet the
    // first test expects the name a.gif under the program folder and the thumbnail s\a.gif, so
    // names come out lower-cased and the slash turned around.
    course.Write("list.txt", "s/a.gif=A.GIF;One\r\ns/b.gif=b.gif;Two\r\ns/c.gif=c.gif;Three\r\n");
    course.Write("demo.txt",
                 "[demo]\r\ntype=form\r\n"
                 "[back]\r\ntype=button\r\naction=visible*strip*0\r\n"
                 "[fwd]\r\ntype=button\r\naction=visible*strip*0\r\n"
                 "[strip]\r\ntype=list_img\r\naction=show\r\nprev_gif=p.gif*p_off.gif\r\nnext_gif=n.gif*n_off.gif\r\n"
                 "prev_button=back\r\nnext_button=fwd\r\nload=list.txt\r\n");
    stract.Build();
    gallery = qobject_cast<TListImg*>(stract.GetControl("strip"));
    back = qobject_cast<TSkButton*>(stract.GetControl("back"));
    fwd = qobject_cast<TSkButton*>(stract.GetControl("fwd"));
    ASSERT_TRUE(gallery && back && fwd);
    // Only the action text is kept, so each test compares plain strings such as show* followed by
    // the full picture path.
    QObject::connect(gallery, &TListImg::Command, [this](const RHelpAction& action) { commands.push_back(action.Text); });
  }

  std::string Picture(const std::string& name) const { return ProgramFolder() + name; }
  std::string Page() const { return gallery->Strip().Page(); }
  void Press(int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // Keys go to the engine's surface widget, the same widget that carries the tooltip and cursor
    // in the hover test.
    QApplication::sendEvent(gallery->View().Engine().Surface(), &press);
  }

  test::TTempCourse course;
  test::TMessageCapture messages;
  TSkForm form;
  TSkStract stract{&form, "demo.txt"};
  TListImg* gallery = nullptr;
  TSkButton* back = nullptr;
  TSkButton* fwd = nullptr;
  std::vector<std::string> commands;
};

TEST_F(GalleryTest, ALoadedListFramesNothingAndOnlyTheNextWayIsOpen) {
  EXPECT_EQ(gallery->Strip().Count(), 3);
  EXPECT_EQ(gallery->Strip().Entries()[0].Name, Picture("a.gif"));
  EXPECT_EQ(gallery->Strip().Entries()[0].Thumbnail, Picture("s\\a.gif"));
  // Before any entry is chosen the previous arrow uses its second picture, p_off.gif, and no
  // thumbnail carries the #FF0000 highlight.
  EXPECT_NE(Page().find("p_off.gif"), std::string::npos);
  EXPECT_EQ(Page().find("#FF0000"), std::string::npos);
  EXPECT_FALSE(back->isEnabled());
  EXPECT_TRUE(fwd->isEnabled());
  EXPECT_FALSE(gallery->View().PageText().isEmpty());
}

TEST_F(GalleryTest, AClickedThumbnailBecomesCurrentAndRaisesItsPicture) {
  emit gallery->View().Engine().LinkActivated(Picture("b.gif"));
  // Lets any queued handling of the activation run before the checks.
  QApplication::processEvents();
  EXPECT_EQ(commands, std::vector<std::string>{"show*" + Picture("b.gif")});
  EXPECT_EQ(gallery->Strip().CurrentIndex(), 1);
  EXPECT_TRUE(back->isEnabled());
  EXPECT_TRUE(fwd->isEnabled());
  EXPECT_NE(gallery->View().PageText().indexOf("#FF0000"), -1);
}

TEST_F(GalleryTest, AThumbnailUnderThePointerShowsItsTitleAndTheMagnifier) {
  QWidget* surface = gallery->View().Engine().Surface();
  emit gallery->View().Engine().LinkHovered(Picture("c.gif"));
  // A thumbnail link sets its entry's title as tooltip, Three for c.gif. The $next arrow link
  // clears the tooltip but keeps the bitmap cursor, and an empty link restores the arrow.
  EXPECT_EQ(surface->toolTip(), "Three");
  EXPECT_EQ(surface->cursor().shape(), Qt::BitmapCursor);
  emit gallery->View().Engine().LinkHovered("$next");
  EXPECT_EQ(surface->toolTip(), "");
  EXPECT_EQ(surface->cursor().shape(), Qt::BitmapCursor);
  emit gallery->View().Engine().LinkHovered("");
  EXPECT_EQ(surface->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(GalleryTest, KeysArrowsAndButtonsStepAndStopAtTheEnds) {
  struct Case {
    std::function<void()> choose;
    int current;
    bool backOn, fwdOn;
  };
  const Case steps[] = {
      {[&] { Press(Qt::Key_Left); }, 0, false, true},  // nothing chosen yet and nothing before: no command
      {[&] { Press(Qt::Key_Right); }, 1, true, true},
      {[&] { fwd->click(); }, 2, true, false},
      {[&] { Press(Qt::Key_Right); }, 2, true, false},
      {[&] { emit gallery->View().Engine().LinkActivated("$prev"); QApplication::processEvents(); }, 1, true, true},
      {[&] { back->click(); }, 0, false, true},
      {[&] { Press(Qt::Key_Left); }, 0, false, true},  // at the first: the same entry again
  };
  const std::string names[] = {Picture("a.gif"), Picture("b.gif"), Picture("c.gif")};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    commands.clear();
    steps[i].choose();
    EXPECT_EQ(gallery->Strip().CurrentIndex(), steps[i].current) << i;
    EXPECT_EQ(back->isEnabled(), steps[i].backOn) << i;
    EXPECT_EQ(fwd->isEnabled(), steps[i].fwdOn) << i;
    // Step 0 presses Left with nothing chosen and expects no command. Every later step expects
    // show* with the picture at the resulting index, including Right at the last entry and Left at
    // the first.
    const auto expected = i == 0 ? std::vector<std::string>{} : std::vector<std::string>{"show*" + names[steps[i].current]};
    EXPECT_EQ(commands, expected) << i;
  }
  EXPECT_FALSE(gallery->isHidden());  // the bound buttons no longer run their own action
}

TEST_F(GalleryTest, AMissingListIsSaidAndALargeOneLoads) {
  // The failed load reports a message and empties the strip, so the page keeps no thumbnail of the
  // earlier list.
  gallery->LoadList("none.txt");
  EXPECT_FALSE(messages.Messages.empty());
  EXPECT_EQ(gallery->Strip().Count(), 0);
  EXPECT_EQ(gallery->View().PageText().indexOf("img"), -1);  // no thumbnails of the list before
  std::string list;
  // A thousand lines of the same thumbnail=picture;title form.
  for (int i = 0; i < 1000; ++i) list += "t" + std::to_string(i) + ".gif=p" + std::to_string(i) + ".gif;x\r\n";
  course.Write("many.txt", list);
  gallery->LoadList("many.txt");
  EXPECT_EQ(gallery->Strip().Count(), 1000);
  // With nothing chosen after the load, next moves to index 1.
  gallery->RunEntry("next");
  EXPECT_EQ(gallery->Strip().CurrentIndex(), 1);
}

}  // namespace
}  // namespace kv
