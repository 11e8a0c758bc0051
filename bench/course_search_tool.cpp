// The course-search benchmark's two halves.
//   course_search_tool make DIR
//     writes a course of 1,000 topics (2,000 pages, theory and summary, some
//     16 MB of Windows-1251 pages as a word processor exports them) to DIR,
//     with its topic list in DIR/info/topic.xml. The word "вулкан" stands, in
//     some form, on three pages only.
//   course_search_tool search PACK WORD [--word-forms]
//     opens the pack, reads its topic list and searches every page for WORD
//     (UTF-8), as the search window does; prints the hits and the time taken.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "pack/gPack.h"
#include "search/CourseSearch.h"
#include "tutor/Topics.h"
#include "util/Cp1251.h"
#include "util/Errors.h"
#include "util/uUtils.h"

namespace {

// 1,000 topics of two pages each give 2,000 pages, and at about kPageBytes each that is some 16
// MB.
constexpr int kTopics = 1000;
// The target size of one page in Windows-1251 bytes. Page stops adding paragraphs 600 bytes short
// of it, which leaves room for the paragraph that crosses the limit and for the closing lines.
constexpr std::size_t kPageBytes = 8200;

// 112 words, none of them a form of вулкан, so only planted words can match that search. Every
// entry starts with a two-byte Cyrillic letter in UTF-8, which Sentence relies on when it
// capitalises.
const char* const kWords[] = {
    "вода",      "воды",       "водой",      "реки",       "река",       "озеро",      "озёра",    "море",
    "моря",      "берег",      "берега",     "горы",       "горная",     "горных",     "равнина",  "равнины",
    "климат",    "климата",    "температура", "температуры", "осадки",   "осадков",    "ветер",    "ветры",
    "почва",     "почвы",      "растения",   "растений",   "животные",   "животных",   "лес",      "леса",
    "степь",     "степи",      "пустыня",    "пустыни",    "тундра",     "тундры",     "север",    "юг",
    "запад",     "восток",     "материк",    "материка",   "океан",      "океана",     "течение",  "течения",
    "острова",   "полуостров", "залив",      "пролив",     "широта",     "долгота",    "карта",    "карты",
    "масштаб",   "план",       "местности",  "рельеф",     "рельефа",    "высота",     "глубина",  "населения",
    "города",    "город",      "страна",     "страны",     "хозяйство",  "хозяйства",  "природа",  "природы",
    "и",         "в",          "на",         "по",         "с",          "из",         "к",        "от",
    "для",       "что",        "это",        "как",        "также",      "который",    "которые",  "большой",
    "большие",   "малые",      "новые",      "древние",    "тёплый",     "холодный",   "влажный",  "сухой",
    "образуется", "находится", "занимает",   "называют",   "изучает",    "течёт",      "впадает",  "растут",
    "живут",     "меняется",   "зависит",    "определяют", "показывает", "располагаются", "Земли", "планеты",
};

// "вулкан" in three forms, each on one page.
const char* const kRare[] = {"вулканы", "вулкана", "Вулкан"};

// One generator, seeded with a constant, serves every page in turn. A make run therefore always
// writes the same course, and a page's text depends on all the pages made before it.
class TPageMaker {
 public:
  std::string Page(int topic, bool summary) {
    std::string html =
        "<html xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\">\r\n"
        "<head>\r\n<meta http-equiv=Content-Type content=\"text/html; charset=windows-1251\">\r\n"
        "<meta name=Generator content=\"Microsoft Word 9\">\r\n<title>" +
        Title(topic, summary) +
        "</title>\r\n<style>\r\n<!--\r\n p.MsoNormal, li.MsoNormal {margin:0cm; margin-bottom:.0001pt;\r\n"
        "\tfont-size:12.0pt; font-family:\"Times New Roman\";}\r\n h1 {margin-top:12.0pt; font-size:16.0pt;}\r\n"
        " span.term {font-weight:bold; color:#003399;}\r\n-->\r\n</style>\r\n"
        "<script language=\"JavaScript\">\r\n<!--\r\nfunction show(id) { if (a < b) document.all[id].style.display = "
        "'block'; }\r\n//-->\r\n</script>\r\n</head>\r\n<body lang=RU style='tab-interval:35.4pt'>\r\n"
        "<div class=Section1>\r\n<h1>" +
        Title(topic, summary) + "</h1>\r\n";
    int paragraph = 0;
    // Measured as Windows-1251 bytes although the text is still UTF-8. Paragraphs 5, 10, 15 and so
    // on become a three-row table with distances of 3, 20 and 37 km plus a picture. The rest are
    // justified paragraphs of four sentences of 6 to 13 words each.
    while (Cp1251Size(html) < kPageBytes - 600) {
      if (++paragraph % 5 == 0) {
        html += "<table border=1 cellspacing=0 cellpadding=0 style='border-collapse:collapse'>\r\n";
        for (int row = 0; row < 3; ++row)
          html += "<tr><td width=200 valign=top><p class=MsoNormal>" + Sentence(3) +
                  "</p></td><td width=200 valign=top><p class=MsoNormal align=center>" + std::to_string(row * 17 + 3) +
                  "&nbsp;км</p></td></tr>\r\n";
        html += "</table>\r\n<p class=MsoNormal><img width=320 height=240 src=\"pic/t" + std::to_string(topic) +
                ".gif\" alt=\"" + Sentence(2) + "\"></p>\r\n";
        continue;
      }
      html += "<p class=MsoNormal style='text-align:justify;text-indent:1.0cm'><span style='font-size:14.0pt'>";
      std::string text;
      for (int s = 0; s < 4; ++s) text += Sentence(6 + static_cast<int>(FRandom() % 8)) + " ";
      html += Wrapped(text) + "</span></p>\r\n";
    }
    html += "<p class=MsoNormal>&laquo;" + Sentence(4) + "&raquo; &#8212; <span class=term>" + Sentence(2) +
            "</span></p>\r\n</div>\r\n</body>\r\n</html>\r\n";
    // The page is built in UTF-8 and converted only here, so every helper above works on UTF-8.
    return kv::Utf8ToCp1251(html);
  }

