#pragma once

#include <QString>

namespace narabe {

// The program folder: NARABE_HOME when set; else the executable's folder when
// it keeps the program's files (as in a build); else $XDG_DATA_HOME/narabe
// (~/.local/share/narabe), as for an installed program. Nothing is created.
QString programFolder();

// Its subfolders: working and store files, saved weeks, help pages.
QString dataDirOf(const QString& programFolder);
QString filesDirOf(const QString& programFolder);
QString helpDirOf(const QString& programFolder);
// Where the help pages are read from: the program folder's help/, else the
// installed share/narabe/help beside the executable's bin/.
QString helpFolder(const QString& programFolder);

}  // namespace narabe
