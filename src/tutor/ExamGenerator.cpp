/*
 * Builds an exam's test page and its report page from the course's test files. ParseTestFile reads
 * a LISTDATA document into questions. TExamBuilder picks questions from each test and fills copies
 * of that test's templates through GenerateQuestion, which sets answer slots, control ids and
 * right-answer markers. It appends them to TestParts and ReportParts between header.htm and
 * footer.htm. A shared TTemplateFiller charges each rewrite against a work budget and caps the
 * text size, throwing EExamTooLarge, which AddTest turns into Truncated. The calls go Start, then
 * AddTests or AddTest, then Finish.
 */
#include "ExamGenerator.h"

#include <algorithm>
#include <climits>
#include <pugixml.hpp>
#include <unordered_map>

#include "XmlText.h"
#include "pack/gPack.h"
#include "util/Cp1251.h"
#include "util/Messages.h"
#include "viewers/PageBounds.h"

namespace kv {
namespace {

// The answers ("text", any case) and the heading ("title", any case; the last counts) of a group.
TAnswerGroup ReadGroup(const pugi::xml_node& group) {
  TAnswerGroup result;
  // Only element children count; a group with no "text" elements has no answers.
  for (const pugi::xml_node child : group.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string name = LowerCase(child.name());
    if (name == "text") result.Answers.push_back(InnerText(child));
    else if (name == "title") result.Heading = InnerText(child);
  }
  return result;
}

// The slots of n answers: identity order, or shuffled.
std::vector<int> SlotOrder(int n, bool keepOrder, std::mt19937& random) {
  TArrayInt order;
  if (keepOrder) {
    for (int i = 0; i < n; ++i) order.Add(i);
  } else {
    Shuffle(order, n, random);
  }
  std::vector<int> slots;
  // Each entry's Count plus one becomes a slot number, so slots count from 1. Shuffle does nothing
  // when n <= 0, so n = 0 gives no slots.
  for (int i = 0; i < order.Size(); ++i) slots.push_back(order.At(i).Count + 1);
  return slots;
}

// Puts the answers of a group into their slots; `answerToken` is "<answer" or "<answer2_".
void FillGroup(const TAnswerGroup& group, const std::vector<int>& slots, const std::string& answerToken,
               std::string& T, std::string& R, int& controlId, TTemplateFiller& fill) {
  // Answer i goes to slots[i], and answer 0, the right one, gets need 1 wherever its slot lands.
  // Each answer takes a new control id. With slots {3,1,2} and controlId 10, answer 0 fills
  // "<answer3>" and gets id 11 and need 1.
  for (std::size_t i = 0; i < group.Answers.size() && i < slots.size(); ++i) {
    const std::string s = std::to_string(slots[i]);
    const std::string id = std::to_string(++controlId);
    const std::string& answer = group.Answers[i];
    fill.Replace(T, answerToken + s + ">", answer);
    fill.Replace(T, "<id" + s + ">", id);
    fill.Replace(R, answerToken + s + ">", answer);
    fill.Replace(R, "<id" + s + ">", id);
    // The report cell marker gets the id followed by "id", which is how ColourCells finds the end
    // of the id. Slot 3 with id 11 becomes "<td tdparam11id>".
    fill.Replace(R, "<td tdparam" + s + ">", "<td tdparam" + id + "id>");
    fill.Replace(T, "<need" + s + ">", i == 0 ? "1" : "0");
  }
}

// Where `pattern` (lower case) occurs from `from` on, letters compared without regard to case.
std::size_t FindNoCase(const std::string& text, const std::string& pattern, std::size_t from = 0) {
  // An empty pattern matches at from itself, if from lies within the text.
  if (pattern.empty()) return from <= text.size() ? from : std::string::npos;
  const auto first = static_cast<unsigned char>(pattern[0]);
  // Only the text side goes through LowerChar, so the pattern must already be lower case.
  for (std::size_t at = from; at + pattern.size() <= text.size(); ++at) {
    if (LowerChar(static_cast<unsigned char>(text[at])) != first) continue;
    std::size_t i = 1;
    while (i < pattern.size() &&
           LowerChar(static_cast<unsigned char>(text[at + i])) == static_cast<unsigned char>(pattern[i]))
      ++i;
    if (i == pattern.size()) return at;
  }
  return std::string::npos;
}

// The slot blocks "<token m>" ... "</token m>" of one text, its markers found
// in one pass; removing them one slot after another, as RemoveBlock would,
// keeps account of what is gone instead of searching the text again.
class TSlotBlocks {
 public:
  TSlotBlocks(const std::string& text, const std::string& token) {
    // Each '<' is tested for an optional '/', the token in any case, one to nine digits not
    // starting with 0, and a '>'. With token "ans", "<ANS12>" opens slot 12 and "</ans12>" closes
    // it. "<ans012>" and "<ans12 x>" are ignored.
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
      std::size_t i = at + 1;
      const bool close = i < text.size() && text[i] == '/';
      if (close) ++i;
      if (FindNoCase(text.substr(i, token.size()), token) != 0) continue;
      i += token.size();
      const std::size_t digits = i;
      // No slot number has more digits: the slots run on from the answers, one at a time.
      while (i < text.size() && i - digits < 9 && text[i] >= '0' && text[i] <= '9') ++i;
      if (i == digits || text[digits] == '0' || i >= text.size() || text[i] != '>') continue;
      // Spans go in by text order within each slot, so the first one not yet removed is the one a
      // fresh search of the text would find.
      TSlot& slot = FSlots[std::stoul(text.substr(digits, i - digits))];
      (close ? slot.Closes : slot.Opens).push_back(TSpan{at, i + 1});
    }
  }

