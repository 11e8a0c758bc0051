// Tests that need widgets share one application object.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // Widgets are drawn offscreen: no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Saved window positions and favourites go to a folder of this run, never
  // to the user's own settings; players the tests start inherit it.
  const QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  // The players they start speak Russian, the language of the courses and of
  // the messages the tests expect, whatever the locale of the machine.
  qputenv("LANGUAGE", "ru");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
