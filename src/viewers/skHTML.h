// The HTML view of a course: links that run commands, open pictures, follow
// pages or hand other files to the desktop; a contents tree kept in step with
// the page; a title label; find in page; scrolling by dragging.
#pragma once

#include <QPointer>
#include <functional>
#include <string>
#include <string_view>

#include "command/skCommand.h"
#include "controls/skControl.h"
#include "controls/skLabels.h"
#include "controls/skPopMenu.h"
#include "controls/skTree.h"
#include "controls/skTreeEx.h"
#include "uHTMLEx.h"

namespace kv {

class TSkPopMenu;

class TSkHtml : public THtmlEx, public TSkControl, public TTitledView, public TTreeFollower {
  Q_OBJECT

 public:
  explicit TSkHtml(QWidget* parent);
  bool ApplyKey(const std::string& key, const std::string& value, TControlContext& context) override;
  void SetTitleLabel(TSkLabel* label) override { FTitleLabel = label; }
  void SetLinkedTree(TSkTree* tree) override { FLinkedTree = tree; }
  void SetLinkedTreeEx(TSkTreeEx* tree) override { FLinkedTreeEx = tree; }

  // What a click on a link with this target does.
  void FollowLink(const std::string& target);
  void SyncLinkedTree(const std::string& fileName);
  // The page of a textbook's topic: its entry in a linked tree is the one
  // named by the page, or, in a tree of the textbook's topics, by the
  // topic's number.
  void SyncLinkedTopic(const std::string& fileName, int topic);
  // Finds the next occurrence ignoring case, wrapping to the top once.
  bool FindText(const std::string& text);
  // Where the next occurrence in a page's text (Windows-1251, a byte a
  // character) starts at or after `from`, and its length; Start npos: none.
  struct TTextRange {
    std::size_t Start = std::string::npos;
    std::size_t Length = 0;
  };
  using TTextMatcher = std::function<TTextRange(std::string_view text, std::size_t from)>;
  // FindText with a matcher of our own (word forms): from the caret, then
  // once more from the top; the selection stays when nothing is found.
  bool FindMatch(const TTextMatcher& next);
  std::string ShowPicture(const std::string& referenceFile, const std::string& pictureFile);
  void SetDragScroll(bool on);
  // Whether the reader may select the page's text (links work either way).
  void SetTextSelection(bool on);
  bool TextSelection() const { return Engine().Selectable(); }
  // The menu a right click opens on the page; none gives the viewer's own.
  void SetContextMenu(TSkPopMenu* menu);
  TSkPopMenu* ContextMenu() const { return FContextMenu; }

  void HtmlBack();     // an older page
  void HtmlForward();  // a newer page

  QPointer<TSkLabel> FTitleLabel;
  QPointer<TSkTree> FLinkedTree;
  QPointer<TSkTreeEx> FLinkedTreeEx;
  QPointer<TSkPopMenu> FContextMenu;
  bool FDragScroll = false;
  bool FDragging = false;
  int FDragX = 0;
  int FDragY = 0;

 signals:
  // A command a link asks for; the interpreter runs it.
  void Command(const kv::RHelpAction& action);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SendCommand(const std::string& text);
  void FollowInViewer(const std::string& target);
  void OpenPictureWindow(const std::string& pictureFile);
  void StepHistory(int step);
  void ShowTitle();
  void DragTo(const QPoint& point);
};

}  // namespace kv