  // Topics are numbered from 1. The word cycles through kWords by topic, so topic 0 and topic 112
  // both get вода.
  static std::string Title(int topic, bool summary) {
    return std::string(summary ? "Конспект " : "Тема ") + std::to_string(topic + 1) + ". " +
           kWords[topic % (sizeof kWords / sizeof *kWords)];
  }

  // The rare word goes into the page being made next.
  void PlantRare(const char* word) { FRare = word; }

 private:
  std::string Sentence(int words) {
    std::string out;
    for (int i = 0; i < words; ++i) {
      if (i) out += FRandom() % 9 == 0 ? ", " : " ";
      // The rare word takes the middle position, index words / 2 (for example 3 in a sentence of
      // 6), and is then cleared so it appears once. After PlantRare, the first Sentence call in
      // Page is for the first paragraph, so the word lands in that paragraph's first sentence.
      const bool rare = FRare && i == words / 2;
      // A planted word draws no random number, so planting shifts the generator and changes the
      // text of every later page.
      std::string word = rare ? FRare : kWords[FRandom() % (sizeof kWords / sizeof *kWords)];
      if (rare) FRare = nullptr;
      // The first two bytes are the first letter in UTF-8. That letter is upper-cased in
      // Windows-1251 and joined back to the rest, so вода becomes Вода.
      if (i == 0) word = kv::Cp1251ToUtf8(kv::UpperCase(kv::Utf8ToCp1251(word.substr(0, 2)))) + word.substr(2);
      out += word;
    }
    return out + ".";
  }

  // The page's size once in Windows-1251: one byte a character.
  static std::size_t Cp1251Size(const std::string& utf8) {
    std::size_t size = 0;
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), which gives one per
    // character: река is 8 bytes and counts as 4.
    for (char c : utf8) size += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return size;
  }

