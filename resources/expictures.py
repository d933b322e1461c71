#!/usr/bin/env python3
"""Draws the exercise pictures: one 160 x 160 figure per muscle group, its area in red.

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


class Canvas:
    def __init__(self):
        self.pixels = [[BACKGROUND] * SIZE for _ in range(SIZE)]

    def fill(self, inside, colour):
        for y in range(SIZE):
            for x in range(SIZE):
                if inside(x + 0.5, y + 0.5):
                    self.pixels[y][x] = colour

    def png(self):
        raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in self.pixels)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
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


def draw(area, back):
    canvas = Canvas()
    canvas.fill(OUTLINE_SHAPE, OUTLINE)
    canvas.fill(BODY_SHAPE, BODY)
    canvas.fill(lambda x, y: BODY_SHAPE(x, y) and area(x, y), MARK)
    canvas.fill(HAIR if back else FACE, OUTLINE if back else EYES)
    return canvas.png()


def main():
    folder = sys.argv[1]
    for name, (area, back) in PICTURES.items():
        with open(f"{folder}/{name}", "wb") as out:
            out.write(draw(area, back))


if __name__ == "__main__":
    main()
