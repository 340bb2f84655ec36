#pragma once

#include "staffing/demand.h"
#include "ui/common/subwindow.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace narabe::ui {

// 操作 > 必要人数の設定: how many people each store needs in each hour of
// each weekday, from its day start.
class Hitsuyo : public SubWindow {
  Q_OBJECT
 public:
  Hitsuyo(Session& session, MainView& view, const Platform& platform);

  void openFromMain();
  void chooseStore(int store);  // 1..3
  void copyRow();               // Command4 "コピー"
  void decide();                // Command1 "決定"

  int store() const { return store_; }
  QSpinBox* cell(int d, int h) const {
    return cells_[static_cast<size_t>(d)][static_cast<size_t>(h)];
  }
  QComboBox* storeList() const { return stores_; }
  QComboBox* copyFrom() const { return from_; }
  QCheckBox* copyTo(int d) const { return to_[static_cast<size_t>(d)]; }
  // The grid as it stands, confirmed or not.
  Demand shown() const;
  bool pending() const { return !(shown() == saved_); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void build();
  void show(const Demand& demand);
  void markChanges();
  float dayStartOf(int store) const;
  // True when nothing is pending or the user lets it go.
  bool mayDrop();

  QComboBox* stores_ = nullptr;
  std::array<QLabel*, 24> hours_{};
  std::array<std::array<QSpinBox*, 24>, kDays> cells_{};
  QComboBox* from_ = nullptr;
  std::array<QCheckBox*, kDays> to_{};
  int store_ = 1;
  Demand saved_;
};

}  // namespace narabe::ui
