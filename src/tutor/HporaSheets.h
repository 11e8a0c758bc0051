// The summary of a topic printed on both sides of the paper: its scanned page
// pictures laid out on two sheets, the odd pages on the front sheet and the
// even pages on the back, so that page 2 comes out behind page 1.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kv {

// The sheet templates (pack members): the start and the end of each sheet,
// and the bodies of the front and the back sheet, whose picture slots are
// written "<x1>" to "<x8>".
inline constexpr const char* kSheetHeader = "content\\print_hpora_heder.html";
inline constexpr const char* kSheetFront = "content\\print_hpora_per.html";
inline constexpr const char* kSheetBack = "content\\print_hpora_zad.html";
inline constexpr const char* kSheetFooter = "content\\print_hpora_footer.html";

// The slots that receive the empty picture when no page fills them.
inline constexpr int kSheetSlots = 8;

// Reads a sheet template by name; a missing one is empty (and has been reported).
using TSheetReader = std::function<std::string(const std::string& name)>;

// The picture a slot shows: the file `file` (a course path), or the empty
// picture "nil.jpg" for a slot without a page.
std::string SlotPicture(const std::string& file);

// The lines of the document that prints the summary: header, front body,
// footer, header, back body, footer, the header and the footer read anew for
// each sheet. `pictureFile` is the topic's picture (dir_info + its "file");
// page n is that name with "#n" before the extension. Pages 1 and 2 go into
// slot 1 of the front and of the back, pages 3 and 4 into slot 2, and so on;
// a page whose slot no body has is left out. `count` is the number of pages
// as the topic list writes it: one that is not an integer raises
// EConvertError. A sheet that would grow past what a page view shows raises
// EError.
std::vector<std::string> BuildHporaSheets(const std::string& pictureFile, const std::string& count,
                                          const TSheetReader& read);

}  // namespace kv
