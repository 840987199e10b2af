#!/usr/bin/python3
"""Writes the game's Tiled maps from their sources in tools/maps.

A source (tools/maps/<Name>.map) holds tile grids with a legend, and the
objects, characters and camera areas with explicit ids and properties; the
format is described at the top of tools/maps/LaunchPad.map. The output,
data/base/maps/<Name>.json, is what the game and Tiled open: one embedded
collection of 16x16 tile images from data/base/maps/tiles, plain "data"
arrays, and a "type" on every layer and object. Solid cells become closed
"phys" outlines; the other physics kinds come from legend marks.

Written the same on every run: a test regenerates the maps into a scratch
directory and fails when a committed map differs.

    make_maps.py [--out DIR] [--tiles DIR] [SOURCE.map ...]
"""

import argparse
import glob
import json
import math
import os
import sys

import map_format as fmt

SOURCES = os.path.join(fmt.ROOT, "tools", "maps")
MAPS = os.path.join(fmt.ROOT, "data", "base", "maps")
TILES = os.path.join(MAPS, "tiles")
OBJECT_TYPES_FILE = "objecttypes.json"

EMPTY = "."
GROUP_OF_SECTION = {"object": "objects", "character": "characters", "area": "camera"}

# Cell shapes in half-tile units (0..2 across a cell, y down), listed
# clockwise on screen. Slopes name how the floor goes from left to right; a
# gentle slope takes two cells, low then high.
SHAPES = {
    "solid": [(0, 0), (2, 0), (2, 2), (0, 2)],
    "slope_rise": [(0, 2), (2, 0), (2, 2)],
    "slope_fall": [(0, 0), (2, 2), (0, 2)],
    "slope_rise_low": [(0, 2), (2, 1), (2, 2)],
    "slope_rise_high": [(0, 1), (2, 0), (2, 2), (0, 2)],
    "slope_fall_high": [(0, 0), (2, 1), (2, 2), (0, 2)],
    "slope_fall_low": [(0, 1), (2, 2), (0, 2)],
}
# Kinds drawn as the free outline of their cells (edges against solid left out).
REGION_KINDS = {"barrier": "phys_barrier", "death": "phys_death", "bounce": "phys_bounce"}
PHYSICS = set(SHAPES) | set(REGION_KINDS) | {"platform"}
HALF = fmt.TILE_SIZE // 2

# Layers in Tiled's drawing order, back to front; their ids follow it.
LAYER_ORDER = ["back", "wall", "phys", "objects", "characters", "block", "decor", "camera"]
LAYER_IDS = {name: index + 1 for index, name in enumerate(LAYER_ORDER)}

# Colours of the object types in Tiled's views.
TYPE_COLOURS = {
    "phys_solid": "#a0a0a4", "phys_platform": "#c08040", "phys_barrier": "#40c0e0",
    "phys_death": "#e04040", "phys_bounce": "#60d060",
    "objects": "#f0d040", "characters": "#e060e0", "camera": "#8080ff",
}


class SourceError(Exception):
    pass


# ---------------------------------------------------------------- sources


class Item:
    """An object, character or camera area of a source."""

    def __init__(self, group, item_id, kind, where):
        self.group = group
        self.id = item_id
        self.type = kind
        self.where = where
        self.name = ""
        self.rect = None
        self.properties = {}


class Source:
    def __init__(self, path):
        self.path = path
        self.name = os.path.splitext(os.path.basename(path))[0]
        self.next_id = None
        self.retired = set()
        self.legend = {}
        self.grids = []
        self.items = []

    def error(self, line, text):
        raise SourceError("%s:%d: %s" % (self.path, line, text))


def parse_source(path):
    source = Source(path)
    section = None
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for number, raw in enumerate(lines, 1):
        line = raw.rstrip()
        if line.startswith("[") and line.endswith("]"):
            section = start_section(source, number, line[1:-1].split())
            continue
        if section is not None and section[0] == "grid":
            if line:
                section[1].append((number, line))
            continue
        if not line.strip() or line.lstrip().startswith(";"):
            continue
        if section is None:
            source.error(number, "text before the first section")
        read_line(source, section, number, line)
    check_source(source)
    return source


