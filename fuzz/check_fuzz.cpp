// The input is a small course, its files separated by NUL bytes: the main
// window's description, options.txt, the topic list, a test file, a page and
// a file that trees, galleries, tables and diagrams may load (items.txt).
// The course is written to a folder of this run and checked whole, as kvcheck
// checks a course, and its exam is drawn and answered by the self-test.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "FuzzInput.h"
#include "check/CourseCheck.h"
#include "check/ExamSelfTest.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path folder = [] {
    const fs::path made = fs::temp_directory_path() / ("kv_check_fuzz_" + std::to_string(::getpid()));
    fs::create_directories(made / "content" / "info");
    fs::create_directories(made / "content" / "test");
    return made;
  }();
  return folder;
}

void Write(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const fs::path& folder = Folder();
  // Commands are only read, never run, so nothing in them needs taming.
  Write(folder / "struct_main.txt", kv::fuzz::InputPart(input, 0));
  Write(folder / "options.txt", kv::fuzz::InputPart(input, 1));
  Write(folder / "content" / "info" / "topic.xml", kv::fuzz::InputPart(input, 2));
  Write(folder / "content" / "test" / "t1.xml", kv::fuzz::InputPart(input, 3));
  Write(folder / "content" / "info" / "t1.htm", kv::fuzz::InputPart(input, 4));
  Write(folder / "items.txt", kv::fuzz::InputPart(input, 5));
  kv::CheckCourse(folder.string() + "/");
  kv::ExamSelfTest(folder.string() + "/", 2);
  return 0;
}
