/*
 * Runs the file window for opening, saving, deleting and exporting schedule files. A drive combo,
 * a folder list and a file list pick a folder and a file, and a name box carries the chosen name
 * or a result text. The mode that showMode stores in op_cl decides the captions, the file
 * patterns, what a file click does and which action command1 runs. setFolder rebuilds the folder
 * list and then the file list, so every change of drive or folder goes through it. The drive list
 * is refilled only when its popup opens, and every save, delete, export or open of a file passes
 * pathInFolder first.
 */
#include "ui/files/files.h"

#include "core/paths.h"
#include "files/export.h"
#include "files/savedfiles.h"
#include "session/session.h"
#include "store/storefile.h"
#include "ui/common/controls.h"
#include "ui/common/look.h"
#include "ui/common/mainview.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>

using namespace Qt::StringLiterals;

namespace narabe::ui {

namespace {

// Volumes that hold files: the root and real devices, no pseudo file systems.
QStringList mountedVolumes() {
  QStringList mounts;
  // Invalid entries are skipped. A volume is kept only if it is the root or its device path starts
  // with "/dev/", so mounts with any other device name are left out.
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    if (!v.isValid()) continue;
    const bool device = v.device().startsWith("/dev/");
    if (v.isRoot() || device) mounts.append(v.rootPath());
  }
  // Two entries can share a root path; only one drive item is kept for it.
  mounts.removeDuplicates();
  return mounts;
}

// The drive list: the drives are listed when it is opened, not with the
// window, as listing them asks every mounted file system.
class DriveList : public DropDown {
 public:
  using DropDown::DropDown;
  // Runs just before the popup opens; when it is empty the popup shows the items as they stand.
  std::function<void()> beforePopup;
  void showPopup() override {
    if (beforePopup) beforePopup();
    DropDown::showPopup();
  }
};

}  // namespace

Files::Files(Session& session, MainView& view, const Platform& platform)
    : SubWindow(session, view, platform, {"files", u"ファイル操作"_s, 7815, 3630}),
      volumes_(mountedVolumes) {
  build();
}

