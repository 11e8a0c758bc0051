/*
 * Reads item files line by line. ParseTreeLine splits off the indentation and the fields.
 * ParseTreeItems places each entry against the one before it and climbs Parent links when a line
 * is shallower. Parents are always earlier entries. Hitting a limit sets a flag, which
 * ReportTreeItemBounds turns into messages.
 */
#include "TreeItemFile.h"

#include <algorithm>

#include "util/Cp1251.h"
#include "util/Messages.h"
#include "util/TextLines.h"
#include "util/uUtils.h"

namespace kv {
namespace {

bool IsIndent(char c) { return c == '\t' || c == ' '; }

bool IsBlank(std::string_view line) {
  // Bytes up to and including space count as blank, while CP1251 letters above 127 do not.
  return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// Everything before the first `separator` (all of `text` without one); `text` keeps what follows it.
std::string_view TakeField(std::string_view& text, char separator) {
  const std::size_t at = text.find(separator);
  const std::string_view head = text.substr(0, at);
  text = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
  return head;
}

char LatinLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

TTreeEntry ParseTreeLine(std::string_view line, TItemFileKind kind, int& indent) {
  std::size_t at = 0;
  while (at < line.size() && IsIndent(line[at])) ++at;
  indent = static_cast<int>(at);
  std::string_view rest = line.substr(at);
  TTreeEntry entry;
  entry.Caption = TakeField(rest, ';');
  if (kind == TItemFileKind::CheckBoxes) {
    entry.Argument = rest;
    return entry;
  }
  // Example: "Intro; 3 ;pic.bmp" gives caption "Intro", argument "3" and picture "pic.bmp".
  entry.Argument = Trim(std::string(TakeField(rest, ';')));
  entry.Picture = rest;
  return entry;
}

TTreeItems ParseTreeItems(std::string_view text, TItemFileKind kind) {
  TTreeItems items;
  std::vector<TTreeEntry>& entries = items.Entries;
  int lineNumber = 0;
  ForEachLine(text, [&](std::string_view line) {
    ++lineNumber;
    // Once the limit is reached, later lines only advance the count, so no entry is added after
    // it.
    if (IsBlank(line) || items.TooMany) return;
    if (entries.size() >= kMaxTreeItems) {
      items.TooMany = true;
      return;
    }
    int indent = 0;
    TTreeEntry entry = ParseTreeLine(line, kind, indent);
    entry.Line = lineNumber;
    if (!entries.empty()) {
      const TTreeEntry& previous = entries.back();
      const int previousIndex = static_cast<int>(entries.size()) - 1;
      // Indentation is compared with the previous entry's level, not with its indentation. After
      // "A" at 0 and "B" at 4 spaces (level 1), a line of 2 spaces becomes B's child at level 2.
      if (indent > previous.Level) {
        // One level deeper is a child; a line that jumps several levels is taken as one level deeper too.
        entry.Parent = previousIndex;
        entry.Level = previous.Level + 1;
        // The entry becomes P's sibling instead, so no level exceeds kMaxTreeDepth.
        if (entry.Level > kMaxTreeDepth) {
          items.TooDeep = true;
          entry.Parent = previous.Parent;
          entry.Level = previous.Level;
        }
      } else if (indent == previous.Level) {
        entry.Parent = previous.Parent;
        entry.Level = previous.Level;
      } else {
        // P's level is at least 1 here, so it has a parent. The climb stops at level 0 at the
        // latest, and the entry becomes that ancestor's sibling.
        int ancestor = previous.Parent;
        while (entries[static_cast<std::size_t>(ancestor)].Level > indent)
          ancestor = entries[static_cast<std::size_t>(ancestor)].Parent;
        entry.Parent = entries[static_cast<std::size_t>(ancestor)].Parent;
        entry.Level = entries[static_cast<std::size_t>(ancestor)].Level;
      }
    }
    entries.push_back(std::move(entry));
  });
  return items;
}

std::string LatinLowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LatinLower(c);
  return lower;
}

void ReportTreeItemBounds(const std::string& fileName, const TTreeItems& items) {
  if (items.TooDeep)
    ShowMessage(fileName + Utf8ToCp1251(": пункты вложены глубже ") + std::to_string(kMaxTreeDepth) +
                Utf8ToCp1251(" уровней, более глубокие поставлены на последний уровень."));
  if (items.TooMany)
    ShowMessage(fileName + Utf8ToCp1251(": пунктов больше ") + std::to_string(kMaxTreeItems) +
                Utf8ToCp1251(", остальные не показаны."));
}

}  // namespace kv
