#!/usr/bin/env bash
# Installs Sidero from its Debian package on this machine and starts it as a
# new user would, from an empty home folder:
#
#   scripts/install_check.sh [--no-gui] [--keep]
#
#  1. builds build/sidero_<version>_amd64.deb (scripts/package.sh);
#  2. installs it with apt-get, which pulls in what it depends on;
#  3. checks the installed files: programs, data, help, desktop entries,
#     icons, manual pages, copyright;
#  4. runs sidero-cli from a fresh HOME: help, a cast with its picture, the
#     calendar, and its manual page;
#  5. (without --no-gui) starts sidero under Xvfb from that fresh HOME: the
#     main window shows, the per-user data folder ~/.local/share/sidero/skydat
#     is created and seeded, a chart is cast, a category made and the case
#     saved, and `sidero-cli store ~/.local/share/sidero/skydat list` lists it;
#     the sky viewer, when packaged, starts too;
#  6. removes the package and checks that the user's cases are still there.
# Screenshots and logs go to build/install_check/. --keep leaves the package
# installed. Needs root (apt-get); run it on a machine you may install to.
set -euo pipefail
cd "$(dirname "$0")/.."
gui=1
keep=0
for a in "$@"; do
  case $a in
    --no-gui) gui=0 ;;
    --keep) keep=1 ;;
    *) echo "usage: scripts/install_check.sh [--no-gui] [--keep]" >&2; exit 2 ;;
  esac
done
[ "$(id -u)" -eq 0 ] || { echo "install_check.sh installs a package: run it as root" >&2; exit 1; }

out=$PWD/build/install_check
rm -rf "$out"
mkdir -p "$out"
step() { echo; echo "== $*"; }
fail() { echo "install_check.sh: FAILED: $*" >&2; exit 1; }

step "Building the package"
scripts/package.sh >"$out/package.log" 2>&1 || { tail -20 "$out/package.log"; fail "scripts/package.sh"; }
deb=$(ls build/sidero_*_amd64.deb)
echo "$deb"

step "Installing $deb"
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "./$deb" >"$out/apt-install.log" 2>&1 || { tail -20 "$out/apt-install.log"; fail "apt-get install"; }
dpkg-query -W -f='${Package} ${Version} ${Status}\n' sidero

step "Installed files"
for f in /usr/bin/sidero /usr/bin/sidero-cli /usr/libexec/sidero/sidero-cli-full /usr/share/sidero/skydat/dili.ini \
         /usr/share/sidero/skydat/help/index.html /usr/share/sidero/skydat/help/about.html \
         /usr/share/applications/sidero.desktop /usr/share/icons/hicolor/48x48/apps/sidero.png \
         /usr/share/icons/hicolor/scalable/apps/sidero.svg /usr/share/man/man1/sidero-cli.1.gz \
         /usr/share/doc/sidero/copyright; do
  [ -f "$f" ] || fail "missing $f"
  echo "  $f"
done
sky=0
if [ -x /usr/bin/sidero-sky ]; then
  sky=1
  [ -f /usr/share/applications/sidero-sky.desktop ] || fail "missing sidero-sky.desktop"
  echo "  /usr/bin/sidero-sky"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate /usr/share/applications/sidero*.desktop || fail "desktop-file-validate"
  echo "  desktop entries valid"
fi

