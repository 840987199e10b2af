#!/usr/bin/python3
"""Fails when a committed map is not what its source in tools/maps makes:
the maps are generated again into a scratch directory and compared byte by
byte, and a map file without a source counts as stale too."""

import filecmp
import glob
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MAPS = os.path.join(ROOT, "data", "base", "maps")


def main():
    stale = []
    with tempfile.TemporaryDirectory() as out:
        run = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "make_maps.py"), "--out", out])
        if run.returncode != 0:
            return 1
        made = {os.path.basename(p) for p in glob.glob(os.path.join(out, "*.json"))}
        committed = {os.path.basename(p) for p in glob.glob(os.path.join(MAPS, "*.json"))}
        pairs = [(os.path.join(out, n), os.path.join(MAPS, n)) for n in sorted(made | committed)]
        types = "objecttypes.json"
        pairs = [p for p in pairs if os.path.basename(p[0]) != types]
        pairs.append((os.path.join(out, types), os.path.join(ROOT, "tools", "maps", types)))
        for fresh, shipped in pairs:
            if not (os.path.isfile(fresh) and os.path.isfile(shipped) and filecmp.cmp(fresh, shipped, shallow=False)):
                stale.append(os.path.relpath(shipped, ROOT))
    for path in stale:
        print("stale: %s (run tools/make_maps.py)" % path)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
