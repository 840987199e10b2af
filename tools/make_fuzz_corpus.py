#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (tests/fuzz/corpus/<target>/seed-*)
and their dictionaries (tests/fuzz/<target>.dict) from the shipped game data,
the schema and the test fixtures. Cases found by fuzzing (regression-*) are
kept as they are, and so are the inputs taken from fuzzing runs because they
reach code the seeds do not (found-*). Run it again when the shipped data or
the schema changes."""

import json
import os
import sys

from map_format import (AXES, COMMON_PROPERTIES, DIFFICULTIES, DIRECTIONS, GAME_MODES, OBJECT_PROPERTIES,
                        OBJECT_TYPES, TILE_LAYERS)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "tests", "fuzz", "corpus")
HEADER = "--- "


def files_under(folder):
    """The .json files below a folder, by path relative to it, sorted."""
    found = []
    for base, dirs, names in os.walk(folder):
        dirs.sort()
        for name in sorted(names):
            if name.endswith(".json") and not name.startswith("."):
                path = os.path.join(base, name)
                found.append(os.path.relpath(path, folder))
    return found


def read(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


def unsafe_argument(text):
    argument = text.split(" ", 1)[1] if " " in text else ""
    return ".." in argument or argument.startswith("/")


def drop_unsafe(value):
    """The fuzz targets skip directives that reach outside their directory."""
    if isinstance(value, dict):
        return {
            key: drop_unsafe(member)
            for key, member in value.items()
            if not (isinstance(member, str) and member.startswith("@") and unsafe_argument(member))
        }
    if isinstance(value, list):
        return [drop_unsafe(item) for item in value]
    return value


def safe_text(text):
    try:
        value = json.loads(text)
    except ValueError:
        return text
    return json.dumps(drop_unsafe(value), indent=4, ensure_ascii=False) + "\n"


def framed(files):
    """The first file plain, every further one after its "---" line."""
    parts = []
    for index, (path, text) in enumerate(files):
        if index > 0:
            parts.append("\n" + HEADER + path + "\n")
        parts.append(text)
    return "".join(parts)


def write_seeds(target, seeds):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        if name.startswith("seed-"):
            os.remove(os.path.join(folder, name))
    for name, data in seeds:
        with open(os.path.join(folder, "seed-" + name), "wb") as file:
            file.write(data if isinstance(data, bytes) else data.encode("utf-8"))


def tree_seed(folder, main="main.json", home=None):
    """A game data folder as one input: main.json first, then the other files."""
    paths = [main] + [path for path in files_under(folder) if path != main]
    files = [(path, safe_text(read(os.path.join(folder, path)))) for path in paths]
    for name in home or []:
        files.append(("~" + os.path.basename(name), safe_text(read(name))))
    return framed(files)


def data_tree_seeds():
    shipped = os.path.join(ROOT, "data", "base", "json")
    seeds = [("shipped.txt", tree_seed(shipped))]
    # Each directive of the shipped main.json alone, with the files it pulls in.
    main = json.loads(read(os.path.join(shipped, "main.json")))
    for key, value in main.items():
        part = {key: value}
        folders = json.dumps(value)
        files = [("main.json", json.dumps(part, indent=4) + "\n")]
        for path in files_under(shipped):
            top = path.split("/")[0]
            if path != "main.json" and (top in folders or path in folders):
                files.append((path, read(os.path.join(shipped, path))))
        seeds.append(("shipped-" + key.lower() + ".txt", framed(files)))

    fixtures = os.path.join(ROOT, "tests", "fixtures")
    directives = os.path.join(fixtures, "datamodel", "directives")
    seeds.append(("directives.txt", tree_seed(os.path.join(directives, "data", "base", "json"),
                                              home=[os.path.join(directives, "settings.json"),
                                                    os.path.join(directives, "home.json")])))
    for name in ["cycles", "classes", "links", "savegame", "traits", "docs", "filenames"]:
        folder = os.path.join(fixtures, "datamodel", name, "data", "base", "json")
        seeds.append(("fixture-" + name + ".txt", tree_seed(folder)))
    seeds.append(("fixture-progress.txt", tree_seed(os.path.join(fixtures, "progress", "json"))))
    database = os.path.join(fixtures, "database")
    for name in ["complete.json", "maps.json", "records.json", "language.json"]:
        seeds.append(("fixture-database-" + name.replace(".json", ".txt"), read(os.path.join(database, name))))
    return seeds


def game_json(value):
    return json.dumps(value, indent=4, sort_keys=True)


SAVE = {
    "Default": False,
    "Current": {"Map": "Demo", "Mode": "navigation", "Checkpoint": 4, "Origin": "Demo"},
    "Difficulty": "normal",
    "Stats": {"Cash": 12, "Deaths": 3, "Time": 812.5, "Level": 31.25},
    "Flags": {"PlacedMattress": True, "BeatenDemo": True, "SleepyBase": True},
    "Map": {"Demo": {"Finished": True, "Item": [3, 7, 12]}, "Hub": {"Finished": False, "Item": []}},
}
# A save of a campaign that has changed since: its maps are gone.
OLD_SAVE = {
    "Default": False,
    "Current": {"Map": "Hub", "Mode": "replay", "Checkpoint": 2, "Origin": "Start"},
    "Difficulty": "hard",
    "Stats": {"Cash": 1, "Deaths": 40, "Time": 5.0, "Level": 1.0},
    "Map": {"Hub": {"Finished": True, "Item": [1]}},
}
RECORDS = {
    "Achievement": {"Easy": True, "Snake": True, "MilitaryBase": False},
    "Highscore": {"Snake": 31, "Tetris": 12},
    "Time": {"Easy": 1805.25, "MilitaryBase": 61.2},
}
SETTINGS = {
    "Window": {"Fullscreen": False, "Smooth": True, "FrameRate": 144, "Width": 1024, "Height": 768},
    "Game": {"Timer": True, "Cutscenes": False, "Language": "english", "Theme": "Sunrise"},
    "Audio": {"Sound": 3, "Music": 10},
    "Control": {"Jump": {"Key": "W", "Joy": "B 02"}, "Menu": {"Key": "P", "Joy": "B 09"}},
}
SUMS = {"records.json": 123456, "save.json": 654321}

# The first byte: bits 0-1 the sums of checksum.json (0 and 1 matching,
# 2 mismatching, 3 as given), bits 2-3 those of the pending file (0 and 3 as
# given, 1 matching, 2 mismatching).
MATCHING, MISMATCHING, AS_GIVEN = 0, 2, 3
PENDING_MATCHING, PENDING_MISMATCHING = 4, 8


def startup_seed(control, files):
    text = "".join("%s%s\n%s\n" % (HEADER, path, body) for path, body in files)
    return bytes([control]) + text.encode("utf-8")


def startup_seeds():
    save = ("save.json", game_json(SAVE))
    records = ("records.json", game_json(RECORDS))
    settings = ("settings.json", game_json(SETTINGS))
    sums = ("checksum.json", game_json(SUMS))
    pending = ("checksum.json.tmp", game_json(SUMS))
    everything = [save, records, settings, sums]
    fixtures = os.path.join(ROOT, "tests", "fixtures")
    seeds = [
        ("first-start", startup_seed(MATCHING, [])),
        ("all-matching", startup_seed(MATCHING, everything)),
        ("all-mismatching", startup_seed(MISMATCHING, everything)),
        ("sums-as-given", startup_seed(AS_GIVEN, everything)),
        ("no-sums-file", startup_seed(AS_GIVEN, [save, records, settings])),
        ("pending-matching", startup_seed(MISMATCHING | PENDING_MATCHING, everything + [pending])),
        ("pending-mismatching", startup_seed(MATCHING | PENDING_MISMATCHING, everything + [pending])),
        ("pending-as-given", startup_seed(MATCHING, everything + [pending])),
        ("save-only", startup_seed(MATCHING, [save])),
        ("save-of-old-campaign", startup_seed(MATCHING, [("save.json", game_json(OLD_SAVE))])),
        ("records-only", startup_seed(MATCHING, [records])),
        ("settings-only", startup_seed(MATCHING, [settings])),
        ("empty-objects", startup_seed(MATCHING, [(path, "{}") for path, _ in everything])),
        ("broken-json", startup_seed(MATCHING, [("save.json", '{"Stats": {"Cash": 1'),
                                                ("records.json", "[1, 2]"), ("settings.json", "nul")])),
        ("wrong-types", startup_seed(MATCHING, [
            ("save.json", game_json({"Default": "no", "Current": {"Map": 7, "Mode": "sideways", "Checkpoint": -9},
                                     "Stats": {"Cash": -1, "Deaths": 1.5, "Time": "long", "Level": 1e12},
                                     "Flags": {"bad name": True, "Good": 1}, "Map": {"Start": {"Item": ["x", -2]}}})),
            ("records.json", game_json({"Achievement": {"Easy": 1}, "Highscore": {"Snake": 2147483647},
                                        "Time": {"Easy": -3, "Bad!": 2}})),
            ("settings.json", game_json({"Window": {"Width": 1, "Height": 99999, "FrameRate": -5},
                                         "Game": {"Language": "klingon", "Theme": "Nope"},
                                         "Control": {"Up": {"Key": "NOSUCHKEY", "Joy": 3}}}))])),
        ("directives-inside", startup_seed(MATCHING, [
            ("save.json", game_json({"Current": "@silent ~records.json", "Flags": "@include ~settings.json"})),
            ("settings.json", game_json({"Window": "@dir data", "Game": "@recursive ~data"})),
            ("records.json", game_json({"Time": "@silent ~save.json"}))])),
        ("fixture-settings", startup_seed(MATCHING, [
            ("settings.json", read(os.path.join(fixtures, "datamodel", "directives", "settings.json")))])),
        ("unknown-sums", startup_seed(AS_GIVEN, [save, records,
                                                 ("checksum.json", game_json({"save.json": "text", "records.json": -1,
                                                                              "other.json": 5}))])),
    ]
    return [(name + ".bin", data) for name, data in seeds]


def is_tiled_map(value):
    return isinstance(value, dict) and "layers" in value and "tilewidth" in value


def safe_image(image):
    """Tile images are looked up beside the shipped maps; one that would
    reach outside is cut to its name below tiles/, as the target skips it."""
    if isinstance(image, str) and (".." in image or image.startswith("/")):
        return "tiles/" + os.path.basename(image)
    return image


def map_seed(text):
    try:
        value = json.loads(text)
    except ValueError:
        return text
    for tileset in value.get("tilesets", []) if isinstance(value.get("tilesets"), list) else []:
        for tile in tileset.get("tiles", []) if isinstance(tileset, dict) else []:
            if isinstance(tile, dict) and "image" in tile:
                tile["image"] = safe_image(tile["image"])
    return json.dumps(value, indent=1, ensure_ascii=False) + "\n"


def map_files():
    """The shipped maps and every map of the test fixtures: the Tiled files,
    and the broken files the loader's tests keep beside them."""
    found = [os.path.join("data", "base", "maps", path) for path in files_under(os.path.join(ROOT, "data", "base", "maps"))]
    fixtures = os.path.join(ROOT, "tests", "fixtures")
    for path in files_under(fixtures):
        text = read(os.path.join(fixtures, path))
        try:
            usable = is_tiled_map(json.loads(text))
        except ValueError:
            usable = os.path.basename(os.path.dirname(path)) == "maps"
        if usable:
            found.append(os.path.join("tests", "fixtures", path))
    return found


