// The per-user store of saved window positions and favourites.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "platform/SettingsStore.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Values come back under their key, whatever the letter case of the key and
// the name; keys keep their values apart; a removed value is gone.
TEST(SettingsStore, ValuesComeBackUnderTheirKeyWhateverTheCase) {
  const test::TTempConfig config;
  {
    TSettingsStore store(test::W("Software\\Квар/Демо"));
    store.Write("pos_frmMain", test::W("20;10;800;600;0"));
    store.Write("favorite_0", test::W("Вода=page*3"));
    EXPECT_TRUE(store.Flush());
  }
  TSettingsStore same(test::W("SOFTWARE\\квар\\демо"));
  EXPECT_EQ(same.Read("POS_FRMMAIN"), test::W("20;10;800;600;0"));
  EXPECT_EQ(same.Read("favorite_0"), test::W("Вода=page*3"));
  EXPECT_EQ(same.Read("favorite_1"), std::nullopt);
  EXPECT_EQ(TSettingsStore("Software\\Other").Read("favorite_0"), std::nullopt);
  same.Remove("favorite_0");
  EXPECT_TRUE(same.Flush());
  EXPECT_EQ(TSettingsStore(test::W("Software\\Квар\\Демо")).Read("favorite_0"), std::nullopt);
  EXPECT_EQ(TSettingsStore::FilePath().toStdString(), config.SettingsFile());
}

// The new file is written beside the old one and put in its place whole: a
// link to the old file still holds the old content in full, and nothing is
// left beside it.
TEST(SettingsStore, TheFileIsReplacedWholeNotRewrittenInPlace) {
  const test::TTempConfig config;
  TSettingsStore first("k");
  first.Write("a", "1");
  ASSERT_TRUE(first.Flush());
  const std::string old = test::ReadFile(config.SettingsFile());
  fs::create_hard_link(config.SettingsFile(), config.Native() + "old.ini");
  TSettingsStore second("k");
  second.Write("a", std::string(5000, 'x'));
  ASSERT_TRUE(second.Flush());
  EXPECT_EQ(test::ReadFile(config.Native() + "old.ini"), old);
  for (const auto& entry : fs::directory_iterator(config.Native() + "kvarnel"))
    EXPECT_TRUE(entry.path().filename() == "kvarnel.ini" || entry.path().filename() == "kvarnel.ini.lock")
        << entry.path();
}

// A file mangled by hand or that cannot be read counts as empty and never
// stops the player; the next write leaves a sound file with only what it
// wrote, or says it could not.
TEST(SettingsStore, ABrokenOrUnreadableFileIsIgnored) {
  struct TCase {
    const char* Name;
    std::string Content;  // empty: a folder stands in the file's place
    bool Writable;
  };
  const TCase cases[] = {
      {"unclosed section", "[k\nfavorite_0=a=b\n", true},
      {"binary junk", std::string("[k]\nfavorite_0=a\n\0\1\2\xff\xfe[z]\n", 26), true},
      {"nothing but binary", std::string("\xff\xfe\0\0\x80junk", 9), true},
      {"a folder", "", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const test::TTempConfig config;
    fs::create_directories(config.Native() + "kvarnel");
    if (c.Content.empty()) fs::create_directories(config.SettingsFile());
    else std::ofstream(config.SettingsFile(), std::ios::binary) << c.Content;
    TSettingsStore store("k");
    EXPECT_EQ(store.Read("favorite_0"), std::nullopt);
    store.Write("pos_x", "1;2;3;4;0");
    EXPECT_EQ(store.Flush(), c.Writable);
    if (!c.Writable) continue;
    TSettingsStore again("k");
    EXPECT_EQ(again.Read("pos_x"), "1;2;3;4;0");
    EXPECT_EQ(again.Read("favorite_0"), std::nullopt);
    EXPECT_EQ(test::ReadFile(config.SettingsFile()).find("junk"), std::string::npos);
  }
}

}  // namespace
}  // namespace kv
