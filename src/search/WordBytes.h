// Which Windows-1251 bytes make up words: Latin letters, digits and every
// Cyrillic letter the encoding holds.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace kv {

class TWordBytes {
 public:
  static const TWordBytes& Get();

  bool Word(char c) const { return FKind[static_cast<unsigned char>(c)] != 0; }
  bool Cyrillic(char c) const { return FKind[static_cast<unsigned char>(c)] == kCyrillic; }
  bool HasCyrillic(std::string_view text) const;
  // The end of the word that goes on at `at` (`at` itself when no word does).
  std::size_t WordEnd(std::string_view text, std::size_t at) const;

 private:
  TWordBytes();
  enum : unsigned char { kOther, kLatinOrDigit, kCyrillic };
  std::array<unsigned char, 256> FKind{};
};

}  // namespace kv
