#!/usr/bin/env bash
# A careless user: random key presses, clicks, wheel turns, drags and window
# commands (resize, move, minimise and restore) sent to the real program's
# main window and to every window it opens, for a bounded time, on a private
# virtual display, over the sample collection (a series, collections and
# pictures) with the loopback web sources answering normally, slowly or
# badly, each source at random. Afterwards the program must still run, end
# on SIGTERM within 5 s, and leave a kivo.dat that loads; every abandoned
# action the program reported is printed.
#
#   tests/xvfb/random-input.sh [--seed N] [--seconds S] [--build DIR] [--out DIR]
#
# The seed (printed first) fixes every choice of the walk: given again, the
# same inputs are sent in the same order (what the program does with them
# still depends on its timing). Input only ever goes to windows of the
# program's process on the private display; no Ctrl+Alt combination is
# sent, and the programs it would start for a web page, a folder or a
# movie are stand-ins that only note what they were given.
# The program is the test build, kivo-scripted, run without a script: it
# is the catalogue, but it takes the fixture sites' plain http addresses.
# Needs Xvfb and xdotool, and a build holding it and the helper programs:
#   cmake --build build --target kivo-scripted mainwindow_WriteSampleCollection mainwindow_WriteSampleSeries \
#       mainwindow_FixtureSitesServer mainwindow_CheckCollectionFile
# Ends with 0 when nothing went wrong, 77 when Xvfb or xdotool is missing.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$here/../../build"
seconds=120
seed=$(( $(od -An -N2 -tu2 /dev/urandom) ))
out=""
while [ $# -gt 0 ]; do
    case "$1" in
        --seed) seed="$2"; shift 2 ;;
        --seconds) seconds="$2"; shift 2 ;;
        --build) build="$2"; shift 2 ;;
        --out) out="$2"; shift 2 ;;
        *) echo "usage: $0 [--seed N] [--seconds S] [--build DIR] [--out DIR]" >&2; exit 2 ;;
    esac
done
build="$(cd "$build" && pwd)"
[ -n "$out" ] || out="$(mktemp -d /tmp/kivo-random-input.XXXXXX)"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
echo "random-input: seed $seed, $seconds s, files in $out"
RANDOM=$seed

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 77; }
done
for program in kivo-scripted tests/mainwindow_WriteSampleCollection tests/mainwindow_WriteSampleSeries \
    tests/mainwindow_FixtureSitesServer tests/mainwindow_CheckCollectionFile; do
    [ -x "$build/$program" ] || { echo "build $program first (in $build)" >&2; exit 2; }
done

# shellcheck source=walk-support.sh
. "$here/walk-support.sh"
private_home
cd "$home"

# Stand-ins for every program the catalogue may start for a page, a folder
# or a movie: they note their arguments and end.
mkdir -p "$home/bin"
for name in xdg-open x-www-browser sensible-browser www-browser chromium firefox gio kde-open kde-open5 \
    gnome-open exo-open vlc mpv mplayer smplayer totem celluloid xdg-email; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/started.txt"\n' "$name" "$out" >"$home/bin/$name"
    chmod +x "$home/bin/$name"
done
export PATH="$home/bin:$PATH" BROWSER="$home/bin/xdg-open"

"$build/tests/mainwindow_WriteSampleCollection" "$XDG_DATA_HOME/KIVO/kivo.dat" 1 pictures >/dev/null
"$build/tests/mainwindow_WriteSampleSeries" >/dev/null

# Three fixture servers: one answering normally, one slowly, one badly.
servers=()
for mode in 0 150 bad; do
    "$build/tests/mainwindow_FixtureSitesServer" "$mode" >"$out/sites-$mode.txt" 2>/dev/null &
    servers+=($!)
done
for mode in 0 150 bad; do
    for _ in $(seq 1 100); do grep -q ImdbPictureDomain "$out/sites-$mode.txt" && break; sleep 0.1; done
