#!/usr/bin/python3
"""Draws the 16x16 map tiles into data/base/maps/tiles with Pillow.

Each theme has one palette; tiles of a theme take their colours only from
it, so the rooms of a theme match. Hazards are red, the player's own
colours (white, cyan, gold) are kept out of the tiles. Noise comes from a
generator seeded with the tile's name: the same pictures on every run.
"""

import os
import random

from PIL import Image, ImageDraw

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TILES = os.path.join(ROOT, "data", "base", "maps", "tiles")
S = 16
CLEAR = (0, 0, 0, 0)


def rgb(text, alpha=255):
    return (int(text[1:3], 16), int(text[3:5], 16), int(text[5:7], 16), alpha)


CAVE = {
    "back": rgb("#2a2230"), "back_light": rgb("#332a3a"), "back_dark": rgb("#211a26"),
    "glint": rgb("#c89850"),
    "rock": rgb("#6b5a4a"), "rock_light": rgb("#86735f"), "rock_dark": rgb("#4d3f34"),
    "crack": rgb("#3a2f27"),
    "moss": rgb("#5d8a3a"), "moss_light": rgb("#7fb04a"), "moss_dark": rgb("#3f6328"),
    "wood": rgb("#9a6a3a"), "wood_light": rgb("#c08a50"), "wood_dark": rgb("#6a4526"),
}
LAB = {
    "back": rgb("#1e2a33"), "back_light": rgb("#26343f"), "back_dark": rgb("#172028"),
    "screen": rgb("#2f6f5f"), "screen_light": rgb("#58b090"),
    "metal": rgb("#5e6a74"), "metal_light": rgb("#7d8a94"), "metal_dark": rgb("#434c54"),
    "rivet": rgb("#9aa6b0"), "stripe": rgb("#d8b030"), "stripe_dark": rgb("#2a2a2a"),
    "hazard": rgb("#e03a3a"), "hazard_dark": rgb("#8a2020"),
    "field": rgb("#8a6cff", 110), "field_light": rgb("#c0b0ff", 200),
    "spring": rgb("#5ad05a"), "spring_dark": rgb("#2f8a3a"),
    "pipe": rgb("#5a7a70"), "pipe_light": rgb("#7aa092"), "pipe_dark": rgb("#3a524a"),
    "lamp": rgb("#f0d8a0"), "lamp_glow": rgb("#f0d8a0", 70),
}


def new():
    image = Image.new("RGBA", (S, S), CLEAR)
    return image, ImageDraw.Draw(image)


def speckle(draw, rng, colours, count, area=(0, 0, S - 1, S - 1)):
    for _ in range(count):
        x = rng.randint(area[0], area[2])
        y = rng.randint(area[1], area[3])
        draw.point((x, y), fill=rng.choice(colours))


def stone(draw, rng, p):
    draw.rectangle((0, 0, S - 1, S - 1), fill=p["rock"])
    speckle(draw, rng, [p["rock_light"], p["rock_dark"]], 26)
    # Two cracks between the stones, where the rock splits.
    for _ in range(2):
        x, y = rng.randint(2, 13), rng.randint(2, 13)
        for _ in range(4):
            nx, ny = x + rng.choice((-1, 0, 1)), y + 1
            draw.line((x, y, nx, ny), fill=p["crack"])
            x, y = nx, ny


def clear_above(image, line):
    """Clears the pixels above a slope's floor line: line(x) gives the top y."""
    pixels = image.load()
    for x in range(S):
        top = line(x + 0.5)
        for y in range(S):
            if y + 0.5 < top:
                pixels[x, y] = CLEAR


def moss_edge(draw, line, p):
    for x in range(S):
        top = int(line(x + 0.5))
        draw.line((x, top, x, top + 2), fill=p["moss"])
        draw.point((x, top), fill=p["moss_light"])
        draw.point((x, top + 3), fill=p["moss_dark"])


def cave_slope(name, line):
    image, draw = new()
    stone(draw, random.Random(name), CAVE)
    moss_edge(draw, line, CAVE)
    clear_above(image, line)
    return image


