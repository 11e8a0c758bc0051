// Runs the real player as a separate process on a course with a script, as a
// user's session would, and reads the state it dumps at the end.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace kv::test {

// Runs the player on a course (its demo course when none is given) with a
// script; returns the last dump. Saved settings start empty, unless a
// settings folder is given that an earlier run left them in. The player's
// standard error goes to errors, and its exit code (-1 for a crash or a
// run cut off after 60 s) to exitCode when given.
QJsonObject RunTour(const QString& script, QString& errors, const QString& course = QString(),
                    const QString& config = QString(), const QStringList& options = {}, int* exitCode = nullptr);

// The object of that name in the window of that description; empty when there is none.
QJsonObject Object(const QJsonObject& dump, const QString& description, const QString& name);

}  // namespace kv::test