done
# The value of a key in a server's lines.
site() { sed -n "s/^$2 = \"\(.*\)\"\r\$/\1/p" "$out/sites-$1.txt"; }
# Each web source picks its server: normal, slow, bad, or a closed port
# (RANDOM is read in this shell only: a subshell would draw other numbers).
modes=(0 150 bad closed)
declare -A chosen
for source in tmdb tvdb imdb reviews; do chosen[$source]="${modes[$((RANDOM % 4))]}"; done
entry() { # entry <key> <source>
    local mode="${chosen[$2]}"
    if [ "$mode" = closed ]; then
        case "$1" in *Key) echo "$1 = \"$(site 0 "$1")\"" ;; *) echo "$1 = \"https://127.0.0.1:1\"" ;; esac
    else
        echo "$1 = \"$(site "$mode" "$1")\""
    fi
}
{
    printf '\xff\xfe'
    {
        printf '[WebSources]\r\n'
        for key in MakerSite TmdbImages TmdbSite TvdbSite BarcodeApi WebSearchSite VideoSite; do
            printf '%s = "https://127.0.0.1:1"\r\n' "$key"
        done
        for pair in TmdbApi:tmdb TmdbApiKey:tmdb TvdbApi:tvdb TvdbArtwork:tvdb TvdbApiKey:tvdb ImdbSite:imdb \
            RottenTomatoesSite:reviews; do
            printf '%s\r\n' "$(entry "${pair%%:*}" "${pair#*:}")"
        done
        printf 'ImdbPictureDomain = "imdbpics.localhost"\r\n'
        printf '[Settings]\r\nShowCollections = 1\r\n'
    } | iconv -f UTF-8 -t UTF-16LE
} >"$XDG_DATA_HOME/KIVO/kivo.cfg"
echo "random-input: web sources: tmdb ${chosen[tmdb]}, tvdb ${chosen[tvdb]}, imdb ${chosen[imdb]}, reviews ${chosen[reviews]}"

# A display of its own: Xvfb picks a free number, so that no input can go
# to another display.
kivo=""
exec 3>"$out/display.txt"
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
stop_all() {
    [ -n "$kivo" ] && kill "$kivo" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    for server in "${servers[@]}"; do kill "$server" 2>/dev/null || true; done
}
trap stop_all EXIT
for _ in $(seq 1 100); do [ -s "$out/display.txt" ] && break; sleep 0.1; done
[ -s "$out/display.txt" ] || { echo "Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$(head -1 "$out/display.txt")"
x() { timeout 5 xdotool "$@" >/dev/null 2>&1 || true; }

runs=0
start_kivo() {
    runs=$((runs + 1))
    "$build/kivo-scripted" >"$out/kivo-$runs.out" 2>&1 &
    kivo=$!
    for _ in $(seq 1 300); do
        [ -n "$(xdotool search --onlyvisible --pid "$kivo" 2>/dev/null | head -1)" ] && return 0
        kill -0 "$kivo" 2>/dev/null || break
        sleep 0.1
    done
    bad "run $runs: no window of the program appeared"
    return 1
}

keys=(a b c e f g h i k l m n o p r s t u v w x y z 0 1 5 9 space Return Escape Tab shift+Tab BackSpace Delete
    Insert Home End Prior Next Up Down Left Right F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12 shift+F10 Menu
    ctrl+a ctrl+c ctrl+v ctrl+x ctrl+z ctrl+f ctrl+n ctrl+o ctrl+s ctrl+p ctrl+e ctrl+d ctrl+i ctrl+w ctrl+Tab
    ctrl+Home ctrl+End ctrl+Up ctrl+Down alt+f alt+e alt+v alt+t alt+h alt+Down alt+Left alt+Right
    shift+Up shift+Down shift+Home shift+End shift+Next)

inputs=0
closed_by_input=0
crashes=0
# One random input to a random visible window of the program.
one_input() {
    local windows
    mapfile -t windows < <(xdotool search --onlyvisible --pid "$kivo" 2>/dev/null || true)
    [ ${#windows[@]} -gt 0 ] || { sleep 0.2; return 0; }
    local w="${windows[$((RANDOM % ${#windows[@]}))]}"
    local X=0 Y=0 WIDTH=1 HEIGHT=1
    eval "$(timeout 5 xdotool getwindowgeometry --shell "$w" 2>/dev/null | grep -E '^(X|Y|WIDTH|HEIGHT)=[0-9]+$')" || true
    [ "$WIDTH" -gt 0 ] && [ "$HEIGHT" -gt 0 ] || return 0
    local px=$((X + RANDOM % WIDTH)) py=$((Y + RANDOM % HEIGHT))
    local roll=$((RANDOM % 100))
    x windowraise "$w"
    x windowfocus "$w"
    if [ "$roll" -lt 40 ]; then
        local key="${keys[$((RANDOM % ${#keys[@]}))]}"
        echo "$inputs key $key" >>"$out/inputs.txt"
        x key "$key"
    elif [ "$roll" -lt 45 ]; then
        local word=""
        local letters=abcdefghijklmnopqrstuvwxyz
        for _ in $(seq 1 $((1 + RANDOM % 8))); do word+="${letters:$((RANDOM % 26)):1}"; done
        echo "$inputs type $word" >>"$out/inputs.txt"
        x type --delay 20 "$word"
    elif [ "$roll" -lt 70 ]; then
        local button=1 repeat=1
        [ $((RANDOM % 6)) -eq 0 ] && button=3
        [ $((RANDOM % 20)) -eq 0 ] && button=2
        [ $((RANDOM % 5)) -eq 0 ] && repeat=2
        echo "$inputs click $button x$repeat at $px,$py" >>"$out/inputs.txt"
        x mousemove "$px" "$py" click --repeat "$repeat" "$button"
    elif [ "$roll" -lt 80 ]; then
        local wheel=$((4 + RANDOM % 2)) turns=$((1 + RANDOM % 5))
        echo "$inputs wheel $wheel x$turns at $px,$py" >>"$out/inputs.txt"
        x mousemove "$px" "$py" click --repeat "$turns" --delay 30 "$wheel"
    elif [ "$roll" -lt 88 ]; then
        local tx=$((X + RANDOM % WIDTH)) ty=$((Y + RANDOM % HEIGHT))
        echo "$inputs drag $px,$py to $tx,$ty" >>"$out/inputs.txt"
        x mousemove "$px" "$py" mousedown 1
        x mousemove "$(((px + tx) / 2))" "$(((py + ty) / 2))"
        x mousemove "$tx" "$ty" mouseup 1
    elif [ "$roll" -lt 94 ]; then
        local nw=$((200 + RANDOM % 1400)) nh=$((150 + RANDOM % 750))
        echo "$inputs resize $w to ${nw}x$nh" >>"$out/inputs.txt"
        x windowsize "$w" "$nw" "$nh"
    elif [ "$roll" -lt 97 ]; then
        local mx=$((RANDOM % 1200)) my=$((RANDOM % 700))
        echo "$inputs move $w to $mx,$my" >>"$out/inputs.txt"
        x windowmove "$w" "$mx" "$my"
    else
        echo "$inputs minimise and restore $w" >>"$out/inputs.txt"
        x windowunmap "$w"
        sleep 0.3
        x windowmap "$w"
    fi
    inputs=$((inputs + 1))
    sleep "0.$((RANDOM % 3))$((RANDOM % 10))"
}

start_kivo || exit 1
end=$((SECONDS + seconds))
while [ "$SECONDS" -lt "$end" ]; do
    if ! kill -0 "$kivo" 2>/dev/null; then
        status=0
        wait "$kivo" || status=$?
        if [ "$status" -ne 0 ]; then
            # A crash: noted, and the walk goes on with the program started
            # again (the first three core files, where the shell allows
            # them, are kept as core-<run>).
            bad "run $runs: the program ended with status $status after input $inputs (kivo-$runs.out)"
            tail -n 20 "$out/kivo-$runs.out" >&2
            crashes=$((crashes + 1))
            [ -f "$home/core" ] && [ "$crashes" -le 3 ] && mv "$home/core" "$out/core-$runs"
            [ "$crashes" -lt 10 ] || { kivo=""; break; }
        else
            # The input reached Exit: the file it left must load, then go on.
            closed_by_input=$((closed_by_input + 1))
            note "run $runs: the program was closed by input $inputs"
        fi
        "$build/tests/mainwindow_CheckCollectionFile" "$XDG_DATA_HOME/KIVO/kivo.dat" >>"$out/notes.txt" \
            || bad "run $runs: its kivo.dat does not load"
        start_kivo || { kivo=""; break; }
        continue
    fi
    one_input
done

if [ -n "$kivo" ]; then
    if ! kill -0 "$kivo" 2>/dev/null; then
        bad "the program did not run at the end"
    else
        kill -TERM "$kivo"
        for _ in $(seq 1 50); do kill -0 "$kivo" 2>/dev/null || break; sleep 0.1; done
        if kill -0 "$kivo" 2>/dev/null; then
            bad "the program did not end within 5 s of SIGTERM"
            # What it was doing: its open windows and, where gdb is at hand,
            # where every thread stood.
            for w in $(xdotool search --onlyvisible --pid "$kivo" 2>/dev/null || true); do
                note "open window: $(xdotool getwindowname "$w" 2>/dev/null || true)"
            done
            if command -v gdb >/dev/null; then
                timeout 60 gdb -p "$kivo" -batch -ex "thread apply all bt 30" >"$out/hang-stacks.txt" 2>&1 || true
                note "stacks of the threads: $out/hang-stacks.txt"
            fi
            kill -KILL "$kivo" 2>/dev/null || true
        fi
        wait "$kivo" 2>/dev/null || true
    fi
    kivo=""
fi
if "$build/tests/mainwindow_CheckCollectionFile" "$XDG_DATA_HOME/KIVO/kivo.dat" >"$out/check.txt" 2>&1; then
    note "kivo.dat: $(cat "$out/check.txt")"
else
    bad "kivo.dat does not load: $(cat "$out/check.txt")"
fi
abandoned="$(grep -h "action abandoned:" "$out"/kivo-*.out || true)"
if [ -n "$abandoned" ]; then
    while IFS= read -r line; do bad "abandoned action: $line"; done <<<"$abandoned"
fi
[ -f "$out/started.txt" ] && note "programs it asked to start: $(sort "$out/started.txt" | uniq -c | tr '\n' ';')"
note "random-input: seed $seed, $inputs inputs, $runs runs ($closed_by_input closed by the input, $crashes crashes), $wrong wrong"
[ "$wrong" = 0 ]
