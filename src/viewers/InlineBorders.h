// The borders a page gives words inside a line, which the text engine does
// not draw: the page's pass marks such runs of text, and this finds them in
// the laid-out document once per page and draws their sides over it, on the
// screen and on paper alike.
#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <vector>

class QPainter;
class QRectF;
class QTextDocument;

namespace kv {

class TInlineBorders {
 public:
  // Finds the marked runs of `document` (none when `marked` is false: the
  // page had none, and the document is not walked).
  void Find(const QTextDocument& document, bool marked);
  bool Empty() const { return FRuns.empty(); }
  // Draws the borders of the runs that meet `clip` (document coordinates);
  // `zoom` is how many device pixels the document takes for a page's pixel.
  void Draw(QPainter& painter, const QTextDocument& document, const QRectF& clip, double zoom) const;
  // What the tip of text titled `title` shows: of a marked run, its own title.
  static QString Tip(const QString& title);

 private:
  struct TSide {
    double Width = 0;
    Qt::PenStyle Style = Qt::NoPen;
    bool Double = false;
    QColor Colour;  // invalid: the colour of the text
  };
  struct TRun {
    int Start = 0;  // document positions, within one block
    int End = 0;
    std::array<TSide, 4> Sides;  // top, right, bottom, left
    QColor Text;
  };
  static std::array<TSide, 4> SidesOf(const QString& mark);

  std::vector<TRun> FRuns;
};

}  // namespace kv
