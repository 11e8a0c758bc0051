// A desktop for tests: it records what the player hands it instead of opening anything.
#pragma once

#include <string>
#include <vector>

#include "platform/SystemServices.h"

namespace kv::test {

// Each call becomes "open|FILE" or "start|PROGRAM|ARGUMENTS...|FOLDER" in `log` (UTF-8, native paths).
inline TDesktop DesktopRecorder(std::vector<std::string>& log) {
  return {[&log](const QString& file) {
            log.push_back("open|" + file.toStdString());
            return true;
          },
          [&log](const QString& program, const QStringList& arguments, const QString& folder) {
            log.push_back("start|" + program.toStdString() + "|" + arguments.join('|').toStdString() + "|" +
                          folder.toStdString());
            return true;
          }};
}

}  // namespace kv::test
