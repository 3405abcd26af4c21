#!/usr/bin/env bash
# Runs each fuzz target (tests/fuzz) with libFuzzer for a given time.
#
#   bash scripts/fuzz.sh [SECONDS] [NAME ...]
#
# SECONDS per target (default 60); NAMEs as in tests/fuzz/CMakeLists.txt
# (default: every target there). Builds with clang into build-fuzz. New
# inputs that reach new code are kept in build-fuzz/corpus/<name>; a finding
# stops that target and leaves the input that caused it in
# build-fuzz/findings/<name>/. Copy an input worth keeping into
# tests/fuzz/corpus/<name>/ and every normal build replays it from then on.
# BRINDLEMAR_JOBS sets how many compile jobs the build runs.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
[ $# -gt 0 ] && shift
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  mapfile -t names < <(sed -n 's/^brindlemar_fuzz_target(\([a-z0-9_]*\).*/\1/p' "$here/tests/fuzz/CMakeLists.txt")
fi

bash "$here/scripts/install-deps.sh" --test
build="$here/build-fuzz"
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBRINDLEMAR_FUZZ=ON -DBRINDLEMAR_BUILD_BENCH=OFF
fi
targets=()
for name in "${names[@]}"; do targets+=("fuzz_$name"); done
cmake --build "$build" --parallel "${BRINDLEMAR_JOBS:-$(nproc)}" --target "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for name in "${names[@]}"; do
  work="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$work" "$findings"
  echo "== fuzz_$name for ${seconds}s"
  if ! "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$findings/" "$work" "$here/tests/fuzz/corpus/$name" \
      2>"$build/fuzz_$name.log"; then
    echo "   FINDING: see $build/fuzz_$name.log and $findings/"
    status=1
  fi
  grep -E "^(stat::number_of_executed_units|stat::new_units_added|Done [0-9]+ runs)" "$build/fuzz_$name.log" \
    | sed 's/^/   /' || true
  echo "   corpus now $(ls "$work" | wc -l) inputs (seeds $(ls "$here/tests/fuzz/corpus/$name" | wc -l))"
done
exit $status
