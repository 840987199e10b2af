#!/usr/bin/python3
"""Checks the game's maps for what Tiled accepts without a word but the
game's loader cannot use, and that Tiled itself still opens them.

    check_maps.py [--export DIR] DATA_DIR [MAP ...]

DATA_DIR is a game data directory (data/base): its json/main.json is read
with the loader's directives, and every record of "Data.Game.Map" is checked
with the map file it names (or only the records named), together with every
maps/*.json file that no record names. Each problem is one line
"MAP: RULE: what"; the exit status is 1 when there was any.

Tiled (Debian's "tiled") must be installed: each map goes through
"tiled --export-map json" headless, and a map it refuses fails. --export
keeps those exports in DIR as MAP.json.
"""

import argparse
import glob
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

import map_format as fmt
from game_data import map_records, records

TILED_TIMEOUT = 60
HALF = fmt.TILE_SIZE // 2
BLOCKING = ("phys_solid", "phys_barrier", "phys_bounce")


class Report:
    def __init__(self):
        self.problems = 0

    def fail(self, name, rule, text):
        self.problems += 1
        print("%s: %s: %s" % (name, rule, text))


# ---------------------------------------------------------------- geometry


def orientation(a, b, c):
    value = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
    return (value > 0) - (value < 0)


def on_segment(a, b, p):
    return min(a[0], b[0]) <= p[0] <= max(a[0], b[0]) and min(a[1], b[1]) <= p[1] <= max(a[1], b[1])


def segments_meet(p, q, a, b):
    """True when the closed segments pq and ab share a point."""
    o1, o2, o3, o4 = orientation(p, q, a), orientation(p, q, b), orientation(a, b, p), orientation(a, b, q)
    if o1 != o2 and o3 != o4:
        return True
    return ((o1 == 0 and on_segment(p, q, a)) or (o2 == 0 and on_segment(p, q, b))
            or (o3 == 0 and on_segment(a, b, p)) or (o4 == 0 and on_segment(a, b, q)))


class SegmentIndex:
    """Segments filed by the tile cells their bounding boxes cover, from one
    cell outside the map to one beyond it: the fill never looks further."""

    def __init__(self, segments, width, height):
        self.last = (math.ceil(width / fmt.TILE_SIZE), math.ceil(height / fmt.TILE_SIZE))
        self.cells = {}
        for a, b in segments:
            for key in self.keys(min(a[0], b[0]), min(a[1], b[1]), max(a[0], b[0]), max(a[1], b[1])):
                self.cells.setdefault(key, []).append((a, b))

    def keys(self, left, top, right, bottom):
        s = fmt.TILE_SIZE
        columns = range(max(math.floor(left / s), -1), min(math.floor(right / s), self.last[0]) + 1)
        rows = range(max(math.floor(top / s), -1), min(math.floor(bottom / s), self.last[1]) + 1)
        for i in columns:
            for j in rows:
                yield i, j

    def blocks(self, p, q):
        keys = self.keys(min(p[0], q[0]), min(p[1], q[1]), max(p[0], q[0]), max(p[1], q[1]))
        return any(segments_meet(p, q, a, b) for key in keys for a, b in self.cells.get(key, ()))


def phys_segments(doc, kinds):
    segments = []
    for layer in groups(doc, "phys"):
        for obj in objects_of(layer):
            kind = obj.get("type")
            kind = kind if kind in fmt.PHYS_KINDS else "phys_solid"
            points = obj.get("polyline")
            if kind not in kinds or not isinstance(points, list):
                continue
            ox, oy = number(obj.get("x")), number(obj.get("y"))
            path = [(ox + number(p.get("x")), oy + number(p.get("y"))) for p in points if isinstance(p, dict)]
            segments.extend(zip(path, path[1:]))
    return segments


