// The image gallery: a strip of thumbnails in an HTML view of its own, the
// current one framed red, with optional arrows and bound next and previous
// buttons. Choosing an entry raises the gallery's action with the entry's
// picture, so that another control can show it large.
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

#include "GalleryStrip.h"
#include "command/skCommand.h"
#include "controls/skControl.h"

namespace kv {

class THtmlEx;
class TSkButton;

class TListImg : public QWidget, public TSkControl {
  Q_OBJECT

 public:
  explicit TListImg(QWidget* parent);
  bool ApplyKey(const std::string& key, const std::string& value, TControlContext& context) override;

  // Reads the list file through the pack and draws the strip; the current entry stays.
  void LoadList(const std::string& fileName);
  // What a chosen link, "next" or "prev" does: the entry becomes current and
  // the command is raised.
  void RunEntry(const std::string& text);
  // What a click on a link of the strip does ("$next", "$prev" or a picture).
  void FollowLink(const std::string& target);
  void SelectIndex(int index);
  void SelectName(const std::string& name);
  // The button runs the gallery's step instead of its own action (none: nothing).
  void SetNextButton(TSkButton* button);
  void SetPrevButton(TSkButton* button);
  void SetHorizontalScroll(bool on);

  const TGalleryStrip& Strip() const { return FStrip; }
  TGalleryStrip& Strip() { return FStrip; }
  THtmlEx& View() const { return *FView; }

 signals:
  void Command(const kv::RHelpAction& action);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Render();
  // Render keeping the scroll position, and the bound buttons in step.
  void Redraw();
  void UpdateButtons();
  void Step(int by);
  void BindButton(TSkButton* button, QPointer<TSkButton>& slot, int step);

  THtmlEx* FView;
  TGalleryStrip FStrip;
  QPointer<TSkButton> FNextButton;
  QPointer<TSkButton> FPrevButton;
};

}  // namespace kv
