/*
 * Parses INI text, read through the pack or given directly, into sections kept in file order. Each
 * section keeps its entries and the 1-based line each came from. Name lookups go through
 * FLastByName, which maps each upper-cased name to the last section of that name. A repeated
 * section therefore hides the earlier ones from every name-based query, while SectionNames and
 * SectionLineAt still list them all. Within a section, ReadValue and KeyLine scan backwards, so
 * the last entry of a key wins.
 */
#include "uIniFiles.h"

#include "gPack.h"
#include "util/Cp1251.h"
#include "util/TextLines.h"

namespace kv {
namespace {

std::string_view TrimView(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
  return text.substr(begin, end - begin);
}

}  // namespace

TPakIniFile::TPakIniFile(const std::string& name) {
  const TPack pack(name);
  Parse(pack.View());
}

TPakIniFile TPakIniFile::FromText(std::string_view text) {
  TPakIniFile ini;
  ini.Parse(text);
  return ini;
}

void TPakIniFile::Parse(std::string_view text) {
  // Re-taken after every push_back into FSections, because growing the vector moves its sections
  // and would leave an old pointer dangling.
  TSection* current = nullptr;
  int number = 0;
  ForEachLine(text, [&](std::string_view raw) {
    // Every line is counted, blank and comment lines included, so numbers match the text an author
    // edits.
    ++number;
    const std::string_view line = TrimView(raw);
    // Only a leading ';' marks a comment; a ';' later in a line stays in the value.
    if (line.empty() || line[0] == ';') return;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      FSections.push_back(TSection{std::string(TrimView(line.substr(1, line.size() - 2))), {}, number});
      current = &FSections.back();
      FLastByName[UpperCase(current->Name)] = FSections.size() - 1;
      return;
    }
    // Lines before the first heading are dropped.
    if (!current) return;
    // Splits at the first '=', so a value may contain '='; for example, "a = b=c" gives key "a"
    // and value "b=c".
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      // A line without '=' is kept whole as a bare entry with an empty key. ReadValue and KeyLine
      // skip such entries.
      current->Entries.push_back(TEntry{{}, std::string(line), true, number});
      return;
    }
    current->Entries.push_back(
        TEntry{std::string(TrimView(line.substr(0, eq))), std::string(TrimView(line.substr(eq + 1))), false, number});
  });
}

const TPakIniFile::TSection* TPakIniFile::FindSection(const std::string& section) const {
  const auto it = FLastByName.find(UpperCase(section));
  return it == FLastByName.end() ? nullptr : &FSections[it->second];
}

std::vector<std::string> TPakIniFile::SectionNames() const {
  std::vector<std::string> names;
  names.reserve(FSections.size());
  for (const TSection& section : FSections) names.push_back(section.Name);
  return names;
}

bool TPakIniFile::SectionExists(const std::string& section) const { return FindSection(section) != nullptr; }

std::vector<std::string> TPakIniFile::KeyNames(const std::string& section) const {
  std::vector<std::string> keys;
  if (const TSection* found = FindSection(section))
    for (const TEntry& entry : found->Entries) keys.push_back(entry.Key);
  return keys;
}

std::string TPakIniFile::ReadValue(const std::string& section, const std::string& key,
                                   const std::string& defaultValue) const {
  const TSection* found = FindSection(section);
  if (!found) return defaultValue;
  for (auto it = found->Entries.rbegin(); it != found->Entries.rend(); ++it)
    if (!it->Bare && SameText(it->Key, key)) return it->Value;
  return defaultValue;
}

std::vector<std::string> TPakIniFile::SectionLines(const std::string& section) const {
  std::vector<std::string> lines;
  if (const TSection* found = FindSection(section))
    for (const TEntry& entry : found->Entries) lines.push_back(entry.Bare ? entry.Value : entry.Key + "=" + entry.Value);
  return lines;
}

int TPakIniFile::SectionLine(const std::string& section) const {
  const TSection* found = FindSection(section);
  return found ? found->Line : 0;
}

int TPakIniFile::KeyLine(const std::string& section, const std::string& key) const {
  const TSection* found = FindSection(section);
  if (!found) return 0;
  for (auto it = found->Entries.rbegin(); it != found->Entries.rend(); ++it)
    if (!it->Bare && SameText(it->Key, key)) return it->Line;
  return 0;
}

int TPakIniFile::SectionLineAt(std::size_t index) const { return index < FSections.size() ? FSections[index].Line : 0; }

}  // namespace kv
