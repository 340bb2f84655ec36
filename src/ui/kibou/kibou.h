#pragma once

#include "staffing/availability.h"
#include "ui/common/subwindow.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace narabe::ui {

// 操作 > 希望シフトの登録: each person's weekly availability, the people of
// the three rosters on the left, the chosen person's pattern on the right.
class Kibou : public SubWindow {
  Q_OBJECT
 public:
  Kibou(Session& session, MainView& view, const Platform& platform);

  void openFromMain();
  void choose(int row);  // a line of the list
  void decide();         // Command1 "決定"
  void remove();         // Command2 "取消"

  QListWidget* list() const { return list1_; }
  // The controls of weekday d: 休み, then start and end of windows 1 and 2.
  QCheckBox* offBox(int d) const { return off_[static_cast<size_t>(d)]; }
  QComboBox* timeList(int d, int k) const {
    return times_[static_cast<size_t>(d)][static_cast<size_t>(k)];
  }
  QLineEdit* maxBox() const { return max_; }
  QLineEdit* minBox() const { return min_; }
  QString chosen() const { return chosen_; }

 private:
  void build();
  void fillList();
  void show(const Availability& a);
  void showChosen();  // the chosen person's pattern as the session keeps it
  // The pattern as the controls hold it; nullopt with the message shown
  // when a figure is not a number.
  std::optional<Availability> read();

  QListWidget* list1_ = nullptr;
  QLabel* name_ = nullptr;
  std::array<QCheckBox*, kDays> off_{};
  std::array<std::array<QComboBox*, 4>, kDays> times_{};
  QLineEdit* max_ = nullptr;
  QLineEdit* min_ = nullptr;
  QList<PersonEntry> entries_;
  QString chosen_;
};

}  // namespace narabe::ui
