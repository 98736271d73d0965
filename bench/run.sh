#!/usr/bin/env bash
# Runs every benchmark of a Release build with QUENDRA_BENCH on and prints one table:
# figure, median, p99 / max, target, met. Progress goes to standard error.
# Usage: bench/run.sh BUILD-DIR
set -euo pipefail

build=${1:-}
[ -n "$build" ] || { echo "usage: $0 BUILD-DIR" >&2; exit 2; }
bin=$build/bench
for program in "$build/quendra" "$bin/press_cost" "$bin/reveal_lateness" "$bin/long_paste" "$bin/text_window" \
  "$bin/bare_window" "$bin/startup_probe"; do
  [ -x "$program" ] || { echo "run.sh: $program is missing; build $build with -DQUENDRA_BENCH=ON" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "run.sh: Xvfb is not installed (scripts/install-deps.sh installs it)" >&2; exit 1; }

readonly ROUNDS=15
readonly REPETITIONS=15

tmp=$(mktemp -d "${TMPDIR:-/tmp}/quendra-bench.XXXXXX")
# A private runtime directory, the same for every program, so that Qt finds one and says nothing.
export XDG_RUNTIME_DIR=$tmp/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT
rows=$tmp/rows
began=$SECONDS

# Start-up first, while nothing else of ours has run. All three get the same X server,
# xcb platform and environment. No window manager: the program's own map then reaches the
# root window, and the figure is the program's and not a window manager's.
echo "== start-up and memory: $ROUNDS rounds of the program and two plain Qt windows, in turn" >&2
# -displayfd lets the server pick a free display, so other X servers never collide with ours.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
for _ in $(seq 100); do
  display=$(tr -dc 0-9 <"$tmp/display")
  [ -n "$display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$display" ] || { echo "run.sh: Xvfb did not start: $(tail -n 3 "$tmp/xvfb.log")" >&2; exit 1; }
(
  unset WAYLAND_DISPLAY SESSION_MANAGER
  DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$bin/startup_probe" "$ROUNDS" "$build/quendra" "$bin/text_window" \
    "$bin/bare_window"
) >>"$rows"
kill "$xvfb_pid" 2>/dev/null || true
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""

echo "== cost of a press of oefenen: $REPETITIONS repetitions each" >&2
QT_QPA_PLATFORM=offscreen "$bin/press_cost" --benchmark_repetitions="$REPETITIONS" \
  --benchmark_report_aggregates_only=true --benchmark_min_time=0.2 >>"$rows"

echo "== reveal lateness: the window's precise timer, then Qt's coarse one" >&2
QT_QPA_PLATFORM=offscreen "$bin/reveal_lateness" >>"$rows"

echo "== a paste of 10,000,000 characters into a prompt, to its report" >&2
QT_QPA_PLATFORM=offscreen "$bin/long_paste" >>"$rows"

# Counted in characters, not bytes, for the µ, × and ≤ in the cells.
export LC_ALL=C.UTF-8
headers=("Figure" "Median" "p99 / max" "Target" "Met")
widths=()
for i in "${!headers[@]}"; do widths[i]=${#headers[i]}; done
while IFS=$'\t' read -r -a cells; do
  for i in "${!cells[@]}"; do
    ((${#cells[i]} <= widths[i])) || widths[i]=${#cells[i]}
  done
done <"$rows"

line() {
  local out="|" i cell
  for i in "${!widths[@]}"; do
    cell=${1:-}
    shift || true
    out+=" $cell$(printf '%*s' $((widths[i] - ${#cell})) '') |"
  done
  printf '%s\n' "$out"
}
rule() {
  local out="|" i
  for i in "${!widths[@]}"; do out+="$(printf '%*s' $((widths[i] + 2)) '' | tr ' ' '-')|"; done
  printf '%s\n' "$out"
}

echo
echo "Quendra benchmarks, $(date -u +%Y-%m-%d), $(nproc) cores:" \
  "$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)"
echo
line "${headers[@]}"
rule
while IFS=$'\t' read -r -a cells; do line "${cells[@]}"; done <"$rows"
echo
echo "(measured in $((SECONDS - began)) s)" >&2
