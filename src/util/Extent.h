// Sizes and positions of controls as descriptions give them: any 32-bit
// integer, where sums and products of such numbers overflow. Computed in a
// wider type and clamped to what a screen could ever show.
#pragma once

#include <algorithm>

namespace kv {

// Far beyond any screen, and the largest size a widget may have.
constexpr long long kMaxExtent = 16777215;

// A position, clamped to ±kMaxExtent.
constexpr int ClampPosition(long long value) { return static_cast<int>(std::clamp(value, -kMaxExtent, kMaxExtent)); }

// A width or height, clamped to 0..kMaxExtent.
constexpr int ClampSize(long long value) { return static_cast<int>(std::clamp(value, 0LL, kMaxExtent)); }

// A window's width or height: never smaller than what can be grabbed and
// resized, nor larger than a screen could show.
constexpr int ClampFormSize(long long value) { return std::clamp(ClampSize(value), 40, 16384); }

}  // namespace kv
