#!/usr/bin/env bash
# Test of scripts/check_build_deps.py on a finished build (default build/): it passes with the
# set-up's package list, and fails, naming the package and a file the build read from it,
# when one package is taken out of the list.
#   scripts/check_build_deps_test.sh [BUILD_DIR]
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-${VUDAD_BUILD_DIR:-$here/build}}"
check="$here/scripts/check_build_deps.py"
mapfile -t list < <("$here/scripts/vudad.sh" packages)
failures=0

expect_pass() {
  local out
  if out="$(python3 "$check" "$build" "${list[@]}" 2>&1)"; then
    echo "ok: the full package list passes"
  else
    echo "FAIL: the full package list should pass, the check said:"; echo "$out" | sed 's/^/  | /'
    failures=$((failures + 1))
  fi
}

# expect_fail PACKAGE FILE_PATTERN: without PACKAGE, the check fails and names it with a file
# matching FILE_PATTERN.
expect_fail() {
  local drop="$1" pattern="$2" out status=0 rest=()
  for p in "${list[@]}"; do [ "$p" = "$drop" ] || rest+=("$p"); done
  if [ "${#rest[@]}" -eq "${#list[@]}" ]; then
    echo "FAIL: $drop is not in the package list"; failures=$((failures + 1)); return
  fi
  out="$(python3 "$check" "$build" "${rest[@]}" 2>&1)" || status=$?
  if [ "$status" -ne 0 ] && echo "$out" | grep -q "^MISSING PACKAGE $drop:" &&
     echo "$out" | grep -A8 "^MISSING PACKAGE $drop:" | grep -q -E "$pattern"; then
    echo "ok: without $drop the check fails and names it with $(echo "$out" | grep -A8 "^MISSING PACKAGE $drop:" | grep -m1 -o -E "$pattern")"
  else
    echo "FAIL: without $drop the check should fail naming it and a file like /$pattern/; it said (exit $status):"
    echo "$out" | sed 's/^/  | /'
    failures=$((failures + 1))
  fi
}

expect_pass
# The fault the check was made for: Qt6Charts' config reads Qt6OpenGL's.
expect_fail libqt6opengl6-dev 'cmake/Qt6OpenGL/Qt6OpenGL[A-Za-z]*Config\.cmake'
# A header the compiler read, and the library on the link line.
expect_fail libzip-dev '/usr/include/zip\.h|libzip\.so'
# The configure step's optional find.
expect_fail libxkbcommon-dev 'xkbcommon'
# The Jet library of the conversion floor: its header, pkg-config file and library.
expect_fail mdbtools-dev '/usr/include/mdbtools\.h|libmdb'

if [ "$failures" -gt 0 ]; then
  echo "check_build_deps_test: $failures case(s) failed"
  exit 1
fi
echo "check_build_deps_test: all cases passed"
