#!/usr/bin/env bash
# Smoke test of the real program in a real X server with a real window manager:
# the window appears once, with the right title and client size, and closing it
# the way a user does ends the program with status 0.
# Usage: smoke.sh PATH-TO-QUENDRA
set -u

readonly TITLE="Ulmifor"
readonly WIDTH=726
readonly HEIGHT=600

prog=${1:-}
tmp=""
xvfb_pid=""
wm_pid=""
app_pid=""

fail() {
  echo "smoke: FAIL: $*" >&2
  exit 1
}

# True while the process runs; a zombie child counts as ended.
running() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
  [[ $state != Z* ]]
}

# Runs the command until it succeeds, for at most $1 seconds.
poll() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.1
  done
}

ended() {
  ! running "$1"
}

stop() {
  local pid=$1
  [ -n "$pid" ] || return 0
  if running "$pid"; then
    kill -TERM "$pid" 2>/dev/null
    poll 5 ended "$pid" || kill -KILL "$pid" 2>/dev/null
  fi
  # Reap it so the shell reports nothing about the job later.
  { wait "$pid"; } 2>/dev/null
}

cleanup() {
  local rc=$?
  trap - EXIT INT TERM HUP
  stop "$app_pid"
  stop "$wm_pid"
  stop "$xvfb_pid"
  [ -n "$tmp" ] && rm -rf "$tmp"
  exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

[ -n "$prog" ] || fail "usage: $0 PATH-TO-QUENDRA"
[ -f "$prog" ] && [ -x "$prog" ] || fail "$prog is not an executable file"
for tool in Xvfb openbox xdotool wmctrl xwininfo xprop; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh installs it)"
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/quendra-smoke.XXXXXX") || fail "cannot create a temporary directory"

# -displayfd lets the server pick a free display, so other X servers never collide with ours.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
# The server writes its display number once it accepts connections.
display=""
xvfb_ready() {
  display=$(tr -dc 0-9 <"$tmp/display")
  [ -n "$display" ] || ! running "$xvfb_pid"
}
poll 10 xvfb_ready
[ -n "$display" ] || fail "Xvfb did not start: $(tail -n 3 "$tmp/xvfb.log" | tr '\n' ' ')"
export DISPLAY=":$display"
unset WAYLAND_DISPLAY SESSION_MANAGER

openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
wm_pid=$!
wm_ready() {
  wmctrl -m >/dev/null 2>&1 || ! running "$wm_pid"
}
poll 10 wm_ready
wmctrl -m >/dev/null 2>&1 || fail "openbox did not start on $DISPLAY: $(tail -n 3 "$tmp/openbox.log" | tr '\n' ' ')"

start=$SECONDS
# Overrides the offscreen platform the test environment sets for the unit tests.
# The program's output stays on ours so that sanitizer reports show in the test log.
QT_QPA_PLATFORM=xcb "$prog" </dev/null &
app_pid=$!

# The windows the window manager manages, one id a line.
clients() {
  wmctrl -l 2>/dev/null | awk '{ print $1 }'
}

win=""
window_mapped() {
  local id
  running "$app_pid" || return 0
  for id in $(clients); do
    if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      win=$id
      return 0
    fi
  done
  return 1
}
poll 20 window_mapped
if ! running "$app_pid"; then
  wait "$app_pid"
  status=$?
  app_pid=""
  fail "the program ended with status $status before its window appeared"
fi
[ -n "$win" ] || fail "no window was mapped within 20 s"

mapfile -t all < <(clients)
[ "${#all[@]}" -eq 1 ] || fail "expected exactly one top-level window, the window manager has ${#all[@]}"

# The title must arrive unchanged: nothing appended by Qt or the window manager.
name=$(xdotool getwindowname "$win" 2>/dev/null)
[ "$name" = "$TITLE" ] || fail "window title is \"$name\", expected \"$TITLE\""
net_name=$(xprop -id "$win" -notype _NET_WM_NAME 2>/dev/null)
[ "$net_name" = "_NET_WM_NAME = \"$TITLE\"" ] || fail "unexpected $net_name"
visible=$(xprop -id "$win" -notype _NET_WM_VISIBLE_NAME 2>/dev/null)
case $visible in
  *"not found"* | "_NET_WM_VISIBLE_NAME = \"$TITLE\"") ;;
  *) fail "the window manager shows the title as: $visible" ;;
esac
same=$(xdotool search --name "^$TITLE\$" 2>/dev/null | wc -l)
[ "$same" -eq 1 ] || fail "$same windows are titled \"$TITLE\", expected one"

wm_pid_prop=$(xprop -id "$win" -notype _NET_WM_PID 2>/dev/null)
[ "$wm_pid_prop" = "_NET_WM_PID = $app_pid" ] || fail "the window does not belong to the program ($wm_pid_prop, pid $app_pid)"

geometry=$(xwininfo -id "$win")
width=$(awk '/^ *Width:/ { print $2 }' <<<"$geometry")
height=$(awk '/^ *Height:/ { print $2 }' <<<"$geometry")
[ "$width" = "$WIDTH" ] && [ "$height" = "$HEIGHT" ] ||
  fail "client area is ${width}x${height}, expected ${WIDTH}x${HEIGHT}"

sleep 1
if ! running "$app_pid"; then
  wait "$app_pid"
  status=$?
  app_pid=""
  fail "the program ended by itself with status $status while its window was open"
fi
xwininfo -id "$win" 2>/dev/null | grep -q 'Map State: IsViewable' || fail "the window disappeared by itself"

# Asks the window manager to close it, as its close button does: it sends WM_DELETE_WINDOW.
wmctrl -i -c "$win" || fail "wmctrl could not ask the window manager to close the window"
poll 30 ended "$app_pid" || fail "the program was still running 30 s after its window was closed"
wait "$app_pid"
status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the program exited with status $status after its window was closed"

echo "smoke: ok: one \"$TITLE\" window, ${WIDTH}x${HEIGHT}, closed with status 0 ($((SECONDS - start)) s, display $DISPLAY)"
