/*
 * Tests the main window's start-up from a temporary course folder. A valid pack opens and is
 * closed with the window. A pack with a bad signature gives two messages and no pages. A faulty
 * value in the main description stops the build but keeps the objects already made. Each test
 * captures the player's messages so their exact texts can be compared.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/uMain.h"
#include "interpreter/skUseStract.h"
#include "pack/PackWriter.h"
#include "pack/gPack.h"

#include <QStackedWidget>

namespace kv {

TEST(MainWindow, OpensTheCoursePackAndClosesItWithTheWindow) {
  test::TTempCourse course;
  test::TMessageCapture messages;
  TPackWriter writer;
  for (const char* name : {"struct_main.txt", "struct_other.txt", "struct_show.txt", "struct_searching.txt"})
    writer.Add(name, "[form]\r\ntype=form\r\n", true);
  writer.Add("topic.xml", "<root/>", true);
  // timer=15 gives TimerMinutes 15, and the two ';'-separated counts in count_test give
  // Tests.Size() of 2.
  writer.Add("options.txt", "timer=15\r\ncount_test=5;5\r\n", true);
  // The pack must be written before the window is constructed, because the constructor opens it.
  writer.Write(course.Native() + "interface.dat");
  {
    TfrmMain window;
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Кварнель"));
    EXPECT_EQ(window.size(), QSize(688, 453));
    EXPECT_EQ(FindMember("struct_main.txt"), 0);
    EXPECT_EQ(window.Options().TimerMinutes, 15);
    EXPECT_EQ(window.Options().Tests.Size(), 2);
    // Three descriptions, one page each; the start screen shows.
    ASSERT_NE(window.Notebook(), nullptr);
    EXPECT_EQ(window.Notebook()->count(), 3);
    EXPECT_EQ(window.Notebook()->currentIndex(), 0);
  }
  EXPECT_FALSE(PackIsOpen());
  EXPECT_TRUE(messages.Messages.empty());
}

TEST(MainWindow, ShowsPackErrorsAndStartsAnyway) {
  test::TTempCourse course;
  test::TMessageCapture messages;
  // These bytes do not begin with the pack's signature.
  course.Write("interface.dat", "MZ this is not a pack");
  TfrmMain window;
  // The pack's error ends the start-up sequence: no description is read after it.
  const std::string openError =
      "Ошибка иницилизации архива\r\n" + course.Native() + "interface.dat: файл начинается не с сигнатуры KVQ";
  // Two messages come in this order: the signature fault first, then the open error, which names
  // the full path of interface.dat.
  EXPECT_EQ(messages.Messages, (std::vector<std::string>{"Неверная сигнатура архива", openError}));
  EXPECT_EQ(window.Notebook(), nullptr);
  EXPECT_FALSE(PackIsOpen());
}

TEST(MainWindow, AFaultyValueStopsTheStartUpButKeepsWhatWasBuilt) {
  test::TTempCourse course;
  test::TMessageCapture messages;
  // left=1x on second is the faulty value, and [third] comes after it.
  course.Write("struct_main.txt", "[main]\r\ntype=form\r\n[first]\r\ntype=button\r\naction=test*still*works\r\n"
                                  "[second]\r\ntype=button\r\nleft=1x\r\n[third]\r\ntype=button\r\n");
  course.Write("options.txt", "");
  TfrmMain window;
  ASSERT_EQ(messages.Messages.size(), 1u);
  // rfind at position 0 checks that the message starts with the file name and the faulty object
  // and key; the rest of the text is not fixed here.
  EXPECT_EQ(messages.Messages[0].rfind("struct_main.txt\r\nОбъект second, ключ left: ", 0), 0u) << messages.Messages[0];
  // The window stands with the objects built before the fault, and they work.
  ASSERT_NE(window.StractMain(), nullptr);
  // Only two objects stand, so third, which comes after the fault, was never built.
  ASSERT_EQ(window.StractMain()->Objects().size(), 2u);
  EXPECT_EQ(window.Notebook()->currentIndex(), window.StractMain()->PageIndex());
  // The action of first is test*still*works, so the last message being still*works shows a built
  // button still works after the failed start-up.
  window.StractMain()->RunCommandString("click_but*first");
  EXPECT_EQ(messages.Messages.back(), "still*works");
}

}  // namespace kv
