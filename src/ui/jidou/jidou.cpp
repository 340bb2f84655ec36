/*
 * Runs the automatic planner for the ticked stores as a separate narabe-planner process beside the
 * executable. start takes the session's plan data, checks it with planSetup, writes the request to
 * the process's standard input and shows a window-modal progress dialog. read gathers the output
 * line by line into the Run, and tick renews the dialog every 500 ms. done applies a planned
 * result through the session and shows the report. running_ is the one live Run; endRun clears it
 * and bumps tick_, and done ignores any Run that is no longer running_, so a cancelled run never
 * changes the week; finished is emitted at each end.
 */
#include "ui/jidou/jidou.h"

#include "autoplan/planexchange.h"

#include "rules/clocktime.h"
#include "session/session.h"
#include "ui/common/controls.h"
#include "ui/common/look.h"
#include "ui/common/mainview.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace narabe::ui {

namespace {

const Rgb kBack{192, 224, 255};

}  // namespace

// One run of the planner: its data, and the solver's process with what it
// has said so far.
struct Jidou::Run {
  PlanData data;
  PlanSetup setup;
  QProcess* process = nullptr;
  QByteArray output;  // what the process wrote that is not yet a whole line
  std::optional<planner::Result> result;
  // -1 until a progress line reports unmet quarters; showProgress shows "案を探しています" for it.
  long long unmet = -1;
  QElapsedTimer clock;
};

Jidou::Jidou(Session& session, MainView& view, const Platform& platform)
    : SubWindow(session, view, platform,
                {"jidou", u"自動作成"_s, 8400, 6600, Fill::Palette, kBack}) {
  build();
  connect(&session_, &Session::changed, this, [this](unsigned what) {
    // Only while visible; a hidden window is refreshed by openFromMain.
    if (isVisible() && (what & (Session::Staffing | Session::kEverything | Session::Undone)))
      refresh();
  });
}

Jidou::~Jidou() {
  // A solver still running goes with the window; its result goes nowhere.
  if (running_ && running_->process) running_->process->kill();
}

void Jidou::build() {
  label(this, "Label1", "作成する店舗", twipsRect(240, 195, 1500, 255));
  for (int k = 1; k <= 3; ++k) {
    // 0xFF10 + k is the full-width digit k, so the boxes read 店舗１..店舗３ like the store names
    // elsewhere.
    auto* box = new QCheckBox(u"店舗"_s + QChar(char16_t(0xFF10 + k)), this);
    box->setObjectName(QStringLiteral("Check%1").arg(k));
    box->setFont(designFont(msGothic(), 9));
    box->setGeometry(twipsRect(1800 + 1200 * (k - 1), 150, 1150, 330));
    box->setChecked(true);
    connect(box, &QCheckBox::toggled, this, &Jidou::refresh);
    stores_[static_cast<size_t>(k - 1)] = box;
  }
  label(this, "Label2", "制限時間（秒）", twipsRect(240, 675, 1500, 255));
  seconds_ = new QSpinBox(this);
  seconds_->setObjectName(QStringLiteral("Text1"));
  // The limit is 1 to 600 seconds, 10 by default, and goes into the request as a double.
  seconds_->setRange(1, 600);
  seconds_->setValue(10);
  seconds_->setFont(designFont(msGothic(), 9));
  seconds_->setGeometry(twipsRect(1800, 630, 1000, 330));
  label(this, "Label3", "使うデータ", twipsRect(240, 1140, 1500, 255));
  summary_ = new QPlainTextEdit(this);
  summary_->setObjectName(QStringLiteral("Text2"));
  summary_->setReadOnly(true);
  summary_->setFont(designFont(msGothic(), 9));
  summary_->setGeometry(twipsRect(240, 1440, 7800, 4080));
  buttonRow(this, {{"Command1", "開始", twipsRect(4440, 5760, 1680, 480), [this] { start(); }},
                   {"Command2", "閉じる", twipsRect(6360, 5760, 1680, 480), [this] { close(); }}});
}

void Jidou::openFromMain() {
  closeWindows({"timeinputb", "copy", "files", "member", "weekset", "yobisyukei", "ichinichi"});
  if (!isVisible()) centreOnScreen(this);
  refresh();
  QWidget::show();
  raise();
  activateWindow();
}

QList<int> Jidou::ticked() const {
  QList<int> stores;
  for (int k = 1; k <= 3; ++k)
    if (storeBox(k)->isChecked()) stores.append(k);
  return stores;
}

