#pragma once

#include "autoplan/autoplan.h"

#include <QByteArray>
#include <QList>

#include <optional>

// The program runs the planner in a process of its own (narabe-planner), so
// that the solver's libraries are loaded only while it plans, and a fault
// of the solver can never end the program or lose a week. These are the
// messages between the two: the data in, progress and the result out.
namespace narabe {

struct PlanRequest {
  PlanData data;
  QList<int> ticked;
  double seconds = 10;
};
QByteArray requestBytes(const PlanRequest& request);
std::optional<PlanRequest> readRequest(const QByteArray& bytes);

// One line each: "progress SECONDS UNMET" (UNMET -1 before a plan), and at
// the end "result BASE64".
QByteArray progressLine(const planner::Progress& progress);
QByteArray resultLine(const planner::Result& result);
// What a line of the planner's output says; nothing for any other line.
struct PlannerLine {
  std::optional<planner::Progress> progress;
  std::optional<planner::Result> result;
};
PlannerLine readPlannerLine(const QByteArray& line);

}  // namespace narabe
