// An environment variable set for the life of a test.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace kv::test {

// Sets an environment variable while it lives.
class TEnvironment {
 public:
  TEnvironment(const char* name, const QByteArray& value)
      : FName(name), FOld(qgetenv(name)), FHadOld(qEnvironmentVariableIsSet(name)) {
    qputenv(name, value);
  }
  ~TEnvironment() {
    if (FHadOld)
      qputenv(FName, FOld);
    else
      qunsetenv(FName);
  }
  TEnvironment(const TEnvironment&) = delete;
  TEnvironment& operator=(const TEnvironment&) = delete;

 private:
  const char* FName;
  QByteArray FOld;
  bool FHadOld;
};

}  // namespace kv::test