# Maps no tool writes: numbers at and past the loader's limits, gids with
# flip bits and past any tileset, objects of every type without properties.
def odd_maps():
    def room(**members):
        value = {"width": 4, "height": 3, "tilewidth": 16, "tileheight": 16,
                 "tilesets": [{"firstgid": 1, "tiles": [{"id": 0, "image": "tiles/cave_rock.png"}]}],
                 "layers": [{"type": "tilelayer", "name": "wall", "data": [1] * 12}]}
        value.update(members)
        return json.dumps(value) + "\n"

    every_object = [{"id": n + 1, "type": kind, "x": 16 * n, "y": 8, "width": 16, "height": 16}
                    for n, kind in enumerate(OBJECT_TYPES["objects"])]
    return [
        ("limits.json", room(width=1 << 20, height=1, tilewidth=256, tileheight=1)),
        ("gids.json", room(layers=[{"type": "tilelayer", "name": "block",
                                    "data": [0xF0000001, -1, 2147483647, 9223372036854775807, 1, 0]}])),
        ("tilesets.json", room(tilesets=[{"firstgid": 9223372036854775807, "tiles": [{"id": 1}]},
                                         {"firstgid": -5, "tiles": [{"id": 7, "image": ""}]}, {}])),
        ("objects.json", room(layers=[{"type": "objectgroup", "name": "objects", "objects": every_object},
                                      {"type": "objectgroup", "name": "characters",
                                       "objects": [{"type": "character", "name": "Hero", "x": 8, "y": 8},
                                                   {"type": "boss", "name": "", "x": 8, "y": 8}]},
                                      {"type": "objectgroup", "name": "camera",
                                       "objects": [{"type": "area", "x": 0, "y": 0, "width": 0, "height": -1}]}])),
        ("polylines.json", room(layers=[{"type": "objectgroup", "name": "phys", "objects": [
            {"type": "phys_solid", "x": 1e30, "y": -1e30, "polyline": [{"x": 0, "y": 0}, {"x": 1e-30, "y": 0}]},
            {"type": "phys_death", "x": 0, "y": 0, "polyline": [{"x": 5, "y": 5}, {"x": 5, "y": 5}]},
            {"type": "phys_bounce", "polyline": [{}, {"x": "a"}, None]}]}])),
    ]


