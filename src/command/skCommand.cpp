#include "skCommand.h"

#include <algorithm>

#include "util/Cp1251.h"
#include "util/uUtils.h"

namespace kv {

// One pass over the text: a string of a million commands parses in linear
// time, and each command knows where the rest begins instead of holding a copy.
TSkCommand::TSkCommand(const std::string& text) : FText(text) {
  const std::string_view all = FText;
  std::size_t at = 0;
  while (at < all.size()) {
    const std::size_t separator = std::min(all.find("//", at), all.size());
    const std::string_view command = all.substr(at, separator - at);
    at = std::min(separator + 2, all.size());
    const std::size_t star = std::min(command.find('*'), command.size());
    if (star == 0) continue;
    RCommand parsed{LowerCase(std::string(command.substr(0, star))), std::string(command.substr(std::min(star + 1, command.size()))), {}, at};
    std::string_view args = parsed.ArgText;
    while (!args.empty()) {
      const std::size_t next = std::min(args.find('*'), args.size());
      if (next > 0) parsed.Args.emplace_back(args.substr(0, next));
      args.remove_prefix(std::min(next + 1, args.size()));
    }
    FCommands.push_back(std::move(parsed));
  }
}

std::string_view TSkCommand::Rest(int i) const {
  if (i < 0 || i >= Count()) return {};
  return std::string_view(FText).substr(FCommands[static_cast<std::size_t>(i)].RestAt);
}

std::string TSkCommand::CommandText(int i) const {
  if (i < 0 || i >= Count()) return {};
  const RCommand& command = FCommands[static_cast<std::size_t>(i)];
  std::string text = command.Name;
  for (const std::string& arg : command.Args) text += "*" + arg;
  return text;
}

}  // namespace kv
