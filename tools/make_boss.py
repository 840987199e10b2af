#!/usr/bin/python3
"""Draws the main boss, its warnings, explosions and boulder, and the shots
of its attacks with Pillow, into data/base/gfx/boss.

The boss is a stone head with two fists. Every part is a 32x32 frame drawn
around the same centre: the head, and over it the eyes and the mouth, which
hold the animations of the attacks. The eyes sit 6 pixels either side of the
centre and 1 below it, the mouth 10 below it, where the shots leave. The
warning is white so that the game can tint it.
"""

import math

from make_images import frames, save

STONE = (120, 104, 150, 255)
STONE_LIGHT = (160, 144, 196, 255)
STONE_DARK = (72, 60, 96, 255)
DEAD = (70, 66, 76, 255)
DEAD_DARK = (44, 40, 50, 255)
OUTLINE = (28, 20, 40, 255)
WHITE = (255, 255, 255, 255)
PUPIL = (28, 20, 40, 255)
RED = (255, 90, 70, 255)
ORANGE = (255, 160, 40, 255)
YELLOW = (255, 230, 90, 255)
MAGENTA = (240, 90, 240, 255)
SMOKE = (150, 150, 150, 200)
ROCK = (130, 120, 110, 255)
ROCK_DARK = (90, 82, 76, 255)
RAINBOW = [(255, 70, 70, 255), (255, 170, 40, 255), (250, 240, 80, 255),
           (90, 220, 90, 255), (80, 160, 255, 255), (180, 100, 255, 255)]

# Frame centre; the eyes and the mouth as the game fires from them.
C = 16
EYES = ((C - 6, C + 1), (C + 6, C + 1))
MOUTH = (C, C + 10)


def head(draw, i):
    # Frames 0-1 idle (the brow glints), 2-3 dead (grey, cracked).
    dead = i >= 2
    body, dark = (DEAD, DEAD_DARK) if dead else (STONE, STONE_DARK)
    draw.rounded_rectangle((2, 1, 29, 30), radius=8, fill=body, outline=OUTLINE)
    draw.rectangle((5, 10, 26, 12), fill=dark)
    draw.polygon([(2, 6), (0, 0), (8, 3)], fill=dark, outline=OUTLINE)
    draw.polygon([(29, 6), (31, 0), (23, 3)], fill=dark, outline=OUTLINE)
    if dead:
        draw.line((12, 2, 15, 9, 13, 14), fill=OUTLINE)
        draw.line((24, 20, 20, 25, 22, 29), fill=OUTLINE)
    else:
        draw.point((8 + 12 * (i % 2), 5), fill=STONE_LIGHT)


def eye_socket(draw, x, y, fill):
    draw.ellipse((x - 3, y - 3, x + 3, y + 3), fill=fill, outline=OUTLINE)


def eyes(draw, i):
    # 0-1 idle (looking about), 2-3 fire (red glow), 4-5 cross (magenta),
    # 6-7 rotate (magenta, turning), 8 dead (crosses).
    for n, (x, y) in enumerate(EYES):
        if i == 8:
            draw.line((x - 2, y - 2, x + 2, y + 2), fill=OUTLINE)
            draw.line((x - 2, y + 2, x + 2, y - 2), fill=OUTLINE)
        elif i < 2:
            eye_socket(draw, x, y, WHITE)
            draw.point((x + (1 if i else -1), y), fill=PUPIL)
        elif i < 4:
            eye_socket(draw, x, y, RED if i == 2 else ORANGE)
            draw.point((x, y), fill=YELLOW)
        elif i < 6:
            eye_socket(draw, x, y, MAGENTA)
            draw.line((x - 1, y, x + 1, y), fill=WHITE)
            draw.line((x, y - 1, x, y + 1), fill=WHITE)
        else:
            eye_socket(draw, x, y, MAGENTA)
            a = (i - 6) * math.pi / 2 + n * math.pi
            draw.line((x, y, x + 2 * math.cos(a), y + 2 * math.sin(a)), fill=WHITE)


def mouth(draw, i):
    # 0-1 idle (shut, breathing), 2-3 fire, 4-5 blade (teeth), 6-7 rainbow, 8 dead.
    x, y = MOUTH
    if i < 2:
        draw.line((x - 6, y - i, x + 6, y - i), fill=OUTLINE, width=2)
        return
    if i == 8:
        draw.line((x - 6, y, x - 3, y - 2, x, y, x + 3, y - 2, x + 6, y), fill=OUTLINE, width=1)
        return
    open_ = 3 + (i % 2)
    draw.ellipse((x - 7, y - open_, x + 7, y + open_), fill=OUTLINE)
    if i < 4:
        draw.ellipse((x - 4, y - open_ + 1, x + 4, y + open_ - 1), fill=ORANGE if i == 2 else RED)
    elif i < 6:
        for tx in range(x - 5, x + 6, 3):
            draw.polygon([(tx - 1, y - open_ + 1), (tx + 1, y - open_ + 1), (tx, y)], fill=WHITE)
    else:
        for n, colour in enumerate(RAINBOW):
            draw.point((x - 5 + 2 * n, y + (i % 2)), fill=colour)
            draw.point((x - 5 + 2 * n, y - 1 + (i % 2)), fill=colour)


