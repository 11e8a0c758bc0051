// What the HTML view asks of the engine that draws its pages: show a page,
// scroll, find, select and copy, give the title and the text, keep the
// page's form controls in a model, and lay the page out into print pages.
// Nothing outside the viewers knows which engine it is; the view holds one.
#pragma once

#include <QObject>
#include <QPicture>
#include <QRectF>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QColor;
class QFont;
class QImage;
class QPainter;
class QImage;
class QWidget;

namespace kv {

class TFormModel;

// How a page is laid out for paper. Lengths are in the units the pictures are
// drawn in (the printer's dots): a page of the document becomes `Body`,
// `Scale` of those units to a pixel of the page.
struct TPrintLayout {
  QRectF Body;
  double Scale = 1.0;
  // Draws what every page carries besides the text (a header with the page
  // number); called on each page after its text, over it.
  std::function<void(QPainter& painter, int page)> Header;
  // Told of each page laid out; false stops the layout there.
  std::function<bool(int page)> OnPage;
};

class TPageEngine : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // The widget that shows pages, laid into the view.
  virtual QWidget* Widget() = 0;
  // Where the mouse acts on the page (dragging, menus).
  virtual QWidget* Surface() = 0;

  // Shows a page: its text and the course path its links, pictures and style
  // sheets are taken against ("" for a page from memory).
  virtual void SetPage(const QString& html, const std::string& file) = 0;
  // A picture the next page shows from the course path `path`, decoded
  // already: the page takes it instead of reading and decoding it again.
  virtual void GivePicture(const std::string& path, const QImage& picture) = 0;
  virtual const std::string& File() const = 0;
  virtual QString Title() const = 0;
  virtual QString PlainText() const = 0;
  virtual void ScrollToAnchor(const QString& name) = 0;

  virtual int Position(Qt::Orientation direction) const = 0;
  virtual void SetPosition(Qt::Orientation direction, int position) = 0;
  // How far the page reaches past the view (0: it fits).
  virtual int Reach(Qt::Orientation direction) const = 0;
  virtual void ShowBar(Qt::Orientation direction, bool shown) = 0;

  // Selects the next occurrence of the text (case ignored) after the caret,
  // wrapping to the top once, and brings it into the middle of the view.
  virtual bool Find(const QString& text) = 0;
  // The selection, in positions of PlainText(): where it starts (-1 when
  // nothing is selected) and how long it is; the caret is where the next find starts.
  virtual int SelectionStart() const = 0;
  virtual int SelectionLength() const = 0;
  virtual int Caret() const = 0;
  // Selects `length` characters from `start` of PlainText() and brings them into the middle of the view.
  virtual void Select(int start, int length) = 0;
  virtual void Copy() = 0;
  virtual void SelectAll() = 0;
  // Whether the reader may select the page's text; links work either way.
  virtual void SetSelectable(bool selectable) = 0;
  virtual bool Selectable() const = 0;
  virtual void SetDefaultFont(const QFont& font) = 0;
  virtual QFont DefaultFont() const = 0;
  virtual void SetBackground(const QColor& colour) = 0;
  // Draws the pages `zoom` times their size (1: as written), for this page and the next.
  virtual void SetZoom(double zoom) = 0;
  virtual double Zoom() const = 0;

  virtual TFormModel& Forms() = 0;

  // The page as printed pages, its form controls drawn as they are now.
  virtual std::vector<QPicture> LayOutPages(const TPrintLayout& layout) = 0;

 signals:
  // A link of the page was followed (the target as the page wrote it, course text).
  void LinkActivated(const std::string& target);
  // The pointer came over a link (its target, course text) or left one ("").
  void LinkHovered(const std::string& target);
  // How far the page reaches past the view changed.
  void ReachChanged();
};

}  // namespace kv
