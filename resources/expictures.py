#!/usr/bin/env python3
"""Draws the exercise pictures: one 160 x 160 figure per muscle group, its area in red, and the
same at 320 x 320 ("name@2x.png") for screens of twice the pixels. Each pixel is the average of
a grid of samples, so the edges are smooth at both sizes.

    python3 resources/expictures.py resources/data/ex
"""
import math
import struct
import sys
import zlib

SIZE = 160
BACKGROUND = (250, 250, 246)
BODY = (176, 176, 168)
OUTLINE = (120, 120, 112)
MARK = (196, 0, 0)
EYES = (60, 60, 60)


SAMPLES = 4  # per pixel and direction


class Canvas:
    def __init__(self, scale):
        self.size = SIZE * scale
        self.scale = scale
        self.pixels = []

    def paint(self, colour_at):
        """colour_at(x, y) in figure units gives the colour of a point."""
        step = 1.0 / SAMPLES
        for py in range(self.size):
            row = []
            for px in range(self.size):
                # A pixel whose corners and centre agree has no edge: one colour, no sampling.
                probes = {colour_at((px + dx) / self.scale, (py + dy) / self.scale)
                          for dx, dy in ((0, 0), (1, 0), (0, 1), (1, 1), (0.5, 0.5))}
                if len(probes) == 1:
                    row.append(probes.pop())
                    continue
                total = [0, 0, 0]
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        colour = colour_at((px + (sx + 0.5) * step) / self.scale,
                                           (py + (sy + 0.5) * step) / self.scale)
                        for i in range(3):
                            total[i] += colour[i]
                row.append(tuple(round(t / (SAMPLES * SAMPLES)) for t in total))
            self.pixels.append(row)

    def png(self):
        raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in self.pixels)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.size, self.size, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def segment(ax, ay, bx, by, width):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) <= width / 2
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


# The figure, standing with the arms a little apart.
HEAD = circle(80, 22, 12)
NECK = rect(75, 32, 85, 42)
TRAPS = union(segment(68, 44, 80, 36, 7), segment(92, 44, 80, 36, 7))
SHOULDERS = union(circle(60, 48, 8), circle(100, 48, 8))
UPPER_ARMS = union(segment(58, 50, 50, 80, 10), segment(102, 50, 110, 80, 10))
FOREARMS = union(segment(50, 80, 44, 108, 9), segment(110, 80, 116, 108, 9))
HANDS = union(circle(43, 112, 5), circle(117, 112, 5))
CHEST = union(rect(63, 46, 79, 64), rect(81, 46, 97, 64))
TORSO = rect(62, 42, 98, 98)
ABS = rect(69, 67, 91, 96)
HIPS = rect(62, 94, 98, 106)
GLUTES = union(circle(71, 101, 8), circle(89, 101, 8))
THIGHS = union(segment(71, 104, 68, 128, 14), segment(89, 104, 92, 128, 14))
SHINS = union(segment(68, 130, 67, 150, 10), segment(92, 130, 93, 150, 10))
FEET = union(rect(60, 150, 70, 155), rect(90, 150, 100, 155))
BODY_SHAPE = union(HEAD, NECK, SHOULDERS, UPPER_ARMS, FOREARMS, HANDS, TORSO, HIPS, THIGHS,
                   SHINS, FEET)
OUTLINE_SHAPE = lambda x, y: any(BODY_SHAPE(x + dx, y + dy) for dx, dy in
                                 ((1.5, 0), (-1.5, 0), (0, 1.5), (0, -1.5)))
FACE = union(circle(75.5, 20, 1.6), circle(84.5, 20, 1.6), rect(77, 27, 83, 28))
HAIR = lambda x, y: circle(80, 22, 12)(x, y) and y < 26

# file: (area, seen from the back)
PICTURES = {
    "trapeciya.png": (TRAPS, True),
    "plechi.png": (SHOULDERS, False),
    "biceps.png": (union(segment(58, 52, 52, 76, 7), segment(102, 52, 108, 76, 7)), False),
    "triceps.png": (union(segment(57, 52, 50, 78, 8), segment(103, 52, 110, 78, 8)), True),
    "predplechye.png": (FOREARMS, False),
    "grud.png": (CHEST, False),
    "spina.png": (union(rect(64, 48, 96, 86)), True),
    "press.png": (ABS, False),
    "yagodicy.png": (GLUTES, True),
    "kvadriceps.png": (THIGHS, False),
    "biceps-bedra.png": (union(segment(71, 108, 69, 128, 11), segment(89, 108, 91, 128, 11)),
                         True),
    "golen.png": (union(segment(68, 132, 67, 146, 9), segment(92, 132, 93, 146, 9)), True),
    "sheya.png": (NECK, False),
}


def draw(area, back, scale):
    features, feature_colour = (HAIR, OUTLINE) if back else (FACE, EYES)

    def colour_at(x, y):
        # The later layers lie over the earlier ones.
        if features(x, y):
            return feature_colour
        if BODY_SHAPE(x, y):
            return MARK if area(x, y) else BODY
        return OUTLINE if OUTLINE_SHAPE(x, y) else BACKGROUND

    canvas = Canvas(scale)
    canvas.paint(colour_at)
    return canvas.png()


def main():
    folder = sys.argv[1]
    for name, (area, back) in PICTURES.items():
        stem = name[:-len(".png")]
        for scale, suffix in ((1, ""), (2, "@2x")):
            with open(f"{folder}/{stem}{suffix}.png", "wb") as out:
                out.write(draw(area, back, scale))


if __name__ == "__main__":
    main()
