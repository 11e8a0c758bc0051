/*
 * A string grid on Qt's table view: TGridCells keeps the texts row by row, TGridCellDrawing paints
 * each cell with the brush and font that ShadeOf picks from the description's keys, and the grid
 * itself plays the part of the hidden Qt headers. The first FFixedRows rows and FFixedColumns
 * columns are header cells: paintEvent paints them again at unscrolled positions over the cells
 * scrolled beneath them, and viewportEvent lets the mouse drag the edges between them to resize
 * columns and rows. ApplyKey sets colours, fonts and widths, or loads a table file through
 * ReadTableFile and SetTable. Print hands the texts and colours to a hidden HTML view for a
 * preview.
 */
#include "skGrid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cstdlib>

#include "GridPrint.h"
#include "PrintHooks.h"
#include "TableFile.h"
#include "pack/gPack.h"
#include "platform/TextCodec.h"
#include "platform/Translation.h"
#include "platform/skValues.h"
#include "skHTML.h"
#include "util/Errors.h"
#include "util/FillArgs.h"
#include "util/Messages.h"

namespace kv {

// The grid's texts (Windows-1251), row by row.
class TGridCells : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // A valid parent has no children, so the view sees a flat table of FRows × FColumns.
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : FRows; }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : FColumns; }
  // Only the text is given here; its font and colour come from ShadeOf when the delegate paints.
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return ToQString(Cell(index.row(), index.column()));
  }

  int Rows() const { return FRows; }
  int Columns() const { return FColumns; }
  // Slot does no bounds check: row and column must lie inside the current size.
  const std::string& Cell(int row, int column) const { return FTexts[Slot(row, column)]; }

  void SetCell(int row, int column, const std::string& text) {
    FTexts[Slot(row, column)] = text;
    const QModelIndex at = index(row, column);
    // Only the one changed cell is reported, so the view repaints just that cell.
    emit dataChanged(at, at);
  }

  // Cells inside both sizes keep their texts; new ones are empty.
  void SetSize(int rows, int columns) {
    // Slot still reads the old layout because FColumns changes only in Replace. Example: a 2×3
    // grid resized to 3×2 keeps columns 0 and 1 of rows 0 and 1, drops column 2, and gets an empty
    // row 2.
    std::vector<std::string> texts(std::size_t(rows) * columns);
    for (int row = 0; row < std::min(rows, FRows); ++row)
      for (int column = 0; column < std::min(columns, FColumns); ++column)
        texts[std::size_t(row) * columns + column] = std::move(FTexts[Slot(row, column)]);
    Replace(rows, columns, std::move(texts));
  }

  // texts must hold rows × columns strings, row by row. The reset tells the view that everything
  // changed, so callers set the header column's width again afterwards.
  void Replace(int rows, int columns, std::vector<std::string> texts) {
    beginResetModel();
    FRows = rows;
    FColumns = columns;
    FTexts = std::move(texts);
    endResetModel();
  }

 private:
  std::size_t Slot(int row, int column) const { return std::size_t(row) * FColumns + column; }

  int FRows = 0;
  int FColumns = 0;
  std::vector<std::string> FTexts;
};

namespace {

// The grid's default sizes, as string grids have always had them.
constexpr int kDefaultCells = 5;
constexpr int kDefaultColumnWidth = 64;
constexpr int kDefaultRowHeight = 24;
// How near an edge between header cells the mouse grips it, and the narrowest a drag leaves a cell.
constexpr int kGrip = 3;
constexpr int kNarrowest = 4;

// Draws each cell the way the grid chooses: its brush, its font, the text
// inset from the cell's corner and wrapped at its width.
class TGridCellDrawing : public QStyledItemDelegate {
 public:
  explicit TGridCellDrawing(TSkGrid* grid) : QStyledItemDelegate(grid), FGrid(grid) {}

