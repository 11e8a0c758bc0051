#include "uSearch.h"

#include <QApplication>
#include <QScreen>
#include <algorithm>

#include "CourseSearch.h"
#include "SearchMatcher.h"
#include "command/skCommand.h"
#include "controls/AccessibleText.h"
#include "controls/skButtons.h"
#include "controls/skInputs.h"
#include "controls/skLabels.h"
#include "controls/skTree.h"
#include "interpreter/skUseStract.h"
#include "platform/TextCodec.h"
#include "util/Cp1251.h"
#include "util/Messages.h"
#include "util/skUtils.h"
#include "viewers/skHTML.h"

namespace kv {

TfrmFind::TfrmFind(TSearchHost& host, QWidget* parent) : TSkForm(parent), FHost(host) {
  SetCaption(ToQString(Utf8ToCp1251("Поиск")));
  FInterp = std::make_unique<TSkStract>(this, "struct_searching.txt");
  // A description that stops at a faulty object keeps what it built; the
  // window works with the controls it has.
  TSkStract::Guarded([this] { FInterp->Build(); });
  FInterp->OnAppCommand = [this](RHelpAction& action) { HandleCommand(action); };
  FInterp->ActivatePage();
  // A description that is missing altogether has been reported by its interpreter.
  if (!FInterp->Objects().empty()) {
    FProgress = FInterp->GetProgressBar("progress");
    FResultTree = FInterp->GetTree("tree_rez");
  }
  // Read now, once: a missing or broken list is said at start-up, and a
  // search over the course then finds no topics.
  FHost.Topics();
}

TfrmFind::~TfrmFind() = default;

void TfrmFind::OpenSearch() {
  if (FResultTree) FResultTree->SetBackground(Qt::white);
  if (!FShownOnce && !Placed()) PlaceBesideOwner();
  FShownOnce = true;
  show();
  raise();
  activateWindow();
  if (auto* edit = FInterp->FindQuietly<TSkEditBox>("ed_find")) edit->setFocus();
}

void TfrmFind::PlaceBesideOwner() {
  const QWidget* owner = parentWidget();
  if (!owner || !owner->screen()) return;
  const QRect frame = owner->frameGeometry();
  const QRect screen = owner->screen()->availableGeometry();
  // Beside the main window where the screen has room, so that the page and
  // the word marked in it stay in view; otherwise over its right edge.
  int x = frame.right() + 8;
  if (x + width() > screen.right()) x = frame.right() - width();
  const int y = std::min(frame.top() + 40, screen.bottom() - height());
  move(std::max(x, screen.left()), std::max(y, screen.top()));
}

void TfrmFind::HandleCommand(RHelpAction& action) {
  const TSkCommand parsed(action.Text);
  if (parsed.Count() == 0) return;
  const RCommand& command = parsed.Commands(0);
  if (command.Name == "resize_form") return;
  if (command.Name == "work_find") return WorkFind();
  if (command.Name == "show") return ShowResult(CommandArgument(command.Args, 0), CommandArgument(command.Args, 1));
  ShowMessage(command.Name);
}

void TfrmFind::WorkFind() {
  // A press during a search over the course stops it after the page it is on.
  if (FSearching) {
    FSearching = false;
    return;
  }
  const auto* edit = FInterp->FindQuietly<TSkEditBox>("ed_find");
  const std::string typed = edit ? FromQString(edit->text()) : std::string();
  FMatcher = std::make_unique<TSearchMatcher>(typed, WordForms());
  FSearchTyped = typed;
  FSearchText = FMatcher->SearchText();
  if (FSearchText.empty()) return;
  if (const int scope = ScopeFromButtons()) FScope = scope;
  if (FScope & 1) return FindInPage();
  if (FScope & 6) FindInCourse();
}

// The scopes, the field, the button and the word-forms box are looked up
// quietly: a course that leaves one out searches without it, and is not told
// so at every search.
int TfrmFind::ScopeFromButtons() const {
  static const std::pair<const char*, int> kScopes[] = {{"rb_curent", 1}, {"rb_all", 6}, {"rb_info", 2}, {"rb_hpora", 4}};
  for (const auto& [name, scope] : kScopes)
    if (const auto* button = FInterp->FindQuietly<TSkRadioButton>(name); button && button->isChecked()) return scope;
  return 0;
}

bool TfrmFind::WordForms() const {
  const auto* box = FInterp->FindQuietly<TSkCheckBox>("cb_word_forms");
  return box && box->isChecked();
}

void TfrmFind::FindInPage() {
  if (FResultTree) FResultTree->ClearItems();
  if (!FindNextInPage()) AddNoMatch();
}

bool TfrmFind::FindNextInPage() {
  TSkHtml* html = FHost.PageView();
  if (!html || !FMatcher) return false;
  if (!FMatcher->ComparesWordForms()) return html->FindText(FSearchText);
  return html->FindMatch([this](std::string_view text, std::size_t from) {
    const TTextMatch match = FMatcher->FindIn(text, from);
    return TSkHtml::TTextRange{match.Found() ? match.Start : std::string::npos, match.Length};
  });
}

void TfrmFind::AddNoMatch() {
  if (FResultTree) FResultTree->AddItem(nullptr, Utf8ToCp1251("Соответствий не найдено"), "");
}

void TfrmFind::SetScopeButtonsEnabled(bool enabled) {
  for (const char* name : {"rb_all", "rb_info", "rb_hpora"})
    if (auto* button = FInterp->FindQuietly<TSkRadioButton>(name)) button->setEnabled(enabled);
}

void TfrmFind::FindInCourse() {
  const QPointer<TfrmFind> alive(this);
  FSearching = true;
  const TTopics& topics = FHost.Topics();
  auto* button = FInterp->FindQuietly<TSkSpeedButton>("but_find");
  if (FResultTree) FResultTree->hide();
  SetScopeButtonsEnabled(false);
  if (FProgress) FProgress->setMaximum(topics.Count());
  if (button) {
    button->setText(ToQString(Utf8ToCp1251("Стоп")));
    UpdateAccessibleText(button);
  }
  if (FResultTree) {
    FResultTree->ClearItems();
    FTheoryGroup = FResultTree->AddItem(nullptr, Utf8ToCp1251("Теория"), "")->item;
    FSummaryGroup = FResultTree->AddItem(nullptr, Utf8ToCp1251("Конспект"), "")->item;
  }
  TCourseSearch search(FSearchTyped, FMatcher->ComparesWordForms());
  search.OnTopic = [this, &alive](int topic) {
    if (FProgress) FProgress->setValue(topic + 1);
    // A press on "Стоп" comes through here.
    QApplication::processEvents();
    return alive && FSearching;
  };
  search.OnHit = [this](const TSearchHit& hit) {
    if (!FResultTree) return;
    QTreeWidgetItem* group = hit.Kind == TPageKind::Info ? FTheoryGroup : FSummaryGroup;
    FResultTree->AddItem(group, hit.Title, HitArgument(hit.Kind, hit.Topic));
  };
  search.Run(topics, static_cast<unsigned>(FScope), FHost.TopicFolder());
  // The window went while the search let events run: nothing of it is left to finish.
  if (!alive) return;
  if (FResultTree) {
    for (QTreeWidgetItem** group : {&FTheoryGroup, &FSummaryGroup}) {
      if (!*group || (*group)->childCount() > 0) continue;
      FResultTree->RemoveItem(*group);
      *group = nullptr;
    }
    if (FResultTree->topLevelItemCount() == 0) AddNoMatch();
  }
  SetScopeButtonsEnabled(true);
  if (button) {
    button->setText(ToQString(Utf8ToCp1251("Поиск")));
    UpdateAccessibleText(button);
  }
  FSearching = false;
  if (FProgress) FProgress->setValue(0);
  if (!FResultTree) return;
  FResultTree->ExpandEverything();
  FResultTree->SelectFirst();
  FResultTree->show();
}

void TfrmFind::ShowResult(const std::string& kind, const std::string& index) {
  if (kind != "info" && kind != "hpora") return;
  const TPageKind page = kind == "info" ? TPageKind::Info : TPageKind::Hpora;
  // The page on display stays where it is: the search moves on to its next occurrence.
  if (!FHost.Shows(page, index) && !FHost.ShowTopicPage(page, index)) return;
  FindNextInPage();
}

}  // namespace kv
