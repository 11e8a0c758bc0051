/*
 * Plays one movie in a page the host lends. Load checks and reads the file, has the host's scheme
 * handler serve it with the frame agent added, and queues the page scripts through Run until the
 * page has loaded. The page answers with JSON messages that name the load's token. OnMessage drops
 * messages from earlier loads, tracks the frame and the playing state, and on "ready" OnReady
 * applies the frame and play state asked for before. Failures go through Fail, which unloads the
 * movie, marks the engine ready and reports later, and a timer fails a load that does not become
 * ready in time.
 */
#include "RuffleEngine.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebEngineView>
#include <algorithm>

#include "MoviePage.h"
#include "MovieSchemeHandler.h"
#include "RuffleHost.h"
#include "flash/SwfMovie.h"
#include "pack/gPack.h"
#include "util/DiskFile.h"

namespace kv {
namespace {

// JSON-encodes a one-element array and strips the brackets to get a JavaScript string literal: a"b
// becomes ["a\"b"] and then "a\"b".
QString Quoted(const QString& text) {
  return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// The plugin's texts are the player's: the player's translation, installed
// in the application, speaks for them.
QString Translated(const char* text) { return QCoreApplication::translate("Flash", text); }

QString Said(const char* text, const QString& fileName) { return Translated(text) + "\n" + fileName; }

// Ids count up from 1 within the process and name each engine's movies in the scheme handler.
int NextEngineId() {
  static int last = 0;
  return ++last;
}

}  // namespace

TRuffleEngine::TRuffleEngine(QWidget* parent, const QString& courseFolder, TMovieCallbacks callbacks,
                             TRuffleHost* host)
    : FCourseFolder(courseFolder), FCallbacks(std::move(callbacks)), FHost(host), FId(NextEngineId()) {
  // The timer is started by Load and stopped by OnReady, Fail or the next Load.
  FTimeout.setSingleShot(true);
  FTimeout.setInterval(kFirstFrameTimeoutMs);
  connect(&FTimeout, &QTimer::timeout, this, [this] {
    const QString text = Translated(QT_TRANSLATE_NOOP("Flash", "Ролик Flash не начал показываться за %1 с:"));
    Fail(text.arg(kFirstFrameTimeoutMs / 1000) + "\n" + FFileName);
  });
  if (!host) {
    FWidget = new QWidget(parent);
    return;
  }
  auto* view = new QWebEngineView(parent);
  view->setContextMenuPolicy(Qt::NoContextMenu);
  FWidget = view;
  // TakePage writes into FPageLoaded whether the lent page has already loaded.
  FPage = host->TakePage(&FPageLoaded);
  connect(FPage, &TMoviePage::Message, this, &TRuffleEngine::OnMessage);
  connect(FPage, &QWebEnginePage::loadFinished, this, &TRuffleEngine::OnPageLoaded);
  // A renderer that died (Ruffle out of memory, say) takes the movie with it;
  // the page starts afresh for the next one.
  connect(FPage, &QWebEnginePage::renderProcessTerminated, this, [this] {
    FPageLoaded = false;
    // The reload runs OnPageLoaded again. A failure is reported only if a movie has been loaded.
    if (FToken > 0)
      Fail(Said(QT_TRANSLATE_NOOP("Flash", "Проигрыватель роликов Flash остановился из-за ошибки:"), FFileName));
    FPage->triggerAction(QWebEnginePage::Reload);
  });
  view->setPage(FPage);
}

TRuffleEngine::~TRuffleEngine() {
  // Withdraws this engine's movie and cuts the page's signals before the page goes back to the
  // host with its loaded state; the widget is deleted last.
  if (FHost) FHost->Handler().Withdraw(FId);
  if (FPage) FPage->disconnect(this);
  // The page belongs to the host: it outlives the view and may serve the next engine.
  if (FHost) FHost->ReturnPage(FPage, FPageLoaded);
  delete FWidget.data();
}

void TRuffleEngine::Load(const QString& diskPath) {
  // Raising the token first makes every message and pending failure report of the earlier load be
  // ignored from here on.
  ++FToken;
  FFileName = QFileInfo(diskPath).fileName();
  FReady = false;
  FAgent = false;
  FMovieFrames = FFrames = FFrame = 0;
  FPlaying = false;
  FWantedFrame.reset();
  FWantedPlaying.reset();
  FTimeout.stop();
  // The checks run in order: host, file present, file inside the course folder, then size limit
  // and readable. Each failing check reports through Fail and returns.
  if (!FHost)
    return Fail(Said(QT_TRANSLATE_NOOP("Flash", "Проигрыватель роликов Flash (Ruffle) не установлен, ролик не может "
                                                "быть показан:"),
                     FFileName));
  if (!QFileInfo(diskPath).isFile())
    return Fail(Said(QT_TRANSLATE_NOOP("Flash", "Не найден файл ролика Flash:"), diskPath));
  if (!FileInsideFolder(diskPath.toStdString(), FCourseFolder.toStdString()))
    return Fail(Said(QT_TRANSLATE_NOOP("Flash", "Ролик Flash лежит вне папки курса и не будет показан:"), diskPath));
  QFile file(diskPath);
  if (file.size() > qint64(kMaxMediaBytes) || !file.open(QIODevice::ReadOnly))
    return Fail(Said(QT_TRANSLATE_NOOP("Flash", "Не удалось прочитать файл ролика Flash:"), FFileName));
  const QByteArray bytes = file.readAll();
  const TSwfRead movie = ReadSwf(TBytes(bytes.begin(), bytes.end()));
  if (!movie.Info) {
    const QString why = Translated(QT_TRANSLATE_NOOP("Flash", "Ролик Flash не может быть показан: %1"))
                            .arg(QString::fromStdString(movie.Error));
    return Fail(why + "\n" + FFileName);
  }
  // An ActionScript 3 movie gets no agent, and its frames stay 0.
  FAgent = !movie.Info->ActionScript3;
  FMovieFrames = FAgent ? movie.Info->FrameCount : 0;
  FFrames = FMovieFrames;
  const TBytes served = AddFrameAgent(movie, QString("%1://movie/agent.swf").arg(kMovieScheme).toStdString());
  const QString url = FHost->Handler().Offer(
      FId, QByteArray(reinterpret_cast<const char*>(served.data()), qsizetype(served.size())));
  FPlaying = true;   // movies start playing
  Run(QString("kvSetLoop(%1); kvLoad(%2, %3, %4, %5);")
          .arg(FLoop ? "true" : "false", Quoted(url))
          .arg(FToken)
          .arg(FAgent ? "true" : "false")
          .arg(FFrames));
  FTimeout.start();
}

void TRuffleEngine::Play() {
  FPlaying = true;
  // Before the movie is ready the request is kept in FWantedPlaying, and OnReady applies it.
  if (!FReady) {
    FWantedPlaying = true;
    return;
  }
  Run("kvPlay()");
}

void TRuffleEngine::Stop() {
  FPlaying = false;
  if (!FReady) {
    FWantedPlaying = false;
    return;
  }
  Run("kvStop()");
}

void TRuffleEngine::GotoFrame(int frame) {
  // Does nothing without an agent or known frames. Frame 50 of a 12-frame movie clamps to 11 and
  // is sent as kvGoto(12), since the page counts from 1. Going to a frame stops playback.
  if (!FAgent || FFrames <= 0) return;
  FFrame = std::clamp(frame, 0, FFrames - 1);
  FPlaying = false;
  if (!FReady) {
    FWantedFrame = FFrame;
    FWantedPlaying = false;
    return;
  }
  Run(QString("kvGoto(%1)").arg(FFrame + 1));
}

void TRuffleEngine::SetLoop(bool loop) {
  FLoop = loop;
  // Runs even before a load; if the page has not loaded yet, Run queues the script.
  if (FPage) Run(QString("kvSetLoop(%1)").arg(loop ? "true" : "false"));
}

void TRuffleEngine::Run(const QString& script) {
  if (!FPage) return;
  // Scripts wait in FWaiting until OnPageLoaded runs them in the order given.
  if (FPageLoaded)
    FPage->runJavaScript(script);
  else
    FWaiting.append(script);
}

void TRuffleEngine::OnPageLoaded(bool ok) {
  // A page that failed to load drops its queued scripts and reports only if a movie has been
  // loaded.
  if (!ok) {
    FWaiting.clear();
    if (FToken > 0)
      Fail(Said(QT_TRANSLATE_NOOP("Flash", "Проигрыватель роликов Flash не запустился:"), FFileName));
    return;
  }
  FPageLoaded = true;
  // std::exchange empties the queue before it runs, so each script runs once.
  for (const QString& script : std::exchange(FWaiting, {})) FPage->runJavaScript(script);
}

void TRuffleEngine::OnMessage(const QJsonObject& message) {
  // A token other than the current one means the message comes from an earlier load, or is missing
  // (read as 0).
  if (message.value("token").toInt() != FToken) return;   // from a movie loaded before
  const QString type = message.value("t").toString();
  if (type == "fscommand") {
    if (FCallbacks.FSCommand) FCallbacks.FSCommand(message.value("c").toString(), message.value("a").toString());
  } else if (type == "state") {
    const QStringList parts = message.value("s").toString().split(' ');
    if (parts.size() != 2) return;
    FFrames = FMovieFrames;   // the agent answers: the frames are known, if they were not yet
    // The page counts frames from 1: for example, "7 1" gives frame 6, playing. With no known
    // frames the frame clamps to 0.
    FFrame = std::clamp(parts[0].toInt() - 1, 0, std::max(FFrames - 1, 0));
    FPlaying = parts[1] == "1";
  } else if (type == "ready") {
    // Without its frame agent (not yet, or never) the movie's frames are not known.
    if (!message.value("agent").toBool(true)) FFrames = FFrame = 0;
    OnReady();
  } else if (type == "error") {
    Fail(Said(QT_TRANSLATE_NOOP("Flash", "Проигрыватель роликов Flash не смог показать ролик:"), FFileName));
  }
}

void TRuffleEngine::OnReady() {
  // Runs once per load: Fail also sets FReady, so a "ready" arriving after a failure does nothing.
  if (FReady) return;
  FReady = true;
  FTimeout.stop();
  if (FWantedFrame) GotoFrame(*FWantedFrame);
  // The wanted frame goes first because GotoFrame stops playback; an explicit play request asked
  // for afterwards then takes effect.
  if (FWantedPlaying) *FWantedPlaying ? Play() : Stop();
  FWantedFrame.reset();
  FWantedPlaying.reset();
  if (FCallbacks.Ready) FCallbacks.Ready();
}

// Reported after the call that led here has returned, so that no callback
// comes while the control is still inside Load.
void TRuffleEngine::Fail(const QString& message) {
  FTimeout.stop();
  FPlaying = false;
  Run("kvUnload()");
  // Ready is reported only if it had not been reported before, so a caller waiting for ready is
  // not left waiting; setting FReady makes any later OnReady do nothing.
  const bool wasReady = std::exchange(FReady, true);
  const int token = FToken;
  QTimer::singleShot(0, this, [this, message, wasReady, token] {
    // If another Load has started since, this report belongs to the earlier movie and is dropped.
    if (token != FToken) return;
    if (FCallbacks.Failed) FCallbacks.Failed(message);
    if (!wasReady && FCallbacks.Ready) FCallbacks.Ready();
  });
}

}  // namespace kv
