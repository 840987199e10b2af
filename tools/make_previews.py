#!/usr/bin/python3
"""Draws each map record's 128x128 preview from its map file with Pillow.

The preview is the square of the map's shorter side around the record's
spawn tile (moved inside the map), with the tile layers drawn back to front,
scaled down to 128x128; it is written where the record's "Preview" points.
Run after make_maps.py.
"""

import json
import os
import sys

from PIL import Image

import map_format as fmt
from game_data import map_records

DATA = os.path.join(fmt.ROOT, "data", "base")
SIZE = 128
BACKDROP = (12, 10, 18, 255)


def render(path):
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    width, height = doc["width"], doc["height"]
    tiles = {}
    for tileset in doc["tilesets"]:
        for tile in tileset["tiles"]:
            image = Image.open(os.path.join(os.path.dirname(path), tile["image"])).convert("RGBA")
            tiles[tileset["firstgid"] + tile["id"]] = image
    picture = Image.new("RGBA", (width * fmt.TILE_SIZE, height * fmt.TILE_SIZE), BACKDROP)
    by_name = {layer["name"]: layer for layer in doc["layers"] if layer["type"] == "tilelayer"}
    for name in fmt.TILE_LAYERS:
        for index, gid in enumerate(by_name.get(name, {}).get("data", [])):
            if gid in tiles:
                x, y = index % width, index // width
                picture.alpha_composite(tiles[gid], (x * fmt.TILE_SIZE, y * fmt.TILE_SIZE))
    return picture


def preview(picture, spawn):
    side = min(picture.size)
    centre = ((spawn[0] + 0.5) * fmt.TILE_SIZE, (spawn[1] + 0.5) * fmt.TILE_SIZE)
    left = min(max(int(centre[0] - side / 2), 0), picture.width - side)
    top = min(max(int(centre[1] - side / 2), 0), picture.height - side)
    square = picture.crop((left, top, left + side, top + side))
    return square.resize((SIZE, SIZE), Image.LANCZOS)


def main():
    for name, record in sorted(map_records(DATA).items()):
        if not isinstance(record.get("Preview"), str) or not isinstance(record.get("Filename"), str):
            continue
        path = os.path.join(DATA, record["Filename"])
        if not os.path.isfile(path):
            # A record may come before its map: the game logs it, and there is nothing to draw.
            print("make_previews: %s: no map file %s" % (name, record["Filename"]), file=sys.stderr)
            continue
        spawn = record.get("Spawn", {})
        image = preview(render(path), (spawn.get("X", 0), spawn.get("Y", 0)))
        out = os.path.join(DATA, record["Preview"])
        os.makedirs(os.path.dirname(out), exist_ok=True)
        image.save(out, optimize=True)


if __name__ == "__main__":
    main()