def cave_back(name, glint=False):
    rng = random.Random(name)
    image, draw = new()
    draw.rectangle((0, 0, S - 1, S - 1), fill=CAVE["back"])
    speckle(draw, rng, [CAVE["back_light"], CAVE["back_dark"]], 30)
    if glint:
        for _ in range(3):
            x, y = rng.randint(2, 13), rng.randint(2, 13)
            draw.point((x, y), fill=CAVE["glint"])
            draw.point((x + 1, y), fill=CAVE["back_light"])
    return image


def cave_rock(name, top=False):
    image, draw = new()
    stone(draw, random.Random(name), CAVE)
    if top:
        moss_edge(draw, lambda x: 0, CAVE)
        for x in range(0, S, 3):
            draw.point((x, 4), fill=CAVE["moss_dark"])
    return image


def cave_ledge():
    # Planks on two beams: only the top edge holds, so the rest stays open.
    image, draw = new()
    p = CAVE
    draw.rectangle((0, 0, S - 1, 4), fill=p["wood"])
    draw.line((0, 0, S - 1, 0), fill=p["wood_light"])
    draw.line((0, 4, S - 1, 4), fill=p["wood_dark"])
    draw.line((7, 1, 7, 3), fill=p["wood_dark"])
    draw.line((3, 5, 5, 9), fill=p["wood_dark"])
    draw.line((12, 5, 10, 9), fill=p["wood_dark"])
    return image


def cave_stalactite():
    image, draw = new()
    p = CAVE
    draw.polygon([(2, 0), (9, 0), (6, 12)], fill=p["rock"])
    draw.line((3, 0, 6, 11), fill=p["rock_light"])
    draw.polygon([(10, 0), (14, 0), (12, 6)], fill=p["rock_dark"])
    return image


def cave_grass():
    image, draw = new()
    p = CAVE
    for x, h, colour in [(2, 5, "moss"), (4, 8, "moss_light"), (6, 4, "moss_dark"),
                         (9, 7, "moss"), (11, 5, "moss_light"), (13, 6, "moss_dark")]:
        draw.line((x, S - 1, x + (1 if x % 2 else -1), S - 1 - h), fill=p[colour])
    return image


def panel(draw, fill, light, dark):
    """A square plate lit from the top left."""
    draw.rectangle((0, 0, S - 1, S - 1), fill=fill)
    draw.line((0, 0, S - 1, 0), fill=light)
    draw.line((0, 0, 0, S - 1), fill=light)
    draw.line((0, S - 1, S - 1, S - 1), fill=dark)
    draw.line((S - 1, 0, S - 1, S - 1), fill=dark)


def lab_back(screen=False):
    image, draw = new()
    p = LAB
    panel(draw, p["back"], p["back_light"], p["back_dark"])
    if screen:
        draw.rectangle((3, 3, 12, 10), fill=p["back_dark"])
        draw.rectangle((4, 4, 11, 9), fill=p["screen"])
        for y in (5, 7):
            draw.line((5, y, 5 + (y * 3) % 6 + 3, y), fill=p["screen_light"])
    else:
        draw.line((4, 8, 11, 8), fill=p["back_dark"])
    return image


def lab_wall():
    image, draw = new()
    p = LAB
    panel(draw, p["metal"], p["metal_light"], p["metal_dark"])
    for x, y in ((2, 2), (13, 2), (2, 13), (13, 13)):
        draw.point((x, y), fill=p["rivet"])
    return image


def lab_floor():
    image, draw = new()
    p = LAB
    panel(draw, p["metal"], p["metal_light"], p["metal_dark"])
    draw.rectangle((0, 0, S - 1, 2), fill=p["metal_light"])
    for x in range(0, S, 4):
        draw.polygon([(x, 3), (x + 2, 3), (x + 1, 5), (x - 1, 5)], fill=p["stripe"])
    draw.line((0, 6, S - 1, 6), fill=p["metal_dark"])
    return image


