"""The game data tree as the game's loader reads it from json/main.json,
with its directives; enough for the map tools to find the map records.
"""

import json
import os


def load_file(path):
    try:
        with open(path, encoding="utf-8") as f:
            value = json.load(f)
    except (OSError, ValueError):
        return None
    return resolve(value, os.path.dirname(path)) if isinstance(value, dict) else None


def load_directory(path, recursive):
    result = {}
    if not os.path.isdir(path):
        return None
    for entry in sorted(os.listdir(path)):
        full = os.path.join(path, entry)
        if entry.startswith("."):
            continue
        if os.path.isfile(full) and entry.endswith(".json"):
            merge(result, load_file(full))
        elif recursive and os.path.isdir(full):
            merge(result, load_directory(full, True))
    return result


def run_directive(text, directory):
    word, _, argument = text.partition(" ")
    if argument.startswith("~"):
        return None  # the player's files, from the working directory
    path = os.path.join(directory, argument)
    for name, load in (("@include", load_file), ("@silent", load_file),
                       ("@dir", lambda p: load_directory(p, False)),
                       ("@recursive", lambda p: load_directory(p, True))):
        if word.startswith(name):
            return load(path)
    return None


def resolve(obj, directory):
    for key in list(obj):
        value = obj[key]
        if isinstance(value, dict):
            resolve(value, directory)
        elif isinstance(value, str) and value.startswith("@"):
            loaded = run_directive(value, directory)
            if loaded is None:
                del obj[key]
            else:
                obj[key] = loaded
    return obj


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