def escape_point(doc, start, width, height):
    """Fills outwards from start in half-tile steps, stopped only by blocking
    segments; the first point reached outside the map rectangle, or None."""
    index = SegmentIndex(phys_segments(doc, BLOCKING), width, height)
    seen = {start}
    pending = [start]
    while pending:
        p = pending.pop()
        if not (0 < p[0] < width and 0 < p[1] < height):
            return p
        for dx, dy in ((HALF, 0), (-HALF, 0), (0, HALF), (0, -HALF)):
            q = (p[0] + dx, p[1] + dy)
            if q not in seen and not index.blocks(p, q):
                seen.add(q)
                pending.append(q)
    return None


# ---------------------------------------------------------------- the map


def number(value):
    ok = isinstance(value, int) and not isinstance(value, bool) or isinstance(value, float) and math.isfinite(value)
    return value if ok else 0


def is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


def layers(doc):
    items = doc.get("layers")
    return [l for l in items if isinstance(l, dict)] if isinstance(items, list) else []


def groups(doc, name):
    return [l for l in layers(doc) if l.get("type") == "objectgroup" and l.get("name") == name]


def objects_of(layer):
    items = layer.get("objects")
    return [o for o in items if isinstance(o, dict)] if isinstance(items, list) else []


def all_objects(doc):
    for layer in layers(doc):
        if layer.get("type") == "objectgroup":
            for obj in objects_of(layer):
                yield layer.get("name"), obj


def properties(obj):
    items = obj.get("properties")
    return [p for p in items if isinstance(p, dict)] if isinstance(items, list) else []


