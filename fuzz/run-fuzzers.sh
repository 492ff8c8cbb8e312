#!/usr/bin/env bash
# Builds the libFuzzer targets of Kivo's loaders with clang and runs them.
#
#   fuzz/run-fuzzers.sh [options] [target...]
#     --seconds N     fuzz each target for N seconds (default 600)
#     --regression    run each target once over its seeds and the kept
#                     regression inputs (fuzz/regressions), then stop
#     --parallel N    targets run at the same time (default 4), one job each
#     --build DIR     build folder (default: build-fuzz beside this script's folder)
#     --no-build      use the targets already built in the build folder
#
# Targets are named without the "fuzz_" prefix (text_file, settings_store,
# ...); all of them when none is given. The working corpora, logs and
# findings are kept in <build>/fuzz/{corpus,logs,findings}/<target>. The
# script ends with a line per target giving its executions, "cov:" and "ft:",
# and fails when a target found a crash, hang, leak or undefined behaviour.
# A finding's input is then in <build>/fuzz/findings/<target>/: fix the
# cause and keep the input in fuzz/regressions/<target>/.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repository="$(dirname "$here")"
build="$repository/build-fuzz"
seconds=600
regression=0
parallel=4
do_build=1
targets=()

while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds="$2"; shift 2 ;;
        --regression) regression=1; shift ;;
        --parallel) parallel="$2"; shift 2 ;;
        --build) build="$2"; shift 2 ;;
        --no-build) do_build=0; shift ;;
        -h|--help) sed -n '2,19p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
        -*) echo "run-fuzzers.sh: unknown option $1" >&2; exit 2 ;;
        *) targets+=("$1"); shift ;;
    esac
done

if [ "$do_build" -eq 1 ]; then
    cmake -S "$repository" -B "$build" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DKIVO_FUZZ=ON -DKIVO_WERROR=OFF \
        -DKIVO_BUILD_TESTS=OFF -DKIVO_BUILD_BENCHMARKS=OFF >/dev/null
    cmake --build "$build" --target fuzz_all --parallel "${KIVO_FUZZ_BUILD_JOBS:-4}"
fi

work="$build/fuzz"
seeds="$work/seeds"
rm -rf "$seeds"
"$work/make_fuzz_seeds" "$repository" "$seeds"

if [ ${#targets[@]} -eq 0 ]; then
    for program in "$work"/fuzz_*; do
        [ -f "$program" ] && [ -x "$program" ] && targets+=("$(basename "$program" | sed 's/^fuzz_//')")
    done
fi

# A sanitizer report stops the target; leaks are reported too.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:allocator_may_return_null=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
# The targets that write files work in a private folder below TMPDIR; in
# memory they run many times faster than on a disk that syncs each save.
if [ -z "${KIVO_FUZZ_KEEP_TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi

# The seed folder of a target; a database target shares the database seeds.
seed_folder() {
    local target="$1"
    if [ -d "$seeds/$target" ]; then echo "$seeds/$target"; else echo "$seeds/${target%%_*}"; fi
}

dictionary_of() {
    local target="$1"
    local folder
    folder="$(seed_folder "$target")"
    [ -f "$folder.dict" ] && echo "-dict=$folder.dict"
    return 0
}

# Every file kept for the target: its seeds and its regression inputs.
inputs_of() {
    local target="$1"
    find "$(seed_folder "$target")" "$repository/fuzz/regressions/$target" \
        -maxdepth 1 -type f 2>/dev/null | sort
}

run_regression() {
    local target="$1"
    local log="$work/logs/$target.regression.log"
    mkdir -p "$work/logs"
    local files=()
    mapfile -t files < <(inputs_of "$target")
    if [ ${#files[@]} -eq 0 ]; then
        echo "$target: no inputs" >&2
        return 1
    fi
    if "$work/fuzz_$target" -timeout=30 -rss_limit_mb=2048 "${files[@]}" >"$log" 2>&1; then
        echo "$target: ${#files[@]} inputs, no finding"
    else
        echo "$target: FINDING while replaying its inputs (log: $log)" >&2
        grep -E "ERROR|Broken promise|runtime error|SUMMARY|Running:" "$log" | tail -n 20 >&2
        return 1
    fi
}

run_long() {
    local target="$1"
    local corpus="$work/corpus/$target"
    local findings="$work/findings/$target"
    local log="$work/logs/$target.log"
    rm -rf "$findings"
    mkdir -p "$corpus" "$findings" "$work/logs"
    local regressions="$repository/fuzz/regressions/$target"
    local extra=()
    [ -d "$regressions" ] && extra+=("$regressions")
    local dictionary
    dictionary="$(dictionary_of "$target")"
    rm -f "$work/logs/$target.rc"
    local rc=0
    # shellcheck disable=SC2086
    "$work/fuzz_$target" "$corpus" "$(seed_folder "$target")" "${extra[@]}" $dictionary \
        -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$findings/" >"$log" 2>&1 || rc=$?
    echo "$rc" >"$work/logs/$target.rc"
}

summary() {
    local target="$1"
    local log="$work/logs/$target.log"
    local last executions
    last="$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)"
    executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
    local cov ft
    cov="$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")"
    ft="$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")"
    local findings rc
    findings="$(find "$work/findings/$target" -type f 2>/dev/null | wc -l)"
    rc="$(cat "$work/logs/$target.rc" 2>/dev/null || echo '?')"
    printf '%-22s executions %-12s cov: %-6s ft: %-7s findings %s exit %s\n' \
        "$target" "${executions:-?}" "${cov:-?}" "${ft:-?}" "$findings" "$rc"
    [ "$findings" -eq 0 ] && [ "$rc" = 0 ]
}

status=0
if [ "$regression" -eq 1 ]; then
    for target in "${targets[@]}"; do
        run_regression "$target" || status=1
    done
    exit $status
fi

echo "Fuzzing ${targets[*]} for $seconds s each, $parallel at a time; logs in $work/logs"
running=0
for target in "${targets[@]}"; do
    run_long "$target" &
    running=$((running + 1))
    if [ "$running" -ge "$parallel" ]; then
        wait -n || true
        running=$((running - 1))
    fi
done
wait || true
for target in "${targets[@]}"; do
    summary "$target" || status=1
done
exit $status
