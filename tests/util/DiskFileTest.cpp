#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"
#include "util/DiskFile.h"
#include "util/uUtils.h"

namespace kv {

TEST(DiskFile, FindsFilesWithoutRegardToCase) {
  test::TTempCourse course;
  const std::string pic = course.Write("content/pic.jpg", "x");
  const std::string cyr = course.Write("content/рисунки/Схема.gif", "y");
  EXPECT_EQ(FindDiskFile(ProgramFolder() + "Content\\Pic.JPG"), pic);
  EXPECT_EQ(FindDiskFile(ProgramPath(test::W("CONTENT\\Рисунки\\схема.GIF"))), cyr);
  EXPECT_EQ(FindDiskFile(course.Native() + "content/pic.jpg"), pic);
  EXPECT_FALSE(FindDiskFile(ProgramFolder() + "content\\nothing.jpg"));
  EXPECT_FALSE(FindDiskFile(ProgramFolder() + "content"));  // a folder is not a file
  EXPECT_FALSE(FindDiskFile(""));
}

TEST(DiskFile, KeepsTheProgramFolderSpelledNatively) {
  test::TTempCourse course;
  const std::string native = course.Native() + "курс №5/";
  SetProgramFolder(native);
  const std::string page = course.Write("курс №5/a.htm", "z");
  EXPECT_EQ(NativePathOf(ProgramFolder() + "a.htm"), native + "a.htm");
  EXPECT_TRUE(DiskFileExists(ProgramPath("A.HTM")));
}

// A course in a folder of its own, with files beside it that it must not reach.
TEST(DiskFile, CourseFilesStayInsideTheCourseFolderByNameAndByLink) {
  namespace fs = std::filesystem;
  test::TTempCourse temp;
  const std::string outside = temp.Write("secret.txt", "secret");
  const std::string journal = temp.Write("data/J/Journal.htm", "journal");
  const std::string course = temp.Enter("course");
  const std::string inside = temp.Write("course/in.txt", "in");
  fs::create_symlink(outside, course + "out.txt");
  fs::create_symlink("in.txt", course + "inlink.txt");
  fs::create_symlink(temp.Native(), course + "up");
  fs::create_symlink(temp.Native() + "none.txt", course + "dangling.txt");
  AllowFolder(temp.Native() + "data/J");
  struct TCase {
    std::string Path;
    TDiskPlace Place;
  };
  const TCase cases[] = {
      {ProgramPath("IN.txt"), TDiskPlace::Found},
      {ProgramPath("inlink.txt"), TDiskPlace::Found},                  // a link that stays inside
      {ProgramPath("sub\\..\\in.txt"), TDiskPlace::Found},              // climbing within the course
      {journal, TDiskPlace::Found},                                     // an allowed folder
      {ProgramPath("..\\secret.txt"), TDiskPlace::Outside},
      {ProgramPath("sub/../../secret.txt"), TDiskPlace::Outside},
      {ResolvePath("..\\..\\..\\etc\\passwd", ProgramFolder()), TDiskPlace::Outside},
      {outside, TDiskPlace::Outside},                                   // an absolute path elsewhere
      {"/etc/passwd", TDiskPlace::Outside},
      {ProgramPath("out.txt"), TDiskPlace::Outside},                    // a link leading out
      {ProgramPath("up\\secret.txt"), TDiskPlace::Outside},             // a folder link leading out
      {ProgramPath("up\\data\\J\\Journal.htm"), TDiskPlace::Found},     // ... into an allowed folder
      {ProgramPath("dangling.txt"), TDiskPlace::Missing},
      {ProgramPath("none.txt"), TDiskPlace::Missing},
  };
  for (const TCase& c : cases) {
    const TDiskFile file = LookUpDiskFile(c.Path);
    EXPECT_EQ(file.Place, c.Place) << c.Path;
    EXPECT_EQ(DiskFileExists(c.Path), c.Place == TDiskPlace::Found) << c.Path;
  }
  EXPECT_EQ(FindDiskFile(ProgramPath("in.txt")), inside);
  // Said in messages as it really is.
  EXPECT_EQ(LookUpDiskFile(ProgramPath("..\\secret.txt")).Native, outside);
  EXPECT_EQ(LookUpDiskFile(ProgramPath("out.txt")).Native, outside);
}

// A folder handed over as it is (the Flash plugin gets the course folder so),
// with no program folder set.
TEST(DiskFile, FileInsideFolderHoldsByNameAndByLink) {
  namespace fs = std::filesystem;
  test::TTempCourse temp;
  const std::string outside = temp.Write("secret.swf", "x");
  const std::string course = temp.Native() + "course";
  const std::string inside = temp.Write("course/a/in.swf", "x");
  temp.Write("course2/near.swf", "x");
  fs::create_symlink(outside, course + "/out.swf");
  fs::create_symlink("a/in.swf", course + "/inlink.swf");
  const std::pair<std::string, bool> cases[] = {
      {inside, true},
      {course + "/inlink.swf", true},
      {course + "/a/../a/in.swf", true},
      {course + "/../secret.swf", false},
      {outside, false},
      {course + "/out.swf", false},            // a link leading out
      {temp.Native() + "course2/near.swf", false},  // a folder whose name only begins like the course's
      {course + "/a", false},                 // a folder is not a file
      {course + "/none.swf", false},
      {"", false},
  };
  for (const auto& [path, expected] : cases) {
    EXPECT_EQ(FileInsideFolder(path, course), expected) << path;
    EXPECT_EQ(FileInsideFolder(path, course + "/"), expected) << path;
  }
  EXPECT_FALSE(FileInsideFolder(inside, ""));
}

}  // namespace kv
