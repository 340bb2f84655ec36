// narabe-planner: the solver's process. It reads a plan request on
// standard input, writes progress lines while it plans, then the result
// line, and ends. The program starts it for 操作 > 自動作成 and kills it for
// 中止; nothing here writes a file.
#include "autoplan/planexchange.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <mutex>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QFile input;
  if (!input.open(stdin, QIODevice::ReadOnly)) return 2;
  const std::optional<narabe::PlanRequest> request = narabe::readRequest(input.readAll());
  if (!request) {
    std::fputs("narabe-planner: the request cannot be read\n", stderr);
    return 2;
  }
  narabe::PlanSetup setup = narabe::planSetup(request->data, request->ticked);
  narabe::planner::Result result;
  if (setup.refusal) {
    result.failure = *setup.refusal;
  } else {
    setup.input.timeLimitSeconds = request->seconds;
    std::mutex lock;
    setup.input.progress = [&](const narabe::planner::Progress& p) {
      if (!p.unmetQuarters) return;  // the window keeps its own clock
      const std::lock_guard<std::mutex> hold(lock);
      const QByteArray line = narabe::progressLine(p);
      std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
      std::fflush(stdout);
    };
    result = narabe::planner::plan(setup.input);
  }
  const QByteArray line = narabe::resultLine(result);
  std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
  std::fflush(stdout);
  return 0;
}
