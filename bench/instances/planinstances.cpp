/*
 * Generates repeatable planner instances and fingerprints what the planner reads of them.
 * planInstance draws members of three kinds from a seeded Random and builds three overlapping
 * rosters. For each store it then fills a Store with that roster, an hourly demand table and a few
 * fixed four-hour shifts. The availability list uses the same member indices the rosters hold.
 * fingerprint serialises the planner input, sample shift costs, the weights and the rule
 * constants, and keeps the first 16 hex digits of their SHA-256.
 */
#include "planinstances.h"

#include "members/roster.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>

#include <set>

using namespace Qt::StringLiterals;

namespace narabe::instances {

namespace {

// A generator of its own: the standard distributions differ between
// libraries, and the instances must not.
struct Random {
  // The whole generator state: the same starting value always gives the same sequence.
  quint64 state;
  quint32 next() {
    // A 64-bit linear congruential step that wraps on overflow; the result is the state's top 31
    // bits.
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<quint32>(state >> 33);
  }
  int below(int n) { return static_cast<int>(next() % static_cast<quint32>(n)); }
  // Inclusive at both ends: range(18, 28) can return 18 or 28.
  int range(int from, int to) { return from + below(to - from + 1); }
  bool chance(int percent) { return below(100) < percent; }
  // A clock time between from and to hours, on the half hour.
  int halfHour(int from, int to) { return range(from * 2, to * 2) * 30; }
};

enum class Kind { Student, PartTimer, FullTimer };

struct Member {
  QString name;
  Availability availability;
  int wage = 1000;
};

// Every draw happens in a fixed order, so adding or moving one draw shifts every later member,
// demand and fixed shift.
Member makeMember(Random& r, Kind kind, int number) {
  Member m;
  Availability& a = m.availability;
  const auto open = [&](int d, int start, int end) {
    a.days[static_cast<size_t>(d)] = DayAvailability{false, {TimeWindow{start, end}}};
  };
  switch (kind) {
    case Kind::Student: {
      m.name = u"学生"_s + QString::number(number);
      for (int d = 1; d <= 5; ++d)
        if (r.chance(65)) open(d, r.halfHour(16, 18), r.halfHour(21, 23));
      if (r.chance(75)) open(0, r.halfHour(9, 12), r.halfHour(18, 22));
      if (r.chance(75)) open(6, r.halfHour(9, 12), r.halfHour(18, 22));
      a.maxHours = r.range(18, 28);
      a.minHours = r.chance(50) ? 0 : 8;
      m.wage = r.range(20, 22) * 50;
      break;
    }
    case Kind::PartTimer: {
      m.name = u"パート"_s + QString::number(number);
      for (int d = 1; d <= 5; ++d)
        if (r.chance(75)) open(d, r.halfHour(8, 10), r.halfHour(14, 17));
      if (r.chance(20)) open(6, r.halfHour(9, 10), r.halfHour(14, 16));
      a.maxHours = r.range(20, 30);
      a.minHours = r.range(10, 18);
      m.wage = r.range(21, 24) * 50;
      break;
    }
    case Kind::FullTimer: {
      m.name = u"社員"_s + QString::number(number);
      const int off = r.below(7);
      for (int d = 0; d < kDays; ++d)
        if (d != off) open(d, r.halfHour(7, 10), r.halfHour(18, 23));
      a.maxHours = 40;
      a.minHours = r.range(30, 36);
      m.wage = r.range(24, 28) * 50;
      break;
    }
  }
  a.name = m.name;
  return m;
}

Store emptyStore() {
  Store s;
  s.roster = MemberRoster::cleared();
  s.roster.mem_count = 0;
  s.week.sun_day = QDate(2026, 12, 13);
  s.options.s_time = 6.0f;
  return s;
}

void addToRoster(Store& s, const Member& m) {
  // Post-increment: the member takes the old count as its index, so the first one goes to index 0.
  const int i = s.roster.mem_count++;
  s.roster.mem[static_cast<size_t>(i)] = m.name;
  s.roster.jyoho[static_cast<size_t>(i)] = payRecordText(
      nameKey(m.name), WageType::Hourly, m.wage, m.wage * 5 / 4, m.wage + 100, m.wage * 5 / 4);
}

}  // namespace

PlanData planInstance(int members, unsigned seed) {
  // Members go into the high 32 bits and the seed into the low bits, so size 10 and size 20 with
  // the same seed start from different states.
  Random r{0x9E3779B97F4A7C15ULL ^ (static_cast<quint64>(members) << 32) ^ seed};
  PlanData data;
  QList<Member> everyone;
  QList<QList<int>> rosters(3);
  int numbers[3] = {1, 1, 1};
  for (int k = 0; k < 3; ++k) {
    // Some of the previous store's people work here too.
    if (k > 0) {
      const QList<int>& before = rosters[k - 1];
      // For 30 members this is 4 draws from the previous roster; repeats are skipped, so fewer may
      // be shared, and new people fill the rest.
      const int shared = members * 15 / 100;
      for (int i = 0; i < shared; ++i) {
        const int who = before[r.below(static_cast<int>(before.size()))];
        if (!rosters[k].contains(who)) rosters[k].append(who);
      }
    }
    while (rosters[k].size() < members) {
      const int pick = r.below(10);
      // Draws 0–3 make a student, 4–7 a part-timer and 8–9 a full-timer: 40, 40 and 20 percent.
      const Kind kind = pick < 4 ? Kind::Student : pick < 8 ? Kind::PartTimer : Kind::FullTimer;
      const int kindIndex = static_cast<int>(kind);
      everyone.append(makeMember(r, kind, numbers[kindIndex]++));
      rosters[k].append(static_cast<int>(everyone.size()) - 1);
    }
  }
  // The availability list follows everyone's order, so a roster index `who` also indexes
  // data.availability.
  for (const Member& m : everyone) data.availability.append(m.availability);

  // Shared across the three stores, so a person on two rosters still gets at most one fixed shift
  // in the week.
  std::set<int> hasFixed;
  for (int k = 0; k < 3; ++k) {
    Store store = emptyStore();
    for (int who : rosters[k]) addToRoster(store, everyone[who]);
    // Demand: a base all day, lunch and dinner peaks, busier weekends.
    const int base = std::max(1, members / 10);
    for (int d = 0; d < kDays; ++d) {
      const bool weekend = d == 0 || d == 6;
      const int lunch = base + r.below(base + 1);
      const int dinner = base + r.below(base + 1);
      for (int h = 0; h < 24; ++h) {
        const int clock = 6 + h;
        int need = 0;
        if (clock >= 9 && clock < 22) need = base;
        if (clock >= 11 && clock < 14) need += lunch;
        if (clock >= 17 && clock < 20) need += dinner;
        // Worked case: base 3 and a lunch draw of 4 give 3 + 4 = 7 at clock 12, and on a weekend 7
        // + 2 = 9.
        if (weekend && need > 0) need += (base + 1) / 2;
        data.demand[static_cast<size_t>(k)].need[static_cast<size_t>(d)][static_cast<size_t>(h)] =
            std::min(need, kMaxRequired);
      }
    }
    // A few fixed shifts of four hours, at the start of the person's window,
    // one a person in the whole week.
    const int fixedCount = 2 + r.below(3);
    // The tries cap ends the loop after 100 draws, so a store can get fewer than fixedCount fixed
    // shifts.
    for (int f = 0, tries = 0; f < fixedCount && tries < 100; ++tries) {
      const int who = rosters[k][r.below(static_cast<int>(rosters[k].size()))];
      const int d = r.below(kDays);
      const DayAvailability& day = everyone[who].availability.days[static_cast<size_t>(d)];
      if (hasFixed.count(who) || day.off || day.windows[0].end - day.windows[0].start < 240)
        continue;
      hasFixed.insert(who);
      const SlotRef ref{d, f};
      store.week.setName(ref, everyone[who].name);
      // The start is in hours after the six-hour offset; a window starting at minute 540 gives
      // (540 − 360) / 60 = 3.0, so the shift runs from 3.0 to 7.0.
      const float start = (day.windows[0].start - 360) / 60.0f;
      store.week.setInterval(ref, 1, start, start + 4.0f);
      ++f;
    }
    data.stores[static_cast<size_t>(k)] = store;
  }
  data.current = 1;
  data.weekLimitHours = 40;
  return data;
}

QByteArray fingerprint(const PlanSetup& setup) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  const planner::Input& in = setup.input;
  for (const planner::Person& p : in.people) {
    out << p.name << p.maxMinutes << p.minMinutes << p.stores;
    for (const planner::Span& s : p.available) out << s.start << s.end;
    // The −1 and −2 markers end each list, so moving a span from available to fixed changes the
    // bytes.
    out << -1;
    for (const planner::Span& s : p.fixed) out << s.start << s.end;
    out << -2;
  }
  for (const planner::StorePlan& s : in.stores) {
    out << s.store << s.dayStart;
    for (int d = 0; d < planner::kWeekDays; ++d) {
      out << s.freeSlots[static_cast<size_t>(d)];
      for (int q = 0; q < planner::kGridQuarters; ++q)
        out << s.need[static_cast<size_t>(d)][static_cast<size_t>(q)]
            << s.present[static_cast<size_t>(d)][static_cast<size_t>(q)];
    }
  }
  // The prices: a morning, an evening and a long shift of each person.
  for (qsizetype p = 0; p < in.people.size(); ++p)
    for (int k : in.people[p].stores) {
      const int monday = planner::kDayMinutes;
      for (const QList<planner::Span>& pieces :
           {QList<planner::Span>{{monday + 540, monday + 780}},
            QList<planner::Span>{{monday + 1200, monday + 1380}},
            QList<planner::Span>{{monday + 540, monday + 780}, {monday + 825, monday + 1050}}})
        out << in.cost(planner::Shift{static_cast<int>(p), k, 1, pieces});
    }
  // And what the bound's model is made of: the weights and the rules.
  const planner::Weights w = planner::weightsOf(in);
  out << w.unmet << w.belowMinimum << w.perShift << planner::kMinWork << planner::kMaxWork
      << planner::kWorkBeforeBreak << planner::kBreak << planner::kQuarter;
  // Sixteen hex digits are the hash's first eight bytes.
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16);
}

}  // namespace narabe::instances
