#!/usr/bin/env bash
# Builds the tests that read strangers' folders, files and web answers with
# the address and undefined-behaviour sanitizers in their own folder and
# runs them: the hard-disk scan and its NFO and playlist readers, the batch
# jobs and their pages, the editor's web search and fill and the main
# window's hard-disk lookup then run under the memory checker.
#
#   tests/run-address-sanitizer.sh [--build DIR] [--jobs N] [ctest pattern]
#     --build DIR   build folder (default: build-asan beside the tests folder)
#     --jobs N      build jobs (default 2)
#     pattern       the tests to run (default: the tests named above)
#
# tests/leak-sanitizer.supp silences leak reports whose allocations lie
# wholly inside a system library (fontconfig) that keeps its caches for the
# life of the process; nothing of Kivo's is suppressed. The script fails
# when a test fails or a sanitizer reports a fault. The tests run one at a
# time: the web soak test bounds its run time, which the sanitizers slow.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repository="$(dirname "$here")"
build="$repository/build-asan"
jobs=2
pattern='^(media_(HardDiskScan|HardDiskDialogGui|NfoFile|PlayList|MediaInfo)Test'
pattern+='|batch_[A-Za-z]+Test'
pattern+='|scraperviews_(BatchJobRunner|BatchPageJobs|CBatchUpdateOptionsPage)GuiTest'
pattern+='|editor_(EditorWebSearchGui|WebFillRules)Test'
pattern+='|mainwindow_HardDiskLookupGuiTest)$'

# shellcheck source=tests/sanitizer-build.sh
. "$here/sanitizer-build.sh"
sanitizer_options "$@"
# GCC warns of values "maybe used uninitialized" where the sanitizers' checks
# split the code paths; the normal build keeps that warning.
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
sanitizer_build "$sanitizers -Wno-maybe-uninitialized" "$sanitizers" "-fsanitize=address,undefined"

export ASAN_OPTIONS="detect_leaks=1 detect_stack_use_after_return=1 check_initialization_order=1 strict_init_order=1 exitcode=66 ${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$here/leak-sanitizer.supp print_suppressions=0 ${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1 halt_on_error=1 exitcode=66 ${UBSAN_OPTIONS:-}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" -R "$pattern" --output-on-failure
