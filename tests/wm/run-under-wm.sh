#!/usr/bin/env bash
# Runs one test program on an X display of its own under a window manager
# (openbox), so that the suite sees what a desktop does with its windows.
# The display and the window manager end with the program; the suites that
# run without a window manager are not touched.
set -uo pipefail

source "$(dirname "$0")/../../scripts/xvfb.sh"
tmp=$(mktemp -d)
xvfb_pid=
wm_pid=
stop_display() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  wm_pid=
  xvfb_pid=
}
trap 'stop_display; rm -rf "$tmp"' EXIT

wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# A display whose window manager does not come up is given up for another.
ready=0
for attempt in 1 2 3; do
  if ! start_xvfb "$tmp" 200 899; then
    echo "run-under-wm: Xvfb did not start (attempt $attempt)" >&2
    cat "$tmp/xvfb.log" >&2
    stop_display
    continue
  fi
  openbox --config-file "$(dirname "$0")/openbox-rc.xml" >"$tmp/wm.log" 2>&1 &
  wm_pid=$!
  # The window manager is ready once it names its check window on the root.
  for _ in $(seq 100); do
    wm_ready && break
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
  if wm_ready; then
    ready=1
    break
  fi
  echo "run-under-wm: openbox did not start on $DISPLAY (attempt $attempt)" >&2
  cat "$tmp/wm.log" >&2
  stop_display
done
[ "$ready" = 1 ] || exit 1

export QT_QPA_PLATFORM=xcb
"$@"
status=$?
exit "$status"
