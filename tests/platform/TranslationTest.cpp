// The language the player speaks, and the English translation it carries.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include "platform/Translation.h"

namespace kv {
namespace {

TEST(Translation, TheFirstLanguageThePlayerSpeaksDecides) {
  const struct {
    QStringList UiLanguages;
    bool Russian;
  } cases[] = {
      {{"ru-RU", "ru-Cyrl-RU", "ru"}, true},
      {{"en-US", "en"}, false},
      {{"C"}, false},                      // the C and POSIX locales
      {{}, false},
      {{"uk", "uk-UA", "ru", "en"}, true}, // a Ukrainian who reads Russian next
      {{"de-DE", "en", "ru"}, false},
      {{"de-DE"}, false},                  // neither: English
  };
  for (const auto& c : cases) EXPECT_EQ(PrefersRussian(c.UiLanguages), c.Russian) << c.UiLanguages.join(",").toStdString();
}

// The "%1".."%9" of a text.
QSet<QString> Markers(const QString& text) {
  QSet<QString> markers;
  static const QRegularExpression marker("%[1-9]");
  for (const QRegularExpressionMatch& match : marker.globalMatch(text)) markers.insert(match.captured());
  return markers;
}

// A translation that lost a "%1" would drop the file name from its message;
// one left empty would show nothing.
TEST(Translation, EveryEnglishTextIsThereWithTheValuesOfItsSource) {
  QFile file(KV_TRANSLATIONS "/kvarnel_en.ts");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  QString source;
  int messages = 0;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"source") source = xml.readElementText();
    if (xml.name() != u"translation") continue;
    const bool unfinished = xml.attributes().value("type") == u"unfinished";
    const QString translation = xml.readElementText();
    ++messages;
    EXPECT_FALSE(unfinished) << source.toStdString();
    EXPECT_FALSE(translation.trimmed().isEmpty()) << source.toStdString();
    EXPECT_EQ(Markers(translation), Markers(source)) << source.toStdString();
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_GT(messages, 0);
}

}  // namespace
}  // namespace kv
