#!/usr/bin/env bash
# Installs what Brindlemar needs on Debian 12 (bookworm) or Debian 13
# (trixie). Only missing packages are installed, with apt-get: as root, or
# through sudo for another user.
#
#   bash scripts/install-deps.sh                  building and running the browser
#   bash scripts/install-deps.sh --test           and the test suites, fuzzing and benchmarks
#   bash scripts/install-deps.sh --package        and making the Debian package
#   bash scripts/install-deps.sh --package-check  and checking that package (lintian, AppStream, a display)
#   bash scripts/install-deps.sh --only P...      just the packages named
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

# Compiling, and the libraries the browser runs on.
build=(
  build-essential cmake ninja-build pkg-config gzip
  qt6-base-dev qt6-base-dev-tools "${qt_opengl_dev[@]}"
  qt6-webengine-dev qt6-webengine-dev-tools
  libsqlite3-dev libsodium-dev libgif-dev
)
# What the browser loads at run time: the engine's helper process, picture
# formats, Wayland, and a font for pages that name none.
run=(
  libqt6webenginecore6-bin qt6-image-formats-plugins libqt6svg6 qt6-wayland
  fonts-dejavu-core
)
# The suites (a local web server, a virtual display under a window manager,
# the desktop's own tools they check against), the sanitizer and fuzzing
# builds, and the benchmarks.
test_tools=(
  qt6-httpserver-dev qt6-websockets-dev libbenchmark-dev python3
  xvfb xauth x11-utils x11-apps imagemagick fonts-liberation
  desktop-file-utils appstream libxml2-utils xdg-utils man-db
  openbox wmctrl xdotool dbus-daemon
  openssl poppler-utils minisign
  clang "${clang_runtime[@]}"
)
package=(dpkg-dev file)
package_check=(
  lintian appstream desktop-file-utils man-db
  xvfb xauth x11-utils imagemagick
)

packages=("${build[@]}" "${run[@]}")
case "${1:-}" in
  "") ;;
  --test) packages+=("${test_tools[@]}") ;;
  --package) packages+=("${package[@]}") ;;
  --package-check) packages+=("${package[@]}" "${package_check[@]}") ;;
  --only) shift; packages=("$@") ;;
  *) echo "install-deps.sh: unknown option \"$1\" (see the lines at the top of this script)" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "install-deps.sh: these packages are missing: ${missing[*]}" >&2
    echo "Run this script as root, or install them as root with: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
