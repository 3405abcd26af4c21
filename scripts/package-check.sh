#!/usr/bin/env bash
# Checks the Debian package the way a packager and a user meet it: builds
# it (scripts/package.sh), runs lintian on it (no error or warning may be
# left) and checks its AppStream metadata, desktop entry and manual pages,
# installs it with apt-get on this machine, starts the installed program from
# its desktop entry on a virtual display, makes it the default browser of a
# scratch desktop and opens a page in it with xdg-open, takes a screenshot
# and removes the package again. With --chroot it then installs and starts it
# on a fresh Debian 12 made with debootstrap; with --chroot trixie on a
# fresh Debian 13, with the package built for Debian 13.
#
#   bash scripts/package-check.sh [--chroot [bookworm|trixie]] [--keep] [-DNAME=VALUE ...]
#
#   --chroot  also install and start the package on a fresh Debian 12
#             (first run: debootstrap into $PACKAGE_CHECK_ROOT, default
#             /work/wt-pkg-root; later runs copy that base afresh)
#   --chroot trixie
#             the same on a fresh Debian 13, with Debian 13's package:
#             scripts/package.sh in the Debian 13 chroot of
#             scripts/test.sh --debian13 makes it in build-trixie
#   --keep    leave the package installed on this machine
#   -D...     build settings, passed to scripts/build.sh
#
# Screenshots and logs go to build/package-check/. Needs root (re-runs itself
# with sudo otherwise). Not part of ctest: it changes the machine.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "package-check.sh: run it as root (it installs the package)" >&2; exit 1; }
  exec sudo bash "$0" "$@"
fi

chroot_check=0
chroot_release=bookworm
keep=0
build_args=()
for arg in "$@"; do
  case "$arg" in
    --chroot) chroot_check=1 ;;
    bookworm | trixie)
      [ "$chroot_check" -eq 1 ] || { echo "package-check.sh: \"$arg\" names the release of --chroot" >&2; exit 2; }
      chroot_release=$arg ;;
    --keep) keep=1 ;;
    -D*) build_args+=("$arg") ;;
    *) echo "package-check.sh: unknown option \"$arg\"" >&2; exit 2 ;;
  esac
done

desktop_id=org.tallowmere.brindlemar
out="$here/build/package-check"
root_dir="${PACKAGE_CHECK_ROOT:-/work/wt-pkg-root}"
settle=${PACKAGE_CHECK_SETTLE:-10}  # seconds for the home page to draw

say() { printf '\n== %s\n' "$*"; }
fail() { printf 'package-check: %s\n' "$*" >&2; exit 1; }

