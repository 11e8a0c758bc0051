/*
 * Substitutes values for the markers "%1".."%9" in one left-to-right pass.
 */
#include "FillArgs.h"

#include <vector>

namespace kv {

std::string FillArgs(const std::string& text, std::initializer_list<std::string> values) {
  const std::vector<std::string> value(values);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool marker = text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9';
    // A non-marker gets n = value.size(), so it takes the copy branch like a marker without a
    // value: with two values, "%3" is copied as written.
    const std::size_t n = marker ? static_cast<std::size_t>(text[i + 1] - '1') : value.size();
    if (n >= value.size()) {
      out += text[i];
      continue;
    }
    out += value[n];
    ++i;
  }
  return out;
}

}  // namespace kv
