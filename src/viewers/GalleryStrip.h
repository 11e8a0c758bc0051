// What an image gallery knows apart from its window: the entries read from a
// list file, which of them is current, and the HTML page of the thumbnail
// strip. The page is shown in an HTML view; choosing a thumbnail or an arrow
// there comes back here as the link's text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct TGalleryEntry {
  // Full paths, lower-cased below the folder the list was read against.
  std::string Name;       // the picture's ("" for a line without "=")
  std::string Thumbnail;
  std::string Title;      // the hint shown over the thumbnail, as the list wrote it
};

// The lines of a list file ("thumbnail=picture;title"), the paths taken
// against `folder` (course text, ending in a separator).
std::vector<TGalleryEntry> ParseGalleryList(std::string_view text, const std::string& folder);

class TGalleryStrip {
 public:
  // New entries keep the current name and index: until something is chosen
  // nothing is framed, and "next" goes to the second entry.
  void SetEntries(std::vector<TGalleryEntry> entries) { FEntries = std::move(entries); }
  const std::vector<TGalleryEntry>& Entries() const { return FEntries; }
  int Count() const { return static_cast<int>(FEntries.size()); }

  // The last entry of that name, or -1.
  int IndexOfName(const std::string& name) const;
  // Makes the entry current; an index outside the list or a name not in it changes nothing.
  void SelectIndex(int index);
  void SelectName(const std::string& name);
  // A chosen link, "next" or "prev": makes its entry current and gives the
  // command the gallery raises (the action, "*", the entry's name); "" when
  // the step names no entry.
  std::string Choose(std::string text, const std::string& action);

  int CurrentIndex() const { return FCurrentIndex; }
  const std::string& CurrentName() const { return FCurrentName; }
  bool CanGoBack() const { return FCurrentIndex != 0; }
  bool CanGoOn() const { return FCurrentIndex < Count() - 1; }
  // The title of the entry a link names ("" for the arrows and unknown links).
  std::string TitleOf(const std::string& link) const;

  // The page of the strip, lines ending in CR LF; "" while there are no entries.
  std::string Page() const;

  bool FCenter = false;
  std::string FNextImage, FNextImageOff;  // "" : no arrow / the arrow stays active
  std::string FPrevImage, FPrevImageOff;

 private:
  std::vector<TGalleryEntry> FEntries;
  std::string FCurrentName;
  int FCurrentIndex = 0;
};

}  // namespace kv
