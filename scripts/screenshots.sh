#!/usr/bin/env bash
# Takes the screenshots the README shows: the desktop program on a virtual X
# display (Xvfb), driven from the keyboard with xdotool as a user would, and
# grabbed with ImageMagick's import.
#
#   scripts/screenshots.sh            # writes docs/images/main-window.png
#   SCALE=2 scripts/screenshots.sh    # the same at 200 % (to look at, not committed)
#
# The window is maximised on a 1280 × 900 screen (2560 × 1800 at 200 %), as
# most people use it, so the picture shows the wheel as large as it grows.
#
# Needs: xvfb xdotool imagemagick openbox (apt-get install xvfb xdotool
# imagemagick openbox: a window manager, which maximises the window), and a
# built program (./run.sh or cmake --build build). The program runs from
# a copy in a temporary folder, so it makes its own data folder there and
# leaves build/skydat alone.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
build=${BUILD_DIR:-build}
scale=${SCALE:-1}
out=${OUT:-docs/images}

for tool in Xvfb xdotool import openbox; do
  command -v "$tool" >/dev/null || { echo "screenshots: $tool is missing (apt-get install xvfb xdotool imagemagick openbox)" >&2; exit 1; }
done
[ -x "$build/sidero" ] || { echo "screenshots: build the program first ($build/sidero)" >&2; exit 1; }

work=$(mktemp -d)
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cp "$build/sidero" "$work/"
# The window maximised (state 2), its normal place and size known; "宋体" in
# GBK as the settings file keeps it.
mkdir -p "$work/skydat"
printf '[winpos]\r\nleft=0\r\ntop=0\r\nwidth=860\r\nheight=590\r\nstate=2\r\ntreewid=105\r\n[minggao]\r\nfname=\xcb\xce\xcc\xe5\r\nfsize=10\r\nbcolor=12635344\r\n' \
  > "$work/skydat/zxinit.ini"

# A display of its own: Xvfb picks a free number and writes it out.
Xvfb -displayfd 3 -screen 0 "$((1280 * scale))x$((900 * scale))x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "screenshots: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")
openbox >/dev/null 2>&1 &
wm=$!
sleep 1

QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$work/sidero" >/dev/null 2>&1 &
app=$!
win=$(xdotool search --sync --onlyvisible --name 'Vardeno' | head -1)
xdotool windowfocus --sync "$win"
sleep 1

# A birth, field by field: the name has the focus at start; shift+Tab walks
# back through minute, hour, day, month and the now button to the year, and
# the lists take the first characters of an item.
key() { xdotool key --delay 60 "$@"; }
typed() { xdotool type --delay 60 "$1"; sleep 0.3; }
key ctrl+a
typed '张三'
key shift+Tab; typed '30'
key shift+Tab; typed '8'
key shift+Tab; typed '15'
key shift+Tab; typed '6'
key shift+Tab shift+Tab ctrl+a
typed '1985'
# Forward to the province list: 北京市 is the second province.
key Tab Tab Tab Tab Tab Tab Tab Tab Tab Home Down
key Return
sleep 1.5

mkdir -p "$out"
name=main-window
[ "$scale" != 1 ] && name="main-window@${scale}x"
import -window "$win" "$out/$name.png"
echo "screenshots: $out/$name.png"