  // RemoveBlock(text, "<token m>", "</token m>") on the text as the removals so far left it.
  bool Remove(std::size_t m) {
    const auto slot = FSlots.find(m);
    if (slot == FSlots.end()) return false;
    const TSpan* open = FirstLeft(slot->second.Opens);
    const TSpan* close = FirstLeft(slot->second.Closes);
    // Like RemoveBlock, this fails when the close starts before the open ends.
    if (!open || !close || close->Start < open->End) return false;
    std::size_t end = close->End;
    // Removed spans inside the new one are merged into it, and the end stretches over one that
    // runs past it, which keeps FGone disjoint. If 20..30 is gone, removing 10..25 leaves the
    // single span 10..30. A removed span cannot straddle open->Start, because the open marker is
    // still present.
    auto gone = FGone.lower_bound(open->Start);
    while (gone != FGone.end() && gone->first < end) {
      end = std::max(end, gone->second);
      gone = FGone.erase(gone);
    }
    FGone.emplace(open->Start, end);
    return true;
  }

  std::string Apply(const std::string& text) const {
    // Copies the text between the removed spans, in start order.
    if (FGone.empty()) return text;
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (const auto& [start, end] : FGone) {
      out.append(text, from, start - from);
      from = end;
    }
    out.append(text, from, std::string::npos);
    return out;
  }

 private:
  struct TSpan {
    std::size_t Start;
    std::size_t End;
  };
  struct TSlot {
    std::vector<TSpan> Opens;
    std::vector<TSpan> Closes;
  };

  // Markers never overlap, so a marker is gone whole or not at all.
  bool IsGone(std::size_t at) const {
    // Finds the last removed span starting at or before `at` and tests whether `at` lies inside
    // it.
    auto gone = FGone.upper_bound(at);
    if (gone == FGone.begin()) return false;
    --gone;
    return at < gone->second;
  }

  const TSpan* FirstLeft(const std::vector<TSpan>& spans) const {
    for (const TSpan& span : spans)
      if (!IsGone(span.Start)) return &span;
    return nullptr;
  }

  // A slot number may have only opens or only closes; Remove then fails for it.
  std::unordered_map<std::size_t, TSlot> FSlots;
  std::map<std::size_t, std::size_t> FGone;  // removed spans, start to end, apart from each other
};

}  // namespace

void TTemplateFiller::Spend(std::size_t bytes) {
  // Each rewrite is charged the size of the text it scans. Once FWorkLeft runs out, the exam is
  // abandoned, which bounds the total work however many questions or slots there are.
  if (bytes > FWorkLeft) throw EExamTooLarge("exam too large");
  FWorkLeft -= bytes;
}

