#!/usr/bin/python3
"""Draws the player's character and its shot with Pillow, into
data/base/gfx/hero.

The hero wears white with a cyan visor and a gold pack: colours no hazard
uses, so the player stands out against spikes and enemies (red). Frames face
right; the game mirrors them.
"""

from make_images import frames, save

SUIT = (232, 236, 240, 255)
SUIT_SHADE = (176, 184, 198, 255)
OUTLINE = (32, 40, 48, 255)
VISOR = (64, 200, 240, 255)
VISOR_LIGHT = (200, 244, 255, 255)
PACK = (240, 192, 64, 255)
BOOT = (58, 66, 80, 255)

W, H = 16, 24

# Hero sheet frames: 0-1 idle, 2-5 walk, 6 jump, 7 fall, 8-11 death.
IDLE, WALK, JUMP, FALL, DEATH = 0, 2, 6, 7, 8
# Leg poses as (front foot x shift, back foot x shift, front lift, back lift).
WALK_LEGS = [(2, -2, 0, 1), (0, 0, 1, 0), (-2, 2, 1, 0), (0, 0, 0, 1)]

def rect(draw, box, fill):
    draw.rectangle(box, fill=fill, outline=OUTLINE)

def legs(draw, top, front, back, lift_front=0, lift_back=0):
    # Feet end on row 22, the bottom of the hitbox.
    for x, lift, colour in ((6 + back, lift_back, SUIT_SHADE), (9 + front, lift_front, SUIT)):
        rect(draw, (x - 1, top, x + 1, 20 - lift), colour)
        rect(draw, (x - 1, 20 - lift, x + 2, 22 - lift), BOOT)

def body(draw, dy=0, arm=0):
    """Helmet, pack and torso, dy pixels lower; arm raises the front arm."""
    rect(draw, (2, 9 + dy, 4, 15 + dy), PACK)
    rect(draw, (4, 9 + dy, 11, 16 + dy), SUIT)
    draw.line((5, 14 + dy, 10, 14 + dy), fill=SUIT_SHADE)
    draw.ellipse((3, 1 + dy, 12, 10 + dy), fill=SUIT, outline=OUTLINE)
    rect(draw, (8, 3 + dy, 12, 7 + dy), VISOR)
    draw.point((10, 4 + dy), fill=VISOR_LIGHT)
    if arm:
        rect(draw, (10, 6 + dy, 12, 11 + dy), SUIT_SHADE)
    else:
        rect(draw, (9, 10 + dy, 11, 15 + dy), SUIT_SHADE)

def paint(draw, i):
    if i < WALK:
        body(draw, dy=i)
        legs(draw, 16, 0, 0)
    elif i < JUMP:
        front, back, lift_front, lift_back = WALK_LEGS[i - WALK]
        body(draw, dy=(i - WALK) % 2)
        legs(draw, 16, front, back, lift_front, lift_back)
    elif i == JUMP:
        body(draw, arm=1)
        legs(draw, 16, 1, -1, 3, 1)
    elif i == FALL:
        body(draw, arm=1)
        legs(draw, 16, 2, -2, 0, 0)
    else:
        death(draw, i - DEATH)

def death(draw, step):
    # The suit flashes, then breaks into sparks that fade.
    if step == 0:
        body(draw)
        legs(draw, 16, 0, 0)
        draw.rectangle((0, 0, W - 1, H - 1), outline=VISOR)
        return
    alpha = 255 - step * 70
    for k in range(8):
        r = 2 + step * 2.5
        x = 8 + r * [1, 0.7, 0, -0.7, -1, -0.7, 0, 0.7][k]
        y = 12 + r * [0, 0.7, 1, 0.7, 0, -0.7, -1, -0.7][k]
        colour = (VISOR if k % 2 else SUIT)[:3] + (alpha,)
        draw.rectangle((x - 1, y - 1, x, y), fill=colour)

def bolt(draw, i):
    # A cyan dart, brighter in its second frame.
    core = VISOR_LIGHT if i else VISOR
    draw.ellipse((1, 2, 6, 5), fill=VISOR)
    draw.line((2, 3, 6, 3), fill=core)
    draw.line((0, 3, 1, 3), fill=VISOR[:3] + (120,))

def main():
    save(frames(12, W, H, paint), "hero", "hero.png")
    save(frames(2, 8, 8, bolt), "hero", "bolt.png")

if __name__ == "__main__":
    main()
