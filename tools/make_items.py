#!/usr/bin/python3
"""Draws the campaign's item sheets with Pillow, into data/base/gfx/items.

Items are things to pick up, so they glint and move a little in their
frames; none of them is red, which the game keeps for what kills. Each
cartridge has its game's colour and a picture of the game on its label.
"""

import math

from make_images import frames, save

OUTLINE = (28, 30, 36, 255)
SHELL = (120, 122, 136, 255)
SHELL_LIGHT = (156, 158, 172, 255)
SHELL_DARK = (84, 86, 98, 255)
GLINT = (236, 236, 244, 255)
DARK = (34, 34, 44, 255)
LIGHT = (240, 236, 220, 255)

# The label pictures, drawn in the 6x6 square from (x, y).
def brickout(draw, x, y):
    for row, colour in enumerate(((120, 52, 20, 255), (250, 200, 140, 255))):
        for col in range(3):
            draw.line((x + col * 2, y + row, x + col * 2 + 1, y + row), fill=colour if col % 2 else DARK)
    draw.point((x + 3, y + 3), fill=LIGHT)
    draw.line((x + 1, y + 5, x + 4, y + 5), fill=DARK)


def hexagon(draw, x, y):
    points = [(x + 2.5 + 2.6 * math.cos(k * math.pi / 3), y + 2.5 + 2.6 * math.sin(k * math.pi / 3)) for k in range(6)]
    draw.polygon(points, outline=LIGHT)
    draw.point((x + 2, y + 2), fill=DARK)


def race(draw, x, y):
    # A chequered flag.
    for row in range(4):
        for col in range(4):
            draw.point((x + 1 + col, y + row), fill=LIGHT if (row + col) % 2 == 0 else DARK)
    draw.line((x, y, x, y + 5), fill=DARK)


def snake(draw, x, y):
    draw.line((x, y + 1, x + 4, y + 1), fill=DARK)
    draw.line((x + 4, y + 1, x + 4, y + 3), fill=DARK)
    draw.line((x + 1, y + 3, x + 4, y + 3), fill=DARK)
    draw.line((x + 1, y + 3, x + 1, y + 5), fill=DARK)
    draw.point((x + 5, y + 5), fill=(250, 200, 140, 255))


def simon(draw, x, y):
    quarters = ((90, 200, 90, 255), (210, 70, 70, 255), (80, 130, 230, 255), (230, 210, 80, 255))
    for k, colour in enumerate(quarters):
        draw.pieslice((x, y, x + 5, y + 5), k * 90, k * 90 + 90, fill=colour)


def tetris(draw, x, y):
    # A T piece landed beside an L piece.
    for cx, cy in ((0, 5), (1, 5), (2, 5), (1, 4)):
        draw.point((x + cx, y + cy), fill=DARK)
    for cx, cy in ((4, 3), (4, 4), (4, 5), (3, 5)):
        draw.point((x + cx, y + cy), fill=LIGHT)
    draw.point((x + 2, y), fill=LIGHT)
    draw.point((x + 2, y + 1), fill=LIGHT)


# (file name, label colour, picture): one cartridge per arcade game.
CARTRIDGES = [
    ("cart_brickout", (228, 132, 48, 255), brickout),
    ("cart_hexagon", (138, 90, 208, 255), hexagon),
    ("cart_race", (58, 106, 208, 255), race),
    ("cart_snake", (74, 160, 74, 255), snake),
    ("cart_simon", (52, 52, 64, 255), simon),
    ("cart_tetris", (208, 90, 160, 255), tetris),
]


def cartridge_sheet(label, picture):
    # 16x16, four frames: a glint runs across the shell.
    def paint(draw, i):
        draw.polygon([(2, 1), (11, 1), (13, 3), (13, 14), (2, 14)], fill=SHELL, outline=OUTLINE)
        draw.line((3, 2, 10, 2), fill=SHELL_LIGHT)
        draw.rectangle((4, 4, 11, 10), fill=label, outline=SHELL_DARK)
        picture(draw, 5, 4)
        draw.rectangle((3, 12, 12, 14), fill=SHELL_DARK, outline=OUTLINE)
        for x in range(4, 12, 2):
            draw.point((x, 13), fill=DARK)
        glint = 3 + i * 2
        draw.line((glint, 11, glint + 3, 3), fill=GLINT[:3] + (140,))
    return frames(4, 16, 16, paint)


FRESHENERS = [
    # (file name, can, can light, can dark, mist, the flower or fruit on the label)
    ("freshener_lavender", (140, 100, 200, 255), (180, 150, 230, 255), (92, 64, 140, 255), (200, 170, 240), "flower"),
    ("freshener_citrus", (232, 150, 52, 255), (248, 196, 110, 255), (168, 98, 30, 255), (200, 230, 120), "fruit"),
]


