#include "planner/planner.h"

#include <CbcEventHandler.hpp>
#include <CbcModel.hpp>
#include <CbcSolver.hpp>
#include <CoinError.hpp>
#include <CoinPackedMatrix.hpp>
#include <OsiClpSolverInterface.hpp>

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace Qt::StringLiterals;

namespace narabe::planner {

namespace {

// A planned shift stays this far from any other work of the person, so
// that the check never joins the two into one shift.
constexpr int kGap = kQuarter;
// Starts and lengths of the candidates: every half hour. The quarter hours
// between them double the model and, measured on the bench instances,
// bought almost nothing.
constexpr int kStep = 30;

int floorDiv(int a, int b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int calendarDay(int minute) {
  return floorDiv(minute, kDayMinutes);
}

QList<Span> merged(QList<Span> spans) {
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.start < b.start; });
  QList<Span> out;
  for (const Span& s : spans) {
    if (s.end <= s.start) continue;
    if (!out.isEmpty() && s.start <= out.last().end)
      out.last().end = std::max(out.last().end, s.end);
    else
      out.append(s);
  }
  return out;
}

const StorePlan* storeOf(const Input& input, int store) {
  for (const StorePlan& s : input.stores)
    if (s.store == store) return &s;
  return nullptr;
}

// The people still missing in a store's quarter, fixed shifts counted.
int openNeed(const StorePlan& s, int day, int quarter) {
  return std::max(0, s.need[day][quarter] - s.present[day][quarter]);
}

// The quarter of the store's grid a minute of the week falls in, as day
// and quarter; false outside the week's grid.
bool gridQuarter(const StorePlan& s, int minute, int& day, int& quarter) {
  const int from = minute - s.dayStart;
  day = calendarDay(from);
  quarter = (from - day * kDayMinutes) / kQuarter;
  return day >= 0 && day < kWeekDays;
}

// A shift of `work` minutes from `start`: one piece, or two around a break
// at its middle (on the quarter grid), at least two hours after the start
// and an hour before the end.
QList<Span> piecesOf(int start, int work) {
  if (work <= kWorkBeforeBreak) return {Span{start, start + work}};
  const int span = work + kBreak;
  const int first = (span - kBreak) / 2 / kQuarter * kQuarter;
  return {Span{start, start + first}, Span{start + first + kBreak, start + span}};
}

struct PersonFacts {
  QList<Span> available;
  QList<Span> fixed;
  std::set<int> fixedStartDays;  // calendar days on which fixed work starts
  std::set<int> fixedDays;       // calendar days 0..6 with any fixed work
  int fixedWork = 0;
  int room = 0;  // minutes the week can still take
};

PersonFacts factsOf(const Person& p) {
  PersonFacts f;
  f.available = merged(p.available);
  f.fixed = merged(p.fixed);
  // The rules join touching intervals into one shift; a shift's day is the
  // day it starts.
  for (const Span& s : f.fixed) {
    f.fixedWork += s.end - s.start;
    f.fixedStartDays.insert(calendarDay(s.start));
    for (int d = std::max(0, calendarDay(s.start)); d <= std::min(6, calendarDay(s.end - 1)); ++d)
      f.fixedDays.insert(d);
  }
  f.room = std::max(0, p.maxMinutes - f.fixedWork);
  return f;
}

bool clearOfFixed(const PersonFacts& f, int start, int end) {
  for (const Span& s : f.fixed)
    if (s.start < end + kGap && start < s.end + kGap) return false;
  return true;
}

// Each calendar day 0..6 a stretch of time touches.
QList<int> daysTouched(int start, int end) {
  QList<int> days;
  for (int d = std::max(0, calendarDay(start)); d <= std::min(6, calendarDay(end - 1)); ++d)
    days.append(d);
  return days;
}

}  // namespace

