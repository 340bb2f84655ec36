#!/usr/bin/env bash
# Builds a Release build with the benchmarks, runs them on a full week made
# with the program's own writers, and prints each operation's median and goal.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh

narabe_install_missing "${NARABE_BUILD_PACKAGES[@]}" libbenchmark-dev python3 xvfb openbox
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DNARABE_TESTS=OFF -DNARABE_BENCH=ON \
  -DNARABE_HOT_FUNCTIONS=ON >/dev/null
cmake --build build-bench -j"$(nproc)" \
  --target narabe_bench narabe_memory narabe_floor narabe_make_week narabe narabe-cli \
  narabe_planbench
QT_QPA_PLATFORM=offscreen ./build-bench/bench/narabe_bench --benchmark_repetitions=9 \
  --benchmark_report_aggregates_only=true --benchmark_format=json \
  >build-bench/bench.json 2>build-bench/bench.err

# An X server with openbox for the runs under xcb, where they are installed;
# offscreen otherwise.
memory_platform=offscreen
if command -v Xvfb >/dev/null && command -v openbox >/dev/null; then
  for n in $(seq 90 99); do [ -e "/tmp/.X11-unix/X$n" ] || break; done
  Xvfb ":$n" -screen 0 1280x1024x24 >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  DISPLAY=":$n" openbox >/dev/null 2>&1 &
  sleep 1
  memory_platform=xcb
fi

# Whole processes on the full week: the companion printing the shift page,
# and the program from exec to its main window drawn, the splash skipped.
home=$(mktemp -d)
trap 'rm -rf "$home"; [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null; true' EXIT
./build-bench/bench/narabe_make_week "$home"
python3 - "$home" "$memory_platform" ":${n:-0}" >build-bench/process.txt <<'PY'
import os, statistics, subprocess, sys, time
home, platform, display = sys.argv[1], sys.argv[2], sys.argv[3]
base = dict(os.environ, NARABE_HOME=home, NARABE_STARTUP_PROBE="1", DISPLAY=display,
            XDG_RUNTIME_DIR=os.environ.get("XDG_RUNTIME_DIR") or home)
def ms():
    return time.clock_gettime(time.CLOCK_MONOTONIC) * 1000.0
def drawn(program, qpa):
    # From exec to the first paint of the window, as the program prints it.
    env = dict(base, QT_QPA_PLATFORM=qpa)
    t0 = ms()
    out = subprocess.run([program], check=True, env=env, capture_output=True, text=True).stdout
    return float(out.split()[1]) - t0
cli = []
for _ in range(21):
    t0 = ms()
    subprocess.run(["build-bench/bin/narabe-cli", "--home", home, "print", "shift", "--pdf",
                    os.path.join(home, "week.pdf")], check=True,
                   env=dict(base, QT_QPA_PLATFORM="offscreen"))
    cli.append(ms() - t0)
print("cli_print_ms %.3f" % statistics.median(cli))
for qpa in ["offscreen"] + (["xcb"] if platform == "xcb" else []):
    program, floor = [], []
    for _ in range(15):
        program.append(drawn("build-bench/bin/narabe", qpa))
        floor.append(drawn("build-bench/bench/narabe_floor", qpa))
    print("startup_%s_ms %.3f" % (qpa, statistics.median(program)))
    print("floor_%s_ms %.3f" % (qpa, statistics.median(floor)))
PY

# The memory probe on a week of its own, written beforehand as a user's
# folder holds it.
./build-bench/bench/narabe_make_week "$home/memory"
DISPLAY=":${n:-0}" QT_QPA_PLATFORM=$memory_platform ./build-bench/bench/narabe_memory \
  --home "$home/memory" >build-bench/memory.txt 2>/dev/null
DISPLAY=":${n:-0}" QT_QPA_PLATFORM=$memory_platform ./build-bench/bench/narabe_floor --memory \
  | sed 's/^VmHWM/FloorVmHWM/' >>build-bench/memory.txt 2>/dev/null
echo "platform $memory_platform" >>build-bench/memory.txt

python3 - build-bench/bench.json build-bench/bench.err build-bench/memory.txt \
  build-bench/process.txt <<'PY'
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
    "ReselectStore": ("current store selected again after an edit", 4.0),
    "FileSave": ("ファイル > 保存 of the three stores over a saved set", 10.0),
    "MainWindowStart/iterations:10": ("main window built, loaded and drawn, in-process", None),
}
rows = []
def row(label, value, unit, goal, cpu=None):
    cpu_text = "-" if cpu is None else "%.3f %s" % (cpu, unit)
    if goal is None:
        rows.append((label, "%.3f %s" % (value, unit), cpu_text, "-", "-"))
    else:
        rows.append((label, "%.3f %s" % (value, unit), cpu_text, "<= %g %s" % (goal, unit),
                     "%.2f" % (value / goal)))
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") != "median":
        continue
    name = b["run_name"]
    label, goal = goals.get(name, (name, None))
    row(label, b["real_time"], "ms", goal, b["cpu_time"])
