// What every control made from a description has in common: the command it
// fires, the keys of its own type, and the action record a firing runs. The
// interpreter reads the keys every type shares (position, action, hint,
// anchor, theme object) and hands the rest to the control; it runs what the
// control's firing makes. The controls reach the interpreter's directory of
// objects through TControlContext.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <string>

#include "command/skCommand.h"

class QColor;
class QWidget;

namespace kv {

class TControlContext {
 public:
  // The first object of the given class with that name (ASCII case ignored);
  // a miss is reported through the error display and gives none.
  virtual QObject* FindOfClass(const QMetaObject& meta, const std::string& name) = 0;
  // The first object of that description type ("tree") with that name; a miss is reported.
  virtual QObject* FindOfType(const std::string& type, const std::string& name) = 0;
  // The first object of any class with that name; a miss is reported.
  virtual QObject* FindAny(const std::string& name) = 0;
  // The error display of the description being built.
  virtual void ReportError(const std::string& text) = 0;

  template <typename T>
  T* Find(const std::string& name) {
    return static_cast<T*>(FindOfClass(T::staticMetaObject, name));
  }

 protected:
  ~TControlContext() = default;
};

class TSkControl {
 public:
  virtual ~TSkControl() = default;

  // Applies one key of the control's own type (lower-cased key); false when
  // the type does not know it, so that the keys every type shares apply.
  virtual bool ApplyKey(const std::string& key, const std::string& value, TControlContext& context);
  // Every key of the control's description has been applied: a control that
  // would otherwise redo its work after each key does it once, here.
  virtual void PropertiesApplied() {}
  // The action record one firing of the control runs; an empty text runs nothing.
  virtual RHelpAction FireAction(TControlContext& context);
  // The action record a released key runs (empty text: nothing).
  virtual RHelpAction KeyUpAction(int key, TControlContext& context);
  // The widget the control's children are placed on, when it is a container
  // that does not place them on itself.
  virtual QWidget* ChildArea() { return nullptr; }

  // The command template of the control (key `action`).
  std::string FAction;
};

// An action with the height and screen position of `control`, for menus that open below it.
RHelpAction ActionAt(const std::string& text, const QWidget* control);

// The widget that takes the keyboard for `control`: the control itself, or,
// for one made of parts that takes no focus itself (a page view), the first
// part that does; none for a control the keyboard never reaches. Controls
// inside a container are not its parts.
QWidget* KeyboardPartOf(QWidget* control);

// A control that paints a background the description chose tells the looks
// whether it is light or dark (property "surface"), so that a look which sets
// text colours keeps its text readable on it. Call before the control's own
// style sheet is set, which polishes it again.
void MarkSurface(QWidget* control, const QColor& background);

}  // namespace kv
