#!/usr/bin/env bash
# Installs what is missing, builds and runs every test suite. Without a
# display it starts its own Xvfb for the suites that drive the web engine.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
# Warnings are errors here, as in CI.
bash "$here/scripts/build.sh" -DBRINDLEMAR_WERROR=ON

xvfb_pid=
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT

# The engine suites run on X11 (xcb); a Wayland-only session gets an Xvfb too.
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 120); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
      xvfb_pid=$!
      export DISPLAY=":$n"
      for _ in $(seq 50); do
        [ -e "/tmp/.X11-unix/X$n" ] && break
        sleep 0.1
      done
      break
    fi
  done
fi
export QT_QPA_PLATFORM=xcb

cd "$here/build"
ctest --output-on-failure --timeout 300 "$@"
