# Sourced by the journey: a desktop of its own, and a person's hands and eyes on it. Nothing here waits for a time; it
# waits for what the probe (Probe.cpp) reports. Windows and widgets are named as in the markup, texts are regular
# expressions, and an empty window stands for any.

work=$(mktemp -d)
screen=$work/screen
patience=90

finish() {
    local started
    mapfile -t started < <(jobs -p | tac)
    kill "${started[@]}" 2>/dev/null || true
    wait
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "FAILED: $*. On the screen:"
    sort "$screen" || true
    exit 1
}

wait_until() {
    local deadline=$((SECONDS + patience))
    until "$@"; do
        ((SECONDS < deadline)) || fail "waited in vain for: $*"
        sleep 0.03
    done
}

quietly() { "$@" >/dev/null 2>&1; }

# start_desktop [WIDTHxHEIGHT]: a screen of its own under a window manager, 1440x900 unless given, for the clients
# started from now on.
start_desktop() {
    local size=${1:-1440x900}
    unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS XDG_CURRENT_DESKTOP QT_QPA_PLATFORMTHEME QT_IM_MODULE XMODIFIERS
    export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
    export XDG_RUNTIME_DIR=$work LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
    # Under the address sanitizer: what these two system libraries keep until the end is no leak of ours.
    printf 'leak:%s\n' libdbus-1.so libfontconfig.so >"$work/leaks"
    export LSAN_OPTIONS=suppressions=$work/leaks:print_suppressions=0
    # Without -noreset the server starts afresh whenever a passing client such as wmctrl was its only one.
    # Without -r a key that a busy machine is slow to release would repeat.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset -r 3>"$work/display-$size" >/dev/null 2>&1 &
    wait_until test -s "$work/display-$size"
    DISPLAY=:$(<"$work/display-$size")
    export DISPLAY
    openbox --startup "touch $work/managed-$size" >/dev/null 2>&1 &
    wait_until test -e "$work/managed-$size"
}

# start_client PROGRAM [ARGUMENT...]: leaves its process id in `client`.
start_client() {
    : >"$screen"
    JOURNEY_SCREEN=$screen QT_QPA_GENERIC_PLUGINS=journey "$@" &
    client=$!
}

has_ended() { ! kill -0 "$client" 2>/dev/null; }

# expect_exit CODE
expect_exit() {
    local code=0
    wait_until has_ended
    wait "$client" || code=$?
    [ "$code" -eq "$1" ] || fail "the client ended with $code, not $1"
}

# locate WINDOW NAME [TEXT [STATE]]: prints where it is, or fails.
locate() {
    WINDOW=$1 NAME=$2 TEXT=${3:-} STATE=${4:-} awk -F '\t' '
        (ENVIRON["WINDOW"] == "" || $1 == ENVIRON["WINDOW"]) && $2 == ENVIRON["NAME"] && $3 ~ ENVIRON["TEXT"] &&
            $6 ~ ENVIRON["STATE"] { print $4, $5; found = 1; exit }
        END { exit !found }' "$screen"
}

# area WINDOW NAME: prints "x y width height" of the window's Frame or the Available area of its screen, or fails.
area() {
    WINDOW=$1 NAME=$2 awk -F '\t' '$1 == ENVIRON["WINDOW"] && $2 == ENVIRON["NAME"] { print $3; found = 1; exit }
        END { exit !found }' "$screen"
}

# fits_on_screen WINDOW [NAME]: whether the window with its frame, and the point to click its widget, lie inside the
# available area of its screen.
fits_on_screen() {
    local x y width height left top right bottom point
    read -r left top right bottom < <(area "$1" Available) || return 1
    right=$((left + right)) bottom=$((top + bottom))
    read -r x y width height < <(area "$1" Frame) || return 1
    ((x >= left && y >= top && x + width <= right && y + height <= bottom)) || return 1
    [ -z "${2:-}" ] && return 0
    read -r x y < <(locate "$1" "$2") || return 1
    ((x >= left && y >= top && x < right && y < bottom))
}

is_shown() { quietly locate "$@"; }
is_absent() { ! is_shown "$@"; }
see() { wait_until is_shown "$@"; }
see_in_front() { see "$1" Window "${2:-}" active; }

# A window may still be moving into place, so the pointer follows until it has arrived.
point_at() {
    local position
    position=$(locate "$1" "$2" "$3" enabled) || return 1
    xdotool mousemove "${position% *}" "${position#* }"
    [ "$(locate "$1" "$2" "$3" pointed)" = "$position" ]
}

# click WINDOW NAME [TEXT]
click() {
    wait_until point_at "$1" "$2" "${3:-}"
    xdotool click 1
}

# choose MENU ITEM
choose() {
    see_in_front MainWindow
    click MainWindow Menu "^$1\$"
    click "" Menu "^$2"
}

# type_into WINDOW NAME TEXT: the text replaces what the box holds.
type_into() {
    click "$1" "$2"
    see "$1" "$2" "" focused
    xdotool key ctrl+a BackSpace
    xdotool type -- "$3"
    see "$1" "$2" "^$3\$"
}

# dismiss_message TEXT
dismiss_message() {
    see CThemeMessageBox Text "$1"
    see_in_front CThemeMessageBox
    xdotool key Return
}

has_desktops() { [ "$(xdotool get_num_desktops)" = "$1" ]; }

# Asks the window manager to close every window, and returns when it has dealt with that.
request_close() {
    local window desktops
    for window in $(wmctrl -l | cut -d ' ' -f 1); do
        wmctrl -i -c "$window"
    done
    # It takes requests in order, so one more whose effect shows tells that those before it are through.
    desktops=$(($(xdotool get_num_desktops) + 1))
    wmctrl -n "$desktops"
    wait_until has_desktops "$desktops"
}
