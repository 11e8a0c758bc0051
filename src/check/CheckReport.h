// What a check of a course found: each finding with its file and line, printed
// as compilers print theirs, so that an author's editor can jump to it.
#pragma once

#include <string>
#include <vector>

namespace kv {

enum class TSeverity { Error, Warning };

struct TFinding {
  std::string File;  // as the course names it, from the course folder ("struct_main.txt", "content\t01.htm")
  int Line = 0;      // counted from 1; 0 when the finding is about the file as a whole
  TSeverity Severity = TSeverity::Error;
  std::string Text;  // Windows-1251, as the rest of the course's text
};

class TCheckReport {
 public:
  void Error(const std::string& file, int line, const std::string& text);
  void Warning(const std::string& file, int line, const std::string& text);

  const std::vector<TFinding>& Findings() const { return FFindings; }
  bool HasErrors() const;
  bool HasWarnings() const;

  // One line a finding, "FILE:LINE: error: TEXT" (without ":LINE" for a whole
  // file), in file order and then line order; UTF-8.
  std::string AsText() const;
  // {"findings": [{"file", "line", "severity", "text"}...], "errors": N, "warnings": N}; UTF-8.
  std::string AsJson() const;
  // 2 with errors; 1 with warnings only when `strict`; else 0.
  int ExitStatus(bool strict) const;

 private:
  std::vector<TFinding> Sorted() const;

  std::vector<TFinding> FFindings;
};

}  // namespace kv