QList<Shift> candidateShifts(const Input& input) {
  QList<Shift> out;
  for (qsizetype p = 0; p < input.people.size(); ++p) {
    const Person& person = input.people[p];
    const PersonFacts f = factsOf(person);
    if (f.room < kMinWork) continue;
    if (f.fixedDays.size() >= kWeekDays) continue;  // no day could stay free
    for (int storeNo : person.stores) {
      const StorePlan* store = storeOf(input, storeNo);
      if (!store) continue;
      for (int day = 0; day < kWeekDays; ++day) {
        if (store->freeSlots[day] <= 0) continue;
        const int gridStart = day * kDayMinutes + store->dayStart;
        const int gridEnd = gridStart + kDayMinutes;
        for (const Span& a : f.available) {
          const int from = (std::max(a.start, gridStart) + kQuarter - 1) / kQuarter * kQuarter;
          const int to = std::min(a.end, gridEnd) / kQuarter * kQuarter;
          if (to - from < kMinWork) continue;
          if (input.exhaustive) {
            for (int start = from; start + kMinWork <= to; start += kQuarter) {
              if (f.fixedStartDays.count(calendarDay(start))) continue;
              for (int work = kMinWork; work <= std::min(kMaxWork, f.room); work += kQuarter) {
                QList<QList<Span>> choices;
                if (work <= kWorkBeforeBreak) {
                  choices.append({Span{start, start + work}});
                } else {
                  // The break after the second hour, an hour or more before the end.
                  for (int first = 2 * 60; work - first >= 60; first += kQuarter)
                    choices.append({Span{start, start + first},
                                    Span{start + first + kBreak, start + work + kBreak}});
                }
                for (const QList<Span>& pieces : choices) {
                  const int end = pieces.last().end;
                  if (end > to || !clearOfFixed(f, start, end)) continue;
                  out.append(Shift{static_cast<int>(p), storeNo, day, pieces});
                }
              }
            }
            continue;
          }
          // Starts every half hour of the clock, and at the stretch's own start.
          QList<int> starts{from};
          for (int t = (from / kStep + 1) * kStep; t + kMinWork <= to; t += kStep) starts.append(t);
          for (int start : starts) {
            if (f.fixedStartDays.count(calendarDay(start))) continue;
            QList<int> works;
            for (int w = kMinWork; w <= kMaxWork; w += kStep) works.append(w);
            // And the shift that runs to the end of the stretch.
            const int toEnd = to - start;
            const int toEndWork = toEnd <= kWorkBeforeBreak           ? toEnd
                                  : toEnd - kBreak > kWorkBeforeBreak ? toEnd - kBreak
                                                                      : 0;
            if (toEndWork >= kMinWork && toEndWork <= kMaxWork && toEndWork % kStep != 0)
              works.append(toEndWork);
            std::sort(works.begin(), works.end());
            for (int work : works) {
              if (work > f.room) break;
              const QList<Span> pieces = piecesOf(start, work);
              const int end = pieces.last().end;
              if (end > to) continue;
              if (!clearOfFixed(f, start, end)) continue;
              // A shift whose first or last quarter nobody needs is beaten by
              // the shorter one, unless the person still wants hours.
              if (person.minMinutes <= f.fixedWork) {
                int d0 = 0, q0 = 0, d1 = 0, q1 = 0;
                gridQuarter(*store, start, d0, q0);
                gridQuarter(*store, end - kQuarter, d1, q1);
                if (work > kMinWork &&
                    (openNeed(*store, d0, q0) == 0 || openNeed(*store, d1, q1) == 0))
                  continue;
                bool needed = false;
                for (const Span& piece : pieces)
                  for (int t = piece.start; t < piece.end && !needed; t += kQuarter) {
                    int d = 0, q = 0;
                    gridQuarter(*store, t, d, q);
                    needed = openNeed(*store, d, q) > 0;
                  }
                if (!needed) continue;
              }
              out.append(Shift{static_cast<int>(p), storeNo, day, pieces});
            }
          }
        }
      }
    }
  }
  return out;
}

namespace {

// Reports better plans and stops the search when asked to.
class Watch : public CbcEventHandler {
 public:
  Watch(const Input& input, int columns, const std::function<long long(const double*)>& unmetOf,
        const QElapsedTimer& clock)
      : input_(input), columns_(columns), unmetOf_(unmetOf), clock_(clock) {}
  CbcEventHandler* clone() const override { return new Watch(*this); }

  CbcAction event(CbcEvent e) override {
    if (input_.cancel && input_.cancel->load()) return stop;
    // The solver's own clock starts after the first LP; this one with the run.
    if (clock_.elapsed() >= input_.timeLimitSeconds * 1000) return stop;
    if ((e == solution || e == heuristicSolution) && input_.progress && model_ &&
        model_->getNumCols() == columns_ && model_->bestSolution()) {
      // Columns as the model was built: without preprocessing they are.
      input_.progress(Progress{clock_.elapsed() / 1000.0, unmetOf_(model_->bestSolution())});
    } else if (e == node && input_.progress) {
      input_.progress(Progress{clock_.elapsed() / 1000.0, std::nullopt});
    }
    return noAction;
  }