for line in open(sys.argv[2]):
    if line.startswith("peak_memory_kb"):
        row("peak memory of the benchmark run", int(line.split()[1]) / 1024, "MiB", None)
platform = "offscreen"
for line in open(sys.argv[3]):
    if line.startswith("platform"):
        platform = "Xvfb and openbox" if line.split()[1] == "xcb" else "offscreen"
memory = {}
for line in open(sys.argv[3]):
    parts = line.split()
    if len(parts) == 2 and parts[0] in ("VmHWM", "FloorVmHWM"):
        memory[parts[0]] = int(parts[1]) / 1024
if "VmHWM" in memory:
    row("peak memory, member and summary windows open, lists filled (%s)" % platform,
        memory["VmHWM"], "MiB", 42.0)
if "FloorVmHWM" in memory:
    row("peak memory of a bare window with one label (%s)" % platform,
        memory["FloorVmHWM"], "MiB", None)
    if "VmHWM" in memory:
        row("peak memory, the program over the bare window", memory["VmHWM"] / memory["FloorVmHWM"],
            "x", 1.4)
process = dict(line.split() for line in open(sys.argv[4]))
if "cli_print_ms" in process:
    row("narabe-cli print shift --pdf, whole process", float(process["cli_print_ms"]), "ms", 25.0)
for qpa, name in (("offscreen", "offscreen"), ("xcb", "Xvfb and openbox")):
    if "startup_%s_ms" % qpa not in process:
        continue
    program = float(process["startup_%s_ms" % qpa])
    floor = float(process["floor_%s_ms" % qpa])
    row("exec to the main window drawn, splash skipped (%s)" % name, program, "ms", 50.0)
    row("exec to a bare window drawn (%s)" % name, floor, "ms", None)
    row("start-up, the program over the bare window (%s)" % name, program / floor, "x", None)
w = max(len(r[0]) for r in rows)
# The median is wall time, the goal's measure; the processor time beside it
# leaves out the waits for the disk, which differ most between machines.
print("%-*s  %14s  %14s  %14s  %s" % (w, "operation", "median", "processor", "goal", "ratio"))
for r in rows:
    print("%-*s  %14s  %14s  %14s  %s" % (w, r[0], r[1], r[2], r[3], r[4]))
PY

# How much of the list of the functions a start runs still names functions
# of this build; the names that no longer match are left where they fall.
python3 - src/app/hot-functions.txt build-bench/bin/narabe build-bench/bench/narabe_memory <<'PY'
import subprocess, sys
names = {line.strip() for line in open(sys.argv[1]) if line.strip() and not line.startswith("#")}
symbols = set()
for binary in sys.argv[2:]:
    out = subprocess.run(["nm", "--defined-only", binary], capture_output=True, text=True,
                         check=True).stdout
    symbols |= {line.split()[-1] for line in out.splitlines()}
print()
print("functions of a usual start placed first: %d of the %d listed are in this build%s" %
      (len(names & symbols), len(names),
       "" if names <= symbols else " (scripts/hot_functions.sh renews the list)"))
PY

# The planner on its seeded instances, against the bounds proven once by
# bench/plan_bounds.sh: one solver thread, 10 s at most, one process each.
python3 - bench/instances/bounds.txt ./build-bench/bench/narabe_planbench <<'PY'
import subprocess, sys
bounds = {}
for line in open(sys.argv[1]):
    if line.startswith("#") or not line.strip():
        continue
    size, seed, print_, bound = line.split()[:4]
    bounds[(int(size), int(seed))] = (print_, float(bound))
goals = {10: (1.0, 1.0, 300.0), 30: (5.0, 2.0, 500.0)}
print()
print("%-9s %4s  %10s  %12s  %8s  %10s  %s" % ("planner", "seed", "time", "unmet hours",
                                            "gap", "peak", "goals (time, gap, memory)"))
for size in (10, 20, 30):
    for seed in range(1, 6):
        if (size, seed) not in bounds:
            sys.exit("bench/instances/bounds.txt has no bound for %d members, seed %d: "
                     "run bench/plan_bounds.sh" % (size, seed))
        out = subprocess.run([sys.argv[2], str(size), str(seed)], capture_output=True, text=True)
        if out.returncode != 0:
            sys.exit("the planner failed on %d members, seed %d: %s" % (size, seed, out.stderr))
        print_, seconds, unmet, objective, own_gap, columns, peak = out.stdout.split()
        known, bound = bounds[(size, seed)]
        if print_ != known:
            sys.exit("the instance of %d members, seed %d, is not the one its bound was proven "
                     "for (%s, bound for %s): run bench/plan_bounds.sh again" %
                     (size, seed, print_, known))
        gap = (float(objective) - bound) / float(objective) * 100
        goal = goals.get(size)
        goal_text = "<= %g s, <= %g %%, <= %g MiB" % goal if goal else "-"
        print("3 x %-5d %4d  %8.2f s  %12.2f  %6.2f %%  %6.0f MiB  %s" %
              (size, seed, float(seconds), int(unmet) / 4, gap, int(peak) / 1024, goal_text))
PY
