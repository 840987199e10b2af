#!/bin/bash
# Synthesises the sounds of the player's character with sox. Writes below
# data/base/sfx/hero.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
sfx="$root/data/base/sfx/hero"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

mkdir -p "$sfx"

. "$root/tools/sound_helpers.sh"

tone "$sfx/jump.wav" 0.12 sine 300:700 vol 0.4 fade 0 0.12 0.06
tone "$sfx/land.wav" 0.07 brownnoise 0 lowpass 500 vol 0.7 fade 0 0.07 0.05
tone "$tmp/d1.wav" 0.15 square 600:300 vol 0.25
tone "$tmp/d2.wav" 0.45 square 300:60 tremolo 18 70 vol 0.25 fade 0 0.45 0.35
chain "$sfx/die.wav" "$tmp/d1.wav" "$tmp/d2.wav"
tone "$sfx/swim.wav" 0.22 pinknoise 0 bandpass 900 400 vol 0.6 fade 0.02 0.22 0.15
tone "$sfx/shot.wav" 0.08 square 1400:600 vol 0.2 fade 0 0.08 0.04
tone "$sfx/bolt_activate.wav" 0.06 sine 900:1400 vol 0.4 fade 0 0.06 0.03
tone "$sfx/bolt_impact.wav" 0.08 whitenoise 0 vol 0.4 highpass 2000 fade 0 0.08 0.06
