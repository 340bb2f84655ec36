#include "core/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>

#include <signal.h>
#include <cerrno>

namespace narabe {

namespace {

// A folder where the program's own files can be kept: its data folder is
// already there and writable, or the program's help pages stand beside it
// (a build tree) and the folder itself is writable.
bool keepsItsFiles(const QString& folder) {
  const QFileInfo data(QDir(folder).filePath(QStringLiteral("data")));
  if (data.isDir()) return data.isWritable();
  return QFileInfo(helpDirOf(folder)).isDir() && QFileInfo(folder).isWritable();
}

}  // namespace

QString programFolder() {
  const QString home = qEnvironmentVariable("NARABE_HOME");
  if (!home.isEmpty()) return QDir(home).absolutePath();
  const QString exe = QCoreApplication::applicationDirPath();
  if (keepsItsFiles(exe)) return exe;
  // Installed: the user's own data folder.
  QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
  if (xdg.isEmpty()) xdg = QDir::home().filePath(QStringLiteral(".local/share"));
  return QDir(xdg).filePath(QStringLiteral("narabe"));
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

QString helpFolderBeside(const QString& executableFolder) {
  const QString own = QDir::cleanPath(helpDirOf(QDir(executableFolder).absolutePath()));
  if (QFileInfo(own).isDir()) return own;
  // The pages an installation put under share/narabe/help.
  return QDir::cleanPath(
      QDir(executableFolder).absoluteFilePath(QStringLiteral("../share/narabe/help")));
}

QString helpFolder() {
  return helpFolderBeside(QCoreApplication::applicationDirPath());
}

QString lockFilePath(const QString& dataDir) {
  return QDir(dataDir).filePath(QStringLiteral("narabe.lock"));
}

bool folderInUse(const QString& dataDir) {
  QLockFile lock(lockFilePath(dataDir));
  qint64 pid = 0;
  QString host;
  QString app;
  if (!lock.getLockInfo(&pid, &host, &app)) return false;
  if (host != QSysInfo::machineHostName()) return true;
  return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

}  // namespace narabe
