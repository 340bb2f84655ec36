#pragma once

#include "platform/platform.h"
#include "ui/common/subwindow.h"

#include <QDate>
#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;

namespace narabe {
class Session;
}

namespace narabe::ui {

class MainView;

// The month calendar: one month as six weeks, today and the edited week
// marked. A viewing aid; clicking a day does nothing.
class Caren : public SubWindow {
  Q_OBJECT
 public:
  Caren(Session& session, MainView& view, const Platform& platform);

  int cal_year = 0;
  int cal_month = 0;
  QDate cal_day;  // the 1st of the shown month
  int cal_load = 0;

  // The main window's "カレンダー": the edited week's month, shown at the
  // screen's right edge.
  void openFromMain();
  // Draws the month of sunDay and shows the window `right` twips from the
  // screen's right edge and `top` twips down.
  void showMonthOf(const QDate& sunDay, int right, int top);
  // Draws cal_year / cal_month (cal_cal).
  void cal_cal();
  void stepMonth(int months);  // "翌月 >>" +1, "<< 前月" -1

  QLabel* dayLabel(int i) const { return days_[i]; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QLineEdit* text1_ = nullptr;
  QLineEdit* text2_ = nullptr;
  std::array<QLabel*, 42> days_{};
};

}  // namespace narabe::ui
