/*
 * Plays a sound or video file from disk through a Qt media player, showing this widget only when
 * the source has video and then laying it over its parent's whole area. Course keys bind a track
 * bar and load a file. Loading checks the file on disk, clears the failure flag, sets the source
 * and starts playback. While the timer runs, each tick moves the bound bar to the player's
 * position. Pressing the bar pauses playback and stops the timer; releasing it seeks and resumes,
 * and each raises a command.
 */
#include "skMedia.h"

#include <QAudioOutput>
#include <QEvent>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "MediaTrack.h"
#include "VideoSurface.h"
#include "pack/gPack.h"
#include "platform/Translation.h"
#include "skLabels.h"
#include "util/DiskFile.h"
#include "util/FillArgs.h"
#include "util/Messages.h"
#include "util/uUtils.h"

namespace kv {

TSkMedia::TSkMedia(QWidget* parent)
    : QWidget(parent),
      FTimer(new QTimer(this)),
      FPlayer(new QMediaPlayer(this)),
      FAudio(new QAudioOutput(this)),
      FVideo(new TVideoSurface(this)) {
  // With zero margins the video surface fills the widget, which FitToMaster sizes to the parent.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FVideo);
  FPlayer->setAudioOutput(FAudio);
  FPlayer->setVideoSink(FVideo->Sink());
  FTimer->setInterval(kMediaTrackIntervalMs);
  connect(FTimer, &QTimer::timeout, this, &TSkMedia::Tick);
  connect(FPlayer, &QMediaPlayer::durationChanged, this, &TSkMedia::LengthKnown);
  connect(FPlayer, &QMediaPlayer::errorOccurred, this, &TSkMedia::Failed);
  // Only a video takes room; a sound leaves its master as it is.
  hide();
  // The constructor's hide holds until the player says whether the source has video; each change
  // then shows or hides the widget.
  connect(FPlayer, &QMediaPlayer::hasVideoChanged, this, &QWidget::setVisible);
  // Watching the parent's resizes keeps this widget the parent's size; a widget made without a
  // parent is never refitted this way.
  if (parent) parent->installEventFilter(this);
}

TSkMedia::~TSkMedia() = default;

bool TSkMedia::ApplyKey(const std::string& key, const std::string& value, TControlContext& context) {
  if (key == "track_bar") SetTrackBar(context.Find<TSkTrackBar>(value));
  // Courses write the name as it stands after the folder, without resolving it.
  else if (key == "load") LoadMedia(ProgramFolder() + value);
  else return false;
  return true;
}

void TSkMedia::PropertiesApplied() {
  FitToMaster();
  // Properties may have loaded a file, so visibility is worked out again from the player's current
  // state.
  setVisible(FPlayer->hasVideo());
}

bool TSkMedia::eventFilter(QObject* watched, QEvent* event) {
  // The event is still passed on, so the parent handles its own resize as usual.
  if (watched == parentWidget() && event->type() == QEvent::Resize) FitToMaster();
  return QWidget::eventFilter(watched, event);
}

void TSkMedia::FitToMaster() {
  if (!parentWidget()) return;
  setGeometry(parentWidget()->rect());
  // Beneath the master's other children, so that a bar or button on it stays usable.
  lower();
}

void TSkMedia::LoadMedia(const std::string& fileName) {
  if (fileName.empty()) return;
  // Anything but a found file shows the message and leaves the previous file, flag and playback as
  // they were.
  const TDiskFile disk = LookUpDiskFile(ProgramPath(fileName));
  if (disk.Place != TDiskPlace::Found) {
    ShowMessage(MissingFileMessage(fileName));
    return;
  }
  FFileName = fileName;
  // Cleared per file, so a fault in the new file is reported even if the last one already showed a
  // message.
  FFailureShown = false;
  FPlayer->stop();
  FPlayer->setSource(QUrl::fromLocalFile(QString::fromStdString(disk.Native)));
  if (FTrackBar) {
    // This maximum comes from the duration the player reports straight after setSource;
    // LengthKnown replaces it once the real length arrives.
    FTrackBar->setMaximum(MediaTrackPosition(FPlayer->duration()));
    FTimer->start();
  }
  Play();
}

void TSkMedia::Play() {
  FTimer->start();
  FPlayer->play();
}

void TSkMedia::Pause() {
  if (Playing()) FPlayer->pause();
  else FPlayer->play();
  // The timer stops in both branches, so only Play, LoadMedia or a track release makes the bar
  // follow again.
  FTimer->stop();
}

void TSkMedia::Stop() {
  FTimer->stop();
  FPlayer->stop();
  FPlayer->setPosition(0);
}

void TSkMedia::SetTrackBar(TSkTrackBar* bar) {
  // Only the old bar's connections to this widget are removed; passing null just unbinds the bar.
  if (FTrackBar) disconnect(FTrackBar, nullptr, this, nullptr);
  FTrackBar = bar;
  if (!bar) return;
  bar->setMaximum(MediaTrackPosition(FPlayer->duration()));
  connect(bar, &QSlider::sliderPressed, this, &TSkMedia::TrackPressed);
  connect(bar, &QSlider::sliderReleased, this, &TSkMedia::TrackReleased);
}

bool TSkMedia::Playing() const { return FPlayer->playbackState() == QMediaPlayer::PlayingState; }
std::int64_t TSkMedia::PositionMs() const { return FPlayer->position(); }
std::int64_t TSkMedia::LengthMs() const { return FPlayer->duration(); }

void TSkMedia::TrackPressed() {
  FTimer->stop();
  // Held where it is (not rewound) while the user drags.
  FPlayer->pause();
  // These slots are connected only to the bound bar, so FTrackBar is the bar being pressed.
  emit Command(RHelpAction{MediaTrackCommand(true, FTrackBar->value())});
}

void TSkMedia::TrackReleased() {
  FPlayer->setPosition(FTrackBar->value());
  FTimer->start();
  FPlayer->play();
  emit Command(RHelpAction{MediaTrackCommand(false, FTrackBar->value())});
}

void TSkMedia::Tick() {
  if (FTrackBar) FTrackBar->setValue(MediaTrackPosition(FPlayer->position()));
}

// The length is known only once the file has been opened, after the load returned.
void TSkMedia::LengthKnown(qint64 ms) {
  if (FTrackBar) FTrackBar->setMaximum(MediaTrackPosition(ms));
}

void TSkMedia::Failed() {
  FTimer->stop();
  // The player keeps saying it plays a file it could not open.
  if (FPlayer->playbackState() != QMediaPlayer::StoppedState) FPlayer->stop();
  // Playback is stopped on every error report; only the message is limited to one per loaded file.
  if (FFailureShown || FFileName.empty()) return;
  FFailureShown = true;
  ShowMessage(FillArgs(TrText("Media", "Не удаётся воспроизвести файл %1: он повреждён или записан в формате, "
                                       "который проигрыватель не знает."),
                       {DisplayPath(FFileName)}));
}

}  // namespace kv
