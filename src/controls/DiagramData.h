// The data of the bar diagram without Qt: name=value lines read into bars,
// the common maximum, and where a bar's parts lie, so that the arithmetic is
// tested and fuzzed alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// One bar as a data file gives it.
struct TDiagramEntry {
  std::string Name;       // the text before the first "=", as written
  double Value = 0;       // what the bar's length shows
  std::string ValueText;  // the value as the file writes it (trimmed), "0" for one that is no number
};

struct TDiagramData {
  std::vector<TDiagramEntry> Entries;  // in file order
  double Largest = 0;                  // the largest value, never below 0
  std::size_t LeftOut = 0;             // lines past the most bars a diagram takes
};

// A diagram of more bars than this is no chart anyone reads; the lines beyond
// are left out (and the user told) rather than spending memory on them.
constexpr std::size_t kMaxDiagramBars = 50000;

// A decimal number with either separator, "2,5" or "2.5", whatever the
// machine's own; an optional sign and exponent; blanks around it ignored.
// None for anything else, and for a number no double holds.
std::optional<double> ParseDiagramValue(std::string_view text);

// The shortest general decimal form of a value, up to 15 significant digits,
// with a decimal point.
std::string FormatDiagramValue(double value);

// The bars of a data file's lines. Lines with the same name (letter case
// ignored) all show the value of the first of them; blank lines give no bar.
TDiagramData ReadDiagramLines(const std::vector<std::string>& lines);

// A rectangle as the bars lay out: right and bottom edges exclusive.
struct TBarRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Empty() const { return Right <= Left || Bottom <= Top; }
  bool operator==(const TBarRect&) const = default;
};

struct TBarLayout {
  double Scale = 0;  // pixels per unit of value
  TBarRect Text;     // the caption and the value text
  TBarRect Bar;      // the coloured bar; empty for a value of 0 or below
  TBarRect Stripe;   // the separator along the bottom
};

// Where the parts of a bar `width` x `height` lie, with `border` pixels of
// inner margin and a stripe `stripe` pixels high. The scale puts `max` at the
// width less both borders; the bar runs from the border to the scaled value
// rounded half to even.
TBarLayout LayoutBar(int width, int height, int border, int stripe, double max, double value);

}  // namespace kv
