// Services of the desktop the player runs on: handing course files to it,
// starting programs, folders, the default printer, JPEG encoding.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <string>

class QImage;

namespace kv {

enum class TDriveKind { Fixed, CdRom, Removable, Network, RamDisk };

// The "run" command and help files: hands a course file (a relative name is
// taken in the course folder) to the desktop. A document opens in the
// desktop's program for it. Anything else is a program: with the verb "open"
// the user is asked first, with its full path, and only on yes it starts with
// `parameters` as its arguments (split like a command line, never through a
// shell) in its own folder; with another verb it is refused. A file outside
// the course folder is refused with a message and never opened; a missing
// one gets the missing-file message.
void ShellOpen(const std::string& file, const std::string& parameters, const std::string& verb);

// Links on pages and the page to edit: hands a course document to the
// desktop. A program is refused with a message, never asked about; so is a
// file outside the course folder; a missing one gets the missing-file
// message. True when the document was handed over.
bool OpenDocument(const std::string& file);

// Starts a program the user named in their own settings (the HTML editor)
// with these arguments, never through a shell. False when it did not start.
bool StartProgram(const QString& program, const QStringList& arguments);

// How a program the player waited for ended.
struct TProgramRun {
  bool TimedOut = false;  // it was stopped for taking too long
  int ExitCode = -1;      // 0 is success; -1 when it did not start or crashed
  QByteArray Output;      // what it wrote to its standard output
};

// Where files reach the desktop, replaceable so that tests record instead of
// opening anything. Paths are native; an empty member is the real desktop.
struct TDesktop {
  std::function<bool(const QString& file)> Open;
  std::function<bool(const QString& program, const QStringList& arguments, const QString& folder)> Start;
  // Runs a program and waits a few seconds at most for it to end.
  std::function<TProgramRun(const QString& program, const QStringList& arguments)> Run;
  // The full path of an installed program; empty when there is none.
  std::function<QString(const QString& name)> FindProgram;
};
// Installs the desktop and returns the one it replaces.
TDesktop SetDesktop(TDesktop desktop);

// The desktop's Run and FindProgram: a program that does not end within a
// few seconds is stopped, so a hung tool never hangs the player.
TProgramRun RunProgram(const QString& program, const QStringList& arguments);
QString FindProgram(const QString& name);

// Where the player may keep files of its own (the place of the Windows folder), ending in '/'.
std::string WindowsFolder();

// The folder for a shell folder id (26: the user's application data); empty when unknown.
std::string SpecialFolder(int folderId);

// The kind of the file system a course path lies on.
TDriveKind DriveKind(const std::string& path);

// Empty when no default printer is set.
std::string DefaultPrinterName();

// JPEG bytes of the picture at the given quality; empty for a null picture.
QByteArray BitmapToJpeg(const QImage& image, int quality);

}  // namespace kv
