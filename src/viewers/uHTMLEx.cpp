#include "uHTMLEx.h"

#include <QKeyEvent>
#include <QWheelEvent>
#include <QSettings>
#include <QStringDecoder>
#include <QVBoxLayout>

#include "TextBrowserEngine.h"
#include "pack/gPack.h"
#include "pack/gPackUtils.h"
#include "platform/SystemServices.h"
#include "platform/TextCodec.h"
#include "util/Cp1251.h"
#include "util/DiskFile.h"
#include "util/Errors.h"
#include "util/uUtils.h"

namespace kv {
namespace {

constexpr std::size_t kHistoryMax = 20;
// Page loads under way in every view (a load may let other events run).
int gLoadsRunning = 0;

// Counts a load for as long as it lives.
struct TLoadRunning {
  TLoadRunning() { ++gLoadsRunning; }
  ~TLoadRunning() { --gLoadsRunning; }
  TLoadRunning(const TLoadRunning&) = delete;
  TLoadRunning& operator=(const TLoadRunning&) = delete;
};
// A page names another charset than Windows-1251 near its top or not at all.
constexpr std::size_t kCharsetWindow = 2048;

// The charset a <meta> element declares (lower-case), "" when none does.
std::string DeclaredCharset(std::string_view bytes) {
  const std::string head = LowerCase(bytes.substr(0, kCharsetWindow));
  for (std::size_t meta = head.find("<meta"); meta != std::string::npos; meta = head.find("<meta", meta + 1)) {
    const std::size_t end = head.find('>', meta);
    std::size_t at = head.find("charset=", meta);
    if (at == std::string::npos || at > end) continue;
    at = head.find_first_not_of("\"' ", at + 8);
    if (at == std::string::npos) return {};
    const std::size_t stop = head.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_.:", at);
    return head.substr(at, stop == std::string::npos ? std::string::npos : stop - at);
  }
  return {};
}

QString DecodePage(std::string_view bytes) {
  const std::string charset = DeclaredCharset(bytes);
  if (!charset.empty() && charset != "windows-1251" && charset != "cp1251") {
    QStringDecoder decoder(charset.c_str());
    // A charset Qt does not know is read as the course's own encoding.
    if (decoder.isValid()) return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  }
  return ToQString(std::string(bytes));
}

}  // namespace

bool IsPictureFile(const std::string& path) {
  const std::string ext = LowerExtension(path);
  return ext == ".bmp" || ext == ".gif" || ext == ".jpg" || ext == ".jpeg" || ext == ".png";
}

// --- THtmlEx ----------------------------------------------------------------

THtmlEx::THtmlEx(QWidget* parent) : QWidget(parent), FEngine(new TTextBrowserEngine(this)) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  setPalette(colours);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FEngine->Widget());
  // The keyboard given to the view goes to the page: its keys scroll and zoom it.
  setFocusProxy(FEngine->Widget());
  FEngine->Widget()->installEventFilter(this);
  FEngine->Surface()->installEventFilter(this);
  // Whether a bar shows depends on the page's extent against the viewer's:
  // both change with loads, layout and resizing.
  connect(FEngine, &TPageEngine::ReachChanged, this, &THtmlEx::UpdateScrollBars);
}

void THtmlEx::LoadPage(const std::string& fileName) {
  std::string anchor = fileName;
  const std::string name = SplitFirst(anchor, "#");
  ShowFile(name);
  AddToHistory();
  if (!anchor.empty()) FEngine->ScrollToAnchor(ToQString(anchor));
}

void THtmlEx::LoadHtmlText(const std::string& text) {
  emit Progress(0);
  ShowHtml(ToQString(text), "");
}

void THtmlEx::LoadHtmlTextIn(const std::string& text, const std::string& folder) {
  emit Progress(0);
  ShowHtml(ToQString(text), folder);
}

void THtmlEx::LoadHtmlLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  LoadHtmlText(text);
}

