#!/usr/bin/python3
"""Draws the pictures of the usable objects with Pillow.

Run with Debian's /usr/bin/python3; writes below data/base/gfx/usable (the
sheets of the door, the two level entrances, the arcade cabinet, the
guide and the bubble that asks for a talk). Only shapes are drawn, so the output is the same on every run.
"""

import math

from PIL import Image, ImageDraw

from make_images import CYAN, GOLD, NIGHT, WHITE, frames, save

ROCK_DARK = (60, 50, 46, 255)
METAL = (120, 130, 150, 255)
METAL_DARK = (70, 76, 92, 255)
PLUM = (120, 70, 150, 255)
SKIN = (236, 196, 160, 255)


# ---------------------------------------------------------------- sheets


def door():
    # A metal door whose lamp blinks: frames 0 lit, 1 dim.
    def paint(draw, i):
        draw.rectangle((1, 0, 22, 31), fill=METAL_DARK)
        draw.rectangle((3, 2, 20, 31), fill=METAL)
        draw.line((11, 4, 11, 31), fill=METAL_DARK, width=1)
        draw.rectangle((15, 15, 17, 18), fill=GOLD)
        lamp = (120, 240, 140, 255) if i == 0 else (40, 90, 50, 255)
        draw.ellipse((9, -3, 14, 2), fill=lamp)
    save(frames(2, 24, 32, paint), "usable", "door.png")


def entrance_navigation():
    # A swirling portal in a stone arch.
    def paint(draw, i):
        draw.rectangle((0, 4, 31, 31), fill=ROCK_DARK)
        draw.pieslice((0, 0, 31, 20), 180, 360, fill=ROCK_DARK)
        draw.rectangle((4, 10, 27, 31), fill=NIGHT)
        draw.pieslice((4, 4, 27, 16), 180, 360, fill=NIGHT)
        for k in range(3):
            a = i * math.pi / 2 + k * 2 * math.pi / 3
            x, y = 16 + 7 * math.cos(a), 19 + 8 * math.sin(a)
            draw.ellipse((x - 2, y - 2, x + 2, y + 2), fill=CYAN)
        draw.ellipse((13, 16, 19, 22), fill=WHITE)
    save(frames(4, 32, 32, paint), "usable", "entrance_navigation.png")


def entrance_dream():
    # A bed; a small "z" floats up over it.
    def paint(draw, i):
        draw.rectangle((1, 4, 3, 15), fill=(140, 100, 60, 255))
        draw.rectangle((28, 8, 30, 15), fill=(140, 100, 60, 255))
        draw.rectangle((3, 9, 28, 13), fill=(200, 200, 220, 255))
        draw.rectangle((4, 7, 9, 9), fill=WHITE)
        draw.rectangle((10, 8, 28, 10), fill=PLUM)
        y = 4 - i
        draw.line((16, y, 19, y), fill=WHITE)
        draw.line((19, y, 16, y + 3), fill=WHITE)
        draw.line((16, y + 3, 19, y + 3), fill=WHITE)
    save(frames(2, 32, 16, paint), "usable", "entrance_dream.png")


def cabinet():
    # A little arcade cabinet whose screen flickers.
    def paint(draw, i):
        draw.polygon([(3, 0), (20, 0), (22, 6), (22, 31), (1, 31), (1, 6)], fill=(52, 40, 92, 255))
        draw.rectangle((3, 1, 20, 5), fill=GOLD)
        screen = (60, 180, 220, 255) if i == 0 else (40, 120, 170, 255)
        draw.rectangle((4, 8, 19, 17), fill=screen)
        draw.line((6, 11, 10, 11), fill=WHITE)
        draw.rectangle((4, 20, 19, 23), fill=(72, 60, 120, 255))
        draw.ellipse((6, 20, 9, 23), fill=(220, 60, 60, 255))
        draw.ellipse((13, 20, 16, 23), fill=(80, 200, 90, 255))
    save(frames(2, 24, 32, paint), "usable", "cabinet.png")


def guide():
    # Frames 0-1 standing (the second blinks), 2-5 walking.
    def paint(draw, i):
        step = [0, 0, -2, 0, 2, 0][i]
        draw.polygon([(8, 9), (14, 28), (2, 28)], fill=PLUM)
        draw.ellipse((4, 1, 12, 9), fill=SKIN)
        draw.polygon([(3, 3), (8, -2), (13, 3)], fill=(90, 50, 120, 255))
        if i != 1:
            draw.point((6, 5), fill=NIGHT)
            draw.point((10, 5), fill=NIGHT)
        draw.line((6 + step, 28, 6 + step, 31), fill=ROCK_DARK, width=2)
        draw.line((10 - step, 28, 10 - step, 31), fill=ROCK_DARK, width=2)
        draw.line((13, 10, 15, 27), fill=(160, 120, 70, 255))
        draw.ellipse((13, 8, 16, 11), fill=GOLD)
    save(frames(6, 16, 32, paint), "usable", "guide.png")


def talk_hint():
    # A speech bubble holding the Up arrow, bobbing: someone here has
    # something to say, and Up hears it.
    def paint(draw, i):
        top = 1 - i
        draw.rounded_rectangle((1, top, 14, top + 11), radius=3, fill=WHITE, outline=NIGHT)
        draw.polygon([(4, top + 11), (8, top + 11), (3, top + 14)], fill=WHITE, outline=NIGHT)
        draw.line((4, top + 11, 7, top + 11), fill=WHITE)
        draw.polygon([(7, top + 2), (11, top + 6), (3, top + 6)], fill=NIGHT)
        draw.rectangle((6, top + 6, 8, top + 9), fill=NIGHT)
    save(frames(2, 16, 16, paint), "usable", "talk.png")


def main():
    door()
    entrance_navigation()
    entrance_dream()
    cabinet()
    guide()
    talk_hint()


if __name__ == "__main__":
    main()
