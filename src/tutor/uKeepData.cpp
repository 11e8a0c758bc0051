/*
 * Looks options up by key: Line finds the first matching line, and Text and Integer both read that
 * line's value through it.
 */
#include "uKeepData.h"

#include "util/Cp1251.h"
#include "util/Errors.h"
#include "util/uUtils.h"

namespace kv {

int TKeepData::Line(const std::string& key) const {
  for (std::size_t i = 0; i < FLines.size(); ++i) {
    const std::size_t eq = FLines[i].find('=');
    if (eq != std::string::npos && SameText(FLines[i].substr(0, eq), key)) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::string TKeepData::Text(const std::string& key) const {
  const int line = Line(key);
  if (line == 0) return {};
  const std::string& text = FLines[static_cast<std::size_t>(line) - 1];
  return text.substr(text.find('=') + 1);
}

std::optional<int> TKeepData::Integer(const std::string& key) const {
  // A value that StrToInt rejects with EConvertError becomes none; other exceptions pass through.
  try {
    return StrToInt(Text(key));
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

}  // namespace kv
