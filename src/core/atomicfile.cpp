#include "core/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <iterator>
#include <string_view>

using namespace Qt::StringLiterals;

namespace narabe {

namespace {

WriteObserver observer = nullptr;

// A temporary is ".narabe-", 16 hex digits of its target's name, "-" and six
// random characters (mkstemp's Xs): 31 bytes whatever the target's length.
constexpr char kTemporaryStart[] = ".narabe-";
constexpr char kRandomPart[] = "-XXXXXX";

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

QByteArray encodePath(const QString& path) {
  QByteArray native;
  qsizetype from = 0;
  for (qsizetype i = 0; i < path.size(); ++i) {
    const char16_t c = path[i].unicode();
    if (c < 0xDC80 || c > 0xDCFF) continue;
    if (i > 0 && path[i - 1].isHighSurrogate()) continue;  // half of a real pair
    native += QFile::encodeName(path.mid(from, i - from));
    native += static_cast<char>(c - 0xDC00);
    from = i + 1;
  }
  return native + QFile::encodeName(path.mid(from));
}

QString decodePath(const QByteArray& native) {
  const QString plain = QFile::decodeName(native);
  if (QFile::encodeName(plain) == native) return plain;
  // Takes every well-formed UTF-8 sequence and escapes each other byte.
  QString path;
  const auto* b = reinterpret_cast<const unsigned char*>(native.constData());
  const qsizetype n = native.size();
  for (qsizetype i = 0; i < n;) {
    const unsigned char lead = b[i];
    int length = lead < 0x80                   ? 1
                 : lead >= 0xC2 && lead < 0xE0 ? 2
                 : lead >= 0xE0 && lead < 0xF0 ? 3
                 : lead >= 0xF0 && lead < 0xF5 ? 4
                                               : 0;
    char32_t code = length == 1   ? lead
                    : length == 2 ? lead & 0x1F
                    : length == 3 ? lead & 0x0F
                                  : lead & 0x07;
    for (int k = 1; k < length; ++k) {
      if (i + k >= n || (b[i + k] & 0xC0) != 0x80) {
        length = 0;
        break;
      }
      code = (code << 6) | (b[i + k] & 0x3F);
    }
    const bool sound = length == 1 || (length == 2 && code >= 0x80) ||
                       (length == 3 && code >= 0x800 && (code < 0xD800 || code > 0xDFFF)) ||
                       (length == 4 && code >= 0x10000 && code <= 0x10FFFF);
    if (length > 0 && sound) {
      path += QString::fromUcs4(&code, 1);
      i += length;
    } else {
      path += QChar(char16_t(0xDC00 + lead));
      ++i;
    }
  }
  return path;
}

QString systemReason(int error) {
  const char* text = nullptr;
  switch (error) {
    case EACCES:
    case EPERM:
      text = "アクセスする権限がありません。";
      break;
    case EISDIR:
      text = "ファイルではなくフォルダです。";
      break;
    case ENOSPC:
    case EDQUOT:
      text = "ディスクの空きが足りません。";
      break;
    case ENAMETOOLONG:
      text = "ファイル名が長すぎます。";
      break;
    case EROFS:
      text = "書き込みのできないディスクです。";
      break;
    case ENOENT:
    case ENOTDIR:
      text = "ファイルかフォルダが見つかりません。";
      break;
    case EIO:
      text = "ディスクの読み書きでエラーが起きました。";
      break;
    case ELOOP:
      text = "リンクが多すぎます。";
      break;
    case EMFILE:
    case ENFILE:
      text = "開いているファイルが多すぎます。";
      break;
    case EBUSY:
    case ETXTBSY:
      text = "ファイルが使用中です。";
      break;
    case EFBIG:
      text = "ファイルが大きすぎます。";
      break;
    case EXDEV:
      text = "別のディスクへは移せません。";
      break;
    default:
      return u"システムのエラーです（番号 %1）。"_s.arg(error);
  }
  return QString::fromUtf8(text);
}

namespace {

FileRead openDataFile(const QString& path, bool readBytes) {
  FileRead result;
  const QByteArray native = encodePath(path);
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
    result.reason = u"通常のファイルではありません。"_s;
  } else if (st.st_size > kMaxDataFileBytes) {
    result.state = FileRead::State::TooLarge;
    result.reason = u"ファイルが大きすぎます。"_s;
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
        result.reason = u"ファイルが大きすぎます。"_s;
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

namespace {
FileRead throughPendingGroup(const QString& path, bool readBytes);
}  // namespace

FileRead readDataFile(const QString& path) {
  return throughPendingGroup(path, true);
}

FileRead probeDataFile(const QString& path) {
  return throughPendingGroup(path, false);
}

Notice unreadableNotice(const QString& path, const QString& reason) {
  const QString crlf = QStringLiteral("\r\n");
  return caution(u"データファイルを読み込めませんでした。"_s + crlf +
                 QDir::toNativeSeparators(path) + crlf + reason + crlf +
                 u"プログラムを終了します。データは変更していません。"_s);
}

Notice cannotReadNotice(const QString& path, const QString& reason) {
  const QString crlf = QStringLiteral("\r\n");
  return caution(u"このファイルは読み込めません。"_s + crlf + QDir::toNativeSeparators(path) +
                 crlf + reason);
}

Notice cannotWriteNotice(const QString& path, const QString& reason) {
  const QString crlf = QStringLiteral("\r\n");
  return caution(u"このファイルには書き込めません。"_s + crlf + QDir::toNativeSeparators(path) +
                 crlf + reason);
}

QString readFailureReason(const FileRead& read) {
  if (!read.reason.isEmpty()) return read.reason;
  if (read.state == FileRead::State::Missing) return u"ファイルが見つかりません。"_s;
  return u"ファイルエラーです。"_s;
}

Notice failedWriteNotice(const QString& path, int error) {
  QString advice;
  switch (error) {
    case ENAMETOOLONG:
    case EISDIR:
    case ENOENT:
    case ENOTDIR:
    case EROFS:
      advice = systemReason(error);
      break;
    default:
      advice = u"ディスクの空きや書き込みの権限を確認して下さい。"_s;
      break;
  }
  return caution(u"データを保存できませんでした。"_s + QStringLiteral("\r\n") +
                 QDir::toNativeSeparators(path) + QStringLiteral("\r\n") + advice);
}

QByteArray temporaryPrefixOf(const QByteArray& nativePath) {
  const qsizetype slash = nativePath.lastIndexOf('/');
  const QByteArray folder = slash < 0 ? QByteArray() : nativePath.left(slash + 1);
  const QByteArray name = nativePath.mid(slash + 1);
  // FNV-1a: stable across runs, unlike qHash.
  quint64 h = 14695981039346656037ull;
  for (const char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return folder + kTemporaryStart + QByteArray::number(h, 16).rightJustified(16, '0');
}

namespace {

// A temporary file beside the target being written: its name and open
// file, or the error that stopped it.
struct Temporary {
  QByteArray name;
  int fd = -1;
  int error = 0;
};

QByteArray nativeAbsolute(const QString& path) {
  return encodePath(QFileInfo(path).absoluteFilePath());
}

// A name the file system cannot hold is refused as such, not blamed on the
// disk: the temporary's own name is always short enough.
int nameError(const QByteArray& target) {
  const qsizetype slash = target.lastIndexOf('/');
  const QByteArray folder = slash <= 0 ? QByteArray("/") : target.left(slash);
  long most = ::pathconf(folder.constData(), _PC_NAME_MAX);
  if (most <= 0) most = 255;
  return target.size() - slash - 1 > most ? ENAMETOOLONG : 0;
}

// Writes bytes into a new temporary file beside target; a null fd (and the
// error) when it could not be written, and then nothing is left behind.
Temporary startTemporary(const QByteArray& target, const QByteArray& bytes) {
  if (const int error = nameError(target)) return {{}, -1, error};
  Temporary t{temporaryPrefixOf(target) + kRandomPart, -1, 0};
  const int fd = ::mkostemp(t.name.data(), O_CLOEXEC);
  if (fd < 0) return {{}, -1, errno};
  copyMode(fd, target);
  if (!writeAll(fd, bytes)) {
    const int error = errno;
    closeQuietly(fd);
    ::unlink(t.name.constData());
    return {{}, -1, error ? error : ENOSPC};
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
  if (!ok) t.error = errno;
  if (ok) announceWriteStep(path, WriteStep::TemporaryWritten);
  if (closeQuietly(t.fd) != 0 && ok) {
    ok = false;
    t.error = errno;
  }
  t.fd = -1;
  if (!ok) ::unlink(t.name.constData());
  return ok;
}

void dropTemporary(Temporary& t) {
  if (t.fd >= 0) closeQuietly(t.fd);
  t.fd = -1;
  ::unlink(t.name.constData());
}

// The synced temporary file beside the target, ready to be renamed; no
// name (and the error) when it could not be written.
Temporary writeTemporary(const QString& path, const QByteArray& target, const QByteArray& bytes) {
  Temporary t = startTemporary(target, bytes);
  if (t.fd < 0 || !finishTemporary(path, t)) return {{}, -1, t.error};
  return t;
}

// True when the file at path holds exactly bytes, and they are on the disk.
bool sameBytesOnDisk(const QString& path, const QByteArray& bytes) {
  const QByteArray native = nativeAbsolute(path);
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
    same = got == held.size() && held == bytes;
  }
  closeQuietly(fd);
  return same;
}

// Renames the temporary file over the target; the folder is synced by the
// caller, once for all the files it renames. 0, or the error.
int renameInto(const QByteArray& temporary, const QString& path, const QByteArray& target) {
  if (::rename(temporary.constData(), target.constData()) != 0) {
    const int error = errno;
    ::unlink(temporary.constData());
    return error;
  }
  announceWriteStep(path, WriteStep::Renamed);
  return 0;
}

QByteArray folderOfNative(const QByteArray& target) {
  const qsizetype slash = target.lastIndexOf('/');
  return slash <= 0 ? QByteArray("/") : target.left(slash);
}

QByteArray folderOf(const QString& path) {
  return folderOfNative(nativeAbsolute(path));
}

std::optional<Notice> writeOne(const QString& path, const QByteArray& target,
                               const QByteArray& bytes) {
  const Temporary t = writeTemporary(path, target, bytes);
  if (t.name.isEmpty()) return failedWriteNotice(path, t.error);
  if (const int error = renameInto(t.name, path, target)) return failedWriteNotice(path, error);
  syncFolder(folderOfNative(target));
  return std::nullopt;
}

}  // namespace

std::optional<Notice> writeFileAtomically(const QString& path, const QByteArray& bytes) {
  // A file that already holds these bytes is left as it is: nothing is
  // written or synced.
  if (sameBytesOnDisk(path, bytes)) return std::nullopt;
  return writeOne(path, nativeAbsolute(path), bytes);
}

std::optional<Notice> writeMadeFile(const QString& path, const QByteArray& bytes) {
  if (bytes.isEmpty()) return failedWriteNotice(path);
  removeStrayTemporariesOf(path);
  return writeFileAtomically(path, bytes);
}

namespace {

// Called once every temporary is on the disk and before the first rename;
// a failure drops them all and leaves every old file.
using Commit = std::function<std::optional<Notice>(const QList<Temporary>&)>;

std::optional<Notice> writeTogether(const QList<FileContent>& files, SameBytes same,
                                    const Commit& commit) {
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
    temporaries[i] = startTemporary(nativeAbsolute(files[i].path), files[i].bytes);
    if (temporaries[i].fd < 0) {
      const int error = temporaries[i].error;
      dropAll();
      return failedWriteNotice(files[i].path, error);
    }
  }
  for (qsizetype i = 0; i < files.size(); ++i) {
    if (temporaries[i].name.isEmpty()) continue;
    if (!finishTemporary(files[i].path, temporaries[i])) {
      const int error = temporaries[i].error;
      temporaries[i].name.clear();
      dropAll();
      return failedWriteNotice(files[i].path, error);
    }
  }
  if (commit) {
    if (auto failure = commit(temporaries)) {
      dropAll();
      return failure;
    }
  }
  for (qsizetype i = 0; i < files.size(); ++i) {
    if (temporaries[i].name.isEmpty()) continue;
    if (const int error =
            renameInto(temporaries[i].name, files[i].path, nativeAbsolute(files[i].path))) {
      for (qsizetype k = i + 1; k < files.size(); ++k)
        if (!temporaries[k].name.isEmpty()) ::unlink(temporaries[k].name.constData());
      for (const QByteArray& folder : folders) syncFolder(folder);
      return failedWriteNotice(files[i].path, error);
    }
  }
  // A group whose files all held their bytes already renamed nothing.
  const bool renamed = std::any_of(temporaries.begin(), temporaries.end(),
                                   [](const Temporary& t) { return !t.name.isEmpty(); });
  if (renamed)
    for (const QByteArray& folder : folders) syncFolder(folder);
  return std::nullopt;
}

}  // namespace

std::optional<Notice> writeFilesAtomically(const QList<FileContent>& files, SameBytes same) {
  return writeTogether(files, same, {});
}

std::optional<Notice> placeEmptyFile(const QString& path, const QString& renamed) {
  const QByteArray native = nativeAbsolute(path);
  if (!renamed.isEmpty() &&
      ::rename(nativeAbsolute(renamed).constData(), native.constData()) == 0) {
    announceWriteStep(path, WriteStep::Renamed);
    syncFolder(folderOf(path));
    return std::nullopt;
  }
  const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return failedWriteNotice(path, errno);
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

std::optional<Notice> removeFileDurably(const QString& path) {
  const QByteArray native = nativeAbsolute(path);
  if (::unlink(native.constData()) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return failedWriteNotice(path, errno);
  }
  announceWriteStep(path, WriteStep::Removed);
  syncFolder(folderOfNative(native));
  return std::nullopt;
}

namespace {

bool isRegularFile(const QByteArray& native) {
  struct stat st {};
  return ::lstat(native.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isFolder(const QByteArray& native) {
  struct stat st {};
  return ::stat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Matched by hand rather than by regular expressions: these run at every
// start, and the expression engine's pages and compiled code would stay
// resident for the whole session.
bool isAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool allOf(QByteArrayView s, bool (*test)(char)) {
  return std::all_of(s.begin(), s.end(), test);
}

// The six letters and digits every temporary ends with.
bool isTemporaryTail(QByteArrayView s) {
  return s.size() == 6 && allOf(s, isAsciiAlnum);
}

// This writer's temporaries, whatever they were written for:
// ".narabe-" 16 lower-case hex digits "-" six letters or digits.
bool isTemporaryName(QByteArrayView name) {
  constexpr QByteArrayView head(".narabe-");
  if (name.size() != head.size() + 16 + 1 + 6 || !name.startsWith(head)) return false;
  const QByteArrayView hash = name.sliced(head.size(), 16);
  return allOf(hash, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }) &&
         name[head.size() + 16] == '-' && isTemporaryTail(name.last(6));
}

bool isAscii(QStringView s) {
  return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; });
}

bool isTemporaryName(const QString& name) {
  return isAscii(name) && isTemporaryName(QByteArrayView(name.toLatin1()));
}

// What earlier versions left beside the program's fixed data files:
// "<name>.dat." then "narabe-" or nothing, then six letters or digits.
bool isEarlierTemporary(const QString& name) {
  static constexpr std::string_view stems[] = {
      "day", "yobimem", "time", "teabua", "mem", "jyoho", "opt", "ten1", "ten2", "ten3", "kirikae"};
  if (!isAscii(name)) return false;
  const QByteArray bytes = name.toLatin1();
  const qsizetype dot = bytes.indexOf(".dat.");
  if (dot <= 0) return false;
  const std::string_view stem(bytes.constData(), size_t(dot));
  if (std::find(std::begin(stems), std::end(stems), stem) == std::end(stems)) return false;
  QByteArrayView rest = QByteArrayView(bytes).sliced(dot + 5);
  if (rest.startsWith("narabe-")) rest = rest.sliced(7);
  return isTemporaryTail(rest);
}

}  // namespace

QString groupJournalPath(const QString& journalDir) {
  return QDir(journalDir).filePath(QStringLiteral("ikkatsu.dat"));
}

namespace {

// A journal names files relative to the program folder: the program's own
// names in its data folder (the journal's folder) and plain names in files/
// beside it. Nothing else is ever renamed or removed by a replay, so that a
// program folder received from someone else cannot touch other files, and a
// folder moved between a crash and the restart completes like any other.
constexpr char kDataPrefix[] = "data/";
constexpr char kFilesPrefix[] = "files/";

bool isOwnDataName(const QByteArray& name) {
  static constexpr std::string_view own[] = {
      "day",     "yobimem",  "time",     "teabua",   "mem",      "jyoho",    "opt",
      "rodo",    "kibou",    "ten1",     "ten2",     "ten3",     "genzai2",  "genzai3",
      "kirikae", "kirikae1", "kirikae2", "kirikae3", "hitsuyo1", "hitsuyo2", "hitsuyo3"};
  if (!name.endsWith(".dat")) return false;
  const std::string_view stem(name.constData(), size_t(name.size() - 4));
  return std::find(std::begin(own), std::end(own), stem) != std::end(own);
}

bool isPlainName(const QByteArray& name) {
  return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') &&
         !name.contains('\0');
}

// A real folder, not a link to one.
bool isRealFolder(const QByteArray& native) {
  struct stat st {};
  return ::lstat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

QByteArray journalFolderOf(const QString& journalDir) {
  return encodePath(QDir::cleanPath(QFileInfo(journalDir).absoluteFilePath()));
}

QByteArray filesFolderOf(const QByteArray& journalFolder) {
  return folderOfNative(journalFolder) + "/files";
}

// The name of path relative to the program folder, or empty when a journal
// may not name it.
QByteArray journalName(const QByteArray& journalFolder, const QString& path) {
  const QFileInfo info(path);
  const QByteArray name = encodePath(info.fileName());
  const QByteArray folder = encodePath(QFileInfo(info.absolutePath()).canonicalFilePath());
  const QByteArray data = encodePath(QFileInfo(decodePath(journalFolder)).canonicalFilePath());
  if (folder.isEmpty() || data.isEmpty() || !isRealFolder(journalFolder)) return {};
  if (folder == data && isOwnDataName(name)) return kDataPrefix + name;
  const QByteArray files =
      encodePath(QFileInfo(decodePath(filesFolderOf(journalFolder))).canonicalFilePath());
  if (!files.isEmpty() && folder == files && isPlainName(name)) return kFilesPrefix + name;
  return {};
}

// The file a journal's name stands for, or empty when the name is not one a
// journal may hold or its folder is not a real folder of the program.
QByteArray journalTarget(const QByteArray& journalFolder, const QByteArray& relative) {
  if (relative.startsWith(kDataPrefix)) {
    const QByteArray name = relative.mid(sizeof(kDataPrefix) - 1);
    if (!isOwnDataName(name) || !isRealFolder(journalFolder)) return {};
    return journalFolder + '/' + name;
  }
  if (relative.startsWith(kFilesPrefix)) {
    const QByteArray name = relative.mid(sizeof(kFilesPrefix) - 1);
    const QByteArray files = filesFolderOf(journalFolder);
    if (!isPlainName(name) || !isRealFolder(files)) return {};
    return files + '/' + name;
  }
  return {};
}

constexpr char kJournalHeader[] = "narabe file group 2";

}  // namespace

std::optional<Notice> writeFileGroup(const QString& journalDir, const FileGroup& group,
                                     SameBytes same) {
  for (const FileContent& f : group.files)
    if (isFolder(nativeAbsolute(f.path))) return failedWriteNotice(f.path, EISDIR);
  const QString journal = groupJournalPath(journalDir);
  const QByteArray journalFolder = journalFolderOf(journalDir);
  // A group that reaches outside the program folder (a save to another
  // drive) has no journal; its files are still all synced before the first
  // rename.
  QList<QByteArray> targets;
  QList<QByteArray> removals;
  bool journaled = true;
  for (const FileContent& f : group.files) targets.append(journalName(journalFolder, f.path));
  for (const QString& path : group.removals) removals.append(journalName(journalFolder, path));
  for (const QByteArray& name : targets + removals) journaled = journaled && !name.isEmpty();
  const auto commit = [&](const QList<Temporary>& temporaries) -> std::optional<Notice> {
    QByteArray text = QByteArray(kJournalHeader) + '\n';
    for (qsizetype i = 0; i < group.files.size(); ++i) {
      if (temporaries[i].name.isEmpty()) continue;
      const QByteArray& t = temporaries[i].name;
      text += "R " + t.mid(t.lastIndexOf('/') + 1).toHex() + ' ' + targets[i].toHex() + '\n';
    }
    for (const QByteArray& name : removals) text += "D " + name.toHex() + '\n';
    std::optional<Notice> failure = writeFileAtomically(journal, text);
    if (failure) {
      const QString shown = !group.shownAs.isEmpty() ? group.shownAs
                            : !group.files.isEmpty() ? group.files.first().path
                                                     : journal;
      failure->text.replace(QDir::toNativeSeparators(journal), QDir::toNativeSeparators(shown));
    }
    return failure;
  };
  if (auto failure = writeTogether(group.files, same, journaled ? Commit(commit) : Commit())) {
    // A rename that failed after the journal (the folders were checked, so
    // the disk itself failed) must not be replayed half at the next start.
    if (journaled) removeFileDurably(journal);
    return failure;
  }
  for (const QString& path : group.removals)
    if (auto failure = removeFileDurably(path)) return failure;
  return journaled ? removeFileDurably(journal) : std::nullopt;
}

namespace {

// One renaming (temporary set) or removal of a journal, as native paths.
struct JournalStep {
  QByteArray temporary;  // empty for a removal
  QByteArray target;
};

// The steps of a journal; nullopt when any line names what a journal may
// not, or is not a line of this writer's.
std::optional<QList<JournalStep>> journalSteps(const QByteArray& journalFolder,
                                               const QByteArray& text) {
  QList<QByteArray> lines = text.split('\n');
  if (lines.value(0) != kJournalHeader) return std::nullopt;
  if (lines.last().isEmpty()) lines.removeLast();
  QList<JournalStep> steps;
  for (const QByteArray& line : lines.mid(1)) {
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() == 3 && parts[0] == "R") {
      const QByteArray name = QByteArray::fromHex(parts[1]);
      const QByteArray target = journalTarget(journalFolder, QByteArray::fromHex(parts[2]));
      const QByteArray temporary = folderOfNative(target) + '/' + name;
      if (target.isEmpty() || !isPlainName(name) ||
          !temporary.startsWith(temporaryPrefixOf(target) + '-') ||
          !isTemporaryName(QByteArrayView(name)))
        return std::nullopt;
      steps.append(JournalStep{temporary, target});
    } else if (parts.size() == 2 && parts[0] == "D") {
      const QByteArray target = journalTarget(journalFolder, QByteArray::fromHex(parts[1]));
      if (target.isEmpty()) return std::nullopt;
      steps.append(JournalStep{{}, target});
    } else {
      return std::nullopt;
    }
  }
  return steps;
}

// What readers see instead of the disk while a group is pending: a target
// reads as its temporary, a removed file as missing.
struct PendingView {
  QHash<QByteArray, QByteArray> renamed;
  QSet<QByteArray> removed;
};
std::optional<PendingView> pendingView;

QByteArray cleanNative(const QString& path) {
  return encodePath(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

}  // namespace

std::optional<Notice> finishFileGroup(const QString& journalDir, bool* finished) {
  if (finished) *finished = false;
  const QString journal = groupJournalPath(journalDir);
  const FileRead read = readDataFile(journal);
  if (read.state != FileRead::State::Ok) return std::nullopt;
  const QByteArray journalFolder = journalFolderOf(journalDir);
  const std::optional<QList<JournalStep>> steps = journalSteps(journalFolder, read.bytes);
  if (!steps) {
    // Not carried out at all: kept aside for whoever wants to look at it.
    const QString aside = journal + QStringLiteral(".bad");
    ::rename(nativeAbsolute(journal).constData(), nativeAbsolute(aside).constData());
    syncFolder(journalFolder);
    return caution(
        u"前回の保存の記録に、このプログラムのファイル以外が書かれて"
        "いました。その記録は実行せずに、名前を変えて残しました。"_s +
        QStringLiteral("\r\n") + QDir::toNativeSeparators(aside));
  }
  QList<QByteArray> folders;
  for (const JournalStep& step : *steps) {
    bool done = false;
    if (!step.temporary.isEmpty()) {
      done = isRegularFile(step.temporary) &&
             ::rename(step.temporary.constData(), step.target.constData()) == 0;
      if (done) announceWriteStep(decodePath(step.target), WriteStep::Renamed);
    } else {
      done = isRegularFile(step.target) && ::unlink(step.target.constData()) == 0;
      if (done) announceWriteStep(decodePath(step.target), WriteStep::Removed);
    }
    if (done && !folders.contains(folderOfNative(step.target)))
      folders.append(folderOfNative(step.target));
  }
  for (const QByteArray& folder : folders) syncFolder(folder);
  removeFileDurably(journal);
  if (finished) *finished = true;
  return std::nullopt;
}

namespace {

FileRead throughPendingGroup(const QString& path, bool readBytes) {
  if (pendingView) {
    const QByteArray native = cleanNative(path);
    if (pendingView->removed.contains(native)) return FileRead{};
    if (const auto it = pendingView->renamed.constFind(native); it != pendingView->renamed.cend())
      return openDataFile(decodePath(*it), readBytes);
  }
  return openDataFile(path, readBytes);
}

}  // namespace

void readThroughPendingGroup(const QString& journalDir) {
  pendingView.reset();
  if (journalDir.isEmpty()) return;
  const FileRead read = readDataFile(groupJournalPath(journalDir));
  if (read.state != FileRead::State::Ok) return;
  const auto steps = journalSteps(journalFolderOf(journalDir), read.bytes);
  if (!steps) return;  // the start would set it aside: the disk is what it shows
  PendingView view;
  for (const JournalStep& step : *steps) {
    if (step.temporary.isEmpty()) {
      view.removed.insert(step.target);
      view.renamed.remove(step.target);
    } else if (isRegularFile(step.temporary)) {
      view.renamed.insert(step.target, step.temporary);
      view.removed.remove(step.target);
    }
  }
  pendingView = std::move(view);
}

int removeStrayTemporaries(const QString& dir) {
  // This writer's own temporaries, and those earlier versions left of the
  // program's fixed data files; never a name a user could have chosen.
  int removed = 0;
  const QDir folder(dir);
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (!isTemporaryName(name) && !isEarlierTemporary(name)) continue;
    if (QFile::remove(folder.filePath(name))) ++removed;
  }
  return removed;
}

void removeStrayTemporariesOf(const QString& path) {
  const QByteArray prefix = temporaryPrefixOf(nativeAbsolute(path));
  const qsizetype slash = prefix.lastIndexOf('/');
  const QByteArray folder = slash <= 0 ? QByteArray("/") : prefix.left(slash);
  const QByteArray stem = prefix.mid(slash + 1) + '-';
  DIR* dir = ::opendir(folder.constData());
  if (!dir) return;
  QList<QByteArray> strays;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name.startsWith(stem) && isTemporaryName(QByteArrayView(name)))
      strays.append(folder + '/' + name);
  }
  ::closedir(dir);
  for (const QByteArray& stray : strays)
    if (isRegularFile(stray)) ::unlink(stray.constData());
}

void setWriteObserver(WriteObserver o) {
  observer = o;
}

void announceWriteStep(const QString& path, WriteStep step) {
  if (observer) observer(path, step);
}

}  // namespace narabe