QString Jidou::summary() const {
  return summary_->toPlainText();
}

void Jidou::refresh() {
  const PlanData data = session_.planData();
  // This is the same planSetup that start uses, so a refusal shown here is the one start would
  // give.
  const PlanSetup setup = planSetup(data, ticked());
  QStringList lines;
  lines.append(u"希望シフトのある人（"_s + QString::number(setup.withAvailability.size()) +
               u"人）: "_s + setup.withAvailability.join(u"、"_s));
  lines.append(
      u"希望シフトのない人（"_s + QString::number(setup.withoutAvailability.size()) + u"人）: "_s +
      (setup.withoutAvailability.isEmpty() ? u"なし"_s : setup.withoutAvailability.join(u"、"_s)));
  for (const QString& line : setup.leftOut) lines.append(u"対象外: "_s + line);
  lines.append(u"必要な時間（人・時間、すでに入っている分を除く）:"_s);
  for (int k : setup.planned)
    lines.append(u"　店舗"_s + QChar(char16_t(0xFF10 + k)) + u"　"_s +
                 hoursMinutes(setup.requiredMinutes[static_cast<size_t>(k - 1)]));
  lines.append(setup.notes);
  if (setup.refusal) lines.append(u"作成できません: "_s + *setup.refusal);
  summary_->setPlainText(lines.join(u'\n'));
}

void Jidou::start() {
  // A second 開始 while a run is live does nothing.
  if (running_) return;
  auto run = std::make_shared<Run>();
  run->data = session_.planData();
  run->setup = planSetup(run->data, ticked());
  if (run->setup.refusal) {
    platform_.messages.show(caution(*run->setup.refusal));
    return;
  }
  // The solver runs in a process of its own, beside the program.
  const QString program =
      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("narabe-planner"));
  if (!QFileInfo(program).isExecutable()) {
    platform_.messages.show(caution(u"自動作成の計算プログラムが見つかりません。"_s +
                                    QStringLiteral("\r\n") + QDir::toNativeSeparators(program)));
    return;
  }
  // running_ is set only after every check passes, so a refused start leaves no run behind.
  running_ = run;
  run->process = new QProcess(this);
  run->process->setProgram(program);
  // The planner's standard error goes to this program's own standard error; only standard output
  // is parsed.
  run->process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // Each lambda holds the Run's shared_ptr, so the Run outlives running_ for as long as these
  // connections exist.
  connect(run->process, &QProcess::readyReadStandardOutput, this, [this, run] { read(run); });
  connect(run->process, &QProcess::finished, this, [this, run] { done(run); });
  connect(run->process, &QProcess::errorOccurred, this, [this, run](QProcess::ProcessError e) {
    // Only FailedToStart is passed on, because a process that never started sends no finished
    // signal.
    if (e == QProcess::FailedToStart) done(run);
  });

  progress_ = new QProgressDialog(this);
  progress_->setObjectName(QStringLiteral("jidou_progress"));
  progress_->setWindowTitle(u"自動作成"_s);
  progress_->setCancelButtonText(u"中止"_s);
  // A range of 0..0 makes a busy indicator, and a minimum duration of 0 shows it at once. With
  // auto close and reset off, the dialog stays up until endRun.
  progress_->setRange(0, 0);
  progress_->setMinimumDuration(0);
  progress_->setMinimumWidth(420);
  progress_->setWindowModality(Qt::WindowModal);
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  connect(progress_, &QProgressDialog::canceled, this, &Jidou::cancel);
  showProgress(0, -1);
  progress_->show();
  run->clock.start();
  run->process->start();
  run->process->write(requestBytes(PlanRequest{run->data, ticked(), double(seconds_->value())}));
  // Closing the write channel gives the planner end of input once the request is sent.
  run->process->closeWriteChannel();
  // A fresh serial; any older tick chain sees a different tick_ and stops.
  tick(++tick_);
}

// The process's lines: progress as it comes, the result at the end.
void Jidou::read(const std::shared_ptr<Run>& run) {
  // A Run whose process was dropped by cancel or done reads nothing more.
  if (!run->process) return;
  run->output += run->process->readAllStandardOutput();
  qsizetype end = 0;
  // Only whole lines are parsed: a chunk "A\nB" handles A and keeps B until its newline arrives.
  while ((end = run->output.indexOf('\n')) >= 0) {
    const PlannerLine line = readPlannerLine(run->output.left(end));
    run->output.remove(0, end + 1);
    // Only progress lines that carry unmetQuarters update unmet, and a later result line replaces
    // an earlier one.
    if (line.progress && line.progress->unmetQuarters) run->unmet = *line.progress->unmetQuarters;
    if (line.result) run->result = line.result;
  }
}

