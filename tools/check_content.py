#!/usr/bin/python3
"""Checks the game data for what loads without a word but breaks the game
while it is played: names that find nothing, links inside a map that lead
nowhere, boss rooms that cannot be won, objects that can never be used,
texts a translation lacks, maps shown by their record ids and achievements
the data makes unreachable.
The map checks (check_maps.py) cover the map files' form; this check does
not repeat them.

    check_content.py [--known FILE] [--coverage] DATA_DIR

DATA_DIR is a game data directory (data/base): its json/main.json is read
with the loader's directives, and the maps that the map records name are
read with it. Each problem is one line "RULE: FILE: WHERE: what"; the exit
status is 1 when there was any. Lines listed in the --known file are
reported as known and do not fail the run (lines of it that no longer
occur are named, so the list can shrink); --update-known rewrites that
file with the problems found now, its comment lines kept.

--coverage lists instead which maps use each feature of the world, and
which features no map uses yet; it exits 0, or with --strict 1 while any
feature is unused.
"""

import argparse
import json
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import map_format as fmt  # noqa: E402
from game_data import Loader  # noqa: E402

ROOT = os.path.dirname(HERE)
MODEL = os.path.join(ROOT, "data", "dm", "model", "main.json")


class Table(dict):
    """Records by name; a name that is not a text finds nothing, so odd
    values in a map never stop the check."""

    def get(self, key, default=None):
        return dict.get(self, key, default) if isinstance(key, str) else default

    def __contains__(self, key):
        return isinstance(key, str) and dict.__contains__(self, key)


VIEW = (384, 288)
ARENA_MIN = (320, 240)
NAME_SIZE = 128
MAP_NAME_SIZE = 18
WANDER_MIN = 32
KILL_BOX = 32
BOSS_CENTRE_RISE = 80

USABLE = ("obj_door", "obj_level", "obj_arcade", "obj_npc")
ENTRANCE_TYPES = ("dream", "navigation", "replay")
# The sheet, model or record section that an object's "name" names, by type.
OBJECT_NAMES = Table({
    "obj_decor": "Data.GFX.Sheet", "obj_door": "Data.GFX.Sheet", "obj_level": "Data.GFX.Sheet",
    "obj_arcade": "Data.GFX.Sheet", "obj_points": "Data.GFX.Sheet", "obj_antigrav": "Data.GFX.Sheet",
    "block_moving": "Data.GFX.Sheet", "block_fragile": "Data.GFX.Sheet", "block_break": "Data.GFX.Sheet",
    "block_yoku": "Data.GFX.Sheet", "block_gate": "Data.GFX.Sheet", "block_solid": "Data.GFX.Sheet",
    "obj_button": "Data.GFX.Model", "obj_item": "Data.Game.Item", "obj_npc": "Data.Game.NPC",
})
CHARACTER_NAMES = Table({"character": "Data.Game.Character", "boss": "Data.Game.Boss"})

MAP_ACHIEVEMENTS = ("MilitaryBase", "LaunchPad", "Cave", "Lab", "Forest", "Factory", "Temple", "Duck",
                    "Island", "Plumber", "Robot")
# The flags whose speech line unlocks an achievement, and what its Check needs.
FLAG_ACHIEVEMENTS = (("Mattress", "PlacedMattress"), ("TimeMachine", "PlacedFluxCapacitor"),
                     ("Donation", "MoneyDonated"))
DIFFICULTY_ACHIEVEMENTS = ("Easy", "Normal", "Hard")
# The arcade games by achievement, with the save-game flag that makes each
# playable in the levels' cabinets.
ARCADE_FLAGS = (("BrickOut", "HasGameArkanoid"), ("Hexagon", "HasGameHexagon"), ("Race", "HasGameF1"),
                ("Snake", "HasGameSnake"), ("Simon", "HasGameSimon"), ("Tetris", "HasGameTetris"))
GAME_FLAGS = tuple(flag for _, flag in ARCADE_FLAGS)


# ---------------------------------------------------------------- loading


class Tree:
    """The data tree as the loader builds it, remembering the file each
    record came from (the first file, when several files fill one record)."""

    def __init__(self, root):
        self.root = root
        self.origin = {}
        self.loader = Loader(self.remember)
        self.data = self.loader.load_file(os.path.join(root, "json", "main.json")) or {}

    def remember(self, path, value):
        for member in [value] + list(value.values()):
            if isinstance(member, dict):
                # The entry keeps the object alive, so its id is not reused.
                self.origin.setdefault(id(member), (member, os.path.relpath(path, self.root)))

    def at(self, dotted):
        node = self.data
        for key in dotted.split("."):
            node = node.get(key) if isinstance(node, dict) else None
        return node

    def section(self, dotted):
        node = self.at(dotted)
        return Table(node) if isinstance(node, dict) else Table()

    def file_of(self, record, fallback="json/main.json"):
        found = self.origin.get(id(record))
        return found[1] if found is not None and found[0] is record else fallback


def load_model(path=MODEL):
    """The datamodel with its traits applied; only what this check reads."""
    schema = Loader().load_file(path) or {}
    traits = Loader().load_file(os.path.join(os.path.dirname(os.path.dirname(path)), "trait", "main.json")) or {}
    apply_traits(schema, traits)
    return schema


def apply_traits(node, traits):
    if not isinstance(node, dict):
        return
    for trait in node.get("@attr", {}).get("traits", []):
        for key, value in traits.get(trait, {}).items():
            node.setdefault(key, json.loads(json.dumps(value)))
    for key, value in node.items():
        if key != "@attr":
            apply_traits(value, traits)


# ---------------------------------------------------------------- helpers


def number(value):
    ok = isinstance(value, int) and not isinstance(value, bool) or isinstance(value, float) and math.isfinite(value)
    return value if ok else 0


