// The HTML view's base: a page viewer that reads every page, style sheet and
// picture through the pack, keeps a history of 20 pages with their titles,
// loads pages from files or from memory, and mirrors its scroll ranges into
// scroll bars that show only when the page needs them.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "PageEngine.h"

class QKeyEvent;

namespace kv {

class TFormModel;

// The pictures the viewer shows as a page of their own.
bool IsPictureFile(const std::string& path);

class THtmlEx : public QWidget {
  Q_OBJECT

 public:
  struct THistoryEntry {
    std::string File;   // course path as the viewer resolved it
    std::string Title;  // Windows-1251
  };

  explicit THtmlEx(QWidget* parent);

  // Loads a page from a file through the pack (an anchor after "#" is jumped
  // to). A page that is neither a member nor a disk file raises EInOutError
  // "Не найден файл: " + name and the page shown stays.
  void LoadPage(const std::string& fileName);
  void LoadHtmlText(const std::string& text);
  // A page from memory whose links and pictures are taken in `folder` (ending in a separator).
  void LoadHtmlTextIn(const std::string& text, const std::string& folder);
  void LoadHtmlLines(const std::vector<std::string>& lines);
  void LoadAligned(const std::string& text, const std::string& alignment);

  int GetPosition() const;
  void SetPosition(int position);
  // The last position: how far the page reaches below the view.
  int MaxPosition() const;
  int GetHorzPosition() const;
  void SetHorzPosition(int position);
  void SetShowHorzBar(bool on);
  void SetShowVertBar(bool on);
  void UpdateScrollBars();

  // History: newest at 0, at most 20 pages; setting an index outside it, or the current one, does nothing.
  const std::vector<THistoryEntry>& History() const { return FHistory; }
  int HistoryIndex() const { return FHistoryIndex; }
  void SetHistoryIndex(int index);

  const std::string& CurrentFile() const { return FEngine->File(); }
  std::string Title() const;      // the title of the page shown (Windows-1251)
  std::string PlainText() const;  // the page's text (Windows-1251)
  // The selected text (Windows-1251) and where it starts in PlainText() (-1: nothing selected).
  std::string SelectedText() const;
  int SelectionStart() const { return FEngine->SelectionStart(); }
  // The page as the view was given it (before the engine prepared it).
  const QString& PageText() const { return FPageText; }

  // The form controls of the page shown.
  TFormModel& Forms() const;
  // The selection to the clipboard; all of the page selected (and the view focused).
  void Copy();
  void SelectAll();
  // The page as printed pages, its form controls drawn as they are now.
  std::vector<QPicture> LayOutPages(const TPrintLayout& layout) const;
  // The reader's zoom (Ctrl+wheel, Ctrl+plus, Ctrl+minus, Ctrl+0): text,
  // pictures and controls together, in the steps browsers take, kept for
  // every page the view shows next.
  void ZoomIn();
  void ZoomOut();
  void ResetZoom();
  double Zoom() const;

  // Whether a view anywhere is loading a page (its owner may let events run meanwhile).
  static bool Loading();

  // The engine that draws the pages: for the views built on this one.
  TPageEngine& Engine() const { return *FEngine; }

  bool FShowHorzBar = true;
  bool FShowVertBar = true;

 signals:
  // 0 when a load starts, 100 when it ends, values between while a long page is read and laid out.
  void Progress(int percent);
  // The history changed (a page was loaded or the index moved).
  void HistoryChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowFile(const std::string& fileName);
  void ShowHtml(const QString& html, const std::string& file);
  void AddToHistory();
  void OpenInEditor();
  bool ZoomKey(const QKeyEvent& key);

  TPageEngine* FEngine;
  QString FPageText;
  std::vector<THistoryEntry> FHistory;
  int FHistoryIndex = -1;
  int FWheelTurn = 0;  // Ctrl+wheel turned short of a zoom step
};

}  // namespace kv
