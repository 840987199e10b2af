#!/usr/bin/python3
"""Draws every picture of the game data with Pillow.

Run with Debian's /usr/bin/python3 (the one that sees python3-pil); writes
below data/base/gfx. Everything is drawn from shapes and the shipped DejaVu
fonts, so the output is the same on every run.
"""

import colorsys
import math
import os

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GFX = os.path.join(ROOT, "data", "base", "gfx")
FONTS = os.path.join(ROOT, "data", "base", "fonts")

NIGHT = (16, 16, 40, 255)
BORDER = (128, 128, 192, 255)
GOLD = (250, 204, 84, 255)
CYAN = (96, 208, 240, 255)
WHITE = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)

ACHIEVEMENTS = [
    ("MilitaryBase", "MB"), ("LaunchPad", "LP"), ("Cave", "Cv"), ("Lab", "Lb"),
    ("Forest", "Fo"), ("Factory", "Fa"), ("Temple", "Te"), ("Duck", "Dk"),
    ("Island", "Is"), ("Plumber", "Pl"), ("Robot", "Ro"), ("Mattress", "Ma"),
    ("TimeMachine", "TM"), ("Donation", "$"), ("Easy", "I"), ("Normal", "II"),
    ("Hard", "III"), ("CollectGames", "G"), ("CollectFresh", "F"),
    ("CollectAll", "*"), ("BrickOut", "B"), ("Hexagon", "H"), ("Race", "R"),
    ("Snake", "S"), ("Simon", "Si"), ("Tetris", "T"),
]


def font(size, bold=True):
    name = "DejaVuSansMono-Bold.ttf" if bold else "DejaVuSans.ttf"
    return ImageFont.truetype(os.path.join(FONTS, name), size)


def save(image, *parts):
    path = os.path.join(GFX, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image.save(path, optimize=True)


def hue(index, count, light=0.55, sat=0.65):
    r, g, b = colorsys.hls_to_rgb(index / count, light, sat)
    return (int(r * 255), int(g * 255), int(b * 255), 255)


def centred_text(draw, box, text, size, fill, stroke=0, stroke_fill=None):
    face = font(size)
    left, top, right, bottom = draw.textbbox((0, 0), text, font=face, stroke_width=stroke)
    x = box[0] + (box[2] - box[0] - (right - left)) / 2 - left
    y = box[1] + (box[3] - box[1] - (bottom - top)) / 2 - top
    draw.text((x, y), text, font=face, fill=fill, stroke_width=stroke, stroke_fill=stroke_fill)


def planet(draw, cx, cy, r, body, ring):
    """A ringed planet: back half of the ring, the ball, front half."""
    rw, rh = r * 1.9, r * 0.55
    box = (cx - rw, cy - rh, cx + rw, cy + rh)
    width = max(1, int(r / 6))
    draw.arc(box, 180, 360, fill=ring, width=width)
    draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=body)
    shade = tuple(int(c * 0.7) for c in body[:3]) + (255,)
    draw.pieslice((cx - r, cy - r, cx + r, cy + r), 20, 160, fill=shade)
    draw.arc(box, 0, 180, fill=ring, width=width)


def icon():
    image = Image.new("RGBA", (32, 32), CLEAR)
    planet(ImageDraw.Draw(image), 16, 16, 9, CYAN, GOLD)
    save(image, "ui", "icon.png")


def logo():
    image = Image.new("RGBA", (420, 110), CLEAR)
    draw = ImageDraw.Draw(image)
    planet(draw, 62, 55, 30, CYAN, GOLD)
    centred_text(draw, (120, 0, 420, 110), "ORBISCA 3", 56, WHITE, 4, NIGHT)
    save(image, "ui", "logo.png")


def selector():
    # Top-left corner mark; the world draws it mirrored at the other corners.
    image = Image.new("RGBA", (6, 6), CLEAR)
    draw = ImageDraw.Draw(image)
    draw.line((0, 0, 5, 0), fill=WHITE)
    draw.line((0, 0, 0, 5), fill=WHITE)
    draw.line((1, 1, 3, 1), fill=GOLD)
    draw.line((1, 1, 1, 3), fill=GOLD)
    save(image, "ui", "selector.png")


def cabinet():
    # The hosted game's 256x256 screen sits at (116, 122).
    w, h = 488, 540
    image = Image.new("RGBA", (w, h), CLEAR)
    draw = ImageDraw.Draw(image)
    body = (52, 40, 92, 255)
    side = (36, 28, 66, 255)
    draw.polygon([(40, 0), (448, 0), (488, 60), (488, h), (0, h), (0, 60)], fill=side)
    draw.rectangle((40, 20, 448, h), fill=body)
    draw.rectangle((60, 24, 428, 96), fill=(24, 20, 48, 255), outline=GOLD, width=3)
    centred_text(draw, (60, 24, 428, 96), "ARCADE", 40, GOLD, 2, NIGHT)
    draw.rectangle((100, 106, 388, 394), fill=(8, 8, 16, 255), outline=BORDER, width=4)
    draw.polygon([(60, 420), (428, 420), (448, 470), (40, 470)], fill=(72, 60, 120, 255))
    draw.ellipse((110, 430, 134, 454), fill=(220, 60, 60, 255))
    draw.line((122, 442, 122, 424), fill=(200, 200, 200, 255), width=4)
    for i, colour in enumerate([(240, 200, 60, 255), (80, 200, 90, 255), (80, 140, 240, 255)]):
        x = 300 + i * 34
        draw.ellipse((x, 434, x + 20, 454), fill=colour)
    draw.rectangle((200, 490, 288, 520), fill=(24, 20, 48, 255), outline=BORDER, width=2)
    save(image, "ui", "cabinet.png")


