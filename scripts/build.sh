#!/usr/bin/env bash
# Configures and builds Brindlemar into ./build (Ninja), or into the folder
# BRINDLEMAR_BUILD_DIR names (relative to the source tree).
#
#   bash scripts/build.sh [-DNAME=VALUE ...]
#
# -D options are build settings (cmake/BuildSettings.cmake) or any other cache
# entry, handed to cmake; given on a build folder that is already configured,
# they configure it again with them. Settings given once stay in the cache.
# BRINDLEMAR_JOBS sets how many compile jobs run (default: one per processor).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

settings=()
while [ $# -gt 0 ]; do
  case "$1" in
    -D?*) settings+=("$1") ;;
    -D)
      [ $# -ge 2 ] || { echo "build.sh: -D needs NAME=VALUE" >&2; exit 2; }
      settings+=("-D$2")
      shift ;;
    *)
      echo "build.sh: unknown option \"$1\" (only -DNAME=VALUE build settings)" >&2
      exit 2 ;;
  esac
  shift
done

build=${BRINDLEMAR_BUILD_DIR:-build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${settings[@]}"
elif [ ${#settings[@]} -gt 0 ]; then
  cmake -S . -B "$build" "${settings[@]}"
fi
cmake --build "$build" --parallel "${BRINDLEMAR_JOBS:-$(nproc)}"
