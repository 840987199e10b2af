#!/bin/bash
# Synthesises the music of the cut-scenes with sox and oggenc. Writes
# data/base/music/cutscene.ogg.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
music="$root/data/base/music"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

mkdir -p "$music"

. "$root/tools/sound_helpers.sh"

# Slow sine arpeggios in F major, about 60 beats a minute.
song "$music/cutscene.ogg" 0.5 sine "0 2 1 3" \
    -4,0,3,8 -9,-5,-2,3 -7,-4,0,5 -2,2,5,10 \
    -4,0,3,8 -9,-5,-2,3 -2,2,5,10 -4,0,3,8
