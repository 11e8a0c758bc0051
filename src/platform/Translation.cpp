/*
 * Keeps one process-wide translator, loaded from the player's resources unless the user prefers
 * Russian; Tr asks it directly and falls back to the Russian source text. LoadPlayerTranslation
 * must run before InstallTranslations for the English translation to be registered with the
 * application.
 */
#include "Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "TextCodec.h"

namespace kv {
namespace {

// Empty, and so translating nothing, until a translation is loaded.
QTranslator& PlayerTranslator() {
  static QTranslator translator;
  return translator;
}

}  // namespace

// ["de-DE", "ru-RU", "en-US"] gives true, since German decides nothing; ["en-GB", "ru"] gives
// false.
bool PrefersRussian(const QStringList& uiLanguages) {
  for (const QString& name : uiLanguages) {
    const QLocale::Language language = QLocale(name).language();
    if (language == QLocale::Russian) return true;
    if (language == QLocale::English) return false;
  }
  return false;
}

void LoadPlayerTranslation() {
  if (PrefersRussian(QLocale::system().uiLanguages())) return;
  (void)PlayerTranslator().load(QStringLiteral(":/translations/kvarnel_en.qm"));
}

void InstallTranslations() {
  // Empty means either Russian is preferred or loading failed; Qt's Russian texts are then tried.
  if (!PlayerTranslator().isEmpty()) {
    QCoreApplication::installTranslator(&PlayerTranslator());
    return;
  }
  // Static, because the application keeps only a pointer to an installed translator.
  static QTranslator qt;
  if (qt.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&qt);
}

// The translator is asked directly, not through the application, which may
// not exist yet.
QString Tr(const char* context, const char* text) {
  const QString translated = PlayerTranslator().translate(context, text);
  // An empty result means no translation was found.
  return translated.isEmpty() ? QString::fromUtf8(text) : translated;
}

std::string TrText(const char* context, const char* text) { return FromQString(Tr(context, text)); }

}  // namespace kv