  // The option's selection and focus state are ignored: every cell is drawn only as ShadeOf
  // chooses.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const TSkGrid::TCellShade shade = FGrid->ShadeOf(index.row(), index.column());
    painter->save();
    // A plain cell's invalid QColor leaves the background the view has already painted.
    if (shade.Brush.isValid()) painter->fillRect(option.rect, shade.Brush);
    painter->setFont(shade.Font.Font);
    painter->setPen(shade.Font.Color);
    // The clip keeps wrapped text inside its cell; the rectangle is inset 3 px on the left and 1
    // px at the top.
    painter->setClipRect(option.rect);
    painter->drawText(option.rect.adjusted(3, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                      index.data().toString());
    painter->restore();
  }

 private:
  TSkGrid* FGrid;
};

// A negative width from a description becomes 0, and one past the header's limit becomes that
// limit.
int Clamped(int size, const QHeaderView& header) { return std::clamp(size, 0, header.maximumSectionSize()); }

}  // namespace

TSkGrid::TSkGrid(QWidget* parent) : QTableView(parent), FCells(new TGridCells(this)) {
  setModel(FCells);
  setItemDelegate(new TGridCellDrawing(this));
  // The headers are the grid's own fixed cells, drawn and printed like the others.
  horizontalHeader()->hide();
  verticalHeader()->hide();
  // A minimum of 0 lets a width of 0 hide a column or row completely.
  horizontalHeader()->setMinimumSectionSize(0);
  verticalHeader()->setMinimumSectionSize(0);
  horizontalHeader()->setDefaultSectionSize(kDefaultColumnWidth);
  verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
  setShowGrid(false);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::NoSelection);
  setWordWrap(true);
  // Tracking sends MouseMove with no button pressed, so viewportEvent can change the cursor over
  // an edge.
  viewport()->setMouseTracking(true);
  // Both fonts start as the widget's own until font_fix or font_cell replaces them.
  FFixFont = {font(), palette().color(QPalette::Text)};
  FCellFont = FFixFont;
  SetSize(kDefaultCells, kDefaultCells);
}

TSkGrid::~TSkGrid() = default;

// An unknown key returns false and changes nothing; every known key repaints the grid.
bool TSkGrid::ApplyKey(const std::string& key, const std::string& value, TControlContext&) {
  if (key == "font_fix") ApplyFont(FFixFont.Font, FFixFont.Color, value);
  else if (key == "font_cell") ApplyFont(FCellFont.Font, FCellFont.Color, value);
  else if (key == "color_noteven") SetColor(FOddColor, value);
  else if (key == "color_even") SetColor(FEvenColor, value);
  else if (key == "color_fix") SetColor(FFixColor, value);
  else if (key == "draw_line") FStripeRows = ParseBool(value, false);
  else if (key == "width_fix") SetFixedWidth(StrToInt(value));
  else if (key == "print_column") FPrintColumns = StrToInt(value);
  else if (key == "width_cell") SetCellWidth(StrToInt(value));
  // Descriptions give a grid no cells of its own: this fills it from a table file.
  else if (key == "load") LoadFile(value);
  else return false;
  viewport()->update();
  return true;
}

// Setting any colour also switches on the grid's own drawing, so ShadeOf starts to use the stored
// colours.
void TSkGrid::SetColor(std::optional<TColor>& field, const std::string& value) {
  field = ParseColor(value);
  SetCustomDraw(true);
}

int TSkGrid::RowCount() const { return FCells->Rows(); }
int TSkGrid::ColumnCount() const { return FCells->Columns(); }

void TSkGrid::SetSize(int rows, int columns) {
  // A negative count becomes an empty dimension.
  FCells->SetSize(std::max(rows, 0), std::max(columns, 0));
  // A new model sizes every column anew: the header column keeps its own width.
  if (FFixedWidth != 0) setColumnWidth(0, FFixedWidth);
}

std::string TSkGrid::Cell(int row, int column) const { return FCells->Cell(row, column); }

void TSkGrid::SetCell(int row, int column, const std::string& text) { FCells->SetCell(row, column, text); }

