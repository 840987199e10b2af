#!/usr/bin/python3
"""Draws the tiles of the campaign's themes into data/base/maps/tiles.

Every theme gets the same kit: back walls, a solid fill ("wall") and its top
("floor"), the six slope pieces of the map format, a one-way ledge, a death
tile, a barrier, a bounce pad and a few decorations; the cave and the lab
keep the tiles of make_tiles.py and get the pieces they lack. The rules of
make_tiles.py hold: one palette a theme, back walls darker and flatter than
what the player stands on, death in red, barriers a violet field, bounce
pads green, and none of the player's white, cyan and gold. Noise is seeded
with the tile's name.
"""

import math
import os
import random

from make_tiles import CAVE, CLEAR, LAB, S, TILES, cave_slope, clear_above, new, panel, rgb, speckle, stone

# The floor line y(x) of each slope piece (x from 0 to 16 across the cell).
SLOPES = [
    ("slope_rise", lambda x: S - x),
    ("slope_fall", lambda x: x),
    ("slope_rise_low", lambda x: S - x / 2),
    ("slope_rise_high", lambda x: S / 2 - x / 2),
    ("slope_fall_high", lambda x: x / 2),
    ("slope_fall_low", lambda x: S / 2 + x / 2),
]

# Shared by every theme, so the mechanics read the same everywhere.
HAZARD = rgb("#e03a3a")
HAZARD_LIGHT = rgb("#ff8a78")
HAZARD_DARK = rgb("#8a2020")
FIELD = rgb("#8a6cff", 110)
FIELD_LIGHT = rgb("#c0b0ff", 200)
SPRING = rgb("#5ad05a")
SPRING_LIGHT = rgb("#a8f0a0")
SPRING_DARK = rgb("#2f8a3a")

STATION = {
    "back": rgb("#161c30"), "back_light": rgb("#1f2840"), "back_dark": rgb("#10141f"),
    "glass": rgb("#080a14"), "star": rgb("#9aa0c8"), "world": rgb("#4a6aa0"),
    "hull": rgb("#56627a"), "hull_light": rgb("#7482a0"), "hull_dark": rgb("#3c4558"),
    "rivet": rgb("#98a4bc"), "light": rgb("#58d07a"), "light_dark": rgb("#2a6a40"),
    "conduit": rgb("#3a4e6a"), "conduit_light": rgb("#4e6688"),
    "crate": rgb("#8a6a9a"), "crate_light": rgb("#a886b8"), "crate_dark": rgb("#5e4670"),
    "leaf": rgb("#4aa04a"), "leaf_dark": rgb("#2e6a30"), "pot": rgb("#8a5a4a"),
}
FOREST = {
    "back": rgb("#17291f"), "back_light": rgb("#1f3628"), "back_dark": rgb("#0f1c15"),
    "night": rgb("#141a2c"), "bark": rgb("#3a2c22"), "bark_light": rgb("#4a392b"), "bark_dark": rgb("#281e17"),
    "earth": rgb("#6a4a30"), "earth_light": rgb("#82603f"), "earth_dark": rgb("#4c3421"),
    "pebble": rgb("#8a8070"), "root": rgb("#3e2a1a"),
    "grass": rgb("#4a8a34"), "grass_light": rgb("#74b84a"), "grass_dark": rgb("#306024"),
    "wood": rgb("#8a5e34"), "wood_light": rgb("#a87844"), "wood_dark": rgb("#5e3e22"),
    "thorn": rgb("#4a3a28"), "cap_light": rgb("#8ae0a0"), "stem": rgb("#d8c8a8"),
    "petal": rgb("#c070d0"), "petal_light": rgb("#e0a0f0"), "fern": rgb("#5a9a3e"),
    "shroom": rgb("#b87a3a"), "shroom_light": rgb("#d8a060"),
}
FACTORY = {
    "back": rgb("#2a2220"), "back_light": rgb("#342a27"), "back_dark": rgb("#201a18"), "mortar": rgb("#1a1412"),
    "glow": rgb("#d87a30"), "glow_dark": rgb("#7a4424"), "bar": rgb("#3a3432"),
    "steel": rgb("#6e6a62"), "steel_light": rgb("#8c887e"), "steel_dark": rgb("#4e4b45"),
    "rust": rgb("#8a5a3a"), "rust_dark": rgb("#5e3c28"), "bolt": rgb("#a8a498"),
    "girder": rgb("#5a4a3a"), "girder_light": rgb("#74604a"),
    "barrel": rgb("#4a6a8a"), "barrel_light": rgb("#6488aa"), "barrel_dark": rgb("#34495e"),
    "sign": rgb("#d8a030"), "sign_dark": rgb("#2a2420"),
}
SEWER = {
    "back": rgb("#1d2a25"), "back_light": rgb("#25352e"), "back_dark": rgb("#15201b"), "mortar": rgb("#101813"),
    "grime": rgb("#3a4a2a"), "grime_dark": rgb("#2a3620"),
    "stone": rgb("#56625a"), "stone_light": rgb("#6e7c72"), "stone_dark": rgb("#3e4842"),
    "slime": rgb("#6a9a3a"), "slime_light": rgb("#94c45a"), "slime_dark": rgb("#446a26"),
    "pipe": rgb("#6a6a5a"), "pipe_light": rgb("#8a8a74"), "pipe_dark": rgb("#46463c"),
    "rust": rgb("#7a4a30"), "drip": rgb("#7aa05a"), "iron": rgb("#4a4e4a"), "iron_light": rgb("#6a706a"),
    "valve": rgb("#7a3a8a"), "valve_light": rgb("#a060b0"),
}
MILITARY = {
    "back": rgb("#32352a"), "back_light": rgb("#3b3e31"), "back_dark": rgb("#27291f"),
    "paint": rgb("#6a6a4a"), "camo": rgb("#3a4228"), "camo_dark": rgb("#26301c"), "net": rgb("#4a5236"),
    "concrete": rgb("#6e6e62"), "concrete_light": rgb("#86867a"), "concrete_dark": rgb("#54544a"),
    "olive": rgb("#56603a"), "olive_light": rgb("#707c4a"), "olive_dark": rgb("#3c4428"),
    "steel": rgb("#5a5e5a"), "steel_light": rgb("#7a807a"), "steel_dark": rgb("#3e423e"),
    "wire": rgb("#8a8e88"), "crate": rgb("#6a5a34"), "crate_light": rgb("#86744a"), "crate_dark": rgb("#4a3e22"),
    "sand": rgb("#9a8a60"), "sand_light": rgb("#b4a478"), "sand_dark": rgb("#726444"),
    "sign": rgb("#d8b030"), "sign_dark": rgb("#2a2a20"),
}
TEMPLE = {
    "back": rgb("#2e2228"), "back_light": rgb("#382a30"), "back_dark": rgb("#241a1f"), "carve": rgb("#1c1418"),
    "stone": rgb("#a07e52"), "stone_light": rgb("#bc9a68"), "stone_dark": rgb("#7a5e3c"), "seam": rgb("#5a442c"),
    "trim": rgb("#6a8a6a"), "trim_light": rgb("#8aac86"),
    "wood": rgb("#7a5232"), "wood_light": rgb("#9a6a42"), "wood_dark": rgb("#523620"),
    "flame": rgb("#f08a30"), "flame_light": rgb("#f8c060"), "iron": rgb("#4a4040"),
    "vine": rgb("#4a7a3a"), "vine_light": rgb("#6a9a4a"), "clay": rgb("#9a5a3a"), "clay_light": rgb("#b87450"),
    "jade": rgb("#4a9a7a"), "jade_light": rgb("#7ac0a0"), "jade_dark": rgb("#2e6a52"),
}
DREAM = {
    "sky": rgb("#e0c4e8"), "sky_light": rgb("#ecd4f0"), "sky_dark": rgb("#d4b4e0"),
    "cloud": rgb("#f4e4f4"), "cloud_shade": rgb("#dcc4e4"),
    "tile": rgb("#a8dcc8"), "tile_light": rgb("#c4ecda"),
    "pink": rgb("#f0b0c8"), "pink_light": rgb("#f8ccdc"), "pink_dark": rgb("#d08aa8"),
    "sand": rgb("#e8c898"), "sand_light": rgb("#f4dcb4"), "sand_dark": rgb("#c8a070"), "outline": rgb("#8a6a5a"),
    "grass": rgb("#8cd08a"), "grass_light": rgb("#b4e8a8"), "grass_dark": rgb("#5ea464"),
    "sea": rgb("#8cc8c0"), "sea_light": rgb("#b0dcd4"),
    "shell": rgb("#f0a890"), "shell_dark": rgb("#c07868"), "star": rgb("#f09a60"), "star_dark": rgb("#c06a3a"),
    "palm": rgb("#6ab870"), "palm_dark": rgb("#4a8a52"),
    "bubble": rgb("#c8b4f0", 200), "bubble_light": rgb("#f0e8ff", 220),
    "urchin": rgb("#4a2040"),
}
FORTRESS = {
    "back": rgb("#16161c"), "back_light": rgb("#1e1e26"), "back_dark": rgb("#0e0e12"),
    "lamp": rgb("#b83a3a"), "lamp_glow": rgb("#b83a3a", 80), "lamp_dark": rgb("#5a1a1a"),
    "metal": rgb("#3a3c46"), "metal_light": rgb("#52566a"), "metal_dark": rgb("#262830"), "rivet": rgb("#6a6e80"),
    "edge": rgb("#707488"), "cable": rgb("#24262e"), "cable_light": rgb("#3a3e4a"),
    "spark": rgb("#ffe0a0"), "emblem": rgb("#8a2a2a"),
}


