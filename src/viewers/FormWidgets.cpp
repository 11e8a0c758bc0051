#include "FormWidgets.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "FormModel.h"
#include "HtmlFormScanner.h"
#include "PageBounds.h"
#include "util/Cp1251.h"
#include "util/Messages.h"

namespace kv {
namespace {

using TKind = TFormModel::TKind;
using TControl = TFormModel::TControl;
using TAttributes = std::map<QString, QString>;

// No field grows wider or taller than this many characters or lines, so that
// a stray size="99999" cannot make a huge widget and placeholder picture.
constexpr int kMaxChars = 300;
constexpr int kMaxRows = 100;

const QLatin1String kPrefix(kFormPlaceholderPrefix.data(), static_cast<qsizetype>(kFormPlaceholderPrefix.size()));

// The control index a placeholder character stands for, -1 for any other character.
int PlaceholderIndex(const QTextCharFormat& format) {
  if (!format.isImageFormat()) return -1;
  const QString name = format.toImageFormat().name();
  if (!name.startsWith(kPrefix)) return -1;
  bool ok = false;
  const int index = name.mid(kPrefix.size()).toInt(&ok);
  return ok ? index : -1;
}

QString Attribute(const TAttributes& attributes, const QString& name) {
  const auto found = attributes.find(name);
  return found == attributes.end() ? QString() : found->second;
}

// A count (size, cols, rows) read as browsers read it: its leading digits;
// `fallback` when there are none or they make 0.
int CountAttribute(const TAttributes& attributes, const QString& name, int fallback, int limit) {
  int count = 0;
  for (const QChar c : Attribute(attributes, name).trimmed()) {
    if (c < u'0' || c > u'9') break;
    count = std::min(count * 10 + (c.unicode() - u'0'), limit);
  }
  return count > 0 ? count : fallback;
}

QWidget* MakeLineEdit(const TControl& control, QWidget* parent) {
  auto* edit = new QLineEdit(control.Text, parent);
  if (control.Kind == TKind::Password) edit->setEchoMode(QLineEdit::Password);
  const int maxLength = CountAttribute(control.Attributes, "maxlength", 0, edit->maxLength());
  if (maxLength > 0) edit->setMaxLength(maxLength);
  const QFontMetrics metrics = edit->fontMetrics();
  const int height = edit->sizeHint().height();
  const int chars = CountAttribute(control.Attributes, "size", 20, kMaxChars);
  // The frame and margins beside the text are taken to be as wide as those above and below it.
  edit->resize(metrics.averageCharWidth() * chars + height - metrics.height(), height);
  return edit;
}

QWidget* MakeTextArea(const TControl& control, QWidget* parent) {
  auto* area = new QPlainTextEdit(control.Text, parent);
  const QFontMetrics metrics = area->fontMetrics();
  const int frame = 2 * (area->frameWidth() + static_cast<int>(std::ceil(area->document()->documentMargin())));
  area->resize(metrics.averageCharWidth() * CountAttribute(control.Attributes, "cols", 20, kMaxChars) + frame,
               metrics.lineSpacing() * CountAttribute(control.Attributes, "rows", 2, kMaxRows) + frame);
  return area;
}

QWidget* MakeComboBox(const TControl& control, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->addItems(control.Entries);
  combo->setCurrentIndex(control.Selection);
  combo->resize(combo->sizeHint());
  return combo;
}

// A list `rows` entries high, wide enough for its longest entry.
QWidget* MakeList(const TControl& control, int rows, QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->addItems(control.Entries);
  list->setCurrentRow(control.Selection);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const int frame = 2 * list->frameWidth();
  const int rowHeight = list->count() > 0 ? list->sizeHintForRow(0) : list->fontMetrics().height();
  const int scrollBar = list->count() > rows ? list->verticalScrollBar()->sizeHint().width() : 0;
  list->resize(std::max(list->sizeHintForColumn(0), 0) + scrollBar + frame, rowHeight * rows + frame);
  return list;
}

QWidget* MakeWidget(const TControl& control, QWidget* parent) {
  switch (control.Kind) {
    case TKind::Text:
    case TKind::Password:
      return MakeLineEdit(control, parent);
    case TKind::Textarea:
      return MakeTextArea(control, parent);
    case TKind::Select: {
      const int rows = CountAttribute(control.Attributes, "size", 1, kMaxRows);
      return rows > 1 ? MakeList(control, rows, parent) : MakeComboBox(control, parent);
    }
    case TKind::Radio:
    case TKind::Checkbox: {
      QAbstractButton* button = control.Kind == TKind::Radio ? static_cast<QAbstractButton*>(new QRadioButton(parent))
                                                             : new QCheckBox(parent);
      // The model keeps radio buttons of one name exclusive; Qt would make every radio button of the page one group.
      button->setAutoExclusive(false);
      button->setChecked(control.Checked);
      button->resize(button->sizeHint());
      return button;
    }
    case TKind::Hidden:
      return nullptr;
    case TKind::Button:
    case TKind::Submit:
    case TKind::Other:
      break;
  }
  auto* button = new QPushButton(control.Text, parent);
  button->resize(button->sizeHint());
  return button;
}

// Where the top left of a placeholder `height` pixels high at `position` of
// the document lies in the viewer's viewport; none while it is not laid out.
std::optional<QPoint> PlaceholderTopLeft(const QTextBrowser& viewer, int position, int height) {
  const QTextDocument* document = viewer.document();
  const QTextBlock block = document->findBlock(position);
  // Qt lays a long page out bit by bit; a control whose text is not laid out
  // yet waits (hidden) for the next placing rather than forcing the whole
  // page's layout now.
  if (!block.layout() || block.layout()->lineCount() == 0) return std::nullopt;
  const QRectF blockRect = document->documentLayout()->blockBoundingRect(block);
  const int inBlock = position - block.position();
  const QTextLine line = block.layout()->lineForTextPosition(inBlock);
  if (!line.isValid()) return std::nullopt;
  // A picture stands on the base line of its line.
  const QPointF inDocument(blockRect.left() + line.cursorToX(inBlock),
                           blockRect.top() + line.y() + line.ascent() - height);
  const QPointF scrolled(viewer.horizontalScrollBar()->value(), viewer.verticalScrollBar()->value());
  return (inDocument - scrolled).toPoint();
}

// The page without the placeholders of controls `first` and later: pictures
// cost the engine time even when empty.
std::string WithoutPlaceholdersFrom(const std::string& html, int first) {
  const std::string open = "<img src=\"" + std::string(kFormPlaceholderPrefix);
  std::string out;
  out.reserve(html.size());
  std::size_t from = 0;
  for (std::size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
    std::size_t end = at + open.size();
    int index = 0;
    while (end < html.size() && html[end] >= '0' && html[end] <= '9' && index < first)
      index = index * 10 + (html[end++] - '0');
    if (index < first || html.compare(end, 2, "\">") != 0) continue;
    out.append(html, from, at - from);
    from = end + 2;
  }
  out.append(html, from, std::string::npos);
  return out;
}

}  // namespace

TFormWidgets::TFormWidgets(QTextBrowser* viewer, TFormModel& model) : QObject(viewer), FViewer(viewer), FModel(model) {
  // Positions move only when the text does; markContentsDirty() does not count.
  connect(viewer->document(), &QTextDocument::contentsChange, this, [this] { FPositionsKnown = false; });
  connect(&model, &TFormModel::Changed, this, &TFormWidgets::Show);
  connect(&model, &TFormModel::RelayoutRequested, this, &TFormWidgets::Relayout);
}

std::string TFormWidgets::Prepare(std::string_view html) {
  Clear();
  THtmlFormScan scan = ScanHtmlForms(html);
  // Past the cap the controls are not made: their placeholders stay empty
  // spots, and a page of a million fields costs no million widgets.
  if (scan.Elements.size() > static_cast<std::size_t>(kMaxFormControls)) {
    scan.Elements.resize(kMaxFormControls);
    scan.Html = WithoutPlaceholdersFrom(scan.Html, kMaxFormControls);
    ShowMessage(Utf8ToCp1251("На странице слишком много полей ввода: показаны первые ") +
                std::to_string(kMaxFormControls) + ".");
  }
  FModel.Reset(scan.Elements);
  const std::vector<TControl>& controls = FModel.Controls();
  FWidgets.resize(controls.size());
  for (const TControl& control : controls) {
    QWidget* widget = MakeWidget(control, FViewer->viewport());
    FWidgets[static_cast<std::size_t>(control.Index)] = widget;
    if (!widget) continue;
    widget->hide();  // until Place() finds its placeholder
    Connect(control.Index);
    Show(control.Index);
  }
  FPublished.resize(controls.size());
  for (const TControl& control : controls) Publish(control.Index);
  return std::move(scan.Html);
}

// What the user changes goes into the model; what the model sets itself is no change of the user's.
void TFormWidgets::Connect(int index) {
  QWidget* widget = Widget(index);
  auto user = [this](auto&& change) {
    return [this, change](auto... value) {
      if (!FShowing) change(value...);
    };
  };
  if (auto* edit = qobject_cast<QLineEdit*>(widget))
    connect(edit, &QLineEdit::textChanged, this, user([this, index](const QString& text) { FModel.SetText(index, text); }));
  else if (auto* area = qobject_cast<QPlainTextEdit*>(widget))
    connect(area, &QPlainTextEdit::textChanged, this,
            user([this, index, area] { FModel.SetText(index, area->toPlainText()); }));
  else if (auto* combo = qobject_cast<QComboBox*>(widget))
    connect(combo, &QComboBox::currentIndexChanged, this,
            user([this, index](int entry) { FModel.SetSelection(index, entry); }));
  else if (auto* list = qobject_cast<QListWidget*>(widget))
    connect(list, &QListWidget::currentRowChanged, this,
            user([this, index](int entry) { FModel.SetSelection(index, entry); }));
  else if (auto* radio = qobject_cast<QRadioButton*>(widget))
    // A click on a chosen radio button leaves it chosen, as in a browser.
    connect(radio, &QRadioButton::clicked, this, user([this, index](bool) {
              FModel.SetChecked(index, true);
              Show(index);
            }));
  else if (auto* check = qobject_cast<QCheckBox*>(widget))
    connect(check, &QCheckBox::toggled, this, user([this, index](bool on) { FModel.SetChecked(index, on); }));
}

void TFormWidgets::Show(int index) {
  QWidget* widget = Widget(index);
  if (!widget) return;
  const TControl& control = FModel.Controls()[static_cast<std::size_t>(index)];
  FShowing = true;
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    if (edit->text() != control.Text) edit->setText(control.Text);
    edit->setReadOnly(control.ReadOnly);
  } else if (auto* area = qobject_cast<QPlainTextEdit*>(widget)) {
    if (area->toPlainText() != control.Text) area->setPlainText(control.Text);
    area->setReadOnly(control.ReadOnly);
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    combo->setCurrentIndex(control.Selection);
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    list->setCurrentRow(control.Selection);
  } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
    button->setText(control.Text);
  } else if (auto* check = qobject_cast<QAbstractButton*>(widget)) {
    check->setChecked(control.Checked);
  }
  FShowing = false;
  if (!qobject_cast<QLineEdit*>(widget) && !qobject_cast<QPlainTextEdit*>(widget)) Lock(index, control.ReadOnly);
  widget->setEnabled(!control.Disabled);
  // The player's style sheet overrides palettes: the colours go into the widget's own sheet.
  QString sheet;
  if (control.Blank) {
    sheet = "border: none; background: #FFFFFF;";
    widget->setCursor(Qt::ArrowCursor);
  } else {
    if (control.Background.isValid()) sheet += "background: " + control.Background.name() + ";";
    if (control.TextColor.isValid()) sheet += "color: " + control.TextColor.name() + ";";
  }
  if (widget->styleSheet() != sheet) widget->setStyleSheet(sheet);
  if (control.Hidden) widget->hide();
}