// A full copy of every text, which Print passes on to the printout.
std::vector<std::vector<std::string>> TSkGrid::Cells() const {
  std::vector<std::vector<std::string>> rows(RowCount());
  for (int row = 0; row < RowCount(); ++row)
    for (int column = 0; column < ColumnCount(); ++column) rows[row].push_back(Cell(row, column));
  return rows;
}

void TSkGrid::LoadFile(const std::string& name) {
  TTableRead read;
  try {
    // A pack file that cannot be read comes back as EInOutError.
    read = ReadTableFile(TPack(name).View());
  } catch (const EInOutError& error) {
    // A missing table leaves the grid empty-handed, not the whole window unbuilt.
    ShowMessage(error.what());
    return;
  }
  // Nothing to read leaves the grid exactly as it was, with no message.
  if (read.Empty) return;
  if (!read.Ok()) {
    // The file's name goes into the message together with the reader's reason.
    ShowMessage(FillArgs(TrText("Grid", "Таблица %1: %2"), {name, read.Error}));
    return;
  }
  SetTable(read.Table);
}

void TSkGrid::SetTable(const TTableFile& table) {
  // A grid keeps at least one row and one column that are not headers.
  FFixedRows = table.Rows > 1 ? 1 : 0;
  FFixedColumns = table.Columns > 1 ? 1 : 0;
  // Replace takes the texts by value, so the table's cells are copied.
  FCells->Replace(table.Rows, table.Columns, table.Cells);
  if (FFixedWidth != 0) setColumnWidth(0, FFixedWidth);
}

void TSkGrid::SetFixedWidth(int width) {
  FFixedWidth = Clamped(width, *horizontalHeader());
  // With no columns there is nothing to size yet; the width is still kept for SetSize and SetTable
  // to apply later.
  if (ColumnCount() > 0) setColumnWidth(0, FFixedWidth);
}

void TSkGrid::SetCellWidth(int width) {
  width = Clamped(width, *horizontalHeader());
  // The default sizes the columns a later SetSize adds; the loop sizes those that exist, and then
  // the header column takes back its own width.
  horizontalHeader()->setDefaultSectionSize(width);
  for (int column = 0; column < ColumnCount(); ++column) setColumnWidth(column, width);
  if (FFixedWidth != 0 && ColumnCount() > 0) setColumnWidth(0, FFixedWidth);
}

void TSkGrid::SetCustomDraw(bool on) {
  FCustomDraw = on;
  viewport()->update();
}

TSkGrid::TCellShade TSkGrid::ShadeOf(int row, int column) const {
  // A cell is a header cell if either its row or its column is fixed.
  const bool fixed = row < FFixedRows || column < FFixedColumns;
  // Without the grid's own drawing, and for a colour the description left
  // unset, cells look as grids do: headers in the button colour, the rest on
  // the grid's background.
  const TCellShade plain{fixed ? palette().color(QPalette::Button) : QColor(), {font(), palette().color(QPalette::Text)}};
  if (!FCustomDraw) return plain;
  // Header cells never take the stripes, only the fixed colour and font.
  if (fixed) return {FFixColor ? ToQColor(*FFixColor) : plain.Brush, FFixFont};
  // Example: with draw_line on, the colour alternates by row, so the first data row (row 1) takes
  // the odd colour; with it off, the colour alternates by column.
  const int stripe = FStripeRows ? row : column;
  const std::optional<TColor>& color = stripe % 2 == 0 ? FEvenColor : FOddColor;
  return {color ? ToQColor(*color) : plain.Brush, FCellFont};
}

