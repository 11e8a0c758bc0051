// What tokenizing course pages costs: our tokenizer with a text handler only,
// as the course search runs it page after page, and, when the library is
// there, gumbo parsing the same bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "search/hpReg.h"
#include "util/Cp1251.h"

#ifdef KV_HAVE_GUMBO
#include <gumbo.h>
#endif

namespace {

// A fixed sequence, so that every run measures the same pages.
class TSequence {
 public:
  // Steps a 64-bit linear congruential state, which wraps modulo 2^64 as unsigned arithmetic does,
  // and returns its top 31 bits reduced modulo bound, so bound must be above zero. Every call
  // advances the state, so adding or removing a call anywhere changes every page made after it.
  unsigned Next(unsigned bound) {
    FState = FState * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<unsigned>(FState >> 33) % bound;
  }

 private:
  // A fixed seed: a fresh TSequence always yields the same numbers, so each run of the benchmark
  // tokenizes byte-identical pages.
  std::uint64_t FState = 13;
};

// The 34 words are converted to Windows-1251 once, on the first call, so the generated pages carry
// single-byte Cyrillic text as the course pages do.
const std::vector<std::string>& Words() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> list;
    for (const char* word : {"вода", "воды", "водой", "горная", "река", "озеро", "испаряется", "облака", "дождь",
                             "растения", "животные", "клетка", "ядро", "мембрана", "цитоплазма", "природа", "живая",
                             "неживая", "воздух", "почва", "камни", "наблюдение", "опыт", "измерение", "температура",
                             "и", "в", "на", "с", "из", "что", "это", "когда", "где"})
      list.push_back(kv::Utf8ToCp1251(word));
    return list;
  }();
  return words;
}

std::string Sentence(TSequence& random) {
  std::string sentence;
  // A sentence has 6 to 17 words. About one separator in 20 is a non-breaking-space entity, and
  // each word has a 1 in 16 chance of bold tags, of italic tags or of guillemet entities. This
  // puts tags and entities inside running text for the tokenizer.
  const unsigned length = 6 + random.Next(12);
  for (unsigned i = 0; i < length; ++i) {
    if (i > 0) sentence += random.Next(20) == 0 ? "&nbsp;" : " ";
    const std::string& word = Words()[random.Next(static_cast<unsigned>(Words().size()))];
    switch (random.Next(16)) {
      case 0: sentence += "<b>" + word + "</b>"; break;
      case 1: sentence += "<i>" + word + "</i>"; break;
      case 2: sentence += "&laquo;" + word + "&raquo;"; break;
      default: sentence += word;
    }
  }
  return sentence + ". ";
}