def sheet_frames(data_dir):
    """The frame size of each sheet record whose picture is a PNG file."""
    frames = {}
    for name, record in records(data_dir, "GFX", "Sheet").items():
        size = fmt.png_size(os.path.join(data_dir, str(record.get("Filename"))))
        count = record.get("Frames", 1)
        if size is not None and is_int(count) and count >= 1:
            frames[name] = (size[0] // count, size[1])
    return frames


class MapCheck:
    def __init__(self, name, path, record, classes, report, frames=None):
        self.name = name
        self.path = path
        self.record = record
        self.classes = classes
        self.report = report
        self.frames = frames or {}
        self.doc = None

    def fail(self, rule, text):
        self.report.fail(self.name, rule, text)

    def run(self):
        try:
            with open(self.path, encoding="utf-8") as f:
                self.doc = json.load(f)
        except (OSError, ValueError) as error:
            self.fail("json", "'%s' does not load: %s" % (self.path, error))
            return
        if not isinstance(self.doc, dict):
            self.fail("json", "the top value is not an object")
            return
        sized = self.check_sizes()
        tiles = self.check_tileset()
        self.check_images(tiles)
        if sized:
            self.check_data(tiles)
        self.check_layers()
        self.check_phys_kinds()
        self.check_object_types()
        self.check_shapes()
        self.check_classes()
        self.check_flags()
        self.check_properties()
        self.check_values()
        self.check_tracks()
        self.check_ids()
        if sized:
            self.check_spawn()
            self.check_enclosed()

    def check_sizes(self):
        d = self.doc
        width, height, tw, th = d.get("width"), d.get("height"), d.get("tilewidth"), d.get("tileheight")
        if not (is_int(tw) and tw == fmt.TILE_SIZE and is_int(th) and th == fmt.TILE_SIZE):
            self.fail("sizes", "the tile size is %r x %r, not the integer %d" % (tw, th, fmt.TILE_SIZE))
            return False
        if not (is_int(width) and is_int(height) and width >= 1 and height >= 1):
            self.fail("sizes", "the map size %r x %r is not two whole numbers of at least 1" % (width, height))
            return False
        if width * height > fmt.MAX_CELLS:
            self.fail("sizes", "%d x %d tiles is more than the loader's %d cells" % (width, height, fmt.MAX_CELLS))
            return False
        return True

    def check_tileset(self):
        """Every tile by gid, from the embedded image collections."""
        tiles = {}
        sets = self.doc.get("tilesets")
        for index, tileset in enumerate(sets if isinstance(sets, list) else []):
            if not isinstance(tileset, dict) or "source" in tileset or "image" in tileset:
                self.fail("tileset", "tileset %d is not embedded in the map as a collection of images" % index)
                continue
            first = tileset.get("firstgid")
            items = tileset.get("tiles")
            if not is_int(first) or first < 1 or not isinstance(items, list):
                self.fail("tileset", "tileset %d needs a whole \"firstgid\" from 1 and \"tiles\"" % index)
                continue
            for tile in items:
                if not isinstance(tile, dict) or not is_int(tile.get("id")) or not isinstance(tile.get("image"), str):
                    self.fail("tileset", "tileset %d has a tile without a whole \"id\" and an \"image\"" % index)
                    continue
                tiles.setdefault(first + tile["id"], tile["image"])
        return tiles

    def check_images(self, tiles):
        directory = os.path.dirname(self.path)
        for gid in sorted(tiles):
            path = os.path.join(directory, tiles[gid])
            size = fmt.png_size(path)
            if size is None:
                self.fail("images", "tile %d: '%s' is not a PNG file" % (gid, tiles[gid]))
            elif size != (fmt.TILE_SIZE, fmt.TILE_SIZE):
                self.fail("images", "tile %d: '%s' is %dx%d, not %dx%d"
                          % (gid, tiles[gid], size[0], size[1], fmt.TILE_SIZE, fmt.TILE_SIZE))

    def check_data(self, tiles):
        cells = self.doc["width"] * self.doc["height"]
        for layer in layers(self.doc):
            if layer.get("type") != "tilelayer":
                continue
            name = layer.get("name")
            data = layer.get("data")
            plain = isinstance(data, list) and all(is_int(g) and g >= 0 for g in data)
            if not plain or "encoding" in layer or "compression" in layer or len(data) != cells:
                self.fail("data", "layer '%s' needs \"data\": a plain array of %d whole numbers" % (name, cells))
                continue
            missing = sorted({g for g in data if g != 0 and g not in tiles})
            for gid in missing[:5]:
                flipped = " (Tiled's flip bits)" if gid & fmt.FLIP_BITS else ""
                self.fail("gids", "layer '%s': gid %d finds no tile%s" % (name, gid, flipped))

    def check_layers(self):
        for index, layer in enumerate(layers(self.doc)):
            kind, name = layer.get("type"), layer.get("name")
            if kind == "tilelayer" and name not in fmt.TILE_LAYERS:
                self.fail("layers", "tile layer %r is none of %s" % (name, ", ".join(fmt.TILE_LAYERS)))
            elif kind == "objectgroup" and name not in fmt.OBJECT_TYPES:
                self.fail("layers", "object group %r is none of %s" % (name, ", ".join(fmt.OBJECT_TYPES)))
            elif kind not in ("tilelayer", "objectgroup"):
                self.fail("layers", "layer %d (%r) has type %r, not a tile layer or an object group"
                          % (index, name, kind))

    def check_phys_kinds(self):
        for layer in groups(self.doc, "phys"):
            for obj in objects_of(layer):
                if obj.get("type") not in fmt.PHYS_KINDS:
                    self.fail("phys kinds", "object %r has type %r, not a physics kind"
                              % (obj.get("id"), obj.get("type")))

    def check_object_types(self):
        for group, obj in all_objects(self.doc):
            if group != "phys" and group in fmt.OBJECT_TYPES and obj.get("type") not in fmt.OBJECT_TYPES[group]:
                self.fail("object types", "%s object %r has type %r" % (group, obj.get("id"), obj.get("type")))

    def check_shapes(self):
        for group, obj in all_objects(self.doc):
            if "gid" in obj:
                self.fail("tile objects", "object %r is a tile object" % obj.get("id"))
            points = obj.get("polyline")
            if group == "phys" and not (isinstance(points, list) and len(points) >= 2):
                self.fail("polylines", "phys object %r is not a polyline of two points or more" % obj.get("id"))

    def check_classes(self):
        for _, obj in all_objects(self.doc):
            for prop in properties(obj):
                name = prop.get("name")
                if prop.get("type") != "class":
                    if name in self.classes:
                        self.fail("classes", "object %r: property %r is not of class type" % (obj.get("id"), name))
                    continue
                kind = prop.get("propertytype")
                value = prop.get("value")
                if kind not in self.classes or not isinstance(value, dict):
                    self.fail("classes", "object %r: property %r is of no class of the project" % (obj.get("id"), name))
                    continue
                if name in self.classes and name != kind:
                    # The game finds a class by the property's name.
                    self.fail("classes", "object %r: property %r is of class %r" % (obj.get("id"), name, kind))
                for member in sorted(value):
                    problem = self.classes[kind].member_problem(member, value[member])
                    if problem:
                        self.fail("classes", "object %r: %s" % (obj.get("id"), problem))

    def check_flags(self):
        for _, obj in all_objects(self.doc):
            for prop in properties(obj):
                if prop.get("name") == "Check" and isinstance(prop.get("value"), dict):
                    flag = prop["value"].get("Flag", "")
                    if not fmt.is_flag_name(flag):
                        self.fail("flags", "object %r: Check flag %r is not 1 to 127 letters and digits"
                                  % (obj.get("id"), flag))

    def check_properties(self):
        for layer in groups(self.doc, "objects"):
            for obj in objects_of(layer):
                typed = {}
                for prop in properties(obj):
                    typed.setdefault(prop.get("name"), (prop.get("type", "string"), prop.get("value")))
                for problem in fmt.property_problems(obj.get("type"), typed, classes_checked=True):
                    self.fail("properties", "object %r: %s" % (obj.get("id"), problem))

    def check_values(self):
        for layer in groups(self.doc, "objects"):
            for obj in objects_of(layer):
                kind = obj.get("type")
                values = {}
                for prop in properties(obj):
                    values.setdefault(prop.get("name"), prop.get("value"))
                problems = fmt.value_problems(kind, values)
                if kind == "block_moving":
                    problems += self.track_problems(obj, values)
                if kind == "trigger_water" and not number(obj.get("y")) > 0:
                    problems.append("water needs its top below y 0")
                for problem in problems:
                    self.fail("values", "object %r: %s" % (obj.get("id"), problem))

    def track_problems(self, obj, values):
        """A moving platform needs a track longer than its sprite on the
        axis it moves along."""
        moving = values.get("Moving")
        direction = moving.get("Direction", "down") if isinstance(moving, dict) else "down"
        speed = values.get("Speed", 0)
        frame = self.frames.get(obj.get("name"))
        if frame is None or not fmt.is_number(speed) or speed == 0 or direction not in ("up", "down", "left", "right"):
            return []
        horizontal = direction in ("left", "right")
        track = number(obj.get("width")) if horizontal else number(obj.get("height"))
        if track > frame[0 if horizontal else 1]:
            return []
        return ["moving block needs a track longer than its sprite"]

    def check_tracks(self):
        for layer in groups(self.doc, "camera"):
            for obj in objects_of(layer):
                track = [p for p in properties(obj) if p.get("name") == "Track"]
                if not track or track[0].get("type") != "string" or not isinstance(track[0].get("value"), str):
                    self.fail("tracks", "area %r has no text property \"Track\" (\"\" for none)" % obj.get("id"))

    def check_ids(self):
        seen = set()
        for _, obj in all_objects(self.doc):
            object_id = obj.get("id")
            if not is_int(object_id):
                self.fail("ids", "an object has no whole \"id\"")
            elif object_id in seen:
                self.fail("ids", "object id %d is used twice" % object_id)
            seen.add(object_id)
        layer_ids = [l.get("id") for l in layers(self.doc) if "id" in l]
        for layer_id in sorted({i for i in layer_ids if layer_ids.count(i) > 1}, key=str):
            self.fail("ids", "layer id %r is used twice" % layer_id)

    def spawn_tile(self):
        spawn = self.record.get("Spawn", {}) if self.record else {}
        spawn = spawn if isinstance(spawn, dict) else {}
        return int(number(spawn.get("X", 0))), int(number(spawn.get("Y", 0)))

    def check_spawn(self):
        if self.record is None:
            return
        sx, sy = self.spawn_tile()
        tile = (sx * fmt.TILE_SIZE, sy * fmt.TILE_SIZE, (sx + 1) * fmt.TILE_SIZE, (sy + 1) * fmt.TILE_SIZE)
        for layer in groups(self.doc, "camera"):
            for obj in objects_of(layer):
                x, y = number(obj.get("x")), number(obj.get("y"))
                w, h = number(obj.get("width")), number(obj.get("height"))
                if x <= tile[0] and y <= tile[1] and tile[2] <= x + w and tile[3] <= y + h:
                    return
        self.fail("spawn", "the record's spawn tile %d,%d lies in no camera area" % (sx, sy))

    def check_enclosed(self):
        if self.record is None:
            return
        sx, sy = self.spawn_tile()
        start = (sx * fmt.TILE_SIZE + HALF, sy * fmt.TILE_SIZE + HALF)
        width, height = self.doc["width"] * fmt.TILE_SIZE, self.doc["height"] * fmt.TILE_SIZE
        out = escape_point(self.doc, start, width, height)
        if out is not None:
            self.fail("enclosed", "from the spawn tile %d,%d a way past the solid, barrier and bounce outlines "
                      "leaves the map at %g,%g" % (sx, sy, out[0], out[1]))


# ---------------------------------------------------------------- Tiled


def tiled_export(name, path, out_dir, report):
    """Tiled's own reading of the map: headless, with a scratch home, and
    absolute paths (relative ones break the image paths it writes)."""
    tiled = shutil.which("tiled")
    if tiled is None:
        report.fail(name, "tiled", "Tiled is not installed (Debian's package \"tiled\"), so the map cannot be opened")
        return
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=home, XDG_RUNTIME_DIR=home)
        target = os.path.abspath(os.path.join(out_dir or home, name + ".json"))
        try:
            run = subprocess.run([tiled, "--export-map", "json", os.path.abspath(path), target], env=env,
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=TILED_TIMEOUT)
        except subprocess.TimeoutExpired:
            report.fail(name, "tiled", "tiled --export-map did not finish in %d s" % TILED_TIMEOUT)
            return
        if run.returncode != 0:
            said = " ".join(l for l in run.stdout.decode(errors="replace").splitlines() if "QStandardPaths" not in l)
            report.fail(name, "tiled", "tiled --export-map refuses the map (exit %d): %s" % (run.returncode, said))


