// The string grid of a course: a table of texts whose first rows and columns
// are fixed headers, drawn by the grid itself with a header colour, two
// stripe colours by rows or by columns and fonts of their own for headers and
// cells, that the reader can print as HTML tables of a given number of
// columns each.
#pragma once

#include <QColor>
#include <QFont>
#include <QTableView>
#include <optional>
#include <string>
#include <vector>

#include "controls/skControl.h"
#include "util/uUtils.h"

namespace kv {

class TGridCells;
struct TTableFile;

// The most cells a grid prints: the printout repeats column 0 on every page,
// and the page view lays each cell out.
constexpr long long kMaxPrintedGridCells = 100'000;

class TSkGrid : public QTableView, public TSkControl {
  Q_OBJECT

 public:
  // A font with its text colour, as fonts are given in descriptions.
  struct TCellFont {
    QFont Font;
    QColor Color;
  };
  // How one cell is drawn; an invalid brush leaves the background as it is.
  struct TCellShade {
    QColor Brush;
    TCellFont Font;
  };

  explicit TSkGrid(QWidget* parent);
  ~TSkGrid() override;
  bool ApplyKey(const std::string& key, const std::string& value, TControlContext& context) override;

  int RowCount() const;
  int ColumnCount() const;
  int FixedRows() const { return FFixedRows; }
  int FixedColumns() const { return FFixedColumns; }
  void SetSize(int rows, int columns);
  // Texts are Windows-1251.
  std::string Cell(int row, int column) const;
  void SetCell(int row, int column, const std::string& text);
  // Every row, fixed ones included.
  std::vector<std::vector<std::string>> Cells() const;

  // Reads a table file through the pack; its first row and column become the
  // headers. A file that gives no table is reported and the grid keeps its cells.
  void LoadFile(const std::string& name);
  void SetTable(const TTableFile& table);

  void SetFixedWidth(int width);
  void SetCellWidth(int width);
  void SetCustomDraw(bool on);
  bool CustomDraw() const { return FCustomDraw; }
  TCellShade ShadeOf(int row, int column) const;

  void Print();

  int FixedWidth() const { return FFixedWidth; }
  int PrintColumns() const { return FPrintColumns; }
  bool StripeRows() const { return FStripeRows; }
  const TCellFont& FixFont() const { return FFixFont; }
  const TCellFont& CellFont() const { return FCellFont; }

 protected:
  bool viewportEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void SetColor(std::optional<TColor>& field, const std::string& value);
  // Where a column or row starts in the view: headers stay at the top and
  // left while the other cells scroll under them.
  int ColumnLeft(int column) const;
  int RowTop(int row) const;
  // How far the header columns reach from the left and the header rows from the top.
  int HeaderColumnsWidth() const;
  int HeaderRowsHeight() const;
  void PaintCell(QPainter& painter, int row, int column);
  // The column or row whose far edge lies under `at` in the header row or column; -1 when none.
  int ColumnEdgeAt(const QPoint& at) const;
  int RowEdgeAt(const QPoint& at) const;

  TGridCells* FCells;
  int FFixedRows = 1;
  int FFixedColumns = 1;
  int FFixedWidth = 0;
  int FPrintColumns = 0;
  TCellFont FFixFont;
  TCellFont FCellFont;
  std::optional<TColor> FOddColor;
  std::optional<TColor> FEvenColor;
  std::optional<TColor> FFixColor;
  bool FStripeRows = true;
  bool FCustomDraw = false;
  // A column (Qt::Horizontal) or row being widened with the mouse, and where the drag started.
  Qt::Orientation FResizing = Qt::Horizontal;
  int FResized = -1;
  int FResizeFrom = 0;
  int FResizeStartSize = 0;
};

}  // namespace kv
