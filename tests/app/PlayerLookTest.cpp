// The player-wide looks: switched for every window at once, kept between
// runs, high contrast over course skins, and readable for every control type.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <functional>

#include "PlayerRun.h"
#include "TestSupport.h"
#include "form/skForm.h"
#include "interpreter/PlayerLook.h"
#include "interpreter/skUseStract.h"
#include "platform/SettingsStore.h"

namespace kv {
namespace {

// Reads a built-in theme sheet from the Qt resources under :/theme/, or returns an empty string if
// it is absent, which would make the comparisons below match an empty application sheet.
QString BuiltInSheet(const char* file) {
  QFile sheet(QString(":/theme/") + file);
  return sheet.open(QIODevice::ReadOnly) ? QString::fromUtf8(sheet.readAll()) : QString();
}

// The contrast ratio of two colours as accessibility guidelines define it (1 to 21).
double ContrastRatio(const QColor& a, const QColor& b) {
  // Relative luminance: each channel, taken in 0..1, is linearised (a straight line below 0.03928,
  // a 2.4 power above) and then weighted 0.2126, 0.7152 and 0.0722 for red, green and blue.
  const auto luminance = [](const QColor& c) {
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  // The lighter luminance plus 0.05 over the darker plus 0.05. White on black gives 1.05 / 0.05 =
  // 21; two equal colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The temporary config keeps the stored look out of the real settings, and the message capture
// collects what would be shown in boxes. The vector owns every TSkStract built during a test, so
// each lives as long as its form.
class PlayerLookTest : public ::testing::Test {
 protected:
  // The look and the application style sheet are process-wide, so both are reset here; otherwise
  // they would carry into later tests.
  ~PlayerLookTest() override {
    SetPlayerLook(kDefaultLook);
    qApp->setStyleSheet(QString());
  }

  // Writes the description through test::W, builds a TSkStract bound to the given form and keeps
  // it. The returned reference stays valid as the vector grows, because only the unique_ptr moves,
  // not the object.
  TSkStract& Build(TSkForm& on, const std::string& file, const std::string& text) {
    course.Write(file, test::W(text));
    stracts.push_back(std::make_unique<TSkStract>(&on, file));
    stracts.back()->Build();
    return *stracts.back();
  }
  // Gives null when no control has that name or the control is not a widget, which the ASSERT_NE
  // in the readability test catches.
  static QWidget* Widget(TSkStract& stract, const std::string& name) {
    return qobject_cast<QWidget*>(stract.GetControl(name));
  }

  test::TTempConfig config;
  test::TTempCourse course;
  test::TMessageCapture messages;
  std::vector<std::unique_ptr<TSkStract>> stracts;
};

TEST_F(PlayerLookTest, TheSwitchReachesEveryOpenWindowAtOnceAndIsKept) {
  TSkForm first;
  TSkForm second;
  const std::string text = "[f]\ntype=form\n[caption]\ntype=label\ncaption=Текст\nfont=DejaVu Sans*10*#1F4D3D*\n";
  TSkStract& one = Build(first, "one.txt", text);
  TSkStract& two = Build(second, "two.txt", text);
  first.show();
  second.show();
  // The look name is given in upper case, yet the current look reads back as "dark".
  one.RunCommandString("skin_set*DARK");
  EXPECT_EQ(CurrentLook(), "dark");
  EXPECT_EQ(qApp->styleSheet(), BuiltInSheet("DarkTheme.qss"));
  for (TSkStract* stract : {&one, &two}) {
    SCOPED_TRACE(stract->FileName());
    EXPECT_EQ(LookOf(stract->Form()), "dark");
    // The course's dark text gives way to the look's light one.
    EXPECT_GT(Widget(*stract, "caption")->palette().color(QPalette::WindowText).lightness(), 200);
  }
  // The switch is written to the settings store under "look", which the next-start test reads
  // back.
  EXPECT_EQ(TSettingsStore("Software\\Kvarnel").Read("look"), "dark");
  // Back to the default look, the course's colour and font come back.
  two.RunCommandString("skin_set*default");
  // Events are processed before the palette and font are read, so that changes delivered through
  // the event loop have landed.
  QApplication::processEvents();
  EXPECT_EQ(Widget(one, "caption")->palette().color(QPalette::WindowText), QColor("#1F4D3D"));
  EXPECT_EQ(Widget(one, "caption")->font().pointSize(), 10);
  EXPECT_EQ(messages.Messages, std::vector<std::string>{});
}

// Two player runs share one config folder. The second script is empty, so its look can only come
// from the value the first run stored.
TEST_F(PlayerLookTest, TheKeptLookComesBackAtTheNextStart) {
  const test::TTempConfig kept;
  QString errors;
  const QJsonObject first = test::RunTour("run struct_main.txt skin_set*contrast\ndump", errors, QString(),
                                          QString::fromStdString(kept.Native()));
  ASSERT_EQ(first["look"].toString(), "contrast") << errors.toStdString();
  const QJsonObject second = test::RunTour("", errors, QString(), QString::fromStdString(kept.Native()));
  EXPECT_EQ(second["look"].toString(), "contrast");
  const QJsonArray windows = second["windows"].toArray();
  ASSERT_FALSE(windows.isEmpty());
  for (const auto& window : windows) EXPECT_EQ(window.toObject()["skin"].toString(), "contrast");
}

TEST_F(PlayerLookTest, HighContrastHoldsCourseSkinsBackAndGivesThemBack) {
  course.Write("green.qss", "QPushButton { color: #00ff00; }");
  course.Write("red.qss", "QPushButton { color: #ff0000; }");
  TSkForm dressed;
  TSkStract& stract = Build(dressed, "d.txt",
                            "[f]\ntype=form\nskin=green.qss\n[b]\ntype=button\nskin=*red.qss\n"
                            "[l]\ntype=label\nfont=DejaVu Sans*10*#1F4D3D*\n"
                            "[p]\ntype=parent_panel\ncolor=#F6F3EA\nwidth=20\nheight=20\n");
  // High contrast empties both the form's own skin and the button's "*red.qss" skin instead of
  // layering them.
  stract.RunCommandString("skin_set*contrast");
  EXPECT_TRUE(dressed.styleSheet().isEmpty());
  EXPECT_TRUE(Widget(stract, "b")->styleSheet().isEmpty());
  EXPECT_EQ(LookOf(&dressed), "contrast");
  // A window made while contrast is on waits for its skin as well.
  TSkForm later;
  // This form is built after contrast is on, so its skin must be held back from the start, not
  // only removed later.
  Build(later, "l.txt", "[f]\ntype=form\nskin=green.qss\n");
  dressed.show();
  later.show();
  EXPECT_TRUE(later.styleSheet().isEmpty());
  // Leaving contrast for dark hands every held-back skin to its window and button again.
  stract.RunCommandString("skin_set*dark");
  for (QWidget* widget : {static_cast<QWidget*>(&dressed), static_cast<QWidget*>(&later)})
    EXPECT_TRUE(widget->styleSheet().contains("#00ff00"));
  EXPECT_TRUE(Widget(stract, "b")->styleSheet().contains("#ff0000"));
  QApplication::processEvents();
  // Under the dark look a skinned window keeps what its skin was made for:
  // the default look beneath it and the colours its description gave, on
  // its texts and its surfaces.
  EXPECT_TRUE(dressed.styleSheet().contains(BuiltInSheet("DefaultTheme.qss")));
  EXPECT_EQ(Widget(stract, "l")->palette().color(QPalette::WindowText), QColor("#1F4D3D"));
  // The 20x20 panel is grabbed at its centre pixel, which must show the colour its description
  // gave, not the dark look's surface.
  EXPECT_EQ(Widget(stract, "p")->grab().toImage().pixelColor(10, 10), QColor("#F6F3EA"));
  const QImage window = dressed.grab().toImage();
  // Near the window's bottom-right corner the surface is light, as under the default look, rather
  // than dark.
  EXPECT_GT(window.pixelColor(window.width() - 5, window.height() - 5).lightness(), 200);
  EXPECT_EQ(LookOf(&dressed), "green.qss");
  EXPECT_EQ(LookOf(&later), "green.qss");
}

TEST_F(PlayerLookTest, ACourseSkinAsTheLookLiesOverTheDefaultLook) {
  course.Write("skins/whole.qss", "QPushButton { color: #123456; }");
  TSkForm plain;
  TSkStract& stract = Build(plain, "d.txt", "[f]\ntype=form\n");
  // A skin file's path becomes the look, kept as written with its backslash; the application sheet
  // is the default sheet followed by the file's contents.
  stract.RunCommandString("skin_set*skins\\whole.qss");
  EXPECT_EQ(CurrentLook(), "skins\\whole.qss");
  EXPECT_TRUE(qApp->styleSheet().startsWith(BuiltInSheet("DefaultTheme.qss")));
  EXPECT_TRUE(qApp->styleSheet().contains("#123456"));
  EXPECT_EQ(LookOf(&plain), "skins\\whole.qss");
  EXPECT_EQ(TSettingsStore("Software\\Kvarnel").Read("look"), "skins\\whole.qss");
}

// The user chose one of the course's skins: it dresses the windows in place
// of their own, while a button keeps its own skin; the default look gives
// the windows theirs back.
TEST_F(PlayerLookTest, ACourseSkinTheUserChoseDressesWindowsInPlaceOfTheirOwn) {
  course.Write("green.qss", "QPushButton { color: #00ff00; }");
  course.Write("red.qss", "QPushButton { color: #ff0000; }");
  course.Write("sea.qss", "QPushButton { color: #0000ff; }");
  TSkForm dressed;
  TSkStract& stract =
      Build(dressed, "d.txt", "[f]\ntype=form\nskin=green.qss\n[b]\ntype=button\nskin=*red.qss\n");
  // The chosen sea.qss empties the form's own sheet and goes into the application sheet, while the
  // button's own "*red.qss" stays on the button.
  stract.RunCommandString("skin_set*sea.qss");
  EXPECT_TRUE(dressed.styleSheet().isEmpty());
  EXPECT_TRUE(qApp->styleSheet().contains("#0000ff"));
  EXPECT_TRUE(Widget(stract, "b")->styleSheet().contains("#ff0000"));
  EXPECT_EQ(LookOf(&dressed), "sea.qss");
  stract.RunCommandString("skin_set*default");
  EXPECT_TRUE(dressed.styleSheet().contains("#00ff00"));
  EXPECT_EQ(LookOf(&dressed), "green.qss");
}

TEST_F(PlayerLookTest, ABadNameKeepsTheLookAndSaysSoOnce) {
  // A binary .skn file and an empty .qss both exist yet cannot be used as a sheet, so each gets
  // the "cannot read" message rather than "no such look".
  course.Write("old.skn", std::string("SKIN\x00\x01\x02\x03", 8) + std::string(300, '\x7f'));
  course.Write("empty.qss", "");
  TSkForm window;
  TSkStract& stract = Build(window, "d.txt", "[f]\ntype=form\n");
  stract.RunCommandString("skin_set*dark");
  const struct {
    const char* Name;
    const char* Says;
  } cases[] = {
      {"skin_set*sepia", "Оформления «sepia» нет"},
      {"skin_set", "Не указано, какое оформление выбрать"},
      {"skin_set*missing.qss", "Оформления «missing.qss» нет"},
      {"skin_set*old.skn", "Файл оформления old.skn не удаётся прочитать"},
      {"skin_set*empty.qss", "Файл оформления empty.qss не удаётся прочитать"},
      {"skin_set*..\\outside.qss", "Оформления «..\\outside.qss» нет"},
  };
  // The file above the course is written before the cases run, so the "..\outside.qss" case fails
  // on the path leaving the course, even though the file exists.
  course.Write("../outside.qss", "QPushButton { color: red; }");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    messages.Messages.clear();
    stract.RunCommandString(c.Name);
    // Exactly one message for each bad name, and the dark look, the application sheet and the
    // stored value all stay unchanged.
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_NE(messages.Messages[0].find(c.Says), std::string::npos) << messages.Messages[0];
    EXPECT_EQ(CurrentLook(), "dark");
    EXPECT_EQ(qApp->styleSheet(), BuiltInSheet("DarkTheme.qss"));
    EXPECT_EQ(TSettingsStore("Software\\Kvarnel").Read("look"), "dark");
  }
}

// Every control type that shows text, on a surface of the course's, with the
// course's dark text: in every look its text stands out of what lies under it.
TEST_F(PlayerLookTest, EveryControlTypeIsReadableInEveryLook) {
  // Every control sits on a white panel, and the ones given a font carry the course's dark text
  // colour, the hardest case for the dark look.
  const std::string controls =
      "[panel]\ntype=parent_panel\ncolor=#FFFFFF\nwidth=600\nheight=400\n"
      "[label]\ntype=label\nmaster=panel\ntop=0\nwidth=160\nheight=30\nfont=DejaVu Sans*12*#1F4D3D*\n"
      "[button]\ntype=button\nmaster=panel\ntop=40\nwidth=160\nheight=34\nfont=DejaVu Sans*12*#1F4D3D*\n"
      "[speed]\ntype=sp_button\nmaster=panel\ntop=80\nwidth=160\nheight=34\nfont=DejaVu Sans*12*#1F4D3D*\n"
      "[check]\ntype=check_box\nmaster=panel\ntop=120\nwidth=160\nheight=30\n"
      "[radio]\ntype=r_button\nmaster=panel\ntop=160\nwidth=160\nheight=30\n"
      "[edit]\ntype=edit_box\nmaster=panel\ntop=200\nwidth=160\nheight=30\n"
      "[spin]\ntype=spin_edit\nmaster=panel\ntop=240\nwidth=160\nheight=30\n"
      "[combo]\ntype=combo_box\nmaster=panel\ntop=280\nwidth=160\nheight=30\n"
      "[list]\ntype=list_box\nmaster=panel\nleft=200\ntop=0\nwidth=200\nheight=120\n"
      "[tree]\ntype=tree\nmaster=panel\nleft=200\ntop=140\nwidth=200\nheight=120\n";
  using TSetText = std::function<void(QWidget*, const QString&)>;
  // A text setter for each control. The spin box shows its text as a prefix, and the combo, list
  // and tree are cleared first so that exactly one item holds the text.
  const std::pair<const char*, TSetText> types[] = {
      {"label", [](QWidget* w, const QString& t) { static_cast<QLabel*>(w)->setText(t); }},
      {"button", [](QWidget* w, const QString& t) { static_cast<QAbstractButton*>(w)->setText(t); }},
      {"speed", [](QWidget* w, const QString& t) { static_cast<QAbstractButton*>(w)->setText(t); }},
      {"check", [](QWidget* w, const QString& t) { static_cast<QAbstractButton*>(w)->setText(t); }},
      {"radio", [](QWidget* w, const QString& t) { static_cast<QAbstractButton*>(w)->setText(t); }},
      {"edit", [](QWidget* w, const QString& t) { static_cast<QLineEdit*>(w)->setText(t); }},
      {"spin", [](QWidget* w, const QString& t) { static_cast<QSpinBox*>(w)->setPrefix(t); }},
      {"combo",
       [](QWidget* w, const QString& t) {
         auto* combo = static_cast<QComboBox*>(w);
         combo->clear();
         combo->addItem(t);
       }},
      {"list",
       [](QWidget* w, const QString& t) {
         auto* list = static_cast<QListWidget*>(w);
         list->clear();
         list->addItem(t);
       }},
      {"tree",
       [](QWidget* w, const QString& t) {
         auto* tree = static_cast<QTreeWidget*>(w);
         tree->clear();
         tree->addTopLevelItem(new QTreeWidgetItem(QStringList{t}));
       }},
  };
  // Each look is tried both switched after the window is shown and already set when the window is
  // built, as when kept from the last run.
  for (const char* look : {kDefaultLook, kContrastLook, kDarkLook})
    for (const bool switchedLive : {true, false}) {
      SCOPED_TRACE(std::string(look) + (switchedLive ? ", switched with the window open" : ", kept from the last run"));
      SetPlayerLook(switchedLive ? kDefaultLook : look);
      TSkForm window;
      window.resize(640, 480);
      TSkStract& stract = Build(window, "controls.txt", "[f]\ntype=form\n" + controls);
      window.show();
      if (switchedLive) SetPlayerLook(look);
      for (const auto& [name, setText] : types) {
        SCOPED_TRACE(name);
        QWidget* control = Widget(stract, name);
        ASSERT_NE(control, nullptr);
        // What the text adds to the picture, against what lay there without it.
        const auto shot = [&](const QString& text) {
          setText(control, text);
          QApplication::processEvents();
          return window.grab(QRect(control->mapTo(&window, QPoint(0, 0)), control->size())).toImage();
        };
        const QImage with = shot(QString::fromUtf8("ШЖШЖ"));
        const QImage without = shot(QString());
        // Only pixels the text changed count, and the highest ratio among them must reach 4.5:1,
        // so faint anti-aliased edges do not pull it down. If the text changes no pixel at all,
        // the ratio stays at 1 and the check fails.
        double best = 1;
        for (int y = 0; y < with.height(); ++y)
          for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
              best = std::max(best, ContrastRatio(with.pixelColor(x, y), without.pixelColor(x, y)));
        EXPECT_GE(best, 4.5);
      }
    }
}

}  // namespace
}  // namespace kv
