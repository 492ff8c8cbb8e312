#!/usr/bin/env bash
# The main road of the real program, walked as a user walks it, on a virtual
# display: start on a fresh home with a sample collection of 3600 movies,
# type into the quick search while the collection still loads, open the
# editor on a movie and change its year, filter the HD movies, invert, jump
# with the type-ahead, print to a PDF file through both print dialogs, export
# a CSV file and exit. A screenshot of the whole screen is taken at each
# step; a few checks say what went wrong. Run it by hand (it is no part of
# ./kivo.sh test), from a build that holds kivo and the sample writer:
#   cmake --build build --target kivo mainwindow_WriteSampleCollection
#   tests/xvfb/main-road.sh [build folder] [output folder]
# Needs Xvfb, xdotool and ImageMagick's import and convert. The clicks are
# at places of the window's default size (1024 x 720) with the Tahoma
# substitute of the system; the screenshots show where they went.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../../build}" && pwd)"
out="${2:-$(mktemp -d /tmp/kivo-main-road.XXXXXX)}"
mkdir -p "$out"
for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
done
for program in kivo tests/mainwindow_WriteSampleCollection; do
    [ -x "$build/$program" ] || { echo "build $program first (in $build)" >&2; exit 2; }
done

# shellcheck source=walk-support.sh
. "$here/walk-support.sh"
private_home
"$build/tests/mainwindow_WriteSampleCollection" "$XDG_DATA_HOME/KIVO/kivo.dat" 200
write_config "SortColumn = 1" "SortDirection = 0" "UseLastSort = 1"
start_display 1280x800

title() { xdotool getwindowname "$main"; }
# True when the main window's title matches within 2 s.
title_soon() {
    for _ in $(seq 1 10); do
        title | grep -Eq "$1" && return 0
        sleep 0.2
    done
    return 1
}
# Waits up to 20 s for the main window's title to match.
expect_title() {
    for _ in $(seq 1 100); do
        title | grep -Eq "$1" && return 0
        sleep 0.2
    done
    bad "title '$(title)' does not match '$1' ($2)"
}
click() { xdotool mousemove "$((wx + $1))" "$((wy + $2))" click 1; }
# The colour of a pixel of the main window in the last screenshot.
pixel() { convert "$out/$1.png" -format "%[pixel:p{$((wx + $2)),$((wy + $3))}]" info:; }

"$build/kivo" >"$out/kivo.out" 2>&1 &
kivo=$!
main="$(window '^KIVO V')" || { bad "no main window"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$main")"
wx=$X
wy=$Y

# 1. Straight away, while the collection loads: the quick search.
click 875 27
xdotool type --delay 40 'cas'
shot 01-typed-while-loading
expect_title 'movies found' "quick search typed while loading"
if ! title | grep -q 'movies found'; then
    # Again now that the load has ended, so the rest of the road can follow.
    click 875 27
    xdotool key ctrl+a
    xdotool type --delay 40 'cas'
    expect_title 'movies found' "quick search after the load"
fi
shot 02-quick-search

# 2. The editor on the first row (Enter runs the double-click action), the year changed.
click 300 28 # the header strip: the pointer leaves the search box
click 300 146
xdotool key Return
editor="$(window 'KIVO' | head -1)"
sleep 1
shot 03-editor
click 226 130
click 226 130
xdotool key ctrl+a
xdotool type '1943'
xdotool key Return
sleep 1
shot 04-edited

# 3. Filter: HD movies. Among the quick search's results there are none: the
# program asks to filter all movies again (Enter: Yes).
click 451 85
sleep 0.8
shot 05-filter-menu
click 538 430
if ! title_soon 'High Definition'; then
    shot 06-filter-question
    xdotool key y
fi
expect_title 'High Definition' "filter HD"
xdotool mousemove "$((wx + 480))" "$((wy + 700))"
sleep 0.5
shot 07-filter-hd
# The Filter button looks like its idle neighbours once its menu is closed.
[ "$(pixel 07-filter-hd 416 64)" = "$(pixel 07-filter-hd 278 64)" ] \
    || bad "the Filter button still looks pressed after its menu closed"
# A filter of all movies leaves no quick-search text behind (the box's middle is white).
[ "$(convert "$out/07-filter-hd.png" -crop "60x10+$((wx + 820))+$((wy + 22))" -format '%[fx:minima.r]' info:)" = "1" ] \
    || bad "the quick-search box still shows text after a filter over all movies"

# 4. Invert (the last item of the Filter menu); over narrowed results it asks again.
click 451 85
sleep 0.8
click 511 560
if ! title_soon 'Inverting'; then
    shot 08-invert-question
    xdotool key y
fi
expect_title 'Inverting' "invert"
shot 09-inverted

# 5. Type-ahead in the list.
click 300 180
xdotool type --delay 80 'toy'
sleep 1
shot 10-type-ahead

# 6. Print to a PDF file: the program's print dialog, then the system's.
click 658 85
window '^Print$' >/dev/null || bad "no print dialog"
sleep 0.5
shot 11-print-dialog
xdotool key Return
sleep 1.5
shot 12-system-print-dialog
xdotool key Return
pdf="$home/KIVO Movie Catalogue.pdf"
for _ in $(seq 1 120); do [ -s "$pdf" ] && break; sleep 0.5; done
[ -s "$pdf" ] || bad "no PDF file written"
sleep 1
shot 13-printed

# 7. Export the shown movies as CSV.
click 727 85
window '^Export$' >/dev/null || bad "no export dialog"
sleep 0.5
shot 14-export-dialog
click 502 390
sleep 1.5
shot 15-save-as
xdotool key Return
csv="$home/Documents/kivo.csv"
for _ in $(seq 1 60); do [ -s "$csv" ] && break; sleep 0.5; done
if [ -s "$csv" ]; then
    rows="$(($(iconv -f UTF-16 -t UTF-8 "$csv" | wc -l) - 1))"
    note "CSV: $rows rows"
    [ "$rows" = 3200 ] || bad "the CSV holds $rows rows, not the 3200 shown"
else
    bad "no CSV file written"
fi
sleep 1
shot 16-exported

# 8. Exit: the program ends by itself and marks a clean end.
click 982 85
for _ in $(seq 1 100); do kill -0 "$kivo" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$kivo" 2>/dev/null; then
    shot 17-not-ended
    bad "Exit did not end the program"
fi
kivo=""
iconv -f UTF-16 -t UTF-8 "$XDG_DATA_HOME/KIVO/kivo.cfg" | grep -q 'SuccessfullyEnded = 1' \
    || bad "the settings do not say the program ended cleanly"

note "main road: $wrong wrong; screenshots and files in $out"
[ "$wrong" = 0 ]
