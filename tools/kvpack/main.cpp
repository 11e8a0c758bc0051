// kvpack: makes, lists, reads, extracts and checks course packs (interface.dat).
#include <iostream>
#include <string>
#include <vector>

#include "PackTool.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  return kv::RunPackTool(std::vector<std::string>(argv + 1, argv + argc), kv::TPackStreams{std::cout, std::cerr});
}
