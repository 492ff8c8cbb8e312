#!/usr/bin/env bash
# The options sheet of the real program worked by keyboard alone, on a
# virtual screen of 1024 x 720: the sheet is opened from the main window's
# tool bar (its overflow menu, with the arrows and Enter), then only keys:
# the sheet must lie whole on the screen; Ctrl+Tab chooses the General
# page's next tab; the arrows go through the tree (Data sources, then the
# Bookshelf page with its own captions); Tab, Space and the arrows on the
# Columns page's list change no column; on the Internet page Tab, Space and
# typing set a proxy, and Enter is OK; opened again, the sheet shows the
# Internet page, Ctrl+Tab goes on to the next page and Escape closes. After
# Exit, "kivo.cfg" holds what the keys set and nothing else. A screenshot
# of the whole screen is taken at each step. Run it by hand, from a build
# that holds kivo and the sample writer:
#   cmake --build build --target kivo mainwindow_WriteSampleCollection
#   tests/xvfb/options-keyboard.sh [build folder] [output folder]
# Needs Xvfb, xdotool and ImageMagick's import and convert; ends with 77
# when one is missing.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../../build}" && pwd)"
out="${2:-$(mktemp -d /tmp/kivo-options-keyboard.XXXXXX)}"
mkdir -p "$out"
# shellcheck source=walk-support.sh
. "$here/walk-support.sh"
need_tools 77 Xvfb xdotool import convert
need_programs kivo tests/mainwindow_WriteSampleCollection
private_home
"$build/tests/mainwindow_WriteSampleCollection" "$XDG_DATA_HOME/KIVO/kivo.dat" 20
write_config "Last Options Page = 0"
start_display 1024x720

key() { xdotool key --delay 120 "$@"; sleep 0.3; }
# A setting as "kivo.cfg" holds it (empty when it is not there).
saved() {
    iconv -f UTF-16 -t UTF-8 "$XDG_DATA_HOME/KIVO/kivo.cfg" | tr -d '\r' | sed -n "s/^$1 = //p" | head -1
}
# Opens the sheet: the tool bar's overflow button ("»", the only way to
# Options at this width), then its first item by the arrows and Enter.
open_sheet() {
    local before
    before="$(windows_now)"
    xdotool mousemove "$((wx + 911))" "$((wy + 88))" click 1
    new_window "$before" >/dev/null || { bad "no overflow menu"; return 1; }
    before="$(windows_now)"
    key Down Return
    sheet="$(new_window "$before")" || { bad "no options sheet"; return 1; }
    [ "$(xdotool getwindowname "$sheet")" = Options ] || bad "the window '$(xdotool getwindowname "$sheet")' is no options sheet"
    sleep 0.5
}
# The sheet lies whole on the 1024 x 720 screen.
expect_on_screen() {
    eval "$(xdotool getwindowgeometry --shell "$sheet" | sed 's/^/sheet_/')"
    note "sheet at $sheet_X,$sheet_Y, $sheet_WIDTH x $sheet_HEIGHT"
    if [ "$sheet_X" -lt 0 ] || [ "$sheet_Y" -lt 0 ] || [ $((sheet_X + sheet_WIDTH)) -gt 1024 ] \
        || [ $((sheet_Y + sheet_HEIGHT)) -gt 720 ]; then
        bad "the sheet ($sheet_WIDTH x $sheet_HEIGHT at $sheet_X,$sheet_Y) is not whole on the 1024 x 720 screen ($1)"
    fi
}
# The part of the sheet right of the tree, where the page shows.
page_area() { echo "$((sheet_WIDTH - 200))x$((sheet_HEIGHT - 60))+$((sheet_X + 190))+$((sheet_Y + 5))"; }

"$build/kivo" >"$out/kivo.out" 2>&1 &
kivo=$!
main="$(window '^KIVO V')" || { bad "no main window"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$main")"
wx=$X
wy=$Y
sleep 2

# 1. The sheet opens on General, whole on the screen.
open_sheet || exit 1
expect_on_screen "on General"
shot 01-general
# 2. Ctrl+Tab: General's next tab.
key ctrl+Tab
screen_changes 01-general "$(page_area)" || bad "Ctrl+Tab showed no other tab of the General page"
shot 02-general-next-tab
# 3. The tree by the arrows: Data sources (page 4), then Bookshelf (page 2),
# which keeps its own captions after Data sources ("Show Favorite icon.").
key Home Down Down Down Down
shot 03-data-sources
key Up Up
shot 04-bookshelf-after-data-sources
expect_on_screen "on Bookshelf"
# 4. Columns (page 10): Tab into its first list; Space and the arrows there
# change no column. Shift+Tab goes back to the tree.
key Home
for _ in $(seq 1 10); do key Down; done
shot 05-columns
key Tab
key space Down space Up space
shot 06-columns-list-focused
key shift+Tab
# 5. Internet Settings (page 15): Tab to "Use a Proxy server.", Space ticks
# it, Tab to the server field, which is empty (its hint is no text), the
# server typed; Enter is OK.
for _ in $(seq 1 5); do key Down; done
key Tab space Tab
xdotool type --delay 60 'cache.lan:3128'
shot 07-internet-typed
key Return
gone "$sheet" || bad "Enter did not close the sheet"
shot 08-after-ok
# 6. Again: the sheet shows the Internet page; Ctrl+Tab (a page without
# tabs) goes on to Thumbnails / Posters; Escape closes.
open_sheet || exit 1
expect_on_screen "opened again"
shot 09-again-internet
key ctrl+Tab
shot 10-next-page
key Escape
gone "$sheet" || bad "Escape did not close the sheet"

# 7. Exit; what the keys set is in "kivo.cfg", and only that.
xdotool mousemove "$((wx + 982))" "$((wy + 88))" click 1
for _ in $(seq 1 100); do kill -0 "$kivo" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$kivo" 2>/dev/null; then
    shot 11-not-ended
    bad "Exit did not end the program"
fi
kivo=""
[ "$(saved UseProxy)" = 1 ] || bad "UseProxy is '$(saved UseProxy)', not 1"
[ "$(saved ProxyServer)" = '"cache.lan:3128"' ] || bad "ProxyServer is '$(saved ProxyServer)', not \"cache.lan:3128\""
[ "$(saved 'Last Options Page')" = 16 ] || bad "Last Options Page is '$(saved 'Last Options Page')', not 16"
columns="$(saved MainColumns)"
[ -z "$columns" ] || [ "$columns" = '"0-1-2-3-5-6"' ] || bad "the list's columns changed: MainColumns = $columns"
[ "$(saved SuccessfullyEnded)" = 1 ] || bad "the settings do not say the program ended cleanly"

note "options by keyboard: $wrong wrong; screenshots and files in $out"
[ "$wrong" = 0 ]
