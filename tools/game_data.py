"""The game data tree as the game's loader reads it from json/main.json,
with its directives; enough for the map tools to find the map records.
"""

import json
import os


class Loader:
    """Reads files and directories with their directives. `seen`, when
    given, is called with the path and the object of every file read."""

    def __init__(self, seen=None):
        self.seen = seen

    def load_file(self, path):
        try:
            with open(path, encoding="utf-8") as f:
                value = json.load(f)
        except (OSError, ValueError):
            return None
        if not isinstance(value, dict):
            return None
        if self.seen is not None:
            self.seen(path, value)
        return self.resolve(value, os.path.dirname(path))

    def load_directory(self, path, recursive):
        result = {}
        if not os.path.isdir(path):
            return None
        for entry in sorted(os.listdir(path)):
            full = os.path.join(path, entry)
            if entry.startswith("."):
                continue
            if os.path.isfile(full) and entry.endswith(".json"):
                merge(result, self.load_file(full))
            elif recursive and os.path.isdir(full):
                merge(result, self.load_directory(full, True))
        return result

    def run_directive(self, text, directory):
        word, _, argument = text.partition(" ")
        if argument.startswith("~"):
            return None  # the player's files, from the working directory
        path = os.path.join(directory, argument)
        for name, load in (("@include", self.load_file), ("@silent", self.load_file),
                           ("@dir", lambda p: self.load_directory(p, False)),
                           ("@recursive", lambda p: self.load_directory(p, True))):
            if word.startswith(name):
                return load(path)
        return None

    def resolve(self, obj, directory):
        for key in list(obj):
            value = obj[key]
            if isinstance(value, dict):
                self.resolve(value, directory)
            elif isinstance(value, str) and value.startswith("@"):
                loaded = self.run_directive(value, directory)
                if loaded is None:
                    del obj[key]
                else:
                    obj[key] = loaded
        return obj


def load_file(path):
    return Loader().load_file(path)


def load_directory(path, recursive):
    return Loader().load_directory(path, recursive)


def merge(target, source):
    for key, value in (source or {}).items():
        if key not in target:
            target[key] = value
        elif isinstance(value, list):
            if isinstance(target[key], list):
                target[key].extend(value)
        elif isinstance(value, dict):
            if isinstance(target[key], dict):
                merge(target[key], value)
        else:
            target[key] = value


def records(data_dir, *path):
    """The records of a section of the data tree ("Game", "Map"), by name."""
    section = load_file(os.path.join(data_dir, "json", "main.json")) or {}
    for key in ("Data",) + path:
        section = section.get(key, {}) if isinstance(section, dict) else {}
    return {name: r for name, r in section.items() if isinstance(r, dict)} if isinstance(section, dict) else {}


def map_records(data_dir):
    return records(data_dir, "Game", "Map")
