/*
 * Hands course files, programs and folder questions to the desktop. HandToDesktop resolves a name,
 * refuses missing files and files outside the course, opens documents, and starts anything else
 * only when allowed and agreed to. Every open, start, run and program lookup goes through one
 * process-wide TDesktop whose empty members fall back to Qt's services; SetDesktop swaps it. The
 * remaining functions adapt Qt's standard paths, storage info, printer info and image writer to
 * the player's string conventions.
 */
#include "SystemServices.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>

#include "TextCodec.h"
#include "Translation.h"
#include "pack/gPack.h"
#include "util/Cp1251.h"
#include "util/DesktopDocument.h"
#include "util/DiskFile.h"
#include "util/FillArgs.h"
#include "util/Messages.h"
#include "util/uUtils.h"

namespace kv {
namespace {

QString NativeOf(const std::string& path) { return QString::fromStdString(NativePathOf(path)); }

// "/home/u/data" becomes "/home/u/data/"; a path already ending in '/' is left alone.
std::string WithSlash(QString path) {
  if (!path.endsWith('/')) path += '/';
  return FromQString(path);
}

// Built on first use and shared by every call; SetDesktop replaces its contents.
TDesktop& Desktop() {
  static TDesktop desktop;
  return desktop;
}

bool DesktopOpen(const QString& file) {
  // An unset std::function tests false, so an empty member falls back to Qt.
  return Desktop().Open ? Desktop().Open(file) : QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

bool DesktopStart(const QString& program, const QStringList& arguments, const QString& folder) {
  return Desktop().Start ? Desktop().Start(program, arguments, folder)
                         : QProcess::startDetached(program, arguments, folder);
}

// Native paths are UTF-8 while the core's messages are Windows-1251.
std::string InMessage(const std::string& native) { return Utf8ToCp1251(native); }

enum class TProgramUse { Refuse, AskFirst };

// The desktop opens documents by their type and would start programs, so a
// course file goes there only as a document, or as a program the user agreed to.
bool HandToDesktop(const std::string& file, const std::string& parameters, TProgramUse programs) {
  const TDiskFile found = LookUpDiskFile(ProgramPath(file));
  if (found.Place == TDiskPlace::Missing) {
    ShowMessage(MissingFileMessage(file));
    return false;
  }
  // A file that exists outside the course folder is refused all the same.
  if (found.Place == TDiskPlace::Outside) {
    ShowMessage(TrText("SystemServices", "Файл лежит вне папки курса и не открывается:") + "\r\n" + InMessage(found.Native));
    return false;
  }
  // Documents open without any question, whatever the program mode.
  if (IsDesktopDocument(found.Native)) return DesktopOpen(QString::fromStdString(found.Native));
  // The real path, links followed: the question names what would really run.
  const QString program = QFileInfo(QString::fromStdString(found.Native)).canonicalFilePath();
  if (programs == TProgramUse::Refuse) {
    ShowMessage(TrText("SystemServices", "Программы по ссылкам не запускаются, открываются только документы:") + "\r\n" +
                FromQString(program));
    return false;
  }
  // A "no" returns false without any further message.
  if (!AskUser(FillArgs(TrText("SystemServices", "Запустить программу %1?"), {FromQString(program)}))) return false;
  // splitCommand splits the parameters with command-line quoting rules, but no shell runs them;
  // the program starts in its own folder.
  if (DesktopStart(program, QProcess::splitCommand(ToQString(parameters)), QFileInfo(program).absolutePath()))
    return true;
  ShowMessage(TrText("SystemServices", "Программа не запустилась:") + "\r\n" + FromQString(program));
  return false;
}

}  // namespace

void ShellOpen(const std::string& file, const std::string& parameters, const std::string& verb) {
  // Only the exact verb "open" leads to asking; any other verb, "Open" or an empty one included,
  // refuses programs.
  HandToDesktop(file, parameters, verb == "open" ? TProgramUse::AskFirst : TProgramUse::Refuse);
}

bool OpenDocument(const std::string& file) { return HandToDesktop(file, std::string(), TProgramUse::Refuse); }

bool StartProgram(const QString& program, const QStringList& arguments) {
  // No folder is passed, so the program's working folder is not chosen here.
  return DesktopStart(program, arguments, QString());
}

TProgramRun RunProgram(const QString& program, const QStringList& arguments) {
  if (Desktop().Run) return Desktop().Run(program, arguments);
  constexpr int kWaitMs = 5000;
  QProcess process;
  // Standard input is the null device, so a tool that reads input gets end-of-file instead of
  // waiting.
  process.setStandardInputFile(QProcess::nullDevice());
  process.start(program, arguments);
  // A program that does not start gives the default run: not timed out, exit code -1.
  if (!process.waitForStarted(kWaitMs)) return {};
  // Each wait is bounded separately, so start, finish and the wait after killing together take up
  // to 15 seconds.
  if (!process.waitForFinished(kWaitMs)) {
    process.kill();
    process.waitForFinished(kWaitMs);
    return {true, -1, {}};
  }
  // A crash reports exit code -1; output is read only after a normal exit.
  if (process.exitStatus() != QProcess::NormalExit) return {};
  return {false, process.exitCode(), process.readAllStandardOutput()};
}

QString FindProgram(const QString& name) {
  return Desktop().FindProgram ? Desktop().FindProgram(name) : QStandardPaths::findExecutable(name);
}

TDesktop SetDesktop(TDesktop desktop) {
  TDesktop old = std::move(Desktop());
  Desktop() = std::move(desktop);
  return old;
}

std::string WindowsFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  // Created at once so callers can write into it straight away.
  QDir().mkpath(folder);
  return WithSlash(folder);
}

std::string SpecialFolder(int folderId) {
  QStandardPaths::StandardLocation location;
  switch (folderId) {
    case 0: location = QStandardPaths::DesktopLocation; break;
    case 5: location = QStandardPaths::DocumentsLocation; break;
    case 26:
    case 28: location = QStandardPaths::GenericDataLocation; break;
    case 39: location = QStandardPaths::PicturesLocation; break;
    // Ids other than these give an empty string; 26 and 28 map to the same location.
    default: return {};
  }
  return FromQString(QStandardPaths::writableLocation(location));
}

// Compares the lowercased file system type; any type not listed, an unknown one included, counts
// as Fixed, and Removable is never returned here.
TDriveKind DriveKind(const std::string& path) {
  const QStorageInfo storage(NativeOf(path));
  const QByteArray type = storage.fileSystemType().toLower();
  if (type == "iso9660" || type == "udf") return TDriveKind::CdRom;
  if (type == "tmpfs" || type == "ramfs") return TDriveKind::RamDisk;
  // The prefix match covers variants such as "nfs4".
  if (type.startsWith("nfs") || type == "cifs" || type == "smb3" || type.startsWith("fuse.sshfs")) return TDriveKind::Network;
  return TDriveKind::Fixed;
}

std::string DefaultPrinterName() { return FromQString(QPrinterInfo::defaultPrinterName()); }

QByteArray BitmapToJpeg(const QImage& image, int quality) {
  if (image.isNull()) return {};
  QByteArray bytes;
  // The JPEG is written into memory through a buffer over the returned array.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "JPEG");
  writer.setQuality(quality);
  writer.write(image);
  return bytes;
}

}  // namespace kv
