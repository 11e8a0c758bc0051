#include "DiagramData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>

#include "util/Cp1251.h"
#include "util/uUtils.h"

namespace kv {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Pixel figures are kept far inside int, so that no sum of them overflows.
constexpr int kPixelBound = 1 << 24;

int Pixels(int value, int low) { return std::clamp(value, low, kPixelBound); }

}  // namespace

std::optional<double> ParseDiagramValue(std::string_view text) {
  const std::string trimmed = Trim(std::string(text));
  // The number in the form std::from_chars reads: no '+', a decimal point.
  std::string number;
  number.reserve(trimmed.size());
  std::size_t at = 0;
  if (at < trimmed.size() && (trimmed[at] == '+' || trimmed[at] == '-')) {
    if (trimmed[at] == '-') number += '-';
    ++at;
  }
  // Copies the digits from `at` on; whether there were any.
  auto takeDigits = [&] {
    const std::size_t from = at;
    while (at < trimmed.size() && IsDigit(trimmed[at])) number += trimmed[at++];
    return at > from;
  };
  bool digits = takeDigits();
  if (at < trimmed.size() && (trimmed[at] == ',' || trimmed[at] == '.')) {
    number += '.';
    ++at;
    digits = takeDigits() || digits;
  }
  if (!digits) return std::nullopt;
  if (at < trimmed.size() && (trimmed[at] == 'e' || trimmed[at] == 'E')) {
    number += 'e';
    ++at;
    if (at < trimmed.size() && (trimmed[at] == '+' || trimmed[at] == '-')) number += trimmed[at++];
    if (!takeDigits()) return std::nullopt;
  }
  if (at != trimmed.size()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string FormatDiagramValue(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  return std::string(buffer, result.ptr);
}

TDiagramData ReadDiagramLines(const std::vector<std::string>& lines) {
  TDiagramData data;
  // The first line of each name, by its name with letter case ignored.
  std::unordered_map<std::string, std::size_t> first;
  for (const std::string& line : lines) {
    if (Trim(line).empty()) continue;
    if (data.Entries.size() == kMaxDiagramBars) {
      ++data.LeftOut;
      continue;
    }
    TDiagramEntry entry;
    const std::size_t equals = line.find('=');
    entry.Name = line.substr(0, equals);
    const auto [known, isNew] = first.try_emplace(LowerCase(entry.Name), data.Entries.size());
    if (isNew) {
      const std::string written = equals == std::string::npos ? std::string() : Trim(line.substr(equals + 1));
      const std::optional<double> value = ParseDiagramValue(written);
      entry.Value = value.value_or(0);
      entry.ValueText = value ? written : "0";
      data.Largest = std::max(data.Largest, entry.Value);
    } else {
      entry.Value = data.Entries[known->second].Value;
      entry.ValueText = data.Entries[known->second].ValueText;
    }
    data.Entries.push_back(std::move(entry));
  }
  return data;
}

TBarLayout LayoutBar(int width, int height, int border, int stripe, double max, double value) {
  const int w = Pixels(width, 0);
  const int h = Pixels(height, 0);
  const int b = Pixels(border, -kPixelBound);
  const int s = Pixels(stripe, -kPixelBound);
  TBarLayout layout;
  const bool scaled = max != 0 && std::isfinite(max);
  layout.Scale = scaled ? (double(w) - 2.0 * b) / max : 0;
  // The share of the maximum first: the scale of a tiny maximum overflows,
  // while the largest value's share is 1 however small it is.
  const double end = scaled ? (double(w) - 2.0 * b) * (value / max) : 0;
  // A value of 0 or below draws no bar: its right edge would lie left of its
  // left one. One beyond any width ends far outside, where painting clips it.
  int right = b;
  if (value > 0 && !std::isnan(end))
    right = std::max(b, static_cast<int>(std::nearbyint(std::clamp(end, -double(kPixelBound), double(kPixelBound)))));
  layout.Bar = {b, b, right, h - b - s};
  layout.Text = {b + 5, b, w - 2 * b, h - b - s};
  layout.Stripe = {0, h - s, w, h};
  return layout;
}

}  // namespace kv
