/*
 * Keeps, for each container, a table of its children's alignment and anchors, and lays them out
 * again from Qt events. A static map finds a container's TChildLayout, which For makes on first
 * use; the layout is a child QObject of the container, so it is destroyed with it, and its
 * destructor drops the map entry. The layout filters events of the container and of every child
 * given an entry. A container resize first moves anchored children and then stacks aligned ones,
 * while an aligned child that is shown, hidden or resized triggers Relayout. Children are held by
 * QPointer, so a destroyed one leaves a null entry that every pass skips.
 */
#include "skAlign.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <unordered_map>

#include "util/Extent.h"

namespace kv {
namespace {

// The layout of each container that has one. Containers may hold tens of
// thousands of controls: nothing here walks all of them to find one.
std::unordered_map<const QWidget*, TChildLayout*>& Layouts() {
  static std::unordered_map<const QWidget*, TChildLayout*> layouts;
  return layouts;
}

}  // namespace

TChildLayout::TChildLayout(QWidget* container) : QObject(container), FContainer(container) {
  setObjectName("kvChildLayout");
  container->installEventFilter(this);
  Layouts()[container] = this;
}

TChildLayout::~TChildLayout() { Layouts().erase(FContainer); }

TChildLayout* TChildLayout::For(QWidget* container) {
  if (const auto found = Layouts().find(container); found != Layouts().end()) return found->second;
  return new TChildLayout(container);
}

TChildLayout::TChild& TChildLayout::Entry(QWidget* child) {
  child->installEventFilter(this);
  // A control made where a destroyed one stood takes over its entry.
  if (const auto found = FIndex.find(child); found != FIndex.end()) {
    TChild& entry = FChildren[found->second];
    // FIndex is keyed by address. When a new widget reuses a destroyed one's address, the old
    // entry's QPointer is null or points elsewhere, so the entry is reset rather than handing the
    // dead control's align and anchors to the new one.
    if (entry.Widget != child) entry = TChild{child, TControlAlign::None, {}, 0, 0};
    return entry;
  }
  // The index is taken before push_back, so it equals the new element's position. Entries are
  // never removed, so indices stay valid, but the returned reference lasts only until the next
  // push_back.
  FIndex[child] = FChildren.size();
  FChildren.push_back(TChild{child, TControlAlign::None, {}, 0, 0});
  return FChildren.back();
}

const TChildLayout::TChild* TChildLayout::Find(const QWidget* child) const {
  const auto found = FIndex.find(child);
  // An address whose entry holds no widget or another widget counts as not found.
  if (found == FIndex.end() || FChildren[found->second].Widget != child) return nullptr;
  return &FChildren[found->second];
}

void TChildLayout::SetAlign(QWidget* child, TControlAlign align) {
  if (!child->parentWidget()) return;
  TChildLayout* layout = For(child->parentWidget());
  layout->Entry(child).Align = align;
  layout->Relayout();
}

TControlAlign TChildLayout::AlignOf(const QWidget* child) {
  if (!child->parentWidget()) return TControlAlign::None;
  // This goes through For, so asking makes the parent's layout if it has none, but it adds no
  // entry for the child.
  const TChild* entry = For(child->parentWidget())->Find(child);
  return entry ? entry->Align : TControlAlign::None;
}

void TChildLayout::SetAnchors(QWidget* child, const TAnchors& anchors) {
  QWidget* parent = child->parentWidget();
  if (!parent) return;
  TChild& entry = For(parent)->Entry(child);
  entry.Anchors = anchors;
  // Gaps are measured once, here: a parent 800 wide and a child at x 600, 150 wide, give RightGap
  // 50, which KeepAnchors then holds. The sum is worked out in long long and clamped, since
  // description coordinates can be far out.
  entry.RightGap = ClampPosition(0LL + parent->width() - child->x() - child->width());
  entry.BottomGap = ClampPosition(0LL + parent->height() - child->y() - child->height());
}

TAnchors TChildLayout::AnchorsOf(const QWidget* child) {
  if (!child->parentWidget()) return {};
  const TChild* entry = For(child->parentWidget())->Find(child);
  return entry ? entry->Anchors : TAnchors{};
}

void TChildLayout::KeepAnchors() {
  const int width = FContainer->width();
  const int height = FContainer->height();
  for (const TChild& entry : FChildren) {
    if (!entry.Widget || entry.Align != TControlAlign::None) continue;
    // Worked out wide: gaps and edges may be anywhere a description put them.
    long long left = entry.Widget->x();
    long long top = entry.Widget->y();
    long long w = entry.Widget->width();
    long long h = entry.Widget->height();
    if (entry.Anchors.Right) {
      const long long right = 0LL + width - entry.RightGap;
      // With both sides anchored the width stretches; with the right side only, the control moves
      // and keeps its width. For a container 1000 wide with RightGap 50, right is 950, and a left
      // of 600 gives a width of 350.
      if (entry.Anchors.Left) w = right - left;
      else left = right - w;
    }
    if (entry.Anchors.Bottom) {
      const long long bottom = 0LL + height - entry.BottomGap;
      if (entry.Anchors.Top) h = bottom - top;
      else top = bottom - h;
    }
    entry.Widget->setGeometry(ClampPosition(left), ClampPosition(top), ClampSize(w), ClampSize(h));
  }
}

void TChildLayout::Relayout() {
  // The setGeometry calls below send Resize events to aligned children, which eventFilter would
  // otherwise answer with a nested Relayout.
  if (FLaying) return;
  FLaying = true;
  // The free area starts as the whole client rect and shrinks as each side takes its controls.
  // Because Top and Bottom come first, they span the full width, and Left and Right get only the
  // height left between them.
  QRect free = FContainer->rect();
  auto place = [&](TControlAlign align) {
    std::vector<QWidget*> widgets;
    for (const TChild& entry : FChildren)
      if (entry.Widget && entry.Align == align && !entry.Widget->isHidden()) widgets.push_back(entry.Widget);
    // Controls aligned to one side stack in the order of their position on it.
    std::stable_sort(widgets.begin(), widgets.end(), [align](QWidget* a, QWidget* b) {
      switch (align) {
        case TControlAlign::Top: return a->y() < b->y();
        case TControlAlign::Bottom: return a->y() > b->y();
        case TControlAlign::Left: return a->x() < b->x();
        case TControlAlign::Right: return a->x() > b->x();
        default: return false;
      }
    });
    for (QWidget* w : widgets) {
      // Heights and widths of any size stack up: the free area shrinks in a wide type.
      switch (align) {
        case TControlAlign::Top:
          w->setGeometry(free.left(), free.top(), free.width(), w->height());
          free.setTop(ClampPosition(0LL + free.top() + w->height()));
          break;
        case TControlAlign::Bottom:
          // QRect::bottom is top+height-1, hence the +1: with a free bottom of 599 and a height of
          // 100, the control starts at 500 and the free bottom becomes 499.
          w->setGeometry(free.left(), ClampPosition(0LL + free.bottom() + 1 - w->height()), free.width(), w->height());
          free.setBottom(ClampPosition(0LL + free.bottom() - w->height()));
          break;
        case TControlAlign::Left:
          w->setGeometry(free.left(), free.top(), w->width(), free.height());
          free.setLeft(ClampPosition(0LL + free.left() + w->width()));
          break;
        case TControlAlign::Right:
          w->setGeometry(ClampPosition(0LL + free.right() + 1 - w->width()), free.top(), w->width(), free.height());
          free.setRight(ClampPosition(0LL + free.right() - w->width()));
          break;
        // Each Client control gets the whole remaining area, so several of them overlap rather
        // than share it.
        case TControlAlign::Client: w->setGeometry(free); break;
        default: break;
      }
    }
  };
  for (TControlAlign align : {TControlAlign::Top, TControlAlign::Bottom, TControlAlign::Left, TControlAlign::Right,
                              TControlAlign::Client})
    place(align);
  FLaying = false;
}

bool TChildLayout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FContainer && event->type() == QEvent::Resize) {
    KeepAnchors();
    Relayout();
    // Returning false lets the container handle its own resize as well.
    return false;
  }
  // An aligned control that appears, vanishes or is resized (a splitter drag) moves its siblings.
  const bool changes = event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent ||
                       event->type() == QEvent::Resize;
  // Events caused by the layout's own setGeometry calls are ignored while FLaying is set, and a
  // child that is only anchored causes no relayout.
  if (watched != FContainer && changes && !FLaying) {
    const TChild* entry = Find(static_cast<QWidget*>(watched));
    if (entry && entry->Align != TControlAlign::None) Relayout();
  }
  return false;
}

}  // namespace kv
