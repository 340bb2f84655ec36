#pragma once

#include "headcount/headcount.h"
#include "staffing/demand.h"
#include "platform/platform.h"
#include "ui/common/subwindow.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;

namespace narabe {
class Session;
}

namespace narabe::ui {

class MainView;
class PictureBox;

// The headcount window: people at work per quarter hour on four days, for
// the current store or the three stores overlaid, and its A4 print.
class Form2 : public SubWindow {
  Q_OBJECT
 public:
  Form2(Session& session, MainView& view, const Platform& platform);

  int n_scr_no = 0;     // 人数画面番号: the weekday of the window's first row
  int fuka_koshin = 0;  // 負荷更新: 1 once counts are shown, so that changes recount
  int wari = 0;         // 割り当て: 0 the current store's counts, 1 the three stores'
  std::array<int, 3> show_store{};  // show_store1 .. show_store3

  // The main window's "割当状況".
  void openFromMain();
  void update();             // Command1 "更新"
  void dayButton(int k);     // Command13(k)
  void showOnly(int store);  // the legend's "店舗１" .. "店舗３"
  void allStores();          // Command4 "３店舗同時"
  void print();              // Command3 "印刷"

  PictureBox* chart(int row) const { return charts_[row]; }
  // The weekday of each row, as its left weekday box names it.
  int rowDay(int row) const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void build();
  void buildRow(int row);
  void showRows();
  void san_tenpo();
  // The counts of store n's file; a damaged file is said once, with its name.
  Headcount storeCounts(int store);
  // The store's week, to count; the current store as it is now.
  SlotArray storeTimes(int store);
  // Each row's shortfall line for the stores drawn.
  void showShortfall(const QList<std::pair<int, Shortfall>>& stores);

  struct Row {
    std::array<QLabel*, 25> hours{};
    QLineEdit* dateLeft = nullptr;
    QLineEdit* weekdayLeft = nullptr;
    QLineEdit* dateRight = nullptr;
    QLineEdit* weekdayRight = nullptr;
    QLabel* shortfall = nullptr;  // "不足 3:30（11時～12時 ほか）" under the chart
  };

  std::array<Row, 4> rows_{};
  std::array<PictureBox*, 4> charts_{};
};

}  // namespace narabe::ui
