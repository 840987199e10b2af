#!/bin/bash
# Synthesises the sounds of the main boss and its attacks with sox. Writes
# below data/base/sfx/boss.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
sfx="$root/data/base/sfx/boss"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

mkdir -p "$sfx"

. "$root/tools/sound_helpers.sh"

# The boulder's hit and the death explosions: a crack, then a long rumble
tone "$tmp/e1.wav" 0.04 whitenoise 0 vol 0.8
tone "$tmp/e2.wav" 0.5 brownnoise 0 lowpass 500 vol 0.95 fade 0 0.5 0.45
chain "$sfx/explosion.wav" "$tmp/e1.wav" "$tmp/e2.wav"

# The shots of the attacks
tone "$sfx/blast.wav" 0.3 brownnoise 0 lowpass 1200 vol 0.9 fade 0 0.3 0.25
tone "$sfx/cross.wav" 0.12 square 1400:700 vol 0.2 fade 0 0.12 0.06
tone "$sfx/fireball.wav" 0.25 pinknoise 0 bandpass 600 400 vol 0.7 fade 0.02 0.25 0.2
tone "$sfx/blade.wav" 0.15 whitenoise 0 vol 0.4 highpass 2500 fade 0.05 0.15 0.08
tone "$sfx/spike.wav" 0.08 triangle 900:1800 vol 0.3 fade 0 0.08 0.04
tone "$sfx/throw.wav" 0.2 pinknoise 0 bandpass 900 500 vol 0.6 fade 0.03 0.2 0.12
tone "$sfx/slam.wav" 0.3 sine 90:40 vol 0.8 fade 0 0.3 0.25
