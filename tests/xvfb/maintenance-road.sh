#!/usr/bin/env bash
# Every maintenance button of the Database page that works without a dialog
# of its own, in the real program on a virtual display, driven by the test
# build's script: on a fresh home with a collection of about 3,000 titles
# (each with its cover, poster and backdrop), orphan pictures and files of
# the user's own in the picture and photo folders, the unused persons are
# removed (the sample has none), the duplicate persons fixed, the unused pictures removed, the
# records re-indexed and renumbered and at last the database cleared; then
# the program starts again. The checks say what of the user's was lost.
# Run it by hand (it is no part of ./kivo.sh test), from a build that holds
# kivo-scripted and the sample programs:
#   cmake --build build --target kivo-scripted mainwindow_WriteSampleCollection mainwindow_CheckCollectionFile
#   tests/xvfb/maintenance-road.sh [build folder] [output folder]
# Needs Xvfb (xvfb-run).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../../build}" && pwd)"
out="${2:-$(mktemp -d /tmp/kivo-maintenance-road.XXXXXX)}"
mkdir -p "$out"
# shellcheck source=walk-support.sh
. "$here/walk-support.sh"
need_tools 2 xvfb-run
need_programs kivo-scripted tests/mainwindow_WriteSampleCollection tests/mainwindow_CheckCollectionFile
private_home
data="$XDG_DATA_HOME/KIVO"
mkdir -p "$data"
(cd "$data" && "$build/tests/mainwindow_WriteSampleCollection" "$data/kivo.dat" 167 pictures >/dev/null)
{
    printf '\xff\xfe'
    printf '[WebSources]\r\nMakerSite = "https://127.0.0.1:1"\r\nImdbSite = "https://127.0.0.1:1"\r\n' |
        iconv -f UTF-8 -t UTF-16LE
} >"$data/kivo.cfg"
# Orphans the program wrote, and the user's own files beside them.
mkdir -p "$data/Covers" "$data/Posters" "$data/Actors"
for number in 900001 900002 900003; do echo "orphan $number" >"$data/Covers/$number.jpg"; done
echo "the user's holiday" >"$data/Covers/my holiday.jpg"
echo "the user's scan" >"$data/Posters/scan 1.jpg"
echo "the user's portrait" >"$data/Actors/my portrait.jpg"

titles=$("$build/tests/mainwindow_CheckCollectionFile" "$data/kivo.dat" | sed -n 's/^loaded: \([0-9]*\) movies.*/\1/p')

# The rows without their running number and without the reserved entries
# (records without a title, which re-indexing and renumbering drop).
titled() { cut -f2- "$1" | grep -v '^[[:space:]]*$' | sort; }

run() {
    export KIVO_TEST_SCRIPT="$1"
    timeout 600 xvfb-run -a -s "-screen 0 1280x800x24" "$build/kivo-scripted" >>"$out/kivo.log" 2>&1
}

cat >"$out/script.txt" <<SCRIPT
rows $out/start.txt
answer yes
options 12
press 1033
press 1034
press 1044
press 1046
press 1045
press 1047
press 1037
options screenshot $out/1-person-and-picture-jobs.png
press 12341
rows $out/reindexed.txt
options 12
press 12340
rows $out/renumbered.txt
options 12
press 1036
options screenshot $out/2-cleared.png
options ok
rows $out/cleared.txt
messages $out/messages.txt
close
SCRIPT
cat >"$out/restart.txt" <<SCRIPT
rows $out/after-restart.txt
close
SCRIPT

wrong=0
bad() { wrong=$((wrong + 1)); echo "WRONG: $*"; }
status=0
run "$out/script.txt" || status=$?
[ "$status" -eq 0 ] || bad "kivo-scripted ended with $status (see $out/kivo.log)"
status=0
run "$out/restart.txt" || status=$?
[ "$status" -eq 0 ] || bad "the restart ended with $status (see $out/kivo.log)"

[ "${titles:-0}" -gt 2900 ] || bad "only ${titles:-no} titles in the sample"
[ -s "$out/start.txt" ] || bad "no rows at the start"
cmp -s <(titled "$out/start.txt") <(titled "$out/reindexed.txt") || bad "re-indexing changed the titled rows"
cmp -s <(titled "$out/start.txt") <(titled "$out/renumbered.txt") || bad "renumbering changed the titled rows"
[ ! -s "$out/cleared.txt" ] || bad "rows left after Clear"
[ ! -s "$out/after-restart.txt" ] || bad "the cleared collection came back after the restart"
"$build/tests/mainwindow_CheckCollectionFile" "$data/before_clear.dat" | grep -q "loaded: $titles movies" ||
    bad "before_clear.dat does not hold the $titles movies"
# The sample has no unused or doubled persons: the person jobs change
# nothing and keep no copy.
grep -q "No unused actors found." "$out/messages.txt" || bad "the unused actors job did not run"
[ ! -e "$data/before_maintenance.dat" ] || bad "a copy of a collection the person jobs did not change"
[ ! -e "$data/before_clear_2.dat" ] || bad "a second copy for one Clear"
grep -q "the user's holiday" "$data/Covers/my holiday.jpg" || bad "Covers/my holiday.jpg is gone"
grep -q "the user's scan" "$data/Posters/scan 1.jpg" || bad "Posters/scan 1.jpg is gone"
grep -q "the user's portrait" "$data/Actors/my portrait.jpg" || bad "Actors/my portrait.jpg is gone"
for number in 900001 900002 900003; do
    [ -f "$XDG_DATA_HOME/Trash/files/$number.jpg" ] || bad "orphan $number.jpg is not in the trash"
done
[ "$(stat -c %a "$data/kivo.cfg")" = 600 ] || bad "kivo.cfg is readable by others"
echo "output in $out; $wrong wrong"
[ "$wrong" -eq 0 ]
