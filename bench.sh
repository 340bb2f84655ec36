#!/usr/bin/env bash
# Builds a Release build with the benchmarks, runs them on a full week made
# with the program's own writers, and prints each operation's median and goal.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh

narabe_install_missing "${NARABE_BUILD_PACKAGES[@]}" libbenchmark-dev python3
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DNARABE_TESTS=OFF -DNARABE_BENCH=ON >/dev/null
cmake --build build-bench -j"$(nproc)" --target narabe_bench narabe_memory
QT_QPA_PLATFORM=offscreen ./build-bench/bench/narabe_bench --benchmark_repetitions=9 \
  --benchmark_report_aggregates_only=true --benchmark_format=json \
  >build-bench/bench.json 2>build-bench/bench.err
QT_QPA_PLATFORM=offscreen ./build-bench/bench/narabe_memory >build-bench/memory.txt 2>/dev/null
python3 - build-bench/bench.json build-bench/bench.err build-bench/memory.txt <<'PY'
import json, sys
goals = {
    "OneEdit": ("one edit: interval, time.dat, three panels", 0.7),
    "StoreSwitch": ("store switch (file, rebuild the working set)", 4.0),
    "StoreSwitchFromMenu": ("store switch from the menu, with repaint", 8.0),
    "PayAndLines/0": ("pay calculation and lines, weekday mode", 0.5),
    "PayAndLines/1": ("pay calculation and lines, per-member mode", 0.5),
    "StartupLoad": ("start-up load of the working files", 0.25),
    "HeadcountThreeStores": ("headcount of three store files", None),
    "ShiftPagePdf": ("shift page drawn into a PDF", 3.0),
    "HeadcountOpen": ("headcount window opened, nothing changed", 2.0),
    "FileSaveOpen": ("file window opened to save, nothing changed", 5.0),
    "MainWindowStart/iterations:10": ("main window built, loaded and drawn", 50.0),
}
rows = []
def row(label, value, unit, goal):
    if goal is None:
        rows.append((label, "%.3f %s" % (value, unit), "-", "-"))
    else:
        rows.append((label, "%.3f %s" % (value, unit), "<= %g %s" % (goal, unit),
                     "%.2f" % (value / goal)))
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") != "median":
        continue
    name = b["run_name"]
    label, goal = goals.get(name, (name, None))
    row(label, b["real_time"], "ms", goal)
for line in open(sys.argv[2]):
    if line.startswith("peak_memory_kb"):
        row("peak memory of the benchmark run", int(line.split()[1]) / 1024, "MiB", None)
for line in open(sys.argv[3]):
    if line.startswith("VmHWM"):
        row("peak memory, member and summary windows open, lists filled",
            int(line.split()[1]) / 1024, "MiB", 42.0)
w = max(len(r[0]) for r in rows)
print("%-*s  %14s  %14s  %s" % (w, "operation", "median", "goal", "ratio"))
for r in rows:
    print("%-*s  %14s  %14s  %s" % (w, r[0], r[1], r[2], r[3]))
PY