bash "$here/scripts/install-deps.sh" --package-check
bash "$here/scripts/package.sh" "${build_args[@]}"
debs=("$here"/build/brindlemar_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one build/brindlemar_*.deb"
deb=${debs[0]}
rm -rf "$out"
mkdir -p "$out"

say "package $(basename "$deb")"
dpkg-deb --field "$deb" Package Version Architecture Section Depends Recommends

# --- the package as a distribution's tools read it --------------------------
say "lintian"
# Informational tags are shown, but only errors and warnings fail the check.
lintian_status=0
lintian --info --fail-on error,warning "$deb" >"$out/lintian.log" 2>&1 || lintian_status=$?
grep -v 'running with root privileges' "$out/lintian.log" || true
[ "$lintian_status" -eq 0 ] || fail "lintian found errors or warnings"
echo "lintian: no errors or warnings"

unpacked="$out/unpacked"
dpkg-deb -x "$deb" "$unpacked"
say "appstreamcli validate --pedantic"
appstreamcli validate --no-net --pedantic --strict "$unpacked/usr/share/metainfo/$desktop_id.metainfo.xml" \
  || fail "the AppStream metadata does not validate"
appstreamcli validate-tree --no-net --pedantic "$unpacked" || fail "the package's tree does not validate"
desktop-file-validate "$unpacked/usr/share/applications/$desktop_id.desktop" || fail "the desktop entry does not validate"
grep -q '^Exec=brindlemar %U$' "$unpacked/usr/share/applications/$desktop_id.desktop" \
  || fail "the desktop entry does not hand its addresses to the program (Exec=brindlemar %U)"
for page in brindlemar brindlemar-reg; do
  manual="$unpacked/usr/share/man/man1/$page.1.gz"
  [ -f "$manual" ] || fail "no manual page $page(1)"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$manual" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page(1): $warnings"
done
echo "metadata, desktop entry and manual pages: fine"

# Processes this script started, ended by their own ids on exit.
program_pid=
xvfb_pid=
mounted=()
cleanup() {
  if declare -F chroot_leave >/dev/null; then chroot_leave; fi
  if [ -n "$program_pid" ]; then kill -- "-$program_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -l "${mounted[$i]}" 2>/dev/null || true
  done
}
trap cleanup EXIT

# --- this machine -----------------------------------------------------------
say "apt-get install $deb"
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -q "$deb" >"$out/apt-install.log" 2>&1 || { cat "$out/apt-install.log"; fail "apt-get install failed"; }
tail -n 3 "$out/apt-install.log"

entry=/usr/share/applications/$desktop_id.desktop
[ -f "$entry" ] || fail "$entry was not installed"
desktop-file-validate "$entry" || fail "installed desktop entry does not validate"
for size in 16 32 48 64 128 256; do
  [ -f "/usr/share/icons/hicolor/${size}x${size}/apps/$desktop_id.png" ] || fail "no ${size}x${size} icon"
done

# The command line the desktop runs: the entry's Exec, field codes dropped,
# found on the PATH the way a launcher finds it.
exec_line=$(sed -n 's/^Exec=//p' "$entry" | head -n 1)
exec_line=$(printf '%s' "$exec_line" | sed -e 's/%[a-zA-Z]//g' -e 's/[[:space:]]*$//')
read -r -a command <<<"$exec_line"
program=$(PATH=/usr/local/bin:/usr/bin:/bin command -v "${command[0]}") || fail "Exec \"${command[0]}\" is not on the PATH"
[ "$program" = /usr/bin/brindlemar ] || fail "Exec resolves to $program, not the installed program"
echo "desktop entry runs: $exec_line ($program)"

display=
for n in $(seq 78 110); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
done
[ -n "$display" ] || fail "no free X display number"
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

scratch=$(mktemp -d)
mkdir -m 700 "$scratch/runtime"
say "starting \"$exec_line\" on :$display"
setsid env DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$scratch/runtime" \
  QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu QTWEBENGINE_DISABLE_SANDBOX=1 \
  BRINDLEMAR_HOME="$scratch/home" BRINDLEMAR_REGISTRY="$scratch/registry.sqlite3" \
  PATH=/usr/local/bin:/usr/bin:/bin "${command[@]}" >"$out/program.log" 2>&1 &
program_pid=$!

window=
for _ in $(seq 120); do
  kill -0 "$program_pid" 2>/dev/null || { cat "$out/program.log"; fail "the program ended at start"; }
  window=$(DISPLAY=":$display" xwininfo -root -tree 2>/dev/null | grep -m1 '"Brindlemar' | awk '{print $1}') || true
  [ -n "$window" ] && break
  sleep 0.5
done
[ -n "$window" ] || { cat "$out/program.log"; fail "no Brindlemar window within 60 s"; }
sleep "$settle"
kill -0 "$program_pid" 2>/dev/null || { cat "$out/program.log"; fail "the program ended after showing its window"; }
DISPLAY=":$display" xwininfo -root -tree | grep '"Brindlemar' | head -n 3
DISPLAY=":$display" xprop -id "$window" WM_CLASS _KDE_NET_WM_DESKTOP_FILE _NET_WM_PID 2>/dev/null || true

# The installed program as the desktop's browser: xdg-open hands a page to
# the running program, which opens it in a window of its own. The desktop's
# settings are the scratch folder's, never this machine's.
say "xdg-open with the program as the default browser"
printf '<html><head><title>Opened by xdg-open</title></head><body><h1>Opened by xdg-open</h1></body></html>' \
  >"$scratch/opened.html"
as_desktop() {
  env -u BROWSER -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION DISPLAY=":$display" \
    XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/runtime" \
    BRINDLEMAR_HOME="$scratch/home" BRINDLEMAR_REGISTRY="$scratch/registry.sqlite3" \
    PATH=/usr/local/bin:/usr/bin:/bin "$@"
}
as_desktop xdg-settings set default-web-browser "$desktop_id.desktop" || fail "xdg-settings set default-web-browser failed"
chosen=$(as_desktop xdg-settings get default-web-browser)
[ "$chosen" = "$desktop_id.desktop" ] || fail "the default browser is \"$chosen\", not $desktop_id.desktop"
as_desktop timeout 60 xdg-open "file://$scratch/opened.html" >"$out/xdg-open.log" 2>&1 \
  || { cat "$out/xdg-open.log"; fail "xdg-open did not hand the page over"; }
opened=
for _ in $(seq 60); do
  opened=$(DISPLAY=":$display" xwininfo -root -tree 2>/dev/null | grep -m1 '"Opened by xdg-open' | awk '{print $1}') || true
  [ -n "$opened" ] && break
  sleep 0.5
done
[ -n "$opened" ] || { cat "$out/program.log"; fail "the page given to xdg-open did not open"; }
owner=$(DISPLAY=":$display" xprop -id "$opened" _NET_WM_PID 2>/dev/null | awk '{print $3}')
[ "$owner" = "$(DISPLAY=":$display" xprop -id "$window" _NET_WM_PID 2>/dev/null | awk '{print $3}')" ] \
  || fail "xdg-open's page opened in another process ($owner), not in the running program"
echo "xdg-open: the page opened in the running program"
sleep 2

DISPLAY=":$display" import -window root "$out/shot.png"
echo "screenshot: $out/shot.png"

kill -- "-$program_pid" 2>/dev/null || true
for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
kill -9 -- "-$program_pid" 2>/dev/null || true
program_pid=
kill "$xvfb_pid" 2>/dev/null || true
xvfb_pid=
rm -rf "$scratch"

if [ "$keep" -eq 0 ]; then
  say "apt-get remove brindlemar"
  apt-get remove -y -q brindlemar >"$out/apt-remove.log" 2>&1 || { cat "$out/apt-remove.log"; fail "apt-get remove failed"; }
  [ ! -e "$entry" ] && [ ! -e /usr/bin/brindlemar ] || fail "files left after remove"
  echo "removed"
fi

# --- a fresh Debian 12 or 13 ------------------------------------------------
if [ "$chroot_check" -eq 1 ]; then
  bash "$here/scripts/install-package-check-deps.sh"
  source "$here/scripts/release-chroot.sh"
  chroot_deb=$deb
  base="$root_dir/base"
  fresh="$root_dir/fresh"
  if [ "$chroot_release" = trixie ]; then
    # Debian 13's package is made on Debian 13, against its own libraries.
    chroot_prepare trixie "${BRINDLEMAR_CHROOT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/brindlemar/trixie}"
    chroot_enter "$chroot_dir" "$here"
    say "Debian 13 in $chroot_dir: scripts/package.sh into build-trixie"
    chroot_run "$chroot_dir" BRINDLEMAR_BUILD_DIR=build-trixie bash "$here/scripts/package.sh" "${build_args[@]}" \
      || fail "making Debian 13's package failed"
    chroot_leave
    chown -R --from=0:0 "$(stat -c %u:%g "$here")" "$here/build-trixie" 2>/dev/null || true
    debs=("$here"/build-trixie/brindlemar_*.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one build-trixie/brindlemar_*.deb"
    chroot_deb=${debs[0]}
    say "Debian 13's package $(basename "$chroot_deb")"
    dpkg-deb --field "$chroot_deb" Package Version Architecture Depends Recommends
    base="$root_dir/base-trixie"
    fresh="$root_dir/fresh-trixie"
  fi
  if [ ! -f "$base/etc/debian_version" ]; then
    say "debootstrap $chroot_release $base"
    rm -rf "$base"
    mkdir -p "$root_dir"
    debootstrap --variant=minbase "$chroot_release" "$base" http://deb.debian.org/debian >"$out/debootstrap.log" 2>&1 \
      || { tail -n 20 "$out/debootstrap.log"; fail "debootstrap failed"; }
    # A Debian as installed: its updates and security suites as well.
    cat >"$base/etc/apt/sources.list" <<EOF
deb http://deb.debian.org/debian $chroot_release main
deb http://deb.debian.org/debian $chroot_release-updates main
deb http://deb.debian.org/debian-security $chroot_release-security main
EOF
  fi
  say "fresh copy of the base system: $fresh"
  # A run cut off before its cleanup leaves /dev mounted there: removing the
  # copy would remove the machine's devices.
  chroot_unmount_leftovers "$fresh"
  [ -z "$(chroot_mounts_under "$fresh")" ] || fail "$fresh still has mounts; not removing it"
  rm -rf "$fresh"
  cp -a "$base" "$fresh"
  cp /etc/resolv.conf "$fresh/etc/resolv.conf"
  cp "$chroot_deb" "$fresh/tmp/"
  mount -t proc proc "$fresh/proc"; mounted+=("$fresh/proc")
  mount -t sysfs sys "$fresh/sys"; mounted+=("$fresh/sys")
  mount --bind /dev "$fresh/dev"; mounted+=("$fresh/dev")
  mount -t tmpfs shm "$fresh/dev/shm"; mounted+=("$fresh/dev/shm")
  mount -t devpts devpts "$fresh/dev/pts" -o newinstance,ptmxmode=0666; mounted+=("$fresh/dev/pts")

  in_root() { chroot "$fresh" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 "$@"; }

  # Without Recommends: Depends alone must bring all the program needs.
  say "chroot: apt-get install --no-install-recommends ./$(basename "$chroot_deb")"
  in_root apt-get update -q >"$out/chroot-apt-update.log" 2>&1 || { tail "$out/chroot-apt-update.log"; fail "apt-get update in the chroot failed"; }
  in_root sh -c "cd /tmp && apt-get install -y -q --no-install-recommends ./$(basename "$chroot_deb")" >"$out/chroot-apt-install.log" 2>&1 \
    || { tail -n 30 "$out/chroot-apt-install.log"; fail "apt-get install in the chroot failed"; }
  grep -E '^[0-9]+ upgraded' "$out/chroot-apt-install.log" || true
  [ -f "$fresh$entry" ] || fail "chroot: $entry was not installed"

  # Only to look at it: a virtual display, installed after the package so
  # that the package alone had to bring everything the program needs.
  in_root apt-get install -y -q --no-install-recommends xvfb xauth >"$out/chroot-xvfb.log" 2>&1 \
    || { tail "$out/chroot-xvfb.log"; fail "installing xvfb in the chroot failed"; }
  cat >"$fresh/tmp/start-from-entry.sh" <<EOF
#!/bin/sh
# Runs the installed desktop entry's Exec line, then keeps Xvfb's screen as
# /tmp/fb/Xvfb_screen0 (an XWD picture) while the program is still up.
exec_line=\$(sed -n 's/^Exec=//p' $entry | head -n 1 | sed -e 's/%[a-zA-Z]//g')
echo "desktop entry runs: \$exec_line"
\$exec_line &
pid=\$!
sleep $((settle + 20))
if ! kill -0 \$pid 2>/dev/null; then echo "the program ended early"; exit 1; fi
cp /tmp/fb/Xvfb_screen0 /tmp/shot.xwd
kill \$pid
wait \$pid 2>/dev/null
exit 0
EOF
  mkdir -p "$fresh/tmp/fb"
  mkdir -m 700 "$fresh/tmp/runtime"
  say "chroot: starting the desktop entry under xvfb-run"
  in_root env QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu QTWEBENGINE_DISABLE_SANDBOX=1 \
    BRINDLEMAR_HOME=/tmp/brindlemar-home BRINDLEMAR_REGISTRY=/tmp/brindlemar-registry.sqlite3 \
    XDG_RUNTIME_DIR=/tmp/runtime \
    xvfb-run -a -s "-screen 0 1280x1024x24 -fbdir /tmp/fb" sh /tmp/start-from-entry.sh \
    >"$out/chroot-program.log" 2>&1 || { tail -n 30 "$out/chroot-program.log"; fail "the program did not stay up in the chroot"; }
  head -n 1 "$out/chroot-program.log"
  convert "xwd:$fresh/tmp/shot.xwd" "$out/chroot-shot.png"
  echo "screenshot: $out/chroot-shot.png"
fi

say "package check passed"
