// The player's own texts in the user's language. They are written in Russian;
// every other language reads the English translation carried in the player.
// Course text is never translated: it is the course author's.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

namespace kv {

// Whether the user reads Russian rather than English: the first language of
// the user's list (most wanted first) that the player speaks decides; a list
// with neither (a "C" locale among them) gets English.
bool PrefersRussian(const QStringList& uiLanguages);

// Loads the translation the system locale asks for. Needs no application
// object, so that the command line's help and errors speak the user's language.
void LoadPlayerTranslation();

// Once the application exists: the translation serves
// QCoreApplication::translate as well (the Flash plugin's texts), and when the
// player speaks Russian, Qt's own texts (the standard buttons of its dialogs)
// are Russian too, if Qt's translations are installed.
void InstallTranslations();

// `text` (UTF-8, Russian) in the user's language. `context` groups the texts
// of one part of the player for the translator.
QString Tr(const char* context, const char* text);

// The same, as Windows-1251 bytes for the messages of the core.
std::string TrText(const char* context, const char* text);

}  // namespace kv