def start_section(source, number, words):
    head = words[0] if words else ""
    if head in ("map", "legend") and len(words) == 1:
        return (head,)
    if head == "grid" and len(words) == 2:
        rows = []
        source.grids.append((words[1], rows))
        return ("grid", rows)
    if head in GROUP_OF_SECTION:
        expected = 2 if head == "area" else 3
        if len(words) != expected or not words[1].isdigit():
            source.error(number, "expected [%s ID%s]" % (head, "" if head == "area" else " TYPE"))
        kind = "area" if head == "area" else words[2]
        item = Item(GROUP_OF_SECTION[head], int(words[1]), kind, number)
        source.items.append(item)
        return ("item", item)
    source.error(number, "unknown section [%s]" % " ".join(words))


def read_line(source, section, number, line):
    if section[0] == "legend":
        if len(line) < 4 or line[1:4] != " = ":
            source.error(number, "a legend line is 'MARK = layer:tile ... [physics]'")
        read_mark(source, number, line[0], line[4:].split())
        return
    key, sep, value = line.partition("=")
    key, value = key.strip(), value.strip()
    if not sep or not key:
        source.error(number, "expected 'key = value'")
    if section[0] == "map":
        read_map_key(source, number, key, value)
    else:
        read_item_key(source, section[1], number, key, value)


def read_mark(source, number, mark, words):
    if mark == EMPTY:
        source.error(number, "'%s' is the empty cell in every grid" % EMPTY)
    if mark in source.legend:
        source.error(number, "mark '%s' given twice" % mark)
    entry = {"tiles": {}, "physics": None}
    for word in words:
        layer, colon, tile = word.partition(":")
        if colon:
            if layer not in fmt.TILE_LAYERS:
                source.error(number, "unknown tile layer '%s'" % layer)
            entry["tiles"][layer] = tile
        elif word in PHYSICS and entry["physics"] is None:
            entry["physics"] = word
        else:
            source.error(number, "unknown physics '%s'" % word)
    source.legend[mark] = entry


def read_map_key(source, number, key, value):
    try:
        if key == "next_id":
            source.next_id = int(value)
        elif key == "retired":
            source.retired = {int(word) for word in value.split()}
        else:
            source.error(number, "unknown map key '%s'" % key)
    except ValueError:
        source.error(number, "'%s' takes whole numbers" % key)


def read_item_key(source, item, number, key, value):
    if key == "name":
        item.name = value
    elif key == "rect":
        try:
            item.rect = [float(word) for word in value.split()]
        except ValueError:
            item.rect = []
        if len(item.rect) != 4:
            source.error(number, "rect is 'X Y WIDTH HEIGHT' in tiles")
    elif key in item.properties:
        source.error(number, "property '%s' given twice" % key)
    else:
        try:
            item.properties[key] = json.loads(value)
        except ValueError:
            source.error(number, "property '%s' needs a JSON value" % key)


def check_source(source):
    if source.next_id is None or source.next_id < 1:
        source.error(1, "[map] needs next_id, 1 or more")
    if not source.grids:
        source.error(1, "no grid")
    seen = set()
    for item in source.items:
        if item.id in seen:
            source.error(item.where, "id %d is used twice" % item.id)
        if item.id in source.retired:
            source.error(item.where, "id %d is retired: take next_id instead" % item.id)
        if not 0 < item.id < source.next_id:
            source.error(item.where, "id %d is not below next_id %d" % (item.id, source.next_id))
        if item.type not in fmt.OBJECT_TYPES[item.group]:
            source.error(item.where, "unknown %s type '%s'" % (item.group, item.type))
        if item.rect is None:
            source.error(item.where, "no rect")
        seen.add(item.id)


# ---------------------------------------------------------------- cells


