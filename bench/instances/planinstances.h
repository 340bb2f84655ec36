#pragma once

#include "autoplan/autoplan.h"

#include <QByteArray>

// Seeded weeks of three stores for the planner's benchmark and its
// independent check: students on evenings and weekends, part-timers in the
// daytime and full-timers, some on two rosters; lunch and dinner peaks,
// busier weekends; a few fixed shifts. The same size and seed give the same
// week on every machine.
namespace narabe::instances {

// `members` per store: 10, 20 or 30.
PlanData planInstance(int members, unsigned seed);

// A fingerprint of what the planner reads of an instance: its people, their
// availability and fixed work, the stores' needs and free slots, and the
// cost of sample shifts. A changed generator changes it.
QByteArray fingerprint(const PlanSetup& setup);

}  // namespace narabe::instances
