#include "skSkinLink.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <map>
#include <memory>

#include "PlayerLook.h"
#include "pack/gPack.h"
#include "platform/KeyLooks.h"
#include "platform/PackBitmap.h"
#include "platform/TextCodec.h"
#include "platform/Translation.h"
#include "util/Cp1251.h"
#include "util/FillArgs.h"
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
    if (!PackFileExists(coursePath)) return {{}, TrText("SkinLink", "такого файла в курсе нет")};
    TPack bytes;
    if (!LoadPackFile(coursePath, bytes)) return {{}, TrText("SkinLink", "это не рисунок, или он слишком велик")};
    // A picture of a format its name tells, whose header shows a size within
    // the limits, is copied as the course has it: its header is all that has
    // to be read now. Any other has to decode here, and is written as PNG.
    const char* format = PictureFormatOf(coursePath);
    const std::string_view view = bytes.View();
    const bool asItIs = format && WithinPictureLimits(view, format);
    QImage image;
    if (!asItIs) {
      qint64 budget = static_cast<qint64>(kPictureAllocationLimitMb) << 20;
      image = DecodePicture(view, format, budget);
      if (image.isNull()) return {{}, TrText("SkinLink", "это не рисунок, или он слишком велик")};
    }
    if (!FFolder) FFolder = std::make_unique<QTemporaryDir>();
    const QString file = FFolder->filePath(QString::number(FFiles.size()) + "." + (asItIs ? format : "PNG"));
    QFile copy(file);
    const bool written = asItIs ? copy.open(QIODevice::WriteOnly) &&
                                      copy.write(view.data(), static_cast<qint64>(view.size())) ==
                                          static_cast<qint64>(view.size())
                                : image.save(file, "PNG");
    if (!FFolder->isValid() || !written)
      return {{}, TrText("SkinLink", "его копию не удалось записать во временную папку")};
    return {file.toStdString(), {}};
  }

  std::unique_ptr<QTemporaryDir> FFolder;
  std::map<std::string, TSkinPicture> FFiles;
};

TSkinPictures& Pictures() {
  static TSkinPictures pictures;
  return pictures;
}

// Qt has no parse errors to ask for: it says a sheet did not parse only as a
// warning, while it polishes a widget that wears the sheet. The watch listens
// for that warning meanwhile and passes every other message on.
class TParseWatch {
 public:
  TParseWatch() {
    Failed() = false;
    Previous() = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
      if (text.startsWith("Could not parse")) Failed() = true;
      else if (Previous()) Previous()(type, context, text);
    });
  }
  ~TParseWatch() { qInstallMessageHandler(Previous()); }
  TParseWatch(const TParseWatch&) = delete;
  TParseWatch& operator=(const TParseWatch&) = delete;

  static bool& Failed() {
    static bool failed = false;
    return failed;
  }

 private:
  static QtMessageHandler& Previous() {
    static QtMessageHandler previous = nullptr;
    return previous;
  }
};

// Qt's verdict on each sheet it has parsed in this run: true when it took it.
std::map<std::string, bool>& Verdicts() {
  static std::map<std::string, bool> verdicts;
  return verdicts;
}

bool QtRefused(const std::string& sheet) {
  const auto known = Verdicts().find(sheet);
  return known != Verdicts().end() && !known->second;
}

}  // namespace

bool QtAcceptsThemeLink(const TThemeLink& link) {
  if (!link.Usable()) return false;
  const auto known = Verdicts().find(link.Sheet.Sheet);
  if (known != Verdicts().end()) return known->second;
  TParseWatch watch;
  {
    QWidget probe;
    probe.setStyleSheet(QString::fromStdString(link.Sheet.Sheet));
    probe.ensurePolished();
  }
  return Verdicts()[link.Sheet.Sheet] = !TParseWatch::Failed();
}

namespace {

}  // namespace

TThemeLink LoadThemeLink(const std::string& path) {
  TThemeLink link;
  link.File = StripProgramFolder(path);
  if (!PackFileExists(path)) return link;
  TPack bytes;
  if (!LoadPackFile(path, bytes)) {
    link.Sheet.Fault = FillArgs(TrText("SkinLink", "он больше %1 МБ"), {std::to_string(kMaxSkinBytes >> 20)});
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
  checked.emplace(std::move(key), link.Sheet);
  return link;
}

std::vector<std::string> ThemeLinkMessages(const TThemeLink& link) {
  std::vector<std::string> messages;
  const std::string fault =
      !link.Sheet.Fault.empty() || !QtRefused(link.Sheet.Sheet) ? link.Sheet.Fault
                                                                : TrText("SkinLink", "Qt не может разобрать эту таблицу стилей");
  if (!fault.empty())
    messages.push_back(FillArgs(TrText("SkinLink", "Файл оформления %1 не удаётся прочитать: %2."), {link.File, fault}));
  for (const TDroppedUrl& dropped : link.Sheet.Dropped)
    messages.push_back(
        dropped.Url.empty()
            ? FillArgs(TrText("SkinLink", "Файл оформления %1: свойство %2 не взято: %3."),
                       {link.File, dropped.Property, dropped.Reason})
            : FillArgs(TrText("SkinLink", "Файл оформления %1: рисунок %2 не взят: %3."), {link.File, dropped.Url, dropped.Reason}));
  return messages;
}

bool ApplyThemeLink(QWidget* widget, const TThemeLink& link) {
  if (!link.Usable() || QtRefused(link.Sheet.Sheet)) return false;
  // The first widget to wear a sheet is where Qt parses it, not a widget made
  // only for that: polished at once, under watch, and undressed if Qt refused
  // the sheet. A widget that wears a skin already, or a sheet held back by
  // high contrast, is no place to try it.
  const bool tried = Verdicts().count(link.Sheet.Sheet) > 0;
  if (tried || !SkinShowsOn(widget) || widget->property(kSkinProperty).isValid()) {
    if (!QtAcceptsThemeLink(link)) return false;
    DressWithSkin(widget, link.File, link.Sheet.Sheet);
    return true;
  }
  TParseWatch watch;
  DressWithSkin(widget, link.File, link.Sheet.Sheet);
  widget->ensurePolished();
  Verdicts()[link.Sheet.Sheet] = !TParseWatch::Failed();
  if (!TParseWatch::Failed()) return true;
  UndressSkin(widget);
  return false;
}

}  // namespace kv
