#!/usr/bin/env python3
"""Draws the game's icon pictures: every sprite listed in scripts/icon_art_names.txt becomes a
64 x 64 PNG under assets/, at the path the sprite is loaded by (plus ".png").

The pictures are ours, drawn from plain shapes: the kind of a sprite gives its shape and colour
(a coin is a gold disc, a gem a cyan diamond, energy a bolt, a rarity frame a border in the
rarity's colour, an item a silhouette by its slot: sword, gun, helmet, ring, hero, bomb, pet,
rune), and its id or name gives the glyph or number drawn on it. The output depends on nothing
but this file and the name list, so running it again rewrites the same pictures.

Usage: scripts/gen_icon_art.py            (writes every picture)
       scripts/gen_icon_art.py --list     (prints each name with the kind it is drawn as)
Needs only python3 (zlib and struct of its standard library).
"""
import math
import pathlib
import re
import struct
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
NAMES = ROOT / "scripts/icon_art_names.txt"
ASSETS = ROOT / "assets"
SIZE = 64

# ---------------------------------------------------------------- colours

def hexcolor(text, alpha=1.0):
    return (int(text[0:2], 16) / 255, int(text[2:4], 16) / 255, int(text[4:6], 16) / 255, alpha)


def shade(c, k):
    """k < 1 darkens, k > 1 lightens towards white."""
    if k <= 1:
        return (c[0] * k, c[1] * k, c[2] * k, c[3])
    t = k - 1
    return (c[0] + (1 - c[0]) * t, c[1] + (1 - c[1]) * t, c[2] + (1 - c[2]) * t, c[3])


def stable_hash(text):
    h = 2166136261
    for b in text.encode():
        h = ((h ^ b) * 16777619) & 0xFFFFFFFF
    return h


def hue_color(seed, s=0.6, v=0.85):
    h = (stable_hash(seed) % 360) / 60.0
    c = v * s
    x = c * (1 - abs(h % 2 - 1))
    m = v - c
    r, g, b = [(c, x, 0), (x, c, 0), (0, c, x), (0, x, c), (x, 0, c), (c, 0, x)][int(h) % 6]
    return (r + m, g + m, b + m, 1.0)


INK = (0.09, 0.08, 0.12, 1.0)
WHITE = (1.0, 1.0, 1.0, 1.0)
GOLD = hexcolor("FFC629")
CYAN = hexcolor("35E0F0")
STEEL = hexcolor("C9D3DE")
WOOD = hexcolor("9A6233")

# by rarity number: NoRank, Worn, Uncommon, Rare, Superior, Legendary, Heroic, Heroic I..III
RARITY = [hexcolor("808080"), hexcolor("BCBCBC"), hexcolor("00FF0C"), hexcolor("3CC3FF"), hexcolor("FF32FF"),
          hexcolor("FFDA00"), hexcolor("FF0000"), hexcolor("FF4040"), hexcolor("FF7A30"), hexcolor("FFB020")]

# ---------------------------------------------------------------- canvas

class Canvas:
    def __init__(self, size=SIZE):
        self.size = size
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]

    def blend(self, x, y, color, cover):
        a = color[3] * cover
        if a <= 0:
            return
        p = self.px[y * self.size + x]
        out_a = a + p[3] * (1 - a)
        if out_a <= 0:
            return
        for i in range(3):
            p[i] = (color[i] * a + p[i] * p[3] * (1 - a)) / out_a
        p[3] = out_a

    def fill(self, sdf, box, color, grad=None):
        """Fills where the signed distance is negative, antialiased over one pixel. `grad`
        (top colour, bottom colour) shades the fill from top to bottom."""
        x0, y0, x1, y1 = box
        x0, y0 = max(0, int(x0) - 1), max(0, int(y0) - 1)
        x1, y1 = min(self.size, int(math.ceil(x1)) + 1), min(self.size, int(math.ceil(y1)) + 1)
        for y in range(y0, y1):
            for x in range(x0, x1):
                d = sdf(x + 0.5, y + 0.5)
                cover = 0.5 - d
                if cover <= 0:
                    continue
                c = color
                if grad:
                    t = (y + 0.5) / self.size
                    c = tuple(grad[0][i] * (1 - t) + grad[1][i] * t for i in range(4))
                self.blend(x, y, c, min(1.0, cover))

    def png(self):
        raw = bytearray()
        for y in range(self.size):
            raw.append(0)
            for x in range(self.size):
                p = self.px[y * self.size + x]
                a = max(0.0, min(1.0, p[3]))
                rgb = [int(round(max(0.0, min(1.0, v)) * 255)) for v in p[:3]] if a > 0 else [0, 0, 0]
                raw += bytes(rgb + [int(round(a * 255))])

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + \
            chunk(b"IEND", b"")

