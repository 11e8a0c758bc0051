/*
 * Implements the shared test fixtures: temporary course and settings folders that are removed
 * again, a capture of shown messages, and hand-built packs. A course fixture makes its folder, or
 * a subfolder named to Enter, the program's folder and reopens the pack from there, as on a fresh
 * start. The settings fixture and the message capture save what they replace and restore it when
 * destroyed, so they can nest.
 */
#include "TestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>

#include "pack/gPack.h"
#include "util/Cp1251.h"
#include "util/uUtils.h"

namespace fs = std::filesystem;

namespace kv::test {

namespace {

// As at start-up: no pack open, names taken against the new folder.
void StartOn(const std::string& native) {
  // The folder is set first so that ProgramFolder() below already names it; the pack left open
  // before is closed before the new folder's interface pack is opened.
  SetProgramFolder(native);
  ClosePack();
  OpenPack(ProgramFolder() + "interface.dat");
}

}  // namespace

TTempCourse::TTempCourse() {
  std::string pattern = (fs::temp_directory_path() / "kvtest.XXXXXX").string();
  FNative = std::string(mkdtemp(pattern.data())) + "/";
  StartOn(FNative);
}

std::string TTempCourse::Enter(const std::string& relative) const {
  const std::string native = FNative + relative + "/";
  fs::create_directories(native);
  StartOn(native);
  return native;
}

TTempCourse::~TTempCourse() {
  // Errors from removal go into `error` and are ignored, as a leftover folder must not fail a
  // test.
  std::error_code error;
  fs::remove_all(FNative, error);
}

std::string TTempCourse::Write(const std::string& relative, const std::string& bytes) const {
  const fs::path path = fs::path(FNative) / relative;
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

TTempConfig::TTempConfig() {
  std::string pattern = (fs::temp_directory_path() / "kvconfig.XXXXXX").string();
  FNative = std::string(mkdtemp(pattern.data())) + "/";
  if (const char* old = getenv("XDG_CONFIG_HOME")) {
    FOld = old;
    FHadOld = true;
  }
  setenv("XDG_CONFIG_HOME", FNative.c_str(), 1);
}

TTempConfig::~TTempConfig() {
  if (FHadOld) setenv("XDG_CONFIG_HOME", FOld.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
  std::error_code error;
  fs::remove_all(FNative, error);
}

TMessageCapture::TMessageCapture()
    : FOld(SetMessageSink([this](const std::string& text) { Messages.push_back(Cp1251ToUtf8(text)); })) {}

TMessageCapture::~TMessageCapture() { SetMessageSink(std::move(FOld)); }

std::string RawPack(const std::string& data, const std::vector<TRawEntry>& entries) {
  auto le = [](std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  std::string pack = "KVQ";
  le(pack, 0, 4);
  // The header is 3 signature bytes, 4 zero bytes and the 8-byte directory offset, 15 bytes in
  // all, so the directory starts right after the data: 10 bytes of data put it at 25.
  le(pack, 15 + data.size(), 8);
  pack += data;
  for (const TRawEntry& entry : entries) {
    // Each entry is a one-byte name length (only its low byte), the name, then size and offset as
    // 4 little-endian bytes each and one flag byte.
    pack += static_cast<char>(entry.Name.size());
    pack += entry.Name;
    le(pack, static_cast<std::uint32_t>(entry.Size), 4);
    le(pack, static_cast<std::uint32_t>(entry.Offset), 4);
    pack += static_cast<char>(entry.Flag);
  }
  return pack;
}

std::string ReadFile(const std::string& nativePath) {
  std::ifstream in(nativePath, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string W(const std::string& utf8) { return Utf8ToCp1251(utf8); }

std::string Repeat(const std::string& text, int times) {
  std::string out;
  // A negative count reserves nothing and skips the loop, giving an empty string; Repeat("ab", 3)
  // reserves 6 bytes and returns "ababab".
  out.reserve(text.size() * static_cast<std::size_t>(std::max(times, 0)));
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

}  // namespace kv::test
