#!/usr/bin/python3
"""Draws the cut-scene pictures with Pillow, into data/base/gfx/cutscene.

Every picture is 640x240 (the slideshow shows at most 800x300 above the
text), made of flat shapes in its theme's tile palette, with the hero and
the hub's people drawn from their own sprite frames scaled up, so they look
as they do in the levels. Noise comes from generators seeded with the
picture's name.
"""

import math
import random

from PIL import Image, ImageDraw

import make_hero
from make_images import CYAN, GOLD, frames, planet, save
from make_npcs import PEOPLE
from make_theme_tiles import DREAM, FACTORY, FOREST, FORTRESS, MILITARY, SEWER, STATION, TEMPLE
from make_tiles import CAVE, LAB, rgb

W, H = 640, 240
SCALE = 4
HERO = frames(12, make_hero.W, make_hero.H, make_hero.paint)
HERO_STAND, HERO_WALK, HERO_JUMP = 0, 3, make_hero.JUMP
SKY_NIGHT = [rgb("#0c0e22"), rgb("#12163a"), rgb("#1a1f4a")]


def frame_of(sheet, index, w=16, h=24):
    return sheet.crop((index * w, 0, index * w + w, h))


def person(image, sheet, index, x, feet, flip=False, scale=SCALE):
    """Pastes a sprite frame scaled up, its feet (row 22) at (x, feet)."""
    sprite = frame_of(sheet, index)
    if flip:
        sprite = sprite.transpose(Image.FLIP_LEFT_RIGHT)
    sprite = sprite.resize((sprite.width * scale, sprite.height * scale), Image.NEAREST)
    image.paste(sprite, (int(x - sprite.width / 2), int(feet - 23 * scale)), sprite)


def hero(image, x, feet, pose=HERO_STAND, flip=False, scale=SCALE):
    person(image, HERO, pose, x, feet, flip, scale)


def npc(image, name, x, feet, flip=False):
    sheet = frames(6, 16, 24, PEOPLE[name].paint)
    person(image, sheet, 0, x, feet, flip)


def bands(draw, colours, top=0, bottom=H):
    step = (bottom - top) / len(colours)
    for i, colour in enumerate(colours):
        draw.rectangle((0, top + i * step, W, top + (i + 1) * step), fill=colour)


def stars(draw, rng, count, colour, bottom=H):
    for _ in range(count):
        x, y = rng.randint(0, W - 1), rng.randint(0, bottom)
        size = rng.choice((0, 0, 1))
        draw.rectangle((x, y, x + size, y + size), fill=colour)


def ridge(draw, base, height, colour, waves):
    """A line of hills: a sum of two sines above the base line, filled down."""
    points = [(0, H)]
    for x in range(0, W + 1, 8):
        t = x / W * waves * math.pi
        points.append((x, base - height * (0.6 * math.sin(t) + 0.4 * math.sin(2.3 * t))))
    points.append((W, H))
    draw.polygon(points, fill=colour)


def picture(paint, name):
    # An opaque picture drawn through a blending draw, so glows and smoke lie
    # over what is behind them.
    image = Image.new("RGB", (W, H), SKY_NIGHT[0][:3])
    paint(image, ImageDraw.Draw(image, "RGBA"), random.Random(name))
    save(image, "cutscene", name + ".png")


# ---------------------------------------------------------------- station


def station_orbit(image, draw, rng):
    bands(draw, SKY_NIGHT)
    stars(draw, rng, 120, STATION["star"])
    planet(draw, 470, 170, 90, rgb("#4a6aa0"), rgb("#8a7ab0"))
    p = STATION
    # The station: a ring round a hub, with two wings of panels.
    draw.ellipse((120, 50, 280, 130), outline=p["hull_light"], width=8)
    draw.rectangle((190, 40, 210, 140), fill=p["hull"])
    draw.ellipse((180, 70, 220, 110), fill=p["hull_light"], outline=p["hull_dark"], width=3)
    for x0 in (60, 290):
        draw.rectangle((x0, 80, x0 + 50, 100), fill=rgb("#2a3a6a"), outline=p["hull_light"])
        for k in range(1, 4):
            draw.line((x0 + k * 12, 80, x0 + k * 12, 100), fill=p["hull_dark"])
    draw.line((110, 90, 130, 90), fill=p["hull_light"], width=3)
    draw.line((270, 90, 290, 90), fill=p["hull_light"], width=3)
    for x in (200, 150, 250):
        draw.rectangle((x - 2, 88, x + 2, 92), fill=p["light"])


