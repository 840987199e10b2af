#!/usr/bin/python3
"""Fails when a fixture map of the world tests is not what its source makes.

    fixture_maps_fresh.py FIXTURE_DIR

The sources are FIXTURE_DIR/sources/*.map, drawn with the game's tiles; the
maps beside them are generated again into a scratch directory and compared
byte by byte."""

import filecmp
import glob
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def main(fixtures):
    sources = sorted(glob.glob(os.path.join(fixtures, "sources", "*.map")))
    stale = []
    with tempfile.TemporaryDirectory() as out:
        run = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "make_maps.py"), "--out", out,
                              "--tiles", os.path.join(ROOT, "data", "base", "maps", "tiles")] + sources)
        if run.returncode != 0:
            return 1
        for fresh in sorted(glob.glob(os.path.join(out, "*.json"))):
            name = os.path.basename(fresh)
            if name == "objecttypes.json":
                continue
            committed = os.path.join(fixtures, name)
            if not (os.path.isfile(committed) and filecmp.cmp(fresh, committed, shallow=False)):
                stale.append(os.path.relpath(committed, ROOT))
    for path in stale:
        print("stale: %s (run tools/make_maps.py --out %s --tiles data/base/maps/tiles %s/sources/*.map)"
              % (path, os.path.relpath(fixtures, ROOT), os.path.relpath(fixtures, ROOT)))
    return 1 if stale or not sources else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
