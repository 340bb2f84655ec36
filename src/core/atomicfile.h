#pragma once

#include "core/notice.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace narabe {

// The largest data file a reader takes; the largest real store file is about
// 40 KiB, so anything beyond this is not one of ours.
inline constexpr qint64 kMaxDataFileBytes = 16 * 1024 * 1024;

// One data file as a reader finds it.
struct FileRead {
  enum class State {
    Ok,          // bytes hold the whole file
    Missing,     // there is no such file
    Unreadable,  // it exists but cannot be read: a folder, a device, no permission, I/O error
    TooLarge,    // a regular file beyond kMaxDataFileBytes; bytes stay empty
  };
  State state = State::Missing;
  QByteArray bytes;
  QString reason;  // the system's words, for Unreadable
};

// Reads a regular file whole. Never blocks on a FIFO and never reads past
// kMaxDataFileBytes.
FileRead readDataFile(const QString& path);
// The same checks without reading: Ok, Missing, Unreadable or TooLarge.
FileRead probeDataFile(const QString& path);

// "データファイルを読み込めませんでした。", the path, the reason, and that the
// program ends without changing anything.
Notice unreadableNotice(const QString& path, const QString& reason);

// Replaces the file at path in one step: a temporary file beside it is
// written, every write checked, synced to the disk and closed, then renamed
// over the target. On any failure the temporary file is removed, the old file
// stays as it was and the message to show is returned.
std::optional<Notice> writeFileAtomically(const QString& path, const QByteArray& bytes);
Notice failedWriteNotice(const QString& path);
// The same for bytes just made, such as a PDF: nothing made is a failed write.
std::optional<Notice> writeMadeFile(const QString& path, const QByteArray& bytes);

// Replaces several files as nearly at once as a file system allows: every
// temporary file is written and synced first, and only when all of them
// are on the disk are they renamed, in order. A failure before the first
// rename leaves every old file as it was.
struct FileContent {
  QString path;
  QByteArray bytes;
};
// Keep: a file that already holds exactly these bytes is synced and left in
// place instead of being replaced.
enum class SameBytes { Replace, Keep };
std::optional<Notice> writeFilesAtomically(const QList<FileContent>& files,
                                           SameBytes same = SameBytes::Replace);

// Puts an empty file at path, on the disk when this returns: the file at
// `renamed` becomes it when there is one, else a new file is made.
std::optional<Notice> placeEmptyFile(const QString& path, const QString& renamed = {});

// Removes the temporary files an interrupted atomic write left in dir, and
// nothing else. Returns how many were removed.
int removeStrayTemporaries(const QString& dir);

// Points in an atomic write, for tests that interrupt writes on purpose.
enum class WriteStep { TemporaryWritten, Renamed, Removed };
using WriteObserver = void (*)(const QString& path, WriteStep step);
void setWriteObserver(WriteObserver observer);
// Announces a step to the observer, if any; removal of a file is a step too.
void announceWriteStep(const QString& path, WriteStep step);

}  // namespace narabe
