#!/usr/bin/python3
"""Runs the content check on one case of tests/fixtures/contentcheck/cases.json:
the small clean data tree of that fixture with the case's edits, in a
scratch directory. The case passes when the check reports exactly the
case's rules, each line naming its file and what it is about; a case with
"coverage" instead lists the features and expects the maps it names.

    contentcheck_case.py CASE
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

from mapcheck_case import edit, png

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
FIXTURE = os.path.join(ROOT, "tests", "fixtures", "contentcheck")
CHECK = os.path.join(ROOT, "tools", "check_content.py")
FONT = os.path.join(ROOT, "data", "base", "fonts", "DejaVuSans.ttf")


def build(directory, fixture, case):
    shutil.copytree(os.path.join(FIXTURE, "data"), directory, dirs_exist_ok=True)
    for name, (width, height) in fixture["pictures"].items():
        os.makedirs(os.path.dirname(os.path.join(directory, name)), exist_ok=True)
        png(os.path.join(directory, name), width, height)
    os.makedirs(os.path.join(directory, "fonts"))
    shutil.copy(FONT, os.path.join(directory, "fonts"))
    for operation, file, path, *value in case.get("edits", []):
        target = os.path.join(directory, file)
        with open(target, encoding="utf-8") as f:
            doc = json.load(f)
        edit(doc, operation, path, *value)
        with open(target, "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=4, ensure_ascii=False)


def check_coverage(directory, expected):
    run = subprocess.run([sys.executable, CHECK, "--coverage", directory], stdout=subprocess.PIPE,
                         universal_newlines=True)
    print(run.stdout, end="")
    listed = {}
    for line in run.stdout.splitlines()[:-1]:
        feature, _, maps = line.rpartition("  ")
        listed[feature.strip()] = [] if maps.strip() == "UNUSED" else maps.strip().split(", ")
    wrong = {f: listed.get(f) for f, maps in expected.items() if listed.get(f) != maps}
    if wrong or run.returncode != 0:
        print("expected %s, got %s (exit %d)" % ({f: expected[f] for f in wrong}, wrong, run.returncode))
        return 1
    return 0


def main(name):
    with open(os.path.join(FIXTURE, "cases.json"), encoding="utf-8") as f:
        fixture = json.load(f)
    case = fixture["cases"][name]
    with tempfile.TemporaryDirectory() as directory:
        build(directory, fixture, case)
        if "coverage" in case:
            return check_coverage(directory, case["coverage"])
        run = subprocess.run([sys.executable, CHECK, directory], stdout=subprocess.PIPE, universal_newlines=True)
    print(run.stdout, end="")
    lines = [l for l in run.stdout.splitlines() if not l.startswith("check_content:")]
    found = {l.split(": ")[0] for l in lines}
    expected = set(case["rules"])
    if found != expected:
        print("expected problems of %s, got %s" % (sorted(expected) or "none", sorted(found) or "none"))
        return 1
    missing = [w for w in case.get("names", []) if not any(w in l for l in lines)]
    if missing:
        print("no line names %s" % ", ".join(missing))
        return 1
    if run.returncode != (1 if expected else 0):
        print("exit status %d" % run.returncode)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
