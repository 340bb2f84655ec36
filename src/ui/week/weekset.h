#pragma once

#include "platform/platform.h"
#include "ui/common/subwindow.h"

#include <QDate>
#include <QWidget>

#include <array>

class QComboBox;
class QLineEdit;

namespace narabe {
class Session;
}

namespace narabe::ui {

class Caren;
class MainView;

// The week setting window: moves the edited week, and saves the new Sunday
// in day.dat at once.
class Weekset : public SubWindow {
  Q_OBJECT
 public:
  Weekset(Session& session, MainView& view, const Platform& platform, Caren& calendar);

  // The main window's "日付設定".
  void openFromMain();

  // The five settings.
  void thisWeek();       // Command1 "今週"
  void nextWeek();       // Command2 "次の週"
  void weekAfterNext();  // Command3 "次の次の週"
  void previousWeek();   // Command4 "前の週"
  void chosenWeek();     // Command5 "任意"

  QComboBox* yearList() const { return combo1_; }
  QComboBox* monthList() const { return combo2_; }
  QComboBox* dayList() const { return combo3_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void build();
  void buildToday();
  void buildSettings();
  void buildDates();
  // Fills the today frame and the edited week's boxes.
  void fill();
  void apply(const QDate& sunDay);

  Caren& calendar_;
  std::array<QLineEdit*, 4> today_{};
  std::array<QLineEdit*, 3> week_{};
  std::array<std::array<QLineEdit*, 3>, 7> days_{};
  QLineEdit* text11_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QComboBox* combo2_ = nullptr;
  QComboBox* combo3_ = nullptr;
};

}  // namespace narabe::ui