def painted(paint, name):
    """A new tile with paint(draw, rng) applied, its noise seeded with the name."""
    image, draw = new()
    paint(draw, random.Random(name))
    return image


def edge(draw, line, colours):
    """Colours from the top down along the floor line y(x)."""
    for x in range(S):
        top = int(line(x + 0.5))
        for k, colour in enumerate(colours):
            if top + k < S:
                draw.point((x, top + k), fill=colour)


def ground(prefix, fill, top):
    """The solid pieces: the fill, its top and the six slopes, all cut from
    the same fill with the same top edge so they join."""
    def piece(name, line):
        image, draw = new()
        fill(draw, random.Random(name))
        if line is not None:
            top(draw, line)
            clear_above(image, line)
        return image
    yield prefix + "_wall", piece(prefix + "_wall", None)
    yield prefix + "_floor", piece(prefix + "_floor", lambda x: 0)
    for name, line in SLOPES:
        yield prefix + "_" + name, piece(prefix + "_" + name, line)


def edge_top(colours):
    return lambda draw, line: edge(draw, line, colours)


# ---------------------------------------------------------------- fills


def plates(p, light="hull_light", fill="hull", dark="hull_dark", rivet="rivet"):
    def paint(draw, rng):
        panel(draw, p[fill], p[light], p[dark])
        for x, y in ((2, 2), (13, 2), (2, 13), (13, 13)):
            draw.point((x, y), fill=p[rivet])
    return paint


