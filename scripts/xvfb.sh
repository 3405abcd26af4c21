# Starts a private Xvfb for the test runs (sourced, not run).
#
#   start_xvfb DIR FIRST LAST
#
# picks a free display number between FIRST and LAST at random, gives the
# server a cookie of its own in DIR/Xauthority and returns once a client
# holding that cookie has been served. A number counts as taken when its lock
# file, its socket file or its abstract socket exists: another X server can
# hold the abstract socket from a /tmp this process does not see, and a
# client would reach that server instead of ours. On success DISPLAY and
# XAUTHORITY are exported and xvfb_pid names the server; on failure DIR/xvfb.log
# holds what the last server printed. The server does not reset when its last
# client leaves, so one suite ending never refuses the next its connection.

display_taken() {
  local n=$1
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] ||
    grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix 2>/dev/null
}

start_xvfb() {
  local dir=$1 first=$2 last=$3 n tries=0 cookie
  xvfb_pid=
  for n in $(seq "$first" "$last" | shuf); do
    display_taken "$n" && continue
    tries=$((tries + 1))
    [ "$tries" -gt 5 ] && break
    cookie=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
    : >"$dir/Xauthority"
    xauth -q -f "$dir/Xauthority" add ":$n" . "$cookie" || return 1
    Xvfb ":$n" -auth "$dir/Xauthority" -noreset -screen 0 1280x1024x24 -nolisten tcp \
      >"$dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      if DISPLAY=":$n" XAUTHORITY="$dir/Xauthority" xdpyinfo >/dev/null 2>&1; then
        export DISPLAY=":$n" XAUTHORITY="$dir/Xauthority"
        return 0
      fi
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
  done
  return 1
}