void TTemplateFiller::Replace(std::string& text, const std::string& from, const std::string& to) {
  Spend(text.size());
  ReplaceAll(text, from, to, FMaxBytes);
}

bool TTemplateFiller::Remove(std::string& text, const std::string& open, const std::string& close) {
  Spend(text.size());
  return RemoveBlock(text, open, close);
}

void TTemplateFiller::RemoveUnusedSlots(std::size_t answers, const std::string& token, std::string& T,
                                        std::string& R) {
  // Both texts are scanned once each, so the charge is their sizes together.
  Spend(T.size() + R.size());
  TSlotBlocks inT(T, token);
  TSlotBlocks inR(R, token);
  // Removal starts at answers + 1 and stops at the first number neither text can remove. With 2
  // answers and blocks 3 and 5, block 3 goes but block 5 stays, because 4 removes nothing.
  for (std::size_t m = answers + 1;; ++m) {
    const bool fromT = inT.Remove(m);
    const bool fromR = inR.Remove(m);
    if (!fromT && !fromR) break;
  }
  // The removals are applied only after every slot is settled, since all spans refer to positions
  // in the unchanged texts.
  T = inT.Apply(T);
  R = inR.Apply(R);
}

bool ParseTestFile(const std::string& bytes, TTestFile& test, std::string& error) {
  // The test is reset first, so a failed parse leaves it empty.
  test = TTestFile{};
  pugi::xml_document document;
  TXmlLines lines;
  const pugi::xml_node list = LoadCourseXml(bytes, document, "LISTDATA", error, &lines);
  if (!list) return false;
  test.Line = lines.Line(list);
  test.Files = TDatGenQuest{AttributeText(list, "title"), AttributeText(list, "template"),
                            AttributeText(list, "rep_title"), AttributeText(list, "rep_body")};
  // Every element child is taken as a question. One that lacks QUESTBLOCK1 or QUESTBLOCK2 is only
  // counted and its line noted.
  for (const pugi::xml_node node : list.children()) {
    if (node.type() != pugi::node_element) continue;
    const pugi::xml_node block1 = node.child("QUESTBLOCK1");
    const pugi::xml_node block2 = node.child("QUESTBLOCK2");
    if (!block1 || !block2) {
      ++test.Unsound;
      test.UnsoundLines.push_back(lines.Line(node));
      continue;
    }
    TQuestion question;
    question.Line = lines.Line(node);
    question.Text = InnerText(block1.child("TEXT"));
    question.TextFile = InnerText(node.child("TEXTFN"));
    question.Group1 = ReadGroup(block2);
    // HasGroup2 tells an absent third block from an empty one.
    if (const pugi::xml_node block3 = node.child("QUESTBLOCK3")) {
      question.HasGroup2 = true;
      question.Group2 = ReadGroup(block3);
    }
    if (const pugi::xml_node right = node.child("RIGHTANSWER")) {
      question.HasRightAnswer = true;
      question.RightAnswer = InnerText(right);
      question.Separ = AttributeText(right, "separ");
    }
    test.Questions.push_back(std::move(question));
  }
  return true;
}

bool ReadExamTest(const std::string& file, int count, TTestFile& test) {
  TPack stream;
  if (!ReadPackFile(file, stream)) return false;
  std::string error;
  // A test that cannot be read or parsed adds no questions.
  if (!ParseTestFile(stream.Text(), test, error)) {
    ShowMessage(Utf8ToCp1251("Тест ") + file + Utf8ToCp1251(" не прочитан (") + error +
                Utf8ToCp1251("): его вопросов в экзамене нет."));
    return false;
  }
  // Unsound questions only bring a warning; the rest of the test still counts.
  if (test.Unsound > 0)
    ShowMessage(Utf8ToCp1251("В тесте ") + file + Utf8ToCp1251(" вопросов без QUESTBLOCK1 или QUESTBLOCK2: ") +
                std::to_string(test.Unsound) + Utf8ToCp1251(". Они в экзамен не попадут."));
  const auto available = static_cast<int>(test.Questions.size());
  // A count outside 0 to the number of questions rejects the whole test; it is not cut down to
  // fewer questions.
  if (count < 0 || count > available) {
    ShowMessage(Utf8ToCp1251("В тесте ") + file + Utf8ToCp1251(" вопросов ") + std::to_string(available) +
                Utf8ToCp1251(", а задано ") + std::to_string(count) + Utf8ToCp1251(": тест в экзамен не вошёл."));
    return false;
  }
  return true;
}

