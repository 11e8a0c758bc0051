#include "SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "TextCodec.h"
#include "util/Cp1251.h"

namespace kv {
namespace {

// A group name is one level: the settings would take "/" for nesting.
QString GroupOf(const std::string& key) {
  QString group = ToQString(LowerCase(key));
  group.replace('/', '\\');
  return group;
}

QString NameOf(const std::string& name) { return ToQString(LowerCase(name)); }

}  // namespace

QString TSettingsStore::FilePath() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return QDir(folder).filePath("kvarnel/kvarnel.ini");
}

TSettingsStore::TSettingsStore(const std::string& key) : FKey(key) { Open(); }

TSettingsStore::~TSettingsStore() = default;

void TSettingsStore::Open() {
  const QString file = FilePath();
  QDir().mkpath(QFileInfo(file).absolutePath());
  FSettings = std::make_unique<QSettings>(file, QSettings::IniFormat);
  // The settings parse sections as they are first asked for: asking for
  // every key now shows any fault of the file at once.
  FSettings->allKeys();
  FIgnored = FSettings->status() != QSettings::NoError;
  FSettings->beginGroup(GroupOf(FKey));
}

std::optional<std::string> TSettingsStore::Read(const std::string& name) {
  if (FIgnored) return std::nullopt;
  const QVariant value = FSettings->value(NameOf(name));
  if (!value.isValid()) return std::nullopt;
  return FromQString(value.toString());
}

void TSettingsStore::Write(const std::string& name, const std::string& value) {
  // What a broken file held is dropped, not carried into the new one.
  if (FIgnored && !FReplacing) {
    FReplacing = true;
    FSettings.reset();
    QFile::remove(FilePath());
    Open();
  }
  FSettings->setValue(NameOf(name), ToQString(value));
}

void TSettingsStore::Remove(const std::string& name) {
  if (!FIgnored) FSettings->remove(NameOf(name));
}

bool TSettingsStore::Flush() {
  FSettings->sync();
  return FSettings->status() == QSettings::NoError;
}

}  // namespace kv