def station_hub(image, draw, rng):
    p = STATION
    bands(draw, [p["back"], p["back_light"]], 0, 190)
    for x in range(40, W, 150):
        draw.rounded_rectangle((x, 30, x + 110, 130), 16, fill=p["glass"], outline=p["hull_light"], width=4)
        for _ in range(8):
            sx, sy = rng.randint(x + 8, x + 100), rng.randint(40, 120)
            draw.point((sx, sy), fill=p["star"])
    draw.pieslice((200, 80, 290, 170), 180, 360, fill=p["world"])
    draw.rectangle((0, 190, W, H), fill=p["hull"])
    draw.rectangle((0, 190, W, 196), fill=p["hull_light"])
    for x in range(20, W, 80):
        draw.rectangle((x, 192, x + 6, 194), fill=p["light"])
    hero(image, 240, 192)
    npc(image, "guide", 340, 192, flip=True)


# ---------------------------------------------------------------- cave


def cave_entrance(image, draw, rng):
    bands(draw, [rgb("#2a1e3e"), rgb("#4a2e4e"), rgb("#7a4a5a"), rgb("#a8705a")], 0, 170)
    ridge(draw, 150, 30, rgb("#3a2e3e"), 3)
    p = CAVE
    draw.polygon([(260, H), (300, 80), (420, 60), (520, 110), (560, H)], fill=p["rock"])
    draw.polygon([(300, 80), (420, 60), (440, 80), (320, 100)], fill=p["moss"])
    draw.chord((350, 120, 470, 260), 180, 360, fill=p["back_dark"])
    draw.rectangle((0, 200, W, H), fill=p["rock_dark"])
    draw.rectangle((0, 200, W, 206), fill=p["moss"])
    hero(image, 200, 202, HERO_WALK)


def cave_depths(image, draw, rng):
    p = CAVE
    bands(draw, [p["back_dark"], p["back"]])
    for x in range(0, W, 36):
        length = rng.randint(30, 80)
        draw.polygon([(x, 0), (x + 24, 0), (x + 12, length)], fill=p["rock_dark"])
    violet, light = rgb("#9a6ad0"), rgb("#c8a8f0")
    for cx in (90, 470, 560):
        for dx, h in ((-14, 40), (0, 60), (14, 34)):
            draw.polygon([(cx + dx - 8, 200), (cx + dx, 200 - h), (cx + dx + 8, 200)], fill=violet if dx else light)
        draw.ellipse((cx - 60, 140, cx + 60, 230), fill=violet[:3] + (40,))
    draw.rectangle((0, 200, W, H), fill=p["rock"])
    draw.rectangle((0, 200, W, 205), fill=p["moss"])
    hero(image, 300, 202)


# ---------------------------------------------------------------- forest


def forest_edge(image, draw, rng):
    p = FOREST
    bands(draw, [p["night"], rgb("#1c2440"), rgb("#24304e")], 0, 200)
    stars(draw, rng, 60, rgb("#8a90b0"), 140)
    draw.ellipse((500, 30, 550, 80), fill=rgb("#d8d8c0"))
    draw.ellipse((512, 30, 560, 76), fill=p["night"])
    for layer, (colour, base, size) in enumerate(((p["back_light"], 190, 60), (p["back"], 205, 80))):
        for x in range(-20 + layer * 30, W + 40, 70 + layer * 20):
            h = size + rng.randint(-10, 20)
            draw.polygon([(x - 30, base), (x, base - h), (x + 30, base)], fill=colour)
            draw.polygon([(x - 24, base - h / 2), (x, base - h - 20), (x + 24, base - h / 2)], fill=colour)
    draw.rectangle((0, 205, W, H), fill=p["earth_dark"])
    draw.rectangle((0, 205, W, 211), fill=p["grass"])
    hero(image, 120, 207, HERO_WALK)


