/*
 * Collects findings in the order they are reported and writes them out for people (text) or tools
 * (JSON). Both outputs go through Sorted, which copies the findings and stable-sorts them by file
 * name, ignoring case, then by line. File names and texts are stored in Windows-1251 and turned
 * into UTF-8 only when written. ExitStatus comes from HasErrors and HasWarnings alone, so a report
 * with no findings returns 0.
 */
#include "CheckReport.h"

#include <algorithm>

#include "util/Cp1251.h"

namespace kv {
namespace {

const char* SeverityName(TSeverity severity) { return severity == TSeverity::Error ? "error" : "warning"; }

std::string JsonString(const std::string& utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20) {
      static const char* const digits = "0123456789abcdef";
      out += "\\u00";
      out += digits[byte >> 4];
      out += digits[byte & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

void TCheckReport::Error(const std::string& file, int line, const std::string& text) {
  FFindings.push_back({file, line, TSeverity::Error, text});
}

void TCheckReport::Warning(const std::string& file, int line, const std::string& text) {
  FFindings.push_back({file, line, TSeverity::Warning, text});
}

bool TCheckReport::HasErrors() const {
  return std::any_of(FFindings.begin(), FFindings.end(),
                     [](const TFinding& finding) { return finding.Severity == TSeverity::Error; });
}

bool TCheckReport::HasWarnings() const {
  return std::any_of(FFindings.begin(), FFindings.end(),
                     [](const TFinding& finding) { return finding.Severity == TSeverity::Warning; });
}

std::vector<TFinding> TCheckReport::Sorted() const {
  std::vector<TFinding> sorted = FFindings;
  // Findings of one line keep the order they were found in.
  std::stable_sort(sorted.begin(), sorted.end(), [](const TFinding& a, const TFinding& b) {
    const std::string fileA = LowerCase(a.File);
    const std::string fileB = LowerCase(b.File);
    return fileA != fileB ? fileA < fileB : a.Line < b.Line;
  });
  return sorted;
}

std::string TCheckReport::AsText() const {
  std::string out;
  for (const TFinding& finding : Sorted()) {
    out += Cp1251ToUtf8(finding.File);
    if (finding.Line > 0) out += ":" + std::to_string(finding.Line);
    out += std::string(": ") + SeverityName(finding.Severity) + ": " + Cp1251ToUtf8(finding.Text) + "\n";
  }
  return out;
}

std::string TCheckReport::AsJson() const {
  std::string out = "{\"findings\": [";
  int errors = 0;
  int warnings = 0;
  bool first = true;
  for (const TFinding& finding : Sorted()) {
    (finding.Severity == TSeverity::Error ? errors : warnings) += 1;
    out += first ? "\n" : ",\n";
    first = false;
    out += "  {\"file\": " + JsonString(Cp1251ToUtf8(finding.File)) + ", \"line\": " + std::to_string(finding.Line) +
           ", \"severity\": \"" + SeverityName(finding.Severity) + "\", \"text\": " +
           JsonString(Cp1251ToUtf8(finding.Text)) + "}";
  }
  // With no findings the array closes at once as "[]"; otherwise the closing bracket goes on a
  // line of its own.
  out += first ? "]" : "\n]";
  return out + ", \"errors\": " + std::to_string(errors) + ", \"warnings\": " + std::to_string(warnings) + "}\n";
}

// Errors win whatever `strict` is: one error and three warnings give 2, while warnings alone give
// 1 only when strict and 0 otherwise.
int TCheckReport::ExitStatus(bool strict) const {
  if (HasErrors()) return 2;
  return strict && HasWarnings() ? 1 : 0;
}

}  // namespace kv
