#include "skSkinLink.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <map>
#include <memory>

#include "PlayerLook.h"
#include "pack/gPack.h"
#include "platform/PackBitmap.h"
#include "platform/TextCodec.h"
#include "util/Cp1251.h"
#include "util/skUtils.h"

namespace kv {
namespace {

// Pictures of the course's skins, as PNG files of this run: a sheet can
// only name files, and it must never name one outside the course, so it
// names copies the player made itself.
class TSkinPictures {
 public:
  TSkinPicture Of(const std::string& coursePath) {
    const auto known = FFiles.find(LowerCase(coursePath));
    if (known != FFiles.end()) return known->second;
    TSkinPicture picture = Make(coursePath);
    FFiles.emplace(LowerCase(coursePath), picture);
    return picture;
  }

 private:
  TSkinPicture Make(const std::string& coursePath) {
    if (!PackFileExists(coursePath)) return {{}, Utf8ToCp1251("такого файла в курсе нет")};
    TPack bytes;
    qint64 budget = static_cast<qint64>(kPictureAllocationLimitMb) << 20;
    const QImage image = LoadPackFile(coursePath, bytes)
                             ? DecodePicture(bytes.View(), PictureFormatOf(coursePath), budget)
                             : QImage();
    if (image.isNull()) return {{}, Utf8ToCp1251("это не рисунок, или он слишком велик")};
    if (!FFolder) FFolder = std::make_unique<QTemporaryDir>();
    // A picture of a format its name tells is copied as the course has it,
    // now known to decode within the limits; any other is written as PNG.
    const char* format = PictureFormatOf(coursePath);
    const QString file = FFolder->filePath(QString::number(FFiles.size()) + "." + (format ? format : "PNG"));
    const std::string_view view = bytes.View();
    QFile copy(file);
    const bool written = format ? copy.open(QIODevice::WriteOnly) &&
                                      copy.write(view.data(), static_cast<qint64>(view.size())) ==
                                          static_cast<qint64>(view.size())
                                : image.save(file, "PNG");
    if (!FFolder->isValid() || !written)
      return {{}, Utf8ToCp1251("его копию не удалось записать во временную папку")};
    return {file.toStdString(), {}};
  }

  std::unique_ptr<QTemporaryDir> FFolder;
  std::map<std::string, TSkinPicture> FFiles;
};

TSkinPictures& Pictures() {
  static TSkinPictures pictures;
  return pictures;
}

// Qt has no parse errors to ask for: it says a sheet did not parse only as a warning.
bool QtParses(const QString& sheet) {
  static bool failed = false;
  static QtMessageHandler previous = nullptr;
  failed = false;
  previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith("Could not parse")) failed = true;
    else if (previous) previous(type, context, text);
  });
  {
    QWidget probe;
    probe.setStyleSheet(sheet);
    probe.ensurePolished();
  }
  qInstallMessageHandler(previous);
  return !failed;
}

}  // namespace

TThemeLink LoadThemeLink(const std::string& path) {
  TThemeLink link;
  link.File = StripProgramFolder(path);
  if (!PackFileExists(path)) return link;
  TPack bytes;
  if (!LoadPackFile(path, bytes)) {
    link.Sheet.Fault = Utf8ToCp1251("он больше ") + std::to_string(kMaxSkinBytes >> 20) + Utf8ToCp1251(" МБ");
    return link;
  }
  // Every window names the course's skin: it is checked once a run for the
  // same bytes under the same name, not once for each description.
  static std::map<std::string, TSkinSheet> checked;
  std::string key = path + '\0';
  key.append(bytes.View());
  if (const auto found = checked.find(key); found != checked.end()) {
    link.Sheet = found->second;
    return link;
  }
  link.Sheet = PrepareSkinSheet(bytes.View(), link.File,
                                [](const std::string& coursePath) { return Pictures().Of(coursePath); });
  if (link.Sheet.Fault.empty() && !QtParses(QString::fromStdString(link.Sheet.Sheet))) {
    link.Sheet.Sheet.clear();
    link.Sheet.Fault = Utf8ToCp1251("Qt не может разобрать эту таблицу стилей");
  }
  checked.emplace(std::move(key), link.Sheet);
  return link;
}

std::vector<std::string> ThemeLinkMessages(const TThemeLink& link) {
  const std::string name = Utf8ToCp1251("Файл оформления ") + link.File;
  std::vector<std::string> messages;
  if (!link.Sheet.Fault.empty())
    messages.push_back(name + Utf8ToCp1251(" не удаётся прочитать: ") + link.Sheet.Fault + ".");
  for (const TDroppedUrl& dropped : link.Sheet.Dropped)
    messages.push_back(name +
                       (dropped.Url.empty() ? Utf8ToCp1251(": свойство ") + dropped.Property + Utf8ToCp1251(" не взято: ")
                                            : Utf8ToCp1251(": рисунок ") + dropped.Url + Utf8ToCp1251(" не взят: ")) +
                       dropped.Reason + ".");
  return messages;
}

bool ApplyThemeLink(QWidget* widget, const TThemeLink& link) {
  if (!link.Usable()) return false;
  DressWithSkin(widget, link.File, link.Sheet.Sheet);
  return true;
}

}  // namespace kv
