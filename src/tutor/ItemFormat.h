// The printf-like item templates of list pages: %s takes a text, %d an
// integer, %% writes one percent sign, and an index before a colon (%1:d)
// picks an argument by its position from 0, later directives going on after it.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace kv {

using TFormatArgument = std::variant<std::string, long long>;

// Raises EConvertError, naming `templateName` and the directive, for a
// directive that does not fit its argument, points past the last one or is
// cut short by the end of the template. The text ends at `maxBytes`: a
// template of thousands of wide directives would otherwise make hundreds of
// megabytes.
std::string FormatText(const std::string& templ, const std::vector<TFormatArgument>& arguments,
                       const std::string& templateName, std::size_t maxBytes = std::string::npos);

}  // namespace kv
