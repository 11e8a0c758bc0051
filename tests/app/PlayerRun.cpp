/*
 * Runs the player executable offscreen on a script written to a temporary folder, then returns the
 * JSON state the player dumps. Object picks one object out of such a dump by window description
 * and object name. The temporary folder is removed when RunTour returns, so the dump is read
 * before the return.
 */
#include "PlayerRun.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

namespace kv::test {

QJsonObject RunTour(const QString& script, QString& errors, const QString& course, const QString& config,
                    const QStringList& options, int* exitCode) {
  QTemporaryDir dir;
  const QString dump = dir.filePath("dump.json");
  QFile file(dir.filePath("tour.txt"));
  file.open(QIODevice::WriteOnly);
  // The appended dump line makes the script's last step write the player's state to dump.json
  // inside the temporary folder.
  file.write((script + "\ndump " + dump + "\n").toUtf8());
  file.close();
  QProcess player;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  // Without a config, this subfolder has not been created yet, so saved settings start empty. A
  // caller's folder lets settings carry over from one run to the next.
  environment.insert("XDG_CONFIG_HOME", config.isEmpty() ? dir.filePath("config") : config);
  player.setProcessEnvironment(environment);
  QStringList arguments = QStringList{"--script", file.fileName()} + options;
  // The course goes first, giving for example: course, --script, the path of tour.txt, then the
  // options.
  if (!course.isEmpty()) arguments.prepend(course);
  player.start(KV_PLAYER, arguments);
  const bool finished = player.waitForFinished(60000);
  if (!finished) player.kill();
  errors = QString::fromUtf8(player.readAllStandardError());
  if (exitCode)
    *exitCode = finished && player.exitStatus() == QProcess::NormalExit ? player.exitCode() : -1;
  QFile result(dump);
  result.open(QIODevice::ReadOnly);
  // A missing or unparsable dump gives an empty object.
  return QJsonDocument::fromJson(result.readAll()).object();
}

QJsonObject Object(const QJsonObject& dump, const QString& description, const QString& name) {
  // Returns the first match in dump order.
  for (const QJsonValue& window : dump["windows"].toArray())
    if (window.toObject()["description"] == description)
      for (const QJsonValue& object : window.toObject()["objects"].toArray())
        if (object.toObject()["name"] == name) return object.toObject();
  return {};
}

}  // namespace kv::test
