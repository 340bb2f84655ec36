#include "core/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace narabe {

namespace {

WriteObserver observer = nullptr;

// The suffix an atomic write gives its temporary file; mkstemp fills the Xs.
constexpr char kTemporarySuffix[] = ".narabe-XXXXXX";

QString systemReason(int error) {
  return QString::fromLocal8Bit(std::strerror(error));
}

int closeQuietly(int fd) {
  return ::close(fd);
}

// Keeps the target's permission bits; a new file gets the usual ones.
void copyMode(int fd, const QByteArray& target) {
  struct stat st {};
  if (::stat(target.constData(), &st) == 0) {
    ::fchmod(fd, st.st_mode & 07777);
    return;
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
}

bool writeAll(int fd, const QByteArray& bytes) {
  const char* p = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    p += n;
    left -= n;
  }
  return true;
}

bool syncData(int fd) {
#if defined(_POSIX_SYNCHRONIZED_IO) && _POSIX_SYNCHRONIZED_IO > 0
  return ::fdatasync(fd) == 0;
#else
  return ::fsync(fd) == 0;
#endif
}

// The rename itself must reach the disk too; a folder that cannot be synced
// (some file systems refuse) still holds the renamed file.
void syncFolder(const QByteArray& folder) {
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  closeQuietly(fd);
}

}  // namespace

namespace {

FileRead openDataFile(const QString& path, bool readBytes) {
  FileRead result;
  const QByteArray native = QFile::encodeName(path);
  // O_NONBLOCK: a FIFO in place of a data file must not hang the program.
  const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return result;
    result.state = FileRead::State::Unreadable;
    result.reason = systemReason(error);
    return result;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    result.state = FileRead::State::Unreadable;
    result.reason = systemReason(errno);
  } else if (S_ISDIR(st.st_mode)) {
    result.state = FileRead::State::Unreadable;
    result.reason = systemReason(EISDIR);
  } else if (!S_ISREG(st.st_mode)) {
    result.state = FileRead::State::Unreadable;
    result.reason = QString::fromUtf8("通常のファイルではありません。");
  } else if (st.st_size > kMaxDataFileBytes) {
    result.state = FileRead::State::TooLarge;
  } else if (!readBytes) {
    result.state = FileRead::State::Ok;
  } else {
    // The size may change while reading; never take more than the limit.
    QByteArray bytes(static_cast<qsizetype>(st.st_size), Qt::Uninitialized);
    qsizetype used = 0;
    for (;;) {
      if (used == bytes.size()) {
        if (bytes.size() > kMaxDataFileBytes) break;
        bytes.resize(std::min<qsizetype>(bytes.size() + 65536, kMaxDataFileBytes + 1));
      }
      const ssize_t n = ::read(fd, bytes.data() + used, static_cast<size_t>(bytes.size() - used));
      if (n < 0) {
        if (errno == EINTR) continue;
        result.state = FileRead::State::Unreadable;
        result.reason = systemReason(errno);
        break;
      }
      if (n == 0) break;
      used += n;
    }
    if (result.state != FileRead::State::Unreadable) {
      bytes.truncate(used);
      if (used > kMaxDataFileBytes) {
        result.state = FileRead::State::TooLarge;
      } else {
        result.state = FileRead::State::Ok;
        result.bytes = std::move(bytes);
      }
    }
  }
  closeQuietly(fd);
  return result;
}

}  // namespace

FileRead readDataFile(const QString& path) {
  return openDataFile(path, true);
}

FileRead probeDataFile(const QString& path) {
  return openDataFile(path, false);
}

Notice unreadableNotice(const QString& path, const QString& reason) {
  const QString crlf = QStringLiteral("\r\n");
  return caution(QString::fromUtf8("データファイルを読み込めませんでした。") + crlf +
                 QDir::toNativeSeparators(path) + crlf + reason + crlf +
                 QString::fromUtf8("プログラムを終了します。データは変更していません。"));
}