 private:
  const Input& input_;
  int columns_;
  std::function<long long(const double*)> unmetOf_;
  const QElapsedTimer& clock_;
};

int storeIndex(int store) {
  return std::clamp(store, 1, 3) - 1;
}

}  // namespace

namespace {

struct UnmetColumn {
  int column, store, day, quarter;
};
struct ShortColumn {
  int column, person, wanted;  // wanted: the minutes the minimum still asks
};

// The programme: columns, rows and what the columns stand for.
struct Model {
  std::vector<double> colLower, colUpper, objective;
  std::vector<bool> integer;
  CoinPackedMatrix matrix{false, 0, 0};
  std::vector<double> rowLower, rowUpper;
  std::vector<double> costs;  // of each shift column
  std::vector<UnmetColumn> unmetColumns;
  std::vector<ShortColumn> shortColumns;
  QList<std::pair<int, int>> noCandidates;  // people short of their minimum with no shift to take

  void build(const Input& input, const QList<Shift>& shifts);
};

void Model::build(const Input& input, const QList<Shift>& shifts) {
  // Columns: the shifts, then the unmet quarters, then the minimum-hour
  // shortfalls, then each person's worked days.
  const auto addColumn = [&](double lo, double hi, double cost, bool isInteger) {
    colLower.push_back(lo);
    colUpper.push_back(hi);
    objective.push_back(cost);
    integer.push_back(isInteger);
    return static_cast<int>(colLower.size()) - 1;
  };

  const Weights weights = weightsOf(input);
  costs.reserve(static_cast<size_t>(shifts.size()));
  for (const Shift& s : shifts) costs.push_back(input.cost ? std::max(0.0, input.cost(s)) : 0.0);

  for (qsizetype i = 0; i < shifts.size(); ++i)
    addColumn(0, 1, costs[static_cast<size_t>(i)] + weights.perShift, true);

  const auto addRow = [&](const std::vector<int>& cols, const std::vector<double>& values,
                          double lo, double hi) {
    matrix.appendRow(static_cast<int>(cols.size()), cols.data(), values.data());
    rowLower.push_back(lo);
    rowUpper.push_back(hi);
  };

  // Coverage, by the change of headcount from quarter to quarter: y_i,
  // the people planned in quarter i of a store's week, is y_(i-1) plus the
  // pieces that begin there less those that have ended. A shift then has
  // two entries a piece instead of one a quarter hour, which makes the LP
  // several times lighter; the relaxation is the same.
  constexpr int kWeekQuarters = kWeekDays * kGridQuarters;
  for (const StorePlan& s : input.stores) {
    const auto indexOf = [&](int minute) {
      int d = 0, q = 0;
      gridQuarter(s, minute, d, q);
      return d * kGridQuarters + q;
    };
    int last = -1;  // the last quarter anyone is needed in
    for (int i = 0; i < kWeekQuarters; ++i)
      if (openNeed(s, i / kGridQuarters, i % kGridQuarters) > 0) last = i;
    if (last < 0) continue;
    std::vector<std::vector<std::pair<int, double>>> changes(static_cast<size_t>(last + 1));
    for (qsizetype c = 0; c < shifts.size(); ++c) {
      if (shifts[c].store != s.store) continue;
      for (const Span& piece : shifts[c].pieces) {
        const int from = indexOf(piece.start);
        const int to = indexOf(piece.end);
        if (from >= 0 && from <= last)
          changes[static_cast<size_t>(from)].push_back({static_cast<int>(c), -1.0});
        if (to >= 0 && to <= last)
          changes[static_cast<size_t>(to)].push_back({static_cast<int>(c), 1.0});
      }
    }
    int previous = -1;
    for (int i = 0; i <= last; ++i) {
      const int y = addColumn(0, COIN_DBL_MAX, 0, false);
      std::vector<int> cols{y};
      std::vector<double> values{1.0};
      if (previous >= 0) {
        cols.push_back(previous);
        values.push_back(-1.0);
      }
      for (const auto& [c, v] : changes[static_cast<size_t>(i)]) {
        cols.push_back(c);
        values.push_back(v);
      }
      addRow(cols, values, 0, 0);
      previous = y;
      const int open = openNeed(s, i / kGridQuarters, i % kGridQuarters);
      if (open == 0) continue;
      const int u = addColumn(0, open, weights.unmet, false);
      unmetColumns.push_back({u, storeIndex(s.store), i / kGridQuarters, i % kGridQuarters});
      addRow({y, u}, {1.0, 1.0}, open, COIN_DBL_MAX);
    }
  }

  // Per person: one shift a calendar day, no two overlapping or touching,
  // the weekly room and minimum, and a day without work.
  std::vector<std::vector<int>> byPerson(static_cast<size_t>(input.people.size()));
  for (qsizetype i = 0; i < shifts.size(); ++i)
    byPerson[static_cast<size_t>(shifts[i].person)].push_back(static_cast<int>(i));
  for (qsizetype p = 0; p < input.people.size(); ++p) {
    const std::vector<int>& mine = byPerson[static_cast<size_t>(p)];
    const PersonFacts f = factsOf(input.people[p]);
    const int wanted = std::max(0, input.people[p].minMinutes - f.fixedWork);
    if (wanted > 0 && !mine.empty()) {
      const int m = addColumn(0, wanted / double(kQuarter), weights.belowMinimum, false);
      shortColumns.push_back({m, static_cast<int>(p), wanted});
      std::vector<int> cols{m};
      std::vector<double> values{1.0};
      for (int c : mine) {
        cols.push_back(c);
        values.push_back(shifts[c].work() / double(kQuarter));
      }
      addRow(cols, values, wanted / double(kQuarter), COIN_DBL_MAX);
    } else if (wanted > 0) {
      noCandidates.append({static_cast<int>(p), wanted});
    }
    if (mine.empty()) continue;
    std::map<int, std::vector<int>> byStartDay;
    for (int c : mine) byStartDay[calendarDay(shifts[c].pieces.first().start)].push_back(c);
    for (const auto& [day, cols] : byStartDay)
      if (cols.size() > 1) addRow(cols, std::vector<double>(cols.size(), 1.0), 0, 1);
    // Shifts of different days that would meet: the stretches of each, a
    // quarter longer, compared at every start.
    std::set<int> startPoints;
    for (int c : mine) startPoints.insert(shifts[c].pieces.first().start);
    for (int t : startPoints) {
      std::vector<int> cols;
      std::set<int> days;
      for (int c : mine)
        if (shifts[c].pieces.first().start <= t && t < shifts[c].pieces.last().end + kGap) {
          cols.push_back(c);
          days.insert(calendarDay(shifts[c].pieces.first().start));
        }
      if (days.size() > 1) addRow(cols, std::vector<double>(cols.size(), 1.0), 0, 1);
    }
    {
      std::vector<double> values;
      for (int c : mine) values.push_back(shifts[c].work());
      addRow(mine, values, 0, f.room);
    }
    // A day without work: each shift marks the days it touches as worked.
    std::vector<int> worked;
    int openDays = 0;
    for (int d = 0; d < kWeekDays; ++d) {
      if (f.fixedDays.count(d)) continue;
      std::vector<int> cols;
      for (int c : mine) {
        const QList<int> days =
            daysTouched(shifts[c].pieces.first().start, shifts[c].pieces.last().end);
        if (days.contains(d)) cols.push_back(c);
      }
      ++openDays;
      if (cols.empty()) continue;  // free whatever is planned
      const int w = addColumn(0, 1, 0, true);
      worked.push_back(w);
      std::vector<double> values(cols.size(), 1.0);
      cols.push_back(w);
      values.push_back(-2.0);
      addRow(cols, values, -COIN_DBL_MAX, 0);
    }
    if (static_cast<int>(worked.size()) == openDays && openDays > 0)
      addRow(worked, std::vector<double>(worked.size(), 1.0), 0, openDays - 1);
  }

  // The slots of each store day.
  std::map<std::pair<int, int>, std::vector<int>> bySlotDay;
  for (qsizetype i = 0; i < shifts.size(); ++i)
    bySlotDay[{shifts[i].store, shifts[i].day}].push_back(static_cast<int>(i));
  for (const auto& [key, cols] : bySlotDay) {
    const int free = storeOf(input, key.first)->freeSlots[key.second];
    if (static_cast<int>(cols.size()) > free)
      addRow(cols, std::vector<double>(cols.size(), 1.0), 0, free);
  }

  matrix.setDimensions(static_cast<int>(rowLower.size()), static_cast<int>(colLower.size()));
}

}  // namespace

