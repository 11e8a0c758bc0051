// Pages of textbooks were written for renderers of HTML 4 and CSS 1-2. The
// page engine (QTextDocument) lacks many of their idioms but draws others
// well: this pass rewrites the first into the second before the engine reads
// a page, so that the page looks as its author saw it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv {

// The page (UTF-8) with the idioms the engine lacks written as ones it has:
// - <font size> and pixel text sizes as points, <strike>, <del> and <ins> as <s> and <u>;
// - formatting (<font>, <b>, <i>...) open when a paragraph starts again is
//   opened again inside it, as browsers do;
// - <table align=left|right> floats; a table with a CSS border is framed by
//   a one-cell table, since the engine would frame every cell too;
// - <div>s with a border, padding, width, float or background picture, and
//   <p>s with a border, become one-cell tables that carry the box;
// - a coloured, sized, narrowed or aligned <hr> becomes a one-cell table
//   whose top border is the rule;
// - a floated picture with a border, hspace or vspace, and a picture with a
//   border standing alone on its line, are framed by a one-cell table;
// - a float followed by <br clear> is held, with the text beside it, in a
//   table of full width that ends at the <br>;
// - <center> is opened again after a table closes inside it;
// - a caption above a table goes in a centred cell of a table around it; a
//   table's rules are drawn by its cells, its frame by a cell around it;
// - lists numbered from elsewhere than 1 (<ol start>, <li value>) get items
//   nobody sees that bring the numbers there; a list-style-image becomes a
//   picture before each item;
// - headings given a font size by the page's style rules or their own style
//   become blocks of that size; <body text link> colour the text and links;
// - em lengths, unitless zeros and relative line heights in styles become
//   pixels; comment marks around a style element's rules are dropped;
// - a picture whose width is a percentage is named for it (see below), its
//   percentage width and height dropped; framed or floated, the cell that
//   carries its frame takes the percentage and the picture fills the cell;
// - the border of an inline element (a word in a frame) becomes a mark, below.
// Linear in the page's size; grows a page by about its own size at most. A
// page with none of these comes back unchanged.
std::string NormalisePage(std::string_view html);

// The title an inline element with a border is given instead: this prefix,
// then its sides (top, right, bottom, left) as "width/style/colour" joined
// by ';' ("1/solid/#c00000;0//;..."), for the view to draw what the engine
// cannot; then '|' and the element's own title, when it has one.
inline constexpr std::string_view kInlineBorderMark = "kvborder:";

// A page's linked style sheet with its rules rewritten as a page's style
// element's are: comment marks dropped, pixel text sizes as points, em
// lengths and relative line heights as pixels.
std::string NormaliseStyleSheet(std::string_view css);

// The engine has no percentage widths for pictures: such a picture comes to
// it named this prefix, the percentage and ':' before its own name
// ("kvpct:50:pics/a.gif"), and the engine sizes it to that share of the width
// its block has whenever the page is laid out.
inline constexpr std::string_view kPercentPicturePrefix = "kvpct:";

struct TPercentPicture {
  double Percent = 0;
  std::string_view Name;  // the picture's own name
};

// What a picture's name so marked carries; none for any other name.
std::optional<TPercentPicture> PercentPicture(std::string_view name);

}  // namespace kv
