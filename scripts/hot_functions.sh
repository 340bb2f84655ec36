#!/usr/bin/env bash
# Writes src/app/hot-functions.txt: the functions of the program that a usual
# start runs, from the first instruction to the main window drawn with the
# member and weekday windows open. The Release link puts them together at
# the head of the program's code (see narabe_place_hot_functions in
# CMakeLists.txt). Run it again after larger changes to the windows or the
# start; bench.sh says how much of the list is stale.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

narabe_install_missing "${NARABE_BUILD_PACKAGES[@]}" libbenchmark-dev valgrind python3
# Measured on code laid out as the compiler left it: valgrind names no
# function of the section the list makes. Linked back at the end.
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DNARABE_TESTS=OFF -DNARABE_BENCH=ON \
  -DNARABE_HOT_FUNCTIONS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target narabe narabe_memory narabe_make_week

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
./build-bench/bench/narabe_make_week "$work/home"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work
# The program itself, to its main window drawn, and the memory probe, which
# opens the member and weekday windows on the same code.
NARABE_HOME="$work/home" NARABE_STARTUP_PROBE=1 valgrind --tool=callgrind --demangle=no \
  --callgrind-out-file="$work/program.out" ./build-bench/bin/narabe >/dev/null 2>&1
./build-bench/bench/narabe_make_week "$work/windows"
valgrind --tool=callgrind --demangle=no --callgrind-out-file="$work/windows.out" \
  ./build-bench/bench/narabe_memory --home "$work/windows" >/dev/null 2>&1

python3 - src/app/hot-functions.txt \
  "$work/program.out" ./build-bench/bin/narabe \
  "$work/windows.out" ./build-bench/bench/narabe_memory <<'PY'
import collections, os, re, subprocess, sys

def executed(profile, binary):
    """Names of the binary's functions that callgrind saw run."""
    base = os.path.basename(binary)
    objects, functions, current, seen = {}, {}, None, set()
    for line in open(profile):
        m = re.match(r"^(c?ob|c?fn)=\((\d+)\)(?: (.*))?$", line.rstrip("\n"))
        if not m:
            continue
        kind, key, name = m.groups()
        table = objects if kind.endswith("ob") else functions
        if name:
            table[key] = name
        if kind == "ob":
            current = objects[key]
        elif kind == "fn" and current and os.path.basename(current) == base:
            # A recursion level is shown as name'2.
            seen.add(re.sub(r"'\d+$", "", functions[key]))
    return seen

def with_aliases(names, binary):
    """The names and every other symbol at the same address: a constructor's
    section carries one of its aliases only."""
    at, address = collections.defaultdict(set), {}
    out = subprocess.run(["nm", "--defined-only", binary], capture_output=True, text=True,
                         check=True).stdout
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1] in "tTwW":
            value = int(parts[0], 16)
            at[value].add(parts[2])
            address[parts[2]] = value
    result = set()
    for name in names:
        if name in address:
            result |= at[address[name]]
    return result

hot = set()
for profile, binary in zip(sys.argv[2::2], sys.argv[3::2]):
    hot |= with_aliases(executed(profile, binary), binary)
# A thunk lies in the section of the function it adjusts for.
hot |= {re.sub(r"^_ZT(?:h|v)n?\d+_(?:n\d+_)?", "_Z", n) for n in hot if n.startswith(("_ZTh", "_ZTv"))}
# main and the bench's own functions are no part of the program's libraries.
hot = sorted(n for n in hot if re.fullmatch(r"[A-Za-z0-9_.$]+", n) and n != "main")
with open(sys.argv[1], "w") as f:
    f.write("# Functions a usual start runs, written by scripts/hot_functions.sh.\n")
    for name in hot:
        f.write(name + "\n")
if len(hot) < 100:
    sys.exit("only %d functions seen run: is the build linked with the list?" % len(hot))
print("%d functions" % len(hot))
PY
cmake -S . -B build-bench -DNARABE_HOT_FUNCTIONS=ON >/dev/null
cmake --build build-bench -j"$(nproc)" --target narabe narabe_memory
