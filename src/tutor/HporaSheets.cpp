#include "HporaSheets.h"

#include <set>

#include "ExamGenerator.h"
#include "util/Cp1251.h"
#include "util/Errors.h"
#include "util/HtmlEntities.h"
#include "util/uUtils.h"
#include "viewers/PageBounds.h"

namespace kv {
namespace {

std::string SlotMark(long long slot) { return "<x" + std::to_string(slot) + ">"; }

// The slot numbers a body marks, up to `last`, as "<x" n ">" spells them:
// decimal without leading zeros, as the pages are put in.
std::set<long long> SlotsIn(const std::string& body, long long last) {
  constexpr std::size_t kMaxDigits = 18;
  std::set<long long> slots;
  for (std::size_t at = body.find("<x"); at != std::string::npos; at = body.find("<x", at + 2)) {
    const std::size_t digits = at + 2;
    std::size_t end = digits;
    while (end < body.size() && end - digits <= kMaxDigits && body[end] >= '0' && body[end] <= '9') ++end;
    if (end == digits || end - digits > kMaxDigits || end == body.size() || body[end] != '>' || body[digits] == '0')
      continue;
    const long long slot = std::stoll(body.substr(digits, end - digits));
    if (slot <= last) slots.insert(slot);
  }
  return slots;
}

// Every mark of `slot` in `text` replaced by `picture`. A sheet never grows
// past what a page view shows: a template of thousands of marks, or a file
// name of megabytes, would otherwise take all the memory there is.
void FillSlot(std::string& text, long long slot, const std::string& picture) {
  try {
    ReplaceAll(text, SlotMark(slot), picture, kMaxPageText);
  } catch (const EExamTooLarge&) {
    throw EError(Utf8ToCp1251("Листы конспекта для печати получаются слишком большими: в шаблонах листов "
                              "слишком много мест для картинок или имя картинки слишком длинное."));
  }
}

// The pages whose slots a body has: page `first` + 2 (slot - 1) for each slot,
// up to page `count`.
void FillPages(std::string& body, const std::string& pictureFile, int first, int count) {
  if (count < first) return;
  const long long last = (static_cast<long long>(count) - first) / 2 + 1;
  for (const long long slot : SlotsIn(body, last)) {
    const long long page = first + 2 * (slot - 1);
    FillSlot(body, slot, SlotPicture(AddSuffixBeforeExt(pictureFile, "#" + std::to_string(page))));
  }
}

}  // namespace

std::string SlotPicture(const std::string& file) {
  return "<img height=\"206\" width=\"305\" src=\"" + EscapeHtml(file) + "\">";
}

std::vector<std::string> BuildHporaSheets(const std::string& pictureFile, const std::string& count,
                                          const TSheetReader& read) {
  std::string front = read(kSheetFront);
  std::string back = read(kSheetBack);
  int pages = 0;
  try {
    pages = StrToInt(count);
  } catch (const EConvertError& error) {
    throw EConvertError(Utf8ToCp1251("Число страниц конспекта для печати (count в topic.xml): ") + error.what());
  }
  // Odd pages go to the front, even pages to the back: the slots are found
  // first, so that a count of millions costs no more than the slots there are.
  FillPages(front, pictureFile, 1, pages);
  FillPages(back, pictureFile, 2, pages);
  std::vector<std::string> lines = {read(kSheetHeader), std::move(front), read(kSheetFooter),
                                    read(kSheetHeader), std::move(back),  read(kSheetFooter)};
  const std::string empty = SlotPicture("nil.jpg");
  for (std::string& line : lines)
    for (int slot = 1; slot <= kSheetSlots; ++slot) FillSlot(line, slot, empty);
  return lines;
}

}  // namespace kv
