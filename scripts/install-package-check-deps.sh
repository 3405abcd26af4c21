#!/usr/bin/env bash
# Installs what scripts/package-check.sh needs beyond a normal build:
# debootstrap for its check on a fresh Debian 12. Only missing packages are
# installed; sudo is used when not root.
set -euo pipefail

packages=(debootstrap debian-archive-keyring)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=
if [ "$(id -u)" -ne 0 ]; then
  SUDO=sudo
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
