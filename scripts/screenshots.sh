#!/usr/bin/env bash
# Screenshots of the window as a person meets it, for looking at before a change is called
# done: every page and the dialogs a newcomer opens, in the light and the dark theme, on a first
# start without settings, and with a database that holds an imported workbook. The window runs
# on a virtual X server with a window manager (Xvfb + openbox); ImageMagick takes the shots.
#
#   scripts/screenshots.sh [OUT_DIR]      (default: build/screenshots)
#
# Needs a configured build folder (VUDAD_BUILD_DIR, default build/); builds vudad-cli and the
# tour program itself. Installs xvfb, openbox and imagemagick when missing (as root).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VUDAD_BUILD_DIR:-$here/build}"
out="${1:-$build/screenshots}"
size="${VUDAD_SCREEN:-1280x800}"

tools=(xvfb x11-utils openbox imagemagick python3-openpyxl)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

nice cmake --build "$build" --target vudad-cli window_tour
cli="$build/src/cli/vudad-cli"
tour="$build/tests/window_tour"

work="$(mktemp -d)"
xvfb_pid=""
wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$out"

# A display number that is free.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done 2>/dev/null || sleep 1
openbox &
wm_pid=$!
sleep 1

# A workbook of births in two municipalities, as volunteers transcribe them.
workbook="$work/geboorten_aalst_zele.xlsx"
/usr/bin/python3 - "$workbook" <<'PY'
import sys, datetime
from openpyxl import Workbook
wb = Workbook()
ws = wb.active
ws.title = "Geboorten"
ws.append(["Aktenummer", "Gemeente", "Geboortedatum", "Naam boreling", "Geslacht", "Vader", "Moeder", "Opmerking"])
names = ["Claes", "Peeters", "Maes", "Jacobs", "Willems", "Mertens", "Janssens", "De Smet", "Wouters", "Goossens"]
first = ["Jan", "Maria", "Petrus", "Anna", "Karel", "Rosalie", "Frans", "Sophie", "Jozef", "Elisa"]
for i in range(1, 41):
    gem, code = ("Aalst", "AAL") if i % 3 else ("Zele", "ZEL")
    year = 1840 + i % 25
    ws.append([f"{code}-{year}-{i}", gem, datetime.date(year, 1 + i % 12, 1 + i % 27),
               f"{names[i % 10]}, {first[i % 10]}", "M" if i % 2 else "V",
               f"{names[i % 10]}, {first[(i + 3) % 10]}", f"{names[(i + 5) % 10]}, {first[(i + 1) % 10]}",
               "getuigen: buren" if i % 7 == 0 else None])
wb.save(sys.argv[1])
PY

tour_in() {  # program folder, prefix, settings text, [workbook]
  local dir="$1" prefix="$2" ini="$3"
  mkdir -p "$dir"
  [ -n "$ini" ] && printf '%b' "$ini" > "$dir/QVZ.ini"
  "$tour" "$dir" "$out" "$prefix" "${4:-}" 2> "$out/${prefix}_stderr.txt" || echo "tour $prefix ended with $?" >&2
}

db="$work/data/Merovald.mdb"
mkdir -p "$work/data"
"$cli" new "$db" > /dev/null
"$cli" import "$db" "$workbook" --yes > "$out/import_log.txt" 2>&1 || true

window='[VUDad]\r\nwindow_width=1024\r\nwindow_height=700\r\nwindow_left=40\r\nwindow_top=30\r\nshow_Stats=1\r\n'
for theme in licht donker; do
  themes=''
  [ "$theme" = donker ] && themes='[themes]\r\nname=thDark\r\nblack=0\r\n'
  # A first start has no settings file at all, so it runs in the light theme only.
  [ "$theme" = licht ] && tour_in "$work/eerste" "eerste_start" ""
  mkdir -p "$work/leeg_$theme"
  "$cli" new "$work/leeg_$theme/leeg.mdb" > /dev/null
  tour_in "$work/leeg_$theme" "leeg_$theme" "${window}${themes}[bestanden]\r\ndatabase=$work/leeg_$theme/leeg.mdb\r\n"
  tour_in "$work/gevuld_$theme" "gevuld_$theme" "${window}${themes}[bestanden]\r\ndatabase=$db\r\n" "$workbook"
done
ls "$out"/*.png | wc -l | xargs echo "screenshots in $out:"
