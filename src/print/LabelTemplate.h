// The captions of the preview's labels are format templates written in the
// description ("Страница %d из %d", "%.0f"): the window fills them with its
// numbers. A directive that does not fit its number, or has none left, is
// written as it stands, so a mistyped caption still shows what it can.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace kv {

using TLabelArgument = std::variant<long long, double>;

// %d takes an integer, %f a number with six decimals, %.Nf with N (at most
// 20), %s either as text, %% one percent sign. Text is Windows-1251.
std::string FormatLabel(const std::string& templ, const std::vector<TLabelArgument>& arguments);

}  // namespace kv
