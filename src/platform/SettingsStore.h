// The values descriptions keep between runs (window positions, favourites):
// one INI file per user under the XDG config folder, a group per key that a
// description names. Names compare without regard to letter case, as course
// authors expect of them. The file is replaced whole once the new one is
// written in full, so a crash while writing never leaves it cut short; a
// file that cannot be read, or that was mangled by hand, is taken as empty
// and replaced by a sound one at the next write.
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <string>

class QSettings;

namespace kv {

class TSettingsStore {
 public:
  // The group of `key` (Windows-1251, such as "Software\Kvarnel\Demo").
  explicit TSettingsStore(const std::string& key);
  ~TSettingsStore();
  TSettingsStore(const TSettingsStore&) = delete;
  TSettingsStore& operator=(const TSettingsStore&) = delete;

  // Values are Windows-1251 text; none when the name holds no value.
  std::optional<std::string> Read(const std::string& name);
  void Write(const std::string& name, const std::string& value);
  void Remove(const std::string& name);
  // Puts what was written and removed into the file; false when the file
  // could not be written (it stays as it was then).
  bool Flush();

  // The file.
  static QString FilePath();

 private:
  void Open();

  std::string FKey;
  std::unique_ptr<QSettings> FSettings;
  // The file could not be read or was broken: it counts as empty.
  bool FIgnored = false;
  // A broken file was dropped for the sound one this store writes.
  bool FReplacing = false;
};

}  // namespace kv
