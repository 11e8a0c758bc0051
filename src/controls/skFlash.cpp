#include "skFlash.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "MovieEngines.h"
#include "platform/SystemServices.h"
#include "platform/TextCodec.h"
#include "platform/Translation.h"
#include "skLabels.h"
#include "util/Cp1251.h"
#include "util/DiskFile.h"
#include "util/FillArgs.h"
#include "util/Messages.h"
#include "util/uUtils.h"

namespace kv {

namespace {

// FSCommands a movie may send in a second; more would bury the player.
constexpr int kCommandsPerSecond = 30;

std::string BareName(const std::string& fileName) { return fileName.substr(fileName.find_last_of("\\/") + 1); }

}  // namespace

TSkFlash::TSkFlash(QWidget* parent)
    : QWidget(parent), FTimer(new QTimer(this)), FCommandRate(kCommandsPerSecond) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  FNotice = new QWidget(this);
  FNotice->setObjectName("flash_notice");
  auto* noticeLayout = new QVBoxLayout(FNotice);
  noticeLayout->addStretch();
  FNoticeText = new QLabel(FNotice);
  FNoticeText->setAlignment(Qt::AlignCenter);
  FNoticeText->setWordWrap(true);
  FNoticeText->setContentsMargins(24, 0, 24, 8);
  QFont noticeFont = FNoticeText->font();
  noticeFont.setPointSizeF(noticeFont.pointSizeF() * 1.2);
  FNoticeText->setFont(noticeFont);
  noticeLayout->addWidget(FNoticeText);
  FExternal = new QPushButton(Tr("Flash", "Открыть в проигрывателе"), FNotice);
  FExternal->setObjectName("flash_external");
  // Drawn like the player's other buttons.
  FExternal->setProperty("theme", "default");
  FExternal->setMinimumHeight(32);
  noticeLayout->addWidget(FExternal, 0, Qt::AlignCenter);
  noticeLayout->addStretch();
  layout->addWidget(FNotice);
  FNotice->hide();
  connect(FExternal, &QPushButton::clicked, this, [this] {
    // A movie is a document: never a program started from a course.
    if (!FFileName.empty()) OpenDocument(ProgramPath(FFileName));
  });

  FTimer->setInterval(500);
  connect(FTimer, &QTimer::timeout, this, &TSkFlash::Tick);
  FClock.start();
}

TSkFlash::~TSkFlash() = default;

void TSkFlash::ShowNotice(const std::string& text) {
  FNoticeText->setText(ToQString(text));
  FNotice->show();
}

void TSkFlash::HideNotice() { FNotice->hide(); }

void TSkFlash::LoadMovie(const std::string& fileName) {
  if (fileName.empty()) return;
  // Relative names are taken in the course's folder, where the player was started on Windows.
  const std::optional<std::string> disk = FindDiskFile(ProgramPath(fileName));
  if (!disk) {
    ShowMessage(Utf8ToCp1251("Не найден файл ") + DisplayPath(fileName));
    return;
  }
  FFileName = fileName;
  FEngine.reset();
  TMovieCallbacks callbacks;
  callbacks.FSCommand = [this](const QString& command, const QString& arguments) { MovieCommand(command, arguments); };
  callbacks.Failed = [this](const QString& message) { MovieFailed(message); };
  callbacks.Ready = [this] {
    if (FTrackBar) FTrackBar->setMaximum(TotalFrames());
  };
  TMovieChoice choice = CreateMovieEngine(QString::fromStdString(*disk), this,
                                          QString::fromStdString(NativeProgramFolder()), std::move(callbacks));
  FEngine = std::move(choice.Engine);
  if (FEngine) {
    HideNotice();
    layout()->addWidget(FEngine->Widget());
    FEngine->SetLoop(FLoop);
    FEngine->Load(QString::fromStdString(*disk));
  } else if (choice.NotAMovie) {
    ShowNotice(FillArgs(TrText("Flash", "Файл «%1» не удаётся показать: это не ролик Flash, или он повреждён."),
                        {BareName(fileName)}));
  } else {
    ShowNotice(FillArgs(TrText("Flash", "Ролик «%1» нельзя показать в этом окне: проигрыватель Flash на этом "
                                        "компьютере не установлен."),
                        {BareName(fileName)}));
  }
  if (FTrackBar) {
    FTrackBar->setMaximum(TotalFrames());
    FTimer->start();
  }
}