void Files::build() {
  label(this, "Label1_0", "ドライブリスト", twipsRect(240, 120, 2055, 240));
  auto* drives = new DriveList(this);
  // Each opening asks for the volumes again and refills the combo, keeping the drive chosen now if
  // it is still listed. Until the first opening, mounts_ is empty and only the program's volume is
  // offered.
  drives->beforePopup = [this] {
    mounts_ = volumes_();
    fillDrives(drive1_->currentData().toString());
  };
  drive1_ = drives;
  drive1_->setObjectName(QStringLiteral("Drive1"));
  drive1_->setGeometry(twipsRect(240, 360, 2055, 300));
  drive1_->setFont(designFont(msGothic(), 9));
  // activated is emitted only on a user's choice, so the setCurrentIndex calls in fillDrives and
  // chooseDrive never re-enter chooseDrive.
  connect(drive1_, &QComboBox::activated, this,
          [this](int i) { chooseDrive(drive1_->itemData(i).toString()); });

  label(this, "Label1_1", "ディレクトリリスト", twipsRect(240, 960, 2055, 240));
  dir1_ = new QListWidget(this);
  dir1_->setObjectName(QStringLiteral("Dir1"));
  dir1_->setGeometry(twipsRect(240, 1200, 2055, 1980));
  dir1_->setFont(designFont(msGothic(), 9));
  // Each item's UserRole holds an absolute folder path, for the ancestor rows as well as the
  // subfolder rows, so activating any row navigates there.
  connect(dir1_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { setFolder(item->data(Qt::UserRole).toString()); });

  listCaption_ =
      label(this, "Label1_2", "ファイルリスト(*.dat *.bak)", twipsRect(3000, 120, 3600, 240));
  file1_ = new QListWidget(this);
  file1_->setObjectName(QStringLiteral("File1"));
  file1_->setGeometry(twipsRect(2880, 360, 2295, 1890));
  file1_->setFont(designFont(msGothic(), 9));
  // The item text is the bare file name; fileClicked joins it to folder_ where it needs a path.
  connect(file1_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { fileClicked(item->text()); });

  nameCaption_ = label(this, "Label1_3", "内容表示", twipsRect(3000, 2520, 2880, 240));
  text1_ = edit(this, "Text1", twipsRect(2880, 2760, 4695, 270), false);
  text1_->setText(u"内容確認ボタンをクリックして下さい。"_s);
  note_ = label(this, "Label2", "※３店舗分のデータをまとめて処理します。",
                twipsRect(3000, 3240, 4575, 240));

  command1_ = button(this, QStringLiteral("Command1"), "内容確認", twipsRect(6000, 360, 975, 375));
  command2_ = button(this, QStringLiteral("Command2"), "開く", twipsRect(6000, 960, 975, 375));
  QPushButton* close =
      button(this, QStringLiteral("Command3"), "閉じる", twipsRect(6000, 1560, 975, 375));
  connect(command1_, &QPushButton::clicked, this, &Files::command1);
  connect(command2_, &QPushButton::clicked, this, &Files::openSchedule);
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  textOption_ = new QRadioButton(u"ﾃｷｽﾄﾌｧｲﾙ"_s, this);
  textOption_->setObjectName(QStringLiteral("Option1_0"));
  // Both options stand clear of the name box below them.
  textOption_->setGeometry(twipsRect(6000, 2040, 1575, 300));
  csvOption_ = new QRadioButton(u"CSVﾌｧｲﾙ"_s, this);
  csvOption_->setObjectName(QStringLiteral("Option1_1"));
  csvOption_->setGeometry(twipsRect(6000, 2400, 1575, 300));
  // A click on either option rebuilds the name box's text through exportTypeSwitch, from the
  // current text and from whether CSV is now checked.
  for (QRadioButton* option : {textOption_, csvOption_}) {
    option->setFont(designFont(msGothic(), 9));
    connect(option, &QRadioButton::clicked, this,
            [this] { setName(exportTypeSwitch(text1_->text(), csvOption_->isChecked())); });
  }
}

QString Files::filesDir() const {
  return filesDirOf(session_.programFolder());
}

QString Files::programVolume() const {
  return QStorageInfo(session_.programFolder()).rootPath();
}

// The program's own volume is always offered, and it goes to the front when the last scan missed
// it. If `current` is not among the items, the program's volume is chosen. For example, a USB
// mount that has vanished since the last scan falls back to the program's drive.
void Files::fillDrives(const QString& current) {
  drive1_->clear();
  QStringList mounts = mounts_;
  const QString own = programVolume();
  if (!mounts.contains(own)) mounts.prepend(own);
  for (const QString& mount : mounts) drive1_->addItem(mount, mount);
  const int at = drive1_->findData(current);
  drive1_->setCurrentIndex(at >= 0 ? at : drive1_->findData(own));
}

void Files::openFromMenu(int mode) {
  // Other sub-windows are closed first, so none of them edits data while a file is opened, saved
  // or deleted.
  closeWindows({"timeinputb", "copy", "Form2", "member", "weekset", "yobisyukei"});
  // Every store file must hold the latest data before it is saved or
  // replaced; a store that cannot be filed stops here.
  if (!view_.selectStore(session_.current())) return;
  // Only opening asks for confirmation. A "No" shows the advice and leaves the window unshown.
  if (mode == ModeOpen &&
      platform_.messages.ask(u"ファイルを開くと最新のデータが、ファイルで読み込んだデータに変わり"
                             "ます。大丈夫ですか？"_s,
                             u"注意"_s, Icon::Warning, Buttons::YesNo) != Answer::Yes) {
    warn(
        u"最新のデータを保存しておきたいときは、「ファイル→保存」によりファイルを保存して下さ"
        "い。"_s);
    return;
  }
  // The files folder is created when it is missing, so showMode always has a folder to list.
  if (!QFileInfo(filesDir()).isDir()) {
    warn(u"データを保存しておくフォルダが見つかりません。自動的に作成します。"_s);
    QDir().mkpath(filesDir());
  }
  showMode(mode);
}

