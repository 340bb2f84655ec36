#pragma once

#include "autoplan/autoplan.h"
#include "ui/common/subwindow.h"

#include <array>
#include <memory>

class QCheckBox;
class QDialog;
class QLabel;
class QPlainTextEdit;
class QProgressDialog;
class QSpinBox;

namespace narabe::ui {

// 操作 > 自動作成: the stores to plan, the time limit and what the planner
// will use; 開始 plans in the background behind a progress dialog with 中止,
// puts the plan in place as one step and shows the report.
class Jidou : public SubWindow {
  Q_OBJECT
 public:
  Jidou(Session& session, MainView& view, const Platform& platform);
  ~Jidou() override;

  void openFromMain();
  void start();   // Command1 "開始"
  void cancel();  // the progress dialog's "中止"

  QCheckBox* storeBox(int k) const { return stores_[static_cast<size_t>(k - 1)]; }
  QSpinBox* timeLimit() const { return seconds_; }
  QString summary() const;
  bool running() const { return running_ != nullptr; }
  QProgressDialog* progress() const { return progress_; }
  QDialog* report() const { return report_; }
  QString reportText() const;

 signals:
  void finished();  // a run ended: planned, failed or cancelled

 private:
  struct Run;
  void build();
  void refresh();  // the summary of what a plan would use
  QList<int> ticked() const;
  void showProgress(double seconds, long long unmet);
  void tick(int serial);
  void read(const std::shared_ptr<Run>& run);
  void done(const std::shared_ptr<Run>& run);
  void endRun();
  void showReport(const QStringList& lines);

  std::array<QCheckBox*, 3> stores_{};
  QSpinBox* seconds_ = nullptr;
  QPlainTextEdit* summary_ = nullptr;
  QProgressDialog* progress_ = nullptr;
  QDialog* report_ = nullptr;
  QPlainTextEdit* reportText_ = nullptr;
  std::shared_ptr<Run> running_;
  int tick_ = 0;
};

}  // namespace narabe::ui
