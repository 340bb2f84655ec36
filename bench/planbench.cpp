// The planner on the seeded instances: one instance a run, so that its
// peak memory is its own.
//   narabe_planbench SIZE SEED          plan it; prints the figures
//   narabe_planbench SIZE SEED --bound  the LP bound of every allowed shift
//   narabe_planbench SIZE SEED --print  the fingerprint only
#include "planinstances.h"

#include <QCoreApplication>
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
