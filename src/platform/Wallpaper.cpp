/*
 * Sets a picture as the desktop wallpaper by running a desktop-specific tool. SetWallpaper reads
 * XDG_CURRENT_DESKTOP, gets candidate tools and calls from PlanWallpaper, takes the first
 * installed tool and runs the calls; for a listing-based plan it first runs the listing call and
 * has XfceWallpaperCalls derive the real calls from its output. SetPictureAsWallpaper saves the
 * picture as a new PNG in the application's data folder, sets it, then keeps or deletes files
 * depending on whether any setting took it. Failures come back as translated messages, success as
 * an empty string.
 */
#include "Wallpaper.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <utility>

#include "SystemServices.h"
#include "TextCodec.h"
#include "Translation.h"
#include "WallpaperPlan.h"
#include "util/Cp1251.h"
#include "util/FillArgs.h"

namespace kv {
namespace {

QStringList ArgumentsOf(const TWallpaperCall& call) {
  QStringList arguments;
  for (const std::string& argument : call.Arguments) arguments << QString::fromStdString(argument);
  return arguments;
}

// A failure before any setting was touched.
TWallpaperResult Stopped(TWallpaperOutcome outcome, std::string detail = {}) { return {outcome, std::move(detail), false}; }

// The first of the tool's names that is installed, with its full path.
QString InstalledTool(const std::vector<std::string>& names) {
  // Names are tried in the plan's order, so an earlier name wins when several are installed.
  for (const std::string& name : names) {
    const QString path = FindProgram(QString::fromStdString(name));
    if (!path.isEmpty()) return path;
  }
  return {};
}

// Runs the calls in order and stops at the first essential one that fails.
TWallpaperResult RunCalls(const QString& tool, const std::string& toolName, const std::vector<TWallpaperCall>& calls) {
  // Changed records any successful call, even when a later essential call fails, so the caller
  // knows the desktop took the new file.
  TWallpaperResult result;
  for (const TWallpaperCall& call : calls) {
    const TProgramRun run = RunProgram(tool, ArgumentsOf(call));
    if (run.ExitCode == 0 && !run.TimedOut) {
      result.Changed = true;
      continue;
    }
    // A failed non-essential call is skipped and not reported.
    if (!call.Essential) continue;
    result.Outcome = run.TimedOut ? TWallpaperOutcome::ToolTimedOut : TWallpaperOutcome::ToolFailed;
    result.Detail = toolName;
    return result;
  }
  return result;
}

std::string ReasonOf(const TWallpaperResult& result) {
  // Details such as tool and desktop names are UTF-8, the messages Windows-1251.
  const std::string detail = Utf8ToCp1251(result.Detail);
  switch (result.Outcome) {
    case TWallpaperOutcome::Set: break;
    case TWallpaperOutcome::UnknownDesktop: return TrText("Wallpaper", "не удалось определить рабочий стол.");
    case TWallpaperOutcome::UnsupportedDesktop:
      return FillArgs(TrText("Wallpaper", "рабочий стол «%1» не поддерживается."), {detail});
    case TWallpaperOutcome::ToolMissing: return FillArgs(TrText("Wallpaper", "не найдена программа %1."), {detail});
    case TWallpaperOutcome::ToolFailed:
      return FillArgs(TrText("Wallpaper", "программа %1 завершилась с ошибкой."), {detail});
    case TWallpaperOutcome::ToolTimedOut:
      return FillArgs(TrText("Wallpaper", "программа %1 не ответила вовремя."), {detail});
    case TWallpaperOutcome::NothingToSet:
      return FillArgs(TrText("Wallpaper", "программа %1 не нашла ни одного фона."), {detail});
  }
  // Set leaves the switch through break and gets an empty reason.
  return {};
}

std::string Failure(const std::string& reason) {
  return FillArgs(TrText("Wallpaper", "Не удалось сделать рисунок фоном рабочего стола: %1"), {reason});
}

// Also the pattern KeepOnly matches, so every saved wallpaper carries it.
const QString kFilePrefix = "wallpaper-";

// A desktop rereads a wallpaper only when its file name changes, so each
// picture gets a name of its own; only the one in use is kept.
void KeepOnly(QDir& folder, const QString& kept) {
  // Every other prefixed PNG, including ones from earlier runs, is deleted.
  for (const QString& name : folder.entryList({kFilePrefix + "*.png"}, QDir::Files))
    if (name != kept) folder.remove(name);
}

}  // namespace

TWallpaperResult SetWallpaper(const QString& picturePath, bool tile) {
  const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP").trimmed();
  // A session that does not name its desktop stops here before any tool is sought.
  if (desktop.isEmpty()) return Stopped(TWallpaperOutcome::UnknownDesktop);
  const std::string path = picturePath.toStdString();
  const TWallpaperPlan plan = PlanWallpaper(desktop.toStdString(), path, tile);
  if (plan.Tools.empty()) return Stopped(TWallpaperOutcome::UnsupportedDesktop, desktop.toStdString());
  const QString tool = InstalledTool(plan.Tools);
  // When no tool is installed, the plan's first name is reported.
  if (tool.isEmpty()) return Stopped(TWallpaperOutcome::ToolMissing, plan.Tools.front());
  const std::string toolName = QFileInfo(tool).fileName().toStdString();
  if (!plan.FromListing) return RunCalls(tool, toolName, plan.Calls);

  // The plan's first call only lists; it does not count toward Changed.
  const TProgramRun listing = RunProgram(tool, ArgumentsOf(plan.Calls.front()));
  if (listing.TimedOut || listing.ExitCode != 0)
    return Stopped(listing.TimedOut ? TWallpaperOutcome::ToolTimedOut : TWallpaperOutcome::ToolFailed, toolName);
  // The listing's output decides which settings the real calls change.
  const std::vector<TWallpaperCall> calls = XfceWallpaperCalls(listing.Output.toStdString(), path, tile);
  if (calls.empty()) return Stopped(TWallpaperOutcome::NothingToSet, toolName);
  return RunCalls(tool, toolName, calls);
}

std::string SetPictureAsWallpaper(const QImage& picture) {
  if (picture.isNull()) return Failure(TrText("Wallpaper", "рисунок не загружен."));
  QDir folder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  folder.mkpath(".");
  QString name;
  // The name starts empty, so the body runs at least once; when wallpaper-<ms>.png exists, the
  // stamp grows by one until a free name is found.
  for (qint64 stamp = QDateTime::currentMSecsSinceEpoch(); name.isEmpty() || folder.exists(name); ++stamp)
    name = kFilePrefix + QString::number(stamp) + ".png";
  const QString file = folder.filePath(name);
  if (!picture.save(file, "PNG")) {
    // A failed save may leave a partial file behind, so it is removed.
    folder.remove(name);
    return Failure(FillArgs(TrText("Wallpaper", "не удалось записать файл %1."), {FromQString(QDir::toNativeSeparators(file))}));
  }
  // Pictures set from here are never tiled.
  const TWallpaperResult result = SetWallpaper(file, false);
  // Until some setting took the new file, the desktop still shows the old one.
  if (result.Changed)
    KeepOnly(folder, name);
  else
    folder.remove(name);
  // Any outcome other than Set gives a failure message, even when some setting did take the file.
  return result.Outcome == TWallpaperOutcome::Set ? std::string() : Failure(ReasonOf(result));
}

}  // namespace kv
