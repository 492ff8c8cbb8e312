#!/usr/bin/env bash
# Several databases, a merge, a backup and its restore in the real program on
# a virtual display, driven by the test build's script: on a fresh home with
# a sample collection, a second database is added and renamed on the Database
# page, switched to, filled by merging the first database's file, a backup of
# all databases is made, the first database doubled by a merge with
# duplicates allowed, the backup restored, and the second database removed.
# The shown rows are written at each step; the checks say whether anything
# was lost. Screenshots of the pages and the window go to the output folder.
# Run it by hand (it is no part of ./kivo.sh test), from a build that holds
# kivo-scripted and the sample writer:
#   cmake --build build --target kivo-scripted mainwindow_WriteSampleCollection
#   tests/xvfb/databases-road.sh [build folder] [output folder]
# Needs Xvfb (xvfb-run).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../../build}" && pwd)"
out="${2:-$(mktemp -d /tmp/kivo-databases-road.XXXXXX)}"
mkdir -p "$out"
command -v xvfb-run >/dev/null || { echo "missing: xvfb-run" >&2; exit 2; }
for program in kivo-scripted tests/mainwindow_WriteSampleCollection; do
    [ -x "$build/$program" ] || { echo "build $program first (in $build)" >&2; exit 2; }
done

# A private home: nothing of the user's is read or written.
home="$out/home"
rm -rf "$home" "$out/backups"
mkdir -p "$home"/{data,config,cache,run,tmp} "$out/backups"
chmod 700 "$home/run"
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
    XDG_RUNTIME_DIR="$home/run" TMPDIR="$home/tmp" LANG=en_US.UTF-8 QT_QPA_PLATFORM=xcb
unset LC_ALL
data="$XDG_DATA_HOME/KIVO"
mkdir -p "$data"
"$build/tests/mainwindow_WriteSampleCollection" "$data/kivo.dat" 200
{
    printf '\xff\xfe'
    printf '[WebSources]\r\nMakerSite = "https://127.0.0.1:1"\r\n[Paths]\r\nBackups = "%s"\r\n' "$out/backups" |
        iconv -f UTF-8 -t UTF-16LE
} >"$data/kivo.cfg"

cat >"$out/script.txt" <<SCRIPT
rows $out/start.txt
answer yes
options 12
press 1176
fill 1367 Second
options screenshot $out/1-database-added.png
options ok
database 1
rows $out/second-empty.txt
options 12
options choose $data/kivo.dat
press 1003
options ok
rows $out/second-merged.txt
screenshot $out/2-second-filled.png
database 0
options 11
press 1001
options screenshot $out/3-backup-made.png
options ok
options 12
options choose $data/Databases/Second/kivo.dat
press 1298
press 1003
options ok
rows $out/doubled.txt
options 11
options select 1069 0
press 1002
rows $out/restored.txt
screenshot $out/4-restored.png
options 12
options select 1366 1
press 1177
options screenshot $out/5-second-removed.png
options ok
rows $out/end.txt
messages $out/messages.txt
close
SCRIPT
export KIVO_TEST_SCRIPT="$out/script.txt"
status=0
timeout 300 xvfb-run -a -s "-screen 0 1280x800x24" "$build/kivo-scripted" >"$out/kivo.log" 2>&1 || status=$?

wrong=0
bad() { wrong=$((wrong + 1)); echo "WRONG: $*"; }
[ "$status" -eq 0 ] || bad "kivo-scripted ended with $status (see $out/kivo.log)"
[ -s "$out/start.txt" ] || bad "no rows at the start"
[ ! -s "$out/second-empty.txt" ] || bad "the new database was not empty"
[ -s "$out/second-merged.txt" ] || bad "the merge filled nothing"
[ "$(wc -l <"$out/doubled.txt")" -gt "$(wc -l <"$out/start.txt")" ] || bad "the second merge added nothing"
cmp -s <(sort "$out/start.txt") <(sort "$out/restored.txt") || bad "the restore did not bring back the rows of the backup"
cmp -s <(sort "$out/start.txt") <(sort "$out/end.txt") || bad "rows changed after the second database was removed"
[ ! -e "$data/Databases/Second" ] || bad "the removed database's folder is still there"
[ -f "$data/before_merge.dat" ] || bad "no before_merge.dat"
[ -f "$data/before_restore/kivo.dat" ] || bad "no safety copy of what the restore replaced"
echo "output in $out; $wrong wrong"
[ "$wrong" -eq 0 ]
