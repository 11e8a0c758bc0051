// Making a picture the desktop wallpaper, through whichever desktop the
// session runs.
#pragma once

#include <string>

class QImage;
class QString;

namespace kv {

enum class TWallpaperOutcome {
  Set,
  UnknownDesktop,      // the session does not say which desktop it is
  UnsupportedDesktop,  // Detail: the desktop's name
  ToolMissing,         // Detail: the program the desktop needs
  ToolFailed,          // Detail: the program; it ended with an error
  ToolTimedOut,        // Detail: the program; it was stopped after a few seconds
  NothingToSet,        // Detail: the program; it named no backdrop to set
};

struct TWallpaperResult {
  TWallpaperOutcome Outcome = TWallpaperOutcome::Set;
  std::string Detail;    // UTF-8
  bool Changed = false;  // some setting took the picture, even when others failed
};

// Makes the picture (an absolute native path) the wallpaper of the desktop
// the session runs (XDG_CURRENT_DESKTOP) through that desktop's own tool,
// programs run and looked up through the installed desktop (SetDesktop).
// Set only when every call that matters succeeded.
TWallpaperResult SetWallpaper(const QString& picturePath, bool tile);

// The image control's "set as wallpaper": saves the picture as a file of the
// player's own and makes it the wallpaper, stretched to fill the screen.
// Empty when done, otherwise the message to show the user (Windows-1251).
std::string SetPictureAsWallpaper(const QImage& picture);

}  // namespace kv
