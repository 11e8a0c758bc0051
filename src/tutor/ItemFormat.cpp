/*
 * Expands a printf-like template into text. FormatText walks the template byte by byte: it copies
 * plain bytes, turns "%%" into one percent sign, and hands every other '%' to TTemplateReader,
 * which parses it into a TDirective. The argument used is the directive's explicit index, or else
 * the one after the argument used last. It must match the type letter, and Pad then widens it with
 * spaces. Every fault raises EConvertError quoting the template name and the directive's text.
 */
#include "ItemFormat.h"

#include <cctype>

#include "util/Cp1251.h"
#include "util/Errors.h"
#include "util/uUtils.h"

namespace kv {
namespace {

// A directive: % [index ":"] ["-"] [width] ["." precision] type.
struct TDirective {
  std::size_t Index = 0;
  bool HasIndex = false;
  bool LeftAlign = false;
  std::size_t Width = 0;
  bool HasPrecision = false;
  std::size_t Precision = 0;
  char Type = 0;
};

// Reads the directives of one template and says what is wrong with one, naming the template.
class TTemplateReader {
 public:
  TTemplateReader(const std::string& templ, const std::string& name) : FText(templ), FName(name) {}

  // The directive whose '%' is at `start`; `at` ends up past its type letter.
  TDirective Read(std::size_t start, std::size_t& at) const {
    TDirective directive;
    // The leading digits are either an index or a width; only a following ':' tells which. Without
    // one, `at` goes back to just past '%' so the same digits are read again as the width.
    // Example: "%5s" reads 5, finds 's', rewinds, and gets width 5; "%1:d" gets index 1.
    const std::size_t number = ReadNumber(start, at);
    if (at < FText.size() && FText[at] == ':') {
      directive.Index = number;
      directive.HasIndex = true;
      ++at;
    } else {
      at = start + 1;
    }
    if (at < FText.size() && FText[at] == '-') {
      directive.LeftAlign = true;
      ++at;
    }
    directive.Width = ReadNumber(start, at);
    if (at < FText.size() && FText[at] == '.') {
      ++at;
      directive.HasPrecision = true;
      directive.Precision = ReadNumber(start, at);
    }
    // A '%' at the very end of the template, or one followed only by flags and digits, has no type
    // letter.
    if (at >= FText.size()) throw Fault(start, at, "не закончена");
    // The type is lowercased, so %S and %D work like %s and %d.
    directive.Type = static_cast<char>(std::tolower(static_cast<unsigned char>(FText[at++])));
    return directive;
  }

  // `what` is UTF-8 (this file's literals).
  EConvertError Fault(std::size_t start, std::size_t end, const std::string& what) const {
    return EConvertError(Utf8ToCp1251("Шаблон ") + DisplayPath(FName) + Utf8ToCp1251(": директива \"") +
                         FText.substr(start, end - start) + "\" " + Utf8ToCp1251(what));
  }

 private:
  std::size_t ReadNumber(std::size_t start, std::size_t& at) const {
    std::size_t value = 0;
    while (at < FText.size() && std::isdigit(static_cast<unsigned char>(FText[at]))) {
      value = value * 10 + static_cast<std::size_t>(FText[at++] - '0');
      // Checked after each digit, so the value cannot overflow and a width stays below about
      // 100000 spaces; the quoted directive ends at the digit that passed the limit.
      if (value > 100000) throw Fault(start, at, "со слишком большим числом");
    }
    return value;
  }

  // Both fields are references, so a reader must not outlive the template or the name; FormatText
  // keeps its reader local.
  const std::string& FText;
  const std::string& FName;
};

std::string Pad(std::string text, const TDirective& directive) {
  // A width of 0, or text already as wide, leaves the text as it is; Pad only widens and never
  // cuts.
  if (text.size() >= directive.Width) return text;
  const std::string fill(directive.Width - text.size(), ' ');
  return directive.LeftAlign ? text + fill : fill + text;
}

}  // namespace

std::string FormatText(const std::string& templ, const std::vector<TFormatArgument>& arguments,
                       const std::string& templateName, std::size_t maxBytes) {
  const TTemplateReader reader(templ, templateName);
  std::string out;
  std::size_t next = 0;
  for (std::size_t at = 0; at < templ.size();) {
    // The limit is checked before each template byte, so one padded directive may pass it; the
    // next step then cuts the output back to exactly maxBytes.
    if (out.size() >= maxBytes) {
      out.resize(maxBytes);
      return out;
    }
    const std::size_t start = at;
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
    const TDirective directive = reader.Read(start, at);
    const std::size_t index = directive.HasIndex ? directive.Index : next;
    // Later directives without an index go on from here: in "%2:s %d" the %d takes argument 3.
    next = index + 1;
    if (index >= arguments.size())
      throw reader.Fault(start, at, "ссылается на аргумент " + std::to_string(index) + " (счёт с 0), а их всего " +
                                        std::to_string(arguments.size()));
    const TFormatArgument& argument = arguments[index];
    const bool isText = std::holds_alternative<std::string>(argument);
    if (directive.Type == 's' && isText) {
      std::string text = std::get<std::string>(argument);
      // Precision only shortens text, by bytes, so a multi-byte character can be cut.
      if (directive.HasPrecision && text.size() > directive.Precision) text.resize(directive.Precision);
      out += Pad(text, directive);
    } else if ((directive.Type == 'd' || directive.Type == 'u') && !isText) {
      // %u is handled exactly like %d, so a negative number keeps its minus sign.
      out += Pad(std::to_string(std::get<long long>(argument)), directive);
    } else if (directive.Type == 's' || directive.Type == 'd' || directive.Type == 'u') {
      throw reader.Fault(start, at, "не подходит к аргументу " + std::to_string(index) +
                                        (isText ? ": это текст, нужна %s" : ": это число, нужна %d"));
    } else {
      throw reader.Fault(start, at, "неизвестна (бывают %s, %d и %%)");
    }
  }
  return out;
}

}  // namespace kv
