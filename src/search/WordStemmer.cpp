#include "WordStemmer.h"

#include <libstemmer.h>

#include "FoldedFinder.h"
#include "WordBytes.h"
#include "util/Cp1251.h"

namespace kv {

namespace {

// Enough for every word of a course, few enough that a hostile page of
// distinct words cannot take the memory.
constexpr std::size_t kMaxCached = 100000;
constexpr std::size_t kMaxCachedWord = 48;

}  // namespace

void TWordStemmer::TFree::operator()(sb_stemmer* stemmer) const { sb_stemmer_delete(stemmer); }

TWordStemmer::TWordStemmer()
    : FRussian(sb_stemmer_new("russian", "UTF_8")), FEnglish(sb_stemmer_new("english", "UTF_8")) {}

TWordStemmer::~TWordStemmer() = default;

std::string TWordStemmer::Run(sb_stemmer* stemmer, std::string_view word) const {
  // Without a stemmer (out of memory) every word is its own stem.
  if (!stemmer) return std::string(word);
  const std::string utf8 = Cp1251ToUtf8(word);
  const sb_symbol* stem =
      sb_stemmer_stem(stemmer, reinterpret_cast<const sb_symbol*>(utf8.data()), static_cast<int>(utf8.size()));
  if (!stem) return std::string(word);
  const int length = sb_stemmer_length(stemmer);
  if (length <= 0) return std::string(word);
  return WordFold().Apply(Utf8ToCp1251({reinterpret_cast<const char*>(stem), static_cast<std::size_t>(length)}));
}

const std::string& TWordStemmer::Stem(std::string_view word) {
  sb_stemmer* stemmer = TWordBytes::Get().HasCyrillic(word) ? FRussian.get() : FEnglish.get();
  if (word.size() > kMaxCachedWord) {
    FLong = Run(stemmer, word);
    return FLong;
  }
  FKey.assign(word);
  if (const auto found = FCache.find(FKey); found != FCache.end()) return found->second;
  if (FCache.size() >= kMaxCached) FCache.clear();
  return FCache.emplace(FKey, Run(stemmer, word)).first->second;
}

std::size_t TWordStemmer::SharedPrefix(std::string_view stem) {
  if (stem.empty()) return 0;
  if (TWordBytes::Get().HasCyrillic(stem)) return stem.size();
  return stem.size() > 2 ? stem.size() - 2 : 1;
}

}  // namespace kv
