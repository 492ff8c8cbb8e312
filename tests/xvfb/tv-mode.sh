#!/usr/bin/env bash
# The TV mode of the real program, walked as a user walks it, on a virtual
# display of 1600 x 900: start on a fresh home with the sample collection
# (collections shown) and its two series, select "Breaking Bad" by typing,
# F10 into the TV mode, Enter into its seasons and episodes, S on an
# episode, Esc back out (the series file is written), Esc out of the TV
# mode; then "Alien", F10, Enter into its collection, Esc, Esc, and Exit. A
# screenshot of the whole screen is taken at each step. Run it by hand (it
# is no part of ./kivo.sh test), from a build that holds kivo and the
# sample writers:
#   cmake --build build --target kivo mainwindow_WriteSampleCollection mainwindow_WriteSampleSeries
#   tests/xvfb/tv-mode.sh [build folder] [output folder]
# Needs Xvfb, xdotool and ImageMagick's import.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../../build}" && pwd)"
out="${2:-$(mktemp -d /tmp/kivo-tv-mode.XXXXXX)}"
mkdir -p "$out"
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
done
for program in kivo tests/mainwindow_WriteSampleCollection tests/mainwindow_WriteSampleSeries; do
    [ -x "$build/$program" ] || { echo "build $program first (in $build)" >&2; exit 2; }
done

# shellcheck source=walk-support.sh
. "$here/walk-support.sh"
private_home
"$build/tests/mainwindow_WriteSampleCollection" "$XDG_DATA_HOME/KIVO/kivo.dat"
series="$("$build/tests/mainwindow_WriteSampleSeries" | head -1)"
# The flag pictures count as there (the updater is not started for them).
mkdir -p "$XDG_DATA_HOME/KIVO/assets/images/aspectratio"
printf '\x89PNG\r\n\x1a\n' >"$XDG_DATA_HOME/KIVO/assets/images/aspectratio/1.33.png"
write_config "ShowCollections = 1" "Bookshelf = 1"
start_display 1600x900
# A screenshot once the window has painted.
view() { sleep 0.8; shot "$1"; }

# Waits up to 5 s for no visible window of that name.
gone() {
    for _ in $(seq 1 50); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}
key() { xdotool key --delay 150 "$@"; }

"$build/kivo" >"$out/kivo.out" 2>&1 &
kivo=$!
main="$(window '^KIVO V')" || { bad "no main window"; exit 1; }
sleep 2
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove "$((X + 300))" "$((Y + 300))" click 1 # the list has the focus
view 01-main-window

# 1. A series: type-ahead selects it, F10 opens the TV mode on it.
xdotool type --delay 60 'breaking'
sleep 2
key F10
tv="$(window '^TV Mode$')" || { bad "F10 opened no TV mode"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$tv")"
[ "$WIDTH" = 1600 ] && [ "$HEIGHT" = 900 ] || bad "the TV mode covers ${WIDTH}x${HEIGHT}, not the screen"
view 02-tv-mode-series
key Return
view 03-seasons
key Return
view 04-episodes
before="$(md5sum <"$series")"
key s
view 05-episode-seen
key Escape Escape
sleep 0.5
[ "$(md5sum <"$series")" != "$before" ] || bad "the seen episode was not written into $series"
view 06-back-at-the-movies
key Escape
gone '^TV Mode$' || bad "Esc at the movie level did not leave the TV mode"
view 07-left

# 2. A collection: "Alien", F10, Enter opens its members.
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove "$((X + 300))" "$((Y + 300))" click 1
xdotool type --delay 60 'alien'
sleep 2
key F10
window '^TV Mode$' >/dev/null || bad "F10 opened no TV mode the second time"
view 08-tv-mode-collection
key Return
view 09-collection-opened
key Escape
view 10-collection-left
key Escape
gone '^TV Mode$' || bad "Esc did not leave the TV mode"
view 11-left-again

# 3. Exit: the toolbar's Exit button of the window's default size.
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove "$((X + 982))" "$((Y + 85))" click 1
for _ in $(seq 1 100); do kill -0 "$kivo" 2>/dev/null || break; sleep 0.2; done
kill -0 "$kivo" 2>/dev/null && bad "the program did not end"
kivo=""

note "TV mode: $wrong wrong; screenshots and files in $out"
[ "$wrong" = 0 ]
