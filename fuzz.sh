#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (60 by
# default), seeded from the test fixtures. Findings land in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
seconds="${1:-60}"

narabe_install_missing "${NARABE_BUILD_PACKAGES[@]}" clang libclang-rt-14-dev
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DNARABE_FUZZ=ON -DNARABE_TESTS=OFF >/dev/null
targets=(linerecord startup storefile options sfnt)
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}" sfnt_seed

fixtures=tests/fixtures
week="$fixtures/cp932_week/data"
corpus=build-fuzz/corpus
rm -rf "$corpus"
mkdir -p "$corpus"/{linerecord,startup,storefile,options,sfnt} build-fuzz/findings
# The subsetter starts from a tiny font of three glyphs, one of them composite.
./build-fuzz/fuzz/sfnt_seed "$corpus/sfnt/tiny"
cp "$week"/*.dat "$corpus/linerecord/"
cp "$week/opt.dat" "$corpus/options/"
cp "$fixtures"/store_files/*.dat "$corpus/storefile/"
# The start-up input: the seven working files in load order, apart by "\n@@@\n".
{
  first=1
  for f in day yobimem mem jyoho time opt teabua; do
    [ $first -eq 1 ] || printf '\n@@@\n'
    first=0
    cat "$week/$f.dat"
  done
} >"$corpus/startup/cp932_week"
for t in "${targets[@]}"; do
  [ -d "$fixtures/fuzz/$t" ] && cp "$fixtures/fuzz/$t"/* "$corpus/$t/" 2>/dev/null || true
done

export ASAN_OPTIONS="detect_leaks=0:allocator_may_return_null=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for t in "${targets[@]}"; do
  echo "== fuzz_$t for ${seconds}s"
  if ! ./build-fuzz/fuzz/fuzz_$t "$corpus/$t" -max_total_time="$seconds" -rss_limit_mb=4096 \
      -max_len=65536 -artifact_prefix="build-fuzz/findings/$t-" -print_final_stats=1 \
      2>"build-fuzz/fuzz_$t.log"; then
    status=1
    echo "fuzz_$t found a fault; see build-fuzz/fuzz_$t.log and build-fuzz/findings/"
    tail -40 "build-fuzz/fuzz_$t.log"
  else
    grep -E "^stat::number_of_executed_units|^Done" "build-fuzz/fuzz_$t.log" | tail -2 || true
  fi
done
exit $status
