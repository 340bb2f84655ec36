#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace narabe {

// The modes of the file window.
enum FileMode { ModeOpen = 0, ModeSave = 1, ModeDelete = 2, ModeExport = 3 };

// What the file window shows in a mode.
struct FileWindowSetup {
  QStringList patterns;       // of the file list
  QString listCaption;        // Label1(2)
  QString nameCaption;        // Label1(3)
  QString actionCaption;      // Command1
  bool openShown = false;     // Command2 "開く"
  bool optionsShown = false;  // the text / CSV choice
  bool noteShown = true;      // Label2
  QString nameText;           // Text1
};

// sunDay names the default save name; folderHasDat tells the open mode's
// hint; perMember the default export name.
FileWindowSetup fileWindowSetup(int mode, const QDate& sunDay, bool folderHasDat, bool perMember);

// The open mode's hint for a folder with or without a *.dat file.
QString openHint(bool folderHasDat);

// A file the delete mode takes for the program's own: its name ends in "dat".
bool looksLikeOurs(const QString& path);
QString notOursQuestion();

// The folder a chosen drive leads to: the saved-files folder for the
// program's own volume, else the volume's mount path.
QString driveFolder(const QString& chosenMount, const QString& programMount,
                    const QString& filesDir);

// The export name after a click on "ﾃｷｽﾄﾌｧｲﾙ" (csv false) or "CSVﾌｧｲﾙ".
QString exportTypeSwitch(const QString& name, bool csv);

}  // namespace narabe