step "sidero-cli from a fresh home folder"
home=$(mktemp -d)
app=
xvfb=
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
run_as_new_user() { env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"; }
run_as_new_user sidero-cli --help >"$out/cli-help.txt" || fail "sidero-cli --help"
head -3 "$out/cli-help.txt"
(cd "$home" && run_as_new_user sidero-cli cast --name 张三 --date 1985-6-15 --time 8:30 --zone 8 \
  --lon 116:24 --lat 39:54 --picture "$out/cli-wheel.png" --report "$out/cli-report.txt") >"$out/cli-cast.txt" \
  || fail "sidero-cli cast"
grep -m1 '^asc' "$out/cli-cast.txt"
[ -s "$out/cli-wheel.png" ] && [ -s "$out/cli-report.txt" ] || fail "cast wrote no picture or report"
run_as_new_user sidero-cli calendar month 2000 1 | head -1
if command -v man >/dev/null; then
  man -w sidero-cli >/dev/null || fail "man sidero-cli"
  echo "  man sidero-cli: $(man -w sidero-cli)"
fi

if [ "$gui" -eq 1 ]; then
  step "sidero under Xvfb from the fresh home folder"
  need=()
  command -v Xvfb >/dev/null || need+=(xvfb)
  command -v xdotool >/dev/null || need+=(xdotool)
  command -v import >/dev/null || need+=(imagemagick)
  [ ${#need[@]} -eq 0 ] || apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
  # A free display number, chosen by Xvfb itself (other X servers may run here).
  Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$out/display.txt" >"$out/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 1 50); do [ -s "$out/display.txt" ] && break; sleep 0.1; done
  [ -s "$out/display.txt" ] || fail "Xvfb did not start"
  export DISPLAY=:$(head -1 "$out/display.txt")
  shot() { import -display "$DISPLAY" -window root "$out/$1.png"; echo "  screenshot $out/$1.png"; }
  gui_env=(env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$home/.run")
  mkdir -m 700 "$home/.run"
  "${gui_env[@]}" sidero >"$out/sidero.log" 2>&1 &
  app=$!
  window=
  for _ in $(seq 1 50); do
    window=$(xdotool search --name 'Vardeno天文占星V3.3' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] || { shot no-window; fail "the main window did not appear"; }
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  sleep 1
  shot 1-started
  data=$home/.local/share/sidero/skydat
  [ -f "$data/dili.ini" ] || fail "the per-user data folder $data was not created and seeded"
  echo "  data folder: $data"

  # Without a window manager a closed dialog leaves the keyboard focus
  # nowhere: it goes back to the main window before each key.
  keys() { xdotool windowfocus "$window" 2>/dev/null || true; sleep 0.2; xdotool key "$@"; }

  # Cast: the name field has the focus at start, and Enter in the birth panel
  # casts the panel's start values (the name 某人).
  keys Return
  sleep 1
  shot 2-cast
  # A category: a click in the tree's empty part gives it the focus, Home
  # chooses the root, the menu key opens the tree's pop-up menu, where Down
  # goes to 增加类别, the only command enabled for the root; the input box
  # 新类别 takes the name.
  xdotool mousemove --window "$window" 50 300 click 1
  sleep 0.3
  keys Home
  sleep 0.3
  xdotool key Menu
  sleep 0.5
  xdotool key Down Return
  sleep 0.5
  xdotool type --delay 50 'family'
  xdotool key Return
  sleep 0.5
  shot 3-category
  # Save: 文件(F) ▸ 保存命例 (the menu's first item), then Enter in 分类保存,
  # whose default button 确定 saves under the first category with the note
  # "备注:".
  keys alt+f
  sleep 0.3
  xdotool key Return
  sleep 0.8
  shot 4-save-dialog
  xdotool key Return
  sleep 0.8
  shot 5-saved
  # 文件(F) ▸ 退出程序 (the menu's last item) writes the window settings.
  keys alt+f
  sleep 0.3
  xdotool key Up Return
  for _ in $(seq 1 25); do kill -0 "$app" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$app" 2>/dev/null && fail "sidero did not close with 退出程序"
  app=
  run_as_new_user sidero-cli store "$data" list | tee "$out/store-list.txt"
  grep -q '某人' "$out/store-list.txt" || fail "the saved case is not in the per-user store"
  [ -f "$data/zxinit.ini" ] || fail "the window settings were not written"

  if [ "$sky" -eq 1 ]; then
    "${gui_env[@]}" sidero-sky >"$out/sidero-sky.log" 2>&1 &
    app=$!
    sleep 3
    kill -0 "$app" 2>/dev/null || fail "sidero-sky ended at start"
    shot 6-sky
    kill "$app"
    app=
  fi
fi

if [ "$keep" -eq 0 ]; then
  step "Removing the package"
  apt-get remove -y -qq sidero >"$out/apt-remove.log" 2>&1 || fail "apt-get remove"
  [ ! -e /usr/bin/sidero ] || fail "/usr/bin/sidero is still there"
  if [ "$gui" -eq 1 ]; then
    [ -f "$home/.local/share/sidero/skydat/ming.ind" ] || fail "removing the package removed the user's cases"
    echo "  the user's cases are still in $home/.local/share/sidero/skydat"
  fi
fi
step "All checks passed"
