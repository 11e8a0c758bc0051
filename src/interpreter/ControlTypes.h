// The control types a description can create, one row each: its name, whether
// it holds other objects, its size before the description sizes it, its look
// and how it is made and connected to the interpreter. The control's own
// class (a TSkControl) does the rest: its keys, what its firing runs. Adding a
// type is one row here and one class.
#pragma once

#include <QAccessible>
#include <QSize>
#include <QString>
#include <string>

class QWidget;

namespace kv {

class TSkStract;

struct TControlType {
  const char* Name;  // as descriptions write it, lower-cased
  bool Container;    // other objects may name it as their master
  QSize Size;        // before the description sizes it
  bool DefaultTheme; // styled as the theme object "default" unless its skin names one
  bool Drags;        // a press on it drags a window whose surface drags (key moving)
  // What screen readers call it where Qt's role for its class would not fit
  // (NoRole: Qt's own, as for buttons, labels and inputs).
  QAccessible::Role Role;
  // Makes the control on `parent` and connects its events to the interpreter.
  QWidget* (*Create)(QWidget* parent, const QString& name, TSkStract& interpreter);
};

// The row of a lower-cased type name; none for types that make no control
// (form, pop_menu, hot_key, none) and for unknown ones.
const TControlType* FindControlType(const std::string& type);

}  // namespace kv
