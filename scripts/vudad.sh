#!/usr/bin/env bash
# Sets up a Debian 12 machine for VUDad, builds it, and runs the application or the tests.
#   scripts/vudad.sh run       install what is missing, build, start vudad
#   scripts/vudad.sh test      install what is missing, build, run every test through CTest
#   scripts/vudad.sh packages  print the Debian packages the set-up installs
# VUDAD_BUILD_DIR chooses the build folder (default build/); VUDAD_CMAKE_ARGS adds options to
# the configure step (CI passes -DVUDAD_WERROR=ON).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VUDAD_BUILD_DIR:-$here/build}"
mode="${1:-}"

# Every package the build reads, and what the tests and benchmarks run. Packages that one of
# these already pulls in are left out (qt6-base-dev, its tools and platform plugins, libgl-dev,
# libgtest-dev); scripts/check_build_deps.py proves the list after a build.
packages=(
  cmake ninja-build g++ pkgconf
  # Qt: the Charts config needs the OpenGL one, which qt6-charts-dev does not pull in;
  # xkbcommon is an optional part of the Gui config (without it configure prints a notice).
  qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libxkbcommon-dev
  libsqlite3-dev libzip-dev
  libgmock-dev
  # Writing .xlsx workbooks: the export of tables and results, and the benchmarks.
  libxlsxwriter-dev
  # Peers for the workbook reader: the benchmarks and tests/fixtures/workbook/make_*.py.
  python3-openpyxl python3-xlrd python3-xlwt
  # Jet (.mdb) files: libmdb to read them for their conversion; mdb-export (mdbtools) is the
  # reader tests' peer.
  mdbtools-dev mdbtools
  # Fonts for the windows drawn by the offscreen window tests.
  fonts-dejavu-core
  # Qt's own Dutch texts for the standard dialogs and buttons (loaded at start).
  qt6-translations-l10n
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
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  # shellcheck disable=SC2086  # VUDAD_CMAKE_ARGS holds several options
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" ${VUDAD_CMAKE_ARGS:-}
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
  packages)
    printf '%s\n' "${packages[@]}"
    ;;
  *)
    echo "usage: $0 run|test|packages" >&2
    exit 2
    ;;
esac
