#!/usr/bin/env bash
# Writes misc/docs/screenshot.png, the README's picture of a level: the game
# itself, built in build/test (or $ORBISCA_BUILD), plays a new game by the
# committed routes under its own virtual display and saves one frame. Without
# a build there is nothing to run it with, and the picture is left as it is.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORBISCA_BUILD:-$root/build/test}
# Which frame of which stay in a map, and the routes and data it is played with.
folder="$root/tests/replay/campaign"
step=LaunchPad
frame=170
data=""
out="$root/misc/docs/screenshot.png"

if [ ! -f "$build/build.ninja" ]; then
    echo "make_screenshot: no build in $build, screenshot left as it is"
    exit 0
fi
cmake --build "$build" --target screenshot >/dev/null

xvfb_pid=""
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
scratch=$(mktemp -d)
trap cleanup EXIT
for number in $(seq 200 260); do
    [ -e "/tmp/.X$number-lock" ] && continue
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        xdpyinfo -display ":$number" >/dev/null 2>&1 && break
        sleep 0.1
    done
    if xdpyinfo -display ":$number" >/dev/null 2>&1; then
        export DISPLAY=":$number"
        break
    fi
    kill "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
done
if [ -z "$xvfb_pid" ]; then
    echo "make_screenshot: could not start a virtual display" >&2
    exit 1
fi

args=("$folder" "$step" "$frame" "$out")
if [ -n "$data" ]; then
    args+=(--data "$data")
fi
if ! (cd "$scratch" && ALSOFT_DRIVERS=null LP_NUM_THREADS=0 "$build/tests/replay/screenshot" "${args[@]}" >"$scratch/run.log" 2>&1); then
    cat "$scratch/run.log" >&2
    exit 1
fi
echo "make_screenshot: wrote $out"
