/*
 * Exercises TSkStract, the interpreter that reads a Windows-1251 description of [name] sections
 * with type= and other keys. It makes a control per section inside the container its master key
 * names, and runs commands written as name*arg*arg joined by //. Each description built on the
 * fixture's form adds a page to the form's notebook, and its stract stays alive in stracts until
 * the test ends. Messages the interpreter would show are captured. Commands starting test* show
 * the rest of the command as such a message, which is how the tests see what ran and in what
 * order.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QMenu>
#include <cstdlib>

#include "TestSupport.h"
#include "form/skForm.h"
#include "controls/skButtons.h"
#include "controls/skInputs.h"
#include "controls/skLabels.h"
#include "controls/skPanels.h"
#include "controls/skPopMenu.h"
#include "interpreter/skUseStract.h"
#include "platform/TextCodec.h"
#include "viewers/skHTML.h"
#include "util/Cp1251.h"
#include "util/Errors.h"

namespace kv {
namespace {

class InterpreterTest : public ::testing::Test {
 protected:
  // Writes the description (UTF-8 here, Windows-1251 on disk) and builds it on the form.
  TSkStract& Build(const std::string& file, const std::string& text) {
    // test::W turns the UTF-8 text here into the Windows-1251 bytes the interpreter reads.
    course.Write(file, test::W(text));
    stracts.push_back(std::make_unique<TSkStract>(&form, file));
    // If Build throws, the stract is already in stracts, so tests can still look at what it made.
    stracts.back()->Build();
    return *stracts.back();
  }
  QWidget* Widget(TSkStract& stract, const std::string& name) {
    return qobject_cast<QWidget*>(stract.GetControl(name));
  }

  test::TTempConfig config;
  test::TTempCourse course;
  test::TMessageCapture messages;
  TSkForm form;
  std::vector<std::unique_ptr<TSkStract>> stracts;
};

// Sections come in any order; master names the container without regard to case, and naming the
// form section puts the control on the page.
TEST_F(InterpreterTest, ObjectsAreCreatedParentsFirstInTheirContainers) {
  TSkStract& stract = Build("d.txt",
                            "[b]\ntype=button\nmaster=A\ncaption=Далее\n"
                            "[A]\ntype=panel\nmaster=main\n"
                            "[main]\ntype=form\ncaption=Окно\n"
                            "[lost]\ntype=label\nmaster=nowhere\n");
  // Lookups ignore case: "a" finds section A and "B" finds section b.
  auto* panel = qobject_cast<TSkPanel*>(stract.GetControl("a"));
  auto* button = qobject_cast<TSkButton*>(stract.GetControl("B"));
  ASSERT_TRUE(panel && button);
  EXPECT_EQ(button->parentWidget(), panel);
  // Controls mastered by the form section sit on the stract's page, not on the form itself.
  EXPECT_EQ(panel->parentWidget(), stract.Page());
  EXPECT_EQ(button->text(), QString::fromUtf8("Далее"));
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Окно"));
  // Objects holds only the two controls made: not the form section, and not "lost", whose master
  // does not exist.
  ASSERT_EQ(stract.Objects().size(), 2u);
  EXPECT_EQ(stract.Objects()[0].Name, "A");  // the parent came first
  // The object with an unknown master is reported once, by name.
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_NE(messages.Messages[0].find("lost"), std::string::npos);
}

TEST_F(InterpreterTest, EachDescriptionAddsAPage) {
  TSkStract& first = Build("one.txt", "[f]\ntype=form\n");
  TSkStract& second = Build("two.txt", "[g]\ntype=form\n");
  ASSERT_NE(form.Notebook(), nullptr);
  // The first page is named "Default" and later ones p1, p2 and so on.
  EXPECT_EQ(form.Notebook()->widget(0)->objectName(), "Default");
  EXPECT_EQ(form.Notebook()->widget(1)->objectName(), "p1");
  // Building makes the newest page current; ActivatePage switches back to an earlier one.
  EXPECT_EQ(form.Notebook()->currentIndex(), 1);
  first.ActivatePage();
  EXPECT_EQ(form.Notebook()->currentIndex(), 0);
  EXPECT_EQ(second.PageIndex(), 1);
}

TEST_F(InterpreterTest, FaultsOfABuildAreShownTogetherAtItsEnd) {
  Build("empty.txt", "; nothing here\n");
  Build("types.txt", "[f]\ntype=form\n[x]\ntype=gizmo\n[y]\ncaption=no type\n");
  // Each build gives at most one message, with all its object faults joined by CRLF under the file
  // name. A section without a type is reported with an empty type.
  EXPECT_EQ(messages.Messages, (std::vector<std::string>{"Нету данных в empty.txt. Это безусловно End...",
                                                         "types.txt\r\nMakeObject. Объект x имеет неизвестный тип gizmo"
                                                         "\r\nMakeObject. Объект y имеет неизвестный тип "}));
  // Two thousand faulty objects make one message, not two thousand boxes.
  messages.Messages.clear();
  std::string many = "[f]\ntype=form\n";
  // Each of the 2000 objects has both an unknown type and a missing master.
  for (int i = 0; i < 2000; ++i) many += "[o" + std::to_string(i) + "]\ntype=gizmo\nmaster=gone\n";
  Build("many.txt", many);
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_NE(messages.Messages[0].find("o0 "), std::string::npos);
  // The message names some objects and counts the rest. "ещё 1975" out of 2000 means 25 were
  // named.
  EXPECT_NE(messages.Messages[0].find("... и ещё 1975"), std::string::npos);
  // Names must be identifiers, unique under one parent; the build stops at a bad one.
  try {
    Build("name.txt", "[f]\ntype=form\n[1st]\ntype=button\n");
    ADD_FAILURE() << "a name that is no identifier was taken";
  } catch (const EError& error) {
    // The error text is Windows-1251 and is converted to compare. A name starting with a digit is
    // no identifier.
    EXPECT_EQ(Cp1251ToUtf8(error.what()), "name.txt\r\nMakeObject. Недопустимое имя объекта: 1st");
  }
  // A second b under the same parent stops the build.
  EXPECT_THROW(Build("twice.txt", "[f]\ntype=form\n[b]\ntype=button\n[b]\ntype=label\n[c]\ntype=label\n"), EError);
  // Only the first b was made; the label b and c after it were not.
  EXPECT_EQ(stracts.back()->Objects().size(), 1u);
}

TEST_F(InterpreterTest, AValueThatDoesNotConvertStopsTheBuildAtItsObjectAndSaysWhere) {
  std::string text;
  try {
    Build("bad.txt", "[f]\ntype=form\n[a]\ntype=button\n[b]\ntype=button\nLeft=1x\n[c]\ntype=button\n");
  } catch (const EConvertError& error) {
    text = Cp1251ToUtf8(error.what());
  }
  // The error names the file, the object, the key as written (capital L) and the value.
  for (const char* part : {"bad.txt", "Объект b", "ключ Left", "1x"}) EXPECT_NE(text.find(part), std::string::npos) << text;
  // What was built before stays; the rest is not made.
  ASSERT_EQ(stracts.back()->Objects().size(), 2u);
  EXPECT_EQ(stracts.back()->Objects()[1].Name, "b");
}

TEST_F(InterpreterTest, CommonKeysApplyLastFirstAndTypeKeysAfter) {
  TSkStract& stract = Build("d.txt",
                            "[f]\ntype=form\nwidth=400\nheight=300\n"
                            "[p]\ntype=panel\nleft=7\nalign=top\nheight=40\n"
                            "[v]\ntype=button\nvisible=yes\nenabled=0\n"
                            "[c]\ntype=panel\nwidth=100\nheight=50\nanchor=* * * *\n"
                            "[s]\ntype=button\nanchor=10 10 10 10\n");
  // Resizing and processing events lets the anchors and alignments lay out before positions are
  // read.
  form.resize(400, 300);
  QApplication::processEvents();
  QWidget* p = Widget(stract, "p");
  // align=top is applied before left=7, so the left edge is not undone by the alignment.
  EXPECT_EQ(p->x(), 7);  // the alignment came first, then the left edge
  EXPECT_EQ(p->height(), 40);
  QWidget* v = Widget(stract, "v");
  EXPECT_FALSE(v->isHidden());
  EXPECT_FALSE(v->isEnabled());
  QWidget* page = stract.Page();
  QWidget* c = Widget(stract, "c");
  // anchor "* * * *" centres the panel: on a page 400 wide, x = (400 − 100) / 2 = 150.
  EXPECT_EQ(c->x(), (page->width() - 100) / 2);
  EXPECT_EQ(c->y(), (page->height() - 50) / 2);
  QWidget* s = Widget(stract, "s");
  // Numbers in an anchor keep that distance from each edge: on a 400×300 page this gives 10, 10,
  // 380, 280.
  EXPECT_EQ(s->geometry(), QRect(10, 10, page->width() - 20, page->height() - 20));
  form.resize(500, 350);
  QApplication::processEvents();
  // The anchors keep holding after the window is resized.
  EXPECT_EQ(s->geometry(), QRect(10, 10, page->width() - 20, page->height() - 20));
  EXPECT_EQ(c->x(), (page->width() - 100) / 2);
}

TEST_F(InterpreterTest, PercentagesFollowThePageFromTheStart) {
  TSkStract& stract = Build("d.txt",
                            "[f]\ntype=form\nwidth=900\nheight=600\n"
                            "[half]\ntype=parent_panel\nwidth=50%\nheight=30\n"
                            "[box]\ntype=scroll_box\nleft=0\ntop=40\nwidth=200\nheight=100\n"
                            "[far]\ntype=label\nmaster=box\ntop=500\ncaption=far down\n");
  QWidget* half = Widget(stract, "half");
  // Percentages resolve as keys are read: 50% of 900 is 450.
  EXPECT_EQ(half->width(), 450);  // the page had the window's size while the keys were read
  stract.ActivatePage();
  form.show();
  form.resize(600, 600);
  QApplication::processEvents();
  // After the window is shown and narrowed to 600, the same 50% gives 300.
  EXPECT_EQ(half->width(), 300);
  auto* box = qobject_cast<QAbstractScrollArea*>(stract.GetControl("box"));
  // A label at top=500 inside a box 100 high makes the box scrollable.
  EXPECT_GT(box->verticalScrollBar()->maximum(), 0);  // the label below the edge can be scrolled to
}

TEST_F(InterpreterTest, HtmlViewsTakeTheirKeysAndCommands) {
  course.Write("a.htm", test::W("<html><head><title>Первая</title></head><body><a href='$go*1'>x</a></body></html>"));
  course.Write("b.htm", test::W("<html><head><title>Вторая</title></head><body>B</body></html>"));
  TSkStract& stract = Build("d.txt",
                            "[f]\ntype=form\n[title]\ntype=label\n"
                            "[html]\ntype=html\nlabel_title=title\nload=a.htm\naction=page\n");
  std::vector<std::string> received;
  // Commands the interpreter does not know go to OnAppCommand.
  stract.OnAppCommand = [&](RHelpAction& action) { received.push_back(action.Text); };
  auto* html = stract.GetHtml("HTML");
  ASSERT_NE(html, nullptr);
  auto* label = qobject_cast<QLabel*>(stract.GetControl("title"));
  EXPECT_EQ(label->text(), QString::fromUtf8("Первая"));
  html->FollowLink("$go*1");
  // The link's command reaches the handler only once events are processed.
  QApplication::processEvents();
  EXPECT_EQ(received, (std::vector<std::string>{"page*go*1"}));

  stract.RunCommandString("html_load*html*b.htm");
  EXPECT_EQ(label->text(), QString::fromUtf8("Вторая"));
  // A step of 1 goes back one page, from b.htm to a.htm.
  stract.RunCommandString("html_go_history*html*1");
  EXPECT_EQ(label->text(), QString::fromUtf8("Первая"));
  // A page that is not there: the error reaches the caller and the page shown stays.
  EXPECT_THROW(stract.RunCommandString("html_load*html*none.htm"), EInOutError);
  EXPECT_EQ(label->text(), QString::fromUtf8("Первая"));
  EXPECT_THROW(stract.RunCommandString("html_go_history*html*x"), EConvertError);
  EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(InterpreterTest, UnknownCommandsGoToTheHandlerWithTheRest) {
  TSkStract& stract = Build("d.txt", "[f]\ntype=form\n[Panel1]\ntype=panel\n[Panel2]\ntype=panel\n");
  std::vector<std::string> received;
  stract.OnAppCommand = [&](RHelpAction& action) { received.push_back(action.Text); };
  // Commands run left to right and "nil" is skipped. At the first unknown one, that command and
  // everything after it go to the handler as one string with a lowercase name, so Panel2 stays
  // shown.
  stract.RunCommandString("nil//visible*Panel1*0//Foo*1//visible*Panel2*0");
  EXPECT_TRUE(Widget(stract, "Panel1")->isHidden());
  EXPECT_FALSE(Widget(stract, "Panel2")->isHidden());
  EXPECT_EQ(received, (std::vector<std::string>{"foo*1//visible*Panel2*0"}));

  // Without a handler the unknown command is skipped and the commands after it still run.
  stract.OnAppCommand = nullptr;
  stract.RunCommandString("visible*Panel1*1//foo*1//visible*Panel2*0");
  EXPECT_FALSE(Widget(stract, "Panel1")->isHidden());
  EXPECT_TRUE(Widget(stract, "Panel2")->isHidden());
  EXPECT_TRUE(messages.Messages.empty());
  // Every command run is remembered, handled or not; "nil" is no command.
  EXPECT_EQ(std::vector<std::string>(stract.RecentCommands().begin(), stract.RecentCommands().end()),
            (std::vector<std::string>{"visible*Panel1*0", "foo*1", "visible*Panel1*1", "foo*1", "visible*Panel2*0"}));
}

TEST_F(InterpreterTest, LookupsReportMissesUnlessSilenced) {
  TSkStract& stract = Build("d.txt", "[f]\ntype=form\n[html]\ntype=button\n");
  // "HTML" finds the button html, since lookups ignore case.
  EXPECT_NE(stract.GetControl("HTML"), nullptr);
  // html is no panel, so GetPanel misses and reports it as not found.
  EXPECT_EQ(stract.GetPanel("html"), nullptr);
  EXPECT_EQ(messages.Messages, (std::vector<std::string>{"d.txt\r\nGetComponent. Не найден контрол: html"}));
  // With FReportErrors off, misses return null silently.
  stract.FReportErrors = false;
  EXPECT_EQ(stract.GetControl("none"), nullptr);
  EXPECT_EQ(messages.Messages.size(), 1u);
}

TEST_F(InterpreterTest, CheckBoxEnablesItsControlsThenFires) {
  TSkStract& stract = Build("d.txt",
                            "[f]\ntype=form\n[e1]\ntype=edit_box\n[e2]\ntype=edit_box\n"
                            "[box]\ntype=check_box\nenable_control=e1;missing;E2\naction=opt*insert*x\n");
  std::vector<std::string> received;
  stract.OnAppCommand = [&](RHelpAction& action) { received.push_back(action.Text); };
  auto* box = qobject_cast<QAbstractButton*>(stract.GetControl("box"));
  EXPECT_EQ(box->text(), "box");  // a check box without a caption shows its name
  box->click();
  EXPECT_TRUE(Widget(stract, "e1")->isEnabled());
  box->click();
  // Unchecking disables every listed control that was found.
  EXPECT_FALSE(Widget(stract, "e1")->isEnabled());
  EXPECT_FALSE(Widget(stract, "e2")->isEnabled());
  EXPECT_EQ(received, (std::vector<std::string>{"opt*1*x", "opt*0*x"}));
  // Each click looks up "missing": the lookup reports it, then the check box reports its own key.
  ASSERT_EQ(messages.Messages.size(), 4u);  // per click: the lookup, then the check box's own report
  EXPECT_EQ(messages.Messages[1], "d.txt\r\nПроверте параметр enable_control для чекьокса box");
}

TEST_F(InterpreterTest, HotKeysBelongToTheirPage) {
  TSkStract& first = Build("one.txt", "[f]\ntype=form\n[keys]\ntype=hot_key\nk1=F1*test*one*1\n");
  TSkStract& second = Build("two.txt", "[g]\ntype=form\n[keys]\ntype=hot_key\nk1=F1*test*two*2\n");
  first.ActivatePage();
  // A hot key runs only on the active page, so the same F1 runs each page's own command.
  form.HandleKey(Qt::Key_F1, Qt::NoModifier);
  second.ActivatePage();
  form.HandleKey(Qt::Key_F1, Qt::NoModifier);
  EXPECT_EQ(messages.Messages, (std::vector<std::string>{"one*1", "two*2"}));
}

TEST_F(InterpreterTest, MenusTakeTheirItemsAndKeys) {
  TSkStract& stract = Build("d.txt",
                            "[f]\ntype=form\n"
                            "[m]\ntype=pop_menu\nglob_action=test*glob*x\ncaption=Open;Save\naction=test*open*x;\n"
                            "key=Ctrl+O;\ncheck=1\n"
                            "[bad]\ntype=pop_menu\ncaption=Only\n");
  auto* menu = qobject_cast<TSkPopMenu*>(stract.GetControl("m"));
  ASSERT_EQ(menu->ItemCount(), 2);
  // An item with an empty action takes glob_action.
  EXPECT_EQ(menu->ItemAt(1)->FCommand, "test*glob*x");
  EXPECT_TRUE(menu->ItemAt(1)->isChecked());
  // Emitting ItemChosen runs the item's command, shown as "glob*x".
  emit menu->ItemChosen(menu->ItemAt(1));
  form.HandleKey(Qt::Key_O, Qt::ControlModifier);
  // The menu bad, which has no action, is reported during the build, before the two commands run.
  ASSERT_EQ(messages.Messages.size(), 3u);
  EXPECT_EQ(messages.Messages[0], "Для меню bad надо указать все параметры:\r\nCaption, Action и можно Key");
  EXPECT_EQ(messages.Messages[1], "glob*x");
  EXPECT_EQ(messages.Messages[2], "open*x");
}

TEST_F(InterpreterTest, StartCommandRunsBeforeTheHandlerIsSet) {
  // Without a handler a command only the application knows is skipped; the built-in one after it runs.
  Build("d.txt", "[f]\ntype=form\naction=app_only*1//test*built*in\n");
  EXPECT_EQ(messages.Messages, (std::vector<std::string>{"built*in"}));
  // A second description on the form runs only its own start command.
  Build("e.txt", "[g]\ntype=form\n");
  EXPECT_EQ(messages.Messages.size(), 1u);
}

TEST_F(InterpreterTest, StyleSheetsSeeTheSkinsThemeAndDescriptionsKeepTheirFonts) {
  // Style sheets read the theme when they polish a control, and showing a
  // control polishes it; a combo box is polished as soon as it is made.
  qApp->setStyleSheet("QPushButton[theme=\"menu\"] { color: #123456; } QComboBox[theme=\"banner\"] { color: #654321; }");
  TSkStract& stract = Build("skin.txt",
                            "[f]\ntype=form\n[b]\ntype=button\nfont=*14\nskin=menu\n"
                            "[c]\ntype=combo_box\nskin=banner\n[plain]\ntype=button\n");
  EXPECT_EQ(Widget(stract, "b")->palette().color(QPalette::ButtonText), QColor("#123456"));
  // font=*14 sets only the point size.
  EXPECT_EQ(Widget(stract, "b")->font().pointSize(), 14);
  EXPECT_EQ(Widget(stract, "c")->palette().color(QPalette::Text), QColor("#654321"));
  EXPECT_EQ(Widget(stract, "plain")->property("theme").toString(), "default");
  // The application-wide sheet is cleared so later tests start without it.
  qApp->setStyleSheet(QString());
}


TEST_F(InterpreterTest, MoviePlayersHoldObjectsAndLabelsFollowTheirCaption) {
  TSkStract& stract = Build("d.txt",
                            "[f]\ntype=form\n[movie]\ntype=flash\n"
                            "[over]\ntype=label\nmaster=movie\nauto_size=1\ncaption=A much longer caption\n");
  auto* label = qobject_cast<TSkLabel*>(stract.GetControl("over"));
  ASSERT_NE(label, nullptr);
  // A flash player can be a master; the label is placed inside it.
  EXPECT_EQ(label->parentWidget(), Widget(stract, "movie"));
  EXPECT_TRUE(messages.Messages.empty());
  // auto_size before the caption, and every caption after it: the label fits the text.
  const int wide = label->width();
  EXPECT_GT(wide, 100);
  // With auto_size set, each new caption resizes the label to its text.
  label->SetCaption("x");
  EXPECT_LT(label->width(), wide);
  EXPECT_EQ(label->text(), "x");
}

// Favourites go into the list and every favourites menu, newest first right
// after the main items, at most 20, one per command; deleting takes them out of both.
TEST_F(InterpreterTest, FavouritesKeepTheListAndTheMenusInStep) {
  TSkStract& stract = Build("d.txt",
                            "[f]\ntype=form\nreg_dat=Software\\Kvarnel\n"
                            "[fav]\ntype=pop_menu\nfavorite=1\nglob_action=tree_go*tree\n"
                            "caption=В закладки\naction=tree_add_favorite*tree\nlast_caption=Убрать\nlast_action=nil\n"
                            "[raw]\ntype=pop_menu\nfavorite=true\nglob_action=nil\ncaption=Top\naction=nil\n");
  auto* fav = qobject_cast<TSkPopMenu*>(stract.GetControl("fav"));
  auto* raw = qobject_cast<TSkPopMenu*>(stract.GetControl("raw"));
  const auto items = [](const TSkPopMenu& menu) {
    std::vector<std::string> out;
    for (int i = 0; i < menu.ItemCount(); ++i) out.push_back(FromQString(menu.ItemAt(i)->text()) + "|" + menu.ItemAt(i)->FCommand);
    return out;
  };
  // An entry is "caption=command" in Windows-1251.
  stract.AddFavorite(test::W("Вода=page*3"));
  // A repeat of the same entry adds nothing.
  stract.AddFavorite(test::W("Вода=page*3"));
  stract.AddFavorite("Air=page*4");
  // Newest first: Air, added last, leads.
  EXPECT_EQ(*stract.FFavorites, (std::vector<std::string>{"Air=page*4", test::W("Вода=page*3")}));
  // Favourites sit between the main item and the last_caption item. Each one runs glob_action,
  // then *, then its command.
  EXPECT_EQ(items(*fav), (std::vector<std::string>{test::W("В закладки|tree_add_favorite*tree"), "Air|tree_go*tree*page*4",
                                                   test::W("Вода|tree_go*tree*page*3"), test::W("Убрать|nil")}));
  // With glob_action nil the item runs the command part alone, which is also its key.
  EXPECT_EQ(raw->ItemAt(1)->FCommand, "page*4");  // "nil": the command part runs itself
  EXPECT_EQ(raw->ItemAt(1)->FKey, "page*4");

  // A new caption for a command replaces its item and its entry.
  stract.AddFavorite(test::W("Вода и лёд=page*3"));
  EXPECT_EQ(stract.FFavorites->size(), 2u);
  EXPECT_EQ(fav->ItemCount(), 4);
  EXPECT_EQ(fav->ItemAt(1)->text(), QString::fromUtf8("Вода и лёд"));

  // 2 + 25 entries are cut to 20, the newest, t24 down to t5. Air and the renamed page*3 entry are
  // pushed out.
  for (int i = 0; i < 25; ++i) stract.AddFavorite("t" + std::to_string(i) + "=page*" + std::to_string(100 + i));
  EXPECT_EQ(stract.FFavorites->size(), 20u);
  EXPECT_EQ(stract.FFavorites->front(), "t24=page*124");
  // 22 items: the main item, 20 favourites and the last_caption item.
  EXPECT_EQ(fav->ItemCount(), 22);
  EXPECT_EQ(fav->ItemAt(1)->text(), "t24");
  EXPECT_EQ(fav->ItemAt(20)->text(), "t5");
  EXPECT_EQ(fav->ItemAt(21)->text(), QString::fromUtf8("Убрать"));

  // The entry is deleted by its command, page*110 for t10, from the list and from every favourites
  // menu.
  stract.RunCommandString("menu_del_favore*page*110");
  EXPECT_EQ(stract.FFavorites->size(), 19u);
  EXPECT_EQ(fav->ItemCount(), 21);
  // raw has its Top item plus the 19 entries left.
  EXPECT_EQ(raw->ItemCount(), 20);
  EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(InterpreterTest, AFavouriteWithoutAFavouritesMenuIsReported) {
  TSkStract& stract = Build("d.txt", "[f]\ntype=form\n");
  stract.AddFavorite("a=b");
  // Without a favourites menu the list is never created.
  EXPECT_FALSE(stract.FFavorites.has_value());
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_NE(messages.Messages[0].find("AddFavorite. Укажите меню которое хранит избранное (favorite)"), std::string::npos);
}

// A history menu is refilled as it pops up: older pages back, newer ones forward.
TEST_F(InterpreterTest, HistoryMenusShowTheViewsHistoryWhenTheyPopUp) {
  for (const char* page : {"a", "b", "c"})
    course.Write(std::string(page) + ".htm", "<html><head><title>T" + std::string(page) + "</title></head><body>x</body></html>");
  TSkStract& stract = Build("d.txt",
                            "[f]\ntype=form\n[html]\ntype=html\nload=a.htm\n"
                            "[back]\ntype=pop_menu\nhistory_back=html\nglob_action=show\n"
                            "[forward]\ntype=pop_menu\nhistory_prev=html\nglob_action=show\n");
  // After a, b and c the view stands on c, with b and a behind it.
  stract.RunCommandString("html_load*html*b.htm//html_load*html*c.htm");
  auto* back = qobject_cast<TSkPopMenu*>(stract.GetControl("back"));
  auto* forward = qobject_cast<TSkPopMenu*>(stract.GetControl("forward"));
  const auto captions = [](const TSkPopMenu& menu) {
    std::vector<std::string> out;
    for (int i = 0; i < menu.ItemCount(); ++i) out.push_back(FromQString(menu.ItemAt(i)->text()));
    return out;
  };
  // Popping the menu up refills it; hiding it closes it before the next one pops up.
  stract.RunCommandString("menu_show*back");
  back->hide();
  stract.RunCommandString("menu_show*forward");
  forward->hide();
  // Older pages go newest first; nothing lies ahead of c.
  EXPECT_EQ(captions(*back), (std::vector<std::string>{"Tb", "Ta"}));
  EXPECT_TRUE(captions(*forward).empty());
  const std::string& command = back->ItemAt(1)->FCommand;
  // The item goes back 2 steps to a.htm, then runs the glob action with that file.
  EXPECT_TRUE(command.starts_with("html_go_history*html*2//show*") && command.ends_with("a.htm")) << command;

  // After going back to a, nothing lies behind, and c and b lie ahead, nearest first.
  emit back->ItemChosen(back->ItemAt(1));
  stract.RunCommandString("menu_show*back");
  back->hide();
  stract.RunCommandString("menu_show*forward");
  forward->hide();
  EXPECT_TRUE(captions(*back).empty());
  EXPECT_EQ(captions(*forward), (std::vector<std::string>{"Tc", "Tb"}));
}

TEST_F(InterpreterTest, MenuShowFindsPushOrSpeedButtonsAndReportsNeither) {
  TSkStract& stract = Build("d.txt",
                            "[f]\ntype=form\n[m]\ntype=pop_menu\ncaption=One\naction=nil\n"
                            "[sp]\ntype=sp_button\nleft=40\ntop=30\n");
  form.show();
  auto* menu = qobject_cast<QMenu*>(stract.GetControl("m"));
  // The third argument names the button to pop up under; a speed button is found without a
  // push-button lookup reporting a miss.
  stract.RunCommandString("menu_show*m*sp");
  EXPECT_TRUE(messages.Messages.empty());  // a speed button is not reported missing as a push button
  // The menu's top meets the bottom of the button, in global coordinates.
  EXPECT_EQ(menu->pos().y(), Widget(stract, "sp")->mapToGlobal(QPoint(0, 0)).y() + Widget(stract, "sp")->height());
  menu->hide();
  stract.RunCommandString("menu_show*m*nothing");
  menu->hide();
  // A missing control gives two messages: the lookup's and menu_show's own.
  EXPECT_EQ(messages.Messages, (std::vector<std::string>{"d.txt\r\nGetComponent. Не найден контрол: nothing",
                                                         "menu_show. Не найден контрол nothing"}));
}

TEST_F(InterpreterTest, CommandsThatCallThemselvesStop) {
  TSkStract& stract = Build("d.txt",
                            "[f]\ntype=form\n"
                            "[self]\ntype=button\naction=test*self*1//click_but*self\n"
                            "[a]\ntype=button\naction=test*a*1//click_but*b\n"
                            "[b]\ntype=button\naction=test*b*1//click_but*a\n"
                            "[keys]\ntype=hot_key\nk1=F2*click_but*a\n");
  // A button whose action presses itself while its action is running does not fire again.
  stract.RunCommandString("click_but*self");
  EXPECT_EQ(messages.Messages, (std::vector<std::string>{"self*1"}));  // no second firing from inside itself
  messages.Messages.clear();
  // F2 presses a, whose action presses b, whose action presses a again while a still runs, so the
  // chain stops there.
  form.HandleKey(Qt::Key_F2, Qt::NoModifier);
  EXPECT_EQ(messages.Messages, (std::vector<std::string>{"a*1", "b*1"}));
  // Commands that nest without a control in between end with one clear message.
  messages.Messages.clear();
  // The handler reruns the unknown command, so commands nest with no control in between and no
  // end.
  stract.OnAppCommand = [&](RHelpAction&) { stract.RunCommandString("loop"); };
  // Guarded runs the call so that the runaway nesting ends as a single shown message.
  TSkStract::Guarded([&] { stract.RunCommandString("loop"); });
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].rfind("Команды вызывают друг друга без конца", 0), 0u);
}

// A hot key presses a button as the mouse would: not one that is hidden or
// disabled, itself or through its container. Any other command presses it
// whatever its state, and so does the action of the button a key pressed.
TEST_F(InterpreterTest, KeysPressOnlyButtonsTheMouseCouldPress) {
  TSkStract& stract = Build("d.txt",
                            "[f]\ntype=form\n"
                            "[shown]\ntype=button\naction=test*shown*1\n"
                            "[off]\ntype=button\nenabled=0\naction=test*off*1\n"
                            "[hidden]\ntype=sp_button\nvisible=0\naction=test*hidden*1\n"
                            "[locked]\ntype=panel\nenabled=0\n"
                            "[inside]\ntype=sp_button\nmaster=locked\naction=test*inside*1\n"
                            "[runs_hidden]\ntype=button\naction=click_spbut*hidden\n"
                            "[keys]\ntype=hot_key\n"
                            "a=F5*click_but*shown\nb=F6*click_but*off\nc=F7*click_spbut*hidden\n"
                            "d=F8*click_spbut*inside\ne=F9*click_but*runs_hidden\n");
  // Each case tries the key, then the same command typed directly.
  const struct {
    int Key;
    const char* Command;
    std::vector<std::string> ByKey;
    std::vector<std::string> ByCommand;
  } cases[] = {
      {Qt::Key_F5, "click_but*shown", {"shown*1"}, {"shown*1"}},
      {Qt::Key_F6, "click_but*off", {}, {"off*1"}},
      {Qt::Key_F7, "click_spbut*hidden", {}, {"hidden*1"}},
      {Qt::Key_F8, "click_spbut*inside", {}, {"inside*1"}},
      {Qt::Key_F9, "click_but*runs_hidden", {"hidden*1"}, {"hidden*1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Command);
    messages.Messages.clear();
    // The key is taken even when its button is not pressed.
    EXPECT_TRUE(stract.Form()->HandleKey(c.Key, Qt::NoModifier));
    EXPECT_EQ(messages.Messages, c.ByKey);
    messages.Messages.clear();
    // Commands run directly press the button whatever its state, or its container's.
    stract.RunCommandString(c.Command);
    EXPECT_EQ(messages.Messages, c.ByCommand);
  }
}

TEST_F(InterpreterTest, AWindowThatShowsItselfOpensOnce) {
  // Written without test::W since the text is plain ASCII. Its start action shows the same
  // description again.
  course.Write("self.txt", "[s]\r\ntype=form\r\naction=form_show*self.txt\r\n");
  TSkStract& stract = Build("d.txt", "[f]\ntype=form\n");
  // The window closes itself as soon as it is open.
  QTimer::singleShot(0, [] {
    if (QWidget* open = QApplication::activeModalWidget()) open->close();
  });
  // Opening self.txt runs its start action, which would open self.txt again while it is still
  // open; that second opening is refused with a message.
  stract.RunCommandString("form_show*self.txt");
  EXPECT_EQ(messages.Messages,
            (std::vector<std::string>{"Окно self.txt уже открыто: второе такое же не открывается."}));
}

TEST_F(InterpreterTest, ExtremeNumbersAreClampedNotOverflowed) {
  // Under the sanitizers an overflow here is a failure.
  TSkStract& stract = Build("d.txt",
                            "[f]\ntype=form\nwidth=0\nheight=-5\n"
                            "[p]\ntype=parent_panel\nwidth=2147483647%\nheight=-2147483648%\n"
                            "[q]\ntype=panel\nanchor=2147483647 -2147483648 2147483647 -2147483648\n"
                            "[r]\ntype=button\nleft=-2147483648\ntop=2147483647\nwidth=2147483647\nheight=-1\n"
                            "[s]\ntype=label\nfont=*2147483647\nanchor=* * -2147483648 *\n");
  form.show();
  form.resize(300, 200);
  QApplication::processEvents();
  for (const char* name : {"p", "q", "r", "s"}) {
    const QRect r = Widget(stract, name)->geometry();
    // However large the values in the keys, positions stay within 16777215 and widths do not go
    // below zero.
    EXPECT_LE(std::abs(static_cast<long long>(r.x())), 16777215) << name;
    EXPECT_GE(r.width(), 0) << name;
  }
  // The form stays at least 40 wide even though its description gives width=0.
  EXPECT_GE(form.width(), 40);
}

TEST_F(InterpreterTest, ParentPanelsKeepTheProportionTheUserDragged) {
  TSkStract& stract = Build("d.txt", "[f]\ntype=form\nwidth=1000\nheight=400\n[side]\ntype=parent_panel\nwidth=30%\n");
  stract.ActivatePage();
  form.show();
  form.resize(1000, 400);
  QApplication::processEvents();
  QWidget* side = Widget(stract, "side");
  const int page = stract.Page()->width();
  // The percentage is taken of whole hundredths: a page 998 wide gives 998 / 100 * 30 = 270.
  EXPECT_EQ(side->width(), page / 100 * 30);
  // Sets the width as a splitter drag would leave it.
  side->resize(page / 100 * 40, side->height());  // as a splitter drag leaves it
  form.resize(700, 400);
  QApplication::processEvents();
  // The dragged proportion, 40%, is what follows the page after the resize, not the 30% from the
  // description.
  EXPECT_EQ(side->width(), stract.Page()->width() / 100 * 40);
}

}  // namespace
}  // namespace kv
