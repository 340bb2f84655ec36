#pragma once

#include <QString>

namespace narabe {

// The program folder: NARABE_HOME when set (taken as the system's bytes);
// else the executable's folder when
// it keeps the program's files (as in a build); else $XDG_DATA_HOME/narabe
// (~/.local/share/narabe), as for an installed program. Nothing is created,
// except a NARABE_HOME in other bytes than UTF-8 (see reachableFolder).
QString programFolder();

// A name for folder that Qt's file classes can open. Qt reads and writes
// names as UTF-8; a folder named in other bytes (as decodePath escapes them)
// is reached through a link, private to the user, whose own name is plain.
// Every file under it is then the folder's own file. Empty when no such link
// can be made; folder itself when its name needs none.
QString reachableFolder(const QString& folder);

// Its subfolders: working and store files, saved weeks, help pages.
QString dataDirOf(const QString& programFolder);
QString filesDirOf(const QString& programFolder);
QString helpDirOf(const QString& programFolder);
// Where the help pages and the manual are read from: they belong to the
// program, not to the data, so whatever the program folder is, they are
// help/ beside the executable (a build), else the installed
// share/narabe/help beside its bin/, as a clean absolute path.
QString helpFolderBeside(const QString& executableFolder);
QString helpFolder();

// The lock by which one program owns a program folder at a time.
QString lockFilePath(const QString& dataDir);
// True when a running program holds the folder's lock. A lock of another
// machine (a shared folder) counts as held.
bool folderInUse(const QString& dataDir);

}  // namespace narabe