def forest_glade(image, draw, rng):
    p = FOREST
    bands(draw, [p["back_dark"], p["back"], p["back_light"]])
    draw.rectangle((280, 0, 360, 205), fill=p["bark"])
    draw.rectangle((280, 0, 290, 205), fill=p["bark_dark"])
    for box in ((180, -40, 460, 90), (120, -20, 300, 70), (340, -30, 540, 60)):
        draw.ellipse(box, fill=p["grass_dark"])
    for x, y, w in ((420, 200, 40), (470, 200, 24), (180, 200, 30)):
        draw.rectangle((x + w / 2 - 4, y - 20, x + w / 2 + 4, y), fill=p["stem"])
        draw.chord((x, y - 36, x + w, y - 8), 180, 360, fill=p["shroom"])
    for _ in range(14):
        x, y = rng.randint(20, W - 20), rng.randint(60, 180)
        draw.ellipse((x - 2, y - 2, x + 2, y + 2), fill=rgb("#d8f080"))
    draw.rectangle((0, 200, W, H), fill=p["earth"])
    draw.rectangle((0, 200, W, 206), fill=p["grass"])
    hero(image, 240, 202)


# ---------------------------------------------------------------- lab


def lab_building(image, draw, rng):
    p = LAB
    bands(draw, SKY_NIGHT)
    stars(draw, rng, 80, rgb("#8a90b0"), 150)
    ridge(draw, 200, 16, rgb("#1a2620"), 2)
    draw.rectangle((200, 110, 440, 200), fill=p["metal"])
    draw.chord((260, 60, 380, 160), 180, 360, fill=p["metal_light"])
    for x in range(215, 430, 40):
        draw.rectangle((x, 130, x + 24, 150), fill=p["screen_light"])
    draw.line((470, 200, 470, 120), fill=p["metal_dark"], width=6)
    draw.chord((430, 80, 510, 140), 20, 200, fill=p["metal_light"])
    draw.rectangle((0, 200, W, H), fill=rgb("#1a2620"))


def lab_inside(image, draw, rng):
    p = LAB
    bands(draw, [p["back_dark"], p["back"]])
    for x in (60, 150, 480, 570):
        draw.rectangle((x - 30, 60, x + 30, 70), fill=p["metal_dark"])
        draw.rectangle((x - 26, 70, x + 26, 190), fill=p["screen"])
        draw.line((x - 18, 80, x - 18, 180), fill=p["screen_light"], width=3)
        for k in range(3):
            by = rng.randint(90, 180)
            draw.ellipse((x + k * 6 - 4, by, x + k * 6 + 2, by + 6), outline=p["screen_light"])
        draw.rectangle((x - 30, 190, x + 30, 200), fill=p["metal_dark"])
    draw.rectangle((250, 40, 390, 120), fill=p["back_dark"], outline=p["metal_light"], width=4)
    for k, y in enumerate(range(56, 110, 14)):
        draw.line((266, y, 300 + (k * 37) % 70, y), fill=p["screen_light"], width=3)
    draw.rectangle((0, 200, W, H), fill=p["metal"])
    draw.rectangle((0, 200, W, 206), fill=p["metal_light"])
    hero(image, 320, 202)
    npc(image, "tinkerer", 400, 202, flip=True)


# ---------------------------------------------------------------- factory


