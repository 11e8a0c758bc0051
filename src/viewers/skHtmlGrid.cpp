/*
 * Turns the description's keys into changes of a TGridHtml model and shows the model's HTML in the
 * page view it inherits. Every change ends in Redraw, which does nothing until FAutoRender is set;
 * PropertiesApplied sets it once all keys are read, so a whole description draws the table only
 * once. LoadTable reads a table file through the pack into the model, and Redraw either loads the
 * rendered lines as they are or joins them and loads them centred.
 */
#include "skHtmlGrid.h"

#include "TableFile.h"
#include "pack/gPack.h"
#include "platform/TextCodec.h"
#include "platform/Translation.h"
#include "util/FillArgs.h"
#include "util/Messages.h"
#include "util/uUtils.h"

namespace kv {

TskHtmlGrid::TskHtmlGrid(QWidget* parent) : TSkHtml(parent) { Engine().SetBackground(Qt::white); }

bool TskHtmlGrid::ApplyKey(const std::string& key, const std::string& value, TControlContext& context) {
  // Sizes that no table file could hold: said, and the table stays as it is.
  auto sized = [&](bool applied, const std::string& size) {
    // A size the model accepted needs no message; only a refused one is reported, with the sizes
    // tried written as rows#columns.
    if (applied) return;
    context.ReportError(FillArgs(TrText("Grid", "Таблица %1: размер %2 не годится: строк и столбцов не может быть "
                                                "меньше нуля, а ячеек больше %3"),
                                 {FromQString(objectName()), size, std::to_string(kMaxTableCells)}));
  };
  if (key == "width_table") FModel.FTableWidth = StrToInt(value);
  else if (key == "height_table") FModel.FTableHeight = StrToInt(value);
  else if (key == "center") FCenter = ParseBool(value, false);
  else if (key == "load") {
    // LoadTable redraws by itself, so this key returns before the shared Redraw below.
    LoadTable(value);
    return true;
  } else if (key == "line") {
    // The "line" key sets the number of rows and "row" the number of columns; with 3 columns,
    // "line" 5 tries and reports 5#3.
    const int rows = StrToInt(value);
    sized(FModel.SetRowCount(rows), std::to_string(rows) + "#" + std::to_string(FModel.ColCount()));
  } else if (key == "row") {
    const int columns = StrToInt(value);
    sized(FModel.SetColCount(columns), std::to_string(FModel.RowCount()) + "#" + std::to_string(columns));
  } else if (key == "color_bordur") return true;
  else if (key == "color_even") FModel.FEvenColor = value;
  else if (key == "color_noteven") FModel.FOddColor = value;
  else if (key == "color_line") FModel.FStripeRows = ParseBool(value, true);
  else if (key == "size_bordur") FModel.FSpacing = StrToInt(value);
  else if (key == "font_name" || key == "font_size") TSkHtml::ApplyKey(key, value, context);
  else if (key == "width_one_row") FModel.FFirstColWidth = StrToInt(value);
  else if (key == "width_row") FModel.FColWidth = StrToInt(value);
  // The keys of a page view (a page to load, links to trees) mean nothing to a table.
  else return false;
  // Before PropertiesApplied this returns at once, so reading keys one by one draws nothing.
  Redraw();
  return true;
}

void TskHtmlGrid::SetAutoRender(bool on) {
  FAutoRender = on;
  Redraw();
}

void TskHtmlGrid::LoadTable(const std::string& fileName) {
  // A missing file is said by the pack and reads as empty: the table stays.
  const std::string error = FModel.LoadFromText(TPack(fileName).View(), fileName);
  if (!error.empty()) ShowMessage(error);
  Redraw();
}

void TskHtmlGrid::Redraw() {
  if (!FAutoRender) return;
  const std::vector<std::string>& lines = FModel.RenderTable();
  if (!FCenter) return LoadHtmlLines(lines);
  std::string table;
  // Lines are joined with CRLF and no separator before the first, so lines "<table>" and
  // "</table>" become "<table>\r\n</table>".
  for (const std::string& line : lines) table += (table.empty() ? "" : "\r\n") + line;
  LoadAligned(table, "center");
}

}  // namespace kv
