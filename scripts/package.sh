#!/usr/bin/env bash
# Builds Brindlemar and makes its Debian package for the Debian release this
# runs on, build/brindlemar_<version>_<arch>.deb (in BRINDLEMAR_BUILD_DIR
# when set: scripts/package-check.sh --chroot trixie makes Debian 13's in
# build-trixie).
#
#   bash scripts/package.sh [-DNAME=VALUE ...]
#
# -D options are passed to scripts/build.sh as build settings;
# BRINDLEMAR_JOBS sets how many compile jobs it runs, as there.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh" --package
bash "$here/scripts/build.sh" "$@"
build="$here/${BRINDLEMAR_BUILD_DIR:-build}"
cd "$build"
rm -f brindlemar_*.deb
cpack -G DEB
ls "$build"/brindlemar_*.deb
