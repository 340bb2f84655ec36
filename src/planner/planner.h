#pragma once

#include <QList>
#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <optional>

// The automatic planner: which person works which shift in which store, as
// a mixed-integer programme solved by COIN-OR CBC. Plain structures in and
// out; the program's own files are read and written elsewhere.
namespace narabe::planner {

inline constexpr int kDayMinutes = 1440;
inline constexpr int kQuarter = 15;
inline constexpr int kGridQuarters = 96;  // one store day, from its day start
inline constexpr int kWeekDays = 7;
inline constexpr int kMinWork = 2 * 60;
inline constexpr int kMaxWork = 8 * 60;
// More work than this in one shift needs a break of kBreak minutes.
inline constexpr int kWorkBeforeBreak = 6 * 60;
inline constexpr int kBreak = 45;

// Minutes of the week, counted from Sunday 0:00; a stretch [start, end).
struct Span {
  int start = 0;
  int end = 0;
  friend bool operator==(const Span&, const Span&) = default;
};

struct Person {
  QString name;
  // When the person can work, as minutes of the week; 休み days have none.
  QList<Span> available;
  int maxMinutes = 0;  // the weekly cap: the person's own and the legal limit
  int minMinutes = 0;  // the weekly minimum the person asked for
  QList<int> stores;   // the stores (1..3) whose roster has the person
  // Work already in the week, in every store (fixed shifts, carries included).
  QList<Span> fixed;
};

struct StorePlan {
  int store = 1;     // 1..3
  int dayStart = 0;  // minutes after 0:00 where the store's day grid begins
  // People needed and already there (fixed shifts), per grid day and quarter.
  std::array<std::array<int, kGridQuarters>, kWeekDays> need{};
  std::array<std::array<int, kGridQuarters>, kWeekDays> present{};
  std::array<int, kWeekDays> freeSlots{};  // empty slots of each day
};

// A shift: one or two pieces (two around a break), minutes of the week.
struct Shift {
  int person = 0;  // index into Input::people
  int store = 1;
  int day = 0;  // the store's grid day it lies on
  QList<Span> pieces;
  int work() const {
    int m = 0;
    for (const Span& s : pieces) m += s.end - s.start;
    return m;
  }
  friend bool operator==(const Shift&, const Shift&) = default;
};

// The yen a shift costs in its store, by the store's own pay terms.
using CostOf = std::function<double(const Shift&)>;

struct Progress {
  double seconds = 0;
  // The unmet people-quarter-hours of the best plan so far; nullopt before one.
  std::optional<long long> unmetQuarters;
};

struct Input {
  QList<Person> people;
  QList<StorePlan> stores;
  CostOf cost;
  double timeLimitSeconds = 10;
  // A cap on the search's nodes (0: none), which, unlike the time, ends a
  // search at the same point on any machine.
  int maxNodes = 0;
  // Every shift the rules allow on the quarter-hour grid, every break
  // position included, instead of the planner's own choice: for the bound.
  bool exhaustive = false;
  // Further options of the solver, as its command line takes them, for
  // tuning on the benchmark.
  QList<QByteArray> solverOptions;
  // Set from another thread to stop: the run then ends without a plan.
  const std::atomic<bool>* cancel = nullptr;
  // Called from the solver's thread as better plans are found.
  std::function<void(const Progress&)> progress;
};

struct Result {
  enum class Status { Planned, Cancelled, Failed };
  Status status = Status::Failed;
  QString failure;  // what went wrong, in Japanese, when Failed
  QList<Shift> shifts;
  // Unmet people-quarter-hours per store (index 0..2), grid day and quarter.
  std::array<std::array<std::array<int, kGridQuarters>, kWeekDays>, 3> unmet{};
  long long unmetQuarters = 0;
  QList<std::pair<int, int>> belowMinimum;  // person, minutes short
  double cost = 0;                          // yen of the planned shifts
  std::array<double, 3> costByStore{};      // the same per store (index 0..2)
  bool optimal = false;
  double gapPercent = 0;  // (plan − bound) / plan, in %
  double seconds = 0;
  int columns = 0;  // candidate shifts in the model
};

// Every shift the planner may choose, before the solver sees them: whole
// quarter hours inside one stretch of availability and one store day, 2 to
// 8 hours of work, a break in the longer ones, clear of the person's fixed
// work and of the days it starts on.
QList<Shift> candidateShifts(const Input& input);

Result plan(const Input& input);

// The objective's weights, from the input alone so that any two models of
// the same week share them. They keep the priorities: a person-quarter-hour
// unmet outweighs many times over the cost of any one shift, a quarter hour
// below a minimum any one shift's; one yen a shift breaks the ties.
struct Weights {
  double unmet = 0;         // a person-quarter-hour not covered
  double belowMinimum = 0;  // a quarter hour below a person's minimum
  double perShift = 1;
};
Weights weightsOf(const Input& input);
// The objective of a plan: weighted unmet quarters and quarters below the
// minimum, the cost and the shifts.
double objectiveOf(const Input& input, const Result& result);
// A lower bound of every plan's objective: the LP relaxation of the model
// of every shift the rules allow (input.exhaustive is taken as set), solved
// by Clp. nullopt when it could not be solved.
std::optional<double> relaxationBound(const Input& input);

}  // namespace narabe::planner
