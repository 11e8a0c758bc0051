// What the player may hand to the desktop to open: documents, never programs.
// The desktop picks a program for a file by its type and would start a
// program, a script or a launcher itself, so a course file reaches it only
// when its name says it is a document and its first bytes do not say it is a
// program.
#pragma once

#include <string>

namespace kv {

// Whether the file at `nativePath` is a document, a picture, a sound, a film
// or an archive by its extension, and not an executable, a script or a
// desktop launcher by its content, whatever its name.
bool IsDesktopDocument(const std::string& nativePath);

}  // namespace kv
