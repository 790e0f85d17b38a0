#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the benchmarks (Release, in build-bench/), runs each of them against
# its baseline and prints a table. Run from the repository root:
#
#   bash bench/run.sh
#
# BENCH_SECONDS   length of each running measurement (default 40)
# BENCH_ROUNDS    running measurements of each program (default 5)
# BENCH_RUNS      start-up runs of each program (default 31)
# BENCH_JOBS      build jobs (default: number of cores)
#
# The X benchmarks use a private Xvfb with openbox, started here and ended
# here whatever happens. Needs: cmake, g++, qt6-base-dev, libx11-dev,
# libxext-dev, xvfb, openbox, valgrind.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${BENCH_SECONDS:-40}
startup_runs=${BENCH_RUNS:-31}
running_runs=${BENCH_ROUNDS:-5}
memory_runs=15
handler_calls=1000
jobs=${BENCH_JOBS:-$(nproc)}
build=build-bench # where the bench preset builds
bin=$build/bench

work=$(mktemp -d /tmp/timbarok-bench-XXXXXX)
xvfb_pid=
openbox_pid=

cleanup() {
    local pid
    for pid in "$openbox_pid" "$xvfb_pid"; do
        [ -n "$pid" ] || continue
        kill -TERM "$pid" 2>/dev/null || true
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

missing=()
for tool in cmake Xvfb openbox xprop valgrind dbus-run-session; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "run.sh: missing ${missing[*]} (apt-get install cmake xvfb openbox x11-utils valgrind dbus-daemon)" >&2
    exit 1
fi

echo "== build ($build, Release)"
cmake --preset bench >"$work/configure.log" || { cat "$work/configure.log"; exit 1; }
cmake --build --preset bench -j"$jobs" >"$work/build.log" 2>&1 || { tail -40 "$work/build.log"; exit 1; }
game=$(realpath "$build/src/timbarok")

# Qt complains without a runtime directory of its own.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY QT_QPA_PLATFORM XAUTHORITY

echo "== X server"
# -displayfd: Xvfb takes the first free display itself and tells us which.
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1600x1000x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "run.sh: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(head -1 "$work/display")
XDG_CONFIG_HOME=$work XDG_CACHE_HOME=$work XDG_DATA_HOME=$work openbox --sm-disable >/dev/null 2>&1 &
openbox_pid=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$openbox_pid" 2>/dev/null || break
    sleep 0.1
done
echo "display $DISPLAY, openbox $(kill -0 "$openbox_pid" 2>/dev/null && echo running || echo 'not running')"

# Each step is bounded: a hung program fails the run rather than stalling it.
step() {
    local name=$1 limit=$2
    shift 2
    echo
    echo "== $name"
    timeout --kill-after=10 "$limit" "$@" | tee "$work/$name.out"
}

step reveals 120 env QT_QPA_PLATFORM=offscreen "$bin/bench-handlers" reveals 240
# Each program is measured twice: on its own, and under a private session
# bus as on a desktop, where neither waits for a bus that isn't there.
session=(dbus-run-session --)
step startup 600 "$bin/bench-launcher" startup "$startup_runs" "$game" "$(realpath "$bin/bench-blank")"
step startup-bus 600 "${session[@]}" "$bin/bench-launcher" startup "$startup_runs" "$game" "$(realpath "$bin/bench-blank")"
step running $((running_runs * 2 * (seconds + 40) + 60)) "${session[@]}" \
    "$bin/bench-launcher" running "$running_runs" "$seconds" "$game" "$(realpath "$bin/bench-lights")" "$xvfb_pid"
step memory 600 "$bin/bench-launcher" memory "$memory_runs" 2 "$game" "$(realpath "$bin/bench-blank")"
step memory-bus 600 "${session[@]}" "$bin/bench-launcher" memory "$memory_runs" 2 "$game" "$(realpath "$bin/bench-blank")"

echo
echo "== handlers (callgrind, $handler_calls calls each)"
(
    cd "$work"
    timeout --kill-after=10 900 env QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --instr-atstart=no \
        --collect-atstart=no --callgrind-out-file="$work/handlers.cg" "$OLDPWD/$bin/bench-handlers" handlers \
        "$handler_calls" >"$work/handlers.log" 2>&1 || { tail -20 "$work/handlers.log"; exit 1; }
)
for dump in "$work"/handlers.cg.*; do
    awk -v calls="$handler_calls" '
        /^desc: Trigger: Client Request: / { name = $NF }
        /^totals: / { total = $2 }
        END { if (name != "") printf "%-13s %12d instructions per call\n", name, total / calls }' "$dump"
done | sort | tee "$work/handlers.out"

result() { awk -v what="$2" '$1 == "RESULT" && $2 == what { print $'"$3"' }' "$work/$1.out"; }
spread() { awk -v what="$2" '$1 == "SPREAD" && $2 == what { print $3 "–" $4 }' "$work/$1.out"; }
# A spread of whole kilobytes, without the decimals the launcher gives every spread.
spreadKb() { awk -v what="$2" '$1 == "SPREAD" && $2 == what { printf "%d–%d\n", $3, $4 }' "$work/$1.out"; }
verdict() { awk -v v="$1" -v limit="$2" 'BEGIN { print (v <= limit ? "met" : "MISSED") }'; }
memory_limit_kb=5120

echo
echo "== summary (load average $(cut -d" " -f1-3 /proc/loadavg) at the end; $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(date -u +%Y-%m-%d))"
row() { printf '| %-40s | %-12s | %-12s | %-12s | %-13s | %-12s | %-6s |\n' "$@"; }
row figure game baseline "ratio/diff" "round spread" target verdict
for run in startup startup-bus; do
    ratio=$(result $run startup_ms 5)
    row "start-up to first complete frame${run#startup}" "$(result $run startup_ms 3) ms" \
        "$(result $run startup_ms 4) ms" "$ratio" "$(spread $run startup_ratio)" "<= 1.10" "$(verdict "$ratio" 1.10)"
done
ratio=$(result running running_cpu_s 5)
row "CPU over ${seconds} s running-bus" "$(result running running_cpu_s 3) s" "$(result running running_cpu_s 4) s" \
    "$ratio" "$(spread running running_ratio)" "<= 1.10" "$(verdict "$ratio" 1.10)"
for run in memory memory-bus; do
    game_kb=$(result $run peak_rss_kb 3); base_kb=$(result $run peak_rss_kb 4)
    row "peak resident memory (VmHWM)${run#memory}" "$game_kb kB" "$base_kb kB" "+$((game_kb - base_kb)) kB" \
        "$(spreadKb $run memory_difference_kb) kB" "<= +$memory_limit_kb kB" "$(verdict $((game_kb - base_kb)) $memory_limit_kb)"
done
row "one reveal with its repaint (offscreen)" "$(result reveals reveal_ms 3) ms" - - \
    "$(result reveals reveal_ms 4)–$(result reveals reveal_ms 5) ms" - -
while read -r name count _; do
    row "instructions per $name" "$count" - - - - -
done <"$work/handlers.out"
echo "'-bus': both programs under one private session bus (dbus-run-session), as on a desktop."
