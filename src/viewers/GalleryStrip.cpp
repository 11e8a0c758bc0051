#include "GalleryStrip.h"

#include "util/Cp1251.h"
#include "util/HtmlEntities.h"
#include "util/TextLines.h"
#include "util/uUtils.h"

namespace kv {
namespace {

// The text before the first `separator`, the rest after it left in `text`;
// without one, all of the text and nothing left.
std::string TakeBefore(std::string_view& text, char separator) {
  const std::size_t at = text.find(separator);
  const std::string head(text.substr(0, at));
  text = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
  return head;
}

// A list's path as the gallery names it: lower-cased, so that names compare
// exactly whatever case the list wrote; the folder it was taken against
// keeps its case, as on this system a folder's name is case-sensitive and
// the lower-cased one may not exist.
std::string EntryPath(const std::string& part, const std::string& folder) {
  const std::string path = ResolvePath(part, folder);
  if (!folder.empty() && path.compare(0, folder.size(), folder) == 0)
    return folder + LowerCase(std::string_view(path).substr(folder.size()));
  return LowerCase(path);
}

std::string Picture(const std::string& file) { return "<img src=\"" + EscapeHtml(file) + "\">"; }

std::string ActiveArrow(const std::string& file) { return "<img src=\"" + EscapeHtml(file) + "\" Active>"; }

}  // namespace

std::vector<TGalleryEntry> ParseGalleryList(std::string_view text, const std::string& folder) {
  std::vector<TGalleryEntry> entries;
  ForEachLine(text, [&](std::string_view line) {
    TGalleryEntry entry;
    entry.Thumbnail = EntryPath(TakeBefore(line, '='), folder);
    entry.Name = EntryPath(TakeBefore(line, ';'), folder);
    entry.Title = std::string(line);
    entries.push_back(std::move(entry));
  });
  return entries;
}

int TGalleryStrip::IndexOfName(const std::string& name) const {
  for (int i = Count() - 1; i >= 0; --i)
    if (FEntries[i].Name == name) return i;
  return -1;
}

void TGalleryStrip::SelectIndex(int index) {
  if (index < 0 || index >= Count()) return;
  FCurrentIndex = index;
  SelectName(FEntries[index].Name);
}

void TGalleryStrip::SelectName(const std::string& name) {
  const int index = IndexOfName(name);
  if (index < 0) return;
  FCurrentName = name;
  FCurrentIndex = index;
}

std::string TGalleryStrip::Choose(std::string text, const std::string& action) {
  if (text == "next" || text == "prev") {
    SelectIndex(FCurrentIndex + (text == "next" ? 1 : -1));
    text = FCurrentName;
  }
  SelectName(text);
  // "prev" before anything was chosen names no picture: there is nothing to show.
  if (text.empty()) return {};
  return action.empty() ? text : action + "*" + text;
}

std::string TGalleryStrip::TitleOf(const std::string& link) const {
  const int index = IndexOfName(link);
  return index < 0 ? std::string() : FEntries[index].Title;
}

std::string TGalleryStrip::Page() const {
  if (FEntries.empty()) return {};
  std::string page;
  const auto line = [&page](const std::string& text) { page += text + "\r\n"; };
  line("<html>");
  line("<head></head>");
  line("<body Link=FFFFFF leftMargin=0 topMargin=1 rigthMargin=0>");
  if (FCenter) line("<center>");
  line("<table border=\"0\"><tr>");
  if (!FPrevImage.empty()) {
    if (CanGoBack() || FPrevImageOff.empty())
      line("<td><a href=\"$prev\">" + ActiveArrow(FPrevImage) + "</a></td>");
    else
      line("<td>" + Picture(FPrevImageOff) + "</td>");
  }
  for (const TGalleryEntry& entry : FEntries) {
    line("<td>");
    if (entry.Name.empty())
      line(Picture(entry.Thumbnail));
    else if (entry.Name == FCurrentName)
      line("<table width=\"52\" height=\"52\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\" bordercolor=\"#FF0000\"><tr><td>" +
           Picture(entry.Thumbnail) + "</td></tr></table>");
    else
      line("<table width=\"52\" height=\"52\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\"  bordercolor=\"#FFFFFF\"><tr><td>"
           "<a href=\"" + EscapeHtml(entry.Name) + "\">" + Picture(entry.Thumbnail) + "</a></td></tr></table>");
    line("</td>");
  }
  if (!FNextImage.empty()) {
    if (!CanGoOn() && !FNextImageOff.empty())
      line("<td>" + Picture(FNextImageOff) + "</td>");
    else
      line("<td><a href=\"$next\">" + ActiveArrow(FNextImage) + "</a></td>");
  }
  line("</tr></table>");
  if (FCenter) line("</center>");
  line("</body>");
  line("</html>");
  return page;
}

}  // namespace kv
