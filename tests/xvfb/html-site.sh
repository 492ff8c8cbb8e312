#!/usr/bin/env bash
# The web-site export of the real program, walked as a user walks it, on a
# virtual display: start on a fresh home with the sample collection, press
# Export, pick the HTML button, press "Generate Full Website", confirm the
# notice, leave the dialog and the program. A screenshot is taken at each
# step; the checks say what went wrong: no site, a broken local link, the
# database copy inside the site, the settings not kept. Run it by hand (it
# is no part of ./kivo.sh test), from a build that holds kivo and the
# sample writer:
#   cmake --build build --target kivo mainwindow_WriteSampleCollection
#   tests/xvfb/html-site.sh [build folder] [output folder]
# Needs Xvfb, xdotool and ImageMagick's import. The clicks are at places of
# the windows' default sizes; the screenshots show where they went.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../../build}" && pwd)"
out="${2:-$(mktemp -d /tmp/kivo-html-site.XXXXXX)}"
mkdir -p "$out"
# shellcheck source=walk-support.sh
. "$here/walk-support.sh"
need_tools 2 Xvfb xdotool import python3
need_programs kivo tests/mainwindow_WriteSampleCollection
private_home
"$build/tests/mainwindow_WriteSampleCollection" "$XDG_DATA_HOME/KIVO/kivo.dat" 1
write_config "ShowHTMLResult = 0"
start_display 1280x800

click() { xdotool mousemove "$1" "$2" click 1; }

"$build/kivo" >"$out/kivo.log" 2>&1 &
kivo=$!
window 'Contains 18 Movies' >/dev/null || bad "the main window did not show the collection"
sleep 1
shot 01-main

click 845 85 # Export
window '^Export$' >/dev/null || bad "no export dialog"
sleep 0.5
shot 02-export-dialog
click 620 197 # the HTML button
window '^Generate HTML$' >/dev/null || bad "no web-site dialog"
sleep 0.5
shot 03-html-dialog
click 396 562 # Generate Full Website
site="$home/Documents/KIVO/HTML"
for _ in $(seq 1 100); do [ -s "$site/index.html" ] && break; sleep 0.2; done
sleep 1.5
shot 04-done
click 898 361 # OK of the notice
sleep 0.5
click 867 562 # Exit
sleep 0.5
click 1100 85 # the program's Exit
for _ in $(seq 1 100); do kill -0 "$kivo" 2>/dev/null || break; sleep 0.1; done
kill -0 "$kivo" 2>/dev/null && bad "the program did not end"
kivo=""

[ -s "$site/index.html" ] || bad "no index page"
pages="$(find "$site/movies" -name '*.html' 2>/dev/null | wc -l)"
note "movie pages: $pages"
[ "$pages" = 18 ] || bad "$pages movie pages, not 18"
[ -f "$home/Documents/KIVO/HTML-backup/kivo.dat" ] || bad "no database copy beside the site"
find "$site" -name '*.dat' | grep -q . && bad "a database file inside the site"
broken="$(python3 - "$site" <<'PY'
import os, re, sys
root = sys.argv[1]
for folder, _, files in os.walk(root):
    for name in files:
        if not name.endswith(".html"):
            continue
        path = os.path.join(folder, name)
        for link in re.findall(r'(?:href|src)="([^"]*)"', open(path, encoding="utf-8").read()):
            if link and not link.startswith(("http://", "https://", "#")):
                target = os.path.normpath(os.path.join(folder, link.split("#")[0]))
                if not os.path.exists(target):
                    print(os.path.relpath(path, root), link)
PY
)"
[ -z "$broken" ] || bad "broken links: $broken"
iconv -f UTF-16 -t UTF-8 "$XDG_DATA_HOME/KIVO/kivo.cfg" | grep -q "OutputPath = \"$home/Documents/KIVO\"" \
    || bad "the output folder was not kept in the settings"

note "$wrong wrong; screenshots and notes in $out"
[ "$wrong" = 0 ]
