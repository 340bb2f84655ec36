#include "core/paths.h"

#include <QCoreApplication>
#include <QDir>

namespace narabe {

QString programFolder() {
  const QString home = qEnvironmentVariable("NARABE_HOME");
  if (!home.isEmpty()) return QDir(home).absolutePath();
  return QCoreApplication::applicationDirPath();
}

QString dataDirOf(const QString& folder) {
  return QDir(folder).filePath(QStringLiteral("data"));
}
QString filesDirOf(const QString& folder) {
  return QDir(folder).filePath(QStringLiteral("files"));
}
QString helpDirOf(const QString& folder) {
  return QDir(folder).filePath(QStringLiteral("help"));
}

}  // namespace narabe
