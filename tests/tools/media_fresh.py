#!/usr/bin/python3
"""Fails when a committed media file is not what the generators make.

tools/make_media.sh runs in a scratch copy of tools/ (with the game data's
json records beside it, which the previews read), and every file it makes
below data/base is compared byte by byte with the committed one. A
committed file below data/base that no generator makes counts as stale too;
the json records are ours to write and are left out."""

import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BASE = os.path.join("data", "base")
RECORDS = os.path.join(BASE, "json")


def files_below(top):
    found = set()
    for folder, _, names in os.walk(top):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), top))
    return found


def media(root):
    base = os.path.join(root, BASE)
    return {os.path.join(BASE, p) for p in files_below(base) if not os.path.join(BASE, p).startswith(RECORDS + os.sep)}


def main():
    with tempfile.TemporaryDirectory() as scratch:
        shutil.copytree(os.path.join(ROOT, "tools"), os.path.join(scratch, "tools"),
                        ignore=shutil.ignore_patterns("__pycache__"))
        shutil.copytree(os.path.join(ROOT, RECORDS), os.path.join(scratch, RECORDS))
        run = subprocess.run([os.path.join(scratch, "tools", "make_media.sh")])
        if run.returncode != 0:
            print("tools/make_media.sh failed (exit %d)" % run.returncode)
            return 1
        made, committed = media(scratch), media(ROOT)
        stale = sorted(p for p in made | committed
                       if p not in made or p not in committed
                       or not filecmp.cmp(os.path.join(scratch, p), os.path.join(ROOT, p), shallow=False))
    for path in stale:
        print("stale: %s (run tools/make_media.sh)" % path)
    print("%d media files, %d stale" % (len(made | committed), len(stale)))
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
