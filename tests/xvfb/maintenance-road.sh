#!/usr/bin/env bash
# Every maintenance button of the Database page, in the real program on a
# virtual display, driven by the test build's script, on a fresh home with
# a collection of about 3,000 titles (each with its cover, poster and
# backdrop), two actors and a director entered twice, six titles on drives
# that are not mounted now (under a missing /media/<name> and under an empty
# mount point), one title whose file is gone, orphan pictures and files of
# the user's own in the picture and photo folders. The first run removes the
# unused persons (the sample has none), fixes the doubled persons, removes
# the unused pictures and the reserved entries, removes the title whose file
# is gone (every title the checklist offers ticked), opens and closes Swap
# Movies and Find Duplicate Movies, re-indexes and renumbers; a restart
# shows what was kept and clears the database; a last start shows it empty.
# The checks say what of the user's was lost.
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
# Drives not mounted now: a /media folder of a name nobody has, and a mount
# point with nothing on it. The gone title's folder still holds a file of
# the user's, so its disk is there.
absent="/media/kivo-absent-$$-$RANDOM"
[ ! -e "$absent" ] || { echo "$absent exists" >&2; exit 2; }
unmounted="$home/usbdisk"
gone="$home/films"
mkdir -p "$unmounted" "$gone"
echo "the user's list" >"$gone/list.txt"
(cd "$data" && "$build/tests/mainwindow_WriteSampleCollection" "$data/kivo.dat" 167 pictures doubled-persons \
    "absent-mount=$absent" "absent-mount=$unmounted" "gone-media=$gone" >"$out/sample.txt")
# Every title a row of its own, with its location.
write_config 'MainColumns = "00-01-13"' 'ShowCollections = 0'
# Orphans the program wrote, and the user's own files beside them.
mkdir -p "$data/Covers" "$data/Posters" "$data/Actors"
for number in 900001 900002 900003; do echo "orphan $number" >"$data/Covers/$number.jpg"; done
echo "the user's holiday" >"$data/Covers/my holiday.jpg"
echo "the user's scan" >"$data/Posters/scan 1.jpg"
echo "the user's portrait" >"$data/Actors/my portrait.jpg"

titles=$("$build/tests/mainwindow_CheckCollectionFile" "$data/kivo.dat" | sed -n 's/^loaded: \([0-9]*\) movies.*/\1/p')
# The locations of the titles placed on the drives not mounted, and of the gone one.
sed -n 's/^placed: //p' "$out/sample.txt" | cut -f2 | grep -F -e "$absent/" -e "$unmounted/" >"$out/on-absent-drives.txt" || true
sed -n 's/^placed: //p' "$out/sample.txt" | cut -f2 | grep -F "$gone/" >"$out/gone.txt" || true

# The rows (title and location) without their running number and without
# the reserved entries (records without a title, which re-indexing and
# renumbering drop).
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
press 1042
open 1040
dialog screenshot $out/2-removed-media-checklist.png
checklist all
open 1035
dialog screenshot $out/3-swap.png
dialog close
open 1038
dialog screenshot $out/4-duplicate-movies.png
dialog close
options screenshot $out/1-jobs-done.png
press 12341
rows $out/reindexed.txt
options 12
press 12340
rows $out/renumbered.txt
messages $out/messages.txt
close
SCRIPT
cat >"$out/restart.txt" <<SCRIPT
rows $out/after-restart.txt
answer yes
options 12
press 1036
options screenshot $out/5-cleared.png
options ok
rows $out/cleared.txt
messages $out/clear-messages.txt
close
SCRIPT
cat >"$out/last-start.txt" <<SCRIPT
rows $out/last-start-rows.txt
close
SCRIPT

wrong=0
bad() { wrong=$((wrong + 1)); echo "WRONG: $*"; }
for script in script restart last-start; do
    status=0
    run "$out/$script.txt" || status=$?
    [ "$status" -eq 0 ] || bad "kivo-scripted ended with $status on $script.txt (see $out/kivo.log)"
done