Weights weightsOf(const Input& input) {
  double dearest = 1;
  if (input.cost)
    for (qsizetype p = 0; p < input.people.size(); ++p)
      for (int k : input.people[p].stores) {
        const StorePlan* store = storeOf(input, k);
        if (!store) continue;
        const int monday = kDayMinutes + store->dayStart;
        for (int h = 0; h + kMinWork / 60 <= 24; ++h) {
          const int start = monday + h * 60;
          dearest = std::max(
              dearest,
              input.cost(Shift{static_cast<int>(p), k, 1, {Span{start, start + kMinWork}}}));
          if (h * 60 + kMaxWork + kBreak <= kDayMinutes)
            dearest = std::max(
                dearest, input.cost(Shift{static_cast<int>(p), k, 1, piecesOf(start, kMaxWork)}));
        }
      }
  Weights w;
  w.perShift = 1;
  w.belowMinimum = 2 * (dearest + w.perShift);
  w.unmet = 8 * w.belowMinimum;
  return w;
}

double objectiveOf(const Input& input, const Result& result) {
  const Weights w = weightsOf(input);
  double value = w.unmet * result.unmetQuarters;
  for (const auto& [person, minutes] : result.belowMinimum)
    value += w.belowMinimum * minutes / double(kQuarter);
  for (const Shift& s : result.shifts) value += (input.cost ? input.cost(s) : 0.0) + w.perShift;
  return value;
}

