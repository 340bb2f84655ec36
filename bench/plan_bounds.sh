#!/usr/bin/env bash
# Proves the bounds of the planner's benchmark instances once: the LP
# relaxation of the model with every shift the rules allow on the
# quarter-hour grid, every break position included, solved by Clp. Slow
# (about an hour on two cores); bench.sh reads the file this writes and
# fails when the instances have changed since.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
narabe_install_missing "${NARABE_BUILD_PACKAGES[@]}" libbenchmark-dev
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DNARABE_TESTS=OFF -DNARABE_BENCH=ON >/dev/null
cmake --build build-bench -j"$(nproc)" --target narabe_planbench
out=bench/instances/bounds.txt
tmp=$(mktemp)
{
  echo "# size seed fingerprint bound seconds peak-kB: the LP bound of every allowed shift"
  for size in 10 20 30; do
    for seed in 1 2 3 4 5; do
      ./build-bench/bench/narabe_planbench "$size" "$seed" --bound
    done
  done
} | tee "$tmp"
mv "$tmp" "$out"
echo "written: $out"
