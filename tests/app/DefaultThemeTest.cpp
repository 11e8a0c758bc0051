// The player's built-in look, drawn: what it must keep readable and honest.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "platform/skValues.h"

namespace kv {
namespace {

class DefaultThemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QFile sheet(":/theme/DefaultTheme.qss");
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    // A light surface, like the toolbars and cards the controls lie on.
    page.setStyleSheet("QWidget#page { background: #FBF9F4; }");
    page.setObjectName("page");
    page.resize(400, 300);
  }
  void TearDown() override { qApp->setStyleSheet(QString()); }

  // The difference between the lightest and the darkest pixel: how much
  // stands out of the picture.
  static int Contrast(const QImage& image) {
    int lightest = 0;
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const int lightness = image.pixelColor(x, y).lightness();
        lightest = std::max(lightest, lightness);
        darkest = std::min(darkest, lightness);
      }
    return lightest - darkest;
  }

  QWidget page;
};

TEST_F(DefaultThemeTest, AComboBoxListIsReadableInEveryTheme) {
  for (const char* theme : {"default", "banner"}) {
    SCOPED_TRACE(theme);
    QComboBox combo(&page);
    combo.setProperty("theme", theme);
    combo.addItems({QString::fromUtf8("5 «А» класс"), QString::fromUtf8("5 «Б» класс"), QString::fromUtf8("Гость")});
    page.show();
    combo.showPopup();
    QApplication::processEvents();
    QAbstractItemView* list = combo.view();
    // A row that is neither chosen nor under the mouse: its text on its background.
    const QRect row = list->visualRect(list->model()->index(1, 0));
    ASSERT_FALSE(row.isEmpty());
    EXPECT_GT(Contrast(list->viewport()->grab(row).toImage()), 120);
    combo.hidePopup();
  }
}

TEST_F(DefaultThemeTest, ADisabledButtonLooksDisabled) {
  struct TCase {
    const char* Kind;
    const char* Theme;
    const char* Font;  // as a description gives it: a colour that holds for every state
  };
  const TCase cases[] = {
      {"button", "default", "DejaVu Sans*10*#1F4D3D*"}, {"button", "menu", "DejaVu Sans*11*#1F4D3D*b"},
      {"button", "quiet", "DejaVu Sans*10*#6B5A4A*"},   {"sp_button", "default", "DejaVu Sans*10*#1F4D3D*"},
      {"sp_button", "accent", "DejaVu Sans*10*#FFFFFF*b"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Kind) + " " + c.Theme);
    QAbstractButton* button = std::string(c.Kind) == "button" ? static_cast<QAbstractButton*>(new QPushButton(&page))
                                                             : new QToolButton(&page);
    button->setProperty("theme", c.Theme);
    button->setText(QString::fromUtf8("Журнал"));
    button->setGeometry(10, 10, 120, 34);
    ApplyFont(button, c.Font);
    page.show();
    button->show();
    // Drawn on the page: a flat button shows the page through.
    const int live = Contrast(page.grab(button->geometry()).toImage());
    button->setEnabled(false);
    const int dead = Contrast(page.grab(button->geometry()).toImage());
    EXPECT_LT(dead, live * 6 / 10) << live << " enabled, " << dead << " disabled";
    delete button;
  }
}

}  // namespace
}  // namespace kv
