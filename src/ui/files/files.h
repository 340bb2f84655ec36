#pragma once

#include "files/filewindow.h"
#include "platform/platform.h"
#include "ui/common/subwindow.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace narabe {
class Session;
}

namespace narabe::ui {

class MainView;

// The file window: picks a file for opening, saving or deleting a saved
// schedule (and, later, for the summary export), by drive, folder and file.
class Files : public SubWindow {
  Q_OBJECT
 public:
  Files(Session& session, MainView& view, const Platform& platform);

  int op_cl = ModeOpen;  // オープン・クローズ: what the window was opened for

  // The file menu's "開く", "保存" and "削除": brings the current store's
  // file up to date, asks where the mode asks, and shows the window.
  void openFromMenu(int mode);
  // Sets the window up in a mode and shows it.
  void showMode(int mode);

  // The folder the lists show, and a change of it (Dir1).
  const QString& folder() const { return folder_; }
  void setFolder(const QString& folder);
  // A drive chosen in Drive1, by its mount path.
  void chooseDrive(const QString& mount);
  // The mounted volumes the drive list offers; tests put their own.
  void setVolumes(std::function<QStringList()> volumes) { volumes_ = std::move(volumes); }

  void fileClicked(const QString& name);  // File1
  void command1();                        // the mode's action
  void openSchedule();                    // Command2 "開く"
  // The summary window's "ﾌｧｲﾙ": the export mode for the detail list that
  // `lines` gives when the export runs.
  void showExport(std::function<QStringList()> lines, bool perMember);
  void exportSummary();

  QLineEdit* nameBox() const { return text1_; }
  QListWidget* fileList() const { return file1_; }
  QListWidget* folderList() const { return dir1_; }
  QComboBox* driveList() const { return drive1_; }

 private:
  void build();
  // The program's drive and those listed when the list was last opened,
  // `current` chosen when it is among them.
  void fillDrives(const QString& current);
  void refreshFiles();
  QString filesDir() const;
  QString programVolume() const;
  QString selectedFile() const;
  void contentCheck();
  void save();
  void remove();
  void warn(const QString& text);
  void setName(const QString& text);
  // The path in the shown folder of a name from the name box; empty (with
  // the refusal shown) when the name or the folder may not be used.
  QString pathInFolder(const QString& name);
  // The program's data folder holds the stores; the window never touches it.
  bool inDataFolder() const;

  QString folder_;
  std::function<QStringList()> volumes_;
  QStringList mounts_;  // as the drive list was last opened
  std::function<QStringList()> exportLines_;
  bool exportPerMember_ = false;
  QComboBox* drive1_ = nullptr;
  QListWidget* dir1_ = nullptr;
  QListWidget* file1_ = nullptr;
  QLabel* listCaption_ = nullptr;
  QLabel* nameCaption_ = nullptr;
  QLabel* note_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  QRadioButton* textOption_ = nullptr;
  QRadioButton* csvOption_ = nullptr;
};

}  // namespace narabe::ui
