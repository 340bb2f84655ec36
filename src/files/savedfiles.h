#pragma once

#include "core/notice.h"
#include "store/store.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace narabe {

// A saved schedule: the main file (store 1) and, beside it, the companions
// stem + "dt2" (store 2), stem + "dt3" (store 3) and stem + "bak" (the main
// file a save replaced).

// The path up to and including the first "." of the file name (not of the
// folders); a name without a dot gets one.
QString stemOf(const QString& mainPath);
QString companionOf(const QString& mainPath, const char* extension);

// "2009-04-05.dat" for the week of Sunday, April 5, 2009.
QString defaultSaveName(const QDate& sunDay);

// The content check of a main file.
struct ContentCheck {
  bool valid = false;
  QString text;       // the result, as the name box shows it
  QStringList items;  // every item of the file
  QByteArray bytes;   // the file as it was checked
};
ContentCheck checkContent(const QByteArray& bytes);
// The check of the file at path; a missing or unreadable file is not valid,
// with the message to show in `text`.
ContentCheck checkFile(const QString& path);

// A file name the file window takes from its name box, for a file inside
// the folder it shows: no folder part ("/" or "\\"), no control character,
// not "." or "..", not hidden (a leading "."), and no longer than the file
// system allows once encoded.
bool usableFileName(const QString& name);
// Why a name is not usable: "ファイル名が長すぎます。" when only its length is
// at fault, else unusableNameText(); nullopt for a usable name.
std::optional<QString> fileNameRefusal(const QString& name);
QString unusableNameText();  // "このファイル名は使えません。別の名前を入力して下さい。"
QString tooLongNameText();  // "ファイル名が長すぎます。"

// A save name as typed: nullopt (with the refusal in `refusal`) when it is
// empty or blanks only, not usable, or the name of a companion (.dt2, .dt3,
// .bak), which the save itself writes or removes; a name without a "." gets
// ".dat", so that its companions have a stem.
struct SaveName {
  std::optional<QString> name;
  QString refusal;
};
SaveName saveName(const QString& typed);

// Saves the three store files of dataDir under mainPath: an existing main
// file first becomes stem + "bak", then ten1.dat .. ten3.dat are copied to
// the main file and its companions, all written together so that an
// interrupted save leaves no half-saved set (the data folder keeps the
// group's journal). A store that has no file yet leaves no companion (an
// older one of the same name is removed, within the same group).
std::optional<Notice> saveSchedule(const QString& dataDir, const QString& mainPath);

// Opens a checked saved schedule: the main file goes over store 1's file,
// the companions that exist over stores 2 and 3, and the working files are
// rebuilt from store 1, loaded from the check's items with the time
// corrections of the start-up. It is one group of files: a kill leaves it
// wholly old or, after the next start, wholly new. Every file stays as it
// was when the group cannot be written.
struct OpenedSchedule {
  std::optional<Notice> failure;
  Store store;  // store 1 as opened
};
OpenedSchedule openSchedule(const QString& dataDir, const QString& mainPath,
                            const ContentCheck& check);
Store storeFromCheckedFile(const ContentCheck& check);

// True when the name ends in one of a saved set's extensions (.dat, .dt2,
// .dt3, .bak), whatever its case.
bool isSavedSetName(const QString& name);
bool isCompanionName(const QString& name);  // .dt2, .dt3
bool isBackupName(const QString& name);     // .bak

// The refusal of a name typed into 削除, or nullopt: the companions .dt2
// and .dt3 belong to their main file and go only with it.
std::optional<QString> deleteNameRefusal(const QString& name);
// The refusal of an export's or a calendar's file name: a saved set's
// extension would overwrite or shadow a week kept for years.
std::optional<QString> exportNameRefusal(const QString& name);

// Removes the main file and its dt2 and dt3 companions; the backup stays.
// A backup (.bak) is removed alone: its stem names a set that still stands.
std::optional<Notice> deleteSchedule(const QString& mainPath);

}  // namespace narabe
