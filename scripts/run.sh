#!/usr/bin/env bash
# Installs what building and running need (not the test tools), builds and
# starts the browser. Arguments go to the browser: addresses to open, or one
# of its switches.
#
#   bash scripts/run.sh [ADDRESS...]
#
# BRINDLEMAR_JOBS sets how many compile jobs the build runs, and
# BRINDLEMAR_BUILD_DIR the build folder (relative to the source tree, default
# build), as for scripts/build.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
bash "$here/scripts/build.sh"
exec "$here/${BRINDLEMAR_BUILD_DIR:-build}/brindlemar" "$@"
