// What one page may ask of the page engine, and the passes that hold every
// page to it before the engine sees it. QTextDocument does work per level for
// every element it nests (a page of 100,000 nested elements takes minutes),
// lays a table's cells out again for every table around them (ten nested
// tables take seconds, twenty take hours), and loops for ever once a page
// grows past about eight million pixels. Pages come from course authors and
// from hostile courses alike: each is bounded here, linearly in its size,
// and a note is shown where something was left out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

// Elements open inside one another. Deeper ones are flattened: their tags
// (and their ends) go, their text stays.
inline constexpr int kMaxNesting = 64;
// Tables inside tables; a deeper table keeps its text, not its rows and cells.
inline constexpr int kMaxTableNesting = 6;
// Cells of one table and items of one list (the engine takes time in the
// square of a list's items). The rest of a larger one is left out, with a
// note after it.
inline constexpr std::size_t kMaxTableCells = 5000;
inline constexpr std::size_t kMaxListItems = 2000;
// Bytes of a page read at all (UTF-8): what lies beyond is cut before anything looks at it.
inline constexpr std::size_t kMaxPageText = 8u << 20;
// The work a page may ask of the engine, counted in bytes: a byte of the page
// costs 1, a tag, a table cell and a picture more, and everything costs
// about twice as much inside each table around it.
inline constexpr std::size_t kMaxPageCost = 5u << 20;
// How tall a page may grow, in pixels, reckoned high: lines as narrow as
// indents and cell widths make them on a view 300 pixels wide (a cell
// without a width gets a quarter of its table; a narrow column breaks words
// anywhere), every element a line, every length as written.
inline constexpr double kMaxPageExtent = 4e6;
// Lengths in pixels (widths, heights, margins, paddings, spacing) and font sizes.
inline constexpr double kMaxLength = 10000;
inline constexpr double kMaxFontSize = 72;
// Form controls made into widgets on one page.
inline constexpr int kMaxFormControls = 2000;

// The first kMaxPageText of a page (UTF-8), cut where a tag starts, with the
// note that the page was cut; a page within the bound comes back as it is.
std::string CutPage(std::string_view html);

// The page (UTF-8) as the engine may be given it: nesting flattened beyond
// kMaxNesting (and tables beyond kMaxTableNesting), sizes in attributes,
// style attributes and style elements capped, a table or list beyond
// kMaxTableCells or kMaxListItems cut after its last part allowed, and the
// page cut where its cost or its
// height would pass the bounds; each cut shows a note. A word of more than
// 500 characters gets an invisible place to break, a paragraph of more than
// 200 pictures a line break. Style sheet links without type="text/css" get
// one, since the engine reads no other. Every element costs more the more
// rules the page's style elements have. Pages within every bound come back
// unchanged.
std::string BoundPage(std::string_view html);

// A style sheet (or the declarations of a style attribute) with every length
// and font size beyond the bounds capped, ending after its 3,000th rule;
// anything else as it is.
std::string BoundStyleSheet(std::string_view css);

}  // namespace kv
