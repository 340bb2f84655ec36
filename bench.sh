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
    "OneEdit": ("one edit: interval, time.dat, three panels", "< 1.5 ms"),
    "StoreSwitch": ("store switch (file, rebuild the working set)", "< 4 ms"),
    "StoreSwitchFromMenu": ("store switch from the menu, with repaint", "< 8 ms"),
    "PayAndLines/0": ("pay calculation and lines, weekday mode", "< 0.5 ms"),
    "PayAndLines/1": ("pay calculation and lines, per-member mode", "< 0.5 ms"),
    "StartupLoad": ("start-up load of the working files", "< 0.25 ms"),
    "HeadcountThreeStores": ("headcount of three store files", "-"),
    "ShiftPagePdf": ("shift page drawn into a PDF", "-"),
    "MainWindowStart/iterations:10": ("main window built, loaded and drawn", "< 100 ms"),
}
rows = []
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") != "median":
        continue
    name = b["run_name"]
    label, goal = goals.get(name, (name, "-"))
    rows.append((label, "%.3f ms" % b["real_time"], goal))
for line in open(sys.argv[2]):
    if line.startswith("peak_memory_kb"):
        rows.append(("peak memory of the benchmark run", "%.0f MB" % (int(line.split()[1]) / 1024), "-"))
for line in open(sys.argv[3]):
    if line.startswith("VmHWM"):
        rows.append(("peak memory, member and summary windows open",
                     "%.1f MB" % (int(line.split()[1]) / 1024), "< 50 MB"))
w = max(len(r[0]) for r in rows)
print("%-*s  %12s  %s" % (w, "operation", "median", "goal"))
for r in rows:
    print("%-*s  %12s  %s" % (w, r[0], r[1], r[2]))
PY