void TSkGrid::Print() {
  // The product is taken in long long, so a large grid cannot overflow int before the limit check.
  const long long cells = static_cast<long long>(RowCount()) * ColumnCount();
  if (cells > kMaxPrintedGridCells) {
    ShowMessage(FillArgs(TrText("Grid", "Таблица слишком велика для печати: в ней %1 ячеек, а напечатать можно не больше %2."),
                         {std::to_string(cells), std::to_string(kMaxPrintedGridCells)}));
    return;
  }
  TGridPrintout printout;
  printout.Cells = Cells();
  printout.Columns = ColumnCount();
  printout.FixedColor = FFixColor;
  printout.EvenColor = FEvenColor;
  printout.OddColor = FOddColor;
  printout.StripeRows = FStripeRows;
  printout.PageWidth = FPrintColumns;
  // The tables go to paper as a page of their own in a view nobody sees.
  TSkHtml view(parentWidget());
  view.hide();
  view.Engine().SetDefaultFont(FCellFont.Font);
  view.LoadHtmlLines(GridPrintLines(printout));
  PreviewViewer(window(), view, false);
}

// Header columns use header section positions, which ignore scrolling, so they stay in place; the
// other columns use viewport positions, which move as the grid scrolls.
int TSkGrid::ColumnLeft(int column) const {
  return column < FFixedColumns ? horizontalHeader()->sectionPosition(column) : columnViewportPosition(column);
}

int TSkGrid::RowTop(int row) const {
  return row < FFixedRows ? verticalHeader()->sectionPosition(row) : rowViewportPosition(row);
}

// The right end of the last header column, or 0 with none. Example: one header column 64 px wide
// gives 64.
int TSkGrid::HeaderColumnsWidth() const {
  const int last = std::min(FFixedColumns, ColumnCount()) - 1;
  return last < 0 ? 0 : horizontalHeader()->sectionPosition(last) + columnWidth(last);
}

int TSkGrid::HeaderRowsHeight() const {
  const int last = std::min(FFixedRows, RowCount()) - 1;
  return last < 0 ? 0 : verticalHeader()->sectionPosition(last) + rowHeight(last);
}

void TSkGrid::PaintCell(QPainter& painter, int row, int column) {
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  // The rectangle comes from ColumnLeft and RowTop, so header cells are drawn where they stay
  // rather than where they have scrolled to.
  option.rect = QRect(ColumnLeft(column), RowTop(row), columnWidth(column), rowHeight(row));
  itemDelegate()->paint(&painter, option, FCells->index(row, column));
}

void TSkGrid::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  if (FCells->Rows() == 0 || FCells->Columns() == 0) return;
  // The header cells are drawn again where they stay, over the cells scrolled under them.
  QPainter painter(viewport());
  const int columns = FCells->Columns();
  const int rows = FCells->Rows();
  const int fixedColumns = std::min(FFixedColumns, columns);
  const int fixedRows = std::min(FFixedRows, rows);
  // columnAt just past the headers gives the first scrolled column visible there; if it returns -1
  // or a header column, max moves it to the first column that is not a header.
  const int firstColumn = std::max(columnAt(HeaderColumnsWidth()), fixedColumns);
  // -1 means the viewport reaches past the last column, so painting goes up to the last one.
  const int lastColumn = columnAt(viewport()->width() - 1) < 0 ? columns - 1 : columnAt(viewport()->width() - 1);
  const int firstRow = std::max(rowAt(HeaderRowsHeight()), fixedRows);
  const int lastRow = rowAt(viewport()->height() - 1) < 0 ? rows - 1 : rowAt(viewport()->height() - 1);
  // Header columns first, then header rows, then their shared corner, so the corner ends up on top
  // of both.
  for (int column = 0; column < fixedColumns; ++column)
    for (int row = firstRow; row <= lastRow; ++row) PaintCell(painter, row, column);
  for (int row = 0; row < fixedRows; ++row)
    for (int column = firstColumn; column <= lastColumn; ++column) PaintCell(painter, row, column);
  for (int row = 0; row < fixedRows; ++row)
    for (int column = 0; column < fixedColumns; ++column) PaintCell(painter, row, column);
}

void TSkGrid::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  // Scrolling moves the drawn pixels, headers too: they are drawn anew where they stay.
  viewport()->update();
}