def map_seeds():
    seeds = []
    for path in map_files():
        name = path.replace(os.sep, "-").replace("data-base-maps-", "shipped-").replace("tests-fixtures-", "fixture-")
        seeds.append((name, map_seed(read(os.path.join(ROOT, path)))))
    return seeds + [("odd-" + name, text) for name, text in odd_maps()]


def map_dictionary():
    words = {"width", "height", "tilewidth", "tileheight", "tilesets", "firstgid", "tiles", "image", "id",
             "layers", "type", "name", "data", "objects", "polyline", "properties", "value", "x", "y",
             "tilelayer", "objectgroup", "character", "boss", "area", "true", "false", "null",
             "2147483647", "4294967295", "-1", "1e30", "0xF0000000"}
    words |= set(TILE_LAYERS) | set(OBJECT_TYPES)
    for kinds in OBJECT_TYPES.values():
        words |= set(kinds)
    for properties in OBJECT_PROPERTIES.values():
        words |= set(properties)
    words |= set(COMMON_PROPERTIES)
    words |= set(DIRECTIONS) | set(AXES) | set(DIFFICULTIES) | set(GAME_MODES)
    shipped = os.path.join(ROOT, "data", "base", "json")
    for folder in ["character", "item", "npc", "projectile", "weapon"]:
        for path in files_under(os.path.join(shipped, folder)) if os.path.isdir(os.path.join(shipped, folder)) else []:
            value = json.loads(read(os.path.join(shipped, folder, path)))
            if isinstance(value, dict):
                words |= {key for key in value if not key.startswith("@")}
    write_dictionary("map", words)


