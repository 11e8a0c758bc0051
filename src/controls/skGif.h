// The animated picture (object type gif): a GIF read through the pack that
// plays in a loop from its first frame, and waits while nobody sees it.
#pragma once

#include <QLabel>
#include <string>

#include "skControl.h"

class QBuffer;
class QMovie;

namespace kv {

class TSkGif : public QLabel, public TSkControl {
  Q_OBJECT
 public:
  explicit TSkGif(QWidget* parent);
  // Reads the animation and plays it; an empty name or the one shown changes nothing.
  void Load(const std::string& name);
  bool ApplyKey(const std::string& key, const std::string& value, TControlContext& context) override;

  std::string FFileName;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QBuffer* FData;
  QMovie* FMovie;
};

}  // namespace kv