def is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


def member(value, *keys):
    """The member at the keys through nested objects, or None."""
    for key in keys:
        value = value.get(key) if isinstance(value, dict) else None
    return value


def is_name(text):
    return isinstance(text, str) and 0 < len(text) < NAME_SIZE and text.isascii() and text.isalnum()


def plain(text):
    """The letters and digits of a text, in one case: "Military Base" is
    plainly "MilitaryBase"."""
    return "".join(c for c in text.casefold() if c.isalnum())


def rect_of(obj):
    return (number(obj.get("x")), number(obj.get("y")), number(obj.get("width")), number(obj.get("height")))


def intersects(a, b):
    """A positive overlap, as the game's rectangle test."""
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def inside(inner, outer):
    return (outer[0] <= inner[0] and outer[1] <= inner[1] and inner[0] + inner[2] <= outer[0] + outer[2]
            and inner[1] + inner[3] <= outer[1] + outer[3])


def centred(rect, size):
    cx, cy = rect[0] + rect[2] / 2, rect[1] + rect[3] / 2
    return (cx - size[0] / 2, cy - size[1] / 2, size[0], size[1])


def properties(obj):
    result = {}
    items = obj.get("properties")
    for prop in items if isinstance(items, list) else []:
        if isinstance(prop, dict):
            if isinstance(prop.get("name"), str):
                result.setdefault(prop["name"], prop.get("value"))
    return result


def check_of(obj):
    """(flag, value) of the object's Check, or None."""
    check = properties(obj).get("Check")
    if not isinstance(check, dict):
        return None
    return check.get("Flag"), check.get("Value") is True


def excludes(a, b):
    """True when the two objects' Checks never let both show at once."""
    ca, cb = check_of(a), check_of(b)
    return ca is not None and cb is not None and ca[0] == cb[0] and ca[1] != cb[1]


def describe(obj):
    name = obj.get("name")
    return "object %s %s%s" % (obj.get("id"), obj.get("type"), " '%s'" % name if name else "")


class GameMap:
    """A map record with its file's layers, as the loader reads them."""

    def __init__(self, tree, name, record):
        self.name = name
        self.record = record
        filename = record.get("Filename")
        self.file = filename if isinstance(filename, str) else "?"
        self.doc = {}
        if isinstance(filename, str):
            try:
                with open(os.path.join(tree.root, filename), encoding="utf-8") as f:
                    doc = json.load(f)
                self.doc = doc if isinstance(doc, dict) else {}
            except (OSError, ValueError):
                self.doc = {}
        self.objects = self.group("objects")
        self.characters = self.group("characters")
        self.camera = [o for o in self.group("camera") if o.get("type") == "area"]
        self.phys = self.group("phys")
        self.bosses = [o for o in self.characters if o.get("type") == "boss"]
        self.size = (number(self.doc.get("width")) * number(self.doc.get("tilewidth")),
                     number(self.doc.get("height")) * number(self.doc.get("tileheight")))

    def group(self, name):
        found = []
        layers = self.doc.get("layers")
        for layer in layers if isinstance(layers, list) else []:
            if isinstance(layer, dict) and layer.get("type") == "objectgroup" and layer.get("name") == name:
                items = layer.get("objects")
                found.extend(o for o in (items if isinstance(items, list) else []) if isinstance(o, dict))
        return found

    def areas(self):
        """The camera areas, then the whole map, as the game keeps them."""
        return [rect_of(a) for a in self.camera] + [(0, 0, self.size[0], self.size[1])]

    def area_of(self, rect):
        """The camera area that holds the whole rectangle, or None; the
        whole map counts only for a rectangle clear of every camera area."""
        areas = [rect_of(a) for a in self.camera]
        for area in areas:
            if inside(rect, area):
                return area
        whole = (0, 0, self.size[0], self.size[1])
        return whole if inside(rect, whole) and not any(intersects(rect, a) for a in areas) else None

    def area_at(self, point):
        for area in self.areas():
            if area[0] <= point[0] < area[0] + area[2] and area[1] <= point[1] < area[1] + area[3]:
                return area
        return None

    def spawn_rect(self):
        spawn = self.record.get("Spawn")
        spawn = spawn if isinstance(spawn, dict) else {}
        s = fmt.TILE_SIZE
        return (number(spawn.get("X", 0)) * s, number(spawn.get("Y", 0)) * s, s, s)

    def segments(self, kinds):
        for obj in self.phys:
            kind = obj.get("type") if obj.get("type") in fmt.PHYS_KINDS else "phys_solid"
            points = obj.get("polyline")
            if kind not in kinds or not isinstance(points, list):
                continue
            ox, oy = number(obj.get("x")), number(obj.get("y"))
            path = [(ox + number(p.get("x")), oy + number(p.get("y"))) for p in points if isinstance(p, dict)]
            yield from zip(path, path[1:])


# ---------------------------------------------------------------- fonts


