// The skin holder of one interpreter: each skin file a description names is
// loaded once, under its file-name part, and its link handed to the form and
// the controls that name it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "SkinSheet.h"

namespace kv {

// A skin file loaded: the file as the description named it, and its sheet
// ready to apply, or why there is none (Fault). A file the course lacks
// gives neither: the built-in look stays, as for no skin at all.
struct TThemeLink {
  std::string File;
  TSkinSheet Sheet;
  bool Usable() const { return Sheet.Fault.empty() && !Sheet.Sheet.empty(); }
};

class TSkSkin {
 public:
  using TLoader = std::function<TThemeLink(const std::string& path)>;
  explicit TSkSkin(TLoader loader) : FLoader(std::move(loader)) {}

  // Loads `path` into a new record and tells whether it did: an empty path,
  // or one whose file-name part a record has already (ASCII case ignored),
  // loads nothing.
  bool AddSkin(const std::string& path);
  // The link of the record for the file-name part of `path`; none when there is none.
  const TThemeLink* FindLink(const std::string& path) const;

 private:
  struct AExEngine {
    std::string Name;
    TThemeLink Link;
  };
  TLoader FLoader;
  std::vector<AExEngine> FRecords;
};

}  // namespace kv
