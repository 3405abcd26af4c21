# Another Debian release in a chroot, to build, test and package the same
# source tree there as on this machine (sourced, not run; needs root).
#
#   chroot_prepare SUITE DIR    makes DIR a minimal Debian SUITE with
#                               debootstrap, unless it holds a sound one
#                               from an earlier run; a damaged one (an
#                               interrupted debootstrap or apt-get, a wrong
#                               release) is made again. Holds DIR's lock
#                               until the shell ends, so that two runs never
#                               share it.
#   chroot_enter DIR SOURCE     mounts /proc, /sys, /dev, /dev/pts, /dev/shm,
#                               a fresh /tmp, and SOURCE at its own path
#   chroot_run DIR [NAME=VALUE...] COMMAND...
#                               runs COMMAND in DIR as root with a clean
#                               environment and the variables given
#   chroot_leave                ends what still runs in the chroot and
#                               undoes the mounts; trap it on EXIT
#
# BRINDLEMAR_DEBIAN_MIRROR names the Debian mirror (default deb.debian.org).

chroot_dir=
chroot_mounts=()

chroot_say() { printf '== %s\n' "$*"; }

# The mount points at or under DIR, deepest first, as the kernel writes
# them (a blank as \040).
chroot_mounts_under() {
  local dir=${1%/} escaped
  escaped=$(printf '%s' "$dir" | sed 's/ /\\040/g')
  under="$escaped" awk '$5 == ENVIRON["under"] || index($5, ENVIRON["under"] "/") == 1 { print $5 }' \
    /proc/self/mountinfo | sort -r
}

# Mounts left by a run that was killed before it could undo them.
chroot_unmount_leftovers() {
  local dir=$1 m
  while read -r m; do
    [ -n "$m" ] || continue
    m=$(printf '%b' "${m//\\040/\\x20}")
    umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true
  done < <(chroot_mounts_under "$dir")
}

chroot_sound() {
  local suite=$1 dir=$2 codename
  [ -f "$dir/.brindlemar-chroot" ] && [ "$(cat "$dir/.brindlemar-chroot")" = "$suite" ] || return 1
  codename=$(sed -n 's/^VERSION_CODENAME=//p' "$dir/etc/os-release" 2>/dev/null)
  [ "$codename" = "$suite" ] || return 1
  chroot "$dir" /bin/true 2>/dev/null || return 1
  # Half-installed packages of an apt-get that was cut off, broken dependencies.
  [ -z "$(chroot "$dir" dpkg --audit 2>&1)" ] || return 1
  chroot "$dir" apt-get check -q >/dev/null 2>&1
}

chroot_prepare() {
  local suite=$1 dir=${2%/}
  local mirror=${BRINDLEMAR_DEBIAN_MIRROR:-http://deb.debian.org/debian}
  case "$dir" in
    /?*) ;;
    *) echo "release-chroot: the chroot's folder must be an absolute path, not \"$dir\"" >&2; return 1 ;;
  esac
  mkdir -p "$(dirname "$dir")"
  dir=$(realpath -m "$dir")
  chroot_dir=$dir
  exec {chroot_lock}>"$dir.lock"
  if ! flock -n "$chroot_lock"; then
    chroot_say "another run is using $dir; waiting for it"
    flock "$chroot_lock"
  fi
  chroot_unmount_leftovers "$dir"
  chroot_unmount_leftovers "$dir.partial"
  if chroot_sound "$suite" "$dir"; then
    return 0
  fi
  # Nothing may be mounted in what is removed: a bind mount of the source
  # tree would be removed with it.
  if [ -n "$(chroot_mounts_under "$dir")$(chroot_mounts_under "$dir.partial")" ]; then
    echo "release-chroot: $dir has mounts that cannot be undone; not removing it" >&2
    return 1
  fi
  if [ -e "$dir" ]; then
    chroot_say "$dir is not a sound Debian $suite: making it again"
  fi
  rm -rf "$dir" "$dir.partial"
  command -v debootstrap >/dev/null ||
    bash "$(dirname "${BASH_SOURCE[0]}")/install-deps.sh" --only debootstrap debian-archive-keyring
  chroot_say "debootstrap --variant=minbase $suite $dir ($mirror)"
  if ! debootstrap --variant=minbase "$suite" "$dir.partial" "$mirror" >"$dir.debootstrap.log" 2>&1; then
    tail -n 20 "$dir.debootstrap.log" >&2
    echo "release-chroot: debootstrap of $suite failed (log: $dir.debootstrap.log)" >&2
    return 1
  fi
  # A Debian as installed: its updates and security suites as well.
  cat >"$dir.partial/etc/apt/sources.list" <<EOF
deb $mirror $suite main
deb $mirror $suite-updates main
deb http://deb.debian.org/debian-security $suite-security main
EOF
  printf '%s\n' "$suite" >"$dir.partial/.brindlemar-chroot"
  mv "$dir.partial" "$dir"
}

# Mounts, and notes the mount point (the last argument) to undo it.
chroot_mount() {
  mount "$@" && chroot_mounts+=("${@: -1}")
}

chroot_enter() {
  local dir=${1%/} source=$2
  cp -L /etc/resolv.conf "$dir/etc/resolv.conf"
  chroot_mount -t proc proc "$dir/proc"
  chroot_mount -t sysfs sysfs "$dir/sys"
  # Private, so that the mounts made under it (pts, shm) never reach the
  # machine's own /dev.
  chroot_mount --bind /dev "$dir/dev"
  mount --make-private "$dir/dev"
  chroot_mount -t devpts -o newinstance,ptmxmode=0666 devpts "$dir/dev/pts"
  chroot_mount -t tmpfs -o mode=1777 shm "$dir/dev/shm"
  chroot_mount -t tmpfs -o mode=1777 tmp "$dir/tmp"
  mkdir -p "$dir$source"
  chroot_mount --bind "$source" "$dir$source"
  mount --make-private "$dir$source"
}

chroot_run() {
  local dir=$1
  shift
  chroot "$dir" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" DEBIAN_FRONTEND=noninteractive "$@"
}

# The processes whose root is the chroot: started by this run, which holds
# its lock.
chroot_processes() {
  local p
  for p in /proc/[0-9]*; do
    if [ "$(readlink "$p/root" 2>/dev/null)" = "$chroot_dir" ]; then echo "${p#/proc/}"; fi
  done
}

# Runs as an EXIT trap under set -e: no step may fail.
chroot_leave() {
  [ -n "$chroot_dir" ] || return 0
  local pids i
  pids=$(chroot_processes) || true
  if [ -n "$pids" ]; then
    # shellcheck disable=SC2086
    kill $pids 2>/dev/null || true
    for _ in $(seq 50); do
      [ -n "$(chroot_processes)" ] || break
      sleep 0.1
    done
    pids=$(chroot_processes) || true
    # shellcheck disable=SC2086
    [ -z "$pids" ] || kill -9 $pids 2>/dev/null || true
  fi
  for ((i = ${#chroot_mounts[@]} - 1; i >= 0; i--)); do
    umount "${chroot_mounts[$i]}" 2>/dev/null || umount -l "${chroot_mounts[$i]}" 2>/dev/null || true
  done
  chroot_mounts=()
}
