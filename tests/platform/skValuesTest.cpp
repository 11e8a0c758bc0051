/*
 * Checks the helpers that turn description values into widget looks. A font string has
 * star-separated fields for family, size, colour and style, and is applied to a label. Cursors are
 * found by name or by number, a packed integer becomes a QColor, and key colours and fonts are put
 * back after a style sheet replaces them.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "platform/KeyLooks.h"
#include "platform/skValues.h"
#include "util/Errors.h"

namespace kv {

TEST(DescriptionValues, FontsChangeOnlyTheirGivenParts) {
  QLabel label;
  QFont start("DejaVu Serif", 9);
  start.setItalic(true);
  start.setUnderline(true);
  label.setFont(start);
  const QColor text = label.palette().color(QPalette::WindowText);
  // The empty colour field keeps the palette's text colour. A style field of just b sets bold and
  // clears italic and underline, so the style field replaces all three flags at once.
  ApplyFont(&label, "Arial*12**b");
  EXPECT_EQ(label.font().family(), "Arial");
  EXPECT_EQ(label.font().pointSize(), 12);
  EXPECT_TRUE(label.font().bold());
  EXPECT_FALSE(label.font().italic());
  EXPECT_FALSE(label.font().underline());
  EXPECT_EQ(label.palette().color(QPalette::WindowText), text);
  // Leaving out family and size, and giving no style field, keeps the size and weight the previous
  // call set.
  ApplyFont(&label, "**#FF0000");
  EXPECT_EQ(label.font().pointSize(), 12);
  EXPECT_TRUE(label.font().bold());
  EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(255, 0, 0));
  // A size field that is not a number raises EConvertError rather than being skipped.
  EXPECT_THROW(ApplyFont(&label, "Arial*big"), EConvertError);
}

TEST(DescriptionValues, CursorsByNameOrNumber) {
  EXPECT_EQ(CursorOf("crHandPoint").shape(), Qt::PointingHandCursor);
  // A number names the same cursor as its name does, and names are matched without regard to case.
  EXPECT_EQ(CursorOf("-21").shape(), Qt::PointingHandCursor);
  EXPECT_EQ(CursorOf("CRIBEAM").shape(), Qt::IBeamCursor);
  EXPECT_EQ(CursorOf("141").shape(), Qt::BitmapCursor);  // the program's zoom-in cursor
  EXPECT_EQ(CursorOf("143").shape(), Qt::OpenHandCursor);
  EXPECT_THROW(CursorOf("crNothing"), EConvertError);
  // Red is read from the low byte: 0x0080FF gives red 0xFF, green 0x80 and blue 0x00.
  EXPECT_EQ(ToQColor(0x0080FF), QColor(255, 128, 0));
}

// A window dressed again by a new style sheet gets back the colours and
// fonts its keys gave its controls after the first sheet dressed them.
TEST(DescriptionValues, KeyLooksSurviveANewStyleSheet) {
  QWidget window;
  window.setStyleSheet("QLabel { background: white; }");
  auto* panel = new QWidget(&window);
  auto* label = new QLabel("text", &window);
  window.show();
  SetKeyColor(panel, {QPalette::Window}, QColor("#123456"));
  ApplyFont(label, "DejaVu Serif*13*#654321*");
  window.setStyleSheet("QLabel { background: #EEEEEE; }");
  // This is called after the second sheet is set. The checks show the key colour, and the font's
  // colour, family and size, back on both children.
  RestoreKeyLooks(&window);
  EXPECT_EQ(panel->palette().color(QPalette::Window), QColor("#123456"));
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor("#654321"));
  EXPECT_EQ(label->font().family(), "DejaVu Serif");
  EXPECT_EQ(label->font().pointSize(), 13);
}

}  // namespace kv
