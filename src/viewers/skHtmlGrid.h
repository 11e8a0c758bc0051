// The HTML table control: an HTML view that shows the table of a table file
// (or of sizes the description gives), striped, optionally centred in the view.
#pragma once

#include <string>

#include "GridHtml.h"
#include "skHTML.h"

namespace kv {

class TskHtmlGrid : public TSkHtml {
  Q_OBJECT

 public:
  explicit TskHtmlGrid(QWidget* parent);
  bool ApplyKey(const std::string& key, const std::string& value, TControlContext& context) override;
  // The description's keys are all read: the table is drawn once, now.
  void PropertiesApplied() override { SetAutoRender(true); }

  void SetAutoRender(bool on);
  // Reads a table file through the pack and shows it; a file that gives no
  // table is said and the table shown stays.
  void LoadTable(const std::string& fileName);
  // Shows the table as it stands, while drawing after every change is on.
  void Redraw();

  TGridHtml& Model() { return FModel; }
  // The table's HTML lines as last drawn.
  const std::vector<std::string>& TableLines() const { return FModel.FLines; }

  // The interpreter reads every key before the first drawing.
  bool FAutoRender = false;
  bool FCenter = false;

 private:
  TGridHtml FModel;
};

}  // namespace kv
