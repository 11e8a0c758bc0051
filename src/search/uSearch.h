// The search window: the pupil finds a word or phrase in the page the main
// window shows, or in every theory page and summary of the course, with the
// pages listed under "Теория" and "Конспект"; a result opens its page in the
// main window with the occurrence selected. Its controls come from
// "struct_searching.txt".
#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "form/skForm.h"
#include "tutor/Topics.h"

class QTreeWidgetItem;

namespace kv {

struct RHelpAction;
class TSearchMatcher;
class TSkHtml;
class TSkProgressBar;
class TSkStract;
class TSkTree;

// What the search asks of the main window.
class TSearchHost {
 public:
  virtual ~TSearchHost() = default;
  // The tutor screen's page view "html" (none when its description lacks it).
  virtual TSkHtml* PageView() = 0;
  // The course's topic list and the folder its pages are named in (dir_info).
  virtual const TTopics& Topics() = 0;
  virtual std::string TopicFolder() = 0;
  // Whether the main window shows the page of this kind of topic `index` (as the command gave it).
  virtual bool Shows(TPageKind kind, const std::string& index) = 0;
  // Shows the page of this kind of topic `index`; false when the main window
  // may not leave what it shows (a running exam the pupil keeps).
  virtual bool ShowTopicPage(TPageKind kind, const std::string& index) = 0;
};

class TfrmFind : public TSkForm {
  Q_OBJECT

 public:
  TfrmFind(TSearchHost& host, QWidget* parent = nullptr);
  ~TfrmFind() override;

  // The main window's go_to_find: shows the window with the focus in the search field.
  void OpenSearch();
  // The interpreter's application handler.
  void HandleCommand(RHelpAction& action);
  // A search over the course is running.
  bool Searching() const { return FSearching; }
  TSkStract* Stract() const { return FInterp.get(); }

 private:
  void PlaceBesideOwner();
  void WorkFind();
  void FindInPage();
  void FindInCourse();
  void ShowResult(const std::string& kind, const std::string& index);
  // Selects the next occurrence of the search text in the main window's page.
  bool FindNextInPage();
  int ScopeFromButtons() const;
  bool WordForms() const;
  void SetScopeButtonsEnabled(bool enabled);
  void AddNoMatch();

  TSearchHost& FHost;
  std::unique_ptr<TSkStract> FInterp;
  QPointer<TSkTree> FResultTree;
  QPointer<TSkProgressBar> FProgress;
  QTreeWidgetItem* FTheoryGroup = nullptr;
  QTreeWidgetItem* FSummaryGroup = nullptr;
  std::unique_ptr<TSearchMatcher> FMatcher;
  std::string FSearchTyped;  // as typed
  std::string FSearchText;   // trimmed and lower-cased
  int FScope = 0;           // 1: the current page, 2: theory pages, 4: summaries
  bool FSearching = false;
  bool FShownOnce = false;
};

}  // namespace kv