class Cells:
    """The grids laid over each other: tiles per layer and a physics mark per cell."""

    def __init__(self, source):
        first = source.grids[0][1]
        self.height = len(first)
        self.width = len(first[0][1]) if first else 0
        self.tiles = {layer: [[None] * self.width for _ in range(self.height)] for layer in fmt.TILE_LAYERS}
        self.physics = [[None] * self.width for _ in range(self.height)]
        for name, rows in source.grids:
            self.lay(source, name, rows)

    def lay(self, source, name, rows):
        if len(rows) != self.height:
            source.error(rows[0][0] if rows else 1, "grid %s has %d rows, not %d" % (name, len(rows), self.height))
        for y, (number, row) in enumerate(rows):
            if len(row) != self.width:
                source.error(number, "row of %d cells, not %d" % (len(row), self.width))
            for x, mark in enumerate(row):
                if mark == EMPTY:
                    continue
                if mark not in source.legend:
                    source.error(number, "mark '%s' is not in the legend" % mark)
                self.put(source, number, x, y, source.legend[mark])

    def put(self, source, number, x, y, entry):
        for layer, tile in entry["tiles"].items():
            if self.tiles[layer][y][x] is not None:
                source.error(number, "two %s tiles in cell %d,%d" % (layer, x, y))
            self.tiles[layer][y][x] = tile
        if entry["physics"] is not None:
            if self.physics[y][x] is not None:
                source.error(number, "two physics marks in cell %d,%d" % (x, y))
            self.physics[y][x] = entry["physics"]

    def cells_of(self, kinds):
        for y in range(self.height):
            for x in range(self.width):
                if self.physics[y][x] in kinds:
                    yield x, y, self.physics[y][x]


# ---------------------------------------------------------------- outlines


def unit_edges(points):
    """The directed edges of a closed polygon, the straight ones cut into
    half-tile pieces so that neighbours' shared sides cancel piece by piece."""
    edges = []
    for a, b in zip(points, points[1:] + points[:1]):
        if a[0] != b[0] and a[1] != b[1]:
            edges.append((a, b))
            continue
        steps = abs(b[0] - a[0]) + abs(b[1] - a[1])
        dx, dy = (b[0] - a[0]) // steps, (b[1] - a[1]) // steps
        edges.extend(((a[0] + dx * i, a[1] + dy * i), (a[0] + dx * (i + 1), a[1] + dy * (i + 1))) for i in range(steps))
    return edges


def cell_edges(x, y, shape):
    return unit_edges([(2 * x + px, 2 * y + py) for px, py in SHAPES[shape]])


def free_edges(edges):
    """Edges whose reverse is not among them: the outline of their union."""
    pending = set()
    for a, b in edges:
        if (b, a) in pending:
            pending.discard((b, a))
        else:
            pending.add((a, b))
    return pending


