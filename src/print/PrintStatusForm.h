// The small window that stays up while pages are laid out or printed: it says
// which page is being made and lets the user cancel. The job runs in the
// window's own turn of events, which it lets through at every page.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "MetaFilePrinter.h"
#include "form/skForm.h"

class QLabel;
class QPushButton;

namespace kv {

class THtmlEx;

class TPrnStatusForm : public TSkForm {
  Q_OBJECT

 public:
  explicit TPrnStatusForm(QWidget* owner);

  // Lays the view's page out into the printer's pages; true when the user cancelled.
  bool RunLayout(TMetaFilePrinter& printer, const THtmlEx& view, double printScale, const TPageHeader& header);
  // Prints the pages (from 1) as one job; empty on success, else what went
  // wrong (Windows-1251). `cancelled` tells whether the user stopped it.
  std::string RunPrint(TMetaFilePrinter& printer, const std::vector<int>& pages, const std::string& file,
                       bool& cancelled);

  // The cancel button: the job stops at its next page, and every later job
  // run through this window at its first.
  void Cancel() { FCancelled = true; }
  bool Cancelled() const { return FCancelled; }
  QString StatusText() const;
  QPushButton* CancelButton() const { return FCancelButton; }

  // Seen by tests: called with each window as its job starts.
  static std::function<void(TPrnStatusForm&)>& OnJobStart();

 private:
  void Run(const std::function<void(const TPageEvent&)>& job);
  bool PageEvent(int page);

  QLabel* FStatusLabel = nullptr;
  QPushButton* FCancelButton = nullptr;
  bool FCancelled = false;
};

}  // namespace kv