def fist(draw, i):
    # A left fist: 0-1 idle, 2-3 up (knuckles glowing), 4-6 throw (the arm
    # swinging open), 7 dead. The right fist is this one mirrored.
    dead = i == 7
    body, dark = (DEAD, DEAD_DARK) if dead else (STONE, STONE_DARK)
    top = 6 + (1 if i == 1 else 0)
    if 4 <= i <= 6:
        spread = i - 3
        draw.rounded_rectangle((5, top, 26, 28), radius=5, fill=body, outline=OUTLINE)
        for k in range(4):
            x = 7 + 5 * k
            draw.line((x, top, x - spread, top - 3 - spread), fill=OUTLINE, width=2)
        return
    draw.rounded_rectangle((4, top, 27, 28), radius=6, fill=body, outline=OUTLINE)
    for k in range(1, 4):
        draw.line((4 + 6 * k, top + 1, 4 + 6 * k, top + 8), fill=dark)
    draw.rectangle((20, top + 12, 27, top + 18), fill=dark, outline=OUTLINE)
    if i in (2, 3):
        for k in range(4):
            draw.point((7 + 6 * k, top + 2), fill=YELLOW if (k + i) % 2 else ORANGE)


def warning(draw, i):
    # White, for the game to tint: a ring that closes in around a mark.
    r = 7 - (i % 5) * 0.8
    draw.ellipse((8 - r, 8 - r, 7 + r, 7 + r), outline=WHITE, width=1)
    draw.rectangle((7, 3, 8, 9), fill=WHITE)
    draw.rectangle((7, 11, 8, 12), fill=WHITE)


def explosion(draw, i):
    # A burst that swells, burns out and leaves smoke.
    r = 4 + i * 1.6
    if i < 5:
        draw.ellipse((C - r, C - r, C + r, C + r), fill=ORANGE)
        inner = r * 0.6
        draw.ellipse((C - inner, C - inner, C + inner, C + inner), fill=YELLOW if i < 3 else RED)
    else:
        for k in range(6):
            a = k * math.pi / 3 + i
            x, y = C + r * 0.6 * math.cos(a), C + r * 0.6 * math.sin(a)
            draw.ellipse((x - 3, y - 3, x + 3, y + 3), fill=SMOKE)


def boulder(draw, i):
    # A rough rock turning a quarter each frame.
    points = []
    for k in range(9):
        a = k * 2 * math.pi / 9 + i * math.pi / 8
        r = 14 - 2 * ((k * 5) % 3)
        points.append((C + r * math.cos(a), C + r * math.sin(a)))
    draw.polygon(points, fill=ROCK, outline=OUTLINE)
    a = i * math.pi / 8
    draw.ellipse((C - 4 + 6 * math.cos(a), C - 4 + 6 * math.sin(a), C + 2 + 6 * math.cos(a), C + 2 + 6 * math.sin(a)),
                 fill=ROCK_DARK)


def blast(draw, i):
    # 16x16: the fire under the player's feet, pulsing as it waits.
    r = 5 + (i % 2) * 2
    draw.ellipse((8 - r, 8 - r, 7 + r, 7 + r), fill=RED if i < 2 else ORANGE)
    draw.ellipse((5, 5, 10, 10), fill=YELLOW)


def cross(draw, i):
    # 8x8: a magenta star.
    draw.line((1, 4, 6, 4) if i else (1, 1, 6, 6), fill=MAGENTA, width=2)
    draw.line((4, 1, 4, 6) if i else (1, 6, 6, 1), fill=MAGENTA, width=2)
    draw.point((4, 4) if i else (3, 3), fill=WHITE)


def fireball(draw, i):
    # 10x10: a flickering ball of fire.
    draw.ellipse((1, 1, 8, 8), fill=ORANGE)
    draw.ellipse((3 - i % 2, 3, 6, 6 + i % 2), fill=YELLOW)


def blade(draw, i):
    # 12x12: a four-pointed blade, spun by the game.
    for k in range(4):
        a = k * math.pi / 2 + i * math.pi / 4
        tip = (6 + 5 * math.cos(a), 6 + 5 * math.sin(a))
        side = (6 + 2 * math.cos(a + 0.8), 6 + 2 * math.sin(a + 0.8))
        draw.polygon([(6, 6), tip, side], fill=WHITE, outline=STONE_DARK)


def spike(draw, i):
    # 12x6, pointing right: the game turns it toward its motion.
    draw.polygon([(0, 0), (11, 3), (0, 5)], fill=YELLOW, outline=OUTLINE)


def rock(draw, i):
    # 10x10: a thrown stone.
    draw.polygon([(1, 3), (4, 0), (8, 1), (9, 6), (5, 9), (1, 7)], fill=ROCK if i == 0 else ROCK_DARK, outline=OUTLINE)


def shockwave(draw, i):
    # 8x16: a rising column of force.
    for y in range(0, 16, 4):
        shift = (y // 4 + i) % 2
        draw.line((1 + shift, y, 6 - shift, y + 3), fill=YELLOW)
        draw.line((6 - shift, y, 1 + shift, y + 3), fill=ORANGE)


def main():
    sheets = [
        ("head", 4, 32, 32, head), ("eyes", 9, 32, 32, eyes), ("mouth", 9, 32, 32, mouth),
        ("fist", 8, 32, 32, fist), ("warning", 10, 16, 16, warning), ("explosion", 8, 32, 32, explosion),
        ("boulder", 4, 32, 32, boulder), ("blast", 4, 16, 16, blast), ("cross", 2, 8, 8, cross),
        ("fireball", 2, 10, 10, fireball), ("blade", 2, 12, 12, blade), ("spike", 1, 12, 6, spike),
        ("rock", 2, 10, 10, rock), ("shockwave", 2, 8, 16, shockwave),
    ]
    for name, count, w, h, paint in sheets:
        save(frames(count, w, h, paint), "boss", name + ".png")


if __name__ == "__main__":
    main()
