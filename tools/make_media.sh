#!/bin/sh
# Regenerates every shipped media file: the fonts from Debian's
# fonts-dejavu-core (with their licence), the pictures and the sounds.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
fonts="$root/data/base/fonts"
dejavu=/usr/share/fonts/truetype/dejavu

mkdir -p "$fonts"
for name in DejaVuSans.ttf DejaVuSansMono-Bold.ttf; do
    cp "$dejavu/$name" "$fonts/$name"
done
cp /usr/share/doc/fonts-dejavu-core/copyright "$fonts/LICENSE"

/usr/bin/python3 "$root/tools/make_images.py"
"$root/tools/make_sounds.sh"
