/*
 * Remembers the colours and fonts set through keys as dynamic properties on each widget, and
 * reapplies them on request. SetKeyColor merges new (group, role, colour) triples into the
 * widget's stored list and applies only the new ones. RestoreKeyLooks walks a widget tree and
 * reapplies each stored font and colour list. The global gShown, set by ShowKeyColors, decides
 * whether colours reach the palette. Colours are stored either way, so a later RestoreKeyLooks
 * under a setting that shows them brings them back.
 */
#include "KeyLooks.h"

#include <QFont>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace kv {

namespace {

constexpr const char* kKeyColors = "kvKeyColors";  // a list of (group, role, colour) triples
constexpr const char* kKeyFont = "kvKeyFont";

// Read at each Apply, so a change affects only later SetKeyColor and RestoreKeyLooks calls.
TKeyColors gShown = TKeyColors::Everywhere;

bool Shown(const QWidget* widget) {
  switch (gShown) {
    case TKeyColors::Everywhere: return true;
    // A skin on the widget itself or on its top-level window counts.
    case TKeyColors::InSkins: return widget->property(kSkinProperty).isValid() || widget->window()->property(kSkinProperty).isValid();
    case TKeyColors::Nowhere: return false;
  }
  return true;
}

void Apply(QWidget* widget, const QVariantList& colors) {
  if (!Shown(widget)) return;
  // Starts from the current palette, so roles not in the list keep their colours.
  QPalette palette = widget->palette();
  bool background = false;
  for (const QVariant& entry : colors) {
    const QVariantList triple = entry.toList();
    palette.setColor(static_cast<QPalette::ColorGroup>(triple[0].toInt()),
                     static_cast<QPalette::ColorRole>(triple[1].toInt()), triple[2].value<QColor>());
    background = background || triple[1].toInt() == QPalette::Window;
  }
  widget->setPalette(palette);
  // A window colour is a surface the widget fills.
  if (background) widget->setAutoFillBackground(true);
}

}  // namespace

void SetKeyColor(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles, const QColor& color,
                 std::initializer_list<QPalette::ColorGroup> groups) {
  const std::initializer_list<QPalette::ColorGroup> all = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
  QVariantList colors = widget->property(kKeyColors).toList();
  QVariantList added;
  // An empty group list means all three groups, so one role with no groups adds three triples.
  for (QPalette::ColorGroup group : groups.size() ? groups : all)
    for (QPalette::ColorRole role : roles) {
      // A later key for the same role and group replaces the earlier one.
      colors.erase(std::remove_if(colors.begin(), colors.end(),
                                  [&](const QVariant& entry) {
                                    const QVariantList triple = entry.toList();
                                    return triple[0].toInt() == group && triple[1].toInt() == role;
                                  }),
                   colors.end());
      added.append(QVariant(QVariantList{int(group), int(role), color}));
    }
  colors += added;
  widget->setProperty(kKeyColors, colors);
  // Only the new triples are applied, since the earlier ones are already in the palette unless
  // hidden.
  Apply(widget, added);
}

void SetKeyFont(QWidget* widget, const QFont& font) {
  widget->setProperty(kKeyFont, font);
  widget->setFont(font);
}

void ShowKeyColors(TKeyColors where) { gShown = where; }

void RestoreKeyLooks(QWidget* root) {
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  for (QWidget* widget : widgets) {
    // The font is restored whatever gShown says; colours go through Apply and its check.
    if (const QVariant font = widget->property(kKeyFont); font.isValid()) widget->setFont(font.value<QFont>());
    if (const QVariant colors = widget->property(kKeyColors); colors.isValid()) Apply(widget, colors.toList());
  }
}

}  // namespace kv
