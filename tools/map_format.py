"""What the game's map loader reads of a Tiled JSON map, shared by the map
generator (make_maps.py) and the map check (check_maps.py).

A new kind of map object needs its type added to OBJECT_TYPES here, the
custom properties it reads to OBJECT_PROPERTIES, and the class properties
it reads to the Tiled project file.
"""

import json
import os
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PROJECT = os.path.join(ROOT, "tools", "maps", "orbisca3.tiled-project")

TILE_SIZE = 16
# The loader refuses a map outside these sizes and keeps it empty.
MAX_TILE_SIDE = 256
MAX_CELLS = 1 << 20

# Tile layers by name, in the order of their slots in a cell.
TILE_LAYERS = ("back", "wall", "block", "decor")
PHYS_KINDS = ("phys_solid", "phys_platform", "phys_barrier", "phys_death", "phys_bounce")
# Object groups by name, with the types the loader builds from their objects;
# "phys" objects take a physics kind as their type.
OBJECT_TYPES = {
    "phys": PHYS_KINDS,
    "objects": (
        "obj_decor", "obj_door", "obj_level", "obj_arcade", "obj_checkpoint",
        "obj_points", "obj_item", "obj_npc", "obj_antigrav", "obj_button",
        "block_moving", "block_fragile", "block_break", "block_yoku", "block_gate",
        "block_solid", "trigger_goal", "trigger_water", "trigger_wind",
    ),
    "characters": ("character", "boss"),
    "camera": ("area",),
}
# Names of the game's value-name tables that properties take.
DIRECTIONS = ("up", "down", "left", "right", "none")
AXES = ("vertical", "horizontal", "none")
DIFFICULTIES = ("easy", "normal", "hard")
GAME_MODES = ("dream", "replay", "navigation", "training")


class Property:
    """A custom property a kind reads: its Tiled type ("bool", "int",
    "float", "string" or "class"), the names a text may take, and whether
    the kind does without it. The game logs every other property it reads
    and does not find."""

    def __init__(self, kind, values=None, optional=False):
        self.kind = kind
        self.values = values
        self.optional = optional


# Every map object may carry a Check.
COMMON_PROPERTIES = {"Check": Property("class", optional=True)}
# The properties of each kind by its "type"; a kind not listed here is not
# checked. An "int" is read as a whole number only (a real reads 0); a
# "float" takes whole numbers too.
OBJECT_PROPERTIES = {
    "obj_decor": {"FlipX": Property("bool", optional=True), "FlipY": Property("bool", optional=True),
                  "Foreground": Property("bool", optional=True)},
    "obj_door": {"Pair": Property("int")},
    "obj_level": {"Type": Property("string", GAME_MODES)},
    "obj_arcade": {},
    "obj_npc": {"Face": Property("string", DIRECTIONS)},
    "obj_points": {},
    "obj_item": {},
    "obj_checkpoint": {"Difficulty": Property("string", DIFFICULTIES)},
    "trigger_goal": {},
    "trigger_water": {},
    "trigger_wind": {"Direction": Property("string", DIRECTIONS), "Speed": Property("float")},
    "block_solid": {},
    "obj_antigrav": {},
    "block_break": {"Secret": Property("bool", optional=True)},
    "block_fragile": {"Secret": Property("bool", optional=True)},
    "block_gate": {},
    "obj_button": {"Boss": Property("int")},
    "block_moving": {"Moving": Property("class"), "Speed": Property("float"), "Spawn": Property("float")},
    "block_yoku": {"Duration": Property("float"), "Cooldown": Property("float"), "Offset": Property("float"),
                   "Push": Property("string", AXES)},
}


def is_number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


# A property's JSON value by its Tiled type.
VALUE_CHECKS = {
    "bool": lambda v: isinstance(v, bool),
    "int": lambda v: isinstance(v, int) and not isinstance(v, bool),
    "float": is_number,
    "string": lambda v: isinstance(v, str),
    "class": lambda v: isinstance(v, dict),
}