std::optional<double> relaxationBound(const Input& input) {
  Input every = input;
  every.exhaustive = true;
  const QList<Shift> shifts = candidateShifts(every);
  Model model;
  model.build(every, shifts);
  double fixedPart = 0;  // the minimum of people who have no shift to take
  const Weights w = weightsOf(every);
  for (const auto& [person, minutes] : model.noCandidates)
    fixedPart += w.belowMinimum * minutes / double(kQuarter);
  if (model.rowLower.empty()) {
    double open = 0;
    for (const UnmetColumn& u : model.unmetColumns)
      open += model.colUpper[static_cast<size_t>(u.column)] *
              model.objective[static_cast<size_t>(u.column)];
    return fixedPart + open;
  }
  try {
    OsiClpSolverInterface solver;
    solver.messageHandler()->setLogLevel(0);
    solver.loadProblem(model.matrix, model.colLower.data(), model.colUpper.data(),
                       model.objective.data(), model.rowLower.data(), model.rowUpper.data());
    solver.initialSolve();
    if (!solver.isProvenOptimal()) return std::nullopt;
    return fixedPart + solver.getObjValue();
  } catch (const CoinError&) {
    return std::nullopt;
  }
}

Result plan(const Input& input) {
  QElapsedTimer clock;
  clock.start();
  Result result;
  const QList<Shift> shifts = candidateShifts(input);
  result.columns = static_cast<int>(shifts.size());

  Model model;
  model.build(input, shifts);
  auto& [colLower, colUpper, objective, integer, matrix, rowLower, rowUpper, costs, unmetColumns,
         shortColumns, noCandidates] = model;
  result.belowMinimum = noCandidates;
  const int columns = static_cast<int>(colLower.size());
  const auto unmetOf = [&](const double* x) {
    double sum = 0;
    for (const UnmetColumn& u : unmetColumns) sum += x[u.column];
    return std::llround(sum);
  };

  // Read a solution's values into the result.
  const auto take = [&](const double* x) {
    for (qsizetype i = 0; i < shifts.size(); ++i)
      if (x[i] > 0.5) {
        result.shifts.append(shifts[i]);
        result.cost += costs[static_cast<size_t>(i)];
        result.costByStore[storeIndex(shifts[i].store)] += costs[static_cast<size_t>(i)];
      }
    // Unmet from the plan itself, not from the solver's slack.
    for (const StorePlan& s : input.stores)
      for (int d = 0; d < kWeekDays; ++d)
        for (int q = 0; q < kGridQuarters; ++q)
          result.unmet[storeIndex(s.store)][d][q] = openNeed(s, d, q);
    for (const Shift& s : result.shifts) {
      const StorePlan* store = storeOf(input, s.store);
      for (const Span& piece : s.pieces)
        for (int t = piece.start; t < piece.end; t += kQuarter) {
          int d = 0, q = 0;
          if (gridQuarter(*store, t, d, q)) {
            int& u = result.unmet[storeIndex(s.store)][d][q];
            u = std::max(0, u - 1);
          }
        }
    }
    result.unmetQuarters = 0;
    for (const auto& store : result.unmet)
      for (const auto& day : store)
        for (int u : day) result.unmetQuarters += u;
    // Below the minimum, from the plan too.
    for (const ShortColumn& m : shortColumns) {
      int worked = 0;
      for (const Shift& s : result.shifts)
        if (s.person == m.person) worked += s.work();
      if (worked < m.wanted) result.belowMinimum.append({m.person, m.wanted - worked});
    }
    std::sort(result.belowMinimum.begin(), result.belowMinimum.end());
  };

  if (shifts.isEmpty() || matrix.getNumRows() == 0) {
    // Nothing to choose: the plan is empty and says what stays unmet.
    std::vector<double> zero(static_cast<size_t>(columns), 0.0);
    for (const UnmetColumn& u : unmetColumns)
      zero[static_cast<size_t>(u.column)] = colUpper[static_cast<size_t>(u.column)];
    for (const ShortColumn& m : shortColumns)
      zero[static_cast<size_t>(m.column)] = colUpper[static_cast<size_t>(m.column)];
    take(zero.data());
    result.status = Result::Status::Planned;
    result.optimal = true;
    result.seconds = clock.elapsed() / 1000.0;
    return result;
  }

  try {
    OsiClpSolverInterface solver;
    solver.loadProblem(matrix, colLower.data(), colUpper.data(), objective.data(), rowLower.data(),
                       rowUpper.data());
    for (int c = 0; c < columns; ++c)
      if (integer[static_cast<size_t>(c)]) solver.setInteger(c);
    solver.setHintParam(OsiDoReducePrint, true, OsiHintTry);
    solver.messageHandler()->setLogLevel(0);
    CbcModel cbc(solver);
    cbc.setLogLevel(0);
    cbc.messageHandler()->setLogLevel(0);
    Watch watch(input, columns, unmetOf, clock);
    cbc.passInEventHandler(&watch);
    CbcSolverUsefulData data;
    data.noPrinting_ = true;
    CbcMain0(cbc, data);
    const QByteArray nodes = QByteArray::number(input.maxNodes > 0 ? input.maxNodes : 2147483647);
    const QByteArray seconds = QByteArray::number(
        std::max(0.5, input.timeLimitSeconds - clock.elapsed() / 1000.0), 'f', 2);
    // One thread, so that the same data gives the same plan; no
    // preprocessing, so that the search's columns are the model's and its
    // plans can be shown as they come.
    // The limit is the user's wait, not the processor's time. A plan
    // within half a percent of the search's own bound is taken: the
    // rest of the time rarely buys more. One pass of the feasibility pump:
    // more passes took most of the time on the bench instances, for
    // little.
    std::vector<const char*> argv{
        "narabe",          "-log",      "0",           "-sec",   seconds.constData(),
        "-threads",        "0",         "-preprocess", "off",    "-maxNodes",
        nodes.constData(), "-ratioGap", "0.005",       "-passF", "1",
        "-timeMode",       "elapsed"};
    for (const QByteArray& option : input.solverOptions) argv.push_back(option.constData());
    argv.push_back("-solve");
    argv.push_back("-quit");
    CbcMain1(
        static_cast<int>(argv.size()), argv.data(), cbc, [](CbcModel*, int) { return 0; }, data);
    if (input.cancel && input.cancel->load()) {
      result.status = Result::Status::Cancelled;
      result.seconds = clock.elapsed() / 1000.0;
      return result;
    }
    const double* x = cbc.bestSolution();
    if (!x) {
      result.failure = u"時間内に案が見つかりませんでした。制限時間を延ばして下さい。"_s;
      result.seconds = clock.elapsed() / 1000.0;
      return result;
    }
    take(x);
    const double value = cbc.getObjValue();
    const double bound = cbc.getBestPossibleObjValue();
    // CBC calls a search that stopped on its gap tolerance optimal; the
    // report says so only when no better plan can exist.
    result.gapPercent = value <= 0 ? 0.0 : std::max(0.0, (value - bound) / value * 100.0);
    result.optimal = cbc.isProvenOptimal() && result.gapPercent < 1e-6;
    if (result.optimal) result.gapPercent = 0;
    result.status = Result::Status::Planned;
  } catch (const CoinError& e) {
    result.status = Result::Status::Failed;
    result.failure =
        u"計算中にエラーが起きました。（"_s +
        QString::fromStdString(e.className() + "::" + e.methodName() + ": " + e.message()) +
        u"）"_s;
  }
  result.seconds = clock.elapsed() / 1000.0;
  return result;
}

}  // namespace narabe::planner