def direction(a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = max(abs(dx), abs(dy))
    return dx / length, dy / length


def right_turn(incoming, outgoing):
    """The angle turned to the right on screen (y down) from one direction to the next."""
    cross = incoming[0] * outgoing[1] - incoming[1] * outgoing[0]
    dot = incoming[0] * outgoing[0] + incoming[1] * outgoing[1]
    return math.atan2(cross, dot)


def chains(edges):
    """Joins directed edges into paths, each a list of points; a closed loop
    repeats its first point. Open paths start where more edges leave a point
    than reach it. Where several edges leave a point the sharpest right turn
    is taken: outlines keep their cells on the right, so regions that touch
    only at a corner stay apart."""
    outgoing = {}
    balance = {}
    for a, b in edges:
        outgoing.setdefault(a, []).append(b)
        balance[a] = balance.get(a, 0) + 1
        balance[b] = balance.get(b, 0) - 1
    for targets in outgoing.values():
        targets.sort()
    starts = [p for p in sorted(balance) for _ in range(max(balance[p], 0))]
    paths = [walk(start, outgoing) for start in starts]
    for start in sorted(outgoing):
        while outgoing[start]:
            paths.append(walk(start, outgoing))
    return paths


def walk(start, outgoing):
    path = [start, outgoing[start].pop(0)]
    while outgoing.get(path[-1]) and path[-1] != start:
        here = path[-1]
        came = direction(path[-2], here)
        options = outgoing[here]
        best = max(options, key=lambda b: (right_turn(came, direction(here, b)), b))
        options.remove(best)
        path.append(best)
    return path


def merge_collinear(path):
    """Drops the points where a path goes straight on; a closed path is
    turned to start at a corner."""
    closed = path[0] == path[-1] and len(path) > 2
    points = path[:-1] if closed else path
    keep = []
    count = len(points)
    for i, p in enumerate(points):
        if not closed and i in (0, count - 1):
            keep.append(p)
            continue
        before, after = points[i - 1], points[(i + 1) % count]
        if direction(before, p) != direction(p, after):
            keep.append(p)
    if closed:
        first = keep.index(min(keep, key=lambda q: (q[1], q[0])))
        keep = keep[first:] + keep[:first]
        keep.append(keep[0])
    return keep


def solid_outlines(cells):
    edges = []
    for x, y, shape in cells.cells_of(SHAPES):
        edges.extend(cell_edges(x, y, shape))
    return [("phys_solid", merge_collinear(p)) for p in chains(free_edges(edges))], covered(edges)


def covered(edges):
    return {frozenset(edge) for edge in edges}


def region_outlines(cells, solid_cover):
    out = []
    for mark, kind in sorted(REGION_KINDS.items()):
        edges = []
        for x, y, _ in cells.cells_of({mark}):
            edges.extend(cell_edges(x, y, "solid"))
        free = {e for e in free_edges(edges) if frozenset(e) not in solid_cover}
        out.extend((kind, merge_collinear(p)) for p in chains(free))
    return out


def platform_outlines(cells, solid_cover):
    edges = []
    for x, y, _ in cells.cells_of({"platform"}):
        edges.extend(e for e in cell_edges(x, y, "solid")[:2] if frozenset(e) not in solid_cover)
    return [("phys_platform", merge_collinear(p)) for p in chains(set(edges))]


def outlines(cells):
    solids, cover = solid_outlines(cells)
    paths = solids + platform_outlines(cells, cover) + region_outlines(cells, cover)
    return sorted(paths, key=lambda kp: (fmt.PHYS_KINDS.index(kp[0]), kp[1][0][1], kp[1][0][0], kp[1]))


# ---------------------------------------------------------------- output


def pixels(value):
    value = value * fmt.TILE_SIZE
    return int(value) if float(value).is_integer() else value


def tile_table(cells, tiles_dir):
    names = sorted({t for layer in cells.tiles.values() for row in layer for t in row if t is not None})
    tiles = []
    for index, name in enumerate(names):
        size = fmt.png_size(os.path.join(tiles_dir, name + ".png"))
        if size is None:
            raise SourceError("tile '%s' has no PNG in %s" % (name, tiles_dir))
        tiles.append({"id": index, "image": "tiles/%s.png" % name, "imagewidth": size[0], "imageheight": size[1]})
    return names, tiles


def tile_layer(cells, layer, gids):
    data = [gids[t] if t is not None else 0 for row in cells.tiles[layer] for t in row]
    return {"data": data, "height": cells.height, "id": LAYER_IDS[layer], "name": layer, "opacity": 1,
            "type": "tilelayer", "visible": True, "width": cells.width, "x": 0, "y": 0}


def object_group(name, objects):
    return {"draworder": "topdown", "id": LAYER_IDS[name], "name": name, "objects": objects,
            "opacity": 1, "type": "objectgroup", "visible": True, "x": 0, "y": 0}


def phys_object(object_id, kind, path):
    x0, y0 = path[0]
    points = [{"x": (x - x0) * HALF, "y": (y - y0) * HALF} for x, y in path]
    return {"height": 0, "id": object_id, "name": "", "polyline": points, "rotation": 0,
            "type": kind, "visible": True, "width": 0, "x": x0 * HALF, "y": y0 * HALF}


def tiled_property(source, item, name, value, classes):
    declared = fmt.OBJECT_PROPERTIES.get(item.type, {}).get(name) if item.group == "objects" else None
    if declared is not None and declared.kind == "float" and fmt.is_number(value):
        return {"name": name, "type": "float", "value": value}
    if isinstance(value, bool):
        return {"name": name, "type": "bool", "value": value}
    if isinstance(value, int):
        return {"name": name, "type": "int", "value": value}
    if isinstance(value, float):
        return {"name": name, "type": "float", "value": value}
    if isinstance(value, str):
        return {"name": name, "type": "string", "value": value}
    if isinstance(value, dict) and name in classes:
        for member, member_value in value.items():
            problem = classes[name].member_problem(member, member_value)
            if problem:
                source.error(item.where, problem)
        return {"name": name, "propertytype": name, "type": "class", "value": value}
    source.error(item.where, "property '%s' is no text, number, flag or project class" % name)


def item_object(source, item, classes):
    x, y, w, h = item.rect
    properties = [tiled_property(source, item, n, v, classes) for n, v in sorted(item.properties.items())]
    if item.group == "camera" and not isinstance(item.properties.get("Track"), str):
        source.error(item.where, "an area needs a Track (\"\" for none)")
    if item.group == "objects":
        typed = {p["name"]: (p["type"], p["value"]) for p in properties}
        problems = fmt.property_problems(item.type, typed) + fmt.value_problems(item.type, item.properties)
        if problems:
            source.error(item.where, problems[0])
    obj = {"height": pixels(h), "id": item.id, "name": item.name, "rotation": 0, "type": item.type,
           "visible": True, "width": pixels(w), "x": pixels(x), "y": pixels(y)}
    if properties:
        obj["properties"] = properties
    return obj


def build_map(source, tiles_dir, classes):
    cells = Cells(source)
    names, tiles = tile_table(cells, tiles_dir)
    gids = {name: index + 1 for index, name in enumerate(names)}
    groups = {group: [] for group in ("phys", "objects", "characters", "camera")}
    # In the source's order, which is the order the level updates and uses them in.
    for item in source.items:
        groups[item.group].append(item_object(source, item, classes))
    next_id = source.next_id
    for kind, path in outlines(cells):
        groups["phys"].append(phys_object(next_id, kind, path))
        next_id += 1
    layers = []
    for name in LAYER_ORDER:
        layers.append(object_group(name, groups[name]) if name in groups else tile_layer(cells, name, gids))
    tileset = {"columns": 0, "firstgid": 1, "grid": {"height": 1, "orientation": "orthogonal", "width": 1},
               "margin": 0, "name": "tiles", "spacing": 0, "tilecount": len(tiles),
               "tileheight": max([t["imageheight"] for t in tiles] + [fmt.TILE_SIZE]),
               "tiles": tiles, "tilewidth": max([t["imagewidth"] for t in tiles] + [fmt.TILE_SIZE])}
    return {"compressionlevel": -1, "height": cells.height, "infinite": False, "layers": layers,
            "nextlayerid": len(LAYER_ORDER) + 1, "nextobjectid": next_id, "orientation": "orthogonal",
            "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": fmt.TILE_SIZE,
            "tilesets": [tileset], "tilewidth": fmt.TILE_SIZE, "type": "map", "version": "1.8",
            "width": cells.width}


def object_types():
    types = []
    for group, names in sorted(fmt.OBJECT_TYPES.items()):
        for name in names:
            types.append({"color": TYPE_COLOURS.get(name, TYPE_COLOURS.get(group)), "name": name, "properties": []})
    return sorted(types, key=lambda t: t["name"])


# ---------------------------------------------------------------- writing


def dump(value, indent=0, width=None):
    """JSON with sorted keys and an indent of 4, short objects on one line
    and tile data one map row per line, so the files stay readable in a diff."""
    pad = " " * (indent + 4)
    if isinstance(value, dict):
        flat = json.dumps(value, sort_keys=True)
        if not any(isinstance(v, list) for v in value.values()) and len(flat) + indent <= 110:
            return flat
        items = []
        for key in sorted(value):
            row_width = value.get("width") if key == "data" else None
            items.append("%s%s: %s" % (pad, json.dumps(key), dump(value[key], indent + 4, row_width)))
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    if isinstance(value, list):
        if not value:
            return "[]"
        if width:
            rows = [", ".join(str(v) for v in value[i:i + width]) for i in range(0, len(value), width)]
            return "[\n" + ",\n".join(pad + row for row in rows) + "\n" + " " * indent + "]"
        return "[\n" + ",\n".join(pad + dump(v, indent + 4) for v in value) + "\n" + " " * indent + "]"
    return json.dumps(value)


def write(path, value):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(dump(value) + "\n")


def main(argv):
    parser = argparse.ArgumentParser(description="Writes the game's maps from tools/maps.")
    parser.add_argument("--out", default=None, help="where the maps go (default data/base/maps)")
    parser.add_argument("--tiles", default=TILES, help="the tile images whose sizes the tilesets give")
    parser.add_argument("sources", nargs="*")
    args = parser.parse_args(argv)
    sources = args.sources or sorted(glob.glob(os.path.join(SOURCES, "*.map")))
    out = args.out or MAPS
    os.makedirs(out, exist_ok=True)
    classes = fmt.load_project()
    try:
        for path in sources:
            source = parse_source(path)
            write(os.path.join(out, source.name + ".json"), build_map(source, args.tiles, classes))
    except SourceError as error:
        print("make_maps: %s" % error, file=sys.stderr)
        return 1
    write(os.path.join(args.out or SOURCES, OBJECT_TYPES_FILE), object_types())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