def bricks(p, fill, light, dark, mortar, rows=(0, 5, 10), width=8, noise=10):
    """Courses of bricks, every other course shifted by half a brick."""
    def paint(draw, rng):
        draw.rectangle((0, 0, S - 1, S - 1), fill=p[fill])
        speckle(draw, rng, [p[light], p[dark]], noise)
        for i, y in enumerate(rows):
            draw.line((0, y, S - 1, y), fill=p[mortar])
            bottom = rows[i + 1] if i + 1 < len(rows) else S
            for x in range((width // 2) * (i % 2), S, width):
                draw.line((x, y, x, bottom - 1), fill=p[mortar])
                draw.line((x + 1, y + 1, min(x + width - 2, S - 1), y + 1), fill=p[light])
    return paint


def earthy(p, fill, light, dark, bits, count=24):
    def paint(draw, rng):
        draw.rectangle((0, 0, S - 1, S - 1), fill=p[fill])
        speckle(draw, rng, [p[light], p[dark]], count)
        for _ in range(3):
            x, y = rng.randint(1, 13), rng.randint(3, 13)
            draw.rectangle((x, y, x + 1, y), fill=p[bits])
    return paint


# ---------------------------------------------------------------- ledges, hazards, barriers, bounce pads


def planks(p, fill="wood", light="wood_light", dark="wood_dark"):
    # Only the top edge holds, so everything below it stays open.
    image, draw = new()
    draw.rectangle((0, 0, S - 1, 4), fill=p[fill])
    draw.line((0, 0, S - 1, 0), fill=p[light])
    draw.line((0, 4, S - 1, 4), fill=p[dark])
    draw.line((7, 1, 7, 3), fill=p[dark])
    draw.line((3, 5, 5, 9), fill=p[dark])
    draw.line((12, 5, 10, 9), fill=p[dark])
    return image


def grating(p, fill, light, hole, strut):
    image, draw = new()
    draw.rectangle((0, 0, S - 1, 3), fill=p[fill])
    draw.line((0, 0, S - 1, 0), fill=p[light])
    for x in range(1, S, 3):
        draw.line((x, 1, x, 2), fill=p[hole])
    draw.line((2, 4, 4, 7), fill=p[strut])
    draw.line((13, 4, 11, 7), fill=p[strut])
    return image


def spikes(base, metal, base_top=12):
    """Red-tipped spikes on a base: the colour that kills, in every theme."""
    image, draw = new()
    draw.rectangle((0, base_top, S - 1, S - 1), fill=base)
    for x in range(0, S, 4):
        draw.polygon([(x, base_top), (x + 3, base_top), (x + 1.5, 2)], fill=metal)
        draw.polygon([(x + 0.5, 6), (x + 2.5, 6), (x + 1.5, 2)], fill=HAZARD)
    return image


def barrier(post_light, post_dark):
    # A see-through field between two posts: it holds the player, not shots.
    image, draw = new()
    draw.rectangle((3, 0, 12, S - 1), fill=FIELD)
    for y in range(1, S, 4):
        draw.line((4, y, 11, y + 2), fill=FIELD_LIGHT)
    draw.line((2, 0, 2, S - 1), fill=post_light)
    draw.line((13, 0, 13, S - 1), fill=post_dark)
    return image


def spring(base, base_dark):
    image, draw = new()
    draw.rectangle((1, 0, 14, 3), fill=SPRING)
    draw.line((1, 0, 14, 0), fill=SPRING_LIGHT)
    for i, y in enumerate(range(4, 13, 2)):
        x = 3 if i % 2 == 0 else 5
        draw.line((x, y, x + 8, y + 1), fill=SPRING_DARK)
    draw.rectangle((2, 13, 13, S - 1), fill=base)
    draw.line((2, S - 1, 13, S - 1), fill=base_dark)
    return image


def cap_pad(stem, stem_dark, spots):
    """A springy green cap on a stem: the bounce pad of the living themes."""
    image, draw = new()
    draw.rectangle((6, 6, 9, S - 1), fill=stem)
    draw.line((9, 6, 9, S - 1), fill=stem_dark)
    draw.chord((0, 0, 15, 11), 180, 360, fill=SPRING)
    draw.rectangle((0, 5, 15, 6), fill=SPRING_DARK)
    draw.line((3, 1, 11, 1), fill=SPRING_LIGHT)
    for x, y in ((4, 3), (10, 2), (12, 4)):
        draw.point((x, y), fill=spots)
    return image


# ---------------------------------------------------------------- the cave and the lab: what they lack


def cave():
    p = CAVE
    for name, line in SLOPES:
        if name in ("slope_fall", "slope_rise_low", "slope_rise_high"):
            yield "cave_" + name, cave_slope("cave_" + name, line)
    yield "cave_back_hollow", painted(cave_hollow, "cave_back_hollow")
    yield "cave_spikes", cave_spikes()
    yield "cave_barrier", barrier(p["wood_light"], p["wood_dark"])
    yield "cave_fungus", cap_pad(p["rock_light"], p["rock_dark"], p["moss_light"])
    yield "cave_crystal", cave_crystal()
    yield "cave_roots", cave_roots()


def cave_hollow(draw, rng):
    p = CAVE
    draw.rectangle((0, 0, S - 1, S - 1), fill=p["back"])
    speckle(draw, rng, [p["back_light"], p["back_dark"]], 20)
    draw.ellipse((3, 4, 12, 13), fill=p["back_dark"])
    draw.arc((3, 4, 12, 13), 200, 340, fill=p["back_light"])


def cave_spikes():
    # Stalagmites with red tips rising from the rock.
    p = CAVE
    image, draw = new()
    draw.rectangle((0, 12, S - 1, S - 1), fill=p["rock_dark"])
    for x, h in ((0, 3), (4, 1), (8, 4), (12, 2)):
        draw.polygon([(x, 12), (x + 3, 12), (x + 1.5, h)], fill=p["rock_light"])
        draw.polygon([(x + 0.5, h + 4), (x + 2.5, h + 4), (x + 1.5, h)], fill=HAZARD)
    return image


def cave_crystal():
    image, draw = new()
    violet, light, dark = rgb("#9a6ad0"), rgb("#c8a8f0"), rgb("#5e3e8a")
    draw.polygon([(4, 15), (6, 5), (8, 15)], fill=violet)
    draw.polygon([(7, 15), (10, 2), (12, 15)], fill=light)
    draw.polygon([(10, 15), (13, 8), (15, 15)], fill=dark)
    draw.line((10, 3, 10, 14), fill=violet)
    return image


def cave_roots():
    image, draw = new()
    p = CAVE
    for x, length, bend in ((3, 11, 1), (7, 14, -1), (11, 8, 1), (13, 12, -1)):
        draw.line((x, 0, x, length // 2), fill=p["wood_dark"])
        draw.line((x, length // 2, x + bend, length), fill=p["wood"])
    return image


def lab():
    p = LAB
    fill = plates(p, "metal_light", "metal", "metal_dark")
    for name, line in SLOPES:
        yield "lab_" + name, lab_slope("lab_" + name, fill, line)
    yield "lab_back_vent", lab_vent()
    yield "lab_tank", lab_tank()
    yield "lab_console", console(p["metal"], p["metal_dark"], p["screen"], p["screen_light"])


def lab_slope(name, fill, line):
    p = LAB
    image, draw = new()
    fill(draw, random.Random(name))
    edge(draw, line, [p["metal_light"], p["metal_light"], p["stripe"], p["metal_dark"]])
    clear_above(image, line)
    return image


def lab_vent():
    image, draw = new()
    p = LAB
    panel(draw, p["back"], p["back_light"], p["back_dark"])
    draw.rectangle((2, 3, 13, 12), fill=p["back_dark"])
    for y in range(4, 12, 2):
        draw.line((3, y, 12, y), fill=p["back_light"])
    return image


def lab_tank():
    # A specimen tank standing on the floor, green liquid and a bubble.
    image, draw = new()
    p = LAB
    draw.rectangle((3, 0, 12, 1), fill=p["metal_dark"])
    draw.rectangle((4, 2, 11, 13), fill=p["screen"])
    draw.rectangle((4, 2, 11, 4), fill=p["back_light"])
    draw.line((5, 5, 5, 12), fill=p["screen_light"])
    draw.point((8, 8), fill=p["screen_light"])
    draw.point((9, 6), fill=p["screen_light"])
    draw.rectangle((3, 14, 12, 15), fill=p["metal_dark"])
    return image


def console(body, dark, screen, text):
    """A desk terminal on the floor with a few lines on its screen."""
    image, draw = new()
    draw.polygon([(1, 8), (14, 8), (15, 15), (0, 15)], fill=body)
    draw.line((0, 15, 15, 15), fill=dark)
    draw.rectangle((3, 2, 12, 8), fill=dark)
    draw.rectangle((4, 3, 11, 7), fill=screen)
    draw.line((5, 4, 9, 4), fill=text)
    draw.line((5, 6, 7, 6), fill=text)
    for x in (3, 6, 9, 12):
        draw.point((x, 11), fill=text)
    return image


# ---------------------------------------------------------------- station: the launch pad and the hub


def station():
    p = STATION
    yield "station_back", painted(station_back, "station_back")
    yield "station_back_window", station_window()
    yield "station_back_conduit", station_conduit()
    yield from ground("station", plates(p), station_top)
    yield "station_ledge", grating(p, "hull_dark", "hull_light", "back_dark", "hull_dark")
    yield "station_spikes", spikes(p["hull_dark"], p["hull_light"])
    yield "station_barrier", barrier(p["hull_light"], p["hull_dark"])
    yield "station_spring", spring(p["hull_dark"], p["back_dark"])
    yield "station_console", console(p["hull"], p["hull_dark"], p["light_dark"], p["light"])
    yield "station_crate", station_crate()
    yield "station_plant", station_plant()
    yield "station_lamp", station_lamp()


def station_back(draw, rng):
    p = STATION
    panel(draw, p["back"], p["back_light"], p["back_dark"])
    draw.line((1, 8, 14, 8), fill=p["back_dark"])


def station_top(draw, line):
    p = STATION
    edge(draw, line, [p["rivet"], p["hull_light"], p["hull_light"], p["hull_dark"], p["back_dark"]])
    # Running lights along a flat top only.
    if line(0) == line(S):
        for x in (3, 11):
            draw.rectangle((x, 1, x + 1, 2), fill=p["light"])


def station_window():
    image, draw = new()
    p = STATION
    panel(draw, p["back"], p["back_light"], p["back_dark"])
    draw.rounded_rectangle((2, 2, 13, 13), 3, fill=p["glass"], outline=p["hull_dark"])
    draw.pieslice((6, 7, 20, 21), 180, 270, fill=p["world"])
    for x, y in ((4, 4), (9, 3), (5, 9), (11, 6)):
        draw.point((x, y), fill=p["star"])
    return image


def station_conduit():
    image, draw = new()
    p = STATION
    panel(draw, p["back"], p["back_light"], p["back_dark"])
    for x in (4, 10):
        draw.rectangle((x, 0, x + 2, S - 1), fill=p["conduit"])
        draw.line((x, 0, x, S - 1), fill=p["conduit_light"])
    draw.rectangle((3, 6, 13, 8), fill=p["hull_dark"])
    return image


def station_crate():
    image, draw = new()
    p = STATION
    draw.rectangle((1, 3, 14, 15), fill=p["crate"], outline=p["crate_dark"])
    draw.line((2, 4, 13, 4), fill=p["crate_light"])
    draw.line((1, 9, 14, 9), fill=p["crate_dark"])
    draw.rectangle((6, 7, 9, 11), fill=p["crate_dark"])
    return image


def station_plant():
    image, draw = new()
    p = STATION
    draw.polygon([(4, 11), (11, 11), (10, 15), (5, 15)], fill=p["pot"])
    for a, b, colour in (((7, 11), (3, 4), "leaf"), ((8, 11), (12, 3), "leaf"), ((7, 11), (8, 1), "leaf_dark"),
                         ((8, 11), (13, 8), "leaf_dark"), ((7, 11), (2, 8), "leaf")):
        draw.line((a, b), fill=p[colour], width=2)
    return image


def station_lamp():
    # A ceiling lamp with a green glow, under the ceiling tile.
    image, draw = new()
    p = STATION
    draw.rectangle((4, 0, 11, 2), fill=p["hull_dark"])
    draw.rectangle((5, 3, 10, 4), fill=p["light"])
    draw.polygon([(5, 5), (10, 5), (14, 12), (1, 12)], fill=p["light"][:3] + (50,))
    return image


# ---------------------------------------------------------------- forest


def forest():
    p = FOREST
    yield "forest_back", painted(forest_leaves, "forest_back")
    yield "forest_back_trunk", painted(forest_trunk, "forest_back_trunk")
    yield "forest_back_gap", painted(forest_gap, "forest_back_gap")
    yield from ground("forest", earthy(p, "earth", "earth_light", "earth_dark", "pebble"), forest_grass)
    yield "forest_ledge", forest_branch()
    yield "forest_thorns", forest_thorns()
    yield "forest_barrier", barrier(p["wood_light"], p["wood_dark"])
    yield "forest_mushroom", cap_pad(p["stem"], p["wood"], p["cap_light"])
    yield "forest_bush", forest_bush()
    yield "forest_flowers", forest_flowers()
    yield "forest_fern", forest_fern()
    yield "forest_toadstools", forest_toadstools()


def forest_leaves(draw, rng):
    p = FOREST
    draw.rectangle((0, 0, S - 1, S - 1), fill=p["back"])
    for _ in range(10):
        x, y = rng.randint(0, 13), rng.randint(0, 13)
        draw.ellipse((x, y, x + 3, y + 2), fill=rng.choice([p["back_light"], p["back_dark"]]))


def forest_trunk(draw, rng):
    p = FOREST
    forest_leaves(draw, rng)
    draw.rectangle((4, 0, 11, S - 1), fill=p["bark"])
    draw.line((4, 0, 4, S - 1), fill=p["bark_dark"])
    draw.line((11, 0, 11, S - 1), fill=p["bark_dark"])
    for _ in range(4):
        x, y = rng.randint(5, 10), rng.randint(0, 12)
        draw.line((x, y, x, y + 3), fill=p["bark_light"])


def forest_gap(draw, rng):
    # The night sky through the leaves, with a star.
    p = FOREST
    draw.rectangle((0, 0, S - 1, S - 1), fill=p["night"])
    for _ in range(7):
        x, y = rng.choice((rng.randint(-2, 2), rng.randint(11, 14))), rng.randint(-1, 13)
        draw.ellipse((x, y, x + 4, y + 3), fill=rng.choice([p["back"], p["back_light"]]))
    draw.point((7, 6), fill=p["pebble"])


def forest_grass(draw, line):
    p = FOREST
    edge(draw, line, [p["grass_light"], p["grass"], p["grass"], p["grass_dark"]])
    for x in range(1, S, 3):
        top = int(line(x + 0.5))
        if top + 4 < S:
            draw.point((x, top + 4), fill=p["grass_dark"])
    if line(0) == line(S):
        for x in (2, 7, 12):
            draw.point((x, 4), fill=p["root"])


def forest_branch():
    image, draw = new()
    p = FOREST
    draw.rectangle((0, 0, S - 1, 3), fill=p["wood"])
    draw.line((0, 0, S - 1, 0), fill=p["wood_light"])
    draw.line((0, 3, S - 1, 3), fill=p["wood_dark"])
    draw.line((5, 1, 8, 1), fill=p["wood_dark"])
    draw.line((11, 4, 13, 6), fill=p["grass"])
    draw.point((14, 6), fill=p["grass_light"])
    draw.line((3, 4, 2, 5), fill=p["grass"])
    return image


def forest_thorns():
    # A bramble of dark stems with big red thorns.
    image, draw = new()
    p = FOREST
    draw.rectangle((0, 12, S - 1, S - 1), fill=p["thorn"])
    for a, b in (((0, 15), (5, 4)), ((5, 15), (10, 2)), ((10, 15), (15, 4))):
        draw.line((a, b), fill=p["bark_dark"], width=2)
    for x, y, side in ((2, 9, -1), (4, 5, 1), (7, 8, -1), (9, 3, 1), (12, 9, -1), (14, 5, 1), (6, 12, 1), (11, 12, -1)):
        draw.polygon([(x, y - 1), (x, y + 1), (x + 2 * side, y - 2)], fill=HAZARD)
        draw.point((x + 2 * side, y - 2), fill=HAZARD_LIGHT)
    return image


def forest_bush():
    image, draw = new()
    p = FOREST
    draw.ellipse((0, 6, 9, 15), fill=p["grass_dark"])
    draw.ellipse((6, 4, 15, 15), fill=p["grass"])
    draw.ellipse((3, 8, 11, 15), fill=p["grass"])
    for x, y in ((4, 9), (10, 6), (12, 10), (7, 12)):
        draw.point((x, y), fill=p["grass_light"])
    return image


def forest_flowers():
    image, draw = new()
    p = FOREST
    for x, h in ((3, 7), (8, 10), (12, 6)):
        draw.line((x, S - 1, x, S - h), fill=p["grass"])
        draw.rectangle((x - 1, S - h - 2, x + 1, S - h), fill=p["petal"])
        draw.point((x, S - h - 1), fill=p["petal_light"])
    return image


def forest_fern():
    image, draw = new()
    p = FOREST
    for x0, x1, top in ((7, 2, 4), (8, 13, 3), (7, 7, 1)):
        draw.line((7, S - 1, x1, top), fill=p["fern"])
        for k in range(3):
            fx = 7 + (x1 - 7) * (k + 1) / 4
            fy = S - 1 + (top - S + 1) * (k + 1) / 4
            draw.line((fx, fy, fx + 2, fy - 1), fill=p["grass_light"])
    return image


def forest_toadstools():
    # Brown caps, not red: red is for what kills.
    image, draw = new()
    p = FOREST
    for x, y, w in ((2, 9, 6), (9, 6, 7)):
        draw.rectangle((x + w // 2 - 1, y + 2, x + w // 2, S - 1), fill=p["stem"])
        draw.chord((x, y - 2, x + w, y + 4), 180, 360, fill=p["shroom"])
        draw.point((x + 2, y), fill=p["shroom_light"])
    return image


# ---------------------------------------------------------------- factory


def factory():
    p = FACTORY
    yield "factory_back", painted(bricks(p, "back", "back_light", "back_dark", "mortar", (3, 8, 13), 6), "factory_back")
    yield "factory_back_window", factory_window()
    yield "factory_back_girder", factory_girder()
    yield from ground("factory", factory_plate, factory_tread)
    yield "factory_ledge", grating(p, "steel_dark", "steel_light", "back_dark", "rust_dark")
    yield "factory_saw", factory_saw()
    yield "factory_barrier", barrier(p["steel_light"], p["steel_dark"])
    yield "factory_spring", spring(p["rust"], p["rust_dark"])
    yield "factory_gear", factory_gear()
    yield "factory_chain", factory_chain()
    yield "factory_barrel", factory_barrel()
    yield "factory_sign", factory_sign()


def factory_plate(draw, rng):
    p = FACTORY
    panel(draw, p["steel"], p["steel_light"], p["steel_dark"])
    speckle(draw, rng, [p["rust"], p["rust_dark"]], 8, (1, 1, S - 2, S - 2))
    for x, y in ((2, 2), (13, 2), (2, 13), (13, 13), (7, 2), (7, 13)):
        draw.point((x, y), fill=p["bolt"])


def factory_tread(draw, line):
    p = FACTORY
    edge(draw, line, [p["steel_light"], p["steel"], p["steel_light"], p["steel_dark"]])
    if line(0) == line(S):
        for x in range(1, S, 4):
            draw.line((x, 1, x + 1, 2), fill=p["bolt"])


def factory_window():
    image, draw = new()
    p = FACTORY
    bricks(p, "back", "back_light", "back_dark", "mortar", (3, 8, 13), 6)(draw, random.Random("factory_back_window"))
    draw.rectangle((2, 2, 13, 12), fill=p["glow_dark"])
    draw.rectangle((3, 3, 12, 11), fill=p["glow"])
    for x in (5, 8, 11):
        draw.line((x, 3, x, 11), fill=p["bar"])
    draw.line((3, 7, 12, 7), fill=p["bar"])
    return image


def factory_girder():
    image, draw = new()
    p = FACTORY
    bricks(p, "back", "back_light", "back_dark", "mortar", (3, 8, 13), 6)(draw, random.Random("factory_back_girder"))
    draw.rectangle((0, 0, S - 1, 2), fill=p["girder"])
    draw.rectangle((0, 13, S - 1, S - 1), fill=p["girder"])
    draw.line((0, 3, 15, 12), fill=p["girder_light"], width=2)
    draw.line((15, 3, 0, 12), fill=p["girder"], width=2)
    return image


def factory_saw():
    # A saw blade half sunk in its slot: steel teeth, a red core.
    image, draw = new()
    p = FACTORY
    teeth = []
    for k in range(17):
        a = math.pi + k * math.pi / 16
        r = 8 if k % 2 == 0 else 6
        teeth.append((7.5 + r * math.cos(a), 13 + r * math.sin(a)))
    draw.polygon(teeth + [(15.5, 13), (-0.5, 13)], fill=p["steel_light"])
    draw.pieslice((2, 8, 13, 19), 180, 360, fill=HAZARD)
    draw.pieslice((5, 11, 10, 16), 180, 360, fill=HAZARD_DARK)
    draw.rectangle((0, 13, S - 1, S - 1), fill=p["steel_dark"])
    draw.line((0, 13, S - 1, 13), fill=HAZARD)
    return image


def factory_gear():
    image, draw = new()
    p = FACTORY
    for k in range(8):
        a = k * math.pi / 4
        x, y = 8 + 6 * math.cos(a), 8 + 6 * math.sin(a)
        draw.rectangle((x - 1.5, y - 1.5, x + 1.5, y + 1.5), fill=p["steel_dark"])
    draw.ellipse((2, 2, 13, 13), fill=p["steel_dark"])
    draw.ellipse((4, 4, 11, 11), fill=p["girder"])
    draw.ellipse((6, 6, 9, 9), fill=p["back_dark"])
    return image


def factory_chain():
    image, draw = new()
    p = FACTORY
    for y in range(0, 10, 3):
        draw.ellipse((6, y, 9, y + 3), outline=p["steel_light"])
    draw.arc((4, 9, 11, 15), 0, 180, fill=p["steel_light"], width=2)
    draw.line((11, 9, 11, 12), fill=p["steel_light"])
    return image


def factory_barrel():
    image, draw = new()
    p = FACTORY
    draw.rectangle((3, 2, 12, 15), fill=p["barrel"])
    draw.line((4, 2, 4, 15), fill=p["barrel_light"])
    draw.line((12, 2, 12, 15), fill=p["barrel_dark"])
    for y in (2, 7, 15):
        draw.line((3, y, 12, y), fill=p["barrel_dark"])
    return image


def factory_sign():
    # A warning triangle: yellow and dark, never red.
    image, draw = new()
    p = FACTORY
    draw.polygon([(8, 1), (15, 14), (0, 14)], fill=p["sign_dark"])
    draw.polygon([(8, 3), (13, 13), (2, 13)], fill=p["sign"])
    draw.line((8, 6, 8, 10), fill=p["sign_dark"])
    draw.point((8, 12), fill=p["sign_dark"])
    return image


# ---------------------------------------------------------------- sewer


def sewer():
    p = SEWER
    yield "sewer_back", painted(bricks(p, "back", "back_light", "back_dark", "mortar"), "sewer_back")
    yield "sewer_back_grime", painted(sewer_grime, "sewer_back_grime")
    yield "sewer_back_pipe", sewer_back_pipe()
    stones = bricks(p, "stone", "stone_light", "stone_dark", "stone_dark", (0, 8), 8, 14)
    yield from ground("sewer", stones, sewer_slime)
    yield "sewer_ledge", grating(p, "iron", "iron_light", "back_dark", "rust")
    yield "sewer_spikes", spikes(p["grime_dark"], p["iron_light"])
    yield "sewer_barrier", barrier(p["pipe_light"], p["pipe_dark"])
    yield "sewer_spring", spring(p["iron"], p["back_dark"])
    yield "sewer_outlet", sewer_outlet()
    yield "sewer_valve", sewer_valve()
    yield "sewer_drip", sewer_drip()
    yield "sewer_pipe", sewer_pipe()


def sewer_grime(draw, rng):
    p = SEWER
    bricks(p, "back", "back_light", "back_dark", "mortar")(draw, rng)
    for _ in range(3):
        x, length = rng.randint(1, 14), rng.randint(6, 15)
        draw.line((x, 0, x, length), fill=p["grime"])
        draw.point((x, length), fill=p["grime_dark"])


def sewer_back_pipe():
    image, draw = new()
    p = SEWER
    bricks(p, "back", "back_light", "back_dark", "mortar")(draw, random.Random("sewer_back_pipe"))
    draw.rectangle((5, 0, 10, S - 1), fill=p["pipe_dark"])
    draw.line((6, 0, 6, S - 1), fill=p["pipe"])
    draw.rectangle((4, 6, 11, 8), fill=p["pipe"])
    return image


def sewer_slime(draw, line):
    p = SEWER
    edge(draw, line, [p["slime_light"], p["slime"], p["slime_dark"]])
    # Drips hang off a flat top.
    if line(0) == line(S):
        for x, length in ((3, 5), (9, 4), (13, 6)):
            draw.line((x, 3, x, length), fill=p["slime_dark"])


def sewer_outlet():
    # A pipe end in the wall with grime dripping out.
    image, draw = new()
    p = SEWER
    draw.ellipse((3, 1, 12, 9), fill=p["pipe"])
    draw.ellipse((5, 3, 10, 7), fill=p["back_dark"])
    draw.arc((3, 1, 12, 9), 180, 270, fill=p["pipe_light"])
    draw.rectangle((7, 7, 8, 12), fill=p["drip"])
    draw.point((7, 14), fill=p["drip"])
    return image


def sewer_valve():
    image, draw = new()
    p = SEWER
    draw.rectangle((7, 8, 8, S - 1), fill=p["pipe_dark"])
    draw.ellipse((2, 2, 13, 13), outline=p["valve"], width=2)
    draw.line((3, 7.5, 12, 7.5), fill=p["valve"])
    draw.line((7.5, 3, 7.5, 12), fill=p["valve"])
    draw.arc((2, 2, 13, 13), 200, 250, fill=p["valve_light"])
    return image


def sewer_drip():
    image, draw = new()
    p = SEWER
    for x, length in ((2, 6), (5, 11), (9, 4), (12, 9)):
        draw.line((x, 0, x, length), fill=p["slime"])
        draw.point((x, length + 2), fill=p["slime_light"])
    draw.line((0, 0, S - 1, 0), fill=p["slime_dark"])
    return image


def sewer_pipe():
    image, draw = new()
    p = SEWER
    draw.rectangle((0, 4, S - 1, 10), fill=p["pipe"])
    draw.line((0, 5, S - 1, 5), fill=p["pipe_light"])
    draw.line((0, 10, S - 1, 10), fill=p["pipe_dark"])
    draw.rectangle((10, 3, 12, 11), fill=p["pipe_dark"])
    draw.point((4, 9), fill=p["rust"])
    draw.point((5, 8), fill=p["rust"])
    return image


# ---------------------------------------------------------------- military base


def military():
    p = MILITARY
    yield "military_back", painted(military_back, "military_back")
    yield "military_back_stencil", military_stencil()
    yield "military_back_camo", painted(military_camo, "military_back_camo")
    yield from ground("military", earthy(p, "concrete", "concrete_light", "concrete_dark", "concrete_dark", 30),
                      edge_top([p["olive_light"], p["olive"], p["olive"], p["olive_dark"]]))
    yield "military_ledge", grating(p, "steel", "steel_light", "back_dark", "steel_dark")
    yield "military_wire", military_wire()
    yield "military_barrier", barrier(p["steel_light"], p["steel_dark"])
    yield "military_spring", spring(p["olive_dark"], p["back_dark"])
    yield "military_crate", military_crate()
    yield "military_sandbags", military_sandbags()
    yield "military_sign", military_sign()
    yield "military_net", military_net()


def military_back(draw, rng):
    p = MILITARY
    panel(draw, p["back"], p["back_light"], p["back_dark"])
    speckle(draw, rng, [p["back_light"], p["back_dark"]], 12, (1, 1, S - 2, S - 2))


def military_stencil():
    # A painted arrow on the bunker wall.
    image, draw = new()
    p = MILITARY
    military_back(draw, random.Random("military_back_stencil"))
    draw.polygon([(3, 6), (9, 6), (9, 3), (13, 8), (9, 13), (9, 10), (3, 10)], fill=p["paint"])
    return image


def military_camo(draw, rng):
    p = MILITARY
    draw.rectangle((0, 0, S - 1, S - 1), fill=p["back"])
    for _ in range(6):
        x, y = rng.randint(-2, 13), rng.randint(-2, 13)
        draw.ellipse((x, y, x + rng.randint(3, 6), y + rng.randint(2, 4)),
                     fill=rng.choice([p["camo"], p["camo_dark"]]))


def military_wire():
    # Coils of barbed wire with red barbs.
    image, draw = new()
    p = MILITARY
    draw.rectangle((0, 13, S - 1, S - 1), fill=p["olive_dark"])
    for cx in (4, 12):
        draw.ellipse((cx - 5, 3, cx + 5, 13), outline=p["wire"])
    draw.line((0, 8, S - 1, 8), fill=p["wire"])
    for x, y in ((2, 4), (7, 3), (11, 4), (15, 5), (0, 9), (4, 12), (9, 8), (13, 12)):
        draw.line((x - 1, y - 1, x + 1, y + 1), fill=HAZARD)
        draw.line((x - 1, y + 1, x + 1, y - 1), fill=HAZARD)
    return image


def military_crate():
    image, draw = new()
    p = MILITARY
    draw.rectangle((0, 4, 15, 15), fill=p["crate"], outline=p["crate_dark"])
    draw.line((1, 5, 14, 5), fill=p["crate_light"])
    draw.line((1, 14, 14, 5), fill=p["crate_dark"])
    draw.rectangle((5, 8, 10, 11), fill=p["olive_dark"])
    return image


def military_sandbags():
    image, draw = new()
    p = MILITARY
    for x, y in ((0, 11), (8, 11), (4, 6)):
        draw.rounded_rectangle((x, y, x + 7, y + 4), 2, fill=p["sand"], outline=p["sand_dark"])
        draw.line((x + 2, y + 1, x + 5, y + 1), fill=p["sand_light"])
    return image


def military_sign():
    image, draw = new()
    p = MILITARY
    draw.line((7, 9, 7, S - 1), fill=p["steel_dark"], width=2)
    draw.rectangle((1, 1, 14, 9), fill=p["sign"], outline=p["sign_dark"])
    for x in range(2, 14, 4):
        draw.polygon([(x, 8), (x + 2, 8), (x + 4, 2), (x + 2, 2)], fill=p["sign_dark"])
    return image


def military_net():
    image, draw = new()
    p = MILITARY
    for k in range(-16, 16, 4):
        draw.line((k, 0, k + 16, 16), fill=p["net"])
        draw.line((k + 16, 0, k, 16), fill=p["net"])
    draw.line((0, 0, S - 1, 0), fill=p["olive"])
    for x, y in ((3, 5), (10, 9), (6, 12)):
        draw.ellipse((x, y, x + 3, y + 2), fill=p["camo"])
    return image


# ---------------------------------------------------------------- temple


def temple():
    p = TEMPLE
    yield "temple_back", painted(bricks(p, "back", "back_light", "back_dark", "carve", (0, 8), 16), "temple_back")
    yield "temple_back_glyph", temple_glyph()
    yield "temple_back_column", temple_column()
    yield from ground("temple", bricks(p, "stone", "stone_light", "stone_dark", "seam", (0, 8), 16, 16), temple_trim)
    yield "temple_ledge", planks(p)
    yield "temple_spikes", spikes(p["back_dark"], p["stone_light"])
    yield "temple_barrier", barrier(p["jade_light"], p["jade_dark"])
    yield "temple_spring", spring(p["jade_dark"], p["back_dark"])
    yield "temple_torch", temple_torch()
    yield "temple_vase", temple_vase()
    yield "temple_vines", temple_vines()
    yield "temple_idol", temple_idol()


def temple_glyph():
    image, draw = new()
    p = TEMPLE
    bricks(p, "back", "back_light", "back_dark", "carve", (0, 8), 16)(draw, random.Random("temple_back_glyph"))
    draw.rectangle((3, 3, 12, 12), outline=p["carve"])
    draw.ellipse((5, 5, 10, 10), outline=p["carve"])
    draw.point((7, 7), fill=p["carve"])
    draw.line((3, 3, 5, 5), fill=p["carve"])
    draw.line((12, 12, 10, 10), fill=p["carve"])
    return image


def temple_column():
    image, draw = new()
    p = TEMPLE
    draw.rectangle((0, 0, S - 1, S - 1), fill=p["back"])
    draw.rectangle((3, 0, 12, S - 1), fill=p["back_light"])
    for x in (5, 8, 11):
        draw.line((x, 0, x, S - 1), fill=p["carve"])
    draw.line((3, 0, 3, S - 1), fill=p["back_dark"])
    return image


def temple_trim(draw, line):
    p = TEMPLE
    edge(draw, line, [p["trim_light"], p["trim"], p["trim"], p["seam"]])
    if line(0) == line(S):
        # A carved meander along the top course.
        for x in range(0, S, 4):
            draw.line((x, 2, x + 2, 2), fill=p["seam"])
            draw.point((x + 2, 1), fill=p["seam"])


def temple_torch():
    image, draw = new()
    p = TEMPLE
    draw.rectangle((7, 8, 8, 14), fill=p["iron"])
    draw.rectangle((5, 6, 10, 8), fill=p["iron"])
    draw.polygon([(5, 6), (7.5, 0), (10, 6)], fill=p["flame"])
    draw.polygon([(6.5, 6), (7.5, 2), (8.5, 6)], fill=p["flame_light"])
    return image


def temple_vase():
    image, draw = new()
    p = TEMPLE
    draw.rectangle((6, 3, 9, 5), fill=p["clay"])
    draw.ellipse((3, 5, 12, 15), fill=p["clay"])
    draw.arc((3, 5, 12, 15), 160, 250, fill=p["clay_light"])
    draw.line((4, 10, 11, 10), fill=p["jade"])
    draw.rectangle((5, 2, 10, 3), fill=p["clay_light"])
    return image


def temple_vines():
    image, draw = new()
    p = TEMPLE
    for x, length in ((2, 13), (7, 9), (12, 15)):
        for y in range(0, length):
            draw.point((x + (1 if (y // 3) % 2 else 0), y), fill=p["vine"])
        for y in range(2, length, 4):
            draw.point((x + 2, y), fill=p["vine_light"])
    return image


def temple_idol():
    # A jade head on a plinth.
    image, draw = new()
    p = TEMPLE
    draw.rectangle((2, 12, 13, 15), fill=p["stone_dark"])
    draw.rectangle((4, 2, 11, 11), fill=p["jade"])
    draw.line((4, 2, 11, 2), fill=p["jade_light"])
    draw.rectangle((5, 5, 6, 6), fill=p["jade_dark"])
    draw.rectangle((9, 5, 10, 6), fill=p["jade_dark"])
    draw.line((6, 9, 9, 9), fill=p["jade_dark"])
    return image


# ---------------------------------------------------------------- dream: the duck's bath and the island


def dream():
    p = DREAM
    yield "dream_back", painted(dream_sky, "dream_back")
    yield "dream_back_cloud", dream_cloud()
    yield "dream_back_tiles", dream_bath()
    yield "dream_back_sea", dream_sea()
    yield from ground("dream", earthy(p, "sand", "sand_light", "sand_dark", "pink", 20), dream_grass)
    yield "dream_tiles", dream_tiles()
    yield "dream_ledge", dream_cloud_ledge()
    yield "dream_urchins", dream_urchins()
    yield "dream_barrier", barrier(p["pink_light"], p["pink_dark"])
    yield "dream_ring", dream_ring()
    yield "dream_shell", dream_shell()
    yield "dream_starfish", dream_starfish()
    yield "dream_palm", dream_palm()
    yield "dream_bubbles", dream_bubbles()


def dream_sky(draw, rng):
    p = DREAM
    draw.rectangle((0, 0, S - 1, S - 1), fill=p["sky"])
    speckle(draw, rng, [p["sky_light"], p["sky_dark"]], 8)


def dream_cloud():
    image, draw = new()
    p = DREAM
    dream_sky(draw, random.Random("dream_back_cloud"))
    for box in ((1, 6, 8, 12), (5, 3, 12, 11), (9, 6, 15, 12)):
        draw.ellipse(box, fill=p["cloud"])
    draw.line((2, 12, 14, 12), fill=p["cloud_shade"])
    return image


def dream_bath():
    image, draw = new()
    p = DREAM
    draw.rectangle((0, 0, S - 1, S - 1), fill=p["tile_light"])
    for k in (0, 8):
        draw.line((0, k, S - 1, k), fill=p["tile"])
        draw.line((k, 0, k, S - 1), fill=p["tile"])
    draw.point((3, 3), fill=p["sky_light"])
    draw.point((11, 11), fill=p["sky_light"])
    return image


def dream_sea():
    image, draw = new()
    p = DREAM
    dream_sky(draw, random.Random("dream_back_sea"))
    draw.rectangle((0, 8, S - 1, S - 1), fill=p["sea"])
    for x in range(0, S, 5):
        draw.line((x, 11, x + 2, 11), fill=p["sea_light"])
    draw.line((0, 8, S - 1, 8), fill=p["sea_light"])
    return image


def dream_grass(draw, line):
    p = DREAM
    edge(draw, line, [p["grass_light"], p["grass"], p["grass_dark"], p["outline"]])


def dream_tiles():
    # The bath's tiled rim: another solid for the bathroom rooms.
    image, draw = new()
    p = DREAM
    draw.rectangle((0, 0, S - 1, S - 1), fill=p["pink"])
    for k in (0, 8):
        draw.line((0, k, S - 1, k), fill=p["pink_dark"])
        draw.line((k, 0, k, S - 1), fill=p["pink_dark"])
    for x, y in ((1, 1), (9, 1), (1, 9), (9, 9)):
        draw.line((x, y, x + 5, y), fill=p["pink_light"])
    return image


def dream_cloud_ledge():
    image, draw = new()
    p = DREAM
    draw.rectangle((0, 0, S - 1, 3), fill=p["cloud"])
    draw.ellipse((1, 1, 8, 7), fill=p["cloud"])
    draw.ellipse((7, 1, 15, 6), fill=p["cloud"])
    draw.line((0, 0, S - 1, 0), fill=p["pink_light"])
    draw.arc((1, 1, 8, 7), 20, 160, fill=p["cloud_shade"])
    draw.arc((7, 1, 15, 6), 20, 160, fill=p["cloud_shade"])
    return image


def dream_urchins():
    # Dark sea urchins with red spines: the one hard colour in the dream.
    image, draw = new()
    p = DREAM
    draw.rectangle((0, 13, S - 1, S - 1), fill=p["sand_dark"])
    for cx in (4, 12):
        for k in range(7):
            a = math.pi + k * math.pi / 6
            draw.line((cx, 11, cx + 5 * math.cos(a), 11 + 8 * math.sin(a)), fill=HAZARD)
        draw.ellipse((cx - 3, 8, cx + 3, 14), fill=p["urchin"])
        draw.point((cx - 1, 10), fill=HAZARD_LIGHT)
    return image


def dream_ring():
    # A swim ring floating on the sand: green, like every bounce pad.
    image, draw = new()
    p = DREAM
    draw.ellipse((0, 2, 15, 13), fill=SPRING)
    draw.ellipse((4, 5, 11, 10), fill=CLEAR)
    for a in (45, 135, 225, 315):
        x, y = 7.5 + 6 * math.cos(math.radians(a)), 7.5 + 4.5 * math.sin(math.radians(a))
        draw.rectangle((x - 1, y - 1, x + 1, y + 1), fill=p["pink"])
    draw.arc((0, 2, 15, 13), 200, 300, fill=SPRING_LIGHT)
    draw.rectangle((0, 13, S - 1, S - 1), fill=p["sand_dark"])
    return image


def dream_shell():
    image, draw = new()
    p = DREAM
    draw.pieslice((2, 5, 13, 20), 180, 360, fill=p["shell"])
    for x in (4, 7, 10):
        draw.line((7.5, 12, x, 6), fill=p["shell_dark"])
    draw.rectangle((6, 12, 9, 14), fill=p["shell_dark"])
    return image


def dream_starfish():
    image, draw = new()
    p = DREAM
    points = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        r = 7 if k % 2 == 0 else 3
        points.append((7.5 + r * math.cos(a), 8.5 + r * math.sin(a)))
    draw.polygon(points, fill=p["star"])
    draw.point((7, 8), fill=p["star_dark"])
    draw.point((6, 6), fill=p["sand_light"])
    return image


def dream_palm():
    image, draw = new()
    p = DREAM
    for box, a0, a1, colour in (((-6, 2, 8, 16), 270, 360, "palm"), ((8, 2, 22, 16), 180, 270, "palm"),
                                ((0, -2, 15, 9), 200, 340, "palm_dark")):
        draw.arc(box, a0, a1, fill=p[colour], width=2)
    draw.ellipse((6, 7, 9, 10), fill=p["sand_dark"])
    return image


def dream_bubbles():
    image, draw = new()
    p = DREAM
    for x, y, r in ((4, 11, 3), (10, 6, 2), (12, 12, 2), (5, 3, 1)):
        draw.ellipse((x - r, y - r, x + r, y + r), fill=p["bubble"], outline=p["pink_dark"])
        draw.point((x - r + 1, y - r + 1), fill=p["bubble_light"])
    return image


# ---------------------------------------------------------------- fortress: the robot's lair


def fortress():
    p = FORTRESS
    yield "fortress_back", fortress_back()
    yield "fortress_back_light", fortress_back(light=True)
    yield "fortress_back_grille", fortress_grille()
    yield from ground("fortress", plates(p, "metal_light", "metal", "metal_dark"),
                      edge_top([p["edge"], p["metal_light"], p["metal"], p["metal_dark"]]))
    yield "fortress_ledge", grating(p, "metal_dark", "edge", "back_dark", "metal_dark")
    yield "fortress_spikes", fortress_spikes()
    yield "fortress_barrier", barrier(p["edge"], p["metal_dark"])
    yield "fortress_spring", spring(p["metal_dark"], p["back_dark"])
    yield "fortress_lamp", fortress_lamp()
    yield "fortress_cables", fortress_cables()
    yield "fortress_emblem", fortress_emblem()
    yield "fortress_vent", fortress_vent()


def fortress_back(light=False):
    image, draw = new()
    p = FORTRESS
    panel(draw, p["back"], p["back_light"], p["back_dark"])
    draw.line((8, 1, 8, 14), fill=p["back_dark"])
    if light:
        # A strip of red running lights, dim so the hazards stay the brightest red.
        draw.rectangle((1, 6, 14, 9), fill=p["back_dark"])
        for x in range(2, 14, 3):
            draw.rectangle((x, 7, x + 1, 8), fill=p["lamp_dark"])
        draw.rectangle((8, 7, 9, 8), fill=p["lamp"])
    return image


def fortress_grille():
    image, draw = new()
    p = FORTRESS
    panel(draw, p["back"], p["back_light"], p["back_dark"])
    for x in range(3, 13, 2):
        draw.line((x, 3, x, 12), fill=p["back_dark"])
    draw.rectangle((2, 2, 13, 13), outline=p["metal_dark"])
    return image


def fortress_spikes():
    # Spikes with a live charge: the brightest red of the fortress, with sparks.
    p = FORTRESS
    image = spikes(p["metal_dark"], p["edge"])
    pixels = image.load()
    for x, y in ((1, 0), (6, 1), (9, 0), (14, 1)):
        pixels[x, y] = p["spark"]
    return image


def fortress_lamp():
    image, draw = new()
    p = FORTRESS
    draw.ellipse((2, 2, 13, 13), fill=p["lamp_glow"])
    draw.ellipse((5, 5, 10, 10), fill=p["metal_dark"])
    draw.ellipse((6, 6, 9, 9), fill=p["lamp"])
    return image


def fortress_cables():
    image, draw = new()
    p = FORTRESS
    draw.arc((-4, -10, 10, 10), 0, 180, fill=p["cable_light"], width=2)
    draw.arc((4, -8, 20, 12), 0, 180, fill=p["cable"], width=2)
    draw.arc((0, -4, 16, 8), 0, 180, fill=p["cable_light"])
    return image


def fortress_emblem():
    # The robot's mark: a square head with two red eyes.
    image, draw = new()
    p = FORTRESS
    draw.rectangle((2, 3, 13, 13), fill=p["metal_dark"], outline=p["metal_light"])
    draw.line((7, 0, 7, 3), fill=p["metal_light"])
    draw.rectangle((4, 6, 6, 7), fill=p["emblem"])
    draw.rectangle((9, 6, 11, 7), fill=p["emblem"])
    draw.line((5, 10, 10, 10), fill=p["rivet"])
    return image


def fortress_vent():
    image, draw = new()
    p = FORTRESS
    draw.rectangle((0, 4, S - 1, 11), fill=p["metal_dark"])
    draw.line((0, 4, S - 1, 4), fill=p["metal_light"])
    for x in range(2, S, 3):
        draw.line((x, 6, x, 9), fill=p["back_dark"])
    return image


THEMES = (cave, lab, station, forest, factory, sewer, military, temple, dream, fortress)


def tiles():
    for theme in THEMES:
        yield from theme()


def main():
    os.makedirs(TILES, exist_ok=True)
    for name, image in tiles():
        assert image.size == (S, S), name
        image.save(os.path.join(TILES, name + ".png"), optimize=True)


if __name__ == "__main__":
    main()
