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
# shellcheck source=walk-support.sh
. "$here/walk-support.sh"
need_tools 2 Xvfb xdotool import convert
need_programs kivo tests/mainwindow_WriteSampleCollection
private_home
"$build/tests/mainwindow_WriteSampleCollection" "$XDG_DATA_HOME/KIVO/kivo.dat" 200
write_config "SortColumn = 1" "SortDirection = 0" "UseLastSort = 1"
start_display 1280x800

title() { xdotool getwindowname "$main"; }
# After a command that either changes the title or asks a question first:
# waits up to 20 s for the first of the two; prints "title" or the
# question's window id.
title_or_question() {
    for _ in $(seq 1 200); do
        title | grep -Eq "$1" && { echo title; return 0; }
        local id
        id="$(first_new "$2")"
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo none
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

# 2. The editor on the first row (Enter runs the double-click action), the
# year changed (checked in the exported CSV at the end).
click 300 28 # the header strip: the pointer leaves the search box
click 300 146
before="$(windows_now)"
xdotool key Return
editor="$(new_window "$before")" || { bad "no editor"; exit 1; }
xdotool getwindowname "$editor" | grep -q '^Edit current movie' || bad "the window '$(xdotool getwindowname "$editor")' is no editor"
shot 03-editor
# The Year field, at its place in the editor's window.
eval "$(xdotool getwindowgeometry --shell "$editor" | sed 's/^/editor_/')"
xdotool mousemove "$((editor_X + 200))" "$((editor_Y + 118))" click 1
xdotool key ctrl+a
xdotool type '1943'
xdotool key Return
gone "$editor" || bad "the editor did not close on Return"
shot 04-edited

# 3. Filter: HD movies. Among the quick search's results there are none: the
# program asks to filter all movies again (Enter: Yes).
before="$(windows_now)"
click 451 85
menu="$(new_window "$before")" || bad "no Filter menu"
shot 05-filter-menu
before="$(windows_now)"
click 538 430
gone "$menu" || bad "the Filter menu stayed open"
question="$(title_or_question 'High Definition' "$before")"
if [ "$question" != title ] && [ "$question" != none ]; then
    shot 06-filter-question
    xdotool key y
    gone "$question" || bad "the question stayed open"
fi
expect_title 'High Definition' "filter HD"
xdotool mousemove "$((wx + 480))" "$((wy + 700))"
# The Filter button looks like its idle neighbours once its menu is closed
# (the hover ends as soon as the pointer has left: a few tries).
for _ in $(seq 1 10); do
    shot 07-filter-hd >/dev/null
    [ "$(pixel 07-filter-hd 416 64)" = "$(pixel 07-filter-hd 278 64)" ] && break
    sleep 0.2
done
[ "$(pixel 07-filter-hd 416 64)" = "$(pixel 07-filter-hd 278 64)" ] \
    || bad "the Filter button still looks pressed after its menu closed"
# A filter of all movies leaves no quick-search text behind (the box's middle is white).
[ "$(convert "$out/07-filter-hd.png" -crop "60x10+$((wx + 820))+$((wy + 22))" -format '%[fx:minima.r]' info:)" = "1" ] \
    || bad "the quick-search box still shows text after a filter over all movies"

# 4. Invert (the last item of the Filter menu); over narrowed results it asks again.
before="$(windows_now)"
click 451 85
menu="$(new_window "$before")" || bad "no Filter menu"
before="$(windows_now)"
click 511 560
gone "$menu" || bad "the Filter menu stayed open"
question="$(title_or_question 'Inverting' "$before")"
if [ "$question" != title ] && [ "$question" != none ]; then
    shot 08-invert-question
    xdotool key y
    gone "$question" || bad "the question stayed open"
fi
expect_title 'Inverting' "invert"
shot 09-inverted

# 5. Type-ahead in the list.
click 300 180
shot 09-before-type-ahead >/dev/null
xdotool type --delay 80 'toy'
# The details panel shows the movie the type-ahead found.
screen_changes 09-before-type-ahead "700x200+$((wx + 10))+$((wy + 450))" || bad "the type-ahead showed no other movie"
shot 10-type-ahead

# 6. Print to a PDF file: the program's print dialog, then the system's.
before="$(windows_now)"
click 658 85
dialog="$(new_window "$before")" || bad "no print dialog"
[ "$(xdotool getwindowname "$dialog")" = Print ] || bad "the window '$(xdotool getwindowname "$dialog")' is no print dialog"
shot 11-print-dialog
before="$(windows_now)"
xdotool key Return
system="$(new_window "$before")" || bad "no system print dialog"
shot 12-system-print-dialog
xdotool key Return
gone "$system" || bad "the system print dialog stayed open"
pdf="$home/KIVO Movie Catalogue.pdf"
for _ in $(seq 1 120); do [ -s "$pdf" ] && break; sleep 0.5; done
[ -s "$pdf" ] || bad "no PDF file written"
gone "$dialog" || bad "the print dialog stayed open"
shot 13-printed

# 7. Export the shown movies as CSV.
before="$(windows_now)"
click 727 85
dialog="$(new_window "$before")" || bad "no export dialog"
[ "$(xdotool getwindowname "$dialog")" = Export ] || bad "the window '$(xdotool getwindowname "$dialog")' is no export dialog"
shot 14-export-dialog
before="$(windows_now)"
click 502 390
saveAs="$(new_window "$before")" || bad "no file dialog"
shot 15-save-as
xdotool key Return
gone "$saveAs" || bad "the file dialog stayed open"
csv="$home/Documents/kivo.csv"
for _ in $(seq 1 60); do [ -s "$csv" ] && break; sleep 0.5; done
if [ -s "$csv" ]; then
    rows="$(($(iconv -f UTF-16 -t UTF-8 "$csv" | wc -l) - 1))"
    note "CSV: $rows rows"
    [ "$rows" = 3200 ] || bad "the CSV holds $rows rows, not the 3200 shown"
    # The movie edited on the way (number 11, the first "cas" match) has its new year.
    edited="$(iconv -f UTF-16 -t UTF-8 "$csv" | grep '^11;' || true)"
    [[ "$edited" == "11;Casablanca;1943;"* ]] || bad "the edited year is not in the CSV: $edited"
else
    bad "no CSV file written"
fi
shot 16-exported

# 8. Exit: the program ends by itself and marks a clean end.
click 982 85
for _ in $(seq 1 100); do kill -0 "$kivo" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$kivo" 2>/dev/null; then
    shot 17-not-ended
    bad "Exit did not end the program"
fi
kivo=""
settings="$(iconv -f UTF-16 -t UTF-8 "$XDG_DATA_HOME/KIVO/kivo.cfg")"
grep -q 'SuccessfullyEnded = 1' <<<"$settings" || bad "the settings do not say the program ended cleanly"

note "main road: $wrong wrong; screenshots and files in $out"
[ "$wrong" = 0 ]