int ReplaceAll(std::string& text, const std::string& from, const std::string& to, std::size_t maxBytes) {
  // An empty pattern replaces nothing.
  if (from.empty()) return 0;
  std::size_t count = 0;
  // Occurrences are counted without overlap, as they will be replaced: "aaa" holds "aa" once.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + from.size())) ++count;
  if (count == 0) return 0;
  // Counted before anything is built: a template that multiplies itself
  // would ask for more memory than there is.
  if (to.size() > from.size() && (to.size() - from.size()) > (maxBytes - std::min(maxBytes, text.size())) / count)
    throw EExamTooLarge("exam too large");
  std::string out;
  // The result's exact size is reserved up front.
  out.reserve(text.size() - count * from.size() + count * to.size());
  std::size_t done = 0;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + from.size())) {
    out.append(text, done, at - done);
    out += to;
    done = at + from.size();
  }
  out.append(text, done, std::string::npos);
  text = std::move(out);
  return static_cast<int>(std::min<std::size_t>(count, INT_MAX));
}

bool RemoveBlock(std::string& text, const std::string& open, const std::string& close) {
  // Both markers are searched in any case and independently. The block runs from the first open to
  // the first close, which must start after the open ends, and the close marker goes with it.
  const std::size_t start = FindNoCase(text, LowerCase(open));
  const std::size_t end = FindNoCase(text, LowerCase(close));
  if (start == std::string::npos || end == std::string::npos || end < start + open.size()) return false;
  text.erase(start, end + close.size() - start);
  return true;
}

void Shuffle(TArrayInt& order, int n, std::mt19937& random) {
  if (n <= 0) return;
  order.Clear();
  std::vector<bool> taken(static_cast<std::size_t>(n), false);
  std::uniform_int_distribution<int> position(0, n - 1);
  // Positions are drawn until each of 0 to n-1 was taken once, leaving order as a permutation in
  // draw order.
  while (order.Size() < n) {
    const int at = position(random);
    if (taken[static_cast<std::size_t>(at)]) continue;
    taken[static_cast<std::size_t>(at)] = true;
    order.Add(at);
  }
}

std::vector<int> PickQuestions(int available, int count, std::mt19937& random) {
  std::vector<int> picked;
  // No indices come back when count is zero or below, or more than are available.
  if (count <= 0 || available < count) return picked;
  std::vector<bool> taken(static_cast<std::size_t>(available), false);
  std::uniform_int_distribution<int> index(0, available - 1);
  while (static_cast<int>(picked.size()) < count) {
    const int at = index(random);
    if (taken[static_cast<std::size_t>(at)]) continue;
    taken[static_cast<std::size_t>(at)] = true;
    picked.push_back(at);
  }
  return picked;
}

