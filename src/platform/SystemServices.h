// Services of the desktop the player runs on: handing course files to it,
// starting programs, folders, the default printer, the wallpaper, JPEG encoding.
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

// Where files reach the desktop, replaceable so that tests record instead of
// opening anything. Paths are native; an empty member is the real desktop.
struct TDesktop {
  std::function<bool(const QString& file)> Open;
  std::function<bool(const QString& program, const QStringList& arguments, const QString& folder)> Start;
};
// Installs the desktop and returns the one it replaces.
TDesktop SetDesktop(TDesktop desktop);

// Where the player may keep files of its own (the place of the Windows folder), ending in '/'.
std::string WindowsFolder();

// The folder for a shell folder id (26: the user's application data); empty when unknown.
std::string SpecialFolder(int folderId);

// The kind of the file system a course path lies on.
TDriveKind DriveKind(const std::string& path);

// Empty when no default printer is set.
std::string DefaultPrinterName();

// Makes the picture the desktop wallpaper where the desktop offers a way to;
// false when it does not.
bool SetWallpaper(const std::string& picturePath, bool tile);

// JPEG bytes of the picture at the given quality; empty for a null picture.
QByteArray BitmapToJpeg(const QImage& image, int quality);

}  // namespace kv
