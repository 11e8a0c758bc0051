/*
 * Checks that a form page shown in THtmlViewer gets one TFormModel control and one live Qt widget
 * for each HTML control. Loading a page runs TFormWidgets::Prepare on the HTML, gives the result
 * to the viewer, then calls Place so each widget lies over the placeholder image the page reserved
 * for it. To find those spots, Render swaps every placeholder image for a solid image in a colour
 * unique to the control and draws the document as the viewport shows it. The tests then cover
 * widget kinds and sizes, reading and writing values through the model, radio groups, scrolling
 * and alignment, hiding, locking, colours, page replacement, label clicks and Tab order.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QWindow>
#include <gtest/gtest.h>

#include "viewers/FormModel.h"
#include "viewers/FormWidgets.h"
#include "viewers/TextBrowserEngine.h"

namespace kv {

namespace {

using TKind = TFormModel::TKind;

// The engine's text browser with its form model, shown at a fixed size.
class TFormViewer {
 public:
  TFormViewer() {
    // The fixed 400×300 size is what the scroll and in-view checks below measure against.
    Viewer.resize(400, 300);
    Viewer.show();  // lays the viewport out at its size before a page comes
  }

  void Load(const QString& html) {
    // Prepare must run first: it fills the model and returns the HTML that carries the
    // placeholders. Place needs the document laid out, so it comes after setHtml.
    Viewer.setHtml(QString::fromStdString(Widgets().Prepare(html.toStdString())));
    Widgets().Place();
  }

  TFormWidgets& Widgets() const { return Viewer.FormWidgets(); }
  QWidget* Widget(int index) const { return Widgets().Widget(index); }

  // The page as drawn, each placeholder opaque in its control's colour, so
  // a test sees where the page put it.
  QImage Render() {
    // Each replacement has the placeholder's own size and URL, so the layout stays the same while
    // only the pixels change to an opaque colour.
    for (const TFormModel::TControl& control : Model.Controls()) {
      QImage marked = Widgets().Placeholder(control.Index);
      marked.fill(ColorOf(control.Index));
      Viewer.document()->addResource(QTextDocument::ImageResource, TFormWidgets::PlaceholderUrl(control.Index),
                                     marked);
    }
    QImage page(Viewer.viewport()->size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    // The drawing is shifted by the scroll offsets so page pixels land in viewport coordinates,
    // which are the coordinates the widget geometries use.
    painter.translate(-Viewer.horizontalScrollBar()->value(), -Viewer.verticalScrollBar()->value());
    Viewer.document()->drawContents(&painter);
    return page;
  }

  // Only the green channel varies: index 3 gives (200, 35, 60). Colours stay distinct from each
  // other and from white while 10 × index + 5 stays at or below 255, which means up to index 25.
  static QColor ColorOf(int index) { return QColor(200, 10 * index + 5, 60); }

  TFormModel Model;
  // Model is declared before Viewer, which takes it, so the model is built first and destroyed
  // last.
  THtmlViewer Viewer{nullptr, Model};
};

// The rectangle the pixels of `color` cover in `image` (empty when none).
QRect AreaOf(const QImage& image, const QColor& color) {
  QRect area;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == color) area |= QRect(x, y, 1, 1);
  return area;
}

// A left click at `pos` of the window, found by the window as a real click would be.
void ClickAt(QWidget& window, QPoint pos) {
  const QPointF global = window.mapToGlobal(QPointF(pos));
  QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // Sending the event to the QWindow rather than to a widget lets Qt pick the child under pos. pos
  // is in the window's own coordinates.
  QCoreApplication::sendEvent(window.windowHandle(), &press);
  // After a release, no buttons remain held, hence NoButton as the button state.
  QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window.windowHandle(), &release);
}

void ClickCenter(QWidget& window, const QWidget& target) {
  ClickAt(window, target.mapTo(&window, target.rect().center()));
}

// Twelve controls in a fixed order. Tests refer to them by index, for example 6 for the hidden
// input, 8 for the list, 9 for the text area and 11 for the locked field. The mixed-case type
// names check that kinds are matched regardless of case.
const char* const kAllKinds =
    "<p>Name <input id=name value='Ann' need='ann;anna' separ=';' maxlength=5 size=10>"
    "<input type=Password id=secret value=pw>"
    "<input type=radio id=r name=q value=1 checked><input type=CHECKBOX id=c checked>"
    "<input type=button id=b value=Go><input type=submit id=s value=Send><input type=hidden id=h value=42>"
    "<select id=combo><option>a<option selected>b</select>"
    "<select id=list size=3><option>x<option>y<option selected>z<option>w</select>"
    "<textarea id=area cols=30 rows=4>\nsome text</textarea><input type=image id=i value=Pic>"
    "<input id=locked readonly disabled value=fixed></p>";

}  // namespace

TEST(FormWidgets, MakesAWidgetOfTheRightKindForEveryControl) {
  TFormViewer viewer;
  viewer.Load(kAllKinds);
  struct Expected { const char* id; TKind kind; const char* kindName; const char* widget; const char* text; };
  const Expected expected[] = {
      {"name", TKind::Text, "text", "QLineEdit", "Ann"},
      {"secret", TKind::Password, "text", "QLineEdit", "pw"},
      {"r", TKind::Radio, "radio", "QRadioButton", "1"},
      {"c", TKind::Checkbox, "checkbox", "QCheckBox", ""},
      {"b", TKind::Button, "other", "QPushButton", "Go"},
      {"s", TKind::Submit, "other", "QPushButton", "Send"},
      {"h", TKind::Hidden, "other", "", "42"},
      {"combo", TKind::Select, "select", "QComboBox", "b"},
      {"list", TKind::Select, "select", "QListWidget", "z"},
      {"area", TKind::Textarea, "textarea", "QPlainTextEdit", "some text"},
      {"i", TKind::Other, "other", "QPushButton", "Pic"},
      {"locked", TKind::Text, "text", "QLineEdit", "fixed"},
  };
  const auto& controls = viewer.Model.Controls();
  ASSERT_EQ(controls.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const TFormModel::TControl& control = controls[i];
    EXPECT_EQ(control.Index, static_cast<int>(i));
    EXPECT_EQ(control.Id, expected[i].id) << i;
    EXPECT_EQ(control.Kind, expected[i].kind) << i;
    EXPECT_EQ(TFormModel::KindName(control.Kind), expected[i].kindName) << i;
    // A hidden input has no widget, so its class name is compared as empty.
    const std::string widget = viewer.Widget(control.Index) ? viewer.Widget(control.Index)->metaObject()->className() : "";
    EXPECT_EQ(widget, expected[i].widget) << i;
    // A radio button reads back its value and a checkbox reads back empty text. The text area
    // drops the newline that opens its content.
    EXPECT_EQ(viewer.Model.Text(static_cast<int>(i)), expected[i].text) << i;
    EXPECT_EQ(viewer.Model.IndexOfId(expected[i].id), static_cast<int>(i));
  }
  EXPECT_EQ(controls[0].Attributes.at("need"), "ann;anna");
  EXPECT_EQ(controls[0].Attributes.at("separ"), ";");
  EXPECT_EQ(controls[2].Name, "q");
  EXPECT_EQ(qobject_cast<QLineEdit*>(viewer.Widget(0))->maxLength(), 5);
  EXPECT_EQ(qobject_cast<QLineEdit*>(viewer.Widget(1))->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(viewer.Model.Checked(2));
  EXPECT_TRUE(viewer.Model.Checked(3));
  // Selection is 0-based: "z" is the third option.
  EXPECT_EQ(viewer.Model.Selection(8), 2);
  EXPECT_TRUE(viewer.Model.ReadOnly(11));
  // The disabled attribute disables the widget, unlike SetReadOnly further down, which keeps
  // widgets enabled.
  EXPECT_FALSE(viewer.Widget(11)->isEnabled());
  EXPECT_FALSE(viewer.Model.ReadOnly(0));

  // Sizes follow size, cols and rows in the view's font.
  const QFontMetrics metrics(viewer.Viewer.font());
  const QSize field = viewer.Widget(0)->size();
  // size=10 must give a width of at least 10 average characters but less than 12.
  EXPECT_GE(field.width(), 10 * metrics.averageCharWidth());
  EXPECT_LT(field.width(), 12 * metrics.averageCharWidth());
  const QSize area = viewer.Widget(9)->size();
  EXPECT_GE(area.width(), 30 * metrics.averageCharWidth());
  EXPECT_GE(area.height(), 4 * metrics.lineSpacing());
  EXPECT_LT(area.height(), 5 * metrics.lineSpacing());
  // The list shows its three rows and no more.
  auto* list = qobject_cast<QListWidget*>(viewer.Widget(8));
  // size=3 sets the viewport to exactly three row heights.
  EXPECT_EQ(list->viewport()->height(), 3 * list->sizeHintForRow(0));

  // Each placeholder is a transparent picture of its widget's size; a hidden input takes 1×1.
  const QImage placeholder = viewer.Widgets().Placeholder(9);
  EXPECT_EQ(placeholder.size(), area);
  // The placeholder is fully transparent, so the page shows the widget rather than the image.
  EXPECT_EQ(placeholder.pixelColor(5, 5).alpha(), 0);
  // A hidden input reserves 1×1 pixel.
  EXPECT_EQ(viewer.Widgets().Placeholder(6).size(), QSize(1, 1));
  EXPECT_EQ(viewer.Model.IndexOfId("none"), -1);
}

TEST(FormWidgets, RadioButtonsOfOneNameExcludeEachOther) {
  TFormViewer viewer;
  viewer.Load(
      "<input type=radio name=a id=a1 checked><input type=radio name=a id=a2>"
      "<input type=radio name=b id=b1 checked><input type=radio name=b id=b2>"
      "<input type=radio id=alone1><input type=radio id=alone2>");
  const auto radio = [&](int index) { return qobject_cast<QRadioButton*>(viewer.Widget(index)); };
  // click() goes through the widget, so the model must follow the widget's own toggling.
  radio(1)->click();
  EXPECT_FALSE(viewer.Model.Checked(0));
  EXPECT_TRUE(viewer.Model.Checked(1));
  EXPECT_TRUE(viewer.Model.Checked(2));  // another name: untouched
  radio(4)->click();
  radio(5)->click();
  EXPECT_TRUE(viewer.Model.Checked(4));  // no name: each stands alone
  EXPECT_TRUE(viewer.Model.Checked(5));
  radio(5)->click();
  EXPECT_TRUE(viewer.Model.Checked(5));  // a click does not uncheck a radio button
  // Setting a radio button through the model also clears the others of its name.
  viewer.Model.SetChecked(3, true);
  EXPECT_FALSE(viewer.Model.Checked(2));
  viewer.Model.SetChecked(3, false);  // the exam logic may clear a group
  EXPECT_FALSE(viewer.Model.Checked(3));
  // A group emptied through the model can still be chosen by a click.
  radio(2)->click();
  EXPECT_TRUE(viewer.Model.Checked(2));
}

TEST(FormWidgets, ReadsBackWhatIsSet) {
  TFormViewer viewer;
  viewer.Load(kAllKinds);
  TFormModel& forms = viewer.Model;
  struct Case { int index; const char* text; const char* readBack; };
  // A select given text it does not list keeps its previous choice ("missing" leaves "a" or "w").
  // A button's text is its caption, and a hidden input takes text like a field.
  for (const Case& c : {Case{0, "Bob", "Bob"}, Case{1, "new", "new"}, Case{4, "Stop", "Stop"},
                        Case{6, "43", "43"}, Case{7, "a", "a"}, Case{7, "missing", "a"}, Case{8, "w", "w"},
                        Case{8, "missing", "w"}, Case{9, "two\nlines", "two\nlines"}}) {
    forms.SetText(c.index, c.text);
    EXPECT_EQ(forms.Text(c.index), c.readBack) << c.index << " " << c.text;
  }
  // Choosing "w" by text moved the selection to its index, 3.
  EXPECT_EQ(forms.Selection(8), 3);
  for (const int index : {7, 8}) {
    forms.SetSelection(index, 1);
    EXPECT_EQ(forms.Selection(index), 1) << index;
  }
  // Setting the selection by index changes the text to that option.
  EXPECT_EQ(forms.Text(7), "b");
  EXPECT_EQ(forms.Text(8), "y");
  forms.SetChecked(3, false);
  EXPECT_FALSE(forms.Checked(3));
  EXPECT_FALSE(qobject_cast<QCheckBox*>(viewer.Widget(3))->isChecked());
  forms.SetChecked(4, true);  // a push button cannot be checked
  EXPECT_FALSE(forms.Checked(4));
  // Selection on a control that is not a select is -1, and Text for an index past the end is
  // empty.
  EXPECT_EQ(forms.Selection(0), -1);
  EXPECT_EQ(forms.Text(99), "");
}

TEST(FormWidgets, WidgetsLieOnTheirPlaceholdersAndScrollWithThePage) {
  TFormViewer viewer;
  QString html = "<p>Top <input id=first> and <input type=checkbox></p>";
  // Thirty lines make the page taller than the 300-pixel view, so the bottom controls start out of
  // sight.
  for (int i = 0; i < 30; ++i) html += "<p>line</p>";
  html += "<table border=1><tr><td>cell</td><td><select><option>in a table</select></td></tr></table>"
          "<p>Bottom <textarea rows=3></textarea> <input type=button value=Done></p>";
  // This page leaves old widgets in place, so the Place calls below run once with the old page
  // still shown and once with the new one.
  viewer.Load("<p>An earlier page <input> <input type=checkbox></p>");
  // The view may place the widgets while the page changes, and does after.
  const QString prepared = QString::fromStdString(viewer.Widgets().Prepare(html.toStdString()));
  viewer.Widgets().Place();
  viewer.Viewer.setHtml(prepared);
  viewer.Widgets().Place();
  const auto& controls = viewer.Model.Controls();
  // What shows of each placeholder in the viewport is what shows of its widget.
  const auto expectOnPlaceholders = [&](const char* when) {
    const QImage page = viewer.Render();
    for (const TFormModel::TControl& control : controls) {
      EXPECT_FALSE(viewer.Widget(control.Index)->isHidden()) << when << " " << control.Index;
      // Clipping the widget's geometry to the viewport must equal the visible painted area, so
      // partly scrolled-out widgets are checked too.
      EXPECT_EQ(viewer.Widget(control.Index)->geometry() & viewer.Viewer.viewport()->rect(),
                AreaOf(page, TFormViewer::ColorOf(control.Index)))
          << when << " " << control.Index;
    }
  };
  expectOnPlaceholders("at the top");
  EXPECT_TRUE(viewer.Viewer.viewport()->rect().contains(viewer.Widget(0)->geometry()));
  // Index 4 is the bottom button, fully out of view before scrolling.
  EXPECT_FALSE(viewer.Viewer.viewport()->rect().intersects(viewer.Widget(4)->geometry()));

  const QPoint topBefore = viewer.Widget(0)->pos();
  viewer.Viewer.verticalScrollBar()->setValue(viewer.Viewer.verticalScrollBar()->maximum());
  // Scrolling alone does not move the widgets; Place has to run again.
  viewer.Widgets().Place();
  expectOnPlaceholders("at the bottom");
  // The first widget's position was taken at scroll 0, so it must move up by exactly the scroll
  // value.
  EXPECT_EQ(viewer.Widget(0)->pos(), topBefore - QPoint(0, viewer.Viewer.verticalScrollBar()->value()));
  EXPECT_TRUE(viewer.Viewer.viewport()->rect().contains(viewer.Widget(4)->geometry()));
}

// However the page aligns a control, in a tall row, by the cell or by its own
// style, the widget covers exactly the spot the page drew for it.
TEST(FormWidgets, WidgetsFollowTheirPlaceholdersWhereverTheLineAlignsThem) {
  // Six lines make the row taller than any of the controls, so vertical alignment has room to
  // matter.
  const char* const tallRow = "<table border=1 cellpadding=4 width=300><tr><td>a<br>b<br>c<br>d<br>e<br>f</td>";
  const char* const cases[] = {
      "<td valign=middle><textarea rows=3></textarea></td></tr></table>",
      "<td valign=top>x <textarea rows=2></textarea> y</td></tr></table>",
      "<td valign=bottom><input type=checkbox> <select size=3><option>1<option>2</select></td></tr></table>",
      "<td><p style='vertical-align: middle'>text <textarea rows=4></textarea> text</p></td></tr></table>",
      "<td><font size=7>Big</font> <input type=button value=Go></td></tr></table>",
  };
  for (const char* cell : cases) {
    TFormViewer viewer;
    viewer.Load(QString(tallRow) + cell);
    const QImage page = viewer.Render();
    for (const TFormModel::TControl& control : viewer.Model.Controls())
      EXPECT_EQ(viewer.Widget(control.Index)->geometry(), AreaOf(page, TFormViewer::ColorOf(control.Index)))
          << cell << " control " << control.Index;
  }
}

TEST(FormWidgets, HidingAnElementShrinksItsPlaceholder) {
  TFormViewer viewer;
  viewer.Load("<p>A<input id=field>B</p><p><textarea id=Area rows=6></textarea></p><p>below <input></p>");
  QTextDocument& document = *viewer.Viewer.document();
  // The caret rectangle of a found word shows where layout put the text after it.
  const auto caretAt = [&](const QString& text) { return viewer.Viewer.cursorRect(document.find(text)); };
  const QRect afterField = caretAt("B");
  const QRect belowArea = caretAt("below");

  // HideElement returns whether an id matched.
  EXPECT_FALSE(viewer.Model.HideElement("nothing"));
  EXPECT_FALSE(viewer.Model.HideElement("area"));  // ids compare exactly
  EXPECT_FALSE(viewer.Model.HideElement(""));      // a control without an id has none
  ASSERT_TRUE(viewer.Model.HideElement("field"));
  // The 1×1 placeholder pulls "B" more than 20 pixels left.
  EXPECT_LT(caretAt("B").left(), afterField.left() - 20);
  ASSERT_TRUE(viewer.Model.HideElement("Area"));
  // The six-row text area gives up its height, so the next paragraph rises more than 50 pixels.
  EXPECT_LT(caretAt("below").top(), belowArea.top() - 50);

  // The widgets are hidden only once Place runs.
  viewer.Widgets().Place();
  for (const int index : {0, 1}) {
    EXPECT_TRUE(viewer.Model.Controls()[index].Hidden);
    EXPECT_TRUE(viewer.Widget(index)->isHidden());
    EXPECT_EQ(viewer.Widgets().Placeholder(index).size(), QSize(1, 1));
  }
  EXPECT_FALSE(viewer.Widget(2)->isHidden());

  // The next page's controls take their own room again.
  viewer.Load("<p>A<input id=field>B</p>");
  // Hidden state does not carry over: the same markup lays out as it did before hiding.
  EXPECT_EQ(caretAt("B").left(), afterField.left());
  EXPECT_FALSE(viewer.Widget(0)->isHidden());
}

TEST(FormWidgets, LockedControlsKeepTheirLookAndIgnoreClicks) {
  TFormViewer viewer;
  viewer.Load(
      "<p><input type=checkbox id=c> <select id=s size=3><option>a<option>b<option>c</select> <input id=t></p>");
  TFormModel& forms = viewer.Model;
  auto* check = qobject_cast<QCheckBox*>(viewer.Widget(0));
  auto* list = qobject_cast<QListWidget*>(viewer.Widget(1));
  // The row centre is mapped into viewer coordinates before locking, for use with ClickAt.
  const QPoint secondRow = list->viewport()->mapTo(&viewer.Viewer, list->visualItemRect(list->item(1)).center());

  for (const int index : {0, 1, 2}) forms.SetReadOnly(index, true);
  ClickCenter(viewer.Viewer, *check);
  ClickAt(viewer.Viewer, secondRow);
  EXPECT_FALSE(check->isChecked());
  // The list keeps its first row, the default choice, despite the click on row 1.
  EXPECT_EQ(forms.Selection(1), 0);
  EXPECT_TRUE(qobject_cast<QLineEdit*>(viewer.Widget(2))->isReadOnly());
  for (const int index : {0, 1, 2}) {
    EXPECT_TRUE(forms.ReadOnly(index)) << index;
    // Locked controls stay enabled, so they keep their normal look rather than being greyed out.
    EXPECT_TRUE(viewer.Widget(index)->isEnabled()) << index;
  }
  // Keys could change them as clicks do.
  EXPECT_EQ(check->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(list->focusPolicy(), Qt::NoFocus);

  for (const int index : {0, 1, 2}) forms.SetReadOnly(index, false);
  ClickCenter(viewer.Viewer, *check);
  ClickAt(viewer.Viewer, secondRow);
  EXPECT_TRUE(check->isChecked());
  EXPECT_EQ(forms.Selection(1), 1);
  EXPECT_FALSE(forms.ReadOnly(0));
  // Unlocking restores the focus policy of a freshly made checkbox.
  EXPECT_EQ(check->focusPolicy(), QCheckBox(nullptr).focusPolicy());
}

TEST(FormWidgets, ColorsShowInTheWidget) {
  TFormViewer viewer;
  viewer.Load("<input id=t value=x>");
  viewer.Model.SetColors(0, QColor(0, 0, 255), QColor(255, 255, 0));
  const QImage picture = viewer.Widget(0)->grab().toImage();
  // The pixel sits 6 pixels from the right edge, away from the text "x" at the left, and it shows
  // the first colour given.
  EXPECT_EQ(picture.pixelColor(picture.width() - 6, picture.height() / 2), QColor(0, 0, 255));
}

TEST(FormWidgets, ANewPageRemovesTheWidgetsOfTheOldOne) {
  TFormViewer viewer;
  viewer.Load(kAllKinds);
  QPointer<QWidget> widget = viewer.Widget(0);
  viewer.Load("<p><input id=next></p>");
  ASSERT_EQ(viewer.Model.Controls().size(), 1u);
  EXPECT_EQ(viewer.Model.Controls()[0].Id, "next");
  viewer.Load("<p>no controls</p>");
  EXPECT_TRUE(viewer.Model.Controls().empty());
  // Old widgets are deleted through posted deferred-delete events, so these must be delivered
  // before the QPointer can read null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(widget);
  // No child widget from either earlier page stays in the viewport.
  EXPECT_TRUE(viewer.Viewer.viewport()->findChildren<QWidget*>().isEmpty());
}

// A click on a label's text chooses its control as a click on the control would;
// a click beside the label, or a drag over it, does not.
TEST(FormWidgets, ClickingALabelChoosesItsControl) {
  TFormViewer viewer;
  viewer.Load(
      "<p><label for=c>Water boils</label> at 100 <input type=checkbox id=c></p>"
      "<p><label>Your <b>name</b>: <input id=n></label> plain</p>"
      "<p><label for=l>Locked</label> <input type=checkbox id=l></p>"
      "<p><a href='x.htm'><label for=c>In a link</label></a></p>");
  // The window must be active for the focus check after the label click.
  viewer.Viewer.activateWindow();
  QApplication::processEvents();
  // This locks control 2, the target of the "Locked" label.
  viewer.Model.SetReadOnly(2, true);
  QTextDocument& document = *viewer.Viewer.document();
  const auto click = [&](const QString& text) {
    QTextCursor start = document.find(text);
    // The cursor collapses to the start of the found text, and the click lands 3 pixels right of
    // it, inside the first character.
    start.setPosition(start.selectionStart());
    const QRect caret = viewer.Viewer.cursorRect(start);
    ClickAt(viewer.Viewer, viewer.Viewer.viewport()->mapTo(&viewer.Viewer, caret.center() + QPoint(3, 0)));
    QApplication::processEvents();
  };
  click("Water");
  EXPECT_TRUE(viewer.Model.Controls()[0].Checked);
  // A second click on the same label toggles the checkbox back off.
  click("boils");
  EXPECT_FALSE(viewer.Model.Controls()[0].Checked);
  click("at 100");
  EXPECT_FALSE(viewer.Model.Controls()[0].Checked);
  // A label wrapping a field gives it focus and adds no text.
  click("name");
  EXPECT_TRUE(viewer.Widget(1)->hasFocus());
  EXPECT_TRUE(viewer.Model.Controls()[1].Text.isEmpty());
  click("Locked");
  EXPECT_FALSE(viewer.Model.Controls()[2].Checked);
  // A label inside a link does nothing, so the box stays unchecked from the earlier click.
  click("In a link");
  EXPECT_FALSE(viewer.Model.Controls()[0].Checked);
}

// Tab and Shift+Tab go through the page's controls in order, past those that
// cannot take the keyboard, and bring each into view.
TEST(FormWidgets, TabGoesFromControlToControlAndScrollsToIt) {
  TFormViewer viewer;
  QString html = "<p><input id=first> <input type=checkbox id=locked> <input id=off disabled></p>";
  for (int i = 0; i < 40; ++i) html += "<p>line</p>";
  html += "<p><textarea id=area></textarea></p>";
  for (int i = 0; i < 40; ++i) html += "<p>line</p>";
  html += "<p><select id=last><option>a</select></p>";
  viewer.Load(html);
  // Control 1 is locked and control 2 is disabled, so Tab from control 0 must pass both.
  viewer.Model.SetReadOnly(1, true);
  viewer.Viewer.activateWindow();
  viewer.Widget(0)->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(viewer.Widget(0)->hasFocus());
  const auto press = [&](Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    // Backtab is sent with Shift, as Shift+Tab produces.
    QKeyEvent event(QEvent::KeyPress, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::sendEvent(focus, &event);
    QApplication::processEvents();
  };
  const auto inView = [&](int index) {
    return viewer.Viewer.viewport()->rect().contains(viewer.Widget(index)->geometry());
  };
  press(Qt::Key_Tab);
  EXPECT_TRUE(viewer.Widget(3)->hasFocus());
  EXPECT_TRUE(inView(3));
  // Control 3 is the text area, 40 lines down, and control 4 is the select another 40 lines below
  // it.
  press(Qt::Key_Tab);  // a text area passes Tab on rather than taking it as text
  EXPECT_TRUE(viewer.Widget(4)->hasFocus());
  EXPECT_TRUE(inView(4));
  EXPECT_TRUE(viewer.Model.Controls()[3].Text.isEmpty());
  press(Qt::Key_Backtab);
  // Two steps back go 4 → 3 → 0, skipping the same two controls in reverse.
  press(Qt::Key_Backtab);
  EXPECT_TRUE(viewer.Widget(0)->hasFocus());
  EXPECT_TRUE(inView(0));
}

}  // namespace kv
