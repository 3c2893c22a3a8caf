#!/usr/bin/env bash
# Sets up a Debian 12 machine for VUDad, builds it, and runs the application or the tests.
#   scripts/vudad.sh run    install what is missing, build, start vudad
#   scripts/vudad.sh test   install what is missing, build, run every test through CTest
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VUDAD_BUILD_DIR:-$here/build}"
mode="${1:-}"

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-svg-dev libqt6opengl6-dev qt6-qpa-plugins libgl-dev
  libsqlite3-dev libzip-dev libxlsxwriter-dev
  # Jet (.mdb) files: libmdb to read them; mdb-export (mdbtools) only as the tests' peer
  mdbtools-dev mdbtools
  libgtest-dev libgmock-dev
  python3-openpyxl python3-xlrd python3-xlwt sqlite3 fonts-dejavu-core
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

build_all() {
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build" -j "$(nproc)"
}

case "$mode" in
  run)
    install_missing
    build_all
    exec "$build/src/ui/vudad" "${@:2}"
    ;;
  test)
    install_missing
    build_all
    cd "$build"
    exec ctest --output-on-failure -j "$(nproc)" --timeout 900
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
