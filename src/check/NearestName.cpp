#include "NearestName.h"

#include <algorithm>

#include "util/Cp1251.h"

namespace kv {
namespace {

std::size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string NearestName(const std::string& written, const std::vector<std::string>& known) {
  // Names of descriptions are short; anything long is no typo of them.
  constexpr std::size_t kLongest = 64;
  const std::string lower = LowerCase(written);
  if (lower.empty() || lower.size() > kLongest) return {};
  std::string best;
  std::size_t bestDistance = 3;
  for (const std::string& name : known) {
    // Lengths that far apart are farther apart than the best so far.
    const std::size_t apart = name.size() > lower.size() ? name.size() - lower.size() : lower.size() - name.size();
    if (apart >= bestDistance) continue;
    const std::size_t distance = EditDistance(lower, LowerCase(name));
    if (distance < bestDistance && distance * 2 < std::max(lower.size(), name.size())) {
      best = name;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace kv
