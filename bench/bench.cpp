// Timings of the program's main operations on a full week: 30 members, all
// 112 slots named, all 448 inputs filled, a commission formula.
#include "core/paths.h"
#include "core/workfiles.h"
#include "fullweek.h"
#include "headcount/headcount.h"
#include "pay/summarylines.h"
#include "platform/qt_platform.h"
#include "printing/daypicture.h"
#include "printing/shifttable.h"
#include "session/session.h"
#include "store/storefile.h"
#include "ui/common/look.h"
#include "ui/common/picturebox.h"
#include "ui/main/form1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <array>
#include <cstdio>
#include <memory>

namespace narabe {
namespace {

void OneEdit(benchmark::State& state) {
  Folder f;
  Store s = fullWeek();
  std::array<std::unique_ptr<ui::PictureBox>, 3> panels;
  for (auto& panel : panels)
    panel = std::make_unique<ui::PictureBox>(576, 128, kDayUserWidth, kDayUserHeight);
  QImage screen(panels[0]->size(), QImage::Format_RGB32);
  int k = 0;
  for (auto _ : state) {
    s.week.setInterval(SlotRef{0, 3}, 1, 1.0f + (k++ % 4), 6.0f);
    saveTimeFile(f.data(), s.week);
    // As the main window redraws a panel, and the screen then paints it.
    for (int p = 0; p < 3; ++p) {
      Canvas& canvas = panels[p]->canvas();
      {
        CanvasBatch batch(canvas);
        f_linepain(canvas, s.week, p, p == 0 ? Lane::Blue : Lane::Red);
      }
      panels[p]->render(&screen);
    }
  }
}

// One bar moved, as the time input does it, so that every switch has an
// edited store to file.
void editOneBar(Store& s, int k) {
  s.week.setInterval(SlotRef{k % kDays, 3}, 1, 1.0f + static_cast<float>(k % 4), 6.0f);
}

void StoreSwitch(benchmark::State& state) {
  Folder f;
  Store s = fullWeek();
  int current = 1;
  int k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    editOneBar(s, k++);
    saveTimeFile(f.data(), s.week);
    state.ResumeTiming();
    const int next = current == 1 ? 2 : 1;
    if (!switchStore(f.data(), current, next, s).switched) state.SkipWithError("no switch");
    current = next;
  }
}

void PayAndLines(benchmark::State& state) {
  const Store s = fullWeek();
  const bool perMember = state.range(0) == 1;
  for (auto _ : state) {
    const PayResult pay = calculatePay(s.week, s.roster, s.options);
    QStringList lines =
        perMember ? memberSummaryLines(pay, s.roster) : weekdaySummaryLines(pay, s.week);
    lines += perMember ? memberDetailLines(pay, s.week, s.roster, s.options)
                       : weekdayDetailLines(pay, s.week, s.options);
    benchmark::DoNotOptimize(lines);
  }
}

void StartupLoad(benchmark::State& state) {
  Folder f;
  for (auto _ : state) {
    Store s;
    loadWorkingStore(
        f.data(), s, [](const Notice&) {}, false);
    benchmark::DoNotOptimize(s);
  }
}

void HeadcountThreeStores(benchmark::State& state) {
  Folder f;
  for (auto _ : state)
    for (int k = 1; k <= 3; ++k)
      benchmark::DoNotOptimize(countWeek(readStoreTimes(storeFilePath(f.data(), k)).times));
}

void ShiftPagePdf(benchmark::State& state) {
  const Store s = fullWeek();
  const ShiftTable t = shiftTableOf(s.week, 0.0f);
  for (auto _ : state)
    benchmark::DoNotOptimize(pdfOfPage([&](Canvas& page) { f_linepain1p(page, t, 1.0); }).bytes);
}

// The same edit as the time input makes it, through the session.
void editAndSave(Session& session, int k) {
  session.apply(QStringLiteral("bench"), Session::Times, [&](Store& s) {
    editOneBar(s, k);
    QList<Notice> failures;
    if (auto f = saveTimeFile(session.dataDir(), s.week)) failures.append(*f);
    return failures;
  });
}

// A session on the full week, loaded as the program starts.
struct LoadedSession {
  QTemporaryDir home;
  std::unique_ptr<Session> session;
  LoadedSession() {
    fillHome(home.path());
    QDir().mkpath(filesDirOf(home.path()));
    session = std::make_unique<Session>(home.path());
    session->load([](const Notice&) {});
  }
};

// ファイル > 保存 over a saved set of the same name: the three stores into
// the set, the old set kept as its backup.
void FileSave(benchmark::State& state) {
  LoadedSession loaded;
  const QString set = QDir(filesDirOf(loaded.home.path())).filePath(QStringLiteral("week.dat"));
  loaded.session->saveSchedule(set);
  for (auto _ : state)
    if (loaded.session->saveSchedule(set)) state.SkipWithError("not saved");
}

// The current store selected again after an edit, as the file commands and
// the headcount window do first: its file written and read back.
void ReselectStore(benchmark::State& state) {
  LoadedSession loaded;
  int k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    editAndSave(*loaded.session, k++);
    state.ResumeTiming();
    if (loaded.session->selectStore(loaded.session->current()).fatal)
      state.SkipWithError("no selection");
  }
}

