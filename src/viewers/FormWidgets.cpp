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
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "FormFocus.h"
#include "FormModel.h"
#include "HtmlFormScanner.h"
#include "PageBounds.h"
#include "platform/Translation.h"
#include "util/FillArgs.h"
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
// The widget property that keeps the font size a zoomed page gives its controls.
constexpr const char* kFontSheet = "kvFontSheet";

const QLatin1String kPrefix(kFormPlaceholderPrefix.data(), static_cast<qsizetype>(kFormPlaceholderPrefix.size()));

// The control index a placeholder character stands for, -1 for any other character.
// The index an anchor name of `prefix` carries; -1 for other names.
int MarkIndex(const QString& name, QLatin1StringView prefix) {
  if (!name.startsWith(prefix)) return -1;
  bool ok = false;
  const int index = name.mid(prefix.size()).toInt(&ok);
  return ok && index >= 0 ? index : -1;
}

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

// A widget of type T with the look it will have on screen: its size is
// measured in the fonts and margins of the player's style sheet, which reach
// a widget only when it is polished, and in a font as much larger as the
// page is zoomed.
template <class T, class... TArgs>
T* Polished(double zoom, TArgs&&... args) {
  T* widget = new T(std::forward<TArgs>(args)...);
  widget->ensurePolished();
  if (zoom != 1.0) {
    const QFont font = widget->font();
    const QString size = font.pointSizeF() > 0 ? QString::number(font.pointSizeF() * zoom, 'f', 1) + "pt"
                                               : QString::number(std::lround(font.pixelSize() * zoom)) + "px";
    widget->setProperty(kFontSheet, "font-size: " + size + ";");
    widget->setStyleSheet(widget->property(kFontSheet).toString());
  }
  return widget;
}

