// A picture of the look (object type pic): an element the look's style sheet
// draws for the control's theme object, and nothing where the look has none.
#pragma once

#include <QWidget>

#include "skControl.h"

namespace kv {

class TSkPic : public QWidget, public TSkControl {
  Q_OBJECT
 public:
  explicit TSkPic(QWidget* parent) : QWidget(parent) {
    // Style sheets paint a plain widget's background only when asked to.
    setAttribute(Qt::WA_StyledBackground);
  }
};

}  // namespace kv
