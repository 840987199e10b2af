#!/usr/bin/python3
"""Draws the sheets of the map objects with Pillow, into data/base/gfx/objects.

One frame is the object's collision box, so the frames have even sizes (a
breaking block flies apart in quarters). Money is gold; hazards stay red;
the blocks take the lab's metal so they read as solid against both themes.
"""

from make_images import frames, save

OUTLINE = (28, 30, 36, 255)
GOLD = (250, 204, 84, 255)
GOLD_LIGHT = (255, 240, 170, 255)
GOLD_DARK = (186, 132, 38, 255)
METAL = (94, 106, 116, 255)
METAL_LIGHT = (125, 138, 148, 255)
METAL_DARK = (67, 76, 84, 255)
RIVET = (154, 166, 176, 255)
STRIPE = (216, 176, 48, 255)
FIELD = (138, 108, 255, 255)
FIELD_LIGHT = (192, 176, 255, 255)
FIELD_DARK = (86, 64, 170, 255)
BRICK = (150, 96, 72, 255)
BRICK_LIGHT = (184, 124, 96, 255)
BRICK_DARK = (104, 64, 48, 255)
SAND = (204, 176, 120, 255)
SAND_LIGHT = (228, 208, 160, 255)
SAND_DARK = (150, 124, 80, 255)
GREEN = (90, 208, 90, 255)
GREEN_LIGHT = (170, 240, 160, 255)
GREEN_DARK = (47, 138, 58, 255)
RED = (224, 58, 58, 255)
RED_LIGHT = (255, 140, 120, 255)
RED_DARK = (138, 32, 32, 255)
GREY = (120, 120, 128, 255)
GREY_DARK = (80, 80, 88, 255)


def plate(draw, box, fill, light, dark):
    """A bevelled box: light on the top and left, dark on the bottom and right."""
    x0, y0, x1, y1 = box
    draw.rectangle(box, fill=fill, outline=OUTLINE)
    draw.line((x0 + 1, y0 + 1, x1 - 1, y0 + 1), fill=light)
    draw.line((x0 + 1, y0 + 1, x0 + 1, y1 - 1), fill=light)
    draw.line((x0 + 1, y1 - 1, x1 - 1, y1 - 1), fill=dark)
    draw.line((x1 - 1, y0 + 1, x1 - 1, y1 - 1), fill=dark)


def coin():
    # A coin turning about its upright axis.
    widths = [6, 5, 3, 1, 3, 5]

    def paint(draw, i):
        w = widths[i]
        draw.ellipse((8 - w, 2, 7 + w, 13), fill=GOLD, outline=GOLD_DARK)
        if w > 2:
            draw.ellipse((9 - w, 4, 6 + w, 11), outline=GOLD_LIGHT)
        draw.line((8, 5, 8, 10), fill=GOLD_DARK if w > 1 else GOLD_LIGHT)
    save(frames(6, 16, 16, paint), "objects", "coin.png")


def platform():
    def paint(draw, i):
        plate(draw, (0, 0, 31, 7), METAL, METAL_LIGHT, METAL_DARK)
        for x in range(4, 28, 6):
            draw.line((x, 2, x + 3, 5), fill=STRIPE)
        draw.point((2, 3), fill=RIVET)
        draw.point((29, 3), fill=RIVET)
    save(frames(1, 32, 8, paint), "objects", "platform.png")


def solid():
    def paint(draw, i):
        plate(draw, (0, 0, 15, 15), METAL, METAL_LIGHT, METAL_DARK)
        draw.line((3, 3, 12, 12), fill=METAL_DARK)
        draw.line((3, 12, 12, 3), fill=METAL_DARK)
        for x, y in ((3, 3), (12, 3), (3, 12), (12, 12)):
            draw.point((x, y), fill=RIVET)
    save(frames(1, 16, 16, paint), "objects", "block_solid.png")