def lab_grating():
    image, draw = new()
    p = LAB
    draw.rectangle((0, 0, S - 1, 3), fill=p["metal_dark"])
    draw.line((0, 0, S - 1, 0), fill=p["metal_light"])
    for x in range(1, S, 3):
        draw.line((x, 1, x, 2), fill=p["back_dark"])
    draw.line((2, 4, 4, 7), fill=p["metal_dark"])
    draw.line((13, 4, 11, 7), fill=p["metal_dark"])
    return image


def lab_spikes():
    # Red tips on a dark base: the colour that kills, everywhere in the game.
    image, draw = new()
    p = LAB
    draw.rectangle((0, 12, S - 1, S - 1), fill=p["hazard_dark"])
    for x in range(0, S, 4):
        draw.polygon([(x, 12), (x + 3, 12), (x + 1.5, 2)], fill=p["metal_light"])
        draw.polygon([(x + 0.5, 6), (x + 2.5, 6), (x + 1.5, 2)], fill=p["hazard"])
    return image


def lab_barrier():
    # A see-through field between two posts: it holds the player, not shots.
    image, draw = new()
    p = LAB
    draw.rectangle((3, 0, 12, S - 1), fill=p["field"])
    for y in range(1, S, 4):
        draw.line((4, y, 11, y + 2), fill=p["field_light"])
    draw.line((2, 0, 2, S - 1), fill=p["metal_light"])
    draw.line((13, 0, 13, S - 1), fill=p["metal_dark"])
    return image


def lab_spring():
    image, draw = new()
    p = LAB
    draw.rectangle((1, 0, 14, 3), fill=p["spring"])
    draw.line((1, 0, 14, 0), fill=p["lamp"])
    for i, y in enumerate(range(4, 13, 2)):
        x = 3 if i % 2 == 0 else 5
        draw.line((x, y, x + 8, y + 1), fill=p["spring_dark"])
    draw.rectangle((2, 13, 13, S - 1), fill=p["metal_dark"])
    return image


def lab_pipe():
    image, draw = new()
    p = LAB
    draw.rectangle((0, 3, S - 1, 8), fill=p["pipe"])
    draw.line((0, 4, S - 1, 4), fill=p["pipe_light"])
    draw.line((0, 8, S - 1, 8), fill=p["pipe_dark"])
    draw.rectangle((6, 2, 8, 9), fill=p["pipe_dark"])
    return image


def lab_lamp():
    image, draw = new()
    p = LAB
    draw.line((7, 0, 7, 3), fill=p["metal_dark"])
    draw.polygon([(4, 4), (11, 4), (12, 7), (3, 7)], fill=p["metal_light"])
    draw.rectangle((5, 8, 10, 9), fill=p["lamp"])
    draw.polygon([(3, 10), (12, 10), (15, 15), (0, 15)], fill=p["lamp_glow"])
    return image


def tiles():
    yield "cave_back", cave_back("cave_back")
    yield "cave_back_glint", cave_back("cave_back_glint", glint=True)
    yield "cave_rock", cave_rock("cave_rock")
    yield "cave_rock_top", cave_rock("cave_rock_top", top=True)
    yield "cave_slope_rise", cave_slope("cave_slope_rise", lambda x: S - x)
    yield "cave_slope_fall_high", cave_slope("cave_slope_fall_high", lambda x: x / 2)
    yield "cave_slope_fall_low", cave_slope("cave_slope_fall_low", lambda x: S / 2 + x / 2)
    yield "cave_ledge", cave_ledge()
    yield "cave_stalactite", cave_stalactite()
    yield "cave_grass", cave_grass()
    yield "lab_back", lab_back()
    yield "lab_back_screen", lab_back(screen=True)
    yield "lab_wall", lab_wall()
    yield "lab_floor", lab_floor()
    yield "lab_grating", lab_grating()
    yield "lab_spikes", lab_spikes()
    yield "lab_barrier", lab_barrier()
    yield "lab_spring", lab_spring()
    yield "lab_pipe", lab_pipe()
    yield "lab_lamp", lab_lamp()


def main():
    os.makedirs(TILES, exist_ok=True)
    for name, image in tiles():
        image.save(os.path.join(TILES, name + ".png"), optimize=True)


if __name__ == "__main__":
    main()
