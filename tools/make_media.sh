#!/bin/sh
# Regenerates every shipped media file: the fonts from Debian's
# fonts-dejavu-core (with their licence), the pictures, the sounds and the
# maps (tiles first, then the maps, then their previews).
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
/usr/bin/python3 "$root/tools/make_hero.py"
/usr/bin/python3 "$root/tools/make_objects.py"
/usr/bin/python3 "$root/tools/make_enemies.py"
/usr/bin/python3 "$root/tools/make_boss.py"
/usr/bin/python3 "$root/tools/make_items.py"
/usr/bin/python3 "$root/tools/make_npcs.py"
/usr/bin/python3 "$root/tools/make_cutscenes.py"
"$root/tools/make_sounds.sh"
"$root/tools/make_hero_sounds.sh"
"$root/tools/make_enemy_sounds.sh"
"$root/tools/make_boss_sounds.sh"
/usr/bin/python3 "$root/tools/make_flow_images.py"
"$root/tools/make_flow_sounds.sh"
"$root/tools/make_music.sh"
/usr/bin/python3 "$root/tools/make_tiles.py"
/usr/bin/python3 "$root/tools/make_theme_tiles.py"
/usr/bin/python3 "$root/tools/make_maps.py"
/usr/bin/python3 "$root/tools/make_previews.py"
"$root/tools/make_screenshot.sh"
