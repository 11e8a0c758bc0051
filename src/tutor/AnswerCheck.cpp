/*
 * Holds the exam check's stateless helpers. CompareTextAnswer lowers and trims both texts. For a
 * "$1" expectation it tries each "#"-separated alternative in turn against the answer's items.
 * ColourChoices gathers report cell colours by control id and counts the right choices, and
 * MarkFor turns the right share into a mark. FormatSeconds and JournalRow build the journal's time
 * text and row, and InsertJournalRow splices that row in at the "<insert>" marker.
 */
#include "AnswerCheck.h"

#include <algorithm>
#include <cstdio>

#include "ExamGenerator.h"
#include "util/Cp1251.h"
#include "util/uUtils.h"

namespace kv {
namespace {

// Only the plain space character is dropped; tabs and other whitespace stay.
std::string WithoutSpaces(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

// The items of a list: split at every separator, trimmed, empty ones dropped.
std::vector<std::string> Items(const std::string& text, const std::string& separator) {
  std::vector<std::string> items;
  std::size_t from = 0;
  // Because the loop also runs when from equals the size, the slice after a trailing separator is
  // still looked at; it is empty and dropped. Items("a, b,,c", ",") gives a, b and c.
  while (from <= text.size()) {
    const std::size_t at = text.find(separator, from);
    const std::string item = Trim(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (!item.empty()) items.push_back(item);
    if (at == std::string::npos) break;
    from = at + separator.size();
  }
  return items;
}

// Quotation marks do not count when items are compared.
std::string WithoutQuotes(std::string text) {
  std::string result;
  // Each guillemet, once converted with Utf8ToCp1251, is matched by its first byte only.
  const std::string openQuote = Utf8ToCp1251("«");
  const std::string closeQuote = Utf8ToCp1251("»");
  for (const char c : text)
    if (c != '"' && c != openQuote[0] && c != closeQuote[0]) result += c;
  return result;
}

}  // namespace

bool CompareTextAnswer(const std::string& expected, const std::string& given, const std::string& separator) {
  // A separator made only of spaces counts as none and falls back to a comma.
  std::string sep = Trim(separator);
  if (sep.empty()) sep = ",";
  std::string e = LowerCase(Trim(expected));
  // The expectation keeps its inner spaces at this point; they are dropped per alternative below,
  // after the mode prefix is read.
  const std::string g = WithoutSpaces(LowerCase(Trim(given)));
  if (g.empty()) return false;
  char mode = '0';
  // A prefix needs at least one character after it, so "$1" alone stays plain text. "$1a,b#c"
  // gives mode '1' and leaves e as "a,b#c".
  if (e.size() > 2 && e[0] == '$') {
    mode = e[1];
    e.erase(0, 2);
  }
  if (mode == '0') return e == g;
  // Only lists of alternatives are known besides plain text: any other mode is never right.
  if (mode != '1') return false;
  // The answer is split once; its spaces are already gone, so "a , b" became "a,b" and gives the
  // items a and b.
  const std::vector<std::string> givenItems = Items(g, sep);
  if (givenItems.empty()) return false;
  while (!e.empty()) {
    const std::string alternative = WithoutSpaces(Trim(SplitFirst(e, "#")));
    std::vector<std::string> allowed = Items(alternative, sep);
    for (std::string& item : allowed) item = WithoutQuotes(item);
    // An empty alternative, as between the two marks of "a##b", is skipped.
    if (allowed.empty()) continue;
    // The answer is right when every given item lies in this one alternative; a subset or a
    // repeated item still passes. With "$1a,b,c#d", the answer "b, a" is right, but "a,d" mixes
    // alternatives and is wrong.
    const bool right = std::all_of(givenItems.begin(), givenItems.end(), [&](const std::string& item) {
      return std::find(allowed.begin(), allowed.end(), WithoutQuotes(item)) != allowed.end();
    });
    if (right) return true;
  }
  return false;
}

long long ColourChoices(const std::vector<TChoiceAnswer>& choices, const std::string& colourTrue,
                        const std::string& colourFalse, std::map<std::string, std::string>& colours) {
  long long right = 0;
  for (const TChoiceAnswer& choice : choices) {
    const bool need = ParseBool(choice.Need, false);
    // An unchosen wrong answer gets no colour.
    if (!choice.Chosen && !need) continue;
    // emplace keeps the first entry for an id, so a later control with the same id changes
    // nothing.
    colours.emplace(choice.Id, need ? colourTrue : colourFalse);
    if (choice.Chosen && need) ++right;
  }
  return right;
}

std::string MarkFor(long long right, long long total) {
  // Nothing to answer gives no grounds for a better mark.
  if (total <= 0) return "2";
  // A whole-number percent, rounded down. 3 of 4 gives 75 and "5", 2 of 3 gives 66 and "4", and 1
  // of 5 gives 20 and "2". A right count above the total passes 100 and falls through to "2".
  const long long share = right * 100 / total;
  if (share >= 75 && share <= 100) return "5";
  if (share >= 50 && share < 75) return "4";
  if (share >= 25 && share < 50) return "3";
  return "2";
}

std::string FormatSeconds(long long seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  // Hours do not wrap at 24: 90061 seconds gives "25:01:01".
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds % 3600 / 60, seconds % 60);
  return text;
}

std::string JournalRow(long long right, long long total, const std::string& mark, const std::string& date,
                       const std::string& timeUsed) {
  // The row ends with a new "<insert>", so the next row goes in after this one.
  return "<tr align=\"center\"> <td>" + std::to_string(right) + "/" + std::to_string(total) + "</td> <td>" + mark +
         "</td> <td>" + date + "</td> <td>" + timeUsed + "</td> </tr>\r\n<insert>";
}

bool InsertJournalRow(const std::vector<std::string>& lines, const std::string& row, std::string& text) {
  std::string joined;
  // Every line, the last one included, gets CR LF.
  for (const std::string& line : lines) joined += line + "\r\n";
  // text is assigned only after at least one marker was replaced.
  if (ReplaceAll(joined, "<insert>", row) == 0) return false;
  text = joined;
  return true;
}

}  // namespace kv