[ "${titles:-0}" -gt 2900 ] || bad "only ${titles:-no} titles in the sample"
[ "$(wc -l <"$out/on-absent-drives.txt")" -eq 6 ] || bad "the sample has not six titles on drives not mounted"
[ "$(wc -l <"$out/gone.txt")" -eq 1 ] || bad "the sample has not one title whose file is gone"
[ -s "$out/start.txt" ] || bad "no rows at the start"
# The titled rows with that location.
at() { titled "$1" | awk -F '\t' -v place="$2" '$2 == place'; }
# What the first run keeps: every titled row but the gone one.
titled "$out/start.txt" | awk -F '\t' -v place="$(cat "$out/gone.txt")" '$2 != place' >"$out/kept.txt"
[ "$(($(titled "$out/start.txt" | wc -l) - $(wc -l <"$out/kept.txt")))" -eq 1 ] || bad "the gone title is not one row"
cmp -s "$out/kept.txt" <(titled "$out/reindexed.txt") || bad "re-indexing changed the titled rows"
cmp -s "$out/kept.txt" <(titled "$out/renumbered.txt") || bad "renumbering changed the titled rows"
cmp -s "$out/kept.txt" <(titled "$out/after-restart.txt") || bad "the restart does not show the rows the jobs kept"
while IFS= read -r place; do
    [ -n "$(at "$out/after-restart.txt" "$place")" ] || bad "gone after the restart: $place (not mounted)"
done <"$out/on-absent-drives.txt"
[ ! -s "$out/cleared.txt" ] || bad "rows left after Clear"
[ ! -s "$out/last-start-rows.txt" ] || bad "the cleared collection came back at the last start"
"$build/tests/mainwindow_CheckCollectionFile" "$data/before_clear.dat" | grep -q "loaded: $((titles - 1)) movies" ||
    bad "before_clear.dat does not hold the $((titles - 1)) movies kept"
# Each job that changed the collection kept it as it was before: the two
# duplicate jobs and the reserved entries' removal.
for copy in before_maintenance before_maintenance_2 before_maintenance_3; do
    "$build/tests/mainwindow_CheckCollectionFile" "$data/$copy.dat" | grep -q "loaded: $titles movies" ||
        bad "$copy.dat does not hold the $titles movies"
done
[ ! -e "$data/before_maintenance_4.dat" ] || bad "a copy of a collection no job changed"
[ ! -e "$data/before_clear_2.dat" ] || bad "a second copy for one Clear"
grep -q "No unused actors found." "$out/messages.txt" || bad "the unused actors job did not run"
grep -q "Removed 2 duplicate actors, fixed 0 incorrect IMDb Ids" "$out/messages.txt" || bad "the doubled actors were not merged"
grep -q "Found and fixed 1 duplicate Directors" "$out/messages.txt" || bad "the doubled director was not merged"
grep -q "Removed [1-9][0-9]* reserved entries." "$out/messages.txt" || bad "no reserved entries removed"
grep -q "^1 Movies removed." "$out/messages.txt" || bad "not just the gone title removed"
grep -q "the user's holiday" "$data/Covers/my holiday.jpg" || bad "Covers/my holiday.jpg is gone"
grep -q "the user's scan" "$data/Posters/scan 1.jpg" || bad "Posters/scan 1.jpg is gone"
grep -q "the user's portrait" "$data/Actors/my portrait.jpg" || bad "Actors/my portrait.jpg is gone"
grep -q "the user's list" "$gone/list.txt" || bad "the user's list beside the gone title is gone"
[ ! -e "$absent" ] || bad "$absent was made"
[ -z "$(ls -A "$unmounted")" ] || bad "something was written onto the empty mount point"
for number in 900001 900002 900003; do
    [ -f "$XDG_DATA_HOME/Trash/files/$number.jpg" ] || bad "orphan $number.jpg is not in the trash"
done
[ "$(stat -c %a "$data/kivo.cfg")" = 600 ] || bad "kivo.cfg is readable by others"
echo "output in $out; $wrong wrong"
[ "$wrong" -eq 0 ]
