#!/bin/bash
# Synthesises every sound effect and music loop of the game with sox and
# oggenc. Run from anywhere; writes below data/base/sfx and data/base/music.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
sfx="$root/data/base/sfx"
music="$root/data/base/music"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

mkdir -p "$sfx/ui" "$sfx/world" "$sfx/arcade" "$music"

. "$root/tools/sound_helpers.sh"

# Interface
tone "$sfx/ui/blip.wav" 0.04 square 1200 vol 0.25 fade 0 0.04 0.02
tone "$tmp/p1.wav" 0.05 square 880 vol 0.25
tone "$tmp/p2.wav" 0.08 square 1320 vol 0.25 fade 0 0.08 0.04
chain "$sfx/ui/pick.wav" "$tmp/p1.wav" "$tmp/p2.wav"
tone "$tmp/b1.wav" 0.05 square 660 vol 0.25
tone "$tmp/b2.wav" 0.08 square 440 vol 0.25 fade 0 0.08 0.04
chain "$sfx/ui/back.wav" "$tmp/b1.wav" "$tmp/b2.wav"
tone "$tmp/a1.wav" 0.08 triangle %3 vol 0.5
tone "$tmp/a2.wav" 0.08 triangle %7 vol 0.5
tone "$tmp/a3.wav" 0.08 triangle %10 vol 0.5
tone "$tmp/a4.wav" 0.40 triangle %15 vol 0.5 fade 0 0.4 0.3
chain "$sfx/ui/achievement.wav" "$tmp/a1.wav" "$tmp/a2.wav" "$tmp/a3.wav" "$tmp/a4.wav"

# World
tone "$sfx/world/collect.wav" 0.12 sine 800:1600 vol 0.5 fade 0 0.12 0.05
tone "$tmp/g1.wav" 0.1 square %3 vol 0.2
tone "$tmp/g2.wav" 0.1 square %7 vol 0.2
tone "$tmp/g3.wav" 0.1 square %10 vol 0.2
tone "$tmp/g4.wav" 0.5 square %15 vol 0.2 fade 0 0.5 0.4
chain "$sfx/world/goal.wav" "$tmp/g1.wav" "$tmp/g2.wav" "$tmp/g3.wav" "$tmp/g4.wav"
tone "$tmp/c1.wav" 0.12 sine %5 vol 0.5 fade 0 0.12 0.08
tone "$tmp/c2.wav" 0.35 sine %12 vol 0.5 fade 0 0.35 0.3
chain "$sfx/world/checkpoint.wav" "$tmp/c1.wav" "$tmp/c2.wav"
tone "$sfx/world/splash.wav" 0.35 pinknoise 0 lowpass 1800 vol 0.5 fade 0 0.35 0.3
tone "$sfx/world/break.wav" 0.25 brownnoise 0 vol 0.8 fade 0 0.25 0.2
tone "$sfx/world/button.wav" 0.05 square 300 vol 0.3 fade 0 0.05 0.03
tone "$sfx/world/antigrav.wav" 0.4 sine 200:800 tremolo 12 60 vol 0.5 fade 0 0.4 0.1
tone "$sfx/world/yoku.wav" 0.06 sine 1000 vol 0.5 fade 0 0.06 0.04

# Arcade cabinets
tone "$sfx/arcade/pick.wav" 0.05 square 990 vol 0.25 fade 0 0.05 0.02
tone "$sfx/arcade/over.wav" 0.6 square 440:110 vol 0.25 fade 0 0.6 0.2
tone "$sfx/arcade/brick_wall.wav" 0.03 square 440 vol 0.25
tone "$sfx/arcade/brick_tile.wav" 0.04 square 660 vol 0.25
tone "$tmp/k1.wav" 0.06 square %3 vol 0.2
tone "$tmp/k2.wav" 0.06 square %10 vol 0.2
tone "$tmp/k3.wav" 0.2 square %15 vol 0.2 fade 0 0.2 0.15
chain "$sfx/arcade/brick_clear.wav" "$tmp/k1.wav" "$tmp/k2.wav" "$tmp/k3.wav"
tone "$sfx/arcade/simon_up.wav" 0.3 triangle 392 vol 0.5 fade 0.01 0.3 0.1
tone "$sfx/arcade/simon_down.wav" 0.3 triangle 330 vol 0.5 fade 0.01 0.3 0.1
tone "$sfx/arcade/simon_left.wav" 0.3 triangle 262 vol 0.5 fade 0.01 0.3 0.1
tone "$sfx/arcade/simon_right.wav" 0.3 triangle 196 vol 0.5 fade 0.01 0.3 0.1
tone "$tmp/s1.wav" 0.07 triangle %7 vol 0.5
tone "$tmp/s2.wav" 0.15 triangle %12 vol 0.5 fade 0 0.15 0.1
chain "$sfx/arcade/simon_correct.wav" "$tmp/s1.wav" "$tmp/s2.wav"
tone "$sfx/arcade/snake_eat.wav" 0.06 square 880:1320 vol 0.25
tone "$tmp/n1.wav" 0.08 square %0 vol 0.2
tone "$tmp/n2.wav" 0.08 square %4 vol 0.2
tone "$tmp/n3.wav" 0.25 square %7 vol 0.2 fade 0 0.25 0.2
chain "$sfx/arcade/snake_clear.wav" "$tmp/n1.wav" "$tmp/n2.wav" "$tmp/n3.wav"
tone "$sfx/arcade/tetris_land.wav" 0.05 square 150 vol 0.3 fade 0 0.05 0.03
tone "$sfx/arcade/tetris_line.wav" 0.2 square 400:1200 vol 0.25 fade 0 0.2 0.05

# Menu: a minor, plucked, 100 beats a minute.
song "$music/menu.ogg" 0.3 pluck "0 1 2 3 2 1 2 1" \
    -12,-9,-5,0 -16,-12,-9,-4 -9,-5,-2,3 -14,-10,-7,-2 \
    -12,-9,-5,0 -16,-12,-9,-4 -9,-5,-2,3 -14,-10,-7,-2
# Credits: C major, soft sine bells, 80 beats a minute.
song "$music/credits.ogg" 0.375 sine "0 2 3 2 1 2 3 1" \
    -9,-5,-2,3 -12,-9,-5,0 -16,-12,-9,-4 -14,-10,-7,-2 \
    -9,-5,-2,3 -12,-9,-5,0 -16,-12,-9,-4 -14,-10,-7,-2