QWidget* MakeLineEdit(const TControl& control, double zoom, QWidget* parent) {
  auto* edit = Polished<QLineEdit>(zoom, control.Text, parent);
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

QWidget* MakeTextArea(const TControl& control, double zoom, QWidget* parent) {
  auto* area = Polished<QPlainTextEdit>(zoom, control.Text, parent);
  // Tab goes on to the next control, as in a browser's text area.
  area->setTabChangesFocus(true);
  const QFontMetrics metrics = area->fontMetrics();
  const int frame = 2 * (area->frameWidth() + static_cast<int>(std::ceil(area->document()->documentMargin())));
  area->resize(metrics.averageCharWidth() * CountAttribute(control.Attributes, "cols", 20, kMaxChars) + frame,
               metrics.lineSpacing() * CountAttribute(control.Attributes, "rows", 2, kMaxRows) + frame);
  return area;
}

QWidget* MakeComboBox(const TControl& control, double zoom, QWidget* parent) {
  auto* combo = Polished<QComboBox>(zoom, parent);
  combo->addItems(control.Entries);
  combo->setCurrentIndex(control.Selection);
  combo->resize(combo->sizeHint());
  return combo;
}

// A list `rows` entries high, wide enough for its longest entry.
QWidget* MakeList(const TControl& control, int rows, double zoom, QWidget* parent) {
  auto* list = Polished<QListWidget>(zoom, parent);
  list->addItems(control.Entries);
  list->setCurrentRow(control.Selection);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const int frame = 2 * list->frameWidth();
  const int rowHeight = list->count() > 0 ? list->sizeHintForRow(0) : list->fontMetrics().height();
  const int scrollBar = list->count() > rows ? list->verticalScrollBar()->sizeHint().width() : 0;
  list->resize(std::max(list->sizeHintForColumn(0), 0) + scrollBar + frame, rowHeight * rows + frame);
  return list;
}

QWidget* MakeWidget(const TControl& control, double zoom, QWidget* parent) {
  switch (control.Kind) {
    case TKind::Text:
    case TKind::Password:
      return MakeLineEdit(control, zoom, parent);
    case TKind::Textarea:
      return MakeTextArea(control, zoom, parent);
    case TKind::Select: {
      const int rows = CountAttribute(control.Attributes, "size", 1, kMaxRows);
      return rows > 1 ? MakeList(control, rows, zoom, parent) : MakeComboBox(control, zoom, parent);
    }
    case TKind::Radio:
    case TKind::Checkbox: {
      QAbstractButton* button = control.Kind == TKind::Radio ? static_cast<QAbstractButton*>(Polished<QRadioButton>(zoom, parent))
                                                             : Polished<QCheckBox>(zoom, parent);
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
  auto* button = Polished<QPushButton>(zoom, control.Text, parent);
  button->resize(button->sizeHint());
  return button;
}

// How far below the top of its line the engine draws a placeholder picture
// `height` pixels high. A picture stands on the base line unless its text is
// aligned otherwise (a cell's vertical alignment reaches the text in it):
// to the top, the bottom or the middle of its line, whose height here is the
// engine's own, not the rounded one it reports.
qreal PlaceholderTopInLine(const QTextDocument& document, int position, const QTextLine& line, int height) {
  QTextCursor cursor(const_cast<QTextDocument*>(&document));
  cursor.setPosition(position + 1);
  const QTextCharFormat format = cursor.charFormat();
  switch (format.verticalAlignment()) {
    case QTextCharFormat::AlignTop:
      return line.y();
    case QTextCharFormat::AlignBottom:
      return line.y() + line.ascent() + line.descent() - height;
    case QTextCharFormat::AlignMiddle:
      return line.y() + (line.ascent() + line.descent() - height) / 2;
    default:
      return line.y() + line.ascent() - height;
  }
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
  const QPointF inDocument(blockRect.left() + line.cursorToX(inBlock),
                           blockRect.top() + PlaceholderTopInLine(*document, position, line, height));
  const QPointF scrolled(viewer.horizontalScrollBar()->value(), viewer.verticalScrollBar()->value());
  return (inDocument - scrolled).toPoint();
}

// The page with each placeholder tag replaced by what `retag` makes of its
// control's index: the tag itself, another tag, or nothing.
template <class TRetag>
std::string WithPlaceholdersRetagged(const std::string& html, TRetag retag) {
  const std::string open = "<img src=\"" + std::string(kFormPlaceholderPrefix);
  std::string out;
  out.reserve(html.size() + html.size() / 16);
  std::size_t from = 0;
  for (std::size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
    std::size_t end = at + open.size();
    int index = 0;
    // The scanner numbers placeholders below the cap of controls, so a
    // longer number is no placeholder of this page's.
    while (end < html.size() && html[end] >= '0' && html[end] <= '9' && index <= kMaxFormControls)
      index = index * 10 + (html[end++] - '0');
    if (end == at + open.size() || html.compare(end, 2, "\">") != 0) continue;
    out.append(html, from, at - from);
    out += retag(index, std::string_view(html).substr(at, end + 2 - at));
    from = end + 2;
  }
  out.append(html, from, std::string::npos);
  return out;
}

// A one-line control stands with its text on the line's text, as browsers
// place it; taller ones stand on the base line.
bool StandsOnItsText(const QWidget* widget) {
  return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
         qobject_cast<const QPushButton*>(widget);
}

}  // namespace

TFormWidgets::TFormWidgets(QTextBrowser* viewer, TFormModel& model)
    : QObject(viewer), FViewer(viewer), FModel(model), FFocus(new TFormFocus(viewer, *this)) {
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
    ShowMessage(FillArgs(TrText("FormWidgets", "На странице слишком много полей ввода: показаны первые %1."),
                         {std::to_string(kMaxFormControls)}));
  }
  FModel.Reset(scan.Elements);
  FLabelControls = std::move(scan.LabelControls);
  MakeWidgets();
  return WithPlaceholdersRetagged(scan.Html, [this](int index, std::string_view tag) -> std::string {
    if (index >= static_cast<int>(FWidgets.size())) return {};
    if (!StandsOnItsText(FWidgets[static_cast<std::size_t>(index)])) return std::string(tag);
    // Centred in its line, the widget's text lies on the line's text.
    std::string aligned(tag.substr(0, tag.size() - 1));
    return aligned + " style=\"vertical-align: middle\">";
  });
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
  // The player's style sheet overrides palettes: the colours go into the
  // widget's own sheet, after the font size of the zoom.
  QString sheet = widget->property(kFontSheet).toString();
  if (control.Blank) {
    sheet += "border: none; background: #FFFFFF;";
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
  // On paper a control takes the room it takes on the page unzoomed.
  const QImage image = widget->grab().toImage();
  return FZoom == 1.0 ? image : image.scaled(PlaceholderSize(index), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QSize TFormWidgets::PlaceholderSize(int index) const {
  QWidget* widget = Widget(index);
  // 1×1 rather than nothing: the layout still needs a picture.
  const bool shown = widget && !FModel.Controls()[static_cast<std::size_t>(index)].Hidden;
  if (!shown) return QSize(1, 1);
  // The engine draws a zoomed page's pictures that much larger.
  const QSize size = widget->size();
  return FZoom == 1.0 ? size
                      : QSize(std::max(1, static_cast<int>(std::lround(size.width() / FZoom))),
                              std::max(1, static_cast<int>(std::lround(size.height() / FZoom))));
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

void TFormWidgets::MakeWidgets() {
  DropWidgets();
  const std::vector<TControl>& controls = FModel.Controls();
  FWidgets.resize(controls.size());
  for (const TControl& control : controls) {
    QWidget* widget = MakeWidget(control, FZoom, FViewer->viewport());
    FWidgets[static_cast<std::size_t>(control.Index)] = widget;
    if (!widget) continue;
    widget->hide();  // until Place() finds its placeholder
    // The window's hot keys leave a page's field the keys it edits with.
    widget->setProperty("kvEditKeys", true);
    FFocus->Watch(widget);
    Connect(control.Index);
    Show(control.Index);
  }
  FPublished.resize(controls.size());
  for (const TControl& control : controls) Publish(control.Index);
}

void TFormWidgets::SetZoom(double zoom) {
  if (zoom == FZoom) return;
  FZoom = zoom;
  // Made again from the model, which holds what the user entered: a widget's
  // size follows from its font, and the font from the zoom.
  if (!FWidgets.empty()) MakeWidgets();
}

void TFormWidgets::DropWidgets() {
  // Later, not now: the page may be changing from a handler of one of these widgets.
  for (const QPointer<QWidget>& widget : FWidgets) {
    if (!widget) continue;
    widget->hide();
    widget->deleteLater();
  }
  FWidgets.clear();
  FLocked.clear();
}

void TFormWidgets::Clear() {
  DropWidgets();
  FPositions.clear();
  FPositionsKnown = false;
  FPublished.clear();
  FLabelControls.clear();
}

void TFormWidgets::Publish(int index) {
  FPublished[static_cast<std::size_t>(index)] = PlaceholderSize(index);
  FViewer->document()->addResource(QTextDocument::ImageResource, PlaceholderUrl(index), Placeholder(index));
}

void TFormWidgets::FindPlaceholders() {
  FPositions.assign(FWidgets.size(), -1);
  FLabelStarts.assign(FLabelControls.size(), -1);
  FLabelEnds.assign(FLabelControls.size(), -1);
  FPositionsKnown = true;
  const auto note = [](std::vector<int>& positions, int index, int position) {
    if (index >= 0 && index < static_cast<int>(positions.size()) && positions[index] < 0) positions[index] = position;
  };
  for (QTextBlock block = FViewer->document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      note(FPositions, PlaceholderIndex(format), fragment.position());
      if (FLabelControls.empty() || !format.isAnchor()) continue;
      for (const QString& name : format.anchorNames()) {
        note(FLabelStarts, MarkIndex(name, QLatin1StringView(kFormLabelPrefix)), fragment.position());
        note(FLabelEnds, MarkIndex(name, QLatin1StringView(kFormLabelEndPrefix)), fragment.position());
      }
    }
  }
}

int TFormWidgets::IndexOf(const QWidget* widget) const {
  if (!widget) return -1;
  for (std::size_t i = 0; i < FWidgets.size(); ++i)
    if (FWidgets[i] == widget) return static_cast<int>(i);
  return -1;
}

bool TFormWidgets::TakesFocus(int index) const {
  const QWidget* widget = Widget(index);
  return widget && !FModel.Controls()[static_cast<std::size_t>(index)].Hidden && widget->isEnabled() &&
         widget->focusPolicy() != Qt::NoFocus;
}

std::optional<QRect> TFormWidgets::ControlRect(int index) {
  if (!FPositionsKnown) FindPlaceholders();
  const QWidget* widget = Widget(index);
  if (!widget) return std::nullopt;
  const int position = FPositions[static_cast<std::size_t>(index)];
  if (position < 0) return std::nullopt;
  // A control further down than the engine has laid out yet is laid out now.
  const QTextDocument* document = FViewer->document();
  document->documentLayout()->blockBoundingRect(document->findBlock(position));
  const std::optional<QPoint> topLeft = PlaceholderTopLeft(*FViewer, position, widget->height());
  if (!topLeft) return std::nullopt;
  return QRect(*topLeft, widget->size());
}

void TFormWidgets::ScrollTo(int index) {
  const std::optional<QRect> rect = ControlRect(index);
  if (!rect) return;
  // The room a browser leaves around a control it scrolls to, less on a small view.
  const QRect view = FViewer->viewport()->rect();
  const int margin = std::min(20, view.height() / 8);
  const auto scroll = [](QScrollBar* bar, int low, int high, int from, int to, int space) {
    if (low - space < from) bar->setValue(bar->value() + low - space - from);
    else if (high + space > to) bar->setValue(bar->value() + std::min(high + space - to, low - space - from));
  };
  scroll(FViewer->verticalScrollBar(), rect->top(), rect->bottom(), view.top(), view.bottom(), margin);
  scroll(FViewer->horizontalScrollBar(), rect->left(), rect->right(), view.left(), view.right(), margin);
  Place();
}

int TFormWidgets::LabelledControl(int position) {
  if (FLabelControls.empty()) return -1;
  if (!FPositionsKnown) FindPlaceholders();
  const QTextDocument* document = FViewer->document();
  for (std::size_t i = 0; i < FLabelControls.size(); ++i) {
    const int start = FLabelStarts[i];
    if (start < 0 || position < start) continue;
    // The engine drops an anchor with no text after it in its paragraph: such
    // a label's text runs to the paragraph's end.
    const QTextBlock block = document->findBlock(start);
    const int blockEnd = block.position() + block.length() - 1;
    const int end = FLabelEnds[i] > start && FLabelEnds[i] <= blockEnd ? FLabelEnds[i] : blockEnd;
    if (position < end) return FLabelControls[i];
  }
  return -1;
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