// One page as the course editors of the time wrote them: a declaration, a
// script in a comment, layout tables, font tags, entities, CR LF lines.
std::string CoursePage(int number, TSequence& random) {
  const std::string n = std::to_string(number);
  std::string page =
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n<head>\r\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\r\n"
      "<title>" + kv::Utf8ToCp1251("Тема ") + n + "</title>\r\n"
      "<link rel=\"stylesheet\" type=\"text/css\" href=\"../style.css\">\r\n"
      "<script language=\"JavaScript\">\r\n<!--\r\nfunction ShowPic(name) {\r\n"
      "  if (name.length < 1) return;\r\n  window.open('pics/' + name, 'pic', 'width=400,height=300');\r\n}\r\n//-->\r\n"
      "</script>\r\n</head>\r\n<body bgcolor=\"#FFFFFF\" text=\"#000000\" leftmargin=10 topmargin=5>\r\n"
      "<!-- header -->\r\n<table width=\"100%\" border=0 cellspacing=0 cellpadding=4>\r\n"
      "<tr><td class=title><font face=\"Arial\" size=4 color=\"#003366\"><b>" + kv::Utf8ToCp1251("Тема ") + n +
      ". " + Sentence(random) + "</b></font></td></tr>\r\n</table>\r\n";
  // A page has 8 to 15 blocks. Each is a 4 by 3 table with odds of 1 in 5, a linked picture with
  // odds of 1 in 5, or else a paragraph of 2 to 5 sentences. Table cells draw only from the first
  // 20 words, none of the short ones such as и or в.
  const unsigned blocks = 8 + random.Next(8);
  for (unsigned block = 0; block < blocks; ++block) {
    switch (random.Next(5)) {
      case 0:
        page += "<table border=1 cellpadding=3 cellspacing=0 width=\"90%\" align=center>\r\n";
        for (int row = 0; row < 4; ++row) {
          page += "<tr>";
          for (int cell = 0; cell < 3; ++cell)
            page += "<td valign=top><font face=\"Arial\" size=2>" + Words()[random.Next(20)] + "&nbsp;" +
                    std::to_string(random.Next(100)) + "</font></td>";
          page += "</tr>\r\n";
        }
        page += "</table>\r\n";
        break;
      case 1:
        page += "<p align=center><a href=\"javascript:ShowPic('p" + std::to_string(block) +
                ".jpg')\"><img src=\"pics/p" + std::to_string(block) + ".gif\" width=200 height=150 border=0 alt=\"" +
                kv::Utf8ToCp1251("Рисунок ") + std::to_string(block) + "\"></a></p>\r\n";
        break;
      default:
        page += "<p align=justify><font face=\"Times New Roman\" size=3>\r\n";
        for (unsigned line = 0, lines = 2 + random.Next(4); line < lines; ++line) page += Sentence(random) + "\r\n";
        page += "</font></p>\r\n";
    }
  }
  return page + "<!-- end of page -->\r\n</body>\r\n</html>\r\n";
}

// About 2 MB of pages.
const std::vector<std::string>& CoursePages() {
  // Built once, on the first call from a benchmark body, and so before its timed loop. Pages are
  // added until the total reaches 2,000,000 bytes, so the last page takes it a little past that.
  static const std::vector<std::string> pages = [] {
    TSequence random;
    std::vector<std::string> list;
    std::size_t size = 0;
    for (int number = 1; size < 2'000'000; ++number) {
      list.push_back(CoursePage(number, random));
      size += list.back().size();
    }
    return list;
  }();
  return pages;
}

// The total size of the pages in bytes, used to report throughput as bytes per second.
std::int64_t BytesOf(const std::vector<std::string>& pages) {
  std::int64_t bytes = 0;
  for (const std::string& page : pages) bytes += static_cast<std::int64_t>(page.size());
  return bytes;
}

// One parser is reused for every page, with SetText giving it the next page before each Parse. The
// handler only adds up text lengths, so most of the time is the tokenizer's own, and DoNotOptimize
// keeps that sum from being dropped.
void BM_LegHtmlParserText(benchmark::State& state) {
  const auto& pages = CoursePages();
  kv::TLegHtmlParser parser;
  std::size_t letters = 0;
  parser.OnText = [&letters](kv::TLegHtmlParser&, std::string_view text) { letters += text.size(); };
  for (auto _ : state) {
    for (const std::string& page : pages) {
      parser.SetText(page);
      parser.Parse();
    }
  }
  benchmark::DoNotOptimize(letters);
  // Each iteration covers every page, so iterations times the total size gives the
  // bytes-per-second figure. The pages counter reports how many pages one iteration parses.
  state.SetBytesProcessed(state.iterations() * BytesOf(pages));
  state.counters["pages"] = static_cast<double>(pages.size());
}
BENCHMARK(BM_LegHtmlParserText)->Unit(benchmark::kMillisecond);

#ifdef KV_HAVE_GUMBO
// Each page's tree is both built and freed inside the timed loop, so the figure includes gumbo's
// allocation and release. The root pointer goes to DoNotOptimize so that the parse cannot be
// discarded.
void BM_GumboParse(benchmark::State& state) {
  const auto& pages = CoursePages();
  for (auto _ : state) {
    for (const std::string& page : pages) {
      GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, page.data(), page.size());
      benchmark::DoNotOptimize(output->root);
      gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
  }
  state.SetBytesProcessed(state.iterations() * BytesOf(pages));
}
BENCHMARK(BM_GumboParse)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