def factory_skyline(image, draw, rng):
    p = FACTORY
    bands(draw, [rgb("#3a2420"), rgb("#5a3224"), rgb("#8a4a28"), rgb("#b86a30")], 0, 200)
    for x, h in ((80, 120), (150, 150), (420, 130), (500, 170)):
        draw.rectangle((x, 200 - h, x + 30, 200), fill=p["back_dark"])
        # Smoke puffs that grow, drift right and thin out.
        for k in range(4):
            r, cx, cy = 14 + k * 8, x + 15 + k * 18, 200 - h - 30 - k * 22
            draw.ellipse((cx - r, cy - r / 2, cx + r, cy + r / 2), fill=rgb("#6a5a58", 200 - k * 40))
    draw.rectangle((40, 150, 600, 200), fill=p["back"])
    for x in range(40, 600, 40):
        draw.polygon([(x, 150), (x + 40, 150), (x + 40, 125)], fill=p["back"])
        draw.rectangle((x + 10, 165, x + 26, 180), fill=p["glow"])
    draw.rectangle((0, 200, W, H), fill=p["steel_dark"])


def factory_floor(image, draw, rng):
    p = FACTORY
    bands(draw, [p["back_dark"], p["back"]])
    for cx, cy, r in ((120, 80, 50), (200, 50, 30), (540, 90, 60)):
        for k in range(10):
            a = k * math.pi / 5
            draw.rectangle((cx + (r + 4) * math.cos(a) - 8, cy + (r + 4) * math.sin(a) - 8,
                            cx + (r + 4) * math.cos(a) + 8, cy + (r + 4) * math.sin(a) + 8), fill=p["girder"])
        draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=p["girder"])
        draw.ellipse((cx - r / 3, cy - r / 3, cx + r / 3, cy + r / 3), fill=p["back_dark"])
    draw.rectangle((0, 170, W, 190), fill=p["steel"])
    for x in range(0, W, 24):
        draw.ellipse((x, 184, x + 12, 196), fill=p["steel_dark"])
    for x in (60, 180, 460, 580):
        draw.rectangle((x, 130, x + 40, 170), fill=p["rust"], outline=p["rust_dark"], width=3)
    draw.rectangle((0, 196, W, H), fill=p["steel_dark"])
    hero(image, 320, 172)


# ---------------------------------------------------------------- sewer


def sewer_street(image, draw, rng):
    p = SEWER
    bands(draw, SKY_NIGHT, 0, 190)
    for x in range(0, W, 90):
        h = rng.randint(60, 140)
        draw.rectangle((x, 190 - h, x + 80, 190), fill=rgb("#1a1e2a"))
        for wy in range(190 - h + 12, 180, 24):
            for wx in range(x + 10, x + 70, 20):
                if rng.random() < 0.4:
                    draw.rectangle((wx, wy, wx + 8, wy + 10), fill=rgb("#c8b070"))
    draw.rectangle((0, 190, W, H), fill=rgb("#2e3036"))
    draw.ellipse((300, 200, 400, 224), fill=p["back_dark"])
    draw.ellipse((410, 196, 500, 218), fill=p["iron_light"])
    draw.line((560, 190, 560, 80), fill=p["iron"], width=5)
    draw.polygon([(540, 80), (580, 80), (570, 70), (550, 70)], fill=p["iron_light"])
    draw.polygon([(545, 80), (575, 80), (600, 190), (520, 190)], fill=rgb("#c8b070", 40))
    hero(image, 240, 194, HERO_WALK)


def sewer_tunnel(image, draw, rng):
    p = SEWER
    draw.rectangle((0, 0, W, H), fill=p["back_dark"])
    draw.chord((20, 10, 620, 400), 180, 360, fill=p["back"])
    for y in range(20, 210, 16):
        draw.line((0, y, W, y), fill=p["mortar"])
    for x in (120, 520):
        draw.rectangle((x, 0, x + 24, 190), fill=p["pipe"])
        draw.rectangle((x - 4, 60, x + 28, 70), fill=p["pipe_dark"])
    draw.rectangle((0, 190, W, H), fill=p["slime_dark"])
    for x in range(0, W, 40):
        draw.line((x, 210, x + 20, 210), fill=p["slime_light"], width=2)
    draw.rectangle((0, 180, 260, 192), fill=p["stone"])
    draw.rectangle((0, 180, 260, 184), fill=p["slime"])
    hero(image, 180, 182)


