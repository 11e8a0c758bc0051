// The input is a typed search text and a page (split at the first NUL byte;
// the text's first byte, odd or even, turns word forms on or off). Checked:
// the matcher agrees with a plain reference (white space collapsed, lower
// case, substring; or every word stemmed, no shortcuts), each occurrence
// FindIn gives lies in the text and they come in order, and the look at the
// page's bytes never turns away a page whose runs of text match.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "search/FoldedFinder.h"
#include "search/hpReg.h"
#include "search/SearchMatcher.h"
#include "search/WordBytes.h"
#include "search/WordStemmer.h"
#include "util/AsciiText.h"

namespace {

std::string Collapsed(std::string_view run) {
  std::string out;
  for (char c : run) {
    if (!kv::IsHtmlSpace(c)) {
      out += static_cast<char>(kv::LowerFold()(c));
    } else if (out.empty() || out.back() != ' ') {
      out += ' ';
    }
  }
  return out;
}

std::vector<std::string> Words(std::string_view text) {
  const kv::TWordBytes& bytes = kv::TWordBytes::Get();
  std::vector<std::string> words;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = bytes.WordEnd(text, at);
    if (end == at) {
      ++at;
      continue;
    }
    words.push_back(kv::WordFold().Apply(text.substr(at, end - at)));
    at = end;
  }
  return words;
}

// Every word of the run stemmed: the query's stems as consecutive words.
bool StemsMatch(kv::TWordStemmer& stemmer, const std::vector<std::string>& query, std::string_view run) {
  std::vector<std::string> stems;
  for (const std::string& word : query) stems.push_back(stemmer.Stem(word));
  std::vector<std::string> words;
  for (const std::string& word : Words(run)) words.push_back(stemmer.Stem(word));
  for (std::size_t i = 0; i + stems.size() <= words.size(); ++i) {
    std::size_t k = 0;
    while (k < stems.size() && words[i + k] == stems[k]) ++k;
    if (k == stems.size()) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string typed = kv::fuzz::InputPart(input, 0);
  const bool wordForms = !typed.empty() && (typed[0] & 1);
  if (!typed.empty()) typed.erase(0, 1);
  const std::string page = kv::fuzz::InputPart(input, 1);

  kv::TSearchMatcher matcher(typed, wordForms);
  kv::TWordStemmer stemmer;
  const std::vector<std::string> queryWords = Words(matcher.SearchText());
  bool anyRunMatches = false;
  kv::TLegHtmlParser parser;
  parser.OnText = [&](kv::TLegHtmlParser&, std::string_view run) {
    const bool matches = matcher.Matches(run);
    const bool expected = matcher.Empty()                 ? false
                          : matcher.ComparesWordForms() ? StemsMatch(stemmer, queryWords, run)
                                                        : Collapsed(run).find(matcher.SearchText()) != std::string::npos;
    if (matches != expected) std::abort();
    anyRunMatches = anyRunMatches || matches;
  };
  parser.SetText(page);
  parser.Parse();
  if (anyRunMatches && !matcher.MayOccurIn(page)) std::abort();

  std::size_t last = 0;
  bool first = true;
  for (kv::TTextMatch m = matcher.FindIn(page); m.Found(); m = matcher.FindIn(page, m.Start + 1)) {
    if (m.Length == 0 || m.Start > page.size() || m.Length > page.size() - m.Start) std::abort();
    if (!first && m.Start <= last) std::abort();
    if (!matcher.ComparesWordForms() && Collapsed(std::string_view(page).substr(m.Start, m.Length)) != matcher.SearchText())
      std::abort();
    last = m.Start;
    first = false;
  }
  return 0;
}
