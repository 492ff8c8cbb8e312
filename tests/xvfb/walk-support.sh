# What the walks of the real program on a virtual display share (sourced,
# after $out is set and made): a private home, a configuration whose web
# sources all point at a closed loopback port, the display, and the helpers
# for notes, screenshots, windows of the program ($kivo) and screen changes.

# Ends the walk with the code given when one of the tools is missing.
need_tools() {
    local code="$1" tool
    shift
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit "$code"; }
    done
}
# Ends the walk when one of the programs is not in the build ($build).
need_programs() {
    local program
    for program in "$@"; do
        [ -x "$build/$program" ] || { echo "build $program first (in $build)" >&2; exit 2; }
    done
}

# A private home: nothing of the user's is read or written.
private_home() {
    home="$out/home"
    rm -rf "$home"
    mkdir -p "$home"/{data,config,cache,run,tmp}
    chmod 700 "$home/run"
    export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
        XDG_RUNTIME_DIR="$home/run" TMPDIR="$home/tmp" LANG=en_US.UTF-8
    unset LC_ALL QT_QPA_PLATFORM
}

# Writes kivo.cfg: every web source on a closed loopback port (the walk
# never reaches the internet), then the [Settings] lines given ("Key = value").
write_config() {
    mkdir -p "$XDG_DATA_HOME/KIVO"
    {
        printf '\xff\xfe'
        {
            printf '[WebSources]\r\n'
            for key in MakerSite ImdbSite TmdbApi TmdbImages TmdbSite TvdbApi TvdbArtwork TvdbSite \
                RottenTomatoesSite BarcodeApi WebSearchSite VideoSite; do
                printf '%s = "https://127.0.0.1:1"\r\n' "$key"
            done
            printf '[Settings]\r\n'
            for line in "$@"; do
                printf '%s\r\n' "$line"
            done
        } | iconv -f UTF-8 -t UTF-16LE
    } >"$XDG_DATA_HOME/KIVO/kivo.cfg"
}

# Starts Xvfb with a screen of the size ("1280x800") on a display number
# it picks itself (so that walks running side by side never share one) and
# waits until the display answers; the program ($kivo, when set) and the
# display end with the script.
start_display() {
    kivo=""
    exec 3>"$out/display.txt"
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp >"$out/xvfb.log" 2>&1 &
    xvfb=$!
    exec 3>&-
    trap cleanup EXIT
    for _ in $(seq 1 300); do [ -s "$out/display.txt" ] && break; sleep 0.1; done
    [ -s "$out/display.txt" ] || { echo "Xvfb did not start:" >&2; cat "$out/xvfb.log" >&2; exit 2; }
    export DISPLAY=":$(head -1 "$out/display.txt")"
    for _ in $(seq 1 300); do xdotool getmouselocation >/dev/null 2>&1 && return 0; sleep 0.1; done
    echo "display $DISPLAY does not answer" >&2
    exit 2
}
cleanup() {
    [ -n "$kivo" ] && kill "$kivo" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}

wrong=0
note() { echo "$*" | tee -a "$out/notes.txt"; }
bad() { wrong=$((wrong + 1)); note "WRONG: $*"; }
shot() { import -window root "$out/$1.png"; note "screenshot $1.png"; }
# Waits up to 20 s for a window whose name matches; prints its id.
window() {
    for _ in $(seq 1 200); do
        if [ -n "$kivo" ] && ! kill -0 "$kivo" 2>/dev/null; then
            echo "the program ended; what it printed last:" >&2
            tail -20 "$out/kivo.out" >&2 2>/dev/null || true
            return 1
        fi
        local id
        id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)"
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
# Runs the command every 0.1 s for up to 20 s until it prints something;
# prints that.
poll() {
    for _ in $(seq 1 200); do
        local got
        got="$("$@")"
        [ -n "$got" ] && { echo "$got"; return 0; }
        sleep 0.1
    done
    return 1
}
# The program's visible windows (menus and dialogs too), one id a line.
windows_now() { xdotool search --onlyvisible --pid "$kivo" 2>/dev/null | sort || true; }
first_new() { comm -13 <(echo "$1") <(windows_now) | head -1; }
# Waits up to 20 s for a window of the program that is not in the list
# given (from windows_now before the step); prints its id.
new_window() { poll first_new "$1"; }
# Waits up to 20 s for the window to be gone.
gone() {
    for _ in $(seq 1 200); do
        xdotool search --onlyvisible --pid "$kivo" 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.1
    done
    return 1
}
# Waits up to 10 s until a part of the screen ("WxH+X+Y" in the window)
# differs from the same part of the screenshot given.
screen_changes() {
    local crop="$2" now="$out/.now.png"
    for _ in $(seq 1 50); do
        import -window root "$now"
        [ "$(convert "$out/$1.png" "$now" -crop "$crop" +repage -compose difference -composite \
            -format '%[fx:maxima.r+maxima.g+maxima.b]' info: 2>/dev/null)" != "0" ] && return 0
        sleep 0.2
    done
    return 1
}
