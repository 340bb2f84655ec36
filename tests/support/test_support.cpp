/*
 * Implements the file helpers shared by the tests and the ReadOnlyFolder guard. Fixture paths are
 * resolved against the NARABE_FIXTURES folder, a macro fixed when the tests are built. writeCp932
 * turns each newline into CR LF before encoding, so tests can write ordinary text. ReadOnlyFolder
 * chooses its method from the effective user id when it is constructed, and its destructor undoes
 * whichever method it used.
 */
#include "support/test_support.h"

#include "core/linerecord.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>
#include <unistd.h>

namespace narabe::test {

QString fixture(const QString& name) {
  return QDir(QString::fromUtf8(NARABE_FIXTURES)).filePath(name);
}

QByteArray readAll(const QString& path) {
  QFile file(path);
  // A file that cannot be opened gives an empty array rather than a failure.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  // Missing parent folders are created first, so tests can write to nested paths in a fresh
  // temporary folder.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  // If the open fails, the ASSERT ends the function before anything is written.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

void writeCp932(const QString& path, const QString& text) {
  QString crlf = text;
  crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  writeBytes(path, encodeCp932(crlf));
}

void copyFolder(const QString& from, const QString& to) {
  QDir().mkpath(to);
  const QDir source(from);
  // Only plain files are copied, not subfolders. QFile::copy does not overwrite, so a file already
  // present at the target is left as it is.
  for (const QString& name : source.entryList(QDir::Files))
    QFile::copy(source.filePath(name), QDir(to).filePath(name));
}

ReadOnlyFolder::ReadOnlyFolder(QString path) : path_(std::move(path)) {
  if (geteuid() != 0) {
    // The owner keeps read and search rights but loses write, which is what makes the folder
    // refuse new entries.
    ok_ = QFile::setPermissions(path_, QFile::ReadOwner | QFile::ExeOwner);
    return;
  }
  // Root ignores the mode; the immutable attribute holds even for root.
  immutable_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) == 0;
  ok_ = immutable_;
}

ReadOnlyFolder::~ReadOnlyFolder() {
  // The destructor gives the owner write permission back, so the folder's contents can be removed
  // again afterwards.
  if (immutable_)
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
  else
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace narabe::test
