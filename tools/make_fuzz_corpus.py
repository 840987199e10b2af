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
    dictionaries()
    return 0


if __name__ == "__main__":
    sys.exit(main())