# ---------------------------------------------------------------- shapes (signed distances)

def circle(cx, cy, r):
    return (lambda x, y: math.hypot(x - cx, y - cy) - r), (cx - r, cy - r, cx + r, cy + r)


def ring(cx, cy, r, w):
    return (lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - w / 2), (cx - r - w, cy - r - w, cx + r + w, cy + r + w)


def rbox(cx, cy, hw, hh, rad=0.0):
    def d(x, y):
        qx, qy = abs(x - cx) - hw + rad, abs(y - cy) - hh + rad
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - rad
    return d, (cx - hw, cy - hh, cx + hw, cy + hh)


def rbox_outline(cx, cy, hw, hh, rad, w):
    inner, box = rbox(cx, cy, hw - w / 2, hh - w / 2, max(0.0, rad - w / 2))
    return (lambda x, y: abs(inner(x, y)) - w / 2), (box[0] - w, box[1] - w, box[2] + w, box[3] + w)


def capsule(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy or 1)))
        return math.hypot(px - vx * t, py - vy * t) - r
    return d, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r)


def poly(points):
    n = len(points)

    def d(x, y):
        best, inside = 1e9, False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            vx, vy, px, py = bx - ax, by - ay, x - ax, y - ay
            t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy or 1)))
            best = min(best, math.hypot(px - vx * t, py - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / (vy or 1e-9):
                inside = not inside
        return -best if inside else best
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return d, (min(xs), min(ys), max(xs), max(ys))


def grow(shape, by):
    d, b = shape
    return (lambda x, y: d(x, y) - by), (b[0] - by, b[1] - by, b[2] + by, b[3] + by)


def minus(shape, cut):
    d, b = shape
    dc = cut[0]
    return (lambda x, y: max(d(x, y), -dc(x, y))), b


def union(*shapes):
    ds = [s[0] for s in shapes]
    bs = [s[1] for s in shapes]
    return (lambda x, y: min(f(x, y) for f in ds)), (min(b[0] for b in bs), min(b[1] for b in bs),
                                                      max(b[2] for b in bs), max(b[3] for b in bs))


def star(cx, cy, r_out, r_in, points=5, turn=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = turn + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts)


def hexagon(cx, cy, r):
    return poly([(cx + r * math.cos(math.pi / 6 + i * math.pi / 3), cy + r * math.sin(math.pi / 6 + i * math.pi / 3))
                 for i in range(6)])


def draw(cv, shape, color, outline=2.0, grad=None):
    """A shape with a dark outline around it, as every icon draws its parts."""
    if outline > 0:
        cv.fill(*grow(shape, outline), INK)
    cv.fill(shape[0], shape[1], color, grad)

# ---------------------------------------------------------------- glyphs (5 x 7 cells)

FONT = {
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "D": ["11100", "10010", "10001", "10001", "10001", "10010", "11100"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "J": ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "10001", "11001", "10101", "10011", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    "?": ["01110", "10001", "00001", "00010", "00100", "00000", "00100"],
    "!": ["00100", "00100", "00100", "00100", "00100", "00000", "00100"],
    "+": ["00000", "00100", "00100", "11111", "00100", "00100", "00000"],
}


def text(cv, label, cx, cy, cell, color=WHITE, outline=1.6):
    """The label in block letters centred on (cx, cy), cells `cell` pixels wide."""
    label = "".join(ch for ch in label.upper() if ch in FONT)
    if not label:
        return
    width = len(label) * 6 * cell - cell
    x0, y0 = cx - width / 2, cy - 7 * cell / 2
    cells = []
    for i, ch in enumerate(label):
        for row, bits in enumerate(FONT[ch]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    cells.append((x0 + (i * 6 + col + 0.5) * cell, y0 + (row + 0.5) * cell))
    half = cell / 2 + 0.15
    shapes = [rbox(x, y, half, half, 0.3) for x, y in cells]
    if not shapes:
        return
    body = union(*shapes)
    cv.fill(*grow(body, outline), INK)
    cv.fill(*body, color)


def corner_number(cv, number, color=WHITE):
    label = str(number)
    cell = 1.6 if len(label) <= 3 else 1.2
    width = len(label) * 6 * cell
    text(cv, label, SIZE - 4 - width / 2, SIZE - 4 - 3.5 * cell, cell, color, 1.4)

# ---------------------------------------------------------------- pictures by kind

def tile(cv, color, rad=12):
    """The rounded square under skill and badge icons."""
    shape = rbox(32, 32, 28, 28, rad)
    draw(cv, shape, color, 2.0, (shade(color, 1.35), shade(color, 0.7)))
    cv.fill(*rbox_outline(32, 32, 25, 25, rad - 3, 1.5), shade(color, 1.6))


def coin(cv, color=GOLD, mark="C"):
    draw(cv, circle(32, 32, 26), color, 2.0, (shade(color, 1.3), shade(color, 0.75)))
    cv.fill(*ring(32, 32, 20, 2.5), shade(color, 0.6))
    text(cv, mark, 32, 32, 3.4, shade(color, 1.5), 1.2)
    cv.fill(*circle(22, 20, 3.5), (1, 1, 1, 0.6))


def gem(cv, color=CYAN):
    outer = poly([(32, 6), (56, 26), (32, 58), (8, 26)])
    draw(cv, outer, color, 2.0, (shade(color, 1.4), shade(color, 0.7)))
    cv.fill(*poly([(32, 6), (44, 26), (20, 26)]), shade(color, 1.6))
    cv.fill(*poly([(20, 26), (44, 26), (32, 58)]), shade(color, 0.85))


def bolt(cv, color=hexcolor("FFE23A")):
    draw(cv, poly([(38, 4), (14, 36), (30, 36), (24, 60), (50, 26), (34, 26)]), color, 2.2,
         (shade(color, 1.3), shade(color, 0.8)))


def frame(cv, color):
    cv.fill(*rbox(32, 32, 28, 28, 8), shade((color[0], color[1], color[2], 0.35), 0.5))
    cv.fill(*rbox_outline(32, 32, 30, 30, 9, 6.5), INK)
    cv.fill(*rbox_outline(32, 32, 29, 29, 8, 4.5), color)
    cv.fill(*rbox_outline(32, 32, 26.5, 26.5, 6, 1.0), shade(color, 1.5))


def sword(cv, color=STEEL, accent=GOLD):
    blade = poly([(50, 8), (56, 8), (56, 14), (26, 44), (20, 38)])
    draw(cv, blade, color, 2.0)
    draw(cv, capsule(14, 34, 30, 50, 3.2), accent, 1.6)
    draw(cv, capsule(21, 43, 11, 53, 3.0), WOOD, 1.6)
    draw(cv, circle(9, 55, 4), accent, 1.6)


def gun(cv, color=hexcolor("7D8793"), accent=WOOD):
    draw(cv, union(rbox(34, 24, 22, 6, 2), rbox(51, 17, 2.5, 3, 1)), color, 2.0)
    draw(cv, poly([(18, 28), (32, 28), (26, 52), (12, 52)]), accent, 2.0)
    draw(cv, ring(34, 34, 5, 2.5), color, 1.2)


def helmet(cv, color=STEEL):
    dome = minus(circle(32, 34, 24), rbox(32, 58, 30, 10))
    draw(cv, union(dome, rbox(32, 46, 26, 4, 2)), color, 2.0, (shade(color, 1.3), shade(color, 0.7)))
    cv.fill(*rbox(32, 40, 14, 3.2, 1.5), INK)
    cv.fill(*rbox(32, 22, 2.5, 12, 1), shade(color, 0.7))


def armour(cv, color=STEEL):
    draw(cv, poly([(14, 10), (26, 10), (32, 16), (38, 10), (50, 10), (58, 22), (50, 28), (48, 56), (16, 56), (14, 28),
                   (6, 22)]), color, 2.0, (shade(color, 1.3), shade(color, 0.7)))
    cv.fill(*capsule(32, 20, 32, 50, 1.4), shade(color, 0.6))


def jewel_ring(cv, color=GOLD, stone=hexcolor("E0307A")):
    draw(cv, ring(32, 38, 17, 6), color, 1.8)
    draw(cv, poly([(32, 6), (42, 16), (32, 26), (22, 16)]), stone, 2.0, (shade(stone, 1.4), shade(stone, 0.8)))


def head(cv, skin, hair, body):
    draw(cv, union(rbox(32, 56, 22, 12, 10)), body, 2.0)
    draw(cv, circle(32, 28, 16), skin, 2.0)
    cv.fill(*minus(circle(32, 24, 17), rbox(32, 34, 16, 8)), hair)
    cv.fill(*circle(26, 30, 2.2), INK)
    cv.fill(*circle(38, 30, 2.2), INK)


def bomb(cv, color=hexcolor("3A3F55")):
    draw(cv, circle(30, 38, 20), color, 2.0, (shade(color, 1.6), shade(color, 0.6)))
    draw(cv, rbox(42, 18, 6, 5, 1.5), shade(color, 1.4), 1.6)
    draw(cv, capsule(45, 14, 52, 7, 1.6), WOOD, 1.2)
    draw(cv, star(53, 7, 7, 3, 4), hexcolor("FF9A1E"), 0)
    cv.fill(*circle(22, 30, 4), (1, 1, 1, 0.45))


PETS = {
    "bird": (hexcolor("5FB6FF"), "beak"),
    "squirrel": (hexcolor("D9843B"), "ears"),
    "stone": (hexcolor("9A9A92"), "rock"),
    "dragon": (hexcolor("5BC45B"), "horns"),
    "slime": (hexcolor("8FE36B"), "blob"),
}


def pet(cv, name):
    color, feature = PETS.get(name, (hue_color(name), "ears"))
    if feature == "ears":
        draw(cv, poly([(14, 24), (18, 4), (28, 18)]), shade(color, 0.8), 2.0)
        draw(cv, poly([(50, 24), (46, 4), (36, 18)]), shade(color, 0.8), 2.0)
    if feature == "horns":
        draw(cv, poly([(18, 20), (12, 2), (26, 14)]), hexcolor("F3E7C0"), 2.0)
        draw(cv, poly([(46, 20), (52, 2), (38, 14)]), hexcolor("F3E7C0"), 2.0)
    body = {"rock": poly([(10, 40), (16, 16), (36, 10), (54, 22), (56, 46), (40, 56), (18, 54)]),
            "blob": union(circle(32, 40, 20), circle(32, 26, 12))}.get(feature, circle(32, 34, 22))
    draw(cv, body, color, 2.0, (shade(color, 1.3), shade(color, 0.75)))
    cv.fill(*circle(24, 32, 3.5), INK)
    cv.fill(*circle(40, 32, 3.5), INK)
    cv.fill(*circle(25, 31, 1.2), WHITE)
    cv.fill(*circle(41, 31, 1.2), WHITE)
    if feature == "beak":
        draw(cv, poly([(27, 38), (37, 38), (32, 47)]), hexcolor("FFB52E"), 1.4)


def piece_mark(cv, color=hexcolor("FFE066")):
    """The puzzle-piece badge that marks a shard of a hero or a pet."""
    shape = union(rbox(50, 50, 9, 9, 2), circle(50, 40, 4), circle(40, 50, 4))
    draw(cv, shape, color, 1.8)


def puzzle(cv, color):
    shape = union(rbox(32, 34, 18, 18, 3), circle(32, 14, 7), circle(52, 34, 7))
    draw(cv, minus(shape, circle(12, 34, 7)), color, 2.0, (shade(color, 1.3), shade(color, 0.75)))


def rune(cv, color, label):
    draw(cv, hexagon(32, 32, 28), color, 2.0, (shade(color, 1.35), shade(color, 0.65)))
    inner = hexagon(32, 32, 21)
    cv.fill(*inner, shade(color, 0.55))
    text(cv, label, 32, 32, 2.6 if len(label) <= 2 else 2.0)


def chest(cv, color):
    draw(cv, rbox(32, 42, 24, 14, 3), WOOD, 2.0, (shade(WOOD, 1.2), shade(WOOD, 0.7)))
    draw(cv, rbox(32, 24, 24, 9, 7), color, 2.0, (shade(color, 1.3), shade(color, 0.8)))
    cv.fill(*rbox(32, 42, 24, 2, 0), shade(color, 0.9))
    draw(cv, rbox(32, 34, 5, 6, 1.5), GOLD, 1.6)


def key(cv, color):
    draw(cv, union(ring(20, 24, 11, 6), capsule(28, 32, 50, 54, 3.5), capsule(42, 46, 50, 38, 3),
                   capsule(48, 52, 56, 44, 3)), color, 2.0)


def crown(cv, color):
    draw(cv, poly([(8, 50), (8, 18), (22, 32), (32, 12), (42, 32), (56, 18), (56, 50)]), color, 2.0,
         (shade(color, 1.35), shade(color, 0.75)))
    for x in (8, 32, 56):
        cv.fill(*circle(x, 14 if x == 32 else 18, 3.5), hexcolor("E0307A"))


def heart(cv, color=hexcolor("F0384A")):
    shape = union(circle(22, 26, 13), circle(42, 26, 13), poly([(10.5, 32), (53.5, 32), (32, 56)]))
    draw(cv, shape, color, 2.0, (shade(color, 1.35), shade(color, 0.75)))
    cv.fill(*circle(20, 22, 3.5), (1, 1, 1, 0.55))


def scroll(cv, color=hexcolor("F2DFAE"), mark="?"):
    draw(cv, rbox(32, 32, 20, 24, 3), color, 2.0)
    draw(cv, capsule(10, 10, 54, 10, 5), shade(color, 0.8), 1.6)
    draw(cv, capsule(10, 54, 54, 54, 5), shade(color, 0.8), 1.6)
    text(cv, mark, 32, 32, 3.2, hexcolor("8A4B2A"), 0)


def potion(cv, color):
    draw(cv, union(circle(32, 40, 18), rbox(32, 16, 7, 10, 2)), color, 2.0, (shade(color, 1.4), shade(color, 0.7)))
    draw(cv, rbox(32, 8, 9, 4, 1.5), WOOD, 1.6)
    cv.fill(*circle(25, 35, 4), (1, 1, 1, 0.5))


def camera(cv, on):
    color = hexcolor("4CC46A") if on else hexcolor("7A7D88")
    draw(cv, rbox(32, 36, 26, 18, 5), color, 2.0)
    draw(cv, rbox(22, 16, 8, 4, 1.5), color, 1.6)
    draw(cv, circle(32, 36, 11), shade(color, 0.5), 1.6)
    cv.fill(*circle(32, 36, 6), shade(color, 1.5))
    if not on:
        cv.fill(*capsule(10, 56, 54, 14, 2.5), hexcolor("E04040"))


def tree(cv):
    draw(cv, rbox(32, 54, 5, 6, 1), WOOD, 1.6)
    for y, w in ((46, 24), (34, 19), (22, 13)):
        draw(cv, poly([(32, y - 18), (32 + w, y + 4), (32 - w, y + 4)]), hexcolor("2FA24A"), 1.8)
    draw(cv, star(32, 8, 7, 3), GOLD, 1.4)


def landscape_map(cv):
    draw(cv, poly([(6, 14), (24, 8), (40, 14), (58, 8), (58, 52), (40, 58), (24, 52), (6, 58)]), hexcolor("E8D8A8"),
         2.0)
    cv.fill(*capsule(14, 44, 30, 30, 2), hexcolor("D04030"))
    cv.fill(*capsule(30, 30, 46, 40, 2), hexcolor("D04030"))
    text(cv, "X", 48, 24, 2.0, hexcolor("D04030"), 0)


def initials(name):
    parts = [p for p in re.split(r"[_\s]+", name) if p]
    words = []
    for p in parts:
        words += re.findall(r"[A-Z]+(?![a-z])|[A-Z]?[a-z]+|\d+", p)
    # a bigger kind of the same skill keeps its letters and gains a plus
    big = any(w.lower() == "big" for w in words)
    letters = "".join(w[0] for w in words if w[0].isalpha() and w.lower() != "big")
    digits = "".join(w for w in words if w.isdigit())
    label = (letters[:2] + digits[:1]) if digits else letters[:2 if big else 3]
    if big:
        label += "+"
    return label or name[:2]

# ---------------------------------------------------------------- names to pictures

MATERIALS = {"weapon": "sword", "armor": "armour", "ring": "ring", "shoot": "gun", "magic": "star", "chr": "head",
             "rune": "rune", "unknown": "scroll"}
PET_NAMES = ["bird", "squirrel", "stone", "dragon", "slime"]


def material(cv, what, color=hexcolor("4F7FD8")):
    draw(cv, circle(32, 32, 28), color, 2.0, (shade(color, 1.3), shade(color, 0.65)))
    small = Canvas()
    {"sword": lambda: sword(small), "armour": lambda: armour(small), "ring": lambda: jewel_ring(small),
     "gun": lambda: gun(small), "star": lambda: draw(small, star(32, 32, 26, 11), GOLD, 2.0),
     "head": lambda: head(small, hexcolor("F5C9A0"), hexcolor("5A3A24"), hexcolor("3F7FD0")),
     "rune": lambda: rune(small, hexcolor("9A5CE0"), ""), "scroll": lambda: scroll(small),
     "coin": lambda: coin(small), "gem": lambda: gem(small)}[what]()
    paste(cv, small, 0.7)


def paste(cv, small, scale):
    """Draws `small` shrunk by `scale` into the middle of `cv` (box filtered)."""
    off = SIZE * (1 - scale) / 2
    for y in range(SIZE):
        for x in range(SIZE):
            sx, sy = (x + 0.5 - off) / scale, (y + 0.5 - off) / scale
            if not (0 <= sx < SIZE and 0 <= sy < SIZE):
                continue
            p = small.px[int(sy) * SIZE + int(sx)]
            if p[3] > 0:
                cv.blend(x, y, (p[0], p[1], p[2], 1.0), p[3])


def item_by_id(cv, item_id, kinds):
    """An item's picture from its catalogue id and, for gear, its kind."""
    kind = kinds.get(item_id, "")
    if item_id == 10000:
        return coin(cv)
    if item_id == 10001:
        return gem(cv)
    if 10002 <= item_id <= 10009:
        return material(cv, ["sword", "armour", "ring", "gun", "star", "head", "rune", "rune"][item_id - 10002],
                        hexcolor("9A5CE0") if item_id == 10009 else hexcolor("4F7FD8"))
    if item_id == 10010:
        return bolt(cv)
    if item_id == 10011:
        return coin(cv, hexcolor("C070FF"), "T")
    if item_id == 10012:
        return tree(cv)
    if item_id in (10020, 10021):
        return key(cv, GOLD if item_id == 10021 else hexcolor("3CC3FF"))
    if item_id == 10031:
        return heart(cv)
    if 10050 <= item_id <= 10060:
        head(cv, hexcolor("F5C9A0"), hue_color(str(item_id)), hue_color(str(item_id * 7)))
        piece_mark(cv)
        return corner_number(cv, item_id - 10049)
    if 10101 <= item_id <= 10110:
        pet(cv, PET_NAMES[(item_id - 10101) % len(PET_NAMES)])
        return piece_mark(cv)
    if 10501 <= item_id <= 10525:
        chest(cv, [hexcolor("E8C030"), CYAN, STEEL, hexcolor("4F7FD8"), hexcolor("9A5CE0")][(item_id - 10501) // 5])
        return corner_number(cv, (item_id - 10501) % 5 + 1)
    if 11000 <= item_id <= 11999:
        sword(cv, STEEL, hue_color(str(item_id)))
        return corner_number(cv, item_id % 1000)
    if 12000 <= item_id <= 12999:
        gun(cv, shade(hue_color(str(item_id), 0.25, 0.7), 1.0), WOOD)
        return corner_number(cv, item_id % 1000)
    if 13000 <= item_id <= 13999:
        (helmet if kind in ("", "Helmet") else armour)(cv, shade(hue_color(str(item_id), 0.35, 0.9), 1.0))
        return corner_number(cv, item_id % 1000)
    if 14000 <= item_id <= 14999:
        jewel_ring(cv, GOLD, hue_color(str(item_id)))
        return corner_number(cv, item_id % 1000)
    if 15000 <= item_id <= 15999:
        head(cv, hexcolor("F5C9A0"), hue_color(str(item_id)), hue_color(str(item_id * 7)))
        return corner_number(cv, item_id % 1000)
    if 16000 <= item_id <= 16999:
        bomb(cv, shade(hue_color(str(item_id), 0.4, 0.55), 1.0))
        return corner_number(cv, item_id % 1000)
    if 17000 <= item_id <= 17999:
        return pet(cv, PET_NAMES[(item_id - 17001) % len(PET_NAMES)])
    if 20000 <= item_id <= 21999:
        return rune(cv, hue_color(str(item_id), 0.55, 0.8), str(item_id % 100))
    if item_id == 30000:
        return scroll(cv)
    if item_id in (30006, 30007):
        head(cv, hexcolor("F5C9A0"), hexcolor("888888"), hexcolor("666666"))
        return piece_mark(cv, hexcolor("FF66CC"))
    if item_id == 9999:
        return scroll(cv, hexcolor("FFE9A0"), "!")
    # the acquisition overlay's coin and gem, and the plain video offer's heal and attack
    if item_id == 7001:
        return coin(cv)
    if item_id == 7003:
        return gem(cv)
    if item_id == 1006:
        return heart(cv)
    if item_id == 2002:
        return material(cv, "sword", hexcolor("D04A3A"))
    potion(cv, hue_color(str(item_id)))
    return corner_number(cv, item_id % 10000)


def skill_tile(cv, seed, label):
    tile(cv, hue_color(seed, 0.55, 0.75))
    draw(cv, star(32, 26, 12, 5), (1, 1, 1, 0.35), 0)
    text(cv, label, 32, 38, 2.6 if len(label) <= 3 else 2.0)


def draw_name(name, kinds):
    """The picture of one sprite path."""
    cv = Canvas()
    base = name.split("/")[-1]
    low = name.lower()
    m = re.search(r"(\d+)$", base)
    number = int(m.group(1)) if m else None
    if low in ("qvui_standard_coin_1", "sprites/ui/coin"):
        coin(cv)
    elif low == "qvui_standard_gem_1":
        gem(cv)
    elif low == "qvui_standard_energy_1":
        bolt(cv)
    elif low.startswith("qvui_equipment_itemframe_") or low.startswith("runeimage/rune_frame_"):
        frame(cv, RARITY[number % len(RARITY)])
    elif low.startswith("sprites/itemraritybg/"):
        frame(cv, RARITY[number % len(RARITY)])
    elif low.startswith("sprites/level_word/rank_"):
        letter = base.split("_")[-1]
        color = {"D": RARITY[1], "C": RARITY[2], "B": RARITY[3], "A": RARITY[4], "S": RARITY[5], "UR": RARITY[6]}
        text(cv, letter, 32, 32, 6.0 if len(letter) == 1 else 4.4, color.get(letter, WHITE), 2.4)
    elif low == "sprites/equipment_icon/12002":  # also the icon shown for any name without art
        scroll(cv, hexcolor("F2DFAE"), "?")
    elif low.startswith(("sprites/weapon_icon/", "sprites/equipment_icon/", "sprites/item_icon/",
                         "sprites/rune_icon/")) and number is not None:
        item_by_id(cv, number, kinds)
    elif low.startswith("runeimage/rune_") and number is not None:
        rune(cv, hue_color(str(number), 0.55, 0.8), str(number % 100))
    elif low.startswith("sprites/qv_ability/ability_"):
        skill_tile(cv, base, base.split("_")[-1].lstrip("0") or "0")
    elif low.startswith("sprites/skill_icon/skill_1000"):
        skill_tile(cv, base, initials(base[len("Skill_1000"):]))
    elif low.startswith("sprites/skill_icon/skilltree_") or low.startswith("sprites/skill_icon/skill"):
        tile(cv, hue_color(base, 0.45, 0.6), 28)
        text(cv, str(number) if number is not None else initials(base), 32, 32, 3.0)
    elif low.startswith("sprites/qv_passive/") or re.fullmatch(r"skill_\d+", low):
        tile(cv, hue_color(base, 0.5, 0.65), 28)
        draw(cv, star(32, 32, 22, 9), shade(GOLD, 1.0), 1.6)
        text(cv, str(number), 32, 34, 2.2)
    elif low.startswith("skill_"):  # a pet's skill
        tile(cv, hexcolor("3A8F6A"))
        text(cv, initials(base[6:]), 32, 32, 3.0)
    elif low.startswith("qvui_bomb_"):
        bomb(cv, shade(hue_color(base, 0.4, 0.55), 1.0))
        corner_number(cv, number + 1)
    elif low.startswith("pet_") and low.endswith("_icon_piece"):
        pet(cv, low.split("_")[1])
        piece_mark(cv)
    elif low.startswith("pet_") and low.endswith("_icon"):
        pet(cv, low.split("_")[1])
    elif low.startswith("hero1piece"):
        puzzle(cv, hue_color(base, 0.55, 0.85))
        corner_number(cv, number)
    elif low.startswith("qvui_chr_") and low.endswith("_bg"):
        color = hue_color(base, 0.45, 0.7)
        cv.fill(*rbox(32, 32, 32, 32, 6), color, (shade(color, 1.4), shade(color, 0.6)))
        cv.fill(*circle(32, 32, 22), (1, 1, 1, 0.18))
    elif low.startswith("qvui_chr_"):
        skin = hexcolor("B5B5D8") if "squid" in low else hexcolor("F2C9A0")
        if "cat" in low:
            draw(cv, poly([(14, 22), (18, 4), (28, 14)]), hexcolor("E8A040"), 2.0)
            draw(cv, poly([(50, 22), (46, 4), (36, 14)]), hexcolor("E8A040"), 2.0)
        head(cv, skin, hue_color(base), hue_color(base + "body"))
        if number is not None:
            corner_number(cv, number)
    elif low.startswith("qvui_shop_chest_"):
        color = {"white": hexcolor("E8E8E8"), "green": hexcolor("3FCB4A"), "blue": hexcolor("3CA0FF"),
                 "purple": hexcolor("B050F0"), "gold": GOLD}
        chest(cv, next((c for k, c in color.items() if k in low), hue_color(base)))
    elif low.startswith("qvui_crown_"):
        crown(cv, GOLD if number == 1 else STEEL)
    elif low.startswith("upgrade_"):
        material(cv, MATERIALS.get(low[len("upgrade_"):], "scroll"))
    elif low == "forge_rune":
        material(cv, "rune", hexcolor("C05A30"))
    elif low == "qvui_equipment_sword_1":
        sword(cv)
    elif low == "qvui_equipment_armor_1":
        armour(cv)
    elif low == "qvui_equipment_puzzle_1":
        puzzle(cv, hexcolor("FF66CC"))
    elif low == "qvui_map_2":
        landscape_map(cv)
    elif low == "jpui_superstar_rainbow_1":
        draw(cv, star(32, 33, 28, 12), hexcolor("FF5FA8"), 2.0, (hexcolor("FFE14D"), hexcolor("4DA6FF")))
    elif low == "qv_event_xmas":
        tree(cv)
    elif "camerabutton_" in low:
        camera(cv, low.endswith("_on"))
    elif low.startswith(("sprites/npc_icon/", "playericon/")):
        head(cv, hexcolor("F2C9A0"), hue_color(base), hue_color(base + "body"))
        if number is not None:
            corner_number(cv, number)
    elif low.startswith("sprites/emoji/"):
        draw(cv, circle(32, 32, 26), hexcolor("FFD43B"), 2.0)
        cv.fill(*circle(23, 27, 3.5), INK)
        cv.fill(*circle(41, 27, 3.5), INK)
        cv.fill(*minus(ring(32, 34, 13, 3), rbox(32, 26, 20, 10)), INK)
    elif low == "sprites/buildmode/wall":  # build mode's cards: a stone wall
        tile(cv, hexcolor("4E7A3A"))
        for row in range(3):
            for col in range(3 - row % 2):
                x = 16 + col * 16 + (8 if row % 2 else 0)
                draw(cv, rbox(x, 22 + row * 11, 7, 5, 1.5), hexcolor("B8B2A8"), 1.4)
    elif low == "sprites/buildmode/tower":  # a wooden tower with its red roof
        tile(cv, hexcolor("4E7A3A"))
        draw(cv, rbox(32, 38, 11, 18, 2), WOOD, 1.6)
        draw(cv, poly([(16, 22), (48, 22), (32, 6)]), hexcolor("C8382A"), 1.6)
    elif low == "sprites/buildmode/spiketrap":  # a plate of steel spikes
        tile(cv, hexcolor("4E7A3A"))
        draw(cv, rbox(32, 46, 22, 6, 2), hexcolor("5A5C66"), 1.6)
        for x in (16, 27, 38, 49):
            draw(cv, poly([(x - 5, 42), (x + 5, 42), (x, 16)]), STEEL, 1.4)
    elif low.startswith("sprites/gearcard/"):
        draw(cv, rbox(32, 32, 20, 27, 4), hue_color(base, 0.4, 0.8), 2.0)
        corner_number(cv, number % 1000 if number is not None else 0)
    else:
        skill_tile(cv, base, initials(base))
    return cv


def gear_kinds():
    """Item id -> equipment kind name, read from the catalogue's gear rows."""
    rows = (ROOT / "src/data/content/CatalogueRows.h").read_text()
    return {int(i): k for i, k in re.findall(r"\{(\d+), RarityType::\w+, EquipmentType::(\w+)", rows)}


def names():
    out = []
    for line in NAMES.read_text().splitlines():
        line = line.split("#", 1)[0].strip()
        if line:
            out.append(line)
    return out


def main():
    kinds = gear_kinds()
    listed = names()
    if "--list" in sys.argv:
        for n in listed:
            print(n)
        return
    for n in listed:
        path = ASSETS / (n + ".png")
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(draw_name(n, kinds).png())
    print(f"gen_icon_art: {len(listed)} pictures under {ASSETS}")


if __name__ == "__main__":
    main()
