#pragma once

#include "core/timeentry.h"
#include "platform/platform.h"
#include "ui/common/subwindow.h"

#include <QGroupBox>
#include <QWidget>

#include <array>

class QCheckBox;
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

// An interval frame: a group box that tells of a double-click.
class IntervalFrame : public QGroupBox {
  Q_OBJECT
 public:
  using QGroupBox::QGroupBox;
 signals:
  void doubleClicked();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// "メンバー選択と時間入力": edits the member, the four intervals, the
// allowance and the sales of one slot of the main window's view.
class TimeInputB : public SubWindow {
  Q_OBJECT
 public:
  TimeInputB(Session& session, MainView& view, const Platform& platform);

  // Opens the dialog for a slot: panel p (0..2), its lane, row 1..8.
  void openFor(int panel, Lane lane, int row);

  // Dialog state.
  int t_load_now = 0;  // 読み込み中: 1 while the frames are being filled from the week
  int line_en = 0;     // ライン入力: 1 while "ﾗｲﾝ入力" is ticked
  int tojiru = 1;      // 閉じる: 0 while a lane is drawn highlighted, 1 plain
  std::array<ShiftTime, 4> st{};  // st_1 .. st_4 as loaded
  std::array<ShiftTime, 4> ed{};  // ed_1 .. ed_4

  // The lists of frame k (1..4): start hour, start minute, end hour, end minute.
  std::array<QComboBox*, 4> frameLists(int k) const;
  FrameSelection selection(int k) const;
  void select(int k, const FrameSelection& sel);

  // "更新" and "クリア" of frame k.
  void updateFrame(int k, bool clear = false);
  void clearFrame(int k);
  // "メンバー選択" and the allowance and sales "更新".
  void selectMember();
  void updateAmounts();
  // The drawn interval's text (Label10).
  void setLineText(const QString& text);
  QString lineText() const;
  // Ticks or unticks "ﾗｲﾝ入力" (line_en follows).
  void setLineInput(bool on);
  // A double-click on frame k with line input on.
  void frameDoubleClicked(int k);
  // Redraws the panels with the edited row highlighted on its own panel.
  void redrawHighlighted();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void build();
  void buildFrame(int k);
  void fillHourLists();
  void loadFrames();
  void colourFor(Lane lane);
  void lineInputToggled(bool on);
  void show(const Notice& notice);
  SlotRef editedSlot() const;

  std::array<IntervalFrame*, 4> frames_{};
  std::array<QComboBox*, 16> combo1_{};
  std::array<QPushButton*, 8> command1_{};
  std::array<QWidget*, 4> frameLines_{};
  QLineEdit* text1_ = nullptr;
  QLineEdit* text2_ = nullptr;
  QLineEdit* text3_ = nullptr;
  QLineEdit* text4_ = nullptr;
  QLineEdit* text5_ = nullptr;
  QLineEdit* text6_ = nullptr;
  QLineEdit* text7_ = nullptr;
  QLabel* label9_ = nullptr;
  QLabel* label10_ = nullptr;
  QLabel* label11_ = nullptr;
  QLabel* label12_ = nullptr;
  QLabel* label13_ = nullptr;
  QCheckBox* check1_ = nullptr;
  QPushButton* command2_ = nullptr;
  QPushButton* command3_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  QListWidget* list4_ = nullptr;
};

}  // namespace narabe::ui
