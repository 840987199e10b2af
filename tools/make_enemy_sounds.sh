#!/bin/bash
# Synthesises the sounds of the enemies, their weapons and their shots with
# sox. Writes below data/base/sfx/enemies.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
sfx="$root/data/base/sfx/enemies"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

mkdir -p "$sfx"

. "$root/tools/sound_helpers.sh"

# Shared by every enemy
tone "$sfx/die.wav" 0.2 square 400:80 vol 0.25 fade 0 0.2 0.15
tone "$sfx/jump.wav" 0.1 sine 200:500 vol 0.4 fade 0 0.1 0.05
tone "$sfx/land.wav" 0.06 brownnoise 0 lowpass 400 vol 0.6 fade 0 0.06 0.04
tone "$sfx/swim.wav" 0.18 pinknoise 0 bandpass 700 300 vol 0.5 fade 0.02 0.18 0.12

# The bouncer: a growl as it dashes, a thud when it hits
tone "$sfx/dash.wav" 0.18 sawtooth 120:240 vol 0.3 fade 0 0.18 0.08
tone "$sfx/thud.wav" 0.12 brownnoise 0 lowpass 300 vol 0.9 fade 0 0.12 0.1

# Weapons
tone "$sfx/cannon.wav" 0.25 brownnoise 0 lowpass 900 vol 0.9 fade 0 0.25 0.2
tone "$sfx/rifle.wav" 0.07 whitenoise 0 vol 0.5 highpass 1500 fade 0 0.07 0.05
tone "$sfx/zap.wav" 0.1 square 1800:900 vol 0.2 fade 0 0.1 0.05
tone "$sfx/throw.wav" 0.14 pinknoise 0 bandpass 1200 600 vol 0.5 fade 0 0.14 0.1

# Shots: waking up, hitting, bursting
tone "$sfx/fuse.wav" 0.1 whitenoise 0 bandpass 3000 1000 vol 0.4 fade 0 0.1 0.05
tone "$sfx/arm.wav" 0.05 sine 1200:1600 vol 0.3 fade 0 0.05 0.02
tone "$sfx/ricochet.wav" 0.12 sine 2400:1200 vol 0.3 fade 0 0.12 0.08
tone "$sfx/hit.wav" 0.06 whitenoise 0 lowpass 2500 vol 0.5 fade 0 0.06 0.04
tone "$tmp/b1.wav" 0.05 whitenoise 0 vol 0.7
tone "$tmp/b2.wav" 0.35 brownnoise 0 lowpass 700 vol 0.9 fade 0 0.35 0.3
chain "$sfx/burst.wav" "$tmp/b1.wav" "$tmp/b2.wav"