# ---------------------------------------------------------------- military base


def military_gate(image, draw, rng):
    p = MILITARY
    bands(draw, SKY_NIGHT, 0, 200)
    stars(draw, rng, 50, rgb("#8a90b0"), 120)
    draw.polygon([(470, 60), (300, 200), (420, 200)], fill=rgb("#d8d8a0", 50))
    draw.rectangle((440, 40, 500, 70), fill=p["olive"])
    for x in (445, 495):
        draw.line((x, 70, x - 10 + (x - 445) // 2, 200), fill=p["olive_dark"], width=5)
    draw.rectangle((462, 48, 478, 60), fill=rgb("#e8e8b0"))
    for x in range(0, W, 8):
        draw.line((x, 150, x, 200), fill=p["wire"])
    draw.line((0, 150, W, 150), fill=p["wire"], width=2)
    for x in range(0, W, 60):
        draw.line((x, 140, x, 200), fill=p["steel_dark"], width=4)
    draw.rectangle((0, 200, W, H), fill=p["concrete_dark"])
    hero(image, 200, 202)


def military_hangar(image, draw, rng):
    p = MILITARY
    bands(draw, [rgb("#3a4a5a"), rgb("#5a6a70"), rgb("#7a8478")], 0, 200)
    draw.chord((120, 60, 460, 340), 180, 360, fill=p["olive"])
    draw.chord((180, 110, 400, 340), 180, 360, fill=p["back_dark"])
    draw.line((520, 200, 520, 120), fill=p["steel"], width=6)
    draw.chord((480, 70, 580, 150), 200, 20, fill=p["steel_light"])
    for x, y in ((40, 170), (80, 170), (60, 140)):
        draw.rectangle((x, y, x + 36, y + 30), fill=p["crate"], outline=p["crate_dark"], width=3)
    draw.rectangle((0, 200, W, H), fill=p["concrete"])
    hero(image, 290, 202, HERO_WALK)


# ---------------------------------------------------------------- temple


def temple_pyramid(image, draw, rng):
    p = TEMPLE
    bands(draw, [rgb("#e0a860"), rgb("#e8b870"), rgb("#f0c880")], 0, 190)
    draw.ellipse((90, 40, 150, 100), fill=rgb("#f8e0a0"))
    for k in range(6):
        w = 300 - k * 44
        draw.rectangle((320 - w / 2, 190 - (k + 1) * 22, 320 + w / 2, 190 - k * 22), fill=p["stone"], outline=p["seam"])
    draw.rectangle((300, 190 - 6 * 22 - 20, 340, 190 - 6 * 22), fill=p["stone_dark"])
    draw.rectangle((312, 160, 328, 190), fill=p["carve"])
    for x in range(-20, W, 50):
        if 150 < x < 490:
            continue
        h = rng.randint(60, 110)
        draw.line((x, 200, x + 10, 200 - h), fill=p["wood"], width=6)
        draw.ellipse((x - 30, 190 - h - 20, x + 50, 200 - h + 10), fill=p["vine"])
    draw.rectangle((0, 190, W, H), fill=p["vine"])


def temple_chamber(image, draw, rng):
    p = TEMPLE
    bands(draw, [p["back_dark"], p["back"]])
    for x in (80, 560):
        draw.rectangle((x - 24, 30, x + 24, 200), fill=p["back_light"])
        draw.rectangle((x - 30, 30, x + 30, 44), fill=p["stone_dark"])
        draw.polygon([(x - 8, 100), (x, 76), (x + 8, 100)], fill=p["flame"])
        draw.ellipse((x - 40, 60, x + 40, 140), fill=p["flame"][:3] + (40,))
    draw.rectangle((240, 150, 400, 200), fill=p["stone"], outline=p["seam"], width=3)
    draw.rectangle((290, 80, 350, 150), fill=p["jade"])
    draw.rectangle((302, 100, 312, 110), fill=p["jade_dark"])
    draw.rectangle((328, 100, 338, 110), fill=p["jade_dark"])
    draw.rectangle((0, 200, W, H), fill=p["stone_dark"])
    hero(image, 180, 202)


# ---------------------------------------------------------------- dream


def dream_island(image, draw, rng):
    p = DREAM
    bands(draw, [p["sky_dark"], p["sky"], p["sky_light"], p["pink_light"]], 0, 150)
    draw.ellipse((460, 60, 540, 140), fill=p["pink"])
    for cx, cy in ((120, 50), (330, 80)):
        for dx, r in ((-30, 18), (0, 26), (30, 18)):
            draw.ellipse((cx + dx - r, cy - r, cx + dx + r, cy + r), fill=p["cloud"])
    draw.rectangle((0, 150, W, H), fill=p["sea"])
    for x in range(0, W, 50):
        draw.arc((x, 170, x + 30, 186), 200, 340, fill=p["sea_light"], width=3)
    draw.chord((260, 160, 540, 240), 180, 360, fill=p["sand"])
    draw.line((400, 200, 420, 110), fill=p["sand_dark"], width=8)
    for a0 in (150, 200, 260, 320, 10):
        a = math.radians(a0)
        draw.line((420, 110, 420 + 60 * math.cos(a), 110 + 30 * math.sin(a) + 14), fill=p["palm"], width=8)
    hero(image, 330, 172, scale=3)


def dream_bath(image, draw, rng):
    p = DREAM
    draw.rectangle((0, 0, W, H), fill=p["tile_light"])
    for x in range(0, W, 32):
        draw.line((x, 0, x, H), fill=p["tile"])
    for y in range(0, H, 32):
        draw.line((0, y, W, y), fill=p["tile"])
    draw.rounded_rectangle((60, 120, 580, 230), 40, fill=p["pink"], outline=p["pink_dark"], width=6)
    draw.rectangle((80, 130, 560, 150), fill=p["sea"])
    for _ in range(30):
        x, y, r = rng.randint(80, 560), rng.randint(80, 150), rng.randint(6, 20)
        draw.ellipse((x - r, y - r, x + r, y + r), fill=p["bubble"], outline=p["pink_dark"])
    duck, beak = rgb("#f0d860"), rgb("#f09a40")
    draw.ellipse((360, 80, 470, 140), fill=duck)
    draw.ellipse((420, 40, 480, 96), fill=duck)
    draw.polygon([(476, 66), (500, 72), (476, 80)], fill=beak)
    draw.ellipse((452, 56, 460, 64), fill=rgb("#2a2a30"))
    hero(image, 230, 132, HERO_JUMP, scale=3)


# ---------------------------------------------------------------- fortress


def fortress_crag(image, draw, rng):
    p = FORTRESS
    bands(draw, [p["back_dark"], rgb("#1a1420"), rgb("#2a1a24")])
    draw.line((100, 0, 120, 40, 100, 60, 130, 110), fill=rgb("#c8c0e0"), width=3)
    draw.polygon([(180, H), (240, 150), (420, 140), (480, H)], fill=p["metal_dark"])
    for x, h in ((240, 110), (300, 150), (370, 120), (420, 90)):
        draw.rectangle((x, 150 - h, x + 40, 150), fill=p["metal"])
        draw.polygon([(x - 4, 150 - h), (x + 20, 130 - h), (x + 44, 150 - h)], fill=p["metal_light"])
        for wy in range(150 - h + 14, 140, 22):
            draw.rectangle((x + 16, wy, x + 24, wy + 8), fill=p["lamp"])
    draw.rectangle((0, 215, W, H), fill=p["back"])
    hero(image, 560, 217, flip=True)


def fortress_robot(image, draw, rng):
    p = FORTRESS
    bands(draw, [p["back_dark"], p["back"]])
    draw.rectangle((220, 20, 420, 110), fill=p["metal"], outline=p["metal_light"], width=5)
    draw.rectangle((260, 50, 300, 70), fill=p["lamp"])
    draw.rectangle((340, 50, 380, 70), fill=p["lamp"])
    draw.ellipse((230, 30, 330, 90), fill=p["lamp_glow"])
    draw.ellipse((310, 30, 410, 90), fill=p["lamp_glow"])
    for x in range(270, 380, 20):
        draw.rectangle((x, 88, x + 12, 100), fill=p["metal_dark"])
    draw.rectangle((180, 120, 460, H), fill=p["metal_dark"], outline=p["metal_light"], width=5)
    draw.rectangle((300, 140, 340, 180), fill=p["lamp_dark"])
    draw.rectangle((100, 130, 170, 200), fill=p["metal"], outline=p["metal_light"], width=4)
    draw.rectangle((470, 130, 540, 200), fill=p["metal"], outline=p["metal_light"], width=4)
    draw.rectangle((0, 220, W, H), fill=p["back_light"])
    hero(image, 60, 222)


# ---------------------------------------------------------------- the end


def ending_home(image, draw, rng):
    bands(draw, SKY_NIGHT)
    stars(draw, rng, 100, STATION["star"])
    planet(draw, 320, 300, 150, rgb("#4a6aa0"), rgb("#8a7ab0"))
    for cx, cy, colour in ((140, 60, CYAN), (500, 50, GOLD), (560, 120, rgb("#c070d0")), (90, 140, rgb("#58d07a"))):
        for k in range(12):
            a = k * math.pi / 6
            draw.line((cx + 8 * math.cos(a), cy + 8 * math.sin(a), cx + 30 * math.cos(a), cy + 30 * math.sin(a)),
                      fill=colour, width=3)
    hero(image, 320, 180, HERO_JUMP)


def ending_friends(image, draw, rng):
    p = STATION
    bands(draw, [p["back"], p["back_light"]], 0, 200)
    for x in range(30, W, 120):
        draw.rounded_rectangle((x, 30, x + 90, 110), 14, fill=p["glass"], outline=p["hull_light"], width=4)
    for _ in range(30):
        x, y = rng.randint(0, W), rng.randint(0, 180)
        colour = rng.choice((CYAN, GOLD, rgb("#c070d0"), rgb("#58d07a")))
        draw.rectangle((x, y, x + 5, y + 3), fill=colour)
    draw.rectangle((0, 200, W, H), fill=p["hull"])
    draw.rectangle((0, 200, W, 206), fill=p["hull_light"])
    npc(image, "guide", 140, 202)
    npc(image, "caretaker", 220, 202)
    hero(image, 320, 202)
    npc(image, "tinkerer", 420, 202, flip=True)
    npc(image, "collector", 500, 202, flip=True)


PICTURES = [
    ("station_orbit", station_orbit), ("station_hub", station_hub),
    ("cave_entrance", cave_entrance), ("cave_depths", cave_depths),
    ("forest_edge", forest_edge), ("forest_glade", forest_glade),
    ("lab_building", lab_building), ("lab_inside", lab_inside),
    ("factory_skyline", factory_skyline), ("factory_floor", factory_floor),
    ("sewer_street", sewer_street), ("sewer_tunnel", sewer_tunnel),
    ("military_gate", military_gate), ("military_hangar", military_hangar),
    ("temple_pyramid", temple_pyramid), ("temple_chamber", temple_chamber),
    ("dream_island", dream_island), ("dream_bath", dream_bath),
    ("fortress_crag", fortress_crag), ("fortress_robot", fortress_robot),
    ("ending_home", ending_home), ("ending_friends", ending_friends),
]


def main():
    for name, paint in PICTURES:
        picture(paint, name)


if __name__ == "__main__":
    main()