def font_characters(path):
    """The code points a TrueType font maps to glyphs (its Unicode cmap
    subtables of format 4 and 12), or None when the file is no such font."""
    try:
        with open(path, "rb") as f:
            data = f.read()
        count = struct.unpack(">H", data[4:6])[0]
        tables = {data[12 + 16 * i:16 + 16 * i]: struct.unpack(">II", data[20 + 16 * i:28 + 16 * i])
                  for i in range(count)}
        cmap = tables[b"cmap"][0]
        subtables = struct.unpack(">H", data[cmap + 2:cmap + 4])[0]
        found = set()
        for i in range(subtables):
            platform, encoding, offset = struct.unpack(">HHI", data[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
            if (platform, encoding) not in ((0, 3), (0, 4), (3, 1), (3, 10)):
                continue
            found |= cmap_subtable(data, cmap + offset)
        return found
    except (OSError, KeyError, struct.error, IndexError):
        return None


def cmap_subtable(data, at):
    found = set()
    kind = struct.unpack(">H", data[at:at + 2])[0]
    if kind == 4:
        segments = struct.unpack(">H", data[at + 6:at + 8])[0] // 2
        ends = struct.unpack(">%dH" % segments, data[at + 14:at + 14 + 2 * segments])
        base = at + 16 + 2 * segments
        starts = struct.unpack(">%dH" % segments, data[base:base + 2 * segments])
        deltas = struct.unpack(">%dh" % segments, data[base + 2 * segments:base + 4 * segments])
        offsets_at = base + 4 * segments
        offsets = struct.unpack(">%dH" % segments, data[offsets_at:offsets_at + 2 * segments])
        for i in range(segments):
            for code in range(starts[i], ends[i] + 1):
                if code == 0xFFFF:
                    continue
                if offsets[i] == 0:
                    glyph = (code + deltas[i]) & 0xFFFF
                else:
                    where = offsets_at + 2 * i + offsets[i] + 2 * (code - starts[i])
                    glyph = struct.unpack(">H", data[where:where + 2])[0]
                    glyph = (glyph + deltas[i]) & 0xFFFF if glyph else 0
                if glyph:
                    found.add(code)
    elif kind == 12:
        groups = struct.unpack(">I", data[at + 12:at + 16])[0]
        for i in range(groups):
            start, end, glyph = struct.unpack(">III", data[at + 16 + 12 * i:at + 28 + 12 * i])
            found.update(c for c in range(start, end + 1) if glyph + c - start)
    return found


def token_texts(tokens, prefix=""):
    """Every token of a translation's "Tokens" as {dotted key: text}."""
    found = {}
    for key, value in tokens.items() if isinstance(tokens, dict) else ():
        if isinstance(value, dict):
            found.update(token_texts(value, prefix + key + "."))
        else:
            found[prefix + key] = value
    return found


# ---------------------------------------------------------------- the check


class Report:
    def __init__(self):
        self.lines = []

    def fail(self, rule, file, where, text):
        self.lines.append("%s: %s: %s: %s" % (rule, file, where, text))


class ContentCheck:
    def __init__(self, root, model=None):
        self.tree = Tree(root)
        self.model = model if model is not None else load_model()
        self.report = Report()
        self.maps = [GameMap(self.tree, name, record) for name, record in self.records("Data.Game.Map").items()]
        self.frames = self.sheet_frames()

    def fail(self, rule, file, where, text):
        self.report.fail(rule, file, where, text)

    def fail_object(self, rule, game_map, obj, text):
        self.fail(rule, game_map.file, "%s %s" % (game_map.name, describe(obj)), text)

    def records(self, dotted):
        return Table({k: v for k, v in self.tree.section(dotted).items() if isinstance(v, dict)})

    def campaign_maps(self):
        names = self.tree.at("Data.Game.Campaign.MapList")
        names = [n for n in names if isinstance(n, str)] if isinstance(names, list) else []
        return [m for m in self.maps if m.name in names]

    # The frame size of a sheet, and the bounds the game gives an object.

    def sheet_frames(self):
        frames = Table()
        for name, record in self.records("Data.GFX.Sheet").items():
            size = fmt.png_size(os.path.join(self.tree.root, str(record.get("Filename"))))
            count = record.get("Frames", 1)
            if size is not None and is_int(count) and count >= 1:
                frames[name] = (size[0] // count, size[1])
        return frames

    def model_frame(self, name):
        model = self.records("Data.GFX.Model").get(name)
        return self.frames.get(model.get("Sheet")) if model else None

    def frame_of(self, obj):
        """The frame size that replaces the object's Tiled rectangle, if any."""
        kind, name = obj.get("type"), obj.get("name")
        section = OBJECT_NAMES.get(kind)
        if section == "Data.GFX.Sheet":
            return self.frames.get(name)
        if section == "Data.GFX.Model":
            return self.model_frame(name)
        if kind == "obj_item":
            item = self.records("Data.Game.Item").get(name)
            return self.frames.get(item.get("Sheet")) if item else None
        if kind == "obj_npc":
            npc = self.records("Data.Game.NPC").get(name)
            return self.model_frame(npc.get("Model")) if npc else None
        if kind == "obj_checkpoint":
            return self.model_frame(self.tree.at("Data.Game.Meta.GFX.Checkpoint") or "Checkpoint")
        return None

    def bounds(self, obj):
        """Where the object can be touched: moving platforms and wandering
        characters anywhere on their Tiled rectangle."""
        rect = rect_of(obj)
        if obj.get("type") == "block_moving" or (obj.get("type") == "obj_npc" and self.wanders(obj)):
            return rect
        frame = self.frame_of(obj)
        return centred(rect, frame) if frame else rect

    def wanders(self, obj):
        npc = self.records("Data.Game.NPC").get(obj.get("name"))
        return bool(npc) and npc.get("Wander") is True

    def run(self):
        self.check_data_links()
        self.check_record_names()
        self.check_map_names()
        self.check_tokens()
        self.check_translations()
        self.check_shown_map_names()
        self.check_glyphs()
        self.check_speech()
        self.check_explosions()
        for game_map in self.maps:
            self.check_doors(game_map)
            self.check_buttons(game_map)
            self.check_entrances(game_map)
            self.check_completion(game_map)
            self.check_wander(game_map)
            self.check_covered(game_map)
            self.check_gate_flags(game_map)
            self.check_bosses(game_map)
        self.check_achievements()
        return list(dict.fromkeys(self.report.lines))

    # -------------------------------------------------- names in the data

    def walk(self, model, value, path, record):
        """Every leaf of the data with its model node: (model, value, path,
        record), record being the outermost entry of a content list."""
        attr = model.get("@attr", {}) if isinstance(model, dict) else {}
        container = attr.get("container")
        if container == "multi" and isinstance(value, dict):
            for key, entry in value.items():
                yield from self.walk_entry(model, entry, path + [key], record if record is not None else entry)
        elif container == "array" and isinstance(value, list):
            for index, entry in enumerate(value):
                yield from self.walk_entry(model, entry, path + [str(index)], record)
        elif container is None:
            yield from self.walk_entry(model, value, path, record)

    def walk_entry(self, model, value, path, record):
        attr = model.get("@attr", {})
        if attr.get("type") == "object":
            if isinstance(value, dict):
                for key, child in model.items():
                    if key != "@attr" and key in value:
                        yield from self.walk(child, value[key], path + [key], record)
        else:
            yield attr, value, path, record

    def leaves(self):
        yield from self.walk(self.model, self.tree.data, [], None)

    def where(self, path, record):
        return self.tree.file_of(record) if record is not None else "json/main.json", ".".join(path)

    def check_data_links(self):
        for attr, value, path, record in self.leaves():
            if attr.get("type") != "link" or not isinstance(value, str) or value == "":
                continue
            target = self.tree.at(attr.get("data", ""))
            if not isinstance(target, dict) or value not in target:
                file, where = self.where(path, record)
                self.fail("names", file, where, "'%s' names nothing in %s" % (value, attr.get("data")))

    def check_record_names(self):
        for attr, value, path, record in self.leaves():
            if attr.get("type") != "string" or not isinstance(value, str):
                continue
            file, where = self.where(path, record)
            maxlen = attr.get("maxlen")
            if is_int(maxlen) and len(value.encode("utf-8")) >= maxlen:
                self.fail("name rules", file, where, "the text is %d bytes, the game keeps %d"
                          % (len(value.encode("utf-8")), maxlen - 1))
            if attr.get("name") and value != "" and not fmt.is_flag_name(value):
                self.fail("name rules", file, where, "flag '%s' is not 1 to 127 letters and digits" % value)
        for section in ("Data.SFX", "Data.Track", "Data.UI.Font", "Data.UI.Theme", "Data.GFX.Sprite",
                        "Data.GFX.Sheet", "Data.GFX.Model", "Data.Game.Projectile", "Data.Game.Weapon",
                        "Data.Game.Item", "Data.Game.NPC", "Data.Game.Character", "Data.Game.Boss",
                        "Data.Game.Cutscene", "Data.Game.Map", "Translation"):
            for name, record in self.tree.section(section).items():
                file = self.tree.file_of(record) if isinstance(record, dict) else "json/main.json"
                if not is_name(name):
                    self.fail("name rules", file, "%s.%s" % (section, name),
                              "a record name is 1 to 127 ASCII letters and digits")
                elif section == "Data.Game.Map" and len(name) >= MAP_NAME_SIZE:
                    self.fail("name rules", file, "%s.%s" % (section, name),
                              "a map name is at most %d characters" % (MAP_NAME_SIZE - 1))

    def check_map_names(self):
        maps = self.records("Data.Game.Map")
        start = self.tree.at("Data.Game.Campaign.Start")
        if not isinstance(start, str) or start not in maps:
            self.fail("names", "json/campaign.json", "Data.Game.Campaign.Start", "'%s' names no map" % start)
        for game_map in self.maps:
            following = game_map.record.get("Next", "")
            if isinstance(following, str) and following != "" and following not in maps:
                self.fail("names", self.tree.file_of(game_map.record), "Data.Game.Map.%s.Next" % game_map.name,
                          "'%s' names no map" % following)
            if not game_map.doc:
                continue
            for obj in game_map.objects:
                self.check_object_name(game_map, obj, OBJECT_NAMES.get(obj.get("type")))
            for obj in game_map.characters:
                self.check_object_name(game_map, obj, CHARACTER_NAMES.get(obj.get("type")))
            for obj in game_map.camera:
                track = properties(obj).get("Track")
                if isinstance(track, str) and track != "" and track not in self.tree.section("Data.Track"):
                    self.fail_object("names", game_map, obj, "track '%s' names no record of Data.Track" % track)

    def check_object_name(self, game_map, obj, section):
        if section is None:
            return
        name = obj.get("name")
        if not isinstance(name, str) or name not in self.tree.section(section):
            self.fail_object("names", game_map, obj, "'%s' names no record of %s" % (name, section))

    # -------------------------------------------------- texts

    def translations(self):
        return {n: t for n, t in self.records("Translation").items()}

    def token_users(self):
        """(token, file, where) of every text the data names by token."""
        for game_map in self.maps:
            for part in ("Name", "Description"):
                yield ("Game.Map.%s.%s" % (game_map.name, part), self.tree.file_of(game_map.record),
                       "Data.Game.Map.%s" % game_map.name)
        for name, record in self.records("Data.Game.Cutscene").items():
            text = record.get("Text")
            if isinstance(text, str) and text != "":
                yield text, self.tree.file_of(record), "Data.Game.Cutscene.%s.Text" % name
        for name, record in self.records("Data.Game.NPC").items():
            for index, line in enumerate(speech_lines(record)):
                text = line.get("Text")
                if isinstance(text, str) and text != "":
                    yield text, self.tree.file_of(record), "Data.Game.NPC.%s.Speech.%d.Text" % (name, index)

    def check_tokens(self):
        known = set()
        for translation in self.translations().values():
            known |= set(token_texts(translation.get("Tokens")))
        for token, file, where in self.token_users():
            if token not in known:
                self.fail("names", file, where, "token '%s' is in no translation" % token)

    def check_translations(self):
        translations = self.translations()
        tokens = {n: set(token_texts(t.get("Tokens"))) for n, t in translations.items()}
        for name, translation in translations.items():
            file = self.tree.file_of(translation)
            label = translation.get("Label")
            if not isinstance(label, str) or label == "":
                self.fail("translations", file, "Translation.%s" % name, "has no \"Label\"")
            for other in sorted(tokens):
                for token in sorted(tokens[other] - tokens[name]):
                    self.fail("translations", file, "Translation.%s" % name,
                              "lacks the token '%s' that %s has" % (token, other))

    def check_shown_map_names(self):
        """The title card, the level select and the time boards show a map by
        its translated name: the record id says nothing to a player, and a
        map's achievement names the map as it is shown."""
        for language, translation in sorted(self.translations().items()):
            names = member(translation, "Tokens", "Game", "Map")
            achievements = member(translation, "Tokens", "UI", "Achievement")
            for game_map in self.maps:
                entry = member(names, game_map.name)
                shown = member(entry, "Name")
                if not isinstance(shown, str):
                    continue
                if plain(shown) == plain(game_map.name):
                    self.fail("map names", self.tree.file_of(entry, self.tree.file_of(translation)),
                              "Translation.%s.Tokens.Game.Map.%s.Name" % (language, game_map.name),
                              "'%s' is the map's record id; give it a name of its own" % shown)
                description = member(achievements, game_map.name, "Description")
                if game_map.name in MAP_ACHIEVEMENTS and isinstance(description, str) and shown not in description:
                    self.fail("map names", self.tree.file_of(translation),
                              "Translation.%s.Tokens.UI.Achievement.%s.Description" % (language, game_map.name),
                              "does not name the map as it is shown, '%s'" % shown)

    def check_glyphs(self):
        fonts = {}
        for name, filename in self.tree.section("Data.UI.Font").items():
            if isinstance(filename, str):
                fonts[name] = (filename, font_characters(os.path.join(self.tree.root, filename)))
        for language, translation in self.translations().items():
            texts = token_texts(translation.get("Tokens"))
            texts["Label"] = translation.get("Label")
            used = {}
            for token, text in texts.items():
                for char in text if isinstance(text, str) else "":
                    if char not in "\n\t" and char not in used:
                        used[char] = token
            for name, (filename, characters) in sorted(fonts.items()):
                if characters is None:
                    self.fail("glyphs", filename, "Data.UI.Font.%s" % name, "is not a TrueType font")
                    continue
                for char, token in sorted(used.items()):
                    if ord(char) not in characters:
                        self.fail("glyphs", self.tree.file_of(translation), "Translation.%s" % language,
                                  "font %s has no glyph for U+%04X '%s' (in %s)" % (name, ord(char), char, token))

    def check_speech(self):
        for name, record in self.records("Data.Game.NPC").items():
            file = self.tree.file_of(record)
            for index, line in enumerate(speech_lines(record)):
                where = "Data.Game.NPC.%s.Speech.%d" % (name, index)
                check = line.get("Check", {})
                if not isinstance(check, dict):
                    self.fail("speech checks", file, where, "\"Check\" is not an object of flags")
                    continue
                for flag, value in check.items():
                    if not fmt.is_flag_name(flag):
                        self.fail("speech checks", file, where, "Check flag '%s' is not 1 to 127 letters and digits"
                                  % flag)
                    if not isinstance(value, bool):
                        self.fail("speech checks", file, where, "Check flag '%s' is not true or false" % flag)
                flag = line.get("Flag", "")
                if flag != "" and not fmt.is_flag_name(flag):
                    self.fail("speech checks", file, where, "flag %r is not 1 to 127 letters and digits" % flag)

    def check_explosions(self):
        projectiles = self.records("Data.Game.Projectile")

        def next_of(name):
            record = projectiles.get(name)
            explosion = record.get("Explosion", {}) if record else {}
            if not isinstance(explosion, dict) or explosion.get("Enable") is not True:
                return None
            return explosion.get("Projectile")

        reported = set()
        for start in projectiles:
            chain = [start]
            while True:
                following = next_of(chain[-1])
                if following is None or following not in projectiles:
                    break
                if following in chain:
                    cycle = chain[chain.index(following):]
                    key = frozenset(cycle)
                    if key not in reported and start == min(cycle):
                        reported.add(key)
                        self.fail("explosions", self.tree.file_of(projectiles[start]),
                                  "Data.Game.Projectile.%s" % start,
                                  "bursts into itself again: %s" % " -> ".join(cycle + [following]))
                    break
                chain.append(following)

    # -------------------------------------------------- inside a map

    def check_doors(self, game_map):
        ids = {o.get("id") for o in game_map.objects if is_int(o.get("id"))}
        for obj in game_map.objects:
            pair = properties(obj).get("Pair")
            if obj.get("type") != "obj_door" or not is_int(pair):
                continue
            if pair == 0:
                self.fail_object("door pair", game_map, obj, "\"Pair\" 0 leads nowhere")
            elif pair not in ids or pair == obj.get("id"):
                self.fail_object("door pair", game_map, obj, "\"Pair\" %d names no other object of the map" % pair)

    def check_buttons(self, game_map):
        bosses = {b.get("id") for b in game_map.bosses if is_int(b.get("id"))}
        for obj in game_map.objects:
            boss = properties(obj).get("Boss")
            if obj.get("type") == "obj_button" and is_int(boss) and boss not in bosses:
                self.fail_object("button boss", game_map, obj, "\"Boss\" %d names no boss of the map" % boss)

    def check_entrances(self, game_map):
        for obj in game_map.objects:
            kind = properties(obj).get("Type", "dream")
            if obj.get("type") == "obj_level" and kind not in ENTRANCE_TYPES:
                self.fail_object("entrance type", game_map, obj, "\"Type\" %r is none of %s"
                                 % (kind, ", ".join(ENTRANCE_TYPES)))

    def check_completion(self, game_map):
        sources = [o for o in game_map.objects if o.get("type") == "trigger_goal"] + game_map.bosses
        for obj in sources[1:]:
            self.fail_object("completion", game_map, obj, "a second way to complete the map, after %s"
                             % describe(sources[0]))

    def check_wander(self, game_map):
        for obj in game_map.objects:
            if obj.get("type") != "obj_npc" or not self.wanders(obj):
                continue
            frame = self.frame_of(obj)
            room = rect_of(obj)[2] - (frame[0] if frame else 0)
            if room < WANDER_MIN:
                self.fail_object("npc wander", game_map, obj, "walks within %g pixels; it needs %d to find a "
                                 "point 16 pixels away" % (room, WANDER_MIN))

    def check_covered(self, game_map):
        for index, obj in enumerate(game_map.objects):
            if obj.get("type") not in USABLE:
                continue
            mine = self.bounds(obj)
            for earlier in game_map.objects[:index]:
                if intersects(mine, self.bounds(earlier)) and not excludes(obj, earlier):
                    self.fail_object("covered", game_map, obj, "the earlier %s takes its use" % describe(earlier))
                    break

    def sets_flags(self, obj):
        kind = obj.get("type")
        if kind in ("obj_item", "obj_points"):
            return True
        if kind == "obj_npc":
            npc = self.records("Data.Game.NPC").get(obj.get("name"))
            return any(line.get("Flag") for line in speech_lines(npc or {}))
        return False

    def check_gate_flags(self, game_map):
        """Every flag set re-reads the Checks, which shuts a gate without one."""
        gates = {}
        for gate in (o for o in game_map.objects if o.get("type") == "block_gate"):
            area = game_map.area_at(centre(rect_of(gate)))
            if area is not None:
                gates.setdefault(area, gate)
        for obj in (o for o in game_map.objects if self.sets_flags(o)):
            for area, gate in gates.items():
                if intersects(self.bounds(obj), area):
                    self.fail_object("gate flags", game_map, obj, "sets a flag in the area of gate %s, which "
                                     "would close it" % gate.get("id"))
                    break

    # -------------------------------------------------- boss rooms

    def check_bosses(self, game_map):
        for boss in game_map.bosses:
            record = self.records("Data.Game.Boss").get(boss.get("name"))
            buttons = [o for o in game_map.objects
                       if o.get("type") == "obj_button" and properties(o).get("Boss") == boss.get("id")]
            if record is None:
                continue  # the game builds no boss; the names rule reports it
            if record.get("Type") == "main" and not buttons:
                self.fail_object("boss buttons", game_map, boss, "a main boss needs an obj_button with its id")
            self.check_arena(game_map, boss, buttons)

    def check_arena(self, game_map, boss, buttons):
        arena = rect_of(boss)

        def fail(obj, text):
            self.fail_object("boss arena", game_map, obj, text)

        if arena[2] < ARENA_MIN[0] or arena[3] < ARENA_MIN[1]:
            fail(boss, "the arena is %gx%g, less than %dx%d" % (arena[2], arena[3], ARENA_MIN[0], ARENA_MIN[1]))
        if arena[3] > VIEW[1]:
            fail(boss, "the arena is %g high: its top leaves the %d-pixel view" % (arena[3], VIEW[1]))
        area = game_map.area_of(arena)
        if area is None:
            fail(boss, "the arena lies in no one camera area")
            return
        bottom = arena[1] + arena[3]
        floor = any(a[1] == b[1] and abs(a[1] - bottom) <= 1 and min(a[0], b[0]) < arena[0] + arena[2]
                    and max(a[0], b[0]) > arena[0]
                    for a, b in game_map.segments(("phys_solid", "phys_platform")))
        if not floor:
            fail(boss, "the arena's bottom y %g stands on no solid or platform floor" % bottom)
        gates = [o for o in game_map.objects if o.get("type") == "block_gate" and intersects(self.bounds(o), area)]
        if not gates:
            fail(boss, "the arena's camera area has no block_gate")
        for gate in gates:
            if intersects(self.bounds(gate), arena):
                fail(gate, "a gate inside the arena would shut the player in with the boss")
        left, right = self.gate_span(area, arena, gates)
        c = (arena[0] + arena[2] / 2, bottom - BOSS_CENTRE_RISE)
        boxes = [(c[0] - 16, c[1] - 16, KILL_BOX, KILL_BOX), (c[0] - 48, c[1], KILL_BOX, KILL_BOX),
                 (c[0] + 16, c[1], KILL_BOX, KILL_BOX)]
        for button in buttons:
            rect = self.bounds(button)
            if not (inside(rect, area) and left <= rect[0] and rect[0] + rect[2] <= right):
                fail(button, "the button lies outside the gates of the boss room")
            if any(intersects(rect, box) for box in boxes):
                fail(button, "the button touches the boss's body, which kills")
        if game_map.record.get("RestartOnDeath") is True:
            return
        starts = [(o, self.bounds(o)) for o in game_map.objects if o.get("type") == "obj_checkpoint"]
        starts.append((None, game_map.spawn_rect()))
        for obj, rect in starts:
            if intersects(rect, area) and not (left <= rect[0] and rect[0] + rect[2] <= right):
                where = obj if obj is not None else boss
                fail(where, "%s in the boss room lies outside its gates, so a death there restarts the player "
                     "behind closed gates" % ("the checkpoint" if obj is not None else "the spawn tile"))

    def gate_span(self, area, arena, gates):
        """The stretch between the innermost gates left and right of the
        arena (the area's sides where a side has none)."""
        left, right = area[0], area[0] + area[2]
        middle = arena[0] + arena[2] / 2
        for gate in gates:
            rect = self.bounds(gate)
            if rect[0] + rect[2] <= middle:
                left = max(left, rect[0] + rect[2])
            else:
                right = min(right, rect[0])
        return left, right

    # -------------------------------------------------- achievements

    def placed(self, kind):
        """(map, object) of each object of the kind in the campaign's maps."""
        for game_map in self.campaign_maps():
            for obj in game_map.objects:
                if obj.get("type") == kind:
                    yield game_map, obj

    def settable_flags(self):
        flags = {"HasMoney"}
        flags |= {"Beaten%s" % m.name for m in self.campaign_maps()}
        items = self.records("Data.Game.Item")
        for _, obj in self.placed("obj_item"):
            flags.add(str(items.get(obj.get("name"), {}).get("Flag")))
        npcs = self.records("Data.Game.NPC")
        for _, obj in self.placed("obj_npc"):
            flags |= {str(line.get("Flag")) for line in speech_lines(npcs.get(obj.get("name"), {}))}
        return {f for f in flags if isinstance(f, str)}

    def check_achievements(self):
        campaign_file = self.tree.file_of(self.tree.at("Data.Game.Campaign"), "json/campaign.json")

        def fail(achievement, text):
            self.fail("achievements", campaign_file, achievement, text)

        campaign = Table({m.name: m for m in self.campaign_maps()})
        for name in MAP_ACHIEVEMENTS:
            game_map = campaign.get(name)
            if game_map is None:
                fail(name, "no map of that name in the campaign's MapList")
            elif not (member(game_map.record, "Records", "Leaderboard") is True
                      and member(game_map.record, "Records", "Achievement") is True):
                fail(name, "map %s needs \"Records.Leaderboard\" and \"Records.Achievement\" true" % name)
        start = self.tree.at("Data.Game.Campaign.Start")
        finals = [m for m in campaign.values() if m.record.get("Final") is True]
        for name in DIFFICULTY_ACHIEVEMENTS:
            if start not in campaign or not finals:
                fail(name, "the campaign needs a \"Start\" in its MapList and a map with \"Final\" true")
        self.check_speech_achievements(fail)
        self.check_collections(fail, campaign)

    def check_speech_achievements(self, fail):
        npcs = self.records("Data.Game.NPC")
        items = self.records("Data.Game.Item")
        placed_flags = {str(items.get(o.get("name"), {}).get("Flag")) for _, o in self.placed("obj_item")}
        money = any(True for _ in self.placed("obj_points"))
        lines = [line for _, o in self.placed("obj_npc") for line in speech_lines(npcs.get(o.get("name"), {}))]
        for achievement, flag in FLAG_ACHIEVEMENTS:
            found = [line for line in lines if line.get("Flag") == flag]
            if not found:
                fail(achievement, "no speech line of a character in the campaign's maps sets '%s'" % flag)
                continue
            check = found[0].get("Check")
            needs = [k for k, v in check.items() if v is True] if isinstance(check, dict) else []
            if flag == "MoneyDonated":
                if "HasMoney" not in needs or not money:
                    fail(achievement, "the line that sets '%s' needs a Check on \"HasMoney\" true and money in the "
                         "campaign's maps" % flag)
            elif not any(n in placed_flags for n in needs):
                fail(achievement, "the line that sets '%s' needs a Check on the flag of an item placed in the "
                     "campaign's maps" % flag)

    def check_collections(self, fail, campaign):
        items = self.records("Data.Game.Item")
        placed = {o.get("name") for _, o in self.placed("obj_item") if isinstance(o.get("name"), str)}
        games = {n: r for n, r in items.items() if r.get("Category") == "game"}
        flags = sorted(r.get("Flag") for r in games.values() if isinstance(r.get("Flag"), str))
        if len(games) != len(GAME_FLAGS) or flags != sorted(GAME_FLAGS):
            fail("CollectGames", "the items of category game must be six, with the flags %s; they have %s"
                 % (", ".join(sorted(GAME_FLAGS)), ", ".join(flags) or "none"))
        for achievement, flag in ARCADE_FLAGS:
            if not any(r.get("Flag") == flag and n in placed for n, r in games.items()):
                fail(achievement, "no game item with the flag '%s' lies in the campaign's maps" % flag)
        fresheners = {n: r for n, r in items.items() if r.get("Category") == "freshener"}
        dream = self.tree.at("Data.Game.Campaign.Dream")
        dream_flags = sorted(str(d.get("Flag")) for d in dream if isinstance(d, dict)) if isinstance(dream, list) else []
        fresh_flags = sorted(str(r.get("Flag")) for r in fresheners.values())
        if not fresheners or fresh_flags != dream_flags:
            fail("CollectFresh", "the freshener items' flags (%s) must be the Dream flags (%s)"
                 % (", ".join(map(str, fresh_flags)) or "none", ", ".join(map(str, dream_flags)) or "none"))
        for name, record in sorted(games.items()) + sorted(fresheners.items()):
            if name not in placed:
                fail("CollectGames" if name in games else "CollectFresh",
                     "item %s lies in none of the campaign's maps" % name)
        settable = self.settable_flags()
        for game_map in campaign.values():
            for obj in game_map.objects:
                check = check_of(obj)
                if obj.get("type") in ("obj_item", "obj_points") and check and check[1] and str(check[0]) not in settable:
                    fail("CollectAll", "%s in %s shows only after flag %r, which nothing in the campaign sets"
                         % (describe(obj), game_map.name, check[0]))

    # -------------------------------------------------- coverage

    def coverage(self):
        """[(feature, [map names])] for every feature of the world."""
        features = []
        uses = {}

        def use(feature, game_map):
            uses.setdefault(feature, [])
            if game_map.name not in uses[feature]:
                uses[feature].append(game_map.name)

        characters = self.records("Data.Game.Character")
        models = self.records("Data.GFX.Model")
        bosses = self.records("Data.Game.Boss")
        ai_kinds = [k for k in self.enum("Data.Game.Character.Game.AI") if k != "player"]
        body_kinds = self.enum("Data.GFX.Model.Type")
        features += ["object %s" % k for k in fmt.OBJECT_TYPES["objects"]]
        features += ["controller %s" % k for k in ai_kinds]
        features += ["body %s" % k for k in body_kinds]
        features += ["boss %s" % k for k in self.enum("Data.Game.Boss.Type")]
        features += ["physics %s" % k for k in fmt.PHYS_KINDS]
        features += ["water", "wind up", "wind sideways", "moving block vertical", "moving block horizontal",
                     "timed block push vertical", "timed block push horizontal", "timed block push none"]
        features += ["checkpoint %s" % k for k in fmt.DIFFICULTIES]
        features += ["secret breakable block", "block under a flag", "decor under a flag", "area with its own track"]
        for game_map in sorted(self.maps, key=lambda m: m.name):
            player = characters.get(game_map.record.get("Player"), {})
            placed = [player] + [characters.get(o.get("name"), {}) for o in game_map.characters
                                 if o.get("type") == "character"]
            for character in placed:
                ai = member(character, "Game", "AI") or "idle"
                if character is not player:
                    use("controller %s" % ai, game_map)
                model = models.get(member(character, "Appearance", "Model"))
                if model is not None:
                    use("body %s" % model.get("Type", "none"), game_map)
            for boss in game_map.bosses:
                record = bosses.get(boss.get("name"))
                if record is not None:
                    use("boss %s" % record.get("Type", "none"), game_map)
            for obj in game_map.phys:
                use("physics %s" % (obj.get("type") if obj.get("type") in fmt.PHYS_KINDS else "phys_solid"),
                    game_map)
            for obj in game_map.camera:
                if properties(obj).get("Track"):
                    use("area with its own track", game_map)
            for obj in game_map.objects:
                for feature in self.object_features(obj):
                    use(feature, game_map)
        return [(f, uses.get(f, [])) for f in features]

    def object_features(self, obj):
        kind, props = obj.get("type"), properties(obj)
        found = ["object %s" % kind]
        if kind == "trigger_water":
            found.append("water")
        if kind == "trigger_wind":
            direction = props.get("Direction")
            found += ["wind up"] if direction == "up" else ["wind sideways"] if direction in ("left", "right") else []
        if kind == "block_moving":
            moving = props.get("Moving")
            direction = moving.get("Direction", "down") if isinstance(moving, dict) else "down"
            axis = {"up": "vertical", "down": "vertical", "left": "horizontal", "right": "horizontal"}.get(direction)
            found += ["moving block %s" % axis] if axis else []
        if kind == "block_yoku":
            found.append("timed block push %s" % props.get("Push", "vertical"))
        if kind == "obj_checkpoint":
            found.append("checkpoint %s" % props.get("Difficulty", "easy"))
        if kind == "block_break" and props.get("Secret") is True:
            found.append("secret breakable block")
        if check_of(obj) is not None:
            found += ["decor under a flag"] if kind == "obj_decor" else ["block under a flag"] if str(kind).startswith(
                "block_") else []
        return found

    def enum(self, dotted):
        node = self.model
        for key in dotted.split("."):
            node = node.get(key, {}) if isinstance(node, dict) else {}
        return node.get("@attr", {}).get("enum", []) if isinstance(node, dict) else []


def speech_lines(npc):
    lines = npc.get("Speech") if isinstance(npc, dict) else None
    return [line for line in lines if isinstance(line, dict)] if isinstance(lines, list) else []


def centre(rect):
    return (rect[0] + rect[2] / 2, rect[1] + rect[3] / 2)


# ---------------------------------------------------------------- main


def read_known(path):
    if not path:
        return []
    with open(path, encoding="utf-8") as f:
        return [l.rstrip("\n") for l in f if l.strip() and not l.startswith("#")]


def write_known(path, lines):
    comments = []
    if os.path.isfile(path):
        with open(path, encoding="utf-8") as f:
            comments = [l.rstrip("\n") for l in f if l.startswith("#")]
    with open(path, "w", encoding="utf-8") as f:
        f.write("".join(l + "\n" for l in comments + lines))


def main(argv):
    parser = argparse.ArgumentParser(description="Checks the game's content.")
    parser.add_argument("--known", default=None, help="problems that are known and do not fail the run")
    parser.add_argument("--coverage", action="store_true", help="list which maps use each feature")
    parser.add_argument("--update-known", action="store_true", help="rewrite the --known file with what is found")
    parser.add_argument("--strict", action="store_true", help="with --coverage: fail while a feature is unused")
    parser.add_argument("data", help="the game data directory, e.g. data/base")
    args = parser.parse_args(argv)
    check = ContentCheck(args.data)
    if args.coverage:
        listing = check.coverage()
        for feature, maps in listing:
            print("%-30s %s" % (feature, ", ".join(maps) if maps else "UNUSED"))
        unused = [f for f, maps in listing if not maps]
        print("check_content: %d of %d features used; unused: %s"
              % (len(listing) - len(unused), len(listing), ", ".join(unused) or "none"))
        return 1 if args.strict and unused else 0
    lines = check.run()
    if args.update_known and args.known:
        write_known(args.known, lines)
    known = read_known(args.known)
    problems = [l for l in lines if l not in known]
    for line in lines:
        print(("known: " if line in known else "") + line)
    for line in known:
        if line not in lines:
            print("no longer found (drop it from %s): %s" % (args.known, line))
    if problems:
        print("check_content: %d problems (%d known) in %d maps" % (len(problems), len(lines) - len(problems),
                                                                    len(check.maps)))
        return 1
    print("check_content: clean (%d known problems) in %d maps" % (len(lines), len(check.maps)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
