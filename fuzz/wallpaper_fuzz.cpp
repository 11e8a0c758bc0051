// The input is a desktop name, a picture path and an XFCE property listing,
// separated by NUL bytes. Whatever the path holds, it reaches the Plasma
// script only as one string literal that reads back as the path's URL, and
// the URL holds only plain characters; XFCE calls come only from listed backdrops.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "platform/WallpaperPlan.h"

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  std::abort();
}

// Reads back a literal of JsStringLiteral, refusing anything that would end it early.
std::string ReadLiteral(const std::string& literal) {
  if (literal.size() < 2 || literal.front() != '"' || literal.back() != '"') std::abort();
  std::string text;
  for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
    const auto byte = static_cast<unsigned char>(literal[i]);
    if (byte == '"' || byte == '\'' || byte < 0x20 || byte == 0x7F) std::abort();
    if (byte == 0xE2 && literal.compare(i, 2, "\xE2\x80") == 0 && i + 2 + 1 < literal.size() &&
        (static_cast<unsigned char>(literal[i + 2]) & 0xFE) == 0xA8)
      std::abort();
    if (byte != '\\') {
      text += literal[i];
      continue;
    }
    if (++i + 1 >= literal.size()) std::abort();
    if (literal[i] == 'x') {
      if (i + 2 + 1 >= literal.size()) std::abort();
      text += static_cast<char>(HexValue(literal[i + 1]) * 16 + HexValue(literal[i + 2]));
      i += 2;
    } else if (literal[i] == 'u') {
      if (literal.compare(i, 5, "u2028") == 0) text += "\xE2\x80\xA8";
      else if (literal.compare(i, 5, "u2029") == 0) text += "\xE2\x80\xA9";
      else std::abort();
      i += 4;
    } else {
      text += literal[i];
    }
  }
  return text;
}

std::string ReadUrl(const std::string& url) {
  if (url.rfind("file://", 0) != 0) std::abort();
  std::string path;
  for (std::size_t i = 7; i < url.size(); ++i) {
    const char c = url[i];
    if (c != '%') {
      if (!std::isalnum(static_cast<unsigned char>(c)) && std::string("-._~/").find(c) == std::string::npos)
        std::abort();
      path += c;
      continue;
    }
    if (i + 2 >= url.size()) std::abort();
    path += static_cast<char>(HexValue(url[i + 1]) * 16 + HexValue(url[i + 2]));
    i += 2;
  }
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string desktop = kv::fuzz::InputPart(input, 0);
  const std::string path = kv::fuzz::InputPart(input, 1);
  const std::string listing = kv::fuzz::InputPart(input, 2);

  if (ReadLiteral(kv::JsStringLiteral(path)) != path) std::abort();
  if (ReadUrl(kv::FileUrl(path)) != path) std::abort();

  const kv::TWallpaperPlan plan = kv::PlanWallpaper(desktop, path, size % 2 == 0);
  if (plan.Tools.empty() != plan.Calls.empty()) std::abort();

  const std::vector<kv::TWallpaperCall> calls = kv::XfceWallpaperCalls(listing, path, false);
  if (calls.size() % 2 != 0) std::abort();
  for (std::size_t i = 0; i < calls.size(); i += 2) {
    const std::vector<std::string>& set = calls[i].Arguments;
    if (set.size() != 6 || set[5] != path || !calls[i].Essential) std::abort();
    const std::string& property = set[3];
    if (property.front() != '/' || !property.ends_with("/last-image")) std::abort();
    if (property.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) std::abort();
    if (listing.find(property) == std::string::npos) std::abort();
  }
  return 0;
}
