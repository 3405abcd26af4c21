#!/usr/bin/env bash
# Installs what building, running and testing Brindlemar needs on Debian 12
# (bookworm) or Debian 13 (trixie). Only missing packages are installed; sudo
# is used when not root.
#
#   bash scripts/install-deps.sh               what the build, the browser and the tests need
#   bash scripts/install-deps.sh --only P...   just the packages named (for other scripts)
set -euo pipefail

# The packages whose names differ between the releases. Debian 13 has the
# Qt OpenGL headers in qt6-base-dev, and each release's clang is another
# version with its own sanitizer runtime.
release_packages() {
  local codename
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  case "$codename" in
    trixie) qt_opengl_dev=(); clang_runtime=(libclang-rt-19-dev) ;;
    bookworm) qt_opengl_dev=(libqt6opengl6-dev); clang_runtime=(libclang-rt-14-dev) ;;
    *)
      echo "install-deps.sh: \"${codename:-an unnamed release}\" is neither Debian 12 (bookworm) nor 13 (trixie); trying the names of Debian 12" >&2
      qt_opengl_dev=(libqt6opengl6-dev); clang_runtime=(libclang-rt-14-dev) ;;
  esac
}
release_packages

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools "${qt_opengl_dev[@]}"
  qt6-webengine-dev qt6-webengine-dev-tools libqt6webenginecore6-bin
  qt6-image-formats-plugins qt6-httpserver-dev qt6-websockets-dev
  libqt6svg6 qt6-wayland
  libsqlite3-dev libsodium-dev libbenchmark-dev python3
  xvfb xauth x11-utils x11-apps imagemagick fonts-dejavu-core fonts-liberation
  desktop-file-utils appstream dpkg-dev file libxml2-utils
  openbox wmctrl xdotool
  openssl
  libgif-dev poppler-utils
  minisign
  clang "${clang_runtime[@]}"
)

if [ "${1:-}" = "--only" ]; then
  shift
  packages=("$@")
fi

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
