// Shared fixtures: a temporary course folder, captured messages, raw packs.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "util/Messages.h"

namespace kv::test {

// A fresh folder that is removed again. It becomes the program's folder and
// the pack's folder, with no pack open, as when the player starts on it.
class TTempCourse {
 public:
  TTempCourse();
  ~TTempCourse();
  TTempCourse(const TTempCourse&) = delete;
  TTempCourse& operator=(const TTempCourse&) = delete;

  const std::string& Native() const { return FNative; }  // ends in '/'
  // Writes a file below the folder (relative path with '/', UTF-8), creating folders.
  std::string Write(const std::string& relative, const std::string& bytes) const;
  // Makes the folder `relative` (created) the program's folder, so that the
  // rest of the temporary folder lies outside the course; returns its native
  // path, ending in '/'.
  std::string Enter(const std::string& relative) const;

 private:
  std::string FNative;
};

// While it lives, saved settings (window positions, favourites) go to a
// fresh folder of its own, the XDG config folder.
class TTempConfig {
 public:
  TTempConfig();
  ~TTempConfig();
  TTempConfig(const TTempConfig&) = delete;
  TTempConfig& operator=(const TTempConfig&) = delete;

  const std::string& Native() const { return FNative; }  // ends in '/'
  // The settings file the player keeps there.
  std::string SettingsFile() const { return FNative + "kvarnel/kvarnel.ini"; }

 private:
  std::string FNative;
  std::string FOld;
  bool FHadOld = false;
};

// The script's answers to the dialogs, in order.
class TScriptedAnswers {
 public:
  explicit TScriptedAnswers(std::deque<std::optional<std::string>> answers) : FAnswers(std::move(answers)) {
    FOld = SetAnswerSource([this](const std::string&) -> std::optional<std::string> {
      if (FAnswers.empty()) return std::nullopt;
      std::optional<std::string> answer = FAnswers.front();
      FAnswers.pop_front();
      return answer;
    });
  }
  ~TScriptedAnswers() { SetAnswerSource(FOld); }

 private:
  std::deque<std::optional<std::string>> FAnswers;
  TAnswerSource FOld;
};

// Collects every message shown while it lives.
class TMessageCapture {
 public:
  TMessageCapture();
  ~TMessageCapture();
  std::vector<std::string> Messages;  // UTF-8

 private:
  TMessageSink FOld;
};

// A pack entry written exactly as given, for packs no writer would make.
struct TRawEntry {
  std::string Name;
  std::int32_t Size;
  std::int32_t Offset;
  std::uint8_t Flag;
};

// Header ("KVQ", directory offset) + data + the given directory entries.
std::string RawPack(const std::string& data, const std::vector<TRawEntry>& entries);

std::string ReadFile(const std::string& nativePath);

// UTF-8 to Windows-1251, for fixtures written in this source's encoding.
std::string W(const std::string& utf8);

// `text` `times` over, for pages and files of a size a fault shows in.
std::string Repeat(const std::string& text, int times);

}  // namespace kv::test