// Only the band of header rows grips a column edge. x is moved left by kGrip so that a point just
// past an edge still finds the column to its left. Example: column 0 is 64 px wide and the mouse
// is at 65, so x is 62, the column is 0, and |65 − 64| ≤ 3 grips it.
int TSkGrid::ColumnEdgeAt(const QPoint& at) const {
  if (at.y() < 0 || at.y() >= HeaderRowsHeight()) return -1;
  const int x = at.x() - kGrip;
  int column = x < HeaderColumnsWidth() ? -1 : columnAt(x);
  // Header columns are searched by position because columnAt there gives the scrolled column
  // beneath them.
  for (int fixed = 0; fixed < std::min(FFixedColumns, ColumnCount()) && column < 0; ++fixed)
    if (x >= ColumnLeft(fixed) && x < ColumnLeft(fixed) + columnWidth(fixed)) column = fixed;
  if (column < 0) return -1;
  const int edge = ColumnLeft(column) + columnWidth(column);
  return std::abs(at.x() - edge) <= kGrip ? column : -1;
}

int TSkGrid::RowEdgeAt(const QPoint& at) const {
  // The same test turned on its side: only the band of header columns grips a row edge.
  if (at.x() < 0 || at.x() >= HeaderColumnsWidth()) return -1;
  const int y = at.y() - kGrip;
  int row = y < HeaderRowsHeight() ? -1 : rowAt(y);
  for (int fixed = 0; fixed < std::min(FFixedRows, RowCount()) && row < 0; ++fixed)
    if (y >= RowTop(fixed) && y < RowTop(fixed) + rowHeight(fixed)) row = fixed;
  if (row < 0) return -1;
  const int edge = RowTop(row) + rowHeight(row);
  return std::abs(at.y() - edge) <= kGrip ? row : -1;
}

bool TSkGrid::viewportEvent(QEvent* event) {
  // Columns and rows are widened by dragging the edges between header cells,
  // as in string grids: Qt's own headers are hidden.
  const auto type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
    return QTableView::viewportEvent(event);
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint at = mouse->position().toPoint();
  // FResizing holds the direction of the drag under way, so along is measured on the right axis.
  const int along = FResizing == Qt::Horizontal ? at.x() : at.y();
  if (FResized >= 0 && type == QEvent::MouseMove) {
    // The new size is the start size plus the distance moved, never below kNarrowest. Example:
    // starting at 64 px from x = 64 and moving to x = 2 gives 2, which becomes 4.
    const int size = std::max(kNarrowest, FResizeStartSize + along - FResizeFrom);
    if (FResizing == Qt::Horizontal) setColumnWidth(FResized, size);
    else setRowHeight(FResized, size);
    return true;
  }
  if (FResized >= 0 && type == QEvent::MouseButtonRelease) {
    // -1 marks that no drag is under way.
    FResized = -1;
    return true;
  }
  const int column = ColumnEdgeAt(at);
  // Where both edges meet, the column edge wins.
  const int row = column < 0 ? RowEdgeAt(at) : -1;
  if (type == QEvent::MouseMove) {
    if (column >= 0) viewport()->setCursor(Qt::SplitHCursor);
    else if (row >= 0) viewport()->setCursor(Qt::SplitVCursor);
    else viewport()->unsetCursor();
    // Moves without a drag still reach the table view after the cursor is set.
    return QTableView::viewportEvent(event);
  }
  // Only a left press on an edge starts a drag; it is consumed so the table view never sees it.
  if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton && (column >= 0 || row >= 0)) {
    FResizing = column >= 0 ? Qt::Horizontal : Qt::Vertical;
    FResized = column >= 0 ? column : row;
    FResizeFrom = column >= 0 ? at.x() : at.y();
    FResizeStartSize = column >= 0 ? columnWidth(column) : rowHeight(row);
    return true;
  }
  return QTableView::viewportEvent(event);
}

}  // namespace kv
