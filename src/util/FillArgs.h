// Places values into a message whose words may come in another order in
// another language: "%1".."%9" stand for the values, in any order.
#pragma once

#include <initializer_list>
#include <string>

namespace kv {

// Replaces each "%N" (N from 1 to 9) by the N-th value, in one pass: a value
// that holds "%2" itself (a file name may) stays as it is. A "%N" without a
// value is left in the text.
std::string FillArgs(const std::string& text, std::initializer_list<std::string> values);

}  // namespace kv
