#pragma once

#include <QString>

namespace narabe {

// The program folder: NARABE_HOME when set, else the executable's folder.
QString programFolder();

// Its subfolders: working and store files, saved weeks, help pages.
QString dataDirOf(const QString& programFolder);
QString filesDirOf(const QString& programFolder);
QString helpDirOf(const QString& programFolder);

}  // namespace narabe