void TFormWidgets::Lock(int index, bool locked) {
  QWidget* widget = Widget(index);
  if (!widget || locked == FLocked.contains(index)) return;
  // Such controls keep their look (a disabled widget greys its text): they just
  // stop taking clicks, and focus, which would let keys change them.
  if (locked) {
    FLocked.emplace(index, widget->focusPolicy());
    widget->clearFocus();
    widget->setFocusPolicy(Qt::NoFocus);
  } else {
    widget->setFocusPolicy(FLocked.at(index));
    FLocked.erase(index);
  }
  widget->setAttribute(Qt::WA_TransparentForMouseEvents, locked);
}

QUrl TFormWidgets::PlaceholderUrl(int index) { return QUrl(kPrefix + QString::number(index)); }

QWidget* TFormWidgets::Widget(int index) const {
  return index >= 0 && index < static_cast<int>(FWidgets.size()) ? FWidgets[static_cast<std::size_t>(index)].data()
                                                                  : nullptr;
}

QImage TFormWidgets::Placeholder(int index) const {
  QImage image(PlaceholderSize(index), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

QImage TFormWidgets::Picture(int index) const {
  QWidget* widget = Widget(index);
  if (!widget || PlaceholderSize(index) == QSize(1, 1)) return Placeholder(index);
  return widget->grab().toImage();
}

QSize TFormWidgets::PlaceholderSize(int index) const {
  QWidget* widget = Widget(index);
  // 1×1 rather than nothing: the layout still needs a picture.
  const bool shown = widget && !FModel.Controls()[static_cast<std::size_t>(index)].Hidden;
  return shown ? widget->size() : QSize(1, 1);
}

void TFormWidgets::Place() {
  if (FWidgets.empty()) return;
  if (!FPositionsKnown) FindPlaceholders();
  // The page is laid out down to the bottom of what the view shows; controls
  // further down wait for their text to be laid out (Qt does that bit by bit).
  const qreal bottom = FViewer->verticalScrollBar()->value() + FViewer->viewport()->height();
  FViewer->document()->documentLayout()->hitTest(QPointF(0, bottom), Qt::FuzzyHit);
  const std::vector<TControl>& controls = FModel.Controls();
  for (std::size_t i = 0; i < FWidgets.size(); ++i) {
    QWidget* widget = FWidgets[i];
    if (!widget) continue;
    std::optional<QPoint> topLeft;
    if (FPositions[i] >= 0 && !controls[i].Hidden)
      topLeft = PlaceholderTopLeft(*FViewer, FPositions[i], widget->height());
    if (topLeft) widget->move(*topLeft);
    widget->setVisible(topLeft.has_value());
  }
}

void TFormWidgets::Clear() {
  // Later, not now: the page may be changing from a handler of one of these widgets.
  for (const QPointer<QWidget>& widget : FWidgets) {
    if (!widget) continue;
    widget->hide();
    widget->deleteLater();
  }
  FWidgets.clear();
  FPositions.clear();
  FPositionsKnown = false;
  FPublished.clear();
  FLocked.clear();
}

void TFormWidgets::Publish(int index) {
  FPublished[static_cast<std::size_t>(index)] = PlaceholderSize(index);
  FViewer->document()->addResource(QTextDocument::ImageResource, PlaceholderUrl(index), Placeholder(index));
}

void TFormWidgets::FindPlaceholders() {
  FPositions.assign(FWidgets.size(), -1);
  FPositionsKnown = true;
  for (QTextBlock block = FViewer->document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const int index = PlaceholderIndex(fragment.charFormat());
      if (index >= 0 && index < static_cast<int>(FPositions.size()) && FPositions[index] < 0)
        FPositions[index] = fragment.position();
    }
  }
}

void TFormWidgets::Relayout() {
  if (!FPositionsKnown) FindPlaceholders();
  // The document lays out again the span from the first picture that changed
  // size to the last: on a long page far less than all of it.
  int from = std::numeric_limits<int>::max();
  int to = -1;
  for (std::size_t i = 0; i < FWidgets.size(); ++i) {
    const int index = static_cast<int>(i);
    if (PlaceholderSize(index) == FPublished[i]) continue;
    Publish(index);
    if (FPositions[i] < 0) continue;
    from = std::min(from, FPositions[i]);
    to = std::max(to, FPositions[i]);
  }
  if (to >= 0) FViewer->document()->markContentsDirty(from, to - from + 1);
  Place();
}

}  // namespace kv