void TSkFlash::MovieFailed(const QString& message) {
  ShowNotice(FillArgs(TrText("Flash", "Ролик «%1»: %2"), {BareName(FFileName), FromQString(message)}));
  // A movie that cannot play is treated as one no engine plays. The engine
  // goes from the event loop: this is its own call.
  FEngine->Widget()->hide();
  QMetaObject::invokeMethod(
      this,
      [this, failed = FEngine.get()] {
        if (FEngine.get() == failed) FEngine.reset();
      },
      Qt::QueuedConnection);
}

void TSkFlash::MovieCommand(const QString& command, const QString& arguments) {
  if (!FCommandRate.Allow(FClock.elapsed())) return;
  if (const int dropped = FCommandRate.TakeDropped(); dropped > 0)
    qWarning("The movie %s sent commands faster than %d a second; %d were dropped", FFileName.c_str(),
             kCommandsPerSecond, dropped);
  const std::string text = FromQString(command + "*" + arguments);
  // Run from the event loop, never inside the engine's own call: the command
  // may close the window that holds this control and its engine.
  QMetaObject::invokeMethod(this, [this, text] { emit Command(RHelpAction{text}); }, Qt::QueuedConnection);
}

void TSkFlash::SetTrackBar(TSkTrackBar* bar) {
  FTrackBar = bar;
  if (!bar) return;
  connect(bar, &QSlider::sliderPressed, this, &TSkFlash::TrackPressed);
  connect(bar, &QSlider::sliderReleased, this, &TSkFlash::TrackReleased);
}

void TSkFlash::Play() {
  if (FEngine) FEngine->Play();
}

void TSkFlash::Stop() {
  if (FEngine) FEngine->Stop();
}

// Frames are counted from 1 here, as the track bar shows them: the bar's
// maximum is the frame count, so the bar reaches it on the last frame, and
// frame 0 (where "flash_stop" rewinds to) is the first frame.
void TSkFlash::GotoFrame(int frame) {
  if (FEngine) FEngine->GotoFrame(std::clamp(frame, 1, std::max(1, TotalFrames())) - 1);
}

int TSkFlash::CurrentFrame() const { return TotalFrames() > 0 ? FEngine->CurrentFrame() + 1 : 0; }
int TSkFlash::TotalFrames() const { return FEngine ? FEngine->TotalFrames() : 0; }
bool TSkFlash::Playing() const { return FEngine && FEngine->Playing(); }
bool TSkFlash::Settled() const { return !FEngine || FEngine->Ready(); }
QString TSkFlash::EngineName() const { return FEngine ? FEngine->Name() : QString(); }
QString TSkFlash::NoticeText() const { return FNotice->isHidden() ? QString() : FNoticeText->text(); }

void TSkFlash::SetLoop(bool loop) {
  FLoop = loop;
  if (FEngine) FEngine->SetLoop(loop);
}

bool TSkFlash::ApplyKey(const std::string& key, const std::string& value, TControlContext& context) {
  if (key == "track_bar") SetTrackBar(context.Find<TSkTrackBar>(value));
  else if (key == "loop") SetLoop(ParseBool(value, false));
  else if (key == "load") {
    LoadMovie(ProgramPath(value));
    GotoFrame(1);
    Play();
  } else return false;
  return true;
}

void TSkFlash::TrackPressed() {
  FWasPlaying = Playing();
  FTimer->stop();
  Stop();
}

void TSkFlash::TrackReleased() {
  GotoFrame(FTrackBar->value());
  FTimer->start();
  if (FWasPlaying) Play();
}

void TSkFlash::Tick() {
  // A movie on its way to its first frame has no length yet to have reached.
  if (!FTrackBar || !Settled()) return;
  // A movie loaded out of sight learns its length only once it is seen.
  if (FTrackBar->maximum() != TotalFrames()) FTrackBar->setMaximum(TotalFrames());
  FTrackBar->setValue(CurrentFrame());
  // A movie whose engine cannot tell its frames (an ActionScript 3 movie) never ends here.
  if (FEngine && TotalFrames() == 0) return;
  // Raised on every tick while the movie rests at its end, as the courses expect;
  // a movie nothing can play counts as ended, so that a course waiting for it goes on.
  if (FTrackBar->value() == FTrackBar->maximum()) emit Command(RHelpAction{"end_run_flash"});
}

}  // namespace kv
