// The stems of Windows-1251 words from the Snowball stemmers: Russian for a
// word with a Cyrillic letter, English otherwise. Stems are remembered, since
// a course repeats its words. Not thread-safe: one per matcher.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sb_stemmer;

namespace kv {

class TWordStemmer {
 public:
  TWordStemmer();
  ~TWordStemmer();
  TWordStemmer(const TWordStemmer&) = delete;
  TWordStemmer& operator=(const TWordStemmer&) = delete;

  // The stem of a word (letters and digits, folded by WordFold), folded as
  // well. A word the stemmer leaves nothing of is its own stem. Valid until
  // the next call.
  const std::string& Stem(std::string_view word);

  // How many leading bytes of `stem` every word with that stem begins with
  // (folded), at least one. The Russian stemmer only cuts endings off, so a
  // Russian stem begins its words whole; the English one rewrites at most the
  // last two letters of what it keeps ("dying" -> "die", "happy" -> "happi").
  static std::size_t SharedPrefix(std::string_view stem);

  // A word this much longer than a stem never has it: no stemmer cuts that
  // many letters off.
  static constexpr std::size_t kMaxCut = 40;

 private:
  struct TFree {
    void operator()(sb_stemmer* stemmer) const;
  };
  using TStemmer = std::unique_ptr<sb_stemmer, TFree>;

  std::string Run(sb_stemmer* stemmer, std::string_view word) const;

  TStemmer FRussian;
  TStemmer FEnglish;
  std::unordered_map<std::string, std::string> FCache;
  std::string FKey;
  std::string FLong;  // the stem of a word too long to be remembered
};

}  // namespace kv
