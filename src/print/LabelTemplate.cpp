/*
 * FormatLabel scans the template once and hands each argument to Integer or Number, which both
 * print through Fixed.
 */
#include "LabelTemplate.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace kv {
namespace {

std::string Fixed(double value, int decimals) {
  // Infinity and NaN print as "0".
  if (!std::isfinite(value)) return "0";
  char text[64];
  // The numbers of the preview are zooms and page counts: far inside what
  // 64 characters hold at 20 decimals, but a huge one is cut, not overrun.
  std::snprintf(text, sizeof text, "%.*f", decimals, std::clamp(value, -1e30, 1e30));
  return text;
}

std::string Integer(const TLabelArgument& argument) {
  if (const auto* whole = std::get_if<long long>(&argument)) return std::to_string(*whole);
  // A double is truncated toward zero: 2.7 gives "2" and -2.7 gives "-2".
  return Fixed(std::trunc(std::get<double>(argument)), 0);
}

std::string Number(const TLabelArgument& argument, int decimals) {
  const double value =
      std::holds_alternative<double>(argument) ? std::get<double>(argument) : static_cast<double>(std::get<long long>(argument));
  return Fixed(value, decimals);
}

}  // namespace

std::string FormatLabel(const std::string& templ, const std::vector<TLabelArgument>& arguments) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t at = 0; at < templ.size();) {
    const char c = templ[at++];
    if (c != '%') {
      out += c;
      continue;
    }
    if (at < templ.size() && templ[at] == '%') {
      out += '%';
      ++at;
      continue;
    }
    const std::size_t start = at - 1;
    int decimals = 6;
    if (at < templ.size() && templ[at] == '.') {
      ++at;
      decimals = 0;
      while (at < templ.size() && std::isdigit(static_cast<unsigned char>(templ[at])))
        decimals = std::min(decimals * 10 + (templ[at++] - '0'), 20);
    }
    // Upper-case letters count too, so "%D" works as "%d".
    const char type = at < templ.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(templ[at]))) : 0;
    const bool known = type == 'd' || type == 'f' || type == 's';
    if (!known || next >= arguments.size()) {
      // Copies from the '%' up to, but not including, the type letter; the next pass copies that
      // letter as plain text. So "%x" gives "%x", and "%d" with no argument left gives "%d".
      out += templ.substr(start, at - start);
      continue;
    }
    ++at;
    const TLabelArgument& argument = arguments[next++];
    if (type == 'f') out += Number(argument, decimals);
    else if (type == 'd' || std::holds_alternative<long long>(argument)) out += Integer(argument);
    else out += Number(argument, 6);
  }
  return out;
}

}  // namespace kv
