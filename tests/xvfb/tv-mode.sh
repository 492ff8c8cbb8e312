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

# A private home: nothing of the user's is read or written.
home="$out/home"
rm -rf "$home"
mkdir -p "$home"/{data,config,cache,run,tmp}
chmod 700 "$home/run"
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
    XDG_RUNTIME_DIR="$home/run" TMPDIR="$home/tmp" LANG=en_US.UTF-8
unset LC_ALL QT_QPA_PLATFORM

"$build/tests/mainwindow_WriteSampleCollection" "$XDG_DATA_HOME/KIVO/kivo.dat"
series="$("$build/tests/mainwindow_WriteSampleSeries" | head -1)"
# The flag pictures are there (the updater is not started for them).
mkdir -p "$XDG_DATA_HOME/KIVO/assets/images/aspectratio"
printf '\x89PNG\r\n\x1a\n' >"$XDG_DATA_HOME/KIVO/assets/images/aspectratio/1.33.png"
# Every web source on a closed loopback port: the walk never reaches the internet.
{
    printf '\xff\xfe'
    {
        printf '[WebSources]\r\n'
        for key in MakerSite ImdbSite TmdbApi TmdbImages TmdbSite TvdbApi TvdbArtwork TvdbSite \
            RottenTomatoesSite BarcodeApi WebSearchSite VideoSite; do
            printf '%s = "https://127.0.0.1:1"\r\n' "$key"
        done
        printf '[Settings]\r\nShowCollections = 1\r\nBookshelf = 1\r\n'
    } | iconv -f UTF-8 -t UTF-16LE
} >"$XDG_DATA_HOME/KIVO/kivo.cfg"

display=":$((40 + RANDOM % 50))"
Xvfb "$display" -screen 0 1600x900x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
kivo=""
cleanup() {
    [ -n "$kivo" ] && kill "$kivo" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY="$display"
for _ in $(seq 1 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

wrong=0
note() { echo "$*" | tee -a "$out/notes.txt"; }
bad() { wrong=$((wrong + 1)); note "WRONG: $*"; }
shot() { sleep 0.8; import -window root "$out/$1.png"; note "screenshot $1.png"; }
# Waits up to 20 s for a window whose name matches; prints its id.
window() {
    for _ in $(seq 1 200); do
        local id
        id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)"
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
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
shot 01-main-window

# 1. A series: type-ahead selects it, F10 opens the TV mode on it.
xdotool type --delay 60 'breaking'
sleep 2
key F10
tv="$(window '^TV Mode$')" || { bad "F10 opened no TV mode"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$tv")"
[ "$WIDTH" = 1600 ] && [ "$HEIGHT" = 900 ] || bad "the TV mode covers ${WIDTH}x${HEIGHT}, not the screen"
shot 02-tv-mode-series
key Return
shot 03-seasons
key Return
shot 04-episodes
before="$(md5sum <"$series")"
key s
shot 05-episode-seen
key Escape Escape
sleep 0.5
[ "$(md5sum <"$series")" != "$before" ] || bad "the seen episode was not written into $series"
shot 06-back-at-the-movies
key Escape
gone '^TV Mode$' || bad "Esc at the movie level did not leave the TV mode"
shot 07-left

# 2. A collection: "Alien", F10, Enter opens its members.
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove "$((X + 300))" "$((Y + 300))" click 1
xdotool type --delay 60 'alien'
sleep 2
key F10
window '^TV Mode$' >/dev/null || bad "F10 opened no TV mode the second time"
shot 08-tv-mode-collection
key Return
shot 09-collection-opened
key Escape
shot 10-collection-left
key Escape
gone '^TV Mode$' || bad "Esc did not leave the TV mode"
shot 11-left-again

# 3. Exit: the toolbar's Exit button of the window's default size.
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove "$((X + 982))" "$((Y + 85))" click 1
for _ in $(seq 1 100); do kill -0 "$kivo" 2>/dev/null || break; sleep 0.2; done
kill -0 "$kivo" 2>/dev/null && bad "the program did not end"
kivo=""

note "TV mode: $wrong wrong; screenshots and files in $out"
[ "$wrong" = 0 ]
