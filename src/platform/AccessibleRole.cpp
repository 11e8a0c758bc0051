#include "AccessibleRole.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace kv {
namespace {

constexpr const char* kRoleProperty = "kvAccessibleRole";

// Qt asks every installed factory, most derived class first; a widget that
// carries a role of its own answers the first question.
QAccessibleInterface* WidgetWithRole(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  const QVariant role = object->property(kRoleProperty);
  if (!role.isValid()) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), static_cast<QAccessible::Role>(role.toInt()));
}

}  // namespace

void SetAccessibleRole(QWidget* widget, QAccessible::Role role) {
  static const bool installed = (QAccessible::installFactory(WidgetWithRole), true);
  (void)installed;
  if (role != QAccessible::NoRole) widget->setProperty(kRoleProperty, static_cast<int>(role));
}

}  // namespace kv
