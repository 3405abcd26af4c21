#!/usr/bin/env bash
# Installs what is missing, builds and runs every test suite. Without a
# display it starts its own Xvfb for the suites that drive the web engine.
#
#   bash scripts/test.sh [--debian13] [--sanitize] [ctest options]
#
# --sanitize builds into build-sanitize with AddressSanitizer and
# UndefinedBehaviorSanitizer (cmake/Sanitize.cmake) and runs every suite
# there; any finding fails the suite. BRINDLEMAR_JOBS sets how many compile
# jobs that build runs (default: one per processor). BRINDLEMAR_BUILD_DIR
# names another build folder in the source tree.
#
# --debian13 does the same inside a Debian 13 (trixie, Qt 6.8) made with
# debootstrap (scripts/release-chroot.sh), into build-trixie (with
# --sanitize build-trixie-sanitize). The chroot is kept for the next run in
# $BRINDLEMAR_CHROOT_CACHE (default ~/.cache/brindlemar/trixie) and made
# again when it is missing or damaged. Needs root (runs itself through sudo).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" = "--sanitize" ] && [ "${2:-}" = "--debian13" ]; then
  set -- --debian13 --sanitize "${@:3}"
fi
if [ "${1:-}" = "--debian13" ]; then
  shift
  export BRINDLEMAR_CHROOT_CACHE=${BRINDLEMAR_CHROOT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/brindlemar/trixie}
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null ||
      { echo "test.sh: --debian13 makes and enters a chroot: run it as root" >&2; exit 1; }
    exec sudo --preserve-env=BRINDLEMAR_CHROOT_CACHE,BRINDLEMAR_JOBS,BRINDLEMAR_DEBIAN_MIRROR \
      bash "$0" --debian13 "$@"
  fi
  source "$here/scripts/release-chroot.sh"
  trap chroot_leave EXIT
  chroot_prepare trixie "$BRINDLEMAR_CHROOT_CACHE"
  chroot_enter "$chroot_dir" "$here"
  build=build-trixie
  [ "${1:-}" = "--sanitize" ] && build=build-trixie-sanitize
  chroot_say "Debian 13 in $chroot_dir: scripts/test.sh $* (into $build)"
  status=0
  chroot_run "$chroot_dir" BRINDLEMAR_BUILD_DIR="$build" BRINDLEMAR_JOBS="${BRINDLEMAR_JOBS:-}" \
    bash "$here/scripts/test.sh" "$@" || status=$?
  # The build belongs to whoever owns the source tree, not to root.
  chown -R --from=0:0 "$(stat -c %u:%g "$here")" "$here/$build" 2>/dev/null || true
  exit "$status"
fi

sanitize=0
if [ "${1:-}" = "--sanitize" ]; then
  sanitize=1
  shift
fi
bash "$here/scripts/install-deps.sh" --test
if [ "$sanitize" = 1 ]; then
  build_dir="$here/${BRINDLEMAR_BUILD_DIR:-build-sanitize}"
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
  build_dir="$here/${BRINDLEMAR_BUILD_DIR:-build}"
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

# A desktop session has a session bus; without one, the first accessible
# name a window sets makes Qt ask libdbus to start a bus, and that start can
# hang the window for good (a fork of a busy process under the sanitizers).
# The suites get a bus of their own, ended with them.
bus=()
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  bus=(dbus-run-session --)
fi

cd "$build_dir"
# The engine has twice aborted between two tests with "pure virtual method
# called", most likely calling into an object of its own that is already
# gone: once in CI under the sanitizers (whose checks do not reach into the
# engine's code) in a suite that then passed 580 repeated runs here, once in
# another engine suite under heavy load. A suite that fails is run once more
# and its first run's output stays in the log; a fault that is ours fails
# both runs and so still fails.
if [ "$sanitize" = 1 ]; then
  "${bus[@]}" ctest --output-on-failure --timeout 900 --repeat until-pass:2 "$@"
else
  "${bus[@]}" ctest --output-on-failure --timeout 300 --repeat until-pass:2 "$@"
fi