void GenerateQuestion(const TQuestion& question, std::string& T, int testType, std::string& R, int& controlId,
                      const std::string& dirTest, std::mt19937& random, TTemplateFiller* filler) {
  // Without a shared filler, each call gets a budget of its own.
  TTemplateFiller own;
  TTemplateFiller& fill = filler ? *filler : own;
  fill.Replace(T, "<quest>", question.Text);
  fill.Replace(R, "<quest>", question.Text);
  if (!question.TextFile.empty()) {
    const std::string link =
        "<a href=\"$read*" + dirTest + question.TextFile + "\">" + Utf8ToCp1251("Прочтите текст") + "</a>.";
    fill.Replace(T, "<hrefText>", link);
    fill.Replace(R, "<hrefText>", link);
  }

  const TAnswerGroup& group1 = question.Group1;
  const int n = static_cast<int>(group1.Answers.size());
  // Answers keep their order for a typed-answer question or for test type 5, and are shuffled
  // otherwise. When the order is kept, the right answer lands in slot 1.
  const std::vector<int> slots1 = SlotOrder(n, question.HasRightAnswer || testType == 5, random);
  if (question.HasRightAnswer) fill.Replace(R, "<separ>", question.Separ);
  if (!group1.Heading.empty()) {
    fill.Replace(T, "<title1>", group1.Heading);
    fill.Replace(R, "<title1>", group1.Heading);
  }
  FillGroup(group1, slots1, "<answer", T, R, controlId, fill);
  fill.RemoveUnusedSlots(group1.Answers.size(), "ans", T, R);

  // A question without a second group has none of its slots: their blocks go too.
  const TAnswerGroup& group2 = question.Group2;
  if (question.HasGroup2) {
    const int n2 = static_cast<int>(group2.Answers.size());
    // A group with a heading keeps its order (the heading introduces it); one without is shuffled.
    const std::vector<int> slots2 = SlotOrder(n2, !group2.Heading.empty(), random);
    if (!group2.Heading.empty()) {
      fill.Replace(T, "<title2>", group2.Heading);
      fill.Replace(R, "<title2>", group2.Heading);
    }
    FillGroup(group2, slots2, "<answer2_", T, R, controlId, fill);
  }
  fill.RemoveUnusedSlots(group2.Answers.size(), "ans2_", T, R);

  // A text field takes one more id when the test page names "id_textfield", or when the report has
  // "inputparam1" and no "id=" yet; both pages get the same number.
  if (T.find("id_textfield") != std::string::npos ||
      (R.find("inputparam1") != std::string::npos && R.find("id=") == std::string::npos)) {
    const std::string id = std::to_string(++controlId);
    fill.Replace(T, "<id_textfield>", id);
    fill.Replace(R, "inputparam1", "id=\"" + id + "\"");
  }
  // The report's need attribute gets the right answer, the text the check compares the typed
  // answer against. Without one, the "<rans>" block is removed and need is left empty.
  if (!question.RightAnswer.empty()) {
    fill.Replace(R, "<rightanswer>", question.RightAnswer);
    fill.Replace(R, "<need>", question.RightAnswer);
  } else {
    fill.Remove(R, "<rans>", "</rans>");
    fill.Replace(R, "<need>", "");
  }
}

std::string ColourCells(const std::string& report, const std::map<std::string, std::string>& colours) {
  // Scans for "tdparam", then an id, then "id". A known id turns the whole marker into a bgcolor
  // attribute: with colours {"11": "red"}, "<td tdparam11id>" becomes "<td bgcolor="red">".
  static const std::string kMarker = "tdparam";
  // The longest id bounds how far an end is looked for.
  std::size_t longest = 0;
  for (const auto& [id, colour] : colours) longest = std::max(longest, id.size());
  std::string out;
  out.reserve(report.size());
  std::size_t done = 0;
  std::size_t at = report.find(kMarker);
  while (at != std::string::npos) {
    const std::size_t idStart = at + kMarker.size();
    std::size_t next = at + 1;
    // The id runs to an "id" after it: the first such end that makes a known id.
    for (std::size_t end = report.find("id", idStart); end != std::string::npos && end - idStart <= longest;
         end = report.find("id", end + 1)) {
      const auto colour = colours.find(report.substr(idStart, end - idStart));
      if (colour == colours.end()) continue;
      out.append(report, done, at - done);
      out += "bgcolor=\"" + colour->second + "\"";
      done = next = end + 2;
      break;
    }
    // A marker with no known id stays as it is, and the search goes on one byte further.
    at = report.find(kMarker, next);
  }
  out.append(report, done, std::string::npos);
  return out;
}

TExamBuilder::TExamBuilder(std::string dirTest, TReadText readText, std::mt19937& random)
    : FDirTest(std::move(dirTest)), FReadText(std::move(readText)), FRandom(random) {}

void TExamBuilder::Add(TArrayStr& parts, std::size_t& bytes, const std::string& text) {
  parts.Add(text);
  // Each part is counted at two bytes more than its text.
  bytes += text.size() + 2;
}

bool TExamBuilder::Fits(std::size_t test, std::size_t report) const {
  // Both pages must stay within kMaxExamPageBytes.
  return FTestBytes + test <= kMaxExamPageBytes && FReportBytes + report <= kMaxExamPageBytes;
}

