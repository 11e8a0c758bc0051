// What a screen reader says for a control made from a description: a name
// (the caption the control shows, else its hint, else its object name) and a
// description (its hint). A control made of parts that takes no focus itself
// (a page view) has its keyboard part named alike.
#pragma once

#include <QString>

class QWidget;

namespace kv {

// The name rule: the caption when it has a letter or a digit, else the hint
// when it is not blank, else the object name.
QString AccessibleNameOf(const QString& caption, const QString& hint, const QString& objectName);

// Gives `control` its name and description now, and again whenever its hint
// or its window title changes.
void KeepAccessibleText(QWidget* control);

// Brings the name and description up to date after the control's caption
// changed (captions change without an event a filter could hear).
void UpdateAccessibleText(QWidget* control);

}  // namespace kv
