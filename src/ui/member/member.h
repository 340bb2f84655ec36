#pragma once

#include "members/paysettings.h"
#include "members/registration.h"
#include "platform/platform.h"
#include "session/session.h"
#include "ui/common/subwindow.h"

#include <QWidget>

#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace narabe {
class Session;
}

namespace narabe::ui {

class MainView;

// The member registration window: names, pay terms and the shared settings
// of the current store's roster.
class Member : public SubWindow {
  Q_OBJECT
 public:
  Member(Session& session, MainView& view, const Platform& platform);

  // Opens the window from the main window, rebuilt from the roster.
  void openFromMain();
  // Rebuilds the window's state from the current store's roster (its
  // opening).
  void reload();
  // Input typed into the window and not yet confirmed (更新, 登録, …): undo
  // and redo wait for it.
  bool hasPendingInput() const { return pending_; }

  const MemberRegistration& registration() const { return *reg_; }

  // The buttons.
  void registerMember();       // Command1 "登録"
  void selectForChange();      // Command2 " 変更選択"
  void deleteMember();         // Command3 "削除"
  void renameMember();         // Command4 "更新"
  void moveMember();           // Command10 "移動"
  void rowUpdate();            // Command5 "更新"
  void changePage(bool next);  // Command6 "次のﾒﾝﾊﾞｰ", Command7 "前のﾒﾝﾊﾞｰ"
  void settingsUpdate();       // Command8 "更新"
  void printPersonalInfo();    // Command9 "個人情報印刷"

 signals:
  void pendingInputChanged();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void build();
  void buildPayFrame();
  const MemberRoster& roster() const;
  int warikin() const;
  int selectedMember() const;
  bool refuse(const std::optional<QString>& refusal);
  // After a name command: its refusal or failure shown, else both lists and
  // the grid from the store, on the page the command names.
  void showEdit(const Session::MemberEdit& edit);
  // The window's pay records with the bands of `terms`, confirmed.
  void confirm(const QString& label, const MemberRoster& terms);
  void setPendingInput(bool pending);
  void fillLists();
  void fillGrid();
  void resetColumnColours();
  void applyLocks();
  BandControls readBand() const;
  void showBand(const BandControls& controls);
  int bandCheck(MemberRoster& into);
  void nextOrPrevious(bool next);

  std::optional<MemberRegistration> reg_;

  QLineEdit* text1_ = nullptr;
  QListWidget* list1_ = nullptr;
  QListWidget* list2_ = nullptr;
  QLineEdit* text10_ = nullptr;
  std::array<QLineEdit*, 10> text2_{};
  std::array<QComboBox*, 10> combo1_{};
  std::array<std::array<QLineEdit*, 10>, 4> amounts_{};  // Text3 .. Text6
  std::array<QComboBox*, 8> combo2_{};
  QLineEdit* text7_ = nullptr;
  QLineEdit* text8_ = nullptr;
  QLineEdit* text9_ = nullptr;
  QLabel* label12_9_ = nullptr;
  QLabel* label13_ = nullptr;
  QLabel* status_ = nullptr;
  bool pending_ = false;
};

}  // namespace narabe::ui
