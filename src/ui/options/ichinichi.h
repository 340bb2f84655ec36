#pragma once

#include "options/optionscreen.h"
#include "platform/platform.h"
#include "ui/common/subwindow.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace narabe {
class Session;
}

namespace narabe::ui {

class MainView;

// The options window: the day start, the print layout, and the time unit,
// overtime mode and commission formula with its trial.
class Ichinichi : public SubWindow {
  Q_OBJECT
 public:
  // The three menu items under "オプション".
  enum Mode { DaySettings = 0, PrintSettings = 1, OtherSettings = 2 };

  Ichinichi(Session& session, MainView& view, const Platform& platform);

  void openMode(int mode);
  void decide();  // Command1 "決定"
  void trial();   // Command4 "試算"
  void print();   // Command3 "印刷"

  QComboBox* dayStartList() const { return combo1_; }
  QComboBox* operatorList(int i) const { return ops_[i]; }
  QLineEdit* operandBox(int i) const { return values_[i]; }

 private:
  void build();
  OptionControls controls() const;
  void fill(const OptionControls& c);
  void enableChain();

  QComboBox* combo1_ = nullptr;
  QButtonGroup* insatsu_ = nullptr;
  QButtonGroup* tani_ = nullptr;
  QButtonGroup* warikin_ = nullptr;
  QButtonGroup* miman_ = nullptr;
  std::array<QComboBox*, 6> ops_{};
  std::array<QLineEdit*, 6> values_{};
  QLineEdit* text7_ = nullptr;
  QLineEdit* text8_ = nullptr;
  QLineEdit* text9_ = nullptr;
  QLineEdit* text10_ = nullptr;
  QLabel* label5_ = nullptr;
  QPushButton* command4_ = nullptr;
};

}  // namespace narabe::ui
