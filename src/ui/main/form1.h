#pragma once

#include "core/store.h"
#include "platform/platform.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <optional>

class QLineEdit;
class QPushButton;

namespace narabe::ui {

class Opening;
class PictureBox;

// The main window: the three-day view of the current store's week.
class Form1 : public QMainWindow {
  Q_OBJECT
 public:
  Form1(const Platform& platform, QString programFolder, QWidget* parent = nullptr);
  ~Form1() override;

  // The load sequence that rebuilds the current store from the working files.
  void load();
  void setSplash(Opening* splash) { splash_ = splash; }

  Store& store() { return store_; }
  const QString& dataDir() const { return dataDir_; }

  // View state.
  int scr_no = 0;
  int now_scr = 0;
  int tenpo_no = 0;
  EditContext edit;  // the slot being edited

  // One day panel: top 0, middle 1, bottom 2.
  struct Panel {
    QLineEdit* dateLeft = nullptr;
    QLineEdit* weekdayLeft = nullptr;
    QLineEdit* dateRight = nullptr;
    QLineEdit* weekdayRight = nullptr;
    std::array<QLineEdit*, 8> blue{};
    std::array<QLineEdit*, 8> red{};
    PictureBox* picture = nullptr;
  };
  const Panel& panel(int p) const { return panels_[p]; }

  // Shows a failed write's message; the data in memory stays as it is.
  void report(const std::optional<Notice>& failure);

 signals:
  // The shut-down was confirmed and every window is closed.
  void shutDown();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildPanels(QWidget* surface);
  void buildPanel(QWidget* surface, int p);
  // The dates, weekday marks and names of the panels for scr_no.
  void showPanels();
  void closeOtherWindows();

  Platform platform_;
  QString programFolder_;
  QString dataDir_;
  Store store_;
  std::array<Panel, 3> panels_;
  QLineEdit* text6_ = nullptr;
  QPointer<Opening> splash_;
  bool closing_ = false;
};

}  // namespace narabe::ui