Notice failedWriteNotice(const QString& path) {
  return caution(QString::fromUtf8("データを保存できませんでした。") + QStringLiteral("\r\n") +
                 QDir::toNativeSeparators(path) + QStringLiteral("\r\n") +
                 QString::fromUtf8("ディスクの空きや書き込みの権限を確認して下さい。"));
}

namespace {

// A temporary file beside the target being written: its name and open file.
struct Temporary {
  QByteArray name;
  int fd = -1;
};

// Writes bytes into a new temporary file beside path; a null fd when it
// could not be written (and then nothing is left behind).
Temporary startTemporary(const QString& path, const QByteArray& bytes) {
  const QByteArray target = QFile::encodeName(QFileInfo(path).absoluteFilePath());
  Temporary t{target + kTemporarySuffix, -1};
  const int fd = ::mkostemp(t.name.data(), O_CLOEXEC);
  if (fd < 0) return {};
  copyMode(fd, target);
  if (!writeAll(fd, bytes)) {
    closeQuietly(fd);
    ::unlink(t.name.constData());
    return {};
  }
#ifdef __linux__
  // Starts the disk write now, so that the syncs of a group of files
  // overlap instead of each waiting for its own write.
  ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
  t.fd = fd;
  return t;
}

// Syncs and closes a started temporary file; false (and the file removed)
// when it did not reach the disk.
bool finishTemporary(const QString& path, Temporary& t) {
  bool ok = syncData(t.fd);
  if (ok) announceWriteStep(path, WriteStep::TemporaryWritten);
  ok = closeQuietly(t.fd) == 0 && ok;
  t.fd = -1;
  if (!ok) ::unlink(t.name.constData());
  return ok;
}

void dropTemporary(Temporary& t) {
  if (t.fd >= 0) closeQuietly(t.fd);
  t.fd = -1;
  ::unlink(t.name.constData());
}

// The synced temporary file beside the target, ready to be renamed; empty
// when it could not be written (and then nothing is left behind).
QByteArray writeTemporary(const QString& path, const QByteArray& bytes) {
  Temporary t = startTemporary(path, bytes);
  if (t.fd < 0 || !finishTemporary(path, t)) return {};
  return t.name;
}

// True when the file at path holds exactly bytes, and they are on the disk.
bool sameBytesOnDisk(const QString& path, const QByteArray& bytes) {
  const QByteArray native = QFile::encodeName(QFileInfo(path).absoluteFilePath());
  const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == bytes.size();
  if (same) {
    QByteArray held(bytes.size(), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < held.size()) {
      const ssize_t n = ::read(fd, held.data() + got, static_cast<size_t>(held.size() - got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += n;
    }
    // A file another program left unsynced is synced now.
    same = got == held.size() && held == bytes && syncData(fd);
  }
  closeQuietly(fd);
  return same;
}

// Renames the temporary file over the target; the folder is synced by the
// caller, once for all the files it renames.
bool renameInto(const QByteArray& temporary, const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  if (::rename(temporary.constData(), QFile::encodeName(absolute).constData()) != 0) {
    ::unlink(temporary.constData());
    return false;
  }
  announceWriteStep(path, WriteStep::Renamed);
  return true;
}

QByteArray folderOf(const QString& path) {
  return QFile::encodeName(QFileInfo(QFileInfo(path).absoluteFilePath()).absolutePath());
}

}  // namespace

std::optional<Notice> writeFileAtomically(const QString& path, const QByteArray& bytes) {
  const QByteArray temporary = writeTemporary(path, bytes);
  if (temporary.isEmpty() || !renameInto(temporary, path)) return failedWriteNotice(path);
  syncFolder(folderOf(path));
  return std::nullopt;
}

std::optional<Notice> writeMadeFile(const QString& path, const QByteArray& bytes) {
  if (bytes.isEmpty()) return failedWriteNotice(path);
  return writeFileAtomically(path, bytes);
}

std::optional<Notice> writeFilesAtomically(const QList<FileContent>& files, SameBytes same) {
  QList<QByteArray> folders;
  for (const FileContent& f : files)
    if (!folders.contains(folderOf(f.path))) folders.append(folderOf(f.path));
  // Every temporary is written before the first is synced.
  QList<Temporary> temporaries(files.size());
  const auto dropAll = [&] {
    for (Temporary& t : temporaries)
      if (!t.name.isEmpty()) dropTemporary(t);
  };
  for (qsizetype i = 0; i < files.size(); ++i) {
    if (same == SameBytes::Keep && sameBytesOnDisk(files[i].path, files[i].bytes)) continue;
    temporaries[i] = startTemporary(files[i].path, files[i].bytes);
    if (temporaries[i].fd < 0) {
      dropAll();
      return failedWriteNotice(files[i].path);
    }
  }
  for (qsizetype i = 0; i < files.size(); ++i) {
    if (temporaries[i].name.isEmpty()) continue;
    if (!finishTemporary(files[i].path, temporaries[i])) {
      temporaries[i].name.clear();
      dropAll();
      return failedWriteNotice(files[i].path);
    }
  }
  for (qsizetype i = 0; i < files.size(); ++i) {
    if (temporaries[i].name.isEmpty()) continue;
    if (!renameInto(temporaries[i].name, files[i].path)) {
      for (qsizetype k = i + 1; k < files.size(); ++k)
        if (!temporaries[k].name.isEmpty()) ::unlink(temporaries[k].name.constData());
      for (const QByteArray& folder : folders) syncFolder(folder);
      return failedWriteNotice(files[i].path);
    }
  }
  // Synced even when every file was kept: an earlier interrupted group may
  // have left renames that have not reached the disk yet.
  for (const QByteArray& folder : folders) syncFolder(folder);
  return std::nullopt;
}

std::optional<Notice> placeEmptyFile(const QString& path, const QString& renamed) {
  const QByteArray native = QFile::encodeName(QFileInfo(path).absoluteFilePath());
  if (!renamed.isEmpty() &&
      ::rename(QFile::encodeName(QFileInfo(renamed).absoluteFilePath()).constData(),
               native.constData()) == 0) {
    announceWriteStep(path, WriteStep::Renamed);
    syncFolder(folderOf(path));
    return std::nullopt;
  }
  const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return failedWriteNotice(path);
  // fsync, not fdatasync: the new file's inode is all there is to it.
  // A marker that did not reach the disk stays: one left by an earlier
  // attempt may still stand for working files that are half rewritten.
  bool ok = ::fsync(fd) == 0;
  ok = closeQuietly(fd) == 0 && ok;
  if (!ok) return failedWriteNotice(path);
  announceWriteStep(path, WriteStep::Renamed);
  syncFolder(folderOf(path));
  return std::nullopt;
}

int removeStrayTemporaries(const QString& dir) {
  // This writer's own temporaries, and those of earlier versions of the
  // program's fixed data files.
  static const QRegularExpression ours(QStringLiteral("^.+\\.narabe-[A-Za-z0-9]{6}$"));
  static const QRegularExpression earlier(QStringLiteral(
      "^(day|yobimem|time|teabua|mem|jyoho|opt|ten[123]|kirikae)\\.dat\\.[A-Za-z0-9]{6}$"));
  int removed = 0;
  const QDir folder(dir);
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (!ours.match(name).hasMatch() && !earlier.match(name).hasMatch()) continue;
    if (QFile::remove(folder.filePath(name))) ++removed;
  }
  return removed;
}

void setWriteObserver(WriteObserver o) {
  observer = o;
}

void announceWriteStep(const QString& path, WriteStep step) {
  if (observer) observer(path, step);
}

}  // namespace narabe
