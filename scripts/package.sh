#!/usr/bin/env bash
# Builds Brindlemar and makes its Debian package,
# build/brindlemar_<version>_<arch>.deb.
#
#   bash scripts/package.sh [-DNAME=VALUE ...]
#
# -D options are passed to scripts/build.sh as build settings;
# BRINDLEMAR_JOBS sets how many compile jobs it runs, as there.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh" --package
bash "$here/scripts/build.sh" "$@"
cd "$here/build"
rm -f brindlemar_*.deb
cpack -G DEB
ls "$here"/build/brindlemar_*.deb
