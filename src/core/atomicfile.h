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
  QString reason;  // why, in Japanese, for Unreadable and TooLarge
};

// A path as the system's bytes and back. Bytes that are no UTF-8 (a name
// made on another system) pass through as the lone surrogates U+DC80 ..
// U+DCFF, so that such a name is written back exactly as it was given.
QByteArray encodePath(const QString& path);
QString decodePath(const QByteArray& native);

// Reads a regular file whole. Never blocks on a FIFO and never reads past
// kMaxDataFileBytes.
FileRead readDataFile(const QString& path);
// The same checks without reading: Ok, Missing, Unreadable or TooLarge.
FileRead probeDataFile(const QString& path);

// "データファイルを読み込めませんでした。", the path, the reason, and that the
// program ends without changing anything: only for the working files.
Notice unreadableNotice(const QString& path, const QString& reason);
// "このファイルは読み込めません。" / "このファイルには書き込めません。", the path
// and the reason: for any other file, where the program goes on.
Notice cannotReadNotice(const QString& path, const QString& reason);
Notice cannotWriteNotice(const QString& path, const QString& reason);
// The reason of a failed read as cannotReadNotice shows it.
QString readFailureReason(const FileRead& read);
// A system error number in Japanese words.
QString systemReason(int error);

// Replaces the file at path in one step: a temporary file beside it is
// written, every write checked, synced to the disk and closed, then renamed
// over the target. On any failure the temporary file is removed, the old file
// stays as it was and the message to show is returned. A file that already
// holds exactly these bytes is left alone: nothing is written or synced.
std::optional<Notice> writeFileAtomically(const QString& path, const QByteArray& bytes);
// "データを保存できませんでした。", the path, and what to check; a name the
// file system cannot hold is said to be too long.
Notice failedWriteNotice(const QString& path, int error = 0);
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
// Keep: a file that already holds exactly these bytes is left in place
// instead of being replaced; a group that changes nothing syncs nothing.
enum class SameBytes { Replace, Keep };
std::optional<Notice> writeFilesAtomically(const QList<FileContent>& files,
                                           SameBytes same = SameBytes::Replace);

// Puts an empty file at path, on the disk when this returns: the file at
// `renamed` becomes it when there is one, else a new file is made.
std::optional<Notice> placeEmptyFile(const QString& path, const QString& renamed = {});

// Removes a file, on the disk when this returns; a missing file is no failure.
std::optional<Notice> removeFileDurably(const QString& path);

// A group of files that must change together across a crash: every
// temporary is written and synced, then a journal in journalDir (the data
// folder) names each temporary with its target and each file to remove,
// relative to the program folder; a group reaching outside the data folder
// and the files folder beside it goes without a journal; the renames and
// removals follow, and the journal goes last. finishFileGroup at the next
// start completes a group whose journal reached the disk; without the
// journal the temporaries are strays and every old file stays.
struct FileGroup {
  QList<FileContent> files;
  QStringList removals;
  // What a failed journal write names instead of the journal, which the
  // user never chose (the set saved or opened); empty: the first file.
  QString shownAs;
};
std::optional<Notice> writeFileGroup(const QString& journalDir, const FileGroup& group,
                                     SameBytes same = SameBytes::Replace);
// Completes the group a kill interrupted (*finished set when there was
// one). A journal naming anything but the program's own files is not
// carried out: it is renamed aside (".bad") and the message says so.
std::optional<Notice> finishFileGroup(const QString& journalDir, bool* finished = nullptr);
QString groupJournalPath(const QString& journalDir);
// For a process that only reads (narabe-cli): from now on the readers see
// the files as the next start will leave them once it completes the group
// pending in journalDir, without anything being written. An empty
// journalDir ends it.
void readThroughPendingGroup(const QString& journalDir);

// The name of the temporary file an atomic write puts beside path, without
// its random part: a hidden name no user would choose, short enough for a
// target of any length the file system allows.
QByteArray temporaryPrefixOf(const QByteArray& nativePath);
// Removes the temporary files an interrupted atomic write left in dir, and
// nothing else. Returns how many were removed.
int removeStrayTemporaries(const QString& dir);
// Removes the temporaries an interrupted write of path left beside it.
void removeStrayTemporariesOf(const QString& path);

// Points in an atomic write, for tests that interrupt writes on purpose.
enum class WriteStep { TemporaryWritten, Renamed, Removed };
using WriteObserver = void (*)(const QString& path, WriteStep step);
void setWriteObserver(WriteObserver observer);
// Announces a step to the observer, if any; removal of a file is a step too.
void announceWriteStep(const QString& path, WriteStep step);

}  // namespace narabe
