// Skin files loaded for the player: read through the pack, checked, their
// pictures copied out of the course into a folder of this run that the
// sheet then names, and the sheet given to the widgets that wear it.
#pragma once

#include <string>

#include "skSkin.h"

class QWidget;

namespace kv {

// The link for the skin file `path` (a course path). A file the course lacks
// gives a link without a sheet and without a fault.
TThemeLink LoadThemeLink(const std::string& path);

// What the link's faults and lost pictures are, as messages (Windows-1251).
std::vector<std::string> ThemeLinkMessages(const TThemeLink& link);

// Gives `widget` the link's look (its own style sheet, which the widgets in
// it inherit, held back while the player is in high contrast); a link without
// a usable sheet, or one Qt refuses, leaves the widget as it was. True when
// the look changed. The first widget given a sheet is where Qt is seen to
// parse it: that widget is polished at once.
bool ApplyThemeLink(QWidget* widget, const TThemeLink& link);

// Whether Qt takes the link's sheet, tried on a widget of its own unless a
// widget wearing it told already. Once Qt has refused a sheet, the link's
// messages say so.
bool QtAcceptsThemeLink(const TThemeLink& link);

}  // namespace kv