# ---------------------------------------------------------------- main


def maps_to_check(data_dir, names, report):
    """(name, file, record) of each map: the records' files, then the map
    files that no record names."""
    records = map_records(data_dir)
    chosen = names or sorted(records)
    found = []
    named = set()
    for name in chosen:
        record = records.get(name)
        filename = record.get("Filename") if record else None
        if not isinstance(filename, str):
            report.fail(name, "record", "no map record with a \"Filename\" of that name")
            continue
        path = os.path.normpath(os.path.join(data_dir, filename))
        named.add(path)
        found.append((name, path, record))
    if not names:
        for path in sorted(glob.glob(os.path.join(data_dir, "maps", "*.json"))):
            if os.path.normpath(path) not in named:
                name = os.path.splitext(os.path.basename(path))[0]
                report.fail(name, "record", "no map record names '%s'" % os.path.relpath(path, data_dir))
                found.append((name, path, None))
    return found


def main(argv):
    parser = argparse.ArgumentParser(description="Checks the game's maps.")
    parser.add_argument("--export", default=None, help="keep Tiled's exports in this directory")
    parser.add_argument("data", help="the game data directory, e.g. data/base")
    parser.add_argument("maps", nargs="*", help="map records to check (default: all)")
    args = parser.parse_args(argv)
    report = Report()
    classes = fmt.load_project()
    if args.export:
        os.makedirs(args.export, exist_ok=True)
    checked = maps_to_check(args.data, args.maps, report)
    frames = sheet_frames(args.data)
    for name, path, record in checked:
        MapCheck(name, path, record, classes, report, frames).run()
        if os.path.isfile(path):
            tiled_export(name, path, args.export, report)
    if report.problems:
        print("check_maps: %d problems in %d maps" % (report.problems, len(checked)))
        return 1
    print("check_maps: %d maps clean" % len(checked))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
