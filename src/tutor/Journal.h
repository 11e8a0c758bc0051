// The pupil's journal: an HTML page of exam results kept in the user's data
// folder, made from the course's empty journal page.
#pragma once

#include <string>

namespace kv {

class TTutorScreen;
struct TDate;

class TJournal {
 public:
  TJournal(TTutorScreen& screen, const TDate& options);

  // The user's data folder, "\", dir_journal, "\". Reading the journal
  // (Exists, Show, AppendRow) allows the course's loaders into this folder.
  std::string Folder() const;
  std::string File() const { return Folder() + "Journal.htm"; }
  bool Exists() const;

  // The journal, or the course's empty journal page while the pupil has none.
  void Show();
  // Replaces the journal by the empty page and shows it. The old journal is
  // replaced only once the new one is written in full; a failed write, or a
  // missing empty page, is reported and keeps it.
  void Clear();
  // Adds a row where the journal's "<insert>" marker stands, starting the
  // journal from the empty page when the pupil has none. A journal without
  // the marker, one too large to read, or a failed write is reported and the
  // journal stays as it was.
  bool AppendRow(const std::string& row);

 private:
  bool MakeFolder() const;
  // Writes the journal beside the old one and puts it in place only when
  // complete; a link standing at its name is replaced, never written through.
  bool Write(const std::string& text);

  TTutorScreen& FScreen;
  const TDate& FOptions;
};

// The course's empty journal page.
constexpr const char* kJournalTemplate = "content\\Journal.htm";

}  // namespace kv
