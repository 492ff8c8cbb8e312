#!/usr/bin/env bash
# Builds the batch job tests with the thread sanitizer in their own folder
# and runs them: the jobs' workers (the hard-disk lookup's among them), the
# editor's web search and fill, the user-interface thread that applies
# their changes and the loopback servers then run under the race detector;
# so do the part threads and the work split over them (the load's people
# lists, the sorts, the hard-disk scan's folders read ahead, the known-media
# list).
#
#   tests/run-thread-sanitizer.sh [--build DIR] [--jobs N] [ctest pattern]
#     --build DIR   build folder (default: build-tsan beside the tests folder)
#     --jobs N      build jobs (default 2)
#     pattern       the tests to run (default: the batch jobs, their runner,
#                   the editor's web search and the work split into parts,
#                   the search's among them)
#
# tests/thread-sanitizer.supp silences reports that come from the system Qt
# libraries and GLib (built without the sanitizer, so their own locking is
# not seen); nothing of Kivo's is suppressed. The tests run with
# tests/thread-sanitizer-fork-shim.c preloaded, which lets the sanitizer
# follow a worker that starts a program with QProcess. The script fails
# when a test fails or the sanitizer reports a race.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repository="$(dirname "$here")"
build="$repository/build-tsan"
jobs=2
pattern='^(batch_(PictureJobs|TitleUpdateJob|ReviewScoreJob|CastMerge|HardDiskLookup)Test'
pattern+='|scraperviews_(BatchJobRunner|BatchPageJobs)GuiTest|editor_EditorWebSearchGuiTest'
pattern+='|collection_(PartThreads|ParallelChunks|PeopleArrays|SortKeys|DatabaseLoader)Test'
pattern+='|media_(HardDiskScanParts|HardDiskScan|MediaPaths|BackgroundRound)Test|search_SearchEngineTest|platform_FolderWalkTest)$'

# shellcheck source=tests/sanitizer-build.sh
. "$here/sanitizer-build.sh"
sanitizer_options "$@"
sanitizer_build "-fsanitize=thread -Wno-tsan" "-fsanitize=thread" "-fsanitize=thread"

"${CC:-cc}" -shared -fPIC -O2 -Wall -Wextra -Werror -o "$build/thread-sanitizer-fork-shim.so" \
    "$here/thread-sanitizer-fork-shim.c" -ldl

export LD_PRELOAD="$build/thread-sanitizer-fork-shim.so${LD_PRELOAD:+:$LD_PRELOAD}"
export TSAN_OPTIONS="suppressions=$here/thread-sanitizer.supp second_deadlock_stack=1 exitcode=66 ${TSAN_OPTIONS:-}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" -R "$pattern" --output-on-failure
