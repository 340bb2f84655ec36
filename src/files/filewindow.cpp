/*
 * Builds what the file window shows in each of its four modes, plus the small rules behind its
 * name box and buttons. fileWindowSetup fills a FileWindowSetup from the mode, the week's Sunday
 * and two flags. The other functions give the open hint, the delete mode's ownership check, the
 * folder a chosen drive leads to and the export name after a type switch.
 */
#include "files/filewindow.h"

#include "files/savedfiles.h"

using namespace Qt::StringLiterals;

namespace narabe {

QString openHint(bool folderHasDat) {
  return folderHasDat ? u"ファイルを選んで、内容確認ボタンをクリックして下さい。"_s
                      : u"有効なデータファイルはありません。"_s;
}

FileWindowSetup fileWindowSetup(int mode, const QDate& sunDay, bool folderHasDat, bool perMember) {
  FileWindowSetup s;
  // Patterns, options and note follow an exact ModeExport test, but any unlisted mode takes the
  // default captions and name below.
  const bool exporting = mode == ModeExport;
  s.patterns = exporting ? QStringList{QStringLiteral("*.txt"), QStringLiteral("*.csv"),
                                       QStringLiteral("*.bak")}
                         : QStringList{QStringLiteral("*.dat"), QStringLiteral("*.bak")};
  s.listCaption =
      exporting ? u"ファイルリスト(*.txt *.csv *.bak)"_s : u"ファイルリスト(*.dat *.bak)"_s;
  s.openShown = mode == ModeOpen;
  s.optionsShown = exporting;
  s.noteShown = !exporting;
  switch (mode) {
    case ModeOpen:
      s.nameCaption = u"内容表示"_s;
      s.actionCaption = u"内容確認"_s;
      s.nameText = openHint(folderHasDat);
      break;
    case ModeSave:
      s.nameCaption = u"保存するファイル名"_s;
      s.actionCaption = u"保存"_s;
      s.nameText = defaultSaveName(sunDay);
      break;
    case ModeDelete:
      s.nameCaption = u"削除するファイル名"_s;
      // The delete mode leaves nameText empty.
      s.actionCaption = u"削除"_s;
      break;
    default:
      s.nameCaption = u"保存するファイル名"_s;
      s.actionCaption = u"保存"_s;
      // For the week of 5 April 2009 this gives "2009-04-05", then the per-member or weekday word,
      // then ".txt".
      s.nameText = sunDay.toString(QStringLiteral("yyyy-MM-dd")) +
                   (perMember ? u"個人"_s : u"曜日"_s) + QStringLiteral(".txt");
      break;
  }
  return s;
}

bool looksLikeOurs(const QString& path) {
  // A save's backup is ours too.
  return path.endsWith(QStringLiteral("dat")) || path.endsWith(QStringLiteral(".bak"));
}

QString notOursQuestion() {
  return u"このプログラム用のファイルではないと思われます。削除してもいいですか？"_s;
}

QString driveFolder(const QString& chosenMount, const QString& programMount,
                    const QString& filesDir) {
  // The mount paths are compared as exact strings.
  return chosenMount == programMount ? filesDir : chosenMount;
}

QString exportTypeSwitch(const QString& typed, bool csv) {
  QString name = typed.trimmed();
  if (name.isEmpty()) return csv ? u"無題.csv"_s : u"無題.txt"_s;
  // Only a trailing ".csv" or ".txt" is swapped, case-sensitively: "a.csv" with csv false becomes
  // "a.txt". Other names pass unchanged, and a blank name gets the untitled default of the chosen
  // type.
  if (!csv && name.endsWith(QStringLiteral(".csv")))
    name = name.left(name.size() - 4) + QStringLiteral(".txt");
  else if (csv && name.endsWith(QStringLiteral(".txt")))
    name = name.left(name.size() - 4) + QStringLiteral(".csv");
  return name;
}

}  // namespace narabe