def schema_names(value, names):
    """Every member name of the schema, and the names its enums allow."""
    if isinstance(value, dict):
        for key, member in value.items():
            names.add(key)
            schema_names(member, names)
    elif isinstance(value, list):
        for item in value:
            if isinstance(item, str):
                names.add(item)


def dictionary_entry(word):
    """libFuzzer's form: printable bytes as they are, the rest (and quotes) as \\xNN."""
    text = ""
    for byte in word.encode("utf-8"):
        character = chr(byte)
        text += character if " " <= character <= "~" and character not in '"\\' else "\\x%02X" % byte
    return '"' + text + '"'


def write_dictionary(target, words):
    with open(os.path.join(ROOT, "tests", "fuzz", target + ".dict"), "w", encoding="ascii") as file:
        file.write("# Written by tools/make_fuzz_corpus.py\n")
        file.write("".join(dictionary_entry(word) + "\n" for word in sorted(words)))


def dictionaries():
    names = set()
    schema = os.path.join(ROOT, "data", "dm")
    for path in files_under(schema):
        schema_names(json.loads(read(os.path.join(schema, path))), names)
    directives = ["@include ", "@silent ", "@dir ", "@recursive ", "@silent ~", "@include ~", "\n" + HEADER]
    write_dictionary("datatree", names | set(directives))
    files = ["\n%s%s\n" % (HEADER, name)
             for name in ["save.json", "records.json", "settings.json", "checksum.json", "checksum.json.tmp"]]
    write_dictionary("startup", names | set(directives) | set(files) | {"2147483647", "4294967295", "-1"})


def main():
    write_seeds("datatree", data_tree_seeds())
    write_seeds("startup", startup_seeds())
    write_seeds("map", map_seeds())
    dictionaries()
    map_dictionary()
    return 0


if __name__ == "__main__":
    sys.exit(main())
