// Item files of the contents tree and the check-box tree: one item a line,
// indented by level, its caption and what it carries separated by ";". Read
// here without Qt, so that the rules are tested and fuzzed alone; the trees
// turn the entries into their items.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

enum class TItemFileKind {
  Contents,   // caption;argument;picture (argument trimmed, picture as written)
  CheckBoxes  // caption;argument (argument as written, further ";" included)
};

struct TTreeEntry {
  std::string Caption;
  std::string Argument;
  std::string Picture;
  int Parent = -1;  // index of the parent entry, -1 for a top-level one
  int Level = 0;    // depth in the tree, 0 at the top
  int Line = 0;     // the line of the file it was read from, counted from 1 (blank lines included)
};

struct TTreeItems {
  std::vector<TTreeEntry> Entries;  // in file order, which is depth-first order
  // Lines were indented deeper than a tree may nest; they stand at the deepest level.
  bool TooDeep = false;
  // The file held more items than a tree takes; the rest were left out.
  bool TooMany = false;
};

// How deep items nest, and how many a tree takes: a contents tree of a course
// is a few levels deep and some thousands long; beyond these it is a broken file.
constexpr int kMaxTreeDepth = 100;
constexpr std::size_t kMaxTreeItems = 250000;

// One line: its indentation (each leading tab or space counts one) and its
// fields. The level of the entry is the indentation here; placing it sets
// Level and Parent.
TTreeEntry ParseTreeLine(std::string_view line, TItemFileKind kind, int& indent);

// The entries of an item file's text (lines end at CR, LF or CR LF; blank
// lines are skipped). Placement, with P the entry of the line before: the
// first line is a top-level entry; a line indented as deep as P is P's
// sibling; deeper, P's child (however many levels deeper it goes); shallower,
// the sibling of P's nearest ancestor that is no deeper than the line.
TTreeItems ParseTreeItems(std::string_view text, TItemFileKind kind);

// Tree arguments compare ignoring the case of the Latin letters A to Z only:
// two are equal when their texts with those letters lowered are.
std::string LatinLowerCase(std::string_view text);

// Tells the user, once per load of `fileName`, of the lines a tree left out or moved up.
void ReportTreeItemBounds(const std::string& fileName, const TTreeItems& items);

}  // namespace kv
