#include "core/paths.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "core/atomicfile.h"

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

// A folder of the user's alone, for the links to folders with other names:
// the session's runtime folder, else one of its own under /tmp. One that
// another user could change is not used.
QByteArray privateFolder() {
  QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (runtime.isEmpty()) {
    runtime = "/tmp/narabe-" + QByteArray::number(::getuid());
    ::mkdir(runtime.constData(), 0700);
  }
  struct stat st {};
  if (::lstat(runtime.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
      (st.st_mode & 0077) != 0)
    return {};
  return runtime;
}

}  // namespace

QString reachableFolder(const QString& folder) {
  const QByteArray native = encodePath(folder);
  if (QFile::encodeName(QFile::decodeName(native)) == native) return folder;
  const QByteArray runtime = privateFolder();
  if (runtime.isEmpty()) return {};
  // Named after the folder, so that every program on it uses the same link;
  // made under a name of its own and renamed into place, so that a link
  // being made is never half there.
  const QByteArray link =
      runtime + "/narabe-home-" +
      QCryptographicHash::hash(native, QCryptographicHash::Sha256).toHex().left(32);
  const QByteArray made = link + '.' + QByteArray::number(::getpid());
  ::unlink(made.constData());
  if (::symlink(native.constData(), made.constData()) != 0) return {};
  if (::rename(made.constData(), link.constData()) != 0) {
    ::unlink(made.constData());
    return {};
  }
  return QFile::decodeName(link);
}

QString programFolder() {
  const QString home = decodePath(qgetenv("NARABE_HOME"));
  if (!home.isEmpty()) {
    // As a string, not through QDir, which would lose bytes that are no UTF-8.
    const QString folder =
        QDir::cleanPath(home.startsWith(u'/') ? home : QDir::currentPath() + u'/' + home);
    const QByteArray native = encodePath(folder);
    if (QFile::encodeName(QFile::decodeName(native)) == native) return folder;
    // The program makes its folder when it is not there yet; through a link
    // it could not, so a folder in other bytes is made first, as its bytes.
    ::mkdir(native.constData(), 0777);
    const QString reachable = reachableFolder(folder);
    return reachable.isEmpty() ? folder : reachable;
  }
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
