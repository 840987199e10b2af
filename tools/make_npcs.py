#!/usr/bin/python3
"""Draws the people of the hub with Pillow, into data/base/gfx/npcs.

They share the hero's frame size and build but wear no white, cyan or
gold, and no red: the player stays the only astronaut and only enemies are
red. Frames face right (the game mirrors them): 0-1 standing ("Idle"),
2-5 walking ("Moving").
"""

from make_hero import WALK_LEGS
from make_images import frames, save

OUTLINE = (32, 30, 40, 255)
W, H = 16, 24
IDLE_FRAMES, MOVING_FRAMES = 2, 4


def rect(draw, box, fill):
    draw.rectangle(box, fill=fill, outline=OUTLINE)


class Person:
    """Colours and extras of one character; paint(draw, i) draws frame i."""

    def __init__(self, skin, hair, shirt, shirt_shade, trousers, shoes, hat=None, tool=None, sleepy=False):
        self.skin, self.hair = skin, hair
        self.shirt, self.shirt_shade = shirt, shirt_shade
        self.trousers, self.shoes = trousers, shoes
        self.hat, self.tool, self.sleepy = hat, tool, sleepy

    def legs(self, draw, front=0, back=0, lift_front=0, lift_back=0):
        # Feet end on row 22, like the hero's.
        for x, lift in ((6 + back, lift_back), (9 + front, lift_front)):
            rect(draw, (x - 1, 16, x + 1, 20 - lift), self.trousers)
            rect(draw, (x - 1, 20 - lift, x + 2, 22 - lift), self.shoes)

    def upper(self, draw, dy, swing, blink):
        rect(draw, (4, 10 + dy, 11, 16 + dy), self.shirt)
        draw.ellipse((4, 2 + dy, 11, 9 + dy), fill=self.skin, outline=OUTLINE)
        draw.chord((4, 2 + dy, 11, 9 + dy), 180, 360, fill=self.hair, outline=OUTLINE)
        draw.rectangle((4, 5 + dy, 5, 7 + dy), fill=self.hair)
        if self.sleepy or blink:
            draw.line((8, 6 + dy, 9, 6 + dy), fill=OUTLINE)
        else:
            draw.rectangle((9, 5 + dy, 9, 6 + dy), fill=OUTLINE)
        if self.hat:
            self.hat(draw, dy)
        rect(draw, (7 + swing, 11 + dy, 9 + swing, 15 + dy), self.shirt_shade)
        draw.point((8 + swing, 15 + dy), fill=self.skin)
        if self.tool:
            self.tool(draw, 8 + swing, 15 + dy)

    def paint(self, draw, i):
        if i < IDLE_FRAMES:
            # Breathing: the upper body dips in the second frame; awake people blink.
            self.upper(draw, dy=i, swing=0, blink=i == 1)
            self.legs(draw)
            return
        step = i - IDLE_FRAMES
        front, back, lift_front, lift_back = WALK_LEGS[step]
        self.upper(draw, dy=step % 2, swing=(1, 0, -1, 0)[step], blink=False)
        self.legs(draw, front, back, lift_front, lift_back)


# The guide: a green uniform, a peaked cap and a clipboard.
GUIDE_CAP = (40, 96, 72, 255)


def guide_cap(draw, dy):
    draw.chord((4, 1 + dy, 11, 7 + dy), 180, 360, fill=GUIDE_CAP, outline=OUTLINE)
    draw.line((9, 4 + dy, 13, 4 + dy), fill=OUTLINE)


def clipboard(draw, x, y):
    rect(draw, (x, y - 4, x + 3, y), (196, 160, 110, 255))
    draw.line((x + 1, y - 3, x + 2, y - 3), fill=(90, 70, 50, 255))


# The caretaker: overalls, a nightcap, eyes half shut, a mop.
NIGHTCAP = (120, 120, 200, 255)


def nightcap(draw, dy):
    draw.polygon([(4, 5 + dy), (11, 4 + dy), (6, 0 + dy), (2, 1 + dy)], fill=NIGHTCAP, outline=OUTLINE)
    draw.rectangle((0, 2 + dy, 1, 3 + dy), fill=(190, 180, 230, 255))


def mop(draw, x, y):
    draw.line((x + 1, y - 9, x + 1, y + 5), fill=(140, 100, 60, 255))
    draw.rectangle((x - 1, y + 5, x + 3, y + 7), fill=(150, 150, 120, 255))


# The tinkerer: a purple coat, goggles on the forehead, a wrench.
def goggles(draw, dy):
    draw.line((4, 4 + dy, 11, 4 + dy), fill=OUTLINE)
    draw.rectangle((8, 3 + dy, 10, 5 + dy), fill=(110, 190, 100, 255), outline=OUTLINE)
    draw.point((3, 2 + dy), fill=(170, 170, 180, 255))
    draw.point((5, 1 + dy), fill=(170, 170, 180, 255))


def wrench(draw, x, y):
    grey = (150, 154, 166, 255)
    draw.line((x + 1, y, x + 4, y - 3), fill=grey)
    draw.rectangle((x + 4, y - 5, x + 5, y - 4), fill=grey)


# The collector: a plum suit, a top hat and a collecting tin.
def top_hat(draw, dy):
    draw.rectangle((5, 0 + dy, 10, 3 + dy), fill=(36, 34, 48, 255), outline=OUTLINE)
    draw.line((3, 4 + dy, 12, 4 + dy), fill=OUTLINE)
    draw.line((6, 3 + dy, 9, 3 + dy), fill=(110, 80, 150, 255))


def collecting_tin(draw, x, y):
    rect(draw, (x, y - 2, x + 4, y + 2), (90, 150, 80, 255))
    draw.line((x + 1, y - 2, x + 3, y - 2), fill=OUTLINE)


PEOPLE = {
    "guide": Person((216, 160, 112, 255), (92, 60, 40, 255), (58, 138, 106, 255), (44, 106, 82, 255),
                    (52, 64, 70, 255), (40, 40, 48, 255), guide_cap, clipboard),
    "caretaker": Person((200, 150, 110, 255), (130, 130, 130, 255), (122, 90, 58, 255), (96, 70, 44, 255),
                        (96, 70, 44, 255), (60, 44, 32, 255), nightcap, mop, sleepy=True),
    "tinkerer": Person((232, 184, 140, 255), (180, 180, 190, 255), (96, 76, 160, 255), (72, 56, 124, 255),
                       (60, 60, 80, 255), (50, 40, 40, 255), goggles, wrench),
    "collector": Person((240, 200, 170, 255), (60, 44, 36, 255), (120, 84, 132, 255), (94, 64, 106, 255),
                        (76, 56, 88, 255), (28, 28, 36, 255), top_hat, collecting_tin),
}


def main():
    for name, person in PEOPLE.items():
        save(frames(IDLE_FRAMES + MOVING_FRAMES, W, H, person.paint), "npcs", name + ".png")


if __name__ == "__main__":
    main()
