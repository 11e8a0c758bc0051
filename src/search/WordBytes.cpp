#include "WordBytes.h"

#include "util/Cp1251.h"

namespace kv {

TWordBytes::TWordBytes() {
  for (int b = 0; b < 256; ++b) {
    const char32_t code = Cp1251ToUnicode(static_cast<unsigned char>(b));
    const bool latinOrDigit = (code >= U'a' && code <= U'z') || (code >= U'A' && code <= U'Z') ||
                              (code >= U'0' && code <= U'9');
    // Whatever Windows-1251 carries of the Cyrillic block is a letter (the
    // Ukrainian, Belarusian and Serbian ones as well).
    const bool cyrillic = code >= 0x0400 && code <= 0x04FF;
    FKind[static_cast<std::size_t>(b)] = cyrillic ? kCyrillic : latinOrDigit ? kLatinOrDigit : kOther;
  }
}

const TWordBytes& TWordBytes::Get() {
  static const TWordBytes bytes;
  return bytes;
}

bool TWordBytes::HasCyrillic(std::string_view text) const {
  for (char c : text)
    if (Cyrillic(c)) return true;
  return false;
}

std::size_t TWordBytes::WordEnd(std::string_view text, std::size_t at) const {
  while (at < text.size() && Word(text[at])) ++at;
  return at;
}

}  // namespace kv