def badge(colour, label, locked=False):
    image = Image.new("RGBA", (64, 64), CLEAR)
    draw = ImageDraw.Draw(image)
    points = [(32 + 30 * math.cos(math.pi / 3 * i + math.pi / 6),
               32 + 30 * math.sin(math.pi / 3 * i + math.pi / 6)) for i in range(6)]
    draw.polygon(points, fill=colour)
    inner = [(32 + (p[0] - 32) * 0.8, 32 + (p[1] - 32) * 0.8) for p in points]
    dark = tuple(int(c * 0.6) for c in colour[:3]) + (255,)
    draw.polygon(inner, fill=dark)
    if locked:
        draw.arc((22, 14, 42, 38), 180, 360, fill=WHITE, width=4)
        draw.line((22, 26, 22, 30), fill=WHITE, width=4)
        draw.line((41, 26, 41, 30), fill=WHITE, width=4)
        draw.rectangle((18, 29, 46, 49), fill=WHITE)
        draw.ellipse((29, 34, 35, 40), fill=dark)
        draw.line((32, 38, 32, 44), fill=dark, width=2)
    else:
        size = 26 if len(label) < 3 else 20
        centred_text(draw, (0, 0, 64, 64), label, size, WHITE, 2, dark)
    return image


def achievements():
    for i, (name, label) in enumerate(ACHIEVEMENTS):
        save(badge(hue(i, len(ACHIEVEMENTS)), label), "achievement", name.lower() + ".png")
    save(badge((110, 110, 120, 255), "", locked=True), "achievement", "locked.png")


def frames(count, w, h, paint):
    image = Image.new("RGBA", (count * w, h), CLEAR)
    for i in range(count):
        frame = Image.new("RGBA", (w, h), CLEAR)
        paint(ImageDraw.Draw(frame), i)
        image.paste(frame, (i * w, 0))
    return image


def crack():
    # Deeper cracks frame by frame, drawn over a breaking block.
    lines = [((8, 8), (2, 3)), ((8, 8), (14, 5)), ((8, 8), (5, 15)),
             ((8, 8), (15, 12)), ((2, 3), (0, 7)), ((14, 5), (12, 0))]

    def paint(draw, i):
        for a, b in lines[: 2 + i]:
            draw.line((a, b), fill=(20, 16, 24, 220), width=1)
    save(frames(4, 16, 16, paint), "world", "crack.png")


def spawn():
    # A ring of light that closes in where the player reappears.
    def paint(draw, i):
        r = 15 - i * 1.8
        alpha = 90 + i * 20
        draw.ellipse((16 - r, 16 - r, 16 + r, 16 + r), outline=(200, 240, 255, alpha), width=2)
        for k in range(6):
            a = k * math.pi / 3 + i * 0.3
            x, y = 16 + r * math.cos(a), 16 + r * math.sin(a)
            draw.rectangle((x - 1, y - 1, x + 1, y + 1), fill=(255, 255, 255, alpha))
    save(frames(8, 32, 32, paint), "world", "spawn.png")


def checkpoint():
    # Frames 0-1 a grey flag waving, 2-3 the same flag lit.
    def paint(draw, i):
        colour = (150, 150, 160, 255) if i < 2 else (90, 220, 110, 255)
        draw.rectangle((3, 2, 4, 31), fill=(200, 200, 210, 255))
        tip = 14 if i % 2 == 0 else 13
        draw.polygon([(5, 3), (tip, 6 + i % 2), (5, 11)], fill=colour)
        draw.rectangle((1, 29, 7, 31), fill=(110, 110, 120, 255))
    save(frames(4, 16, 32, paint), "world", "checkpoint.png")


def start_slides():
    size = (480, 360)

    def slide(name, paint):
        image = Image.new("RGBA", size, CLEAR)
        paint(ImageDraw.Draw(image))
        save(image, "ui", "start", name)

    slide("01.png", lambda d: planet(d, 240, 180, 80, CYAN, GOLD))

    def title(d):
        planet(d, 240, 130, 50, CYAN, GOLD)
        centred_text(d, (0, 220, 480, 320), "ORBISCA 3", 64, WHITE, 4, NIGHT)
    slide("02.png", title)

    def moon(d):
        d.ellipse((160, 100, 320, 260), fill=(200, 200, 210, 255))
        for x, y, r in [(200, 140, 14), (260, 190, 20), (220, 220, 9), (280, 130, 8)]:
            d.ellipse((x - r, y - r, x + r, y + r), fill=(160, 160, 175, 255))
    slide("03.png", moon)

    def comet(d):
        for k in range(24):
            r = 26 - k
            x, y = 300 - k * 9, 150 + k * 4
            d.ellipse((x - r, y - r, x + r, y + r), fill=(255, 230, 160, max(0, 200 - k * 8)))
        d.ellipse((276, 126, 324, 174), fill=WHITE)
    slide("04.png", comet)


def main():
    icon()
    logo()
    selector()
    cabinet()
    achievements()
    crack()
    spawn()
    checkpoint()
    start_slides()


if __name__ == "__main__":
    main()