  // As a word processor saves a paragraph: lines of some 76 characters.
  static std::string Wrapped(const std::string& text) {
    std::string out;
    std::size_t line = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // line counts bytes since the last break, and the first space after 140 of them is replaced
      // by CR LF.
      if (text[i] == ' ' && line > 140) {  // UTF-8 here: two bytes a letter
        out += "\r\n";
        line = 0;
        continue;
      }
      out += text[i];
      ++line;
    }
    return out;
  }

  std::mt19937 FRandom{1251};
  const char* FRare = nullptr;
};

// Creates any missing folders first, and writes in binary mode so that the CR LF line ends go out
// unchanged.
void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

int Make(const std::filesystem::path& folder) {
  TPageMaker maker;
  // For topic n, the topic list names the text page tn.htm, and the summary page sn.htm with
  // picture pn.gif. The list is built in UTF-8 and converted once at the end.
  std::string xml = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n";
  for (int topic = 0; topic < kTopics; ++topic) {
    const std::string n = std::to_string(topic);
    xml += "<topic><name>" + TPageMaker::Title(topic, false) + "</name><html file=\"t" + n +
           ".htm\"/><hpora_name>" + TPageMaker::Title(topic, true) + "</hpora_name><hpora html=\"s" + n +
           ".htm\" file=\"p" + n + ".gif\" count=\"1\"/></topic>\r\n";
    for (bool summary : {false, true}) {
      // Pages are numbered in the order they are made, two per topic. So page 271 is topic 135's
      // summary, 1130 is topic 565's text page and 1877 is topic 938's summary.
      const int page = topic * 2 + (summary ? 1 : 0);
      if (page == 271 || page == 1130 || page == 1877) maker.PlantRare(kRare[page % 3]);
      Write(folder / "info" / ((summary ? "s" : "t") + n + ".htm"), maker.Page(topic, summary));
    }
  }
  Write(folder / "info" / "topic.xml", kv::Utf8ToCp1251(xml + "</root>\r\n"));
  return 0;
}

int Search(const std::filesystem::path& pack, const std::string& word, bool wordForms) {
  // Timed from before the pack is opened, so the figure covers opening the pack, reading the topic
  // list and searching.
  const auto start = std::chrono::steady_clock::now();
  // The pack is opened by its name inside the program folder, which is set to the pack's own
  // folder. A failed open or a thrown EError ends with 1, and the message is shown in UTF-8.
  kv::SetProgramFolder(pack.parent_path().string());
  try {
    if (!kv::OpenPack(kv::ProgramFolder() + kv::Utf8ToCp1251(pack.filename().string()))) return 1;
  } catch (const kv::EError& error) {
    std::fprintf(stderr, "%s\n", kv::Cp1251ToUtf8(error.what()).c_str());
    return 1;
  }
  kv::TTopics topics;
  std::string error;
  // The topic list is read from the open pack, not from disk, and a parse error ends with 1.
  if (!topics.Parse(kv::TPack("info\\topic.xml").Text(), error)) {
    std::fprintf(stderr, "%s\n", kv::Cp1251ToUtf8(error).c_str());
    return 1;
  }
  kv::TCourseSearch search(kv::Utf8ToCp1251(word), wordForms);
  int hits = 0;
  search.OnHit = [&](const kv::TSearchHit&) { ++hits; };
  search.Run(topics, kv::kScopeCourse, "info\\");
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("%d hits in %.1f ms\n", hits, ms);
  kv::ClosePack();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // make takes exactly one folder. search takes the pack, the word and an optional fifth argument;
  // any fifth argument other than --word-forms leaves word forms off. The pack path is made
  // absolute so that its parent folder is never empty, and any other usage ends with 2.
  if (argc == 3 && std::strcmp(argv[1], "make") == 0) return Make(argv[2]);
  if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "search") == 0)
    return Search(std::filesystem::absolute(argv[2]), argv[3], argc == 5 && std::strcmp(argv[4], "--word-forms") == 0);
  std::fprintf(stderr, "usage: course_search_tool make DIR | search PACK WORD [--word-forms]\n");
  return 2;
}
