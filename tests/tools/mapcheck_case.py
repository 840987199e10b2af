#!/usr/bin/python3
"""Runs the map check on one case of tests/fixtures/mapcheck/cases.json: the
small clean map Tiny.json with the case's edits, in a scratch data
directory. The case passes when the check reports exactly the case's rules,
each on a line naming the map, and fails the run when it names any.

    mapcheck_case.py CASE
"""

import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
FIXTURE = os.path.join(ROOT, "tests", "fixtures", "mapcheck")
CHECK = os.path.join(ROOT, "tools", "check_maps.py")


def png(path, width, height=None):
    """A grey PNG, square unless a height is given, written without Pillow."""
    height = height or width

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\x00" + b"\x80" * width for _ in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def edit(doc, operation, path, value=None):
    keys = [int(k) if k.isdigit() else k for k in path.split("/")]
    parent = doc
    for key in keys[:-1]:
        parent = parent[key]
    last = keys[-1]
    if operation == "delete":
        del parent[last]
    elif isinstance(parent, list) and last == len(parent):
        parent.append(value)
    else:
        parent[last] = value


def build(directory, case, record):
    with open(os.path.join(FIXTURE, "Tiny.json"), encoding="utf-8") as f:
        doc = json.load(f)
    for operation in case["edits"]:
        edit(doc, *operation)
    os.makedirs(os.path.join(directory, "json"))
    os.makedirs(os.path.join(directory, "maps", "tiles"))
    with open(os.path.join(directory, "maps", "Tiny.json"), "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=4)
    record = dict(record, **case.get("record", {}))
    with open(os.path.join(directory, "json", "main.json"), "w", encoding="utf-8") as f:
        json.dump({"Data": {"Game": {"Map": {"Tiny": record}}, "GFX": {"Sheet": sheets(directory, case)}}}, f, indent=4)
    png(os.path.join(directory, "maps", "tiles", "ground.png"), 16)
    png(os.path.join(directory, "maps", "tiles", "big.png"), 32)


def sheets(directory, case):
    """The case's sheet records, {name: [width, height, frames]}, with
    their pictures."""
    records = {}
    os.makedirs(os.path.join(directory, "gfx"), exist_ok=True)
    for name, (width, height, frames) in case.get("sheets", {}).items():
        filename = "gfx/%s.png" % name.lower()
        png(os.path.join(directory, filename), width * frames, height)
        records[name] = {"Filename": filename, "Frames": frames}
    return records


def main(name):
    with open(os.path.join(FIXTURE, "cases.json"), encoding="utf-8") as f:
        fixture = json.load(f)
    case = fixture["cases"][name]
    with tempfile.TemporaryDirectory() as directory:
        build(directory, case, fixture["record"])
        run = subprocess.run([sys.executable, CHECK, directory], stdout=subprocess.PIPE, universal_newlines=True)
    print(run.stdout, end="")
    lines = [l for l in run.stdout.splitlines() if not l.startswith("check_maps:")]
    found = {l.split(": ")[1] for l in lines if l.startswith("Tiny: ")}
    expected = set(case["rules"])
    if found != expected or len(lines) != sum(l.startswith("Tiny: ") for l in lines):
        print("expected problems of %s, got %s" % (sorted(expected) or "none", sorted(found) or "none"))
        return 1
    if run.returncode != (1 if expected else 0):
        print("exit status %d" % run.returncode)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
