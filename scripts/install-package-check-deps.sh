#!/usr/bin/env bash
# Installs what scripts/package-check.sh needs beyond a normal build:
# debootstrap for its check on a fresh Debian 12.
set -euo pipefail
exec bash "$(dirname "$0")/install-deps.sh" --only debootstrap debian-archive-keyring
