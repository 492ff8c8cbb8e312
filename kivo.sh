#!/usr/bin/env bash
# Set up, build, run and test Kivo on Debian 12.
#   ./kivo.sh run    install missing packages, build, start Kivo
#   ./kivo.sh test   install missing packages, build, run every test
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${KIVO_BUILD_DIR:-$here/build}"

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libicu-dev libcurl4-openssl-dev libssl-dev libjpeg-dev libpng-dev zlib1g-dev
    mediainfo libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
    xvfb xauth xdotool imagemagick fonts-liberation2 fonts-wine famfamfam-flag-png fonts-dejavu-core
    clang libclang-rt-14-dev chromium python3-html5lib ffmpeg
)

install_missing_packages() {
    local missing=()
    for package in "${packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build_kivo() {
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$build" --parallel "$(nproc)"
}

run_kivo() {
    if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
        exec "$build/kivo"
    fi
    echo "No display found: running Kivo under xvfb-run (a virtual display)."
    exec xvfb-run -a "$build/kivo"
}

test_kivo() {
    (cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)")
    fuzz_regression
}

# The fuzz targets of the loaders, built with clang in their own folder, each
# run once over its seeds and kept regression inputs (seconds; the long runs
# are fuzz/run-fuzzers.sh --seconds N). KIVO_SKIP_FUZZ=1 leaves this out.
fuzz_regression() {
    if [ "${KIVO_SKIP_FUZZ:-0}" = 1 ]; then
        echo "Fuzz regression run skipped (KIVO_SKIP_FUZZ=1)."
        return 0
    fi
    echo "Fuzz regression run: building the fuzz targets and replaying their inputs."
    KIVO_FUZZ_BUILD_JOBS="$(nproc)" "$here/fuzz/run-fuzzers.sh" --regression \
        --build "${KIVO_FUZZ_BUILD_DIR:-$here/build-fuzz}"
}

case "${1:-}" in
    run)  install_missing_packages; build_kivo; run_kivo ;;
    test) install_missing_packages; build_kivo; test_kivo ;;
    *)    echo "usage: $0 run|test" >&2; exit 2 ;;
esac
