#include "files/filewindow.h"

#include "files/savedfiles.h"

namespace narabe {

namespace {

QString u8(const char* s) {
  return QString::fromUtf8(s);
}

}  // namespace

QString openHint(bool folderHasDat) {
  return folderHasDat ? u8("ファイルを選んで、内容確認ボタンをクリックして下さい。")
                      : u8("有効なデータファイルはありません。");
}

FileWindowSetup fileWindowSetup(int mode, const QDate& sunDay, bool folderHasDat, bool perMember) {
  FileWindowSetup s;
  const bool exporting = mode == ModeExport;
  s.patterns = exporting ? QStringList{QStringLiteral("*.txt"), QStringLiteral("*.csv"),
                                       QStringLiteral("*.bak")}
                         : QStringList{QStringLiteral("*.dat"), QStringLiteral("*.bak")};
  s.listCaption =
      exporting ? u8("ファイルリスト(*.txt *.csv *.bak)") : u8("ファイルリスト(*.dat *.bak)");
  s.openShown = mode == ModeOpen;
  s.optionsShown = exporting;
  s.noteShown = !exporting;
  switch (mode) {
    case ModeOpen:
      s.nameCaption = u8("内容表示");
      s.actionCaption = u8("内容確認");
      s.nameText = openHint(folderHasDat);
      break;
    case ModeSave:
      s.nameCaption = u8("保存するファイル名");
      s.actionCaption = u8("保存");
      s.nameText = defaultSaveName(sunDay);
      break;
    case ModeDelete:
      s.nameCaption = u8("削除するファイル名");
      s.actionCaption = u8("削除");
      break;
    default:
      s.nameCaption = u8("保存するファイル名");
      s.actionCaption = u8("保存");
      s.nameText = sunDay.toString(QStringLiteral("yyyy-MM-dd")) +
                   (perMember ? u8("個人") : u8("曜日")) + QStringLiteral(".txt");
      break;
  }
  return s;
}

bool looksLikeOurs(const QString& path) {
  // A save's backup is ours too.
  return path.endsWith(QStringLiteral("dat")) || path.endsWith(QStringLiteral(".bak"));
}

QString notOursQuestion() {
  return u8("このプログラム用のファイルではないと思われます。削除してもいいですか？");
}

QString driveFolder(const QString& chosenMount, const QString& programMount,
                    const QString& filesDir) {
  return chosenMount == programMount ? filesDir : chosenMount;
}

QString exportTypeSwitch(const QString& typed, bool csv) {
  QString name = typed.trimmed();
  if (name.isEmpty()) return csv ? u8("無題.csv") : u8("無題.txt");
  if (!csv && name.endsWith(QStringLiteral(".csv")))
    name = name.left(name.size() - 4) + QStringLiteral(".txt");
  else if (csv && name.endsWith(QStringLiteral(".txt")))
    name = name.left(name.size() - 4) + QStringLiteral(".csv");
  return name;
}

}  // namespace narabe
