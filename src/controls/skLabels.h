// Display controls: the label that shortens its caption to fit, the track bar
// and the progress bar.
#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <string>

#include "skControl.h"

namespace kv {

class TSkLabel;

// A view that shows its page's title in a label (key html_title of a label).
class TTitledView {
 public:
  virtual void SetTitleLabel(TSkLabel* label) = 0;

 protected:
  ~TTitledView() = default;
};

class TSkLabel : public QLabel, public TSkControl {
  Q_OBJECT
 public:
  explicit TSkLabel(QWidget* parent);
  void SetCaption(const std::string& text);  // Windows-1251
  void SetCutLength(bool on);
  void FitCaption();
  void SetUrlStyle(bool on);
  // On: the label takes the size of its caption now and whenever the caption or font changes.
  void SetAutoSize(bool on);
  bool ApplyKey(const std::string& key, const std::string& value, TControlContext& context) override;

  QString FFullCaption;
  bool FCutLength = false;
  bool FAutoSize = false;

 signals:
  void Clicked();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void FitAutoSize();
};

class TSkTrackBar : public QSlider, public TSkControl {
  Q_OBJECT
 public:
  explicit TSkTrackBar(QWidget* parent);
};

class TSkProgressBar : public QProgressBar, public TSkControl {
  Q_OBJECT
 public:
  explicit TSkProgressBar(QWidget* parent);
};

}  // namespace kv
