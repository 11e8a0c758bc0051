/*
 * Writes files into a temporary folder and checks IsDesktopDocument. A document extension passes
 * in any letter case, unless the first bytes look like a program, script or launcher; names with
 * no extension or a program extension fail.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "util/DesktopDocument.h"

namespace kv {

TEST(DesktopDocument, DocumentsByNameUnlessTheirBytesAreAProgram) {
  test::TTempCourse folder;
  struct TCase {
    const char* Name;
    const char* Bytes;
    bool Document;
  };
  // An empty .txt still counts, so the content check can only reject a file.
  const TCase cases[] = {
      {"manual.pdf", "%PDF-1.4", true},
      {"Report.DOCX", "PK\x03\x04", true},
      {"song.mp3", "ID3", true},
      {"empty.txt", "", true},
      {"setup.exe", "MZ", false},
      {"run.sh", "echo", false},
      {"noextension", "text", false},
      {"game.desktop", "[Desktop Entry]", false},
      {"fake.pdf", "\x7f" "ELF\x02", false},
      {"script.doc", "#!/bin/sh\nrm -rf ~", false},
      {"launcher.txt", "[Desktop Entry]\nExec=sh", false},
      {"windows.jpg", "MZ\x90", false},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(IsDesktopDocument(folder.Write(c.Name, c.Bytes)), c.Document) << c.Name;
}

}  // namespace kv
