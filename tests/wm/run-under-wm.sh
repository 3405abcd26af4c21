#!/usr/bin/env bash
# Runs one test program on an X display of its own under a window manager
# (openbox), so that the suite sees what a desktop does with its windows.
# The display and the window manager end with the program; the suites that
# run without a window manager are not touched.
set -uo pipefail

tmp=$(mktemp -d)
xvfb_pid=
wm_pid=
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number once it accepts
# connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$tmp/display" ] && break
  sleep 0.1
done
if [ ! -s "$tmp/display" ]; then
  echo "run-under-wm: Xvfb did not start" >&2
  cat "$tmp/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$tmp/display")"

openbox --config-file "$(dirname "$0")/openbox-rc.xml" >"$tmp/wm.log" 2>&1 &
wm_pid=$!
# The window manager is ready once it names its check window on the root.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  echo "run-under-wm: openbox did not start on $DISPLAY" >&2
  cat "$tmp/wm.log" >&2
  exit 1
fi

export QT_QPA_PLATFORM=xcb
"$@"
status=$?
exit "$status"
