// What a screen reader says for a control made from a description: a name
// (the caption the control shows, else its hint, else its object name) and a
// description (its hint).
#pragma once

#include <QString>

class QWidget;

namespace kv {

// The name rule: the first of the three that is not blank.
QString AccessibleNameOf(const QString& caption, const QString& hint, const QString& objectName);

// Gives `control` its name and description now, and again whenever its hint
// or its window title changes.
void KeepAccessibleText(QWidget* control);

// Brings the name and description up to date after the control's caption
// changed (captions change without an event a filter could hear).
void UpdateAccessibleText(QWidget* control);

}  // namespace kv