def property_problems(kind, properties, classes_checked=False):
    """Why the properties ({name: (Tiled type, value)}) of an object of the
    kind are not what the game reads, one text each; with classes_checked
    the class properties are left to the check of the project's classes."""
    declared = OBJECT_PROPERTIES.get(kind)
    if declared is None:
        return []
    known = dict(COMMON_PROPERTIES, **declared)
    problems = []
    for name in sorted(properties):
        tiled_type, value = properties[name]
        wanted = known.get(name)
        if wanted is None:
            problems.append("%s reads no property '%s'" % (kind, name))
        elif wanted.kind == "class" and classes_checked:
            continue
        elif tiled_type != wanted.kind and not (wanted.kind == "float" and tiled_type == "int"):
            problems.append("%s property '%s' must be of type %s, not %s" % (kind, name, wanted.kind, tiled_type))
        elif not VALUE_CHECKS[wanted.kind](value):
            problems.append("%s property '%s' is not a %s value: %r" % (kind, name, wanted.kind, value))
        elif wanted.values is not None and value not in wanted.values:
            problems.append("%s property '%s' is not one of %s" % (kind, name, ", ".join(wanted.values)))
    for name in sorted(declared):
        if not declared[name].optional and name not in properties:
            problems.append("%s needs the property '%s'" % (kind, name))
    return problems


def value_problems(kind, values):
    """Values of an object's properties ({name: value}) that make the game
    stop the object or leave it stuck, which it logs: one text each."""
    problems = []
    if kind == "trigger_wind":
        speed = values.get("Speed", 0)
        if is_number(speed) and (speed < 0 or (speed > 0 and values.get("Direction") == "none")):
            problems.append("wind needs a direction and a speed of at least 0")
    if kind == "block_yoku":
        for name in ("Duration", "Cooldown"):
            if is_number(values.get(name, 0)) and not values.get(name, 0) > 0:
                problems.append("timed block needs a positive %s" % name)
    return problems


# Tiled's flags for mirrored and rotated tiles, kept in the top bits of a gid.
FLIP_BITS = 0xF0000000
# Flags are saved as members of the save game's "Flags": letters and digits,
# at most 127 of them.
FLAG_NAME_SIZE = 128


def is_flag_name(text):
    return (isinstance(text, str) and 0 < len(text) < FLAG_NAME_SIZE
            and text.isascii() and text.isalnum())


def png_size(path):
    """(width, height) of a PNG file, or None when it is not one."""
    try:
        with open(path, "rb") as f:
            head = f.read(24)
    except OSError:
        return None
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


# A class member's JSON value by the member's Tiled type.
MEMBER_CHECKS = {
    "bool": lambda v: isinstance(v, bool),
    "string": lambda v: isinstance(v, str),
    "int": lambda v: isinstance(v, int) and not isinstance(v, bool),
    "float": lambda v: isinstance(v, (int, float)) and not isinstance(v, bool),
}


class ProjectClass:
    def __init__(self, name, members):
        self.name = name
        # member name -> (Tiled type, default, allowed values or None)
        self.members = members

    def member_problem(self, member, value):
        """Why a member value is not one of this class's, or None."""
        if member not in self.members:
            return "'%s' has no member '%s'" % (self.name, member)
        kind, _, values = self.members[member]
        if not MEMBER_CHECKS[kind](value):
            return "'%s.%s' must be of type %s" % (self.name, member, kind)
        if values is not None and value not in values:
            return "'%s.%s' is not one of %s" % (self.name, member, ", ".join(values))
        return None


def load_project(path=PROJECT):
    """The class property types of the Tiled project, by name."""
    with open(path, encoding="utf-8") as f:
        project = json.load(f)
    enums = {t["name"]: t["values"] for t in project["propertyTypes"] if t["type"] == "enum"}
    classes = {}
    for t in project["propertyTypes"]:
        if t["type"] != "class":
            continue
        members = {}
        for m in t["members"]:
            values = enums[m["propertyType"]] if "propertyType" in m else None
            members[m["name"]] = (m["type"], m["value"], values)
        classes[t["name"]] = ProjectClass(t["name"], members)
    return classes
