// The go-to-page dialog of the print preview: a page number in a spin box,
// "Ok" (or Enter in the box) and "Отмена" (or Escape).
#pragma once

#include <optional>

#include "form/skForm.h"

class QSpinBox;
class QPushButton;

namespace kv {

class TGoPageForm : public TfrmFORM {
  Q_OBJECT

 public:
  // The number runs from 1 to `count` and starts at `current`.
  TGoPageForm(QWidget* owner, int current, int count);

  QSpinBox* PageNum() const { return FPageNum; }
  QPushButton* OkButton() const { return FOkButton; }
  // Shows the dialog until it is answered: the page chosen (from 1), or none when cancelled.
  std::optional<int> Ask();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QSpinBox* FPageNum = nullptr;
  QPushButton* FOkButton = nullptr;
};

// The page (from 1) the user wants to go to: the dialog, or in an unattended
// run the script's answer; none when cancelled or not a number. The number
// is held to 1..count.
std::optional<int> AskGoToPage(QWidget* owner, int current, int count);

}  // namespace kv
