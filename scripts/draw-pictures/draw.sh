#!/usr/bin/env bash
# Builds the picture generator in a scratch folder and writes every picture
# into resources/ (pass another folder to look at them first).
# BRINDLEMAR_JOBS sets how many compile jobs the build runs.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../../resources}"
build="$(mktemp -d)"
trap 'rm -rf "$build"' EXIT
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --parallel "${BRINDLEMAR_JOBS:-$(nproc)}" >/dev/null
QT_QPA_PLATFORM=offscreen "$build/draw-pictures" "$out"