// Everything is reset, so a builder can be used again; the header opens both pages.
void TExamBuilder::Start() {
  TestParts.Clear();
  ReportParts.Clear();
  FTestBytes = FReportBytes = 0;
  ControlId = 0;
  Truncated = Stopped = false;
  const std::string header = FReadText(FDirTest + "header.htm");
  Add(TestParts, FTestBytes, header);
  Add(ReportParts, FReportBytes, header);
}

void TExamBuilder::AddTest(const TTestFile& test, int count, int type) {
  // Once the exam is truncated or stopped, later tests add nothing.
  if (Truncated || Stopped) return;
  const std::vector<int> picked = PickQuestions(static_cast<int>(test.Questions.size()), count, FRandom);
  if (picked.empty()) return;
  const std::string title = FReadText(FDirTest + test.Files.Title);
  const std::string examTemplate = FReadText(FDirTest + test.Files.Template);
  const std::string reportTitle = FReadText(FDirTest + test.Files.RepTitle);
  const std::string reportTemplate = FReadText(FDirTest + test.Files.RepBody);
  // The headings go in with the first question that fits.
  bool headed = false;
  int number = 0;
  for (const int index : picked) {
    const TQuestion& question = test.Questions[static_cast<std::size_t>(index)];
    // Every answer takes a control (a typed answer one more): a question
    // with thousands of them is not even filled in.
    const std::size_t answers = question.Group1.Answers.size() + question.Group2.Answers.size();
    // The subtraction stays in range because ControlId only ever takes values that passed the
    // bound checked below.
    Truncated = answers > static_cast<std::size_t>(kMaxFormControls - ControlId);
    if (Truncated) return;
    const std::string num = std::to_string(++number);
    std::string T = examTemplate;
    std::string R = reportTemplate;
    // The work is done on copies of the templates and of ControlId, so a question that fails
    // leaves both pages and the count as they were.
    int controlId = ControlId;
    try {
      FFiller.Replace(T, "<num>", num);
      FFiller.Replace(R, "<num>", num);
      GenerateQuestion(question, T, type, R, controlId, FDirTest, FRandom, &FFiller);
    } catch (const EExamTooLarge&) {
      Truncated = true;
      return;
    }
    const std::size_t headings = headed ? 0 : title.size() + 2;
    const std::size_t reportHeadings = headed ? 0 : reportTitle.size() + 2;
    // The headings are charged only with the first question placed. A question that does not fit
    // ends the whole exam there, not just this test.
    Truncated = controlId > kMaxFormControls || !Fits(headings + T.size() + 2, reportHeadings + R.size() + 2);
    if (Truncated) return;
    if (!headed) {
      Add(TestParts, FTestBytes, title);
      Add(ReportParts, FReportBytes, reportTitle);
      headed = true;
    }
    Add(TestParts, FTestBytes, T);
    Add(ReportParts, FReportBytes, R);
    ControlId = controlId;
    // LastQuestion and LastTestFile are set only while OnQuestion runs, so the callback can tell
    // which question was just added.
    LastQuestion = &question;
    LastTestFile = &test;
    // OnQuestion returning false stops the whole build.
    Stopped = OnQuestion && !OnQuestion();
    LastQuestion = nullptr;
    LastTestFile = nullptr;
    if (Stopped) return;
  }
}

void TExamBuilder::AddTests(const TArrayInt& tests) {
  // Test holds the index of the test being read, and -1 once the loop is done. An entry with a
  // count of zero is skipped without reading its file.
  for (int t = 0; t < tests.Size() && !Stopped && !Truncated; ++t) {
    const TArrayInt::TEntry& entry = tests.At(t);
    TTestFile test;
    Test = t;
    if (entry.Count != 0 && ReadExamTest(entry.File, entry.Count, test)) AddTest(test, entry.Count, entry.Type);
  }
  Test = -1;
}

void TExamBuilder::Finish() {
  // The footer goes in even after truncation or a stop, with no size check, so both pages are
  // always closed.
  const std::string footer = FReadText(FDirTest + "footer.htm");
  Add(TestParts, FTestBytes, footer);
  Add(ReportParts, FReportBytes, footer);
}

}  // namespace kv