def freshener_sheet(can, light, dark, mist, emblem):
    # 16x16, four frames: a spray can puffing its scent up and away.
    def paint(draw, i):
        draw.rectangle((4, 5, 11, 15), fill=can, outline=OUTLINE)
        draw.line((5, 6, 5, 14), fill=light)
        draw.rectangle((5, 2, 10, 4), fill=SHELL, outline=OUTLINE)
        draw.rectangle((9, 1, 11, 2), fill=SHELL_DARK)
        draw.ellipse((6, 8, 10, 12), fill=LIGHT)
        if emblem == "flower":
            for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0)):
                draw.point((8 + dx, 10 + dy), fill=dark)
        else:
            draw.pieslice((6, 8, 10, 12), 180, 360, fill=can)
            draw.line((8, 8, 8, 10), fill=LIGHT)
        for k in range(3):
            step = (i + k * 2) % 6
            x, y = 12 + step, 2 - step * 0.5
            alpha = max(0, 220 - step * 40)
            draw.ellipse((x - 1, y - 1, x + 1, y + 1), fill=mist + (alpha,))
        draw.line((4, 15, 11, 15), fill=dark)
    return frames(4, 16, 16, paint)


def mattress():
    # 24x16, two frames: a striped mattress that springs a little.
    ticking = (176, 184, 226, 255)
    stripe = (132, 144, 200, 255)
    seam = (96, 104, 156, 255)

    def paint(draw, i):
        top = 5 + i
        draw.rounded_rectangle((1, top, 22, 14), 3, fill=ticking, outline=OUTLINE)
        for x in range(4, 21, 4):
            draw.line((x, top + 1, x, 13), fill=stripe)
        draw.line((2, top + 2, 21, top + 2), fill=seam)
        for x in (6, 12, 18):
            draw.point((x, top + 5 - i), fill=seam)
        draw.rectangle((3, 15, 5, 15), fill=OUTLINE)
        draw.rectangle((18, 15, 20, 15), fill=OUTLINE)
    return frames(2, 24, 16, paint)


def flux_capacitor():
    # 16x16, four frames: three tubes meet in a Y and a glow runs to the middle.
    box = (70, 72, 84, 255)
    window = (24, 22, 34, 255)
    tube = (110, 90, 130, 255)
    glow = (255, 112, 208)
    core = (255, 220, 246, 255)
    ends = [(3, 3), (12, 3), (7.5, 13)]

    def paint(draw, i):
        draw.rectangle((0, 0, 15, 15), fill=box, outline=OUTLINE)
        draw.rectangle((2, 2, 13, 14), fill=window)
        for end in ends:
            draw.line((end, (7.5, 8)), fill=tube, width=2)
        t = 1 - i / 4
        for ex, ey in ends:
            x, y = 7.5 + (ex - 7.5) * t, 8 + (ey - 8) * t
            draw.ellipse((x - 1.5, y - 1.5, x + 1.5, y + 1.5), fill=glow + (230,))
        draw.ellipse((5.5, 6, 9.5, 10), fill=glow + (160 + i * 25,))
        draw.ellipse((6.5, 7, 8.5, 9), fill=core)
    return frames(4, 16, 16, paint)


DOLLAR = (" # ", "###", "#  ", "###", "  #", "###", " # ")


def money_bag():
    # 16x16, two frames: a tied sack that wobbles.
    sack = (176, 138, 90, 255)
    sack_light = (206, 170, 120, 255)
    sack_dark = (128, 96, 58, 255)
    mark = (70, 150, 70, 255)

    def paint(draw, i):
        lean = i
        draw.ellipse((2 + lean, 5, 13 + lean, 15), fill=sack, outline=OUTLINE)
        draw.polygon([(5 + lean, 6), (10 + lean, 6), (9 + lean, 3), (6 + lean, 3)], fill=sack, outline=OUTLINE)
        draw.line((5 + lean, 5, 10 + lean, 5), fill=sack_dark, width=2)
        draw.arc((3 + lean, 6, 12 + lean, 14), 150, 240, fill=sack_light)
        for row, line in enumerate(DOLLAR):
            for col, mark_here in enumerate(line):
                if mark_here == "#":
                    draw.point((6 + lean + col, 7 + row), fill=mark)
    return frames(2, 16, 16, paint)


def banknote():
    # 16x16, four frames: a note fluttering in the air.
    paper = (120, 188, 110, 255)
    paper_dark = (70, 130, 70, 255)
    ink = (40, 90, 50, 255)
    lifts = [0, 1, 2, 1]

    def paint(draw, i):
        lift = lifts[i]
        points = [(1, 5 + lift), (14, 5 - lift), (14, 11 - lift), (1, 11 + lift)]
        draw.polygon(points, fill=paper, outline=ink)
        draw.ellipse((6, 6, 9, 10), outline=ink)
        draw.point((3, 6 + lift), fill=paper_dark)
        draw.point((12, 9 - lift), fill=paper_dark)
    return frames(4, 16, 16, paint)


def main():
    for name, label, picture in CARTRIDGES:
        save(cartridge_sheet(label, picture), "items", name + ".png")
    for name, can, light, dark, mist, emblem in FRESHENERS:
        save(freshener_sheet(can, light, dark, mist, emblem), "items", name + ".png")
    save(mattress(), "items", "mattress.png")
    save(flux_capacitor(), "items", "flux_capacitor.png")
    save(money_bag(), "items", "money_bag.png")
    save(banknote(), "items", "banknote.png")


if __name__ == "__main__":
    main()
