// What an interpreter keeps for its form between runs: the form's bounds and
// the favourites of its favourites menus, as values under the key its form
// section names in reg_dat.
#include <QRect>

#include "form/skForm.h"
#include "platform/ScreenPlacement.h"
#include "platform/SettingsStore.h"
#include "platform/TextCodec.h"
#include "platform/Translation.h"
#include "skUseStract.h"
#include "util/Cp1251.h"
#include "util/Errors.h"
#include "util/Extent.h"
#include "util/FillArgs.h"
#include "util/Messages.h"
#include "util/uUtils.h"

namespace kv {
namespace {

// Favourites are written as favorite_0 onward; a longer list left from an
// earlier run is cleared up to here. One more value is read than written.
constexpr int kSavedFavorites = 20;

std::string FavoriteName(int n) { return "favorite_" + std::to_string(n); }

// A store that could not be written is said, once per attempt: the user
// would otherwise find the window or the favourites gone next time.
void Flush(TSettingsStore& store) {
  if (store.Flush()) return;
  ShowMessage(FillArgs(TrText("SavedState", "Настройки не сохранены: не удалось записать файл %1"),
                       {FromQString(TSettingsStore::FilePath())}));
}

}  // namespace

std::string TSkStract::FormComponentName() const {
  if (!FForm->objectName().isEmpty()) return FromQString(FForm->objectName());
  // A window class's name without its namespace and its leading "T": frmMain.
  std::string name = FForm->metaObject()->className();
  if (const std::size_t colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
  if (name.size() > 1 && name[0] == 'T') name.erase(0, 1);
  return name;
}

bool TSkStract::HasRegKey(const char* operation) {
  if (!FRegKey.empty()) return true;
  ReportError(operation + Utf8ToCp1251(". Укажите путь в реестре (reg_dat для form)"));
  return false;
}

void TSkStract::WriteReg(const std::string& name, const std::string& value) {
  if (!HasRegKey("WriteReg")) return;
  TSettingsStore store(FRegKey);
  store.Write(name, value);
  Flush(store);
}

std::string TSkStract::ReadReg(const std::string& name) {
  if (!HasRegKey("WriteReg")) return {};
  return TSettingsStore(FRegKey).Read(name).value_or(std::string());
}

void TSkStract::SaveWindowPos() {
  if (!FForm) return;
  const QRect bounds = FForm->geometry();
  WriteReg("pos_" + FormComponentName(), std::to_string(bounds.y()) + ";" + std::to_string(bounds.x()) + ";" +
                                             std::to_string(bounds.width()) + ";" + std::to_string(bounds.height()) +
                                             ";" + (FForm->IsMaximised() ? "1" : "0"));
}

void TSkStract::RestoreWindowPos() {
  if (!FForm) return;
  const std::string name = "pos_" + FormComponentName();
  std::string rest = ReadReg(name);
  std::string fields[4];
  for (std::string& field : fields) field = SplitFirst(rest, ";");
  for (const std::string& field : fields)
    if (field.empty()) return;
  int top = 0, left = 0, width = 0, height = 0;
  try {
    top = StrToInt(fields[0]);
    left = StrToInt(fields[1]);
    width = StrToInt(fields[2]);
    height = StrToInt(fields[3]);
  } catch (const EConvertError& error) {
    throw EConvertError(name + ": " + error.what());
  }
  const QRect saved(ClampPosition(left), ClampPosition(top), ClampFormSize(width), ClampFormSize(height));
  FForm->PlaceAt(FitOnScreens(saved, AvailableScreens()));
}

void TSkStract::ReadFavorite() {
  if (FFavoriteMenus.empty()) return;
  if (!HasRegKey("ReadFavorite")) return;
  TSettingsStore store(FRegKey);
  for (int n = kSavedFavorites; n >= 0; --n)
    if (const auto entry = store.Read(FavoriteName(n)); entry && !entry->empty()) AddFavorite(*entry);
}

void TSkStract::SaveFavorites(bool free) {
  if (!FFavorites) return;
  // Said once, not once for every favourite.
  if (HasRegKey("WriteReg")) {
    TSettingsStore store(FRegKey);
    const int count = static_cast<int>(FFavorites->size());
    for (int i = 0; i < count; ++i) store.Write(FavoriteName(i), (*FFavorites)[static_cast<std::size_t>(i)]);
    if (count < kSavedFavorites && store.Read(FavoriteName(count)))
      for (int n = count; n < kSavedFavorites; ++n) store.Remove(FavoriteName(n));
    Flush(store);
  }
  if (free) FFavorites.reset();
}

}  // namespace kv