void StoreSwitchFromMenu(benchmark::State& state) {
  QTemporaryDir home;
  fillHome(home.path());
  QtPlatform qt(std::make_unique<StderrMessageBox>(), QString());
  Session session(home.path());
  ui::Form1 form(session, qt.platform());
  form.load();
  form.show();
  form.grab();
  int k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    editAndSave(session, k++);
    const QString next =
        form.session().current() == 1 ? QStringLiteral("tenpo2") : QStringLiteral("tenpo1");
    QAction* action = form.findChild<QAction*>(next);
    state.ResumeTiming();
    action->trigger();
    form.repaint();
  }
}

// A window that selects the current store again before it opens, with
// nothing changed since: the selection writes nothing.
void OpenFromMenu(benchmark::State& state, const char* menu, const char* window) {
  QTemporaryDir home;
  fillHome(home.path());
  QDir().mkpath(filesDirOf(home.path()));
  QtPlatform qt(std::make_unique<StderrMessageBox>(), QString());
  Session session(home.path());
  ui::Form1 form(session, qt.platform());
  form.load();
  form.show();
  QAction* action = form.findChild<QAction*>(QString::fromLatin1(menu));
  action->trigger();  // the first opening builds the window
  for (auto _ : state) {
    state.PauseTiming();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String(window)) w->close();
    state.ResumeTiming();
    action->trigger();
  }
}

void HeadcountOpen(benchmark::State& state) {
  OpenFromMenu(state, "mnu_sousa_wariate", "Form2");
}

void FileSaveOpen(benchmark::State& state) {
  OpenFromMenu(state, "mnuFileSave", "files");
}

void MainWindowStart(benchmark::State& state) {
  QTemporaryDir home;
  fillHome(home.path());
  QtPlatform qt(std::make_unique<StderrMessageBox>(), QString());
  for (auto _ : state) {
    Session session(home.path());
    ui::Form1 form(session, qt.platform());
    form.load();
    form.show();
    benchmark::DoNotOptimize(form.grab());
  }
}

BENCHMARK(OneEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(StoreSwitch)->Unit(benchmark::kMillisecond);
BENCHMARK(StoreSwitchFromMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(ReselectStore)->Unit(benchmark::kMillisecond);
BENCHMARK(FileSave)->Unit(benchmark::kMillisecond);
BENCHMARK(PayAndLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StartupLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(HeadcountThreeStores)->Unit(benchmark::kMillisecond);
BENCHMARK(ShiftPagePdf)->Unit(benchmark::kMillisecond);
BENCHMARK(HeadcountOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(FileSaveOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(MainWindowStart)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace narabe

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  narabe::ui::installLook();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::fprintf(stderr, "peak_memory_kb %ld\n", usage.ru_maxrss);
  return 0;
}
