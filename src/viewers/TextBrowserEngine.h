// The page engine on Qt's text browser (QTextDocument): pages, pictures and
// style sheets read through the pack, pages prepared first so that the
// engine gets what it can draw and nothing that would hang it, form controls
// as widgets over placeholders, and printing by laying the document out
// into pages.
#pragma once

#include <QImage>
#include <QTextBrowser>
#include <memory>
#include <string>

#include "FormModel.h"
#include "InlineBorders.h"
#include "PageEngine.h"

namespace kv {

class TFormWidgets;
class TPageMovies;
class TPercentPictures;
class TZoomDevice;

// The text browser whose resources come through the pack.
class THtmlViewer : public QTextBrowser {
  Q_OBJECT
 public:
  THtmlViewer(QWidget* parent, TFormModel& forms);
  ~THtmlViewer() override;
  TFormWidgets& FormWidgets() const { return *FFormWidgets; }
  // Qt's jump to an anchor, which needs a caret with a width for a moment.
  void scrollToAnchor(const QString& name);
  // Draws the page `zoom` times its size, text, pictures and controls alike,
  // laid out again for the view's width; kept for the pages that follow.
  void SetZoom(double zoom);
  double Zoom() const;
  // The pictures of the page shown whose width is a share of the width
  // around them; they are sized whenever the page is laid out for a new width.
  TPercentPictures& PercentPictures() const { return *FPercentPictures; }
  void FitPercentPictures();
  // The animated pictures of the page shown.
  TPageMovies& Movies() const { return *FMovies; }
  // The course path of the page shown ("" for a page from memory).
  std::string FCurrentFile;
  // A picture decoded before its page was set, for the next page and for the page shown.
  struct TGivenPicture {
    std::string Path;
    QImage Picture;
  };
  TGivenPicture FGivenNext;
  TGivenPicture FGiven;
  // What the pictures of the page shown may take once decoded, all together:
  // a page of many picture bombs shows empty spots past it.
  qint64 FPictureBudget = kPagePictureBudget;
  static constexpr qint64 kPagePictureBudget = qint64(256) << 20;
  // The frames of words in the page shown, drawn over the text.
  TInlineBorders FInlineBorders;

 protected:
  QVariant loadResource(int type, const QUrl& name) override;
  void paintEvent(QPaintEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  TFormWidgets* FFormWidgets;
  std::unique_ptr<TZoomDevice> FZoomDevice;  // none at 100 %
  std::unique_ptr<TPercentPictures> FPercentPictures;
  TPageMovies* FMovies;  // a child
  // Resized while hidden: the page is laid out for the new width when it shows.
  bool FLayoutPending = false;
  // Pictures sized in percent are being sized; asked meanwhile to size them again.
  bool FFitting = false;
  bool FFitAgain = false;
};

class TTextBrowserEngine : public TPageEngine {
  Q_OBJECT

 public:
  explicit TTextBrowserEngine(QWidget* parent);
  ~TTextBrowserEngine() override;

  QWidget* Widget() override;
  QWidget* Surface() override;
  void SetPage(const QString& html, const std::string& file) override;
  void GivePicture(const std::string& path, const QImage& picture) override;
  const std::string& File() const override { return FViewer->FCurrentFile; }
  QString Title() const override;
  QString PlainText() const override;
  void ScrollToAnchor(const QString& name) override;
  int Position(Qt::Orientation direction) const override;
  void SetPosition(Qt::Orientation direction, int position) override;
  int Reach(Qt::Orientation direction) const override;
  void ShowBar(Qt::Orientation direction, bool shown) override;
  bool Find(const QString& text) override;
  int SelectionStart() const override;
  int SelectionLength() const override;
  int Caret() const override;
  void Select(int start, int length) override;
  void Copy() override;
  void SelectAll() override;
  void SetSelectable(bool selectable) override;
  bool Selectable() const override;
  void SetDefaultFont(const QFont& font) override;
  QFont DefaultFont() const override;
  void SetBackground(const QColor& colour) override;
  void SetZoom(double zoom) override { FViewer->SetZoom(zoom); }
  double Zoom() const override { return FViewer->Zoom(); }
  TFormModel& Forms() override { return FForms; }
  std::vector<QPicture> LayOutPages(const TPrintLayout& layout) override;

  THtmlViewer& Viewer() const { return *FViewer; }

 private:
  void CentreSelection();
  void SetHtmlKeepingBars(const QString& html);

  TFormModel FForms;
  THtmlViewer* FViewer;
};

}  // namespace kv