// The elapsed time and the best plan so far, twice a second while the run
// that started the ticks goes on.
void Jidou::tick(int serial) {
  if (!running_ || serial != tick_) return;
  showProgress(running_->clock.elapsed() / 1000.0, running_->unmet);
  // The QPointer stops a timer that fires after the window is gone from touching it.
  platform_.timers.start(500, [self = QPointer<Jidou>(this), serial] {
    if (self) self->tick(serial);
  });
}

void Jidou::showProgress(double seconds, long long unmet) {
  if (!progress_) return;
  QString text = u"勤務表を作成しています。\n経過 "_s +
                 QString::number(std::floor(seconds), 'f', 0) + u"秒　"_s;
  // unmet counts quarters; multiplying by planner::kQuarter gives the minutes that hoursMinutes
  // takes.
  text += unmet < 0
              ? u"案を探しています"_s
              : u"最良の案の不足 "_s + hoursMinutes(static_cast<int>(unmet * planner::kQuarter)) +
                    u"（人・時間）"_s;
  progress_->setLabelText(text);
}

// The run is over for the window: no more ticks, no progress dialog.
void Jidou::endRun() {
  running_.reset();
  // Bumping tick_ ends the pending tick chain.
  ++tick_;
  if (progress_) {
    progress_->hide();
    // deleteLater, because endRun can run from inside the dialog's own canceled signal.
    progress_->deleteLater();
    progress_ = nullptr;
  }
}

void Jidou::cancel() {
  if (!running_) return;
  const std::shared_ptr<Run> run = running_;
  endRun();
  // Killed at once: nothing it found is used.
  if (run->process) {
    // Dropping the connections keeps the kill's finished signal from reaching done; done would
    // also ignore it now that running_ is cleared.
    run->process->disconnect(this);
    run->process->kill();
    // At most one second is spent waiting for the killed process.
    run->process->waitForFinished(1000);
    run->process->deleteLater();
    run->process = nullptr;
  }
  emit finished();
}

void Jidou::done(const std::shared_ptr<Run>& run) {
  // A cancelled run changes nothing, whatever it found.
  if (running_ != run) return;
  // Output still buffered when the process finished is read before deciding.
  read(run);
  endRun();
  if (run->process) {
    run->process->deleteLater();
    run->process = nullptr;
  }
  // With no result line, the run failed and the week is left as it was.
  if (!run->result) {
    platform_.messages.show(caution(u"計算中にエラーが起きました。勤務表は変わっていません。"_s));
    emit finished();
    return;
  }
  const planner::Result& result = *run->result;
  if (result.status != planner::Result::Status::Planned) {
    platform_.messages.show(caution(result.failure));
    emit finished();
    return;
  }
  // applyPlan returns its failures as notices; the report is shown only when there are none.
  const QList<Notice> failures = session_.applyPlan(plannedWeeks(run->data, run->setup, result));
  for (const Notice& failure : failures) platform_.messages.show(failure);
  if (failures.isEmpty()) showReport(planReport(run->data, run->setup, result));
  emit finished();
}

void Jidou::showReport(const QStringList& lines) {
  // The report dialog is built on first use and reused for later runs.
  if (!report_) {
    report_ = new QDialog(this);
    report_->setObjectName(QStringLiteral("jidou_report"));
    report_->setWindowTitle(u"自動作成の結果"_s);
    report_->resize(twipsRect(0, 0, 9000, 7200).size());
    auto* layout = new QVBoxLayout(report_);
    reportText_ = new QPlainTextEdit(report_);
    reportText_->setObjectName(QStringLiteral("Text1"));
    reportText_->setReadOnly(true);
    reportText_->setFont(designFont(msGothic(), 10));
    layout->addWidget(reportText_);
    auto* close = new QPushButton(u"閉じる"_s, report_);
    close->setObjectName(QStringLiteral("Command1"));
    connect(close, &QPushButton::clicked, report_, &QDialog::close);
    layout->addWidget(close, 0, Qt::AlignRight);
  }
  reportText_->setPlainText(lines.join(u'\n'));
  report_->show();
  report_->raise();
}

QString Jidou::reportText() const {
  // Empty until the first report has been shown.
  return reportText_ ? reportText_->toPlainText() : QString();
}

}  // namespace narabe::ui
