// The player's state as JSON, for scripts: the messages shown so far and, for
// every living interpreter, its window and the objects it built, and the
// enlarged-picture window while it is open.
#pragma once

#include <QJsonObject>

namespace kv {

// The name the dump and the script lines give the enlarged-picture window,
// which no description builds.
inline constexpr char kPictureWindow[] = "picture";

QJsonObject DumpState();

}  // namespace kv