void THtmlEx::LoadAligned(const std::string& text, const std::string& alignment) {
  LoadHtmlLines({"<table width=\"100%\" height=\"100%\" border=\"0\"><tr><td><div align=\"" +
                     (alignment.empty() ? std::string("center") : alignment) + "\">",
                 text, "</div></td></tr></table>"});
}

int THtmlEx::GetPosition() const { return FEngine->Position(Qt::Vertical); }

void THtmlEx::SetPosition(int position) {
  FEngine->SetPosition(Qt::Vertical, position);
  UpdateScrollBars();
}

int THtmlEx::MaxPosition() const { return FEngine->Reach(Qt::Vertical); }

int THtmlEx::GetHorzPosition() const { return FEngine->Position(Qt::Horizontal); }

void THtmlEx::SetHorzPosition(int position) {
  FEngine->SetPosition(Qt::Horizontal, position);
  UpdateScrollBars();
}

void THtmlEx::SetShowHorzBar(bool on) {
  FShowHorzBar = on;
  UpdateScrollBars();
}

void THtmlEx::SetShowVertBar(bool on) {
  FShowVertBar = on;
  UpdateScrollBars();
}

void THtmlEx::UpdateScrollBars() {
  // A bar's maximum is how far the page reaches past the viewer. Tables of
  // full width come out a pixel or two wider than the view by rounding: no
  // sideways bar for that.
  constexpr int kRoundingSlack = 2;
  FEngine->ShowBar(Qt::Horizontal, FShowHorzBar && FEngine->Reach(Qt::Horizontal) > kRoundingSlack);
  FEngine->ShowBar(Qt::Vertical, FShowVertBar && FEngine->Reach(Qt::Vertical) > 0);
}

void THtmlEx::SetHistoryIndex(int index) {
  if (index < 0 || index >= static_cast<int>(FHistory.size()) || index == FHistoryIndex) return;
  ShowFile(FHistory[static_cast<std::size_t>(index)].File);
  FHistoryIndex = index;
  emit HistoryChanged();
}

std::string THtmlEx::Title() const { return FromQString(FEngine->Title()); }

std::string THtmlEx::PlainText() const { return FromQString(FEngine->PlainText()); }

bool THtmlEx::Loading() { return gLoadsRunning > 0; }

std::string THtmlEx::SelectedText() const {
  const int start = FEngine->SelectionStart();
  if (start < 0) return {};
  return FromQString(FEngine->PlainText().mid(start, FEngine->SelectionLength()));
}

TFormModel& THtmlEx::Forms() const { return FEngine->Forms(); }

void THtmlEx::Copy() { FEngine->Copy(); }

void THtmlEx::SelectAll() { FEngine->SelectAll(); }

std::vector<QPicture> THtmlEx::LayOutPages(const TPrintLayout& layout) const { return FEngine->LayOutPages(layout); }

namespace {

// The zoom steps of browsers, from half the size to three times it.
constexpr double kZoomSteps[] = {0.5, 0.67, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};

}  // namespace

void THtmlEx::ZoomIn() {
  for (const double step : kZoomSteps)
    if (step > Zoom() + 0.001) return FEngine->SetZoom(step);
}

void THtmlEx::ZoomOut() {
  for (auto step = std::rbegin(kZoomSteps); step != std::rend(kZoomSteps); ++step)
    if (*step < Zoom() - 0.001) return FEngine->SetZoom(*step);
}

void THtmlEx::ResetZoom() { FEngine->SetZoom(1.0); }

double THtmlEx::Zoom() const { return FEngine->Zoom(); }

bool THtmlEx::ZoomKey(const QKeyEvent& key) {
  if (!(key.modifiers() & Qt::ControlModifier) || (key.modifiers() & (Qt::AltModifier | Qt::MetaModifier)))
    return false;
  switch (key.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:  // the plus of a keyboard without Shift
      ZoomIn();
      return true;
    case Qt::Key_Minus:
      ZoomOut();
      return true;
    case Qt::Key_0:
      ResetZoom();
      return true;
    default:
      return false;
  }
}

