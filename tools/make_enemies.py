#!/usr/bin/python3
"""Draws the enemies and their shots with Pillow, into data/base/gfx/enemies.

Every enemy is red-bodied with a yellow eye, so a hazard reads as one at a
glance; the shape tells the kind. Frames face right (the game mirrors them);
a cannon's frames point up (the game turns them toward the aim).
"""

import math

from make_images import frames, save

RED = (216, 56, 56, 255)
RED_DARK = (150, 32, 40, 255)
OUTLINE = (40, 16, 20, 255)
EYE = (255, 224, 64, 255)
PUPIL = (40, 16, 20, 255)
STEEL = (120, 128, 140, 255)
SMOKE = (200, 200, 200, 255)
ORANGE = (255, 150, 40, 255)
GREEN = (120, 220, 90, 255)


def rect(draw, box, fill):
    draw.rectangle(box, fill=fill, outline=OUTLINE)


def eye(draw, x, y, look=1):
    draw.ellipse((x - 2, y - 2, x + 2, y + 2), fill=EYE, outline=OUTLINE)
    draw.point((x + look, y), fill=PUPIL)


def crawler(draw, i):
    # 16x12, two frames: legs apart and together. Frame 0 idles.
    draw.ellipse((1, 1, 14, 10), fill=RED, outline=OUTLINE)
    eye(draw, 11, 5)
    for x in (3, 7, 11):
        shift = 1 if (i + x) % 2 else -1
        draw.line((x, 9, x + shift, 11), fill=OUTLINE)


def floater(draw, i):
    # 16x16: a bulb that pulses its fins; frame 0 idles, 1-2 move.
    draw.ellipse((2, 2, 13, 13), fill=RED, outline=OUTLINE)
    eye(draw, 9, 7)
    fin = 2 + (i % 2)
    draw.polygon([(2, 8), (0, 8 - fin), (0, 8 + fin)], fill=RED_DARK, outline=OUTLINE)


def follower(draw, i):
    # 12x12: a spiky ball whose spikes turn.
    draw.ellipse((2, 2, 9, 9), fill=RED_DARK, outline=OUTLINE)
    for k in range(6):
        a = (k + i * 0.5) * math.pi / 3
        draw.line((6 + 3 * math.cos(a), 6 + 3 * math.sin(a), 6 + 6 * math.cos(a), 6 + 6 * math.sin(a)), fill=OUTLINE)
    eye(draw, 7, 6)


def cannon(draw, i):
    # 16x16, pointing up; the muzzle glows in frame 1.
    rect(draw, (2, 9, 13, 15), STEEL)
    rect(draw, (5, 1, 10, 10), RED)
    if i:
        draw.rectangle((6, 0, 9, 2), fill=ORANGE)
    eye(draw, 8, 12)


SNIPER_AIMS = [(-90), (-45), (0), (45), (90)]


def sniper(draw, i):
    # 16x16, five frames: the gun up, diagonally up, ahead, diagonally down, down.
    draw.ellipse((2, 3, 11, 13), fill=RED, outline=OUTLINE)
    eye(draw, 8, 7)
    a = math.radians(SNIPER_AIMS[i])
    draw.line((7, 8, 7 + 8 * math.cos(a), 8 + 8 * math.sin(a)), fill=STEEL, width=2)


def jumper(draw, i):
    # 14x14, three frames: crouched, jumping (legs out), falling (arms up).
    top = 4 if i == 0 else 1
    draw.ellipse((2, top, 11, top + 9), fill=RED, outline=OUTLINE)
    eye(draw, 8, top + 4)
    if i == 1:
        draw.line((4, top + 9, 2, 13), fill=OUTLINE)
        draw.line((9, top + 9, 11, 13), fill=OUTLINE)
    elif i == 2:
        draw.line((3, top + 3, 0, top), fill=OUTLINE)
        draw.line((10, top + 3, 13, top), fill=OUTLINE)
    else:
        draw.line((3, 13, 10, 13), fill=OUTLINE)


def leveler(draw, i):
    # 16x16: a hovering turret with a blinking light.
    rect(draw, (2, 4, 13, 12), RED)
    rect(draw, (11, 7, 15, 9), STEEL)
    eye(draw, 6, 8)
    draw.point((7, 2), fill=EYE if i else OUTLINE)


def bouncer(draw, i):
    # 16x12: a flat slab with teeth; frame 1 bares them.
    rect(draw, (0, 2, 15, 11), RED)
    eye(draw, 11, 6)
    for x in range(2, 14, 3):
        draw.polygon([(x, 11), (x + 1, 11 - 1 - i), (x + 2, 11)], fill=(255, 255, 255, 255))


def thrower(draw, i):
    # 14x16: a squat shape with a raised arm in frame 1.
    draw.ellipse((1, 5, 12, 15), fill=RED, outline=OUTLINE)
    eye(draw, 8, 9)
    if i:
        draw.line((10, 7, 13, 1), fill=OUTLINE, width=2)
    else:
        draw.line((10, 9, 13, 6), fill=OUTLINE, width=2)


def sentry(draw, i):
    # 12x16: a post with a turning eye.
    rect(draw, (3, 2, 8, 15), RED_DARK)
    eye(draw, 6, 5, look=1 if i else -1)


def ball(draw, i):
    # 8x8: a dark ball with a fuse spark.
    draw.ellipse((1, 1, 6, 6), fill=OUTLINE, outline=STEEL)
    draw.point((5 - i, 2), fill=ORANGE)


def bullet(draw, i):
    # 6x4, pointing right.
    draw.rectangle((0, 1, 4, 2), fill=EYE if i else ORANGE)
    draw.point((5, 1), fill=(255, 255, 255, 255))


def bolt(draw, i):
    # 6x6: a green spark.
    r = 2 + i * 0.5
    draw.ellipse((3 - r, 3 - r, 2 + r, 2 + r), fill=GREEN)


def grenade(draw, i):
    # 8x8: a rounded grenade whose pin light blinks.
    draw.ellipse((1, 2, 6, 7), fill=(90, 110, 60, 255), outline=OUTLINE)
    draw.point((4, 1), fill=ORANGE if i else SMOKE)


def shard(draw, i):
    # 4x4: a hot fragment.
    draw.rectangle((1, 1, 2, 2), fill=ORANGE if i else EYE)


def main():
    sheets = [
        ("crawler", 2, 16, 12, crawler), ("floater", 3, 16, 16, floater), ("follower", 2, 12, 12, follower),
        ("cannon", 2, 16, 16, cannon), ("sniper", 5, 16, 16, sniper), ("jumper", 3, 14, 14, jumper),
        ("leveler", 2, 16, 16, leveler), ("bouncer", 2, 16, 12, bouncer), ("thrower", 2, 14, 16, thrower),
        ("sentry", 2, 12, 16, sentry), ("ball", 2, 8, 8, ball), ("bullet", 2, 6, 4, bullet), ("bolt", 2, 6, 6, bolt),
        ("grenade", 2, 8, 8, grenade), ("shard", 2, 4, 4, shard),
    ]
    for name, count, w, h, paint in sheets:
        save(frames(count, w, h, paint), "enemies", name + ".png")


if __name__ == "__main__":
    main()
