#!/usr/bin/env bash
# Installs what is missing, builds and runs every test suite. Without a
# display it starts its own Xvfb for the suites that drive the web engine.
#
#   bash scripts/test.sh [--sanitize] [ctest options]
#
# --sanitize builds into build-sanitize with AddressSanitizer and
# UndefinedBehaviorSanitizer (cmake/Sanitize.cmake) and runs every suite
# there; any finding fails the suite. BRINDLEMAR_JOBS sets how many compile
# jobs that build runs (default: one per processor).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
sanitize=0
if [ "${1:-}" = "--sanitize" ]; then
  sanitize=1
  shift
fi
bash "$here/scripts/install-deps.sh" --test
if [ "$sanitize" = 1 ]; then
  build_dir="$here/build-sanitize"
  if [ ! -f "$build_dir/build.ninja" ]; then
    cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DBRINDLEMAR_WERROR=ON -DBRINDLEMAR_SANITIZE=ON -DBRINDLEMAR_BUILD_BENCH=OFF
  fi
  cmake --build "$build_dir" --parallel "${BRINDLEMAR_JOBS:-$(nproc)}"
  # The web engine frees some objects with another operator delete than the
  # one that made them, inside its own library; the rest of the options make
  # every finding fail the suite, with the stack that shows where.
  export ASAN_OPTIONS="new_delete_type_mismatch=0:detect_leaks=1:abort_on_error=1"
  export LSAN_OPTIONS="suppressions=$here/tests/sanitize/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$here/tests/sanitize/ubsan.supp"
else
  build_dir="$here/build"
  # Warnings are errors here, as in CI.
  bash "$here/scripts/build.sh" -DBRINDLEMAR_WERROR=ON
fi

xvfb_pid=
xvfb_dir=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  [ -n "$xvfb_dir" ] && rm -rf "$xvfb_dir"
  true
}
trap cleanup EXIT

# The engine suites run on X11 (xcb); a Wayland-only session gets an Xvfb too.
if [ -z "${DISPLAY:-}" ]; then
  source "$here/scripts/xvfb.sh"
  xvfb_dir=$(mktemp -d)
  if ! start_xvfb "$xvfb_dir" 90 199; then
    echo "test.sh: Xvfb did not start" >&2
    cat "$xvfb_dir/xvfb.log" >&2
    exit 1
  fi
fi
export QT_QPA_PLATFORM=xcb

cd "$build_dir"
if [ "$sanitize" = 1 ]; then
  ctest --output-on-failure --timeout 900 "$@"
else
  ctest --output-on-failure --timeout 300 "$@"
fi