def antigrav():
    # Arrows up and down that glow in turn.
    def paint(draw, i):
        plate(draw, (0, 0, 15, 15), FIELD_DARK, FIELD, OUTLINE)
        up = FIELD_LIGHT if i < 2 else FIELD
        down = FIELD if i < 2 else FIELD_LIGHT
        draw.polygon([(8, 2), (12, 6), (4, 6)], fill=up)
        draw.polygon([(8, 13), (12, 9), (4, 9)], fill=down)
    save(frames(4, 16, 16, paint), "objects", "block_antigrav.png")


def bricks(draw, fill, light, dark):
    draw.rectangle((0, 0, 15, 15), fill=fill, outline=OUTLINE)
    for y in (5, 10):
        draw.line((1, y, 14, y), fill=dark)
    for x, y0, y1 in ((7, 1, 4), (4, 6, 9), (11, 6, 9), (7, 11, 14)):
        draw.line((x, y0, x, y1), fill=dark)
    draw.line((1, 1, 6, 1), fill=light)
    draw.line((8, 1, 14, 1), fill=light)


def breakable():
    def paint(draw, i):
        bricks(draw, BRICK, BRICK_LIGHT, BRICK_DARK)
        draw.line((9, 6, 12, 9), fill=BRICK_DARK)
    save(frames(1, 16, 16, paint), "objects", "block_break.png")


def fragile():
    def paint(draw, i):
        bricks(draw, SAND, SAND_LIGHT, SAND_DARK)
        for x, y in ((3, 3), (12, 8), (6, 12), (10, 2)):
            draw.point((x, y), fill=SAND_DARK)
    save(frames(1, 16, 16, paint), "objects", "block_fragile.png")


def gate():
    # Bars between two rails: it closes the arena's way out.
    def paint(draw, i):
        plate(draw, (0, 0, 15, 3), METAL, METAL_LIGHT, METAL_DARK)
        plate(draw, (0, 28, 15, 31), METAL, METAL_LIGHT, METAL_DARK)
        for x in (2, 7, 12):
            draw.rectangle((x, 4, x + 1, 27), fill=RED, outline=RED_DARK)
            draw.line((x, 4, x, 27), fill=RED_LIGHT)
    save(frames(1, 16, 32, paint), "objects", "block_gate.png")


def timed():
    # It grows in from its outline; the last frame is how it looks while there.
    def paint(draw, i):
        if i == 3:
            plate(draw, (0, 0, 15, 15), GREEN, GREEN_LIGHT, GREEN_DARK)
            draw.rectangle((5, 5, 10, 10), outline=GREEN_DARK)
            return
        draw.rectangle((0, 0, 15, 15), outline=GREEN_DARK)
        inset = 6 - 2 * i
        draw.rectangle((inset, inset, 15 - inset, 15 - inset), fill=GREEN_DARK if i == 0 else GREEN)
    save(frames(4, 16, 16, paint), "objects", "block_yoku.png")


def button():
    # Frames: 0 switched off, 1 ready to be pressed, 2 pressed down.
    def paint(draw, i):
        draw.rectangle((1, 12, 14, 15), fill=METAL, outline=OUTLINE)
        if i == 2:
            draw.rectangle((4, 10, 11, 12), fill=RED_DARK, outline=OUTLINE)
            return
        cap, light = (GREY, GREY_DARK) if i == 0 else (RED, RED_LIGHT)
        draw.ellipse((3, 4, 12, 13), fill=cap, outline=OUTLINE)
        draw.rectangle((3, 9, 12, 12), fill=cap)
        draw.line((3, 9, 3, 12), fill=OUTLINE)
        draw.line((12, 9, 12, 12), fill=OUTLINE)
        draw.arc((5, 6, 9, 9), 180, 270, fill=light)
    save(frames(3, 16, 16, paint), "objects", "button.png")


def main():
    coin()
    platform()
    solid()
    antigrav()
    breakable()
    fragile()
    gate()
    timed()
    button()


if __name__ == "__main__":
    main()
