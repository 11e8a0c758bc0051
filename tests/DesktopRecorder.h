// A desktop for tests: it records what the player hands it instead of opening anything.
#pragma once

#include <string>
#include <vector>

#include "platform/SystemServices.h"

namespace kv::test {

// Each call becomes "open|FILE", "start|PROGRAM|ARGUMENTS...|FOLDER" or
// "run|PROGRAM|ARGUMENTS..." in `log` (UTF-8, native paths). Every program is
// installed, as "/usr/bin/NAME", and every run succeeds with no output, so a
// test that sets the wallpaper never reaches the real desktop.
inline TDesktop DesktopRecorder(std::vector<std::string>& log) {
  return {[&log](const QString& file) {
            log.push_back("open|" + file.toStdString());
            return true;
          },
          [&log](const QString& program, const QStringList& arguments, const QString& folder) {
            log.push_back("start|" + program.toStdString() + "|" + arguments.join('|').toStdString() + "|" +
                          folder.toStdString());
            return true;
          },
          [&log](const QString& program, const QStringList& arguments) {
            log.push_back("run|" + program.toStdString() + "|" + arguments.join('|').toStdString());
            return TProgramRun{false, 0, {}};
          },
          [](const QString& name) { return "/usr/bin/" + name; }};
}

}  // namespace kv::test
