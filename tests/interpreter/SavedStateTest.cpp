// What an interpreter keeps for its window between runs: the window's bounds
// and the favourites, under the form's reg_dat key.
#include <gtest/gtest.h>

#include <QScreen>
#include <QGuiApplication>
#include <filesystem>

#include "TestSupport.h"
#include "form/skForm.h"
#include "interpreter/skUseStract.h"
#include "platform/ScreenPlacement.h"
#include "platform/SettingsStore.h"
#include "util/Errors.h"

namespace kv {
namespace {

const char* const kKey = "Software\\Kvarnel\\Test";

class SavedStateTest : public ::testing::Test {
 protected:
  SavedStateTest() { form.setObjectName("frmTest"); }
  // Builds the description (UTF-8 here, Windows-1251 on disk) on the form.
  std::unique_ptr<TSkStract> Build(const std::string& text) {
    course.Write("d.txt", test::W(text));
    auto stract = std::make_unique<TSkStract>(&form, "d.txt");
    stract->Build();
    return stract;
  }
  std::optional<std::string> Saved(const std::string& name) { return TSettingsStore(kKey).Read(name); }
  void Save(const std::string& name, const std::string& value) {
    TSettingsStore store(kKey);
    store.Write(name, value);
    ASSERT_TRUE(store.Flush());
  }

  test::TTempConfig config;
  test::TTempCourse course;
  test::TMessageCapture messages;
  TSkForm form;
};

const char* const kFavourites =
    "[f]\ntype=form\nreg_dat=Software\\Kvarnel\\Test\n"
    "[marks]\ntype=pop_menu\nfavorite=1\nglob_action=nil\ncaption=Add\naction=nil\n";

// Ten favourites from an earlier run, and one more under favorite_20; this
// run keeps three: they are saved as favorite_0 to favorite_2, favorite_3 to
// favorite_9 go, and favorite_20, read at the start, is never written.
TEST_F(SavedStateTest, FavouritesAreNumberedFromTheNewestAndStaleOnesGo) {
  for (int i = 0; i < 10; ++i) Save("favorite_" + std::to_string(i), "t" + std::to_string(i) + "=page*" + std::to_string(i));
  Save("favorite_20", "old=page*20");
  {
    auto stract = Build(kFavourites);
    ASSERT_TRUE(stract->FFavorites);
    EXPECT_EQ(stract->FFavorites->size(), 11u);
    EXPECT_EQ(stract->FFavorites->front(), "t0=page*0");
    EXPECT_EQ(stract->FFavorites->back(), "old=page*20");
    for (const char* gone : {"page*20", "page*3", "page*4", "page*5", "page*6", "page*7", "page*8", "page*9"})
      stract->RunCommandString(std::string("menu_del_favore*") + gone);
  }
  EXPECT_EQ(Saved("favorite_0"), "t0=page*0");
  EXPECT_EQ(Saved("favorite_2"), "t2=page*2");
  for (int n = 3; n < 20; ++n) EXPECT_EQ(Saved("favorite_" + std::to_string(n)), std::nullopt) << n;
  EXPECT_EQ(Saved("favorite_20"), "old=page*20");

  auto again = Build(kFavourites);
  EXPECT_EQ(*again->FFavorites, (std::vector<std::string>{"t0=page*0", "t1=page*1", "t2=page*2", "old=page*20"}));
  EXPECT_TRUE(messages.Messages.empty());
}

// The bounds come back at the end of the build, onto a screen that is there
// now; a value with fewer than four fields is ignored; the window's bounds
// are saved when the interpreter goes.
TEST_F(SavedStateTest, TheWindowComesBackWhereItWasLeft) {
  const QRect screen = AvailableScreens().front();
  const QRect described(0, 0, 400, 300);  // as the description below gives it
  struct TCase {
    const char* Saved;
    std::optional<QRect> Placed;  // none: not placed, as the description gives it
  };
  const TCase cases[] = {
      {"20;10;300;200;1", QRect(10, 20, 300, 200)},  // the maximised flag is not brought back
      {"20;10;300", std::nullopt},
      {"20;10;;200;0", std::nullopt},
      {"", std::nullopt},
      // Off every screen: moved onto the nearest, its size kept.
      {"50000;-40000;300;200;0", QRect(screen.left(), screen.bottom() - 199, 300, 200)},
      // Larger than the screen: shrunk to it.
      {"0;0;99999;99999;0", screen},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Saved);
    Save("pos_frmTest", c.Saved);
    TSkForm window;
    window.setObjectName("frmTest");
    course.Write("d.txt", "[f]\ntype=form\nsave_pos=1\nwidth=400\nheight=300\nreg_dat=Software\\Kvarnel\\Test\n");
    QRect left;
    {
      TSkStract stract(&window, "d.txt");
      stract.Build();
      EXPECT_FALSE(window.IsMaximised());
      EXPECT_EQ(window.Placed(), c.Placed.has_value());
      if (c.Placed) EXPECT_EQ(window.geometry(), *c.Placed);
      else EXPECT_EQ(window.size(), described.size());
      window.setGeometry(30, 40, 500, 350);
    }
    EXPECT_EQ(Saved("pos_frmTest"), "40;30;500;350;0");
  }
  EXPECT_TRUE(messages.Messages.empty());
}

// Bounds that are not numbers stop the build with a conversion error that
// says which value is wrong; the next save writes sound ones.
TEST_F(SavedStateTest, BoundsThatAreNotNumbersAreAConversionError) {
  Save("pos_frmTest", "20;ten;300;200;0");
  try {
    Build("[f]\ntype=form\nsave_pos=1\nreg_dat=Software\\Kvarnel\\Test\n");
    FAIL() << "no conversion error";
  } catch (const EConvertError& error) {
    const std::string text = error.what();
    EXPECT_EQ(text.rfind("d.txt\r\npos_frmTest: ", 0), 0u) << text;
  }
  EXPECT_NE(Saved("pos_frmTest").value_or("").find(";0"), std::string::npos);
}

// Without reg_dat every read and write says so, once each; a settings file
// that cannot be written is said too.
TEST_F(SavedStateTest, WhatCannotBeStoredIsSaid) {
  const std::string noKey = "d.txt\r\nWriteReg. Укажите путь в реестре (reg_dat для form)";
  struct TCase {
    const char* Description;
    bool FolderInTheFilesPlace;
    std::vector<std::string> Messages;
  };
  const TCase cases[] = {
      {"[f]\ntype=form\nsave_pos=1\n", false, {noKey, noKey}},
      {"[f]\ntype=form\n[marks]\ntype=pop_menu\nfavorite=1\nglob_action=nil\ncaption=Add\naction=nil\n",
       false,
       {"d.txt\r\nReadFavorite. Укажите путь в реестре (reg_dat для form)", noKey}},
      {"[f]\ntype=form\nsave_pos=1\nreg_dat=k\n", true,
       {"Настройки не сохранены: не удалось записать файл " + config.SettingsFile()}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Description);
    std::filesystem::remove_all(config.Native() + "kvarnel");
    if (c.FolderInTheFilesPlace) std::filesystem::create_directories(config.SettingsFile());
    messages.Messages.clear();
    {
      auto stract = Build(c.Description);
      stract->AddFavorite("a=page*1");
      stract->AddFavorite("b=page*2");
    }
    // The favourite additions without a favourites menu are said apart.
    std::erase_if(messages.Messages, [](const std::string& m) { return m.find("AddFavorite") != std::string::npos; });
    EXPECT_EQ(messages.Messages, c.Messages);
  }
}

}  // namespace
}  // namespace kv