bool THtmlEx::eventFilter(QObject* watched, QEvent* event) {
  const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
  if (watched == FEngine->Widget() && key) {
    const auto* stroke = static_cast<const QKeyEvent*>(event);
    // Press and release alike: the editor opens for either while Alt is held.
    if (stroke->key() == Qt::Key_E && stroke->modifiers() == Qt::AltModifier) OpenInEditor();
    if (event->type() == QEvent::KeyPress && ZoomKey(*stroke)) return true;
  }
  if (watched == FEngine->Surface() && event->type() == QEvent::Wheel) {
    const auto* wheel = static_cast<const QWheelEvent*>(event);
    if (wheel->modifiers() & Qt::ControlModifier) {
      // A notch of a wheel is a step; a touch pad's many small turns add up to one.
      FWheelTurn += wheel->angleDelta().y();
      for (; FWheelTurn >= QWheelEvent::DefaultDeltasPerStep; FWheelTurn -= QWheelEvent::DefaultDeltasPerStep) ZoomIn();
      for (; FWheelTurn <= -QWheelEvent::DefaultDeltasPerStep; FWheelTurn += QWheelEvent::DefaultDeltasPerStep) ZoomOut();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Shows a page file without touching the history; the page shown stays when the file is missing.
void THtmlEx::ShowFile(const std::string& fileName) {
  if (!PackFileExists(fileName)) throw EInOutError(Utf8ToCp1251("Не найден файл: ") + fileName);
  const TLoadRunning running;
  emit Progress(0);
  std::string file = ResolvePath(fileName, ExtractFilePath(CurrentFile()));
  if (!PackFileExists(file)) file = ResolvePath(fileName, ProgramFolder());
  // The resolved path, not the name as given: the picture is looked up against its own folder.
  if (IsPictureFile(file)) return ShowHtml(ToQString("<img src=\"" + file + "\">"), file);
  const TPack page(fileName);
  emit Progress(20);
  const QString html = DecodePage(page.View());
  emit Progress(40);
  ShowHtml(html, file);
}

void THtmlEx::ShowHtml(const QString& html, const std::string& file) {
  // Told of its progress, the owner may let other events run in the middle of a load.
  const TLoadRunning running;
  FPageText = html;
  emit Progress(60);
  FEngine->SetPage(html, file);
  emit Progress(90);
  UpdateScrollBars();
  emit Progress(100);
}

void THtmlEx::AddToHistory() {
  // A page loaded after stepping back replaces the newer ones, as in a browser.
  if (FHistoryIndex > 0) FHistory.erase(FHistory.begin(), FHistory.begin() + FHistoryIndex);
  THistoryEntry entry{CurrentFile(), Title()};
  // The history holds pages, not places in them: a jump within the page shown
  // (or its reload) keeps one entry, so going back always changes the page.
  if (!FHistory.empty() && SameText(FHistory.front().File, entry.File))
    FHistory.front() = std::move(entry);
  else
    FHistory.insert(FHistory.begin(), std::move(entry));
  if (FHistory.size() > kHistoryMax) FHistory.resize(kHistoryMax);
  FHistoryIndex = 0;
  emit HistoryChanged();
}

void THtmlEx::OpenInEditor() {
  // A page on a CD cannot be saved back; a page from memory has no file.
  if (DriveKind(ProgramFolder()) == TDriveKind::CdRom || CurrentFile().empty()) return;
  const QSettings settings(QSettings::IniFormat, QSettings::UserScope, "Quilm", "Pelkvard");
  const QString editor = settings.value("EditHtml").toString();
  if (editor.isEmpty()) {
    OpenDocument(CurrentFile());
    return;
  }
  // One argument, whatever the page's name holds.
  const std::string native = FindDiskFile(CurrentFile()).value_or(NativePathOf(CurrentFile()));
  StartProgram(editor, {QString::fromStdString(native)});
}

}  // namespace kv
