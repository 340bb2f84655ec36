// The planner on the seeded instances: one instance a run, so that its
// peak memory is its own.
//   narabe_planbench SIZE SEED          plan it; prints the figures
//   narabe_planbench SIZE SEED --bound  the LP bound of every allowed shift
//   narabe_planbench SIZE SEED --print  the fingerprint only
//   narabe_planbench SIZE SEED --home DIR  writes the instance as a program
//                                          folder, to try the window on
#include "planinstances.h"

#include "core/paths.h"
#include "store/storefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace {

long peakKb() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ')[0].toLong();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: narabe_planbench SIZE SEED [--bound|--print]\n");
    return 2;
  }
  const int size = args[1].toInt();
  const unsigned seed = args[2].toUInt();
  const narabe::PlanData data = narabe::instances::planInstance(size, seed);
  if (args.size() == 5 && args[3] == QStringLiteral("--home")) {
    const QString dir = narabe::dataDirOf(args[4]);
    QDir().mkpath(dir);
    bool failed = !narabe::saveWorkingStore(dir, *data.stores[0]).isEmpty();
    for (int k = 1; k <= 3; ++k)
      failed = failed || narabe::saveStoreFile(narabe::storeFilePath(dir, k),
                                               *data.stores[static_cast<size_t>(k - 1)]);
    failed = failed || narabe::saveAvailability(dir, data.availability);
    for (int k = 1; k <= 3; ++k)
      failed = failed || narabe::saveDemand(dir, k, data.demand[static_cast<size_t>(k - 1)]);
    return failed ? 1 : 0;
  }
  narabe::PlanSetup setup = narabe::planSetup(data, {1, 2, 3});
  if (setup.refusal) {
    std::fprintf(stderr, "%s\n", setup.refusal->toUtf8().constData());
    return 1;
  }
  const QByteArray print = narabe::instances::fingerprint(setup);
  if (args.contains(QStringLiteral("--print"))) {
    std::printf("%s\n", print.constData());
    return 0;
  }
  if (args.contains(QStringLiteral("--parts"))) {
    // Where the time before the solver goes.
    QElapsedTimer clock;
    clock.start();
    const QList<narabe::planner::Shift> shifts = narabe::planner::candidateShifts(setup.input);
    const qint64 candidates = clock.restart();
    double sum = 0;
    for (const narabe::planner::Shift& s : shifts) sum += setup.input.cost(s);
    const qint64 costs = clock.restart();
    narabe::planner::weightsOf(setup.input);
    std::printf("%lld candidates in %lld ms, their costs %lld ms, the weights %lld ms (%.0f)\n",
                static_cast<long long>(shifts.size()), candidates, costs,
                static_cast<long long>(clock.elapsed()), sum);
    return 0;
  }
  if (args.contains(QStringLiteral("--bound"))) {
    QElapsedTimer clock;
    clock.start();
    const std::optional<double> bound = narabe::planner::relaxationBound(setup.input);
    if (!bound) return 1;
    std::printf("%d %u %s %.4f %.1f %ld\n", size, seed, print.constData(), *bound,
                clock.elapsed() / 1000.0, peakKb());
    return 0;
  }
  setup.input.timeLimitSeconds = 10;
  // Further arguments go to the solver, for tuning.
  for (qsizetype i = 3; i < args.size(); ++i) setup.input.solverOptions.append(args[i].toUtf8());
  QElapsedTimer clock;
  clock.start();
  const narabe::planner::Result r = narabe::planner::plan(setup.input);
  const double seconds = clock.elapsed() / 1000.0;
  if (r.status != narabe::planner::Result::Status::Planned) return 1;
  // fingerprint seconds unmet-quarters objective own-gap columns peak-kB
  std::printf("%s %.3f %lld %.4f %.2f %d %ld\n", print.constData(), seconds, r.unmetQuarters,
              narabe::planner::objectiveOf(setup.input, r), r.optimal ? 0.0 : r.gapPercent,
              r.columns, peakKb());
  return 0;
}