// Every show starts again at the program's volume and files folder; any folder browsed earlier is
// forgotten.
void Files::showMode(int mode) {
  op_cl = mode;
  fillDrives(programVolume());
  setFolder(filesDir());
  const bool hasDat = !QDir(folder_).entryList({QStringLiteral("*.dat")}, QDir::Files).isEmpty();
  const FileWindowSetup s =
      fileWindowSetup(mode, session_.store().week.sun_day, hasDat, exportPerMember_);
  listCaption_->setText(s.listCaption);
  nameCaption_->setText(s.nameCaption);
  command1_->setText(s.actionCaption);
  command2_->setVisible(s.openShown);
  textOption_->setVisible(s.optionsShown);
  csvOption_->setVisible(s.optionsShown);
  // Text output is checked on each setup, whatever was chosen before.
  textOption_->setChecked(true);
  note_->setVisible(s.noteShown);
  refreshFiles();
  // In open mode setFolder has already written a hint into the name box; this line replaces it
  // with the mode's own text.
  setName(s.nameText);
  // The window is centred only when it is not already showing, so an open window keeps its place.
  if (!isVisible()) centreOnScreen(this);
  raise();
  activateWindow();
}

// The path is made absolute first, so that the chain walk and the later comparison in remove both
// see one form of it.
void Files::setFolder(const QString& folder) {
  folder_ = QDir(folder).absolutePath();
  dir1_->clear();
  // The folder's ancestors from the root down, then its subfolders.
  QStringList chain;
  // Walks up with cdUp until the root, or until cdUp fails, prepending each level. For example,
  // /home/a/b gives /, /home, /home/a, /home/a/b, each indented two spaces more than the one
  // before it.
  for (QDir d(folder_);;) {
    chain.prepend(d.absolutePath());
    if (d.isRoot() || !d.cdUp()) break;
  }
  int depth = 0;
  for (const QString& path : chain) {
    // A root's fileName is empty, so the root row shows its whole path instead.
    const QString name = QDir(path).isRoot() ? path : QFileInfo(path).fileName();
    auto* item = new QListWidgetItem(QString(depth * 2, u' ') + u"▼"_s + name, dir1_);
    item->setData(Qt::UserRole, path);
    ++depth;
  }
  // The last chain row is the folder itself. Subfolders follow it, one level deeper and marked
  // with □.
  dir1_->setCurrentRow(dir1_->count() - 1);
  for (const QString& sub :
       QDir(folder_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    auto* item = new QListWidgetItem(QString(depth * 2, u' ') + u"□"_s + sub, dir1_);
    item->setData(Qt::UserRole, QDir(folder_).filePath(sub));
  }
  refreshFiles();
  // Only in open mode does the name box get a hint, chosen by whether the new folder holds any
  // *.dat file.
  if (op_cl == ModeOpen) {
    const bool hasDat = !QDir(folder_).entryList({QStringLiteral("*.dat")}, QDir::Files).isEmpty();
    setName(openHint(hasDat));
  }
}

void Files::refreshFiles() {
  // Only the mode's file patterns are read here, so the date and flags are passed empty.
  const FileWindowSetup s = fileWindowSetup(op_cl, QDate(), false, false);
  file1_->clear();
  file1_->addItems(QDir(folder_).entryList(s.patterns, QDir::Files, QDir::Name));
}

void Files::chooseDrive(const QString& mount) {
  const QFileInfo info(mount);
  // An unreadable mount warns the user and drops back to the program's volume and files folder, so
  // the lists never show a folder that cannot be read.
  if (!info.isDir() || !info.isReadable() || !QDir(mount).isReadable()) {
    warn(u"ドライブの準備が出来ていません。"_s);
    drive1_->setCurrentIndex(drive1_->findData(programVolume()));
    setFolder(filesDir());
    return;
  }
  setFolder(driveFolder(mount, programVolume(), filesDir()));
}

void Files::fileClicked(const QString& name) {
  // Selects the row with that name, so that a call made without a real click still leaves the file
  // selected for selectedFile.
  for (int i = 0; i < file1_->count(); ++i)
    if (file1_->item(i)->text() == name) file1_->setCurrentRow(i);
  switch (op_cl) {
    case ModeDelete: {
      const QString path = QDir(folder_).filePath(name);
      setName(path);
      // Delete mode puts the whole path into the box. A file that does not look like one of the
      // program's and is not confirmed clears the box, and remove then refuses for lack of a name.
      if (!looksLikeOurs(path) &&
          platform_.messages.ask(notOursQuestion(), u"注意"_s, Icon::Warning, Buttons::YesNo) !=
              Answer::Yes)
        text1_->clear();
      break;
    }
    case ModeSave:
    case ModeExport:
      setName(name);
      break;
    // In open mode a click only selects the file; contentCheck and openSchedule read that
    // selection.
    default:
      break;
  }
}

QString Files::selectedFile() const {
  QListWidgetItem* item = file1_->currentItem();
  // The result is empty unless the current item is also selected.
  return item && item->isSelected() ? QDir(folder_).filePath(item->text()) : QString();
}

void Files::setName(const QString& text) {
  text1_->setText(text);
  text1_->setCursorPosition(0);  // a long result shows from its start
}

void Files::warn(const QString& text) {
  platform_.messages.show(caution(text));
}

bool Files::inDataFolder() const {
  const QString data = QFileInfo(session_.dataDir()).canonicalFilePath();
  // Canonical paths are compared, so a symlink or a ".." does not get around the check. An empty
  // canonical data path, such as one for a missing folder, never matches.
  return !data.isEmpty() && QFileInfo(folder_).canonicalFilePath() == data;
}

QString Files::pathInFolder(const QString& name) {
  // The name is checked before the folder, so a bad name is reported even when the folder is the
  // data folder.
  if (const auto refusal = fileNameRefusal(name)) {
    warn(*refusal);
    return {};
  }
  if (inDataFolder()) {
    warn(u"このフォルダはプログラムのデータ用です。別のフォルダを選んで下さい。"_s);
    return {};
  }
  return QDir(folder_).filePath(name);
}

void Files::command1() {
  switch (op_cl) {
    case ModeOpen:
      contentCheck();
      break;
    case ModeSave:
      save();
      break;
    case ModeDelete:
      remove();
      break;
    // Every mode other than open, save and delete runs the export.
    default:
      exportSummary();
      break;
  }
}

void Files::contentCheck() {
  const QString path = selectedFile();
  if (path.isEmpty()) {
    warn(u"ファイルリストからファイルを選んで下さい。リストにない場合は、ファイルは開けません。"_s);
    return;
  }
  // Only the check's text is shown; nothing is loaded.
  setName(checkFile(path).text);
}

void Files::openSchedule() {
  const QString path = selectedFile();
  if (path.isEmpty()) {
    warn(u"ファイルリストからファイルを選んで下さい。リストにない場合は、ファイルは開けません。"_s);
    return;
  }
  // The returned path is not used; the call only stops opening from the data folder or under a
  // file name that fileNameRefusal rejects.
  if (pathInFolder(QFileInfo(path).fileName()).isEmpty()) return;
  const ContentCheck check = checkFile(path);
  setName(check.text);
  if (!check.valid) {
    warn(u"ファイルから読み込めませんでした。"_s);
    return;
  }
  if (platform_.messages.ask(
          u"最新のデータがファイルから読み込んだデータに書き替わります。大丈夫ですね。"_s,
          u"注意"_s, Icon::Warning, Buttons::YesNo) != Answer::Yes)
    return;
  // The store files and the working files change as one group.
  if (reportAll(platform_, session_.openSchedule(path, check))) return;
  platform_.messages.show(Notice{u"確認"_s, Icon::Warning,
                                 u"ファイルを開いて、最新のデータも書き替えました。\r\n"
                                 "画面は、店舗１の画面になります。"_s});
}

void Files::save() {
  // saveName gives either a usable name or the text of its refusal.
  const SaveName name = saveName(text1_->text());
  if (!name.name) {
    warn(name.refusal);
    return;
  }
  const QString path = pathInFolder(*name.name);
  if (path.isEmpty()) return;
  if (QFileInfo::exists(path) &&
      platform_.messages.ask(u"すでに同じファイル名が存在します。上書きしますか？"_s, u"注意"_s,
                             Icon::Warning, Buttons::YesNo) != Answer::Yes)
    return;
  const std::optional<Notice> failure = session_.saveSchedule(path);
  // The list is refreshed before the outcome is shown, whether the save failed or not.
  refreshFiles();
  if (failure) {
    platform_.messages.show(*failure);
    return;
  }
  platform_.messages.show(Notice{u"確認"_s, Icon::Warning, u"ファイルに保存しました。"_s});
}

void Files::remove() {
  QString name = text1_->text();
  if (name.isEmpty()) {
    warn(u"ファイルリストから削除するファイルを選んで下さい。"_s);
    return;
  }
  // A click on the list puts the file's whole path here; only a file of the
  // shown folder is ever removed.
  if (QFileInfo(name).isAbsolute() && QFileInfo(name).absolutePath() == folder_)
    name = QFileInfo(name).fileName();
  // A companion goes only with its main file, whether it exists or not.
  if (const auto refusal = deleteNameRefusal(name)) {
    warn(*refusal);
    return;
  }
  const QString path = pathInFolder(name);
  if (path.isEmpty()) return;
  // The name box is free text, so the file may have gone or may never have existed.
  if (!QFileInfo::exists(path)) {
    warn(u"ファイルが見つかりません。"_s);
    return;
  }
  if (platform_.messages.ask(u"本当に削除して大丈夫ですか？"_s, u"注意"_s, Icon::Warning,
                             Buttons::YesNo) != Answer::Yes)
    return;
  const std::optional<Notice> failure = deleteSchedule(path);
  refreshFiles();
  // The box is cleared after any attempt, so a second click cannot delete the same name again
  // without a new choice.
  text1_->clear();
  if (failure) platform_.messages.show(*failure);
}

void Files::showExport(std::function<QStringList()> lines, bool perMember) {
  // The lines are produced when the export runs, not now, so they reflect the summary as it stands
  // at that moment.
  exportLines_ = std::move(lines);
  exportPerMember_ = perMember;
  showMode(ModeExport);
}

void Files::exportSummary() {
  // No generator, or an empty list, means the summary has not been updated yet.
  const QStringList lines = exportLines_ ? exportLines_() : QStringList();
  if (lines.isEmpty()) {
    warn(u"更新ボタンをクリックしてから保存して下さい。"_s);
    return;
  }
  // Surrounding spaces are trimmed before the name is checked or used.
  const QString name = text1_->text().trimmed();
  if (name.isEmpty()) {
    warn(u"ファイル名を入力して下さい。"_s);
    return;
  }
  if (const auto refusal = exportNameRefusal(name)) {
    warn(*refusal);
    return;
  }
  const QString path = pathInFolder(name);
  if (path.isEmpty()) return;
  if (QFileInfo::exists(path) &&
      platform_.messages.ask(u"すでに同じファイル名が存在します。上書きしますか？"_s, u"注意"_s,
                             Icon::Warning, Buttons::YesNo) != Answer::Yes)
    return;
  const ExportResult result = exportDetail(path, lines, exportPerMember_, csvOption_->isChecked());
  refreshFiles();
  // An export with nothing to write is reported as a warning, separately from a failure.
  if (result.nothing) {
    warn(nothingToExportText());
    return;
  }
  if (result.failure) {
    platform_.messages.show(*result.failure);
    return;
  }
  platform_.messages.show(Notice{u"確認"_s, Icon::Warning, u"ファイルに保存しました。"_s});
}

}  // namespace narabe::ui
