#!/usr/bin/env bash
# Builds the batch job tests with the thread sanitizer in their own folder
# and runs them: the jobs' workers, the user-interface thread that applies
# their changes and the loopback servers then run under the race detector.
#
#   tests/run-thread-sanitizer.sh [--build DIR] [--jobs N] [ctest pattern]
#     --build DIR   build folder (default: build-tsan beside the tests folder)
#     --jobs N      build jobs (default 2)
#     pattern       the tests to run (default: the batch jobs and their runner)
#
# tests/thread-sanitizer.supp silences reports that lie wholly inside the
# system Qt libraries (built without the sanitizer, so their own locking is
# not seen); nothing of Kivo's is suppressed. The script fails when a test
# fails or the sanitizer reports a race.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repository="$(dirname "$here")"
build="$repository/build-tsan"
jobs=2
pattern='^(batch_(PictureJobs|TitleUpdateJob|ReviewScoreJob|CastMerge)Test|scraperviews_(BatchJobRunner|BatchPageJobs)GuiTest)$'

while [ $# -gt 0 ]; do
    case "$1" in
    --build) build="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) pattern="$1"; shift ;;
    esac
done

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$repository" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
    -DCMAKE_CXX_FLAGS="-fsanitize=thread -Wno-tsan" -DCMAKE_C_FLAGS="-fsanitize=thread" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
targets=$(ctest --test-dir "$build" -N -R "$pattern" | sed -n 's/^ *Test *#[0-9]*: //p')
# shellcheck disable=SC2086
cmake --build "$build" -j "$jobs" --target $targets

export TSAN_OPTIONS="suppressions=$here/thread-sanitizer.supp second_deadlock_stack=1 exitcode=66 ${TSAN_OPTIONS:-}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" -R "$pattern" --output-on-failure
