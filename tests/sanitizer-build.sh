# Sourced by tests/run-address-sanitizer.sh and tests/run-thread-sanitizer.sh:
# their options, and the build of the test programs they run in a build
# folder of their own. The caller sets repository, build, jobs and pattern
# (the defaults) first.

# --build DIR, --jobs N and a ctest pattern.
sanitizer_options() {
    while [ $# -gt 0 ]; do
        case "$1" in
        --build) build="$2"; shift 2 ;;
        --jobs) jobs="$2"; shift 2 ;;
        -*) echo "unknown option $1" >&2; exit 2 ;;
        *) pattern="$1"; shift ;;
        esac
    done
}

# Configures the build folder with the C++, C and linker flags given and
# builds only the test programs that the pattern names.
sanitizer_build() {
    local launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$repository" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
        -DCMAKE_CXX_FLAGS="$1" -DCMAKE_C_FLAGS="$2" -DCMAKE_EXE_LINKER_FLAGS="$3" >/dev/null
    local targets
    targets=$(ctest --test-dir "$build" -N -R "$pattern" | sed -n 's/^ *Test *#[0-9]*: //p')
    if [ -z "$targets" ]; then
        echo "no test matches $pattern" >&2
        exit 2
    fi
    # shellcheck disable=SC2086
    cmake --build "$build" -j "$jobs" --target $targets
}
