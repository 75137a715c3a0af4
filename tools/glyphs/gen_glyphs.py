#!/usr/bin/env python3
"""Draws the program's symbol set and writes everything made from it:

  <data>/quil.gzg          the glyph file (85 built-in blocks + 100 default user-symbol pages)
  <data>/quil.tbd          the title pictures (version 56, four pictures of 192 x 256)
  <data>/quil_symbols.png  a contact sheet of every symbol definition
  <data>/quil_symbols.txt  the manifest: what each definition shows
  <gen>/symbol_tables.inc  the definitions, page and picture tables and the advance lists,
                           compiled into the program

Pictures are drawn in colour numbers (255 transparent). The output is byte-identical on every
run: nothing here depends on time, hashing order or an unseeded random source.

Usage: gen_glyphs.py --data <folder> --gen <folder>
"""
import argparse
import math
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from pngfile import png  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scenery  # noqa: E402

NDEF = 5048
NONE = 0xFFFF
MIRROR = 0x4000
NOVEH = 0x8000
T = 255  # transparent colour number

# ---- colours (for the contact sheet; the program resolves colour numbers itself) ----------------
PALETTE = [int(v, 16) for v in (
    "000000 0000A8 00A800 00A8A8 A80000 A88800 007000 A8A8A8 545454 5454FC 54FC54 54FCFC FC5454 "
    "FCA000 FCFC54 FCFCFC FCF48C DCBC30 7C2400 3C3C3C 7C7C7C BCBCBC 005C00 D02828 542800 FCFCC4 "
    "A800A8 3C3CD0 148014 0C2C84 447C7C 6CA8A8 583C14 3C8464 28D028 F4D400 A85050 DC8080 949478 "
    "9C3400 DCDCDC 649864 004000 FC6C0C EC2800 84D0B0 686048 6C90A8 2CD0D0 F050F0 6498FC CC6400 "
    "640098 CCC0A8 343400 C8CCEC 006498 0098CC 686868 F8E82C B89478 949494 0C940C 000000 3CEC7C "
    "FC3C50 FCE44C FCFCEC 4C5CF4 FCB414 000000 000000 000000 000000 000000 484848 9C9C9C C42020 "
    "5C4848").split()]
assert len(PALETTE) == 79
BACKGROUND = PALETTE[6]  # display colour 131 (background of level 0)


def colour_rgb(n):
    if n < 79:
        return PALETTE[n]
    if 128 <= n <= 190:
        return PALETTE[n - 128]
    for lo, sub in ((80, 51), (85, 56), (90, 61), (100, 71), (105, 76), (110, 81)):
        if lo <= n <= lo + 3:
            return PALETTE[n - sub]
    if n == 253:
        return BACKGROUND
    return 0


# Colour numbers used by the drawings.
BLACK, BLUE, GREEN, CYAN, RED, BROWN, DKGREEN, LGREY, DGREY = 0, 1, 2, 3, 4, 5, 6, 7, 8
LBLUE, LGREEN, LCYAN, LRED, ORANGE, YELLOW, WHITE = 9, 10, 11, 12, 13, 14, 15
CREAM, GOLD, RUST, GREY3C, GREY7C, GREYBC, DKRED, DKBROWN = 16, 17, 18, 19, 20, 21, 23, 24
LAMP_OFF, LAMP_DIM, LAMP_RED, LAMP_RED2 = 75, 76, 77, 78
WIN_A = 80  # window colours of group 0
# the grounds and materials of the structures and the track pieces
STONE, STONE_DARK, TAN, EARTH, WOOD, BALLAST, ROCK = 53, 38, 60, 46, 32, 61, 58

# ---- a tiny pixel font (3 x 5) -------------------------------------------------------------------
FONT = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001010010010",
    "8": "111101111101111", "9": "111101111001111", "A": "010101111101101", "B": "110101110101110",
    "C": "011100100100011", "D": "110101101101110", "E": "111100110100111", "F": "111100110100100",
    "G": "011100101101011", "H": "101101111101101", "I": "111010010010111", "K": "101101110101101",
    "L": "100100100100111", "M": "101111111101101", "N": "110101101101101", "O": "010101101101010",
    "P": "110101110100100", "Q": "010101101110011", "R": "110101110101101", "S": "011100010001110",
    "T": "111010010010010", "U": "101101101101111", "V": "101101101101010", "W": "101101111111101",
    "X": "101101010101101", "Y": "101101010010010", "Z": "111001010100111", ".": "000000000000010",
    "-": "000000111000000", " ": "000000000000000", ":": "000010000010000", "/": "001001010100100",
}


class Canvas:
    """Pixels in colour numbers, row 0 at the top."""

    def __init__(self, w, h, fill=T):
        self.w, self.h = w, h
        self.px = [bytearray([fill]) * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x]

    def rect(self, x0, y0, x1, y1, c):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            for x in range(min(x0, x1), max(x0, x1) + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.set(x, y0, c)
            self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c)
            self.set(x1, y, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        dx, dy = abs(x1 - x0), abs(y1 - y0)
        n = max(dx, dy, 1)
        for i in range(n + 1):
            x = x0 + (x1 - x0) * i // n if x1 >= x0 else x0 - (x0 - x1) * i // n
            y = y0 + (y1 - y0) * i // n if y1 >= y0 else y0 - (y0 - y1) * i // n
            for k in range(width):
                if dx >= dy:
                    self.set(x, y + k, c)
                else:
                    self.set(x + k, y, c)

    def disc(self, cx, cy, r, c):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + r // 2:
                    self.set(x, y, c)

    def text(self, x, y, s, c, scale=1):
        for ch in s:
            bits = FONT.get(ch.upper(), FONT[" "])
            for i, b in enumerate(bits):
                if b == "1":
                    self.rect(x + (i % 3) * scale, y + (i // 3) * scale,
                              x + (i % 3) * scale + scale - 1, y + (i // 3) * scale + scale - 1, c)
            x += 4 * scale
        return x

    def slice(self, x0, w=8):
        """Columns x0 .. x0 + w - 1 as a canvas of their own."""
        out = Canvas(w, self.h, 0)
        for y in range(self.h):
            out.px[y][:] = self.px[y][x0:x0 + w]
        return out

    def blit(self, other, x, y):
        for r in range(other.h):
            for col in range(other.w):
                v = other.px[r][col]
                if v != T:
                    self.set(x + col, y + r, v)


def text_width(s, scale=1):
    return len(s) * 4 * scale - scale


# ---- the pixel strip -----------------------------------------------------------------------------
GLYPHS = 12240            # built-in glyphs (85 blocks of 144)
PIECE_GLYPHS = 80 * 144   # glyphs 0..11519 hold pieces; blocks 80..84 the mask pieces
MASK_BASE = 11520         # zoom-1 mask piece n is glyph MASK_BASE + n
STRIP_W = GLYPHS * 8


class Strip:
    def __init__(self):
        self.rows = [bytearray([T]) * STRIP_W for _ in range(16)]
        self.occ = [0] * PIECE_GLYPHS  # row bits in use per glyph
        self.start_by_mask = {}
        self.pieces = {}
        self.zoom2 = {}

    def _place(self, nglyphs, mask):
        g = self.start_by_mask.get((nglyphs, mask), 0)
        while g + nglyphs <= PIECE_GLYPHS:
            if all(self.occ[g + k] & mask == 0 for k in range(nglyphs)):
                for k in range(nglyphs):
                    self.occ[g + k] |= mask
                self.start_by_mask[(nglyphs, mask)] = g
                return g
            g += 1
        raise SystemExit("gen_glyphs: the pixel strip is full")

    def add(self, rows, top):
        """Stores a piece (list of bytearrays, top row first) whose top row lies on strip row
        `top`; returns (column, mirrored). Equal and mirrored-equal pieces are shared."""
        h, w = len(rows), len(rows[0])
        key = (top, w, b"".join(bytes(r) for r in rows))
        if key in self.pieces:
            return self.pieces[key], 0
        mkey = (top, w, b"".join(bytes(r[::-1]) for r in rows))
        if mkey in self.pieces:
            return self.pieces[mkey], 1
        mask = ((1 << h) - 1) << top
        g = self._place((w + 7) // 8, mask)
        col = g * 8
        for r in range(h):
            self.rows[top + r][col:col + w] = rows[r]
        self.pieces[key] = col
        return col, 0

    def add_zoom2(self, pic):
        """Stores a zoom-2 picture (Canvas up to 64 x 32) as its two 16-row halves; equal
        pictures are stored once."""
        w2, h2 = pic.w, pic.h
        key = (w2, h2, b"".join(bytes(r) for r in pic.px))
        if key in self.zoom2:
            return self.zoom2[key]
        self.zoom2[key] = col = self._store_zoom2(pic)
        return col

    def _place_halves(self, half, low, high):
        """The first glyph g where glyphs g .. g + half - 1 have the rows `low` free and the next
        `half` glyphs the rows `high` (the two halves of a zoom-2 picture)."""
        key = (2 * half, low, high)
        g = self.start_by_mask.get(key, 0)
        occ = self.occ
        while g + 2 * half <= PIECE_GLYPHS:
            if all(occ[g + k] & low == 0 for k in range(half)) and \
                    all(occ[g + half + k] & high == 0 for k in range(half)):
                for k in range(half):
                    occ[g + k] |= low
                    occ[g + half + k] |= high
                self.start_by_mask[key] = g
                return g
            g += 1
        raise SystemExit("gen_glyphs: the pixel strip is full")

    def _store_zoom2(self, pic):
        # The lower half holds canvas rows 16..31 (the picture's bottom 16 rows, at the bottom of
        # the strip rows), the upper half canvas rows 0..15: only the rows a picture fills are
        # taken, so short pictures and the upper halves leave their other rows to other pieces.
        w2, h2 = pic.w, pic.h
        half = (w2 + 7) // 8
        low = ((1 << min(h2, 16)) - 1) << (16 - min(h2, 16))
        high = ((1 << (h2 - 16)) - 1) << (32 - h2) if h2 > 16 else 0
        g = self._place_halves(half, low, high)
        col = g * 8
        canvas = [bytearray([T]) * w2 for _ in range(32 - h2)] + [bytearray(r) for r in pic.px]
        for r in range(16):
            if low >> r & 1:
                self.rows[r][col:col + w2] = canvas[16 + r]
            if high >> r & 1:
                self.rows[r][col + half * 8:col + half * 8 + w2] = canvas[r]
        return col


STRIP = Strip()

# ---- definitions ---------------------------------------------------------------------------------
# A part: [x, y, pass, w, h, flags, source, x2, y2, w2, h2, source2]
DEFS = [None] * NDEF
NOTES = [None] * NDEF
RESERVED = set(range(133, 136)) | set(range(384, 400)) | set(range(1848, 1856)) | \
    set(range(1776, 1785)) | set(range(1898, 2026)) | set(range(2077, 2080))


def alloc(n):
    i = 1
    while i + n <= NDEF:
        if all(DEFS[i + k] is None and (i + k) not in RESERVED for k in range(n)):
            for k in range(n):
                DEFS[i + k] = []  # taken
            return i
        i += 1
    raise SystemExit("gen_glyphs: out of definition slots")


def region_piece(cv, r0, r1, pas, flags=0):
    """The bounding box of canvas rows r0..r1 as one part (None when empty). The canvas is a
    48-row picture: rows 0..15 the cell above, 16..31 the own cell, 32..47 the cell below."""
    xs, ys = [], []
    for r in range(r0, r1 + 1):
        row = cv.px[r]
        for x in range(cv.w):
            if row[x] != T:
                xs.append(x)
                ys.append(r)
    if not xs:
        return None
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    rows = [bytearray(cv.px[r][x0:x1 + 1]) for r in range(y0, y1 + 1)]
    y = 31 - y1  # bottom edge, upwards from the own cell's bottom
    h = y1 - y0 + 1
    top = 16 - h - (y % 16)
    col, mirrored = STRIP.add(rows, top)
    w = x1 - x0 + 1
    # a piece that shares the mirrored pixels of another keeps its own place: the program draws
    # a mirrored piece flipped over the columns x .. x + w - 1 (its blitter counts from the right
    # edge the column 32 - x - w it is given)
    return [x0, y, pas, w, h, flags | mirrored, col, 0, 0, 0, 0, 0]


def zoom2_piece(part, two, r0, r1):
    """Gives a zoom-1 part its stored zoom-2 picture: the bounding box of zoom-2 canvas rows
    r0..r1 (the same band at twice the size), mirrored like the zoom-1 piece when the strip
    shares a mirrored one."""
    xs, ys = [], []
    for r in range(r0, r1 + 1):
        row = two.px[r]
        for x in range(two.w):
            if row[x] != T:
                xs.append(x)
                ys.append(r)
    if not xs:
        return part
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    w2, h2 = x1 - x0 + 1, y1 - y0 + 1
    pic = Canvas(w2, h2)
    mirrored = part[5] & 1
    for r in range(h2):
        line = bytearray(two.px[y0 + r][x0:x1 + 1])
        pic.px[r] = line[::-1] if mirrored else line
    col2 = STRIP.add_zoom2(pic)
    part[7] = x0
    part[8] = 63 - y1
    part[9], part[10], part[11] = w2, h2, col2
    part[5] |= 0x80
    return part


def parts_of(cv, own_pass=2, flags=0, front=None):
    if isinstance(cv, Dual):
        return cv.parts(own_pass, flags)
    parts = []
    for r0, r1, pas in ((0, 15, 1), (16, 31, own_pass), (32, 47, 0)):
        p = region_piece(cv, r0, r1, pas, flags)
        if p:
            parts.append(p)
    if front is not None:
        p = region_piece(front, 16, 31, 4, flags)
        if p:
            parts.append(p)
    return parts


DARKEN = 254  # the darken marker: the pixel below it is drawn darker
BANDS2 = ((0, 1, 16), (32, None, 0), (64, 0, -16))  # zoom-2 band: first row, pass, zoom-1 y


def ink_overlay(one, texture=None):
    """The zoom-2 ink of a zoom-1 picture (32 x 48 -> 64 x 96): what a stored zoom-2 picture adds
    over the doubled zoom-1 pixels. Lines one zoom-2 pixel wide darken the lower and right rims of
    every shape and the upper and left side of every change of colour inside it, so shapes and
    their parts are outlined at the finer grid, and `texture` darkens a pattern inside larger
    areas (leaves, tiles, furrows, ripples). The ink is in the darken marker alone, so symbols
    that differ only in their colours share one picture of it."""
    two = Canvas(64, 96)
    px, out = one.px, two.px
    for y in range(48):
        row = px[y]
        above = px[y - 1] if y else None
        under = px[y + 1] if y < 47 else None
        for x in range(32):
            c = row[x]
            if c == T:
                continue
            X, Y = 2 * x, 2 * y
            left = row[x - 1] if x else T
            up = above[x] if above else T
            if left != T and left != c:
                out[Y][X] = out[Y + 1][X] = DARKEN
            if up != T and up != c:
                out[Y][X] = out[Y][X + 1] = DARKEN
            right = row[x + 1] if x < 31 else T
            if right == T:
                out[Y][X + 1] = out[Y + 1][X + 1] = DARKEN
            if (under[x] if under else T) == T:
                out[Y + 1][X] = out[Y + 1][X + 1] = DARKEN
            # the outer corner of each step of a slope is cut, so slopes run smoothly
            if up == T and under is not None:
                if left == T and x and under[x - 1] != T:
                    out[Y][X] = DARKEN
                if right == T and x < 31 and under[x + 1] != T:
                    out[Y][X + 1] = DARKEN
            if texture and left == c == up and right == c:
                texture(out, x, y, c)
    return two


# Textures of the zoom-2 ink, by what a symbol depicts (x, y a zoom-1 pixel inside an area of
# colour c; they darken some of its four zoom-2 pixels).
ROOF_COLOURS = {18, 19, 24, 31, 39}


def texture_leaves(out, x, y, c):
    if (x + 2 * y) % 3 == 0:
        out[2 * y + 1][2 * x + (y & 1)] = DARKEN


def texture_building(out, x, y, c):
    if c in ROOF_COLOURS:
        if y & 1:
            out[2 * y + 1][2 * x] = out[2 * y + 1][2 * x + 1] = DARKEN
    elif c == 36:  # brick: courses and joints
        out[2 * y + 1][2 * x] = out[2 * y + 1][2 * x + 1] = DARKEN
        if (x + 2 * (y & 1)) % 4 == 0:
            out[2 * y][2 * x] = DARKEN


def texture_field(out, x, y, c):
    if (3 * x + y) % 4 == 0:
        out[2 * y + (x & 1)][2 * x + 1] = DARKEN


def texture_water(out, x, y, c):
    if (x + 3 * y) % 7 == 0:
        out[2 * y + 1][2 * x] = out[2 * y + 1][2 * x + 1] = DARKEN


def texture_paving(out, x, y, c):
    if (x % 3 == 0) or (y & 1 and (x + 1) % 3 == 0):
        out[2 * y][2 * x + 1] = DARKEN


TEXTURES = {"tree": texture_leaves, "house": texture_building, "industry": texture_building,
            "public": texture_building, "signalbox": texture_building, "roof": texture_building,
            "field": texture_field, "water": texture_water, "square": texture_paving,
            "platform": texture_paving}


def tight_boxes(two, r0, budget):
    """The pixels of zoom-2 rows r0 .. r0 + 31 of a 64 x 96 overlay as at most `budget` boxes
    that leave out most of its empty area: the tight boxes of 16 x 8 tiles, merged pair by pair
    where a merge costs least (a box costs its rows times its width in whole glyphs)."""
    tiles = {}
    for r in range(r0, r0 + 32):
        line = two.px[r]
        for x in range(64):
            if line[x] != T:
                k = (x >> 4, (r - r0) >> 3)
                b = tiles.get(k)
                if b is None:
                    tiles[k] = [x, r, x, r]
                else:
                    b[0], b[2], b[3] = min(b[0], x), max(b[2], x), r
    boxes = [tiles[k] for k in sorted(tiles)]

    def cost(b):
        return ((b[2] - b[0] + 8) // 8) * (b[3] - b[1] + 1)

    def union(a, b):
        return [min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3])]

    def overlap(a, b):
        return a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]
    while len(boxes) > 1:
        best = None
        for i in range(len(boxes)):
            for j in range(i + 1, len(boxes)):
                u = union(boxes[i], boxes[j])
                extra = cost(u) - cost(boxes[i]) - cost(boxes[j])
                if best is None or extra < best[0]:
                    best = (extra, i, j, u)
        extra, i, j, u = best
        if extra > 0 and len(boxes) <= budget:
            break
        boxes[i] = u
        del boxes[j]
        # a merged box that now overlaps another swallows it (the pixels must not be drawn twice)
        k = 0
        while k < len(boxes):
            if k != i and overlap(boxes[i], boxes[k]):
                boxes[i] = union(boxes[i], boxes[k])
                del boxes[k]
                if k < i:
                    i -= 1
                k = 0
                continue
            k += 1
    return boxes


def overlay_parts(two, own_pass=2, budget=14):
    """Zoom-2-only parts (no zoom-1 pixels) holding the pixels of a 64 x 96 overlay picture, at
    most `budget` of them."""
    bands = [b for b in BANDS2 if any(v != T for r in range(b[0], b[0] + 32) for v in two.px[r])]
    parts = []
    for r0, pas, y in bands:
        for x0, y0, x1, y1 in tight_boxes(two, r0, max(1, budget // len(bands))):
            pic = Canvas(x1 - x0 + 1, y1 - y0 + 1)
            for r in range(pic.h):
                pic.px[r] = bytearray(two.px[y0 + r][x0:x1 + 1])
            col2 = STRIP.add_zoom2(pic)
            parts.append([min(31, x0 // 2), y, own_pass if pas is None else pas, 0, 0, 0x80, 0,
                          x0, 63 - y1, pic.w, pic.h, col2])
    return parts


def inked_parts(cv, texture=None):
    """A zoom-1 picture's pieces (drawn doubled at zoom 2) followed by its stored zoom-2 ink."""
    parts = parts_of(cv)
    return parts + overlay_parts(ink_overlay(cv, texture), budget=16 - len(parts))


def define(idx, parts, note):
    assert DEFS[idx] in (None, []), idx
    assert 0 < len(parts) <= 16, (idx, note)
    DEFS[idx] = parts
    NOTES[idx] = note
    return idx


def ref(idx):
    return [0, 0, 0xFFFF, 0, 0, 0, idx, 0, 0, 0, 0, 0]


def new_canvas():
    return Canvas(32, 48)


# A 5 x 7 pixel font for texts at zoom 2 (thin strokes instead of the doubled 3 x 5 font).
FONT2 = {
    "0": ".###.#...##..###.#.###..##...#.###.", "1": "..#...##....#....#....#....#...###.",
    "2": ".###.#...#....#...#...#...#...#####", "3": "####.....#....#.###.....#....#####.",
    "4": "...#...##..#.#.#..#.#####...#....#.", "5": "######....####.....#....##...#.###.",
    "6": "..##..#...#....####.#...##...#.###.", "7": "#####....#...#...#...#....#....#...",
    "8": ".###.#...##...#.###.#...##...#.###.", "9": ".###.#...##...#.####....#...#..##..",
    "H": "#...##...##...#######...##...##...#", "T": "#####..#....#....#....#....#....#..",
    "R": "####.#...##...#####.#.#..#..#.#...#", "D": "###..#..#.#...##...##...##..#.###..",
}


class Dual:
    """A picture drawn at zoom 1 (32 x 48) and at zoom 2 (64 x 96) at once, in zoom-1
    coordinates: rectangles are doubled, but lines, discs, arrows and texts are drawn at the
    finer zoom-2 grid. cut() begins a new layer; each layer becomes pieces of its own, so the
    layers that many symbols share (a lamp head, an arrow, a plate) are stored once."""

    def __init__(self, w=32, h=48):
        self.w, self.h = w, h
        self.layers = []
        self.cut()

    def cut(self):
        self.one, self.two = Canvas(self.w, self.h), Canvas(2 * self.w, 2 * self.h)
        self.layers.append((self.one, self.two))

    def set(self, x, y, c):
        self.one.set(x, y, c)
        self.two.rect(2 * x, 2 * y, 2 * x + 1, 2 * y + 1, c)

    def rect(self, x0, y0, x1, y1, c):
        self.one.rect(x0, y0, x1, y1, c)
        x0, x1, y0, y1 = min(x0, x1), max(x0, x1), min(y0, y1), max(y0, y1)
        self.two.rect(2 * x0, 2 * y0, 2 * x1 + 1, 2 * y1 + 1, c)

    def frame(self, x0, y0, x1, y1, c):
        self.one.frame(x0, y0, x1, y1, c)
        self.two.frame(2 * x0, 2 * y0, 2 * x1 + 1, 2 * y1 + 1, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        self.one.line(x0, y0, x1, y1, c, width)
        self.two.line(2 * x0, 2 * y0, 2 * x1 + 1, 2 * y1 + 1, c, 2 * width)

    def disc(self, cx, cy, r, c):
        self.one.disc(cx, cy, r, c)
        rr = (2 * r + 1.2) ** 2
        for y in range(2 * (cy - r) - 1, 2 * (cy + r) + 3):
            for x in range(2 * (cx - r) - 1, 2 * (cx + r) + 3):
                if (x - 2 * cx - 0.5) ** 2 + (y - 2 * cy - 0.5) ** 2 <= rr:
                    self.two.set(x, y, c)

    def text(self, x, y, s, c, scale=1):
        self.one.text(x, y, s, c, scale)
        for k, ch in enumerate(s):
            bits = FONT2.get(ch.upper())
            if bits is None:
                one = Canvas(4, 6)
                one.text(0, 0, ch, c)
                for r in range(5):
                    for q in range(3):
                        if one.px[r][q] == c:
                            self.two.rect(2 * (x + 4 * k + q), 2 * (y + r),
                                          2 * (x + 4 * k + q) + 1, 2 * (y + r) + 1, c)
                continue
            for i, b in enumerate(bits):
                if b == "#":
                    self.two.set(2 * (x + 4 * k) + i % 5, 2 * y + 1 + i // 5, c)
        return x + 4 * len(s)

    def arrow(self, cx, cy, d, c):
        """The direction arrow: doubled pixels at zoom 1, a thin arrow at zoom 2."""
        dx, dy = ARROW[d]
        for i in range(-2, 3):
            self.one.set(cx + dx * i, cy + dy * i, c)
        hx, hy = cx + dx * 2, cy + dy * 2
        if dx and dy:
            self.one.set(hx - dx, hy, c)
            self.one.set(hx, hy - dy, c)
        elif dx:
            self.one.set(hx - dx, hy - 1, c)
            self.one.set(hx - dx, hy + 1, c)
        else:
            self.one.set(hx - 1, hy - dy, c)
            self.one.set(hx + 1, hy - dy, c)
        x2, y2 = 2 * cx + (1 if dx >= 0 else 0), 2 * cy + (1 if dy >= 0 else 0)
        for i in range(-5, 6):
            self.two.set(x2 + dx * i, y2 + dy * i, c)
        tx, ty = x2 + dx * 5, y2 + dy * 5
        for k in range(1, 4):
            if dx and dy:
                self.two.set(tx - dx * k, ty, c)
                self.two.set(tx, ty - dy * k, c)
            elif dx:
                self.two.set(tx - dx * k, ty - k, c)
                self.two.set(tx - dx * k, ty + k, c)
            else:
                self.two.set(tx - k, ty - dy * k, c)
                self.two.set(tx + k, ty - dy * k, c)

    def blit(self, other, x, y):
        if isinstance(other, Dual):
            for one, two in other.layers:
                self.one.blit(one, x, y)
                self.two.blit(two, 2 * x, 2 * y)
        else:
            self.one.blit(other, x, y)
            for r in range(other.h):
                for q in range(other.w):
                    v = other.px[r][q]
                    if v != T:
                        self.two.rect(2 * (x + q), 2 * (y + r), 2 * (x + q) + 1, 2 * (y + r) + 1,
                                      v)

    def merged(self):
        """The zoom-1 picture of all layers (for the contact sheet and the tests)."""
        out = Canvas(self.w, self.h)
        for one, _ in self.layers:
            out.blit(one, 0, 0)
        return out

    def parts(self, own_pass=2, flags=0):
        parts = []
        for one, two in self.layers:
            for r0, r1, pas in ((0, 15, 1), (16, 31, own_pass), (32, 47, 0)):
                p = region_piece(one, r0, r1, pas, flags)
                if p:
                    parts.append(zoom2_piece(p, two, 2 * r0, 2 * r1 + 1))
        return parts


def new_dual():
    return Dual(32, 48)


# ---- directions ----------------------------------------------------------------------------------
# An element acts on the trains that travel in its direction d = symbol number & 7, the step of
# the direction code 1 << d: 0 up, 1 down, 2 left, 3 right, 4 down-right, 5 up-left, 6 down-left,
# 7 up-right. The pictures are drawn by a picture direction p: 0 up, 1 down, 2 right, 3 left,
# 4 down-right, 5 up-left, 6 up-right, 7 down-left (0/1 along a vertical track, 2/3 horizontal,
# 4/5 along "\", 6/7 "/"); PICTURE_OF[d] is the picture direction of element direction d.
# Picture directions 3, 6 and 7 are the mirror pictures of 2, 5 and 4; table entries carry the
# mirror bit.
PICTURE_OF = (0, 1, 3, 2, 4, 5, 7, 6)
DIR_CLASSES = (0, 1, 2, 4, 5)
DIR_OF = {0: (0, 0), 1: (1, 0), 2: (2, 0), 3: (2, MIRROR), 4: (4, 0), 5: (5, 0), 6: (5, MIRROR),
          7: (4, MIRROR)}
# Where an element stands beside the track (canvas x, canvas row of its foot) per direction.
FOOT = {0: (22, 30), 1: (6, 30), 2: (20, 22), 3: (9, 22), 4: (21, 22), 5: (5, 30), 6: (19, 30),
        7: (8, 22)}
ARROW = {0: (0, -1), 1: (0, 1), 2: (1, 0), 3: (-1, 0), 4: (1, 1), 5: (-1, -1), 6: (1, -1),
         7: (-1, 1)}


def draw_track_hint(cv, d, c=GREY7C):
    """A faint track line through the own cell (only for the contact sheet's reading: it is not
    stored; the track itself is drawn by the track renderer)."""


def draw_arrow(cv, cx, cy, d, c):
    if isinstance(cv, Dual):
        cv.cut()
        cv.arrow(cx, cy, d, c)
        return
    dx, dy = ARROW[d]
    for i in range(-2, 3):
        cv.set(cx + dx * i, cy + dy * i, c)
    # head
    hx, hy = cx + dx * 2, cy + dy * 2
    if dx and dy:
        cv.set(hx - dx, hy, c)
        cv.set(hx, hy - dy, c)
    elif dx:
        cv.set(hx - dx, hy - 1, c)
        cv.set(hx - dx, hy + 1, c)
    else:
        cv.set(hx - 1, hy - dy, c)
        cv.set(hx + 1, hy - dy, c)


# ---- signals -------------------------------------------------------------------------------------
SPECIAL_FORMS = set()
for a, b in ((3, 5), (9, 11), (18, 23), (27, 29), (33, 35), (39, 41), (45, 47), (51, 53), (57, 59)):
    SPECIAL_FORMS.update(range(a, b + 1))


def lamp_mask(kind, form):
    if kind == 10:
        return (0, 4, 8)[form % 3]
    if kind == 4:
        return (1, 5, 2, 10)[form & 3]
    if form in SPECIAL_FORMS:
        return (2, 10, 6)[form % 3]
    return (1, 5, 9)[form % 3]


GROUP_LAMPS = {"A": 3, "B": 4, "C": 2}  # lamps of a head in each aspect group

# Lit lamps are drawn in fixed colours, which the night leaves bright; dark lamps in ordinary
# colours, which the night darkens with the rest of the picture.
LIT_GREEN, LIT_RED, LIT_YELLOW, LIT_WHITE = 64, 65, 66, 67
LAMP_DARK = DGREY
LAMP_SPARE = GREY7C  # the dark extra lamp of the forms that have one
# What a head shows in each aspect group: (lamp from the top, lit colour) of its lit lamps. The
# group is the signal's state (switching adds or takes 8 or 16 from the code), the form only its
# look: a main signal proceeds green (A) and stops red (C); a distant signal expects proceed in
# two greens (A) and stop in two yellows (B); a combined signal proceeds green (A), proceeds
# expecting stop in yellow (B) and stops red (C), and its small distant head repeats what to
# expect: green (A), yellow (B), dark at stop (C).
ASPECT_LAMPS = {
    (1, "A"): ((2, LIT_GREEN),), (1, "C"): ((0, LIT_RED),),
    (2, "A"): ((0, LIT_GREEN), (2, LIT_GREEN)), (2, "B"): ((0, LIT_YELLOW), (2, LIT_YELLOW)),
    (3, "A"): ((2, LIT_GREEN),), (3, "B"): ((1, LIT_YELLOW),), (3, "C"): ((0, LIT_RED),),
}
REPEATER_LAMPS = {"A": ((1, LIT_GREEN),), "B": ((0, LIT_YELLOW),), "C": ()}


def crossing_lamps(group, state):
    """The lit lamps of a level-crossing signal as (left red, right red, white, amber): open (A)
    its reds are dark and a white lamp, where the form has one, is lit; closed (C) its reds are
    lit. The state is the form, plus 24 in the second phase: forms below 16 with blinking lamps
    (4..7, 12..15) light their reds in turn, those with steady lamps show both in either phase;
    forms from 16 on show their amber lamp (where they have one) just after closing, then the
    reds."""
    form, phase = state % 24, state >= 24
    if group == "A":
        return False, False, True, False
    if form < 16:
        if form & 4:
            return not phase, phase, False, False
        return True, True, False, False
    amber = lamp_mask(4, form) & 8 and not phase
    return not amber, not amber, False, bool(amber)


def signal_head(kind, form, group, narrow=False, repeater=False):
    """The head of a signal as a small picture (top row first), in the lamps of its group."""
    mask = lamp_mask(kind, form)
    if kind == 4:
        cv = Dual(9, 9)
        # crossing cross
        cv.line(0, 0, 8, 5, RED)
        cv.line(0, 5, 8, 0, RED)
        cv.line(1, 0, 8, 4, WHITE)
        cv.line(0, 4, 7, 0, WHITE)
        left, right, white, amber = crossing_lamps(group, form)
        cv.rect(0, 6, 3, 8, BLACK)
        cv.rect(5, 6, 8, 8, BLACK)
        cv.rect(1, 7, 2, 7, LIT_RED if left else RUST)
        cv.rect(6, 7, 7, 7, LIT_RED if right else RUST)
        if mask & 4:
            cv.set(4, 7, LIT_WHITE if white else GREY7C)
        elif mask & 8:
            cv.set(4, 7, 128 + YELLOW if amber else BROWN)
        return cv
    lamps = 2 if repeater else GROUP_LAMPS[group]
    lit = dict(REPEATER_LAMPS[group] if repeater else ASPECT_LAMPS[(kind, group)])
    size = 2 if narrow else 3
    step = size + 1
    w = size + 2
    h = lamps * step + 1
    cv = Dual(w, h)
    body = BLACK if kind == 1 else (GREY3C if kind == 2 else RUST)
    cv.rect(0, 0, w - 1, h - 1, body)
    spare = max((i for i in range(lamps) if i not in lit), default=None) if mask & 2 else None
    for i in range(lamps):
        colour = lit.get(i, LAMP_SPARE if i == spare else LAMP_DARK)
        cv.one.rect(1, 1 + i * step, size, i * step + size, colour)
        # zoom 2: a round lamp with a hood over it
        y0 = 2 * (1 + i * step)
        r2 = size - 0.4
        c2 = (2 * (1 + size) / 2.0, y0 + size - 0.5)
        for y in range(y0, y0 + 2 * size):
            for x in range(2, 2 + 2 * size):
                if (x + 0.5 - c2[0]) ** 2 + (y + 0.5 - c2[1]) ** 2 <= r2 * r2:
                    cv.two.set(x, y, colour)
        cv.two.rect(1, y0 - 1, 2 * size + 2, y0 - 1, BLACK if kind != 1 else GREY3C)
        if i in lit:
            cv.two.set(1 + size, y0 + size - 2, LIT_WHITE)
    return cv


def signal_picture(kind, form, group, dclass, narrow=False):
    """A signal beside the track in the state of its aspect group (for a level crossing the
    form, plus 24 in its second phase), in layers: foot and mast, head, the distant head of a
    combined signal, form marks and the arrow of its direction (each layer shared by the signals
    that draw it alike)."""
    cv = new_dual()
    fx, fy = FOOT[dclass]
    head = signal_head(kind, form, group, narrow)
    mast = 3 if not narrow else 2
    mast_colour = GREY7C if not narrow else BLUE
    # foot plate and mast
    cv.rect(fx - 1, fy, fx + 1, fy, DGREY)
    cv.rect(fx, fy - mast, fx, fy - 1, mast_colour)
    top = fy - mast - head.h
    cv.cut()
    cv.blit(head, fx - head.w // 2, top)
    if kind == 3:  # the distant head of a combined signal, lower on the mast
        second = signal_head(2, form, group, narrow=True, repeater=True)
        cv.cut()
        cv.blit(second, fx + 2, fy - second.h - 1)
    # form marks: the form's group of three as five dots on the mast's other side (a level
    # crossing's form whole), and its place in the group as a mark over the head: none, a bar
    # or a point
    t = form % 24 if kind == 4 else form // 3
    if t:
        cv.cut()
        for b in range(5):
            if (t >> b) & 1:
                cv.set(fx - 2, fy - 1 - b, WHITE)
    if kind != 4 and form % 3:
        cv.cut()
        x0 = fx - head.w // 2
        if form % 3 == 1:
            cv.rect(x0, top - 1, x0 + head.w - 1, top - 1, WHITE)
        else:
            cv.set(fx, top - 2, WHITE)
            cv.rect(fx - 1, top - 1, fx + 1, top - 1, WHITE)
    cv.cut()
    cv.arrow(fx + (5 if dclass in (1, 5) else -5), fy - 2, dclass, YELLOW)
    return cv


def build_signal_table(kind, forms, groups, narrow=False, form_offset=0):
    """Definitions for every form x direction class x aspect group: table entries for group 0,
    the other groups at +8 and +16. Returns {(form, dclass): def index of group 0}."""
    stride = 8
    ng = len(groups)
    result = {}
    block = None
    used = 8
    for form in forms:
        for dc in DIR_CLASSES:
            if used == 8:
                block = alloc(stride * ng)
                used = 0
            base = block + used
            used += 1
            for gi, g in enumerate(groups):
                cv = signal_picture(kind, form, g, dc, narrow)
                define(base + gi * stride, parts_of(cv),
                       "signal kind %d%s form %d group %s direction class %d" %
                       (kind, " narrow" if narrow else "", form + form_offset, g, dc))
            result[(form, dc)] = base
    return result


def signal_entries(table, forms, size):
    out = [NONE] * size
    for form in forms:
        for d in range(8):
            dc, m = DIR_OF[PICTURE_OF[d]]
            out[(form - forms[0]) * 8 + d] = table[(form, dc)] | m
    return out


def release_unused():
    for i in range(NDEF):
        if DEFS[i] == []:
            DEFS[i] = None


# ---- element pictures ----------------------------------------------------------------------------
STATE_COLOURS = [LGREY, LGREEN, YELLOW, LRED, LCYAN, ORANGE, WHITE, LBLUE, CREAM, GOLD, GREYBC,
                 LAMP_DIM, DKRED, CYAN, GREEN, 49 + 128, 37, 45]


def beside(d):
    fx, fy = FOOT[d]
    return fx, fy


def sign_place(d):
    """Where a sign beside the track stands (x of its post, row of its foot) and where its
    direction arrow goes (x, y), the arrow on the side away from the cell's edge."""
    fx, fy = FOOT[d]
    x = max(5, min(26, fx))
    ax = x - 6 if x > 15 else x + 6
    return x, fy, ax, fy - 3


def post(cv, x, fy, top, colour=GREY7C):
    cv.rect(x - 1, fy, x + 1, fy, DGREY)
    cv.rect(x, top, x, fy - 1, colour)


def clock_sign(d, rim, narrow=False, hour=0):
    """A TP element: a station clock on a post, its rim in the colour of the state and its hour
    hand at the state's hour (states that share a colour differ by the hand)."""
    cv = new_dual()
    x, fy, ax, ay = sign_place(d)
    post(cv, x, fy, fy - 4, BLUE if narrow else GREY7C)
    cv.cut()
    cy = fy - 8
    cv.disc(x, cy, 3, rim)
    cv.disc(x, cy, 2, WHITE)
    cv.cut()
    cv.line(x, cy, x, cy - 2, BLACK)  # the minute hand at twelve
    a = 2 * math.pi * hour / 12
    cv.line(x, cy, x + round(2 * math.sin(a)), cy - round(2 * math.cos(a)), BLACK)
    cv.two.set(2 * x, 2 * cy, LRED)
    draw_arrow(cv, ax, ay, d, YELLOW)
    return cv


def finger_post(d, board, narrow=False):
    """A route point: a finger post with two pointing boards in the colour of the state."""
    cv = new_dual()
    x, fy, ax, ay = sign_place(d)
    post(cv, x, fy, fy - 9, BLUE if narrow else DKBROWN)
    cv.cut()
    for y, sx in ((fy - 9, -1), (fy - 6, 1)):
        x0, x1 = (x - 5, x) if sx < 0 else (x, x + 5)
        cv.rect(x0, y, x1, y + 1, board)
        tip = x0 - 1 if sx < 0 else x1 + 1
        cv.one.rect(tip, y, tip, y + 1, board)
        inner, outer = (2 * tip + 1, 2 * tip) if sx < 0 else (2 * tip, 2 * tip + 1)
        cv.two.rect(inner, 2 * y, inner, 2 * y + 3, board)
        cv.two.rect(outer, 2 * y + 1, outer, 2 * y + 2, board)
        cv.two.rect(2 * x0 + 2, 2 * y + 1, 2 * x1 - 1, 2 * y + 2, WHITE)
    draw_arrow(cv, ax, ay + 1, d, YELLOW)
    return cv


def dwx_cabinet(d, active):
    """A Dwx element: a lineside cabinet that hands trains their new data, with an aerial
    sending arcs and a lamp that is lit in state 1."""
    cv = new_dual()
    x, fy, ax, ay = sign_place(d)
    cv.rect(x - 2, fy - 5, x + 2, fy, GREY3C)
    cv.rect(x - 1, fy - 4, x + 1, fy - 1, GREY7C)
    cv.two.rect(2 * x - 1, 2 * fy - 6, 2 * x + 2, 2 * fy - 6, GREY3C)
    cv.cut()
    cv.line(x, fy - 6, x, fy - 9, GREYBC)
    for r in (2, 3):
        cv.two.line(2 * x - 2 * r, 2 * (fy - 9) - r + 2, 2 * x - r, 2 * (fy - 9) - 2 * r + 2,
                    LCYAN)
        cv.two.line(2 * x + 1 + 2 * r, 2 * (fy - 9) - r + 2, 2 * x + 1 + r,
                    2 * (fy - 9) - 2 * r + 2, LCYAN)
    cv.one.set(x - 2, fy - 10, LCYAN)
    cv.one.set(x + 2, fy - 10, LCYAN)
    cv.cut()
    cv.rect(x, fy - 3, x, fy - 3, LRED if active else LAMP_OFF)
    draw_arrow(cv, ax, ay, d, YELLOW)
    return cv


def speed_board(d, state):
    """A slow section: a triangular speed board on a post, its inner field in the colour of the
    state."""
    cv = new_dual()
    x, fy, ax, ay = sign_place(d)
    post(cv, x, fy, fy - 3)
    cv.cut()
    for i in range(6):
        cv.rect(x - 5 + i, fy - 9 + i, x + 5 - i, fy - 9 + i, ORANGE)
    for i in range(3):
        cv.rect(x - 2 + i, fy - 8 + i, x + 2 - i, fy - 8 + i,
                STATE_COLOURS[state % len(STATE_COLOURS)])
    cv.two.line(2 * x - 10, 2 * (fy - 9), 2 * x, 2 * (fy - 4) + 1, WHITE, 1)
    cv.two.line(2 * x + 11, 2 * (fy - 9), 2 * x + 1, 2 * (fy - 4) + 1, WHITE, 1)
    cv.two.rect(2 * x - 10, 2 * (fy - 9), 2 * x + 11, 2 * (fy - 9), WHITE)
    draw_arrow(cv, ax, ay + 1, d, YELLOW)
    return cv


def platform(cv, d, colour, length=14):
    """The platform beside the track of picture direction d, along it. Along "/" (directions 6
    and 7) it is the mirror picture of the platform along "\\" (5 and 4)."""
    if d in (0, 1):
        x = 24 if d == 0 else 5
        cv.rect(x, 17, x + 2, 31, colour)
        cv.rect(x + (3 if d == 0 else -1), 17, x + (3 if d == 0 else -1), 31, WHITE)
    elif d in (2, 3):
        cv.rect(1, 25, 30, 27, colour)
        cv.rect(1, 24, 30, 24, WHITE)
    else:
        for i in range(length):
            if d in (4, 7):
                x, y = 17 + i, 18 + i // 2
            else:
                x, y = 1 + i, 27 + (i // 2) - 6
            if d in (6, 7):
                x = 31 - x
            cv.rect(x, y, x, y + 2, colour)


def hst_picture(d, state, narrow=False):
    """A stop: the platform edge and a stop sign on its post, a round board with a green rim
    (blue on narrow gauge) whose centre shows the state's colour."""
    cv = new_dual()
    platform(cv, d, GREYBC if not narrow else DKBROWN)
    cv.cut()
    x = {0: 19, 1: 12, 6: 17, 7: 17}.get(d, 14)
    post(cv, x, 24, 21, GREY7C)
    cv.cut()
    cv.disc(x, 18, 2, GREEN if not narrow else BLUE)
    cv.rect(x, 18, x, 18, STATE_COLOURS[state % len(STATE_COLOURS)] if not narrow else YELLOW)
    cv.two.rect(2 * x - 1, 2 * 18, 2 * x + 2, 2 * 18 + 1,
                STATE_COLOURS[state % len(STATE_COLOURS)] if not narrow else YELLOW)
    draw_arrow(cv, 27 if d in (1, 5, 7) else 4, 20, d, YELLOW)
    return cv


def buffer_stop_picture(d, state):
    cv = new_dual()
    # the stop block across the track end, with the direction of the stopping end
    if d in (0, 1):
        y = 18 if d == 0 else 29
        cv.rect(10, y, 21, y + 1, RED)
        for x in range(10, 22, 4):
            cv.rect(x, y, x + 1, y + 1, WHITE)
        cv.rect(11, y + (2 if d == 0 else -2), 11, y + (2 if d == 0 else -2), GREY7C)
        cv.rect(20, y + (2 if d == 0 else -2), 20, y + (2 if d == 0 else -2), GREY7C)
        lamp = (14, y - 2 if d == 0 else y + 2)
    elif d in (2, 3):
        x = 27 if d == 2 else 3
        cv.rect(x, 19, x + 1, 28, RED)
        for y in range(19, 29, 4):
            cv.rect(x, y, x + 1, y + 1, WHITE)
        cv.rect(x + (-2 if d == 2 else 2), 20, x + (-2 if d == 2 else 2), 27, BROWN)
        lamp = (x, 17)
    else:
        cx, cy = (26, 28) if d in (4, 7) else (5, 19)
        if d in (7, 6):
            cx = 31 - cx
        cv.line(cx - 3, cy + 3, cx + 3, cy - 3, RED, 2)
        cv.set(cx, cy, WHITE)
        lamp = (cx, cy - 5 if cy > 20 else cy + 5)
    # zoom 2: the bolts of the stop block and its buffers' faces
    for y in range(32, 96):
        for x in range(64):
            if cv.two.px[y][x] == RED and (x + y) % 6 == 0:
                cv.two.set(x, y, DKRED)
    if state:
        cv.cut()
        cv.rect(lamp[0], lamp[1], lamp[0] + 1, lamp[1] + 1, STATE_COLOURS[state % 18])
        cv.two.frame(2 * lamp[0], 2 * lamp[1], 2 * lamp[0] + 3, 2 * lamp[1] + 3, BLACK)
    return cv


def depot_picture(s):
    orient = s & 3
    style = (s - 136) >> 2
    roof = (RED, DKBROWN, GREY3C, BLUE)[style]
    wall = (GREYBC, CREAM, LGREY, GREY7C)[style]
    cv = new_dual()
    if orient == 0:      # along a horizontal track: long shed over the track
        cv.rect(2, 19, 29, 28, wall)
        cv.rect(1, 17, 30, 18, roof)
        cv.rect(3, 24, 28, 28, GREY3C)
        for x in range(5, 28, 6):
            cv.rect(x, 20, x + 2, 21, WIN_A)
    elif orient == 1:    # vertical track: gable end with a door
        cv.rect(9, 20, 22, 31, wall)
        for i in range(8):
            cv.rect(9 + i, 20 - i // 2, 22 - i, 20 - i // 2, roof)
        cv.rect(12, 24, 19, 31, GREY3C)
        cv.rect(15, 24, 16, 31, DGREY)
    else:                # diagonal tracks: a shed drawn at a slant
        for i in range(12):
            x = 6 + i * 2 if orient == 2 else 25 - i * 2
            y = 18 + i
            cv.rect(x, y - 1, x + 3, y + 5, wall)
            cv.rect(x, y - 2, x + 3, y - 2, roof)
        cv.rect(13, 25, 18, 28, GREY3C)
    depot_details(cv.two, orient)
    return cv


def depot_details(two, orient):
    """What a depot shows at zoom 2 besides its zoom-1 shapes: the planks of its doors, the
    bars of its windows and the ridge of its roof."""
    if orient == 0:
        for x in range(8, 58, 4):
            two.rect(x, 49, x, 57, DGREY)
        for x in range(5, 28, 6):
            two.rect(2 * x + 2, 40, 2 * x + 3, 43, GREYBC)
            two.rect(2 * x, 41, 2 * x + 5, 41, GREYBC)
        two.rect(2, 34, 61, 34, DGREY)
    elif orient == 1:
        for x in range(25, 39, 3):
            two.rect(x, 48, x, 63, DGREY)
        two.line(18, 40, 31, 26, DGREY)
        two.line(45, 40, 32, 26, DGREY)
    else:
        for x in range(27, 37, 3):
            two.rect(x, 50, x, 57, DGREY)


def shed_picture(s):
    """A shed over the track (symbols 256..263): an open structure, a roof on posts under which
    the track stays in sight, not a depot's closed building. 256..259 stand over a horizontal,
    a vertical and the two diagonal tracks; 260..263 are four kinds of shed over a vertical
    track: a goods shed with its loading platform, an engine shed with a smoke vent, a wash
    shed with a glazed lantern and a wooden lean-to. Each has a lamp under its roof, lit at
    night."""
    cv = new_dual()
    if s == 256:  # a long open shed along the track
        cv.rect(1, 15, 30, 18, GREY7C)
        cv.rect(1, 15, 30, 15, GREYBC)
        cv.rect(1, 18, 30, 18, GREY3C)
        for x in (2, 9, 16, 23, 29):
            cv.rect(x, 19, x, 29, WOOD)
        cv.rect(12, 19, 13, 19, LAMP_DIM)
        for x in range(4, 60, 3):  # the corrugated roof sheets
            cv.two.rect(x, 32, x, 35, DGREY)
        for x in (4, 18, 32, 46):  # braces between the posts
            cv.two.line(x + 2, 38, x + 12, 44, WOOD)
    elif s in (257, 261):  # end-on: a gable roof on two posts, the track passing under it
        roof = GREY7C if s == 257 else DKRED
        for i in range(7):
            cv.rect(8 + i, 20 - i, 23 - i, 20 - i, roof)
        cv.rect(8, 21, 23, 21, GREY3C)
        if s == 257:
            cv.rect(9, 22, 9, 31, WOOD)
            cv.rect(22, 22, 22, 31, WOOD)
            cv.two.line(20, 44, 30, 52, WOOD)
            cv.two.line(45, 44, 35, 52, WOOD)
        else:  # an engine shed: brick side walls, a smoke vent on the ridge
            cv.rect(8, 22, 10, 31, RUST)
            cv.rect(21, 22, 23, 31, RUST)
            cv.rect(14, 11, 17, 13, DGREY)
            cv.rect(13, 10, 18, 10, GREY3C)
            for y in range(45, 63, 3):  # the courses of the brick walls
                cv.two.rect(16, y, 21, y, DKBROWN)
                cv.two.rect(42, y, 47, y, DKBROWN)
        cv.rect(15, 22, 16, 22, LAMP_DIM)
        for i in range(0, 12, 3):  # the roof's sheets
            cv.two.line(32 - i, 27 + i, 32 - i, 40, GREY3C if s == 257 else DKBROWN)
    elif s in (258, 259):  # a slanted roof on posts along a diagonal track
        for i in range(13):
            x = 4 + i * 2 if s == 258 else 26 - i * 2
            y = 14 + i
            cv.rect(x, y, x + 2, y + 1, GREY7C)
            cv.set(x, y, GREYBC)
        for i in (1, 6, 11):
            x = 5 + i * 2 if s == 258 else 26 - i * 2
            cv.rect(x, 16 + i, x, 22 + i, WOOD)
        cv.rect(15, 21, 16, 21, LAMP_DIM)
        for i in range(0, 13, 2):
            x = 4 + i * 2 if s == 258 else 26 - i * 2
            cv.two.rect(2 * x + 2, 2 * (14 + i), 2 * x + 2, 2 * (14 + i) + 3, DGREY)
    elif s == 260:  # a goods shed: a loading platform beside the track under one roof
        cv.rect(20, 24, 29, 31, STONE)
        cv.rect(20, 24, 29, 24, STONE_DARK)
        cv.rect(7, 16, 30, 19, TAN)
        cv.rect(7, 19, 30, 19, DKBROWN)
        cv.rect(8, 20, 8, 31, WOOD)
        cv.rect(25, 20, 25, 23, WOOD)
        cv.rect(23, 25, 24, 27, WOOD)  # a crate on the platform
        cv.rect(17, 20, 18, 20, LAMP_DIM)
        for x in range(42, 60, 4):  # the platform's edge stones
            cv.two.rect(x, 48, x, 62, STONE_DARK)
        for x in range(16, 62, 4):
            cv.two.rect(x, 33, x + 1, 37, DKBROWN)
    elif s == 262:  # a wash shed: a flat roof on four posts with a glazed lantern on top
        cv.rect(5, 17, 26, 19, GREY3C)
        cv.rect(11, 14, 20, 16, WIN_A)
        cv.rect(11, 13, 20, 13, GREY7C)
        for x in (6, 12, 19, 25):
            cv.rect(x, 20, x, 31, GREY7C)
        cv.rect(15, 20, 16, 20, LAMP_DIM)
        for x in range(24, 42, 4):  # the lantern's glazing bars
            cv.two.rect(x, 28, x, 33, GREY3C)
        for y in (46, 54):  # spray pipes between the posts
            cv.two.rect(14, y, 50, y, LBLUE)
    else:  # 263, a wooden lean-to: a single sloping roof from a back wall over the track
        cv.rect(24, 14, 27, 31, WOOD)
        for i in range(18):
            y = 19 - i // 3
            cv.rect(6 + i, y, 6 + i, y + 1, DKBROWN)
        cv.rect(7, 20, 7, 31, WOOD)
        cv.rect(14, 21, 15, 21, LAMP_DIM)
        for y in range(30, 62, 4):  # the back wall's planks
            cv.two.rect(48, y, 55, y, DKBROWN)
    return cv


def contact_picture(form, narrow, d):
    """A track contact beside the track: a box with a lamp in the form's colour, the form's group
    as white marks beside it, and the arrow of its direction."""
    cv = new_dual()
    fx, fy = FOOT[d]
    # the lamp's colours are fixed ones, which stay bright at night (a contact without a lamp
    # shows a grey window)
    colour = (GREY7C, LIT_GREEN, LIT_YELLOW)[form % 3] if not narrow else \
        (128 + LBLUE, 128 + LCYAN, LIT_YELLOW)[form % 3]
    cv.rect(fx - 2, fy - 3, fx + 2, fy, BLACK)
    cv.one.rect(fx - 1, fy - 2, fx + 1, fy - 1, colour)
    cv.two.rect(2 * fx - 2, 2 * fy - 4, 2 * fx + 3, 2 * fy - 1, GREY3C)
    cv.two.rect(2 * fx - 1, 2 * fy - 3, 2 * fx + 2, 2 * fy - 2, colour)
    cv.two.set(2 * fx - 1, 2 * fy - 3, WHITE)
    if form // 3:
        cv.cut()
    for b in range(2):
        if ((form // 3) >> b) & 1:
            cv.set(fx - 3, fy - b, WHITE)
    draw_arrow(cv, fx + (5 if d in (1, 5, 3, 7) else -5), fy - 6, d, YELLOW)
    return cv


def lower_end_picture(d):
    """The lower end of a level change: a ramp going down, with the arrow of its direction."""
    cv = new_canvas()
    for i in range(6):
        cv.rect(2 + i * 5, 26 + i, 5 + i * 5, 31, GREY3C)
    draw_arrow(cv, 16, 20, d, LRED)
    return cv


def level_end_picture(s, portal):
    """Ends of a level change: ramps, and portals (the front drawn in pass 4)."""
    d = PICTURE_OF[s & 7]
    cv = new_canvas()
    front = None
    dark = GREY3C
    # the ground the change runs into, by the group of eight ends the symbol belongs to
    shade = (GREEN, DKGREEN, BROWN, GREY7C, DKBROWN)[(s >> 3) % 5]
    if portal:
        front = new_canvas()
        # a tunnel or bridge mouth: a dark arch with a stone frame, facing the direction, set
        # into banks of the ground
        if d in (0, 1, 4, 5) and s >= 240 or (s < 240 and d in (4, 5)):
            for i in range(4):
                cv.rect(1 + i, 22 + 2 * i, 7, 31, shade)
                cv.rect(24, 22 + 2 * i, 30 - i, 31, shade)
            front.rect(8, 17, 23, 19, LGREY)
            front.rect(8, 17, 9, 30, LGREY)
            front.rect(22, 17, 23, 30, LGREY)
            cv.rect(10, 20, 21, 30, dark)
        else:
            cv.rect(0, 16, 31, 17, shade)
            cv.rect(0, 18, 1, 31, shade)
            cv.rect(30, 18, 31, 31, shade)
            front.rect(2, 18, 29, 19, LGREY)
            front.rect(2, 18, 3, 29, LGREY)
            front.rect(28, 18, 29, 29, LGREY)
            cv.rect(4, 20, 27, 29, dark)
        draw_arrow(front, 16, 24, d, YELLOW)
    else:
        for i in range(6):
            cv.rect(2 + i * 5, 29 - i, 5 + i * 5, 31, shade)
        draw_arrow(cv, 16, 20, d, YELLOW)
    return cv, front


def mark_picture(d, style):
    """Direction marks (rows 0..7) and switch position marks (rows 344..351)."""
    cv = new_dual()
    if style == 0:
        dx, dy = ARROW[d]
        cx, cy = 16 + dx * 6, 24 + dy * 4
        cv.disc(cx, cy, 2, YELLOW)
        cv.set(cx, cy, ORANGE)
    else:
        dx, dy = ARROW[d]
        cx, cy = 16 + dx * 8, 24 + dy * 5
        cv.line(cx - dx * 3, cy - dy * 3, cx, cy, WHITE, 2)
        cv.set(cx, cy, LRED)
    return cv


# The built-in track pieces of page 0xC6: track ends (entries 0..3) and stretchable pieces
# (entries 4..6), one direction each: 0 horizontal, 1 vertical, 2 falling, 3 rising (the
# stretchable diagonal falls; the odd codes are the mirror pictures). A piece is drawn as track:
# a ballast bed, sleepers across it and two rails, lying where the track renderer draws a track
# of its direction (about the line through row 24, the column 16 or the cell's diagonal).
PIECE_BED, PIECE_SLEEPER, PIECE_RAIL = 4.0, 3.0, (1.5, 2.5)  # reach across the line (pixels)
SLEEPER_STEP = 4
# the ballast's stones at zoom 2 (grey on the whole, a few lighter and darker)
PIECE_GRAVEL = (GREY7C, ROCK, GREY7C, BALLAST, GREY7C, DGREY, GREY7C, ROCK, GREY7C)


def piece_place(direction, px, py):
    """(across, along, length) of the point (px, py) of the canvas (zoom-1 pixels, the centre of a
    pixel at +0.5) for a track piece of the direction. Across is measured as the track renderer
    measures its bands (vertically, sideways for the vertical track); along runs from the piece's
    first end, so that lines of equal along stand square to the track (the sleepers, the end)."""
    if direction == 0:
        return py - 24.0, px, 32.0
    if direction == 1:
        return px - 16.0, py - 16.0, 16.0
    if direction == 2:
        a = py - (16.0 + px / 2)
        return a, px + 0.4 * a, 32.0
    a = py - (32.0 - px / 2)
    return a, px - 0.4 * a, 32.0


def paint_both(cv, colour_at):
    """Paints the current layer of a two-zoom picture pixel by pixel at each zoom: colour_at(px,
    py, zoom) gives the colour of the pixel whose centre lies at (px, py) (zoom-1 units), or T."""
    for zoom, canvas in ((1, cv.one), (2, cv.two)):
        for y in range(canvas.h):
            for x in range(canvas.w):
                c = colour_at((x + 0.5) / zoom, (y + 0.5) / zoom, zoom)
                if c != T:
                    canvas.px[y][x] = c


def track_bed_colour(direction, px, py, zoom, first, last):
    """A stretch of track between along positions first..last: ballast, sleepers and rails, with
    the crisper details of zoom 2 (gravel, the sleepers' ends, the rails' lit heads)."""
    a, s, length = piece_place(direction, px, py)
    far = abs(a)
    if direction == 1:  # the vertical track keeps to its cell's rows
        first, last = max(first, 0.0), min(last, length)
    if far >= PIECE_BED or s < first or s >= last:
        return T
    lo, hi = PIECE_RAIL
    if lo <= far < hi:
        if zoom == 1:
            return GREYBC
        # the rail's head lit on its upper (left) half
        return WHITE if a < math.copysign((lo + hi) / 2, a) else GREYBC
    sleeper = (s % SLEEPER_STEP) < (2.0 if zoom == 1 else 1.5) and far < PIECE_SLEEPER
    if sleeper:
        if zoom == 2 and (far >= PIECE_SLEEPER - 0.5 or (s % SLEEPER_STEP) >= 1.0):
            return DKBROWN
        return WOOD
    if zoom == 2:
        if far >= PIECE_BED - 0.5:
            return DGREY
        gx, gy = int(px * 2), int(py * 2)
        return PIECE_GRAVEL[(gx * 5 + gy * 3 + (gx * gy) % 7) % len(PIECE_GRAVEL)]
    return GREY7C


def track_end_picture(direction):
    """A track end: the track comes in from the piece's first end and stops in the middle of the
    cell at a heavy end beam laid across it, dark against the ballast; the bed runs a little past
    the beam and stops square. (A buffer stop is a red and white block; this is the plain end.)"""
    cv = new_dual()
    mid = 8.0 if direction == 1 else 16.0

    def colour(px, py, zoom):
        a, s, _ = piece_place(direction, px, py)
        if abs(a) < PIECE_BED + 0.5 and mid - 1.0 <= s < mid + 1.0:
            if zoom == 2 and (s < mid - 0.5 or abs(a) >= PIECE_BED):
                return BLACK
            return GREY3C
        if abs(a) < PIECE_BED and mid + 1.0 <= s < mid + 2.0:
            return DGREY if zoom == 2 and s >= mid + 1.5 else GREY7C
        return track_bed_colour(direction, px, py, zoom, -8.0, mid - 1.0)
    paint_both(cv, colour)
    return cv


def double_arrow(cv, x0, y0, x1, y1, c):
    """An arrow with a head at both ends, from the pixel (x0, y0) to the pixel (x1, y1) (zoom-1
    pixels), as a layer of its own: a one-pixel shaft at zoom 1, a fine one at zoom 2. A head is
    two strokes leaving the tip at 45 degrees to a straight shaft (35 to a slanted one); a slanted
    arrow's heads at zoom 1 are two barbs beside the shaft, as strokes there would run together."""
    cv.cut()
    ax, ay, bx, by = x0 + 0.5, y0 + 0.5, x1 + 0.5, y1 + 0.5
    length = math.hypot(bx - ax, by - ay)
    ux, uy = (bx - ax) / length, (by - ay) / length
    straight = x0 == x1 or y0 == y1
    turn_angle = math.radians(45 if straight else 35)
    cos_head, sin_head = math.cos(turn_angle), math.sin(turn_angle)
    for zoom, canvas, head in ((1, cv.one, 1.5), (2, cv.two, 1.9)):
        def at(x, y):
            return int(math.floor(x * zoom)), int(math.floor(y * zoom))
        canvas.line(*at(ax, ay), *at(bx, by), c)
        for tx, ty, sgn in ((ax, ay, 1), (bx, by, -1)):
            for turn in (-1, 1):
                if zoom == 1 and not straight:
                    canvas.set(*at(tx + sgn * 1.5 * ux - turn * 1.3 * uy,
                                   ty + sgn * 1.5 * uy + turn * 1.3 * ux), c)
                    continue
                hx = sgn * (ux * cos_head - turn * uy * sin_head) * head
                hy = sgn * (uy * cos_head + turn * ux * sin_head) * head
                canvas.line(*at(tx, ty), *at(tx + hx, ty + hy), c)


def stretchable_piece_picture(direction):
    """A stretchable piece: track across the whole cell whose rails part in the middle (an
    expansion joint: a gap at zoom 1, a stepped break at zoom 2 where the two ends pass each
    other), with a double arrow along the track beside it that shows it stretches."""
    cv = new_dual()
    mid = 8.0 if direction == 1 else 16.0

    def colour(px, py, zoom):
        a, s, _ = piece_place(direction, px, py)
        lo, hi = PIECE_RAIL
        if lo <= abs(a) < hi and abs(s - mid) < 1.25:
            if zoom == 1:
                return BLACK if abs(s - mid) < 1.0 else GREYBC
            # the joint: each rail parts in a step, its inner half before the middle, its outer
            # half after it, so the two ends pass each other
            outer = abs(a) >= (lo + hi) / 2
            step = s - mid if outer else mid - s
            return BLACK if 0.25 <= step < 1.25 else GREYBC
        return track_bed_colour(direction, px, py, zoom, -8.0, 40.0)
    paint_both(cv, colour)
    if direction == 0:
        double_arrow(cv, 9, 18, 22, 18, YELLOW)
    elif direction == 1:
        double_arrow(cv, 24, 18, 24, 29, YELLOW)
    elif direction == 2:
        double_arrow(cv, 12, 16, 24, 22, YELLOW)
    else:
        double_arrow(cv, 12, 24, 24, 18, YELLOW)
    return cv


def page_c6_picture(entry):
    """The picture of entry 0..6 of page 0xC6 (codes 0xC600, 0xC602, ... 0xC60C)."""
    if entry < 4:
        return track_end_picture(entry)
    return stretchable_piece_picture(entry - 4)


# The structure pieces of pages 0xC1..0xC4 (bridge, tunnel, embankment, cutting): each is drawn
# across the line a track of its shape runs along, out to a width of its own, so a track on
# another level lies on it. A pixel is placed by how far it lies across the line (in rows; a
# vertical piece is twice as wide in columns) and how far along it (0 at the first end, 1 at the
# second); "below" is the side away from the light (down, or right of a vertical piece).
STRUCTURE_LINES = {0: ((0, 24), (31, 24)), 1: ((16, 16), (16, 31)), 2: ((0, 16), (31, 31)),
                   3: ((0, 31), (31, 16))}


def structure_place(direction, x, y):
    """(across, along) of canvas pixel (x, y) for a piece of the direction."""
    if direction == 0:
        return y - 24, x / 31
    if direction == 1:
        return (x - 15.5) / 2, (y - 16) / 15
    line = 16 + x * 15 / 31 if direction == 2 else 31 - x * 15 / 31
    return y - line, x / 31


def structure_rows(direction):
    """The canvas rows a piece of the direction draws in (diagonals reach the cells above and
    below, as their neighbours along the line lie there)."""
    return range(0, 48) if direction >= 2 else range(16, 32)


def structure_length(direction, t):
    """A length t along a piece (0..1) in pixels."""
    return t * (15 if direction == 1 else 31)


def structure_body(page, direction, part):
    """The structure of a piece: page 0 bridge, 1 tunnel, 2 embankment, 3 cutting; direction 0
    horizontal, 1 vertical, 2 falling, 3 rising; part 0 whole, 1 first half, 2 second half (a
    half ends in the middle of its cell: the bridge on an abutment, the tunnel at its portal)."""
    cv = new_canvas()
    lo, hi = ((0.0, 1.0), (0.0, 0.5), (0.5, 1.0))[part]
    for y in structure_rows(direction):
        for x in range(32):
            a, t = structure_place(direction, x, y)
            if t < lo - 0.02 or t > hi + 0.02:
                continue
            s = y if direction == 1 else x  # a step along the piece (posts, planks, hachures)
            far = abs(a)
            c = T
            if page == 0:  # bridge: a planked deck between railings, its shadow on the ground
                if far <= 2.6:
                    c = TAN if s % 4 else STONE_DARK
                elif far <= 3.6:
                    c = WHITE if s % 4 == 1 else DGREY
                elif 0 < a <= 5.6:
                    c = DARKEN
            elif page == 1:  # tunnel: a dark bore between stone walls, the rails faint in it
                if far <= 2.6:
                    rail = 1.0 <= far < 2.0 if direction >= 2 else 0.6 < far <= 1.1
                    c = GREY3C if rail else BLACK
                elif far <= 3.6:
                    c = STONE if a < 0 else STONE_DARK
                elif 0 < a <= 4.6:
                    c = DARKEN
            elif page == 2:  # embankment: a ballast crown, a lit and a shaded flank, hachures
                if far <= 1.1:
                    c = BALLAST
                elif far <= 5.1:
                    # hachures from the crown down the slope, long and short in turn
                    stroke = s % 3 == 0 and far <= (5.1 if s % 6 == 0 else 3.1)
                    c = (WOOD if a > 0 else EARTH) if stroke else (STONE_DARK if a < 0 else EARTH)
                    if a > 0 and far > 4.1 and not stroke:
                        c = WOOD  # the shaded toe
            else:  # cutting: a dark floor between rock walls, hachures from the rims inwards
                if far <= 1.6:
                    c = WOOD
                elif far <= 4.6:
                    wall = ROCK if a < 0 else GREYBC
                    inner = 4.6 - (2.5 if s % 6 == 0 else 1.2)
                    c = GREY3C if s % 3 == 0 and far >= inner else wall
                elif far <= 5.6:
                    c = GREY3C if a < 0 else DGREY
            if c != T:
                cv.set(x, y, c)
    if part:  # the end across the line in the middle of the cell
        cap = {0: STONE, 1: STONE, 2: EARTH, 3: GREY3C}[page]
        reach = {0: 3.6, 1: 3.6, 2: 5.1, 3: 5.6}[page]
        for y in structure_rows(direction):
            for x in range(32):
                a, t = structure_place(direction, x, y)
                d = structure_length(direction, t - 0.5)
                if abs(a) <= reach and abs(d) < 1.0:
                    if page == 1:  # the tunnel's portal: a stone face round the dark mouth
                        inside = d * (1 if part == 1 else -1) <= 0
                        cv.set(x, y, BLACK if abs(a) <= 1.6 and inside else STONE)
                    else:
                        cv.set(x, y, cap)
    return cv


def structure_pier(page, direction):
    """With pier: a stone pier standing out on both sides of the bridge's deck (its shadow beside
    it), or a stone band across the other structures, in the middle of the piece."""
    cv = new_canvas()
    for y in structure_rows(direction):
        for x in range(32):
            a, t = structure_place(direction, x, y)
            d = structure_length(direction, t - 0.5)
            if page == 0 and 3.6 < abs(a) <= 5.6 and -2.0 <= d < 2.0:
                cv.set(x, y, STONE if a < 0 or d < 1.0 else STONE_DARK)
            elif page == 0 and 3.6 < a <= 6.6 and 2.0 <= d < 3.5:
                cv.set(x, y, DARKEN)
            elif page != 0 and abs(a) <= (3.6, 5.1, 5.6)[page - 1] and -1.5 <= d < 1.5:
                cv.set(x, y, STONE if d < 0 else STONE_DARK)
    return cv


def structure_mark(direction, part):
    """Marked: a white board with a red spot in the middle of the piece (of its half)."""
    cv = new_canvas()
    mx, my = ({0: (16, 24), 1: (16, 24), 2: (16, 24), 3: (16, 23)},
              {0: (8, 24), 1: (16, 20), 2: (8, 20), 3: (8, 27)},
              {0: (24, 24), 1: (16, 28), 2: (24, 28), 3: (24, 19)})[part][direction]
    cv.rect(mx - 1, my - 1, mx + 1, my + 1, WHITE)
    cv.set(mx, my, LRED)
    return cv


def structure_layers(page, shape):
    """The pictures a structure piece is drawn from, bottom first: shape = direction + 4 x
    variant (0 whole, 1 first half, 2 second half, 3 with pier, and 4..7 the same marked). The
    pieces share their layers, so each is stored once."""
    direction, variant = shape % 4, shape // 4
    part = variant % 4
    layers = [structure_body(page, direction, 0 if part == 3 else part)]
    if part == 3:
        layers.append(structure_pier(page, direction))
    if variant >= 4:
        layers.append(structure_mark(direction, 0 if part == 3 else part))
    return layers


def layered_parts(layers):
    """The pieces of pictures drawn one over the other, each followed by its stored zoom-2 ink
    (the 16 pieces a symbol may have shared out among the layers' ink)."""
    flat = [parts_of(cv) for cv in layers]
    budget = 16 - sum(len(p) for p in flat)
    out = []
    for k, (cv, parts) in enumerate(zip(layers, flat)):
        share = budget // (len(layers) - k)
        ink = overlay_parts(ink_overlay(cv), budget=share)
        budget -= len(ink)
        out += parts + ink
    return out


def state_mark(idx, colour, letter):
    """State marks 133..135: a 7 x 7 zoom-1 mark and a stored 14 x 14 zoom-2 picture, a lamp in
    its colour with a rim and a gleam."""
    cv = Canvas(7, 7)
    cv.disc(3, 3, 3, colour)
    cv.set(3, 3, WHITE)
    z2 = Canvas(14, 14)
    z2.disc(7, 7, 6, BLACK)
    z2.disc(7, 7, 5, colour)
    z2.rect(5, 4, 6, 5, WHITE)
    z2.set(7, 5, WHITE)
    rows = [bytearray(r) for r in cv.px]
    col, _ = STRIP.add(rows, 16 - 7)
    col2 = STRIP.add_zoom2(z2)
    define(idx, [[0, 0, 2, 7, 7, 0x80, col, 0, 0, 14, 14, col2]], "state mark %s" % letter)


# ---- building everything ---------------------------------------------------------------------------
# ---- animated symbols ----------------------------------------------------------------------------
# The animation tables live in the program's source (views/animation_tables.cpp): each multi-frame
# table's placed symbol gets a picture of its own, and its frame codes (0xB000-0xB1C7) become the
# steps of that picture's one motion, in the table's order, drawn only in the rows the table
# redraws (the row above and the own row of the canvas; rows further up cannot be drawn).
ANIM_TABLES_CPP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "views",
                               "animation_tables.cpp")


def read_animation_tables(path=ANIM_TABLES_CPP):
    """[(row offset, height, [(code, minimum ticks, maximum ticks), ...])] of the 46 tables."""
    import re
    with open(path) as f:
        text = f.read()
    frames = {}
    for m in re.finditer(r"static const AnimationFrame kTable(\d+)\[\] = \{(.*?)\};", text, re.S):
        rows = re.findall(r"\{0x([0-9A-Fa-f]+), (\d+), (\d+)\}", m.group(2))
        frames[int(m.group(1))] = [(int(c, 16), int(a), int(b)) for c, a, b in rows
                                   if int(c, 16) != 0xC000]
    rows = re.findall(r"\{(-?\d+), (\d+), kTable(\d+)\}", text)
    return [(int(o), int(h), frames[int(t)]) for o, h, t in rows]


ANIM_TABLES = read_animation_tables()


def anim_band(offset, height):
    """The canvas row where a table's motion is drawn: 16 (own row), 0 (the row above) or None."""
    rows = range(offset, offset + height)
    return 16 if 0 in rows else (0 if -1 in rows else None)


def anim_steps(frames):
    """The frame codes of one table's motion in the order the table first shows them."""
    steps = []
    for code, _, _ in frames[1:]:
        if 0xB000 <= code <= 0xB1C7 and code not in steps:
            steps.append(code)
    return steps


def anim_base(kind, cv):
    """The still part of an animated symbol: a footing in the own row."""
    import math  # noqa: F401
    if kind in (0, 4):      # a mill or a wheel house
        cv.rect(11, 25, 20, 31, BROWN)
        cv.frame(11, 25, 20, 31, DKBROWN)
    elif kind in (1, 5):    # a post
        cv.rect(5, 22, 7, 31, GREY7C)
    elif kind == 2:         # a lamp bracket
        cv.rect(14, 28, 17, 31, DGREY)
    elif kind == 3:         # a chimney
        cv.rect(13, 26, 18, 31, RUST)
    elif kind == 6:         # a basin
        cv.rect(8, 29, 23, 31, BLUE)
    else:                   # a mast
        cv.rect(15, 24, 16, 31, LGREY)


def anim_moving(kind, cv, oy, phase):
    """The moving part of an animated symbol at phase 0..1, in the 16 rows from canvas row oy."""
    import math
    a = 2 * math.pi * phase
    if kind == 0:    # sails turning
        cx, cy = 16, oy + 7
        for k in range(4):
            ang = a / 4 + k * math.pi / 2  # one cycle turns the sails by one sail
            cv.line(cx, cy, cx + round(7 * math.cos(ang)), cy - round(6 * math.sin(ang)), WHITE)
        cv.disc(cx, cy, 1, DGREY)
    elif kind == 1:  # a barrier arm rising and falling
        ang = math.pi / 2 * (1 - abs(1 - 2 * phase))
        x1, y1 = 6 + round(20 * math.cos(ang)), oy + 8 - round(7 * math.sin(ang))
        cv.line(6, oy + 8, x1, y1, LRED, 2)
        cv.line(6, oy + 9, x1, y1 + 1, WHITE)
    elif kind == 2:  # two lamps taking turns
        left = phase < 0.5
        cv.disc(11, oy + 8, 3, YELLOW if left else LAMP_OFF)
        cv.disc(21, oy + 8, 3, LAMP_OFF if left else YELLOW)
    elif kind == 3:  # smoke rising
        for k in range(3):
            p = (phase + k / 3) % 1
            cv.disc(16 + round(3 * math.sin(2 * math.pi * p)), oy + 12 - round(9 * p),
                    1 + round(2 * p), (GREYBC, LGREY, WHITE)[k])
    elif kind == 4:  # a wheel turning
        cx, cy = 16, oy + 8
        cv.disc(cx, cy, 6, DKBROWN)
        cv.disc(cx, cy, 5, T)
        for k in range(3):
            ang = a / 6 + k * math.pi / 3  # one cycle turns the wheel by one spoke
            dx, dy = round(5 * math.cos(ang)), round(5 * math.sin(ang))
            cv.line(cx - dx, cy + dy, cx + dx, cy - dy, BROWN)
    elif kind == 5:  # a flag waving
        for x in range(8, 24):
            dy = round(2 * math.sin(a + (x - 8) / 3))
            cv.line(x, oy + 3 + dy, x, oy + 8 + dy, LBLUE if x < 16 else WHITE)
    elif kind == 6:  # a fountain rising and falling
        height = 3 + round(10 * (1 - abs(1 - 2 * phase)))
        cv.rect(15, oy + 15 - height, 16, oy + 15, LCYAN)
        cv.disc(16, oy + 15 - height, 1, WHITE)
    else:            # a crane hook travelling along its jib
        cv.line(4, oy + 2, 28, oy + 2, YELLOW)
        x = 6 + round(20 * (1 - abs(1 - 2 * phase)))
        cv.line(x, oy + 3, x, oy + 10, DGREY)
        cv.rect(x - 1, oy + 11, x + 1, oy + 12, DGREY)


MOTION_KINDS = {"sails": 0, "barrier": 1, "lamps": 2, "smoke": 3, "wheel": 4, "flag": 5,
                "fountain": 6, "crane": 7}


def scenery_row(code):
    """The scenery row of a built-in symbol code (None when the code has none)."""
    page, low = code >> 8, code & 0xFF
    rows = scenery.table().get(page)
    if rows is None:
        return None
    e = low >> 1 if page >= 0xC6 else low
    return rows[e] if e < len(rows) else None


def anim_picture_of(table, phase):
    """The picture of a table's placed symbol (phase 0) or of one step of its motion: the still
    picture of the symbol's scenery row with the table's motion drawn over it."""
    offset, height, frames = ANIM_TABLES[table]
    kind = MOTION_KINDS[scenery.MOTION[table]] if table in scenery.MOTION else table % 8
    cv = new_canvas()
    r = scenery_row(frames[0][0])
    if r is not None:
        scenery.draw(cv, r[0], r[1])
    else:
        anim_base(kind, cv)
    band = anim_band(offset, height)
    if band is not None or r is None:  # a table that redraws no row of ours shows no motion
        anim_moving(kind, cv, band if band is not None else 16, phase if band is not None else 0)
    return cv


def animated_placed_codes():
    """{placed code: table} of the tables with more than one frame."""
    return {frames[0][0]: t for t, (_, _, frames) in enumerate(ANIM_TABLES) if len(frames) > 1}


def animated_frame_steps():
    """{frame code: (table, phase)} of every frame code a table shows."""
    out = {}
    for t, (_, _, frames) in enumerate(ANIM_TABLES):
        steps = anim_steps(frames)
        for i, code in enumerate(steps):
            out.setdefault(code, (t, (i + 1) / (len(steps) + 1)))
    return out


def build():
    tables = {}
    for i, (c, l) in enumerate(((LGREEN, "1"), (YELLOW, "2"), (LRED, "3"))):
        state_mark(133 + i, c, l)

    # signals
    k1 = build_signal_table(1, list(range(60)), "AC")
    tables["kind1"] = signal_entries(k1, list(range(60)), 480)
    k2 = build_signal_table(2, list(range(60)), "AB")
    tables["kind2"] = signal_entries(k2, list(range(60)), 480)
    k3 = build_signal_table(3, list(range(48)), "ABC")
    tables["kind3"] = signal_entries(k3, list(range(48)), 385)
    k4a = build_signal_table(4, list(range(24)), "A")
    tables["kind4a"] = signal_entries(k4a, list(range(24)), 192)
    k4b = build_signal_table(4, list(range(48)), "C")
    tables["kind4b"] = signal_entries(k4b, list(range(48)), 384)
    n1 = build_signal_table(1, list(range(6, 12)), "AC", narrow=True)
    tables["narrow1"] = [NONE] * 48
    for f in range(6, 12):
        for d in range(8):
            dc, m = DIR_OF[PICTURE_OF[d]]
            tables["narrow1"][(f - 6) * 8 + d] = n1[(f, dc)] | m
    n2 = build_signal_table(2, list(range(6, 12)), "B", narrow=True)
    tables["narrow2"] = [NONE] * 48
    for f in range(6, 12):
        for d in range(8):
            dc, m = DIR_OF[PICTURE_OF[d]]
            tables["narrow2"][(f - 6) * 8 + d] = n2[(f, dc)] | m
    # contacts (kind 10): entry 2 x form (+1 narrow) + direction, eight definitions each
    tables["kind10"] = [NONE] * 24
    for form in range(12):
        for narrow in (0, 1):
            base = alloc(8)
            for d in range(8):
                define(base + d, parts_of(contact_picture(form, narrow, PICTURE_OF[d])),
                       "contact form %d%s direction %d" % (form, " narrow" if narrow else "", d))
            tables["kind10"][2 * form + narrow] = base

    # main picture table: 352 rows of 4 columns (track-kind groups)
    main = [[NONE] * 4 for _ in range(352)]

    def main_row(row, idx):
        main[row] = [idx] * 4

    marks = {}
    for style, first_row in ((0, 0), (1, 344)):
        for dc in DIR_CLASSES + (3, 6, 7):
            pass
        for d in range(8):
            idx = alloc(1)
            define(idx, parts_of(mark_picture(d, style)),
                   ("direction mark %d" if style == 0 else "switch position mark %d") % d)
            main_row(first_row + d, idx)
    # buffer stops in state 0 (rows 8..15) and in states 1..11 (buffer-stop table)
    for d in range(8):
        idx = alloc(1)
        define(idx, parts_of(buffer_stop_picture(PICTURE_OF[d], 0)), "buffer stop direction %d" % d)
        main_row(8 + d, idx)
    tables["prell"] = [NONE] * 33
    for state in range(1, 12):
        base = alloc(8)
        for d in range(8):
            define(base + d, parts_of(buffer_stop_picture(PICTURE_OF[d], state)),
                   "buffer stop state %d direction %d" % (state, d))
        for v in range(3):
            tables["prell"][(state - 1) * 3 + v] = base
    # lower ends of level changes (rows 24..31): vehicles on them are hidden
    for d in range(8):
        idx = alloc(1)
        define(idx, parts_of(lower_end_picture(PICTURE_OF[d])), "lower end of a level change %d" % d)
        main_row(184 + d - 160, idx | NOVEH)
    # upper ends 208..210 and 216..255, portals with their fronts in pass 4
    portals = set(range(220, 224)) | set(range(228, 232)) | set(range(240, 244)) | \
        set(range(248, 252))
    for s in list(range(208, 211)) + list(range(216, 256)):
        cv, front = level_end_picture(s, s in portals)
        idx = alloc(1)
        define(idx, parts_of(cv, front=front),
               ("portal %d" if s in portals else "upper end of a level change %d") % s)
        main_row(s - 160, idx)
    # depots 136..151 (depot table) and the sheds over a track 256..263
    tables["depot"] = [NONE] * 152
    for s in range(136, 152):
        idx = alloc(1)
        define(idx, parts_of(depot_picture(s)), "depot %d" % s)
        tables["depot"][s] = idx
    for s in range(256, 264):
        idx = alloc(1)
        define(idx, parts_of(shed_picture(s)), "shed %d" % s)
        main_row(s - 160, idx)
    # switch kind 2 (472..495): a mark at the switch point
    for s in range(472, 496):
        d = PICTURE_OF[s & 7]
        cv = new_dual()
        cv.disc(16, 24, 2, WHITE)
        cv.set(16, 24, (LRED, LGREEN, LBLUE)[(s - 472) >> 3])
        draw_arrow(cv, 16 + ARROW[d][0] * 7, 24 + ARROW[d][1] * 4, d, YELLOW)
        idx = alloc(1)
        define(idx, parts_of(cv), "switch point %d" % s)
        main_row(s - 160, idx)
    # Symbol numbers 211..215, 272..303 and 496..503 are track shapes: the track ground draws
    # them by their pattern group, and their main rows stay empty so nothing covers the track.
    # Symbol numbers 304..391 are element numbers of older files that loading converts; a cell
    # that still holds one shows a small grey mark at its centre.
    for s in range(304, 392):
        idx = alloc(1)
        cv = new_canvas()
        for i in range(4):
            cv.rect(16 - i, 21 + i, 16 + i, 21 + i, GREY7C)
            cv.rect(16 - i, 27 - i, 16 + i, 27 - i, GREY7C)
        cv.set(16, 24, WHITE)
        define(idx, parts_of(cv), "older element number %d (converted on loading)" % s)
        main_row(s - 160, idx)
    tables["main"] = main

    # stops (HST): entry per state + direction; narrow ones at 384..391
    tables["hst"] = [NONE] * 17
    for state in range(17):
        base = alloc(8)
        for d in range(8):
            define(base + d, parts_of(hst_picture(PICTURE_OF[d], state)), "stop state %d direction %d" %
                   (state, d))
        tables["hst"][state] = base
    for d in range(8):
        define(384 + d, parts_of(hst_picture(PICTURE_OF[d], 0, narrow=True)),
               "narrow stop direction %d" % d)
    # TP: entry per state + direction; narrow 392..399 and 1848..1855 (state 1)
    tables["tp"] = [NONE] * 19
    for state in range(19):
        base = alloc(8)
        for d in range(8):
            cv = clock_sign(PICTURE_OF[d], STATE_COLOURS[state % len(STATE_COLOURS)], hour=state % 12)
            define(base + d, parts_of(cv), "TP state %d direction %d" % (state, d))
        tables["tp"][state] = base
    for first, state in ((392, 0), (1848, 1)):
        for d in range(8):
            cv = clock_sign(PICTURE_OF[d], YELLOW if state else WHITE, narrow=True, hour=3 * state)
            define(first + d, parts_of(cv), "narrow TP%s direction %d" %
                   (" state 1" if state else "", d))
    # route points: entry state x 16 + (s - 192) x 2 (+1 narrow)
    tables["rp"] = [NONE] * 64
    for state in range(4):
        for d in range(8):
            for narrow in (0, 1):
                idx = alloc(1)
                cv = finger_post(PICTURE_OF[d], (LGREEN, ORANGE, LRED, LBLUE)[state], narrow)
                define(idx, parts_of(cv), "route point state %d direction %d%s" %
                       (state, d, " narrow" if narrow else ""))
                tables["rp"][state * 16 + d * 2 + narrow] = idx
    # LFST: rows state x 8 + direction, 144 rows of 4 columns
    lfst = [[NONE] * 4 for _ in range(144)]
    for state in range(18):
        for d in range(8):
            idx = alloc(1)
            cv = speed_board(PICTURE_OF[d], state)
            define(idx, parts_of(cv), "slow section state %d direction %d" % (state, d))
            lfst[state * 8 + d] = [idx] * 4
    tables["lfst"] = lfst
    # Dwx: rows state x 8 + direction, 16 rows of 4 columns
    dwx = [[NONE] * 4 for _ in range(16)]
    for state in range(2):
        for d in range(8):
            idx = alloc(1)
            cv = dwx_cabinet(PICTURE_OF[d], state)
            define(idx, parts_of(cv), "Dwx state %d direction %d" % (state, d))
            dwx[state * 8 + d] = [idx] * 4
    tables["dwx"] = dwx

    # ---- built-in symbol pages --------------------------------------------------------------------
    pages = {}
    pages[0xC0] = [NONE] * 3  # the empty cells
    # pages 0xC1..0xC4 share one table of 80 entries; the page adds 0, 32, 64 or 96
    for page in range(4):
        for shape in range(32):
            define(1898 + 32 * page + shape, layered_parts(structure_layers(page, shape)),
                   "track piece page %02X shape %d" % (0xC1 + page, shape))
    shared = [NONE] * 80
    for e in range(80):
        if e == 1:
            continue
        shape = 0 if e == 0 else (1 if e in (2, 3) else 2 + (e - 4) % 30)
        shared[e] = 1898 + shape
    pages[0xC1] = shared
    sizes = {0xC5: 38, 0xC6: 7, 0xC7: 19, 0xC8: 72, 0xC9: 4, 0xCA: 5, 0xCB: 55, 0xCC: 35,
             0xCD: 100, 0xCE: 13, 0xCF: 37, 0xD0: 3, 0xD1: 51, 0xD2: 45, 0xD3: 81, 0xD4: 73,
             0xD5: 93, 0xD6: 24, 0xD7: 9, 0xD8: 9}
    fixed = {0xD0: 2077, 0xD7: 1776}
    placed_animated = animated_placed_codes()
    for page, n in sizes.items():
        entries = []
        first = fixed.get(page) or alloc(n)
        for e in range(n):
            idx = first + e
            if page in fixed:
                DEFS[idx] = []
            label = "%02X%02X" % (page, e if page < 0xC6 else 2 * e)
            code = page << 8 | (e if page < 0xC6 else 2 * e)
            if page == 0xC6:
                # built-in track ends and stretchable pieces (0xC600..): pieces of track drawn
                # at both zooms
                define(idx, parts_of(page_c6_picture(e)),
                       "%s: %s" % (label, scenery.C6_NAMES[e][0]))
            elif code in placed_animated:
                table = placed_animated[code]
                r = scenery_row(code)
                define(idx, inked_parts(anim_picture_of(table, 0)),
                       "%s: %s (animated, table %d)" % (label, r[3], table))
            else:
                r = scenery_row(code)
                cv = new_canvas()
                scenery.draw(cv, r[0], r[1])
                define(idx, inked_parts(cv, TEXTURES.get(r[0])), "%s: %s" % (label, r[3]))
            entries.append(idx)
        pages[page] = entries
    # animation frames: the steps of the animated symbols' motions
    anim = []
    first = alloc(228)
    steps = animated_frame_steps()
    for f in range(228):
        step = steps.get(0xB000 + 2 * f)
        if not step:  # a frame code no table shows has no picture
            anim.append(NONE)
            continue
        define(first + f, inked_parts(anim_picture_of(*step)),
               "animation frame %04X (table %d)" % (0xB000 + 2 * f, step[0]))
        anim.append(first + f)
    tables["pages"] = pages
    tables["anim"] = anim
    release_unused()
    return tables


# ---- mask pieces (blocks 80..84) ---------------------------------------------------------------------
# Raw values of the byte-per-pixel blocks 80..84, as the loader's attribute table maps them.
MODE4 = {1: 144, 5: 1, 7: 34, 12: 20, 15: 36, 23: 18, 26: 98, 40: 40, 44: 24}
RAW_OF_MASK = {v: k for k, v in MODE4.items()}
M_TEXT = 15
# A track's band by its distance d from the line (zoom-1 pixels), as mask values: the line
# (0x80 track, 0x10 water), the bed (0x04 sleepers / 0x0C fill / 0x10 water / 0x0E grass), the
# outer bed (0x08), the edge ring (0x40 the ways' second colour, 0x20 bank, 0x02 ballast) and the
# outer ring (0x20 bank, 0x02 ballast); everything with a bit of 0x8F (the checker of grounds).
BANDS = ((1.0, 144), (2.0, 20), (3.0, 24), (4.0, 98), (5.0, 34))

# Arms of the track pattern: a line from the cell's centre to a point of its border, by the
# direction code of the step (x right, y down): 1 up, 2 down, 4 left, 8 right, 16 down-right,
# 32 up-left, 64 down-left, 128 up-right.
CENTRE = (16.0, 8.0)
ARM_END = {1: (16.0, 0.0), 2: (16.0, 16.0), 4: (0.0, 8.0), 8: (32.0, 8.0), 16: (32.0, 16.0),
           32: (0.0, 0.0), 64: (0.0, 16.0), 128: (32.0, 0.0)}
OPPOSITE = {1: 2, 2: 1, 4: 8, 8: 4, 16: 32, 32: 16, 64: 128, 128: 64}
# Pattern rows (32): lines, right-angle curves, arms, bends (two arms in one row), and the
# overhang rows of the diagonal arms of the cells above and below. Row 0 is pieces 4..7, row 1
# pieces 0..3, row 2 pieces 8..11 and row 7 pieces 36..39; the others take free pieces in order.
LINE_ROW = {(4, 8): 0, (1, 2): 1, (16, 32): 6, (64, 128): 7}
CURVE_ROW = {(2, 4): 2, (2, 8): 3, (1, 4): 4, (1, 8): 5}
ARM_ROW = {4: 24, 8: 25, 1: 26, 2: 27, 32: 8, 16: 9, 64: 10, 128: 11}
BEND_ROWS = ((2, 32), (1, 64), (1, 16), (2, 128), (4, 16), (4, 128), (8, 32), (8, 64))
SPILL_UPPER_SE, SPILL_UPPER_SW, SPILL_LOWER_NW, SPILL_LOWER_NE = 20, 21, 22, 23
# The arms of a row as (direction, y shift): the overhang rows are the neighbour's arm seen from
# this cell (the cell above is 16 pixels higher).
ROW_ARMS = {}
for (a, b), r in LINE_ROW.items():
    ROW_ARMS[r] = ((a, 0), (b, 0))
for (a, b), r in CURVE_ROW.items():
    ROW_ARMS[r] = ((a, 0), (b, 0))
for a, r in ARM_ROW.items():
    ROW_ARMS[r] = ((a, 0),)
for i, (a, b) in enumerate(BEND_ROWS):
    ROW_ARMS[12 + i] = ((a, 0), (b, 0))
ROW_ARMS[SPILL_UPPER_SE] = ((16, -16),)
ROW_ARMS[SPILL_UPPER_SW] = ((64, -16),)
ROW_ARMS[SPILL_LOWER_NW] = ((32, 16),)
ROW_ARMS[SPILL_LOWER_NE] = ((128, 16),)


def arm_distance(direction, shift, px, py):
    """Distance of point (px, py) from an arm's band centre (vertical distance for lines that run
    sideways, horizontal for upright ones), or None where the arm does not reach. An arm reaches
    3 pixels past the centre so that arms meeting there join."""
    cx, cy = CENTRE[0], CENTRE[1] + shift
    ex, ey = ARM_END[direction][0], ARM_END[direction][1] + shift
    if direction in (1, 2):
        t = (py - cy) / (ey - cy)
        if t < -3.0 / 8 or t > 1.0 + 3.0 / 8:
            return None
        return abs(px - cx)
    t = (px - cx) / (ex - cx)
    if t < -3.0 / 16 or t > 1.0 + 3.0 / 16:
        return None
    return abs(py - (cy + (ey - cy) * t))


def row_mask(row, zoom):
    """The mask values of a pattern row over the cell (zoom 1: 32 x 16, zoom 2: 64 x 32), rows
    from the top."""
    w, h = 32 * zoom, 16 * zoom
    out = [[0] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            px, py = (x + 0.5) / zoom, (y + 0.5) / zoom
            best = None
            for direction, shift in ROW_ARMS.get(row, ()):
                d = arm_distance(direction, shift, px, py)
                if d is not None and (best is None or d < best):
                    best = d
            if best is None:
                continue
            for limit, value in BANDS:
                if best < limit:
                    out[y][x] = value
                    break
    return out


def pattern_rows():
    """Row table (32 rows of 4 pieces, 255 = nothing in that slot) and the pieces' zoom-1 and
    zoom-2 masks by piece number."""
    fixed = {0: 4, 1: 0, 2: 8, 7: 36}
    free = [n for n in range(144) if not (88 <= n < 120) and
            not any(f <= n < f + 4 for f in fixed.values())]
    rows, pieces = [], {}
    for r in range(32):
        m1, m2 = row_mask(r, 1), row_mask(r, 2)
        slots = []
        for k in range(4):
            p1 = [m1[y][8 * k:8 * k + 8] for y in range(16)]
            p2 = [m2[y][16 * k:16 * k + 16] for y in range(32)]
            if r in fixed:
                n = fixed[r] + k
            elif any(any(v for v in line) for line in p1 + p2):
                n = free.pop(0)
            else:
                slots.append(255)
                continue
            pieces[n] = (p1, p2)
            slots.append(n)
        rows.append(slots)
    return rows, pieces


# Arms of the track symbols (symbol numbers below 96 and the track pieces above), in the order
# of their rows: switches list entry, exit 1, exit 2, exit 3.
SWITCH_ARMS = {
    12: (1, 32, 2, 16), 13: (1, 128, 2, 64), 14: (4, 32, 8, 16), 15: (4, 64, 8, 128),
    16: (1, 16, 2, 32), 17: (2, 32, 1, 16), 18: (1, 64, 2, 128), 19: (2, 128, 1, 64),
    20: (8, 32, 4, 16), 21: (4, 16, 8, 32), 22: (4, 128, 8, 64), 23: (8, 64, 4, 128),
    48: (4, 8, 16), 49: (4, 8, 128), 50: (8, 4, 32), 51: (8, 4, 64), 52: (2, 1, 128),
    53: (2, 1, 32), 54: (1, 2, 64), 55: (1, 2, 16), 56: (64, 128, 8), 57: (64, 128, 1),
    58: (128, 64, 4), 59: (128, 64, 2), 60: (16, 32, 1), 61: (16, 32, 4), 62: (32, 16, 2),
    63: (32, 16, 8), 64: (2, 32, 128), 65: (1, 16, 64), 66: (8, 64, 32), 67: (4, 128, 16),
    68: (32, 8, 2), 69: (16, 4, 1), 70: (128, 2, 4), 71: (64, 1, 8),
    72: (2, 1, 32, 128), 73: (1, 2, 16, 64), 74: (8, 4, 64, 32), 75: (4, 8, 128, 16),
    76: (32, 16, 8, 2), 77: (16, 32, 4, 1), 78: (128, 64, 2, 4), 79: (64, 128, 1, 8),
    80: (4, 8, 2), 81: (4, 8, 1), 82: (8, 4, 1), 83: (8, 4, 2), 84: (2, 1, 8), 85: (2, 1, 4),
    86: (1, 2, 4), 87: (1, 2, 8),
    88: (1, 2, 64, 32), 89: (1, 2, 16, 128), 90: (4, 8, 16, 64), 91: (4, 8, 128, 32),
    92: (32, 16, 8, 1), 93: (32, 16, 2, 4), 94: (64, 128, 8, 2), 95: (64, 128, 1, 4),
}
# The arms of every other track symbol: the sides and corners through which the track geometry
# lets a train enter or leave the cell (trains/track_geometry.cpp), so that the picture shows the
# way a train runs.
OTHER_ARMS = {
    0: (4, 8), 1: (1, 2), 2: (32, 16), 3: (64, 128),
    # 8..11: right-angle curves from one side to the next
    8: (4, 2), 9: (4, 1), 10: (8, 1), 11: (8, 2),
    32: (4, 8, 1, 2), 33: (32, 16, 64, 128),
    38: (32, 16, 64, 128), 39: (1, 2, 32, 16), 40: (1, 2, 64, 128),
    41: (4, 8, 32, 16), 42: (4, 8, 64, 128), 43: (1, 2, 32, 16, 64, 128),
    44: (4, 8, 32, 16, 64, 128), 45: (4, 8, 1, 2, 32, 16), 46: (4, 8, 1, 2, 64, 128),
    47: (4, 8, 1, 2, 32, 16, 64, 128),
    # 272..287: a straight track with a curve joining it, and crossings of curves
    272: (4, 8, 2, 32), 273: (4, 8, 2, 128), 274: (4, 8, 1, 16), 275: (4, 8, 1, 64),
    276: (8, 1, 2, 64), 277: (8, 1, 2, 32), 278: (4, 1, 2, 128), 279: (4, 1, 2, 16),
    280: (2, 32, 16, 128), 281: (4, 32, 16, 128), 282: (1, 32, 16, 64), 283: (8, 32, 16, 64),
    284: (4, 16, 64, 128), 285: (1, 16, 64, 128), 286: (8, 32, 64, 128), 287: (2, 32, 64, 128),
    # 288..303: two curves through one cell, and a straight track with a crossing curve
    288: (4, 2, 32, 128), 289: (8, 2, 32, 128), 290: (8, 1, 16, 64), 291: (4, 1, 16, 64),
    292: (8, 2, 32, 64), 293: (8, 1, 32, 64), 294: (4, 1, 16, 128), 295: (4, 2, 16, 128),
    296: (1, 2, 32, 64), 297: (1, 2, 16, 128), 298: (4, 8, 16, 64), 299: (4, 8, 32, 128),
    300: (8, 1, 32, 16), 301: (4, 2, 32, 16), 302: (8, 2, 64, 128), 303: (4, 1, 64, 128),
}
for i, (a, b) in enumerate(BEND_ROWS):
    OTHER_ARMS[24 + i] = (a, b)
# 34..37 have the track of 29..32 (three half diagonals and the crossing of the straight tracks)
# and share their pattern groups
for n in range(34, 38):
    OTHER_ARMS[n] = OTHER_ARMS[n - 5]


def arms_to_rows(arms):
    """Rows of an arm list: an arm whose opposite arm comes later joins it in a line row; a bend
    or a right-angle curve of two arms is its own row."""
    pair = tuple(arms)
    if len(arms) == 2 and (pair in BEND_ROWS or pair[::-1] in BEND_ROWS):
        b = pair if pair in BEND_ROWS else pair[::-1]
        return [12 + BEND_ROWS.index(b)]
    if len(arms) == 2 and tuple(sorted(pair)) in CURVE_ROW:
        return [CURVE_ROW[tuple(sorted(pair))]]
    rows, used = [], set()
    for a in arms:
        if a in used:
            continue
        o = OPPOSITE[a]
        if o in arms and o not in used:
            used |= {a, o}
            rows.append(LINE_ROW[tuple(sorted((a, o)))])
        else:
            used.add(a)
            rows.append(ARM_ROW[a])
    assert len(rows) <= 4, arms
    return rows


def group_of_symbol(s):
    """The pattern group of a track symbol number (as the program classifies codes)."""
    if s <= 3: return s + 1
    if s <= 11: return s - 3
    if s <= 15: return s + 7
    if s <= 23: return s + 98
    if 34 <= s <= 37: return s - 20
    if s <= 95: return s - 15
    if 208 <= s <= 210: return 2
    if 136 <= s <= 151 or 256 <= s <= 259: return (s & 3) + 1
    if 168 <= s <= 175: return s - 87
    if 184 <= s <= 191: return s - 103
    if 260 <= s <= 263: return 2
    if 272 <= s <= 287: return s - 183
    if 288 <= s <= 303: return s - 161
    if 472 <= s <= 495: return s - 415 - 8 * ((s - 472) // 8)
    if 496 <= s <= 503: return s - 487
    if s >= 504: return s - 495
    return {0: 2, 2: 1, 4: 3, 6: 4}[s & 6]


def symbol_arms(s):
    """The arms of the shape that symbol number s draws (switch arms in entry/exit order)."""
    if s in SWITCH_ARMS:
        return SWITCH_ARMS[s]
    if s in OTHER_ARMS:
        return OTHER_ARMS[s]
    if 4 <= s <= 7:
        return OTHER_ARMS[s - 4]
    if 168 <= s <= 175 or 184 <= s <= 191:  # buffer stops and portals: the track comes in
        return (OPPOSITE[1 << (s & 7)],)
    return None


def build_groups():
    """The 143 pattern groups, the arms each stands for, and which symbol numbers use them."""
    groups = [None] * 143
    arms_of = [None] * 143
    groups[0] = []
    for s in list(range(96)) + list(range(168, 176)) + list(range(272, 304)):
        g = group_of_symbol(s)
        arms = symbol_arms(s)
        rows = arms_to_rows(arms)
        if groups[g] is None:
            groups[g], arms_of[g] = rows, arms
        else:
            assert groups[g] == rows, ("two shapes for group", g, s)
    for g in range(114, 122):
        assert groups[g] is not None, g
    # overhang groups: the rows of a neighbour's diagonal arms (a line when the opposite arm is
    # there too, else a branch)
    upper = {105: [SPILL_UPPER_SE], 106: [SPILL_UPPER_SW], 107: [SPILL_UPPER_SE, SPILL_UPPER_SW],
             108: [SPILL_UPPER_SE], 109: [SPILL_UPPER_SW], 110: [SPILL_UPPER_SE, SPILL_UPPER_SW],
             111: [SPILL_UPPER_SE, SPILL_UPPER_SW], 112: [SPILL_UPPER_SE, SPILL_UPPER_SW],
             113: [SPILL_UPPER_SE, SPILL_UPPER_SW]}
    lower = {122: [SPILL_LOWER_NW], 123: [SPILL_LOWER_NE], 124: [SPILL_LOWER_NW, SPILL_LOWER_NE],
             125: [SPILL_LOWER_NW], 126: [SPILL_LOWER_NE]}
    for g, rows in list(upper.items()) + list(lower.items()):
        groups[g] = rows
    assert all(g is not None for g in groups), [i for i, g in enumerate(groups) if g is None]
    assert groups[1:10] == [[0], [1], [6], [7], [2], [4], [5], [3], [12]]
    return groups


def upper_overhang(arms):
    """(group, arm) pairs of the arms that reach down into the cell below."""
    if not arms:
        return 0, ()
    se = 16 in arms
    sw = 64 in arms
    se_line = se and 32 in arms
    sw_line = sw and 128 in arms
    key = (se and (1 if se_line else 2), sw and (1 if sw_line else 2))
    table = {(1, 0): 105, (0, 1): 106, (1, 1): 107, (2, 0): 108, (0, 2): 109, (1, 2): 110,
             (2, 1): 111, (2, 2): 112}
    k = (int(key[0] or 0), int(key[1] or 0))
    return table.get(k, 0), k


def overhang_tables():
    """Upper overhang group, the switch state that turns its arm away (0 none) with the group
    left then, and the lower overhang group, by symbol number."""
    up, hide, hidden, low = [0] * 512, [0] * 512, [0] * 512, [0] * 512
    for s in range(512):
        arms = symbol_arms(s) if (s < 96 or 168 <= s <= 175 or 184 <= s <= 191 or
                                  272 <= s <= 303) else None
        if arms is None:
            g = group_of_symbol(s)
            arms = {1: (4, 8), 2: (1, 2), 3: (32, 16), 4: (64, 128)}.get(g, ())
            if 472 <= s <= 495:
                arms = symbol_arms(g + 15)
            elif 496 <= s:
                arms = symbol_arms(g + 15)
        up[s], (kse, ksw) = upper_overhang(arms)
        # a switch's exit arm overhangs only in the states that do not turn it away
        if s in SWITCH_ARMS or 472 <= s <= 495:
            sw_arms = SWITCH_ARMS.get(s) or symbol_arms(group_of_symbol(s) + 15)
            for arm, rest in ((16, (0, ksw)), (64, (kse, 0))):
                if arm in sw_arms and sw_arms.index(arm) >= 1 and up[s]:
                    hide[s] = sw_arms.index(arm)
                    table = {(1, 0): 105, (0, 1): 106, (2, 0): 108, (0, 2): 109}
                    hidden[s] = table.get(rest, 0)
                    break
        nw, ne = 32 in arms, 128 in arms
        nw_line, ne_line = nw and 16 in arms, ne and 64 in arms
        if nw and ne:
            low[s] = 124
        elif nw:
            low[s] = 122 if nw_line else 125
        elif ne:
            low[s] = 123 if ne_line else 126
    # the samples the composer's tests rely on
    assert up[2] == 105 and up[3] == 106, (up[2], up[3])
    assert all(up[s] in (105, 106, 108, 109) for s in range(12, 24))
    assert (up[51], hide[51], hidden[51]) == (109, 2, 0)
    assert (up[66], hide[66], hidden[66]) == (109, 1, 0)
    assert (up[92], hide[92], hidden[92]) == (105, 1, 0)
    return up, hide, hidden, low


def build_masks(strip_rows):
    """Writes the zoom-1 mask pieces (block 80) and their zoom-2 halves (blocks 81..84): the track
    pattern pieces and the glyph-text characters (pieces 88..119). Returns the row table."""
    rows, pieces = pattern_rows()
    raw = lambda v: RAW_OF_MASK[v] if v else 0
    for n in range(144):
        if 88 <= n < 120:
            pc = glyph_char(n - 88)
            p1 = [[pc.get(x, y) for x in range(8)] for y in range(16)]
            p2 = [[p1[y // 2][x // 2] for x in range(16)] for y in range(32)]
            p1 = [[MODE4.get(v, 0) for v in line] for line in p1]
            p2 = [[MODE4.get(v, 0) for v in line] for line in p2]
        else:
            p1, p2 = pieces.get(n, ([[0] * 8] * 16, [[0] * 16] * 32))
        g = MASK_BASE + n
        for y in range(16):
            strip_rows[y][g * 8:g * 8 + 8] = bytes(raw(v) for v in p1[y])
        # zoom 2: 16 x 32; rows 0..15 at glyph 11672 + ..., rows 16..31 at 11664 + ...
        upper = 11672 + 2 * (n & 3) + 16 * (n >> 2)
        lower = 11664 + 2 * (n & 3) + 16 * (n >> 2)
        for y2 in range(32):
            g2 = upper if y2 < 16 else lower
            strip_rows[y2 % 16][g2 * 8:g2 * 8 + 16] = bytes(raw(v) for v in p2[y2])
    return rows


GLYPH_CHARS = {}


def event_indicator(filled):
    """The three glyphs of the event indicator as one 24 x 16 picture: a framed sheet with three
    rows; the second form (entries not yet seen, or full) has its rows filled and a mark."""
    cv = Canvas(24, 16, 0)
    cv.frame(1, 2, 22, 13, M_TEXT)
    for i, y in enumerate((5, 8, 11)):
        if filled:
            cv.rect(4, y - 1, 15, y, M_TEXT)
        else:
            cv.line(4, y, 15, y, M_TEXT)
    if filled:
        cv.rect(18, 4, 19, 8, M_TEXT)
        cv.rect(18, 10, 19, 11, M_TEXT)
    return cv


def glyph_char(c):
    """Glyph-text character c (0..31): small signs drawn in 8 x 16."""
    cv = Canvas(8, 16, 0)
    if c == 0:
        return cv
    if 1 <= c <= 8:  # arrows
        d = c - 1
        dx, dy = ARROW[d]
        for i in range(-3, 4):
            cv.set(3 + dx * i, 8 + dy * i, M_TEXT)
        hx, hy = 3 + dx * 3, 8 + dy * 3
        for k in (-1, 1):
            if dx and dy:
                cv.set(hx - dx, hy, M_TEXT)
                cv.set(hx, hy - dy, M_TEXT)
            elif dx:
                cv.set(hx - dx, hy + k, M_TEXT)
            else:
                cv.set(hx + k, hy - dy, M_TEXT)
    elif 0x12 <= c <= 0x17:  # the event indicator: a list sheet in three glyphs
        return event_indicator(c >= 0x15).slice(((c - 0x12) % 3) * 8)
    elif 9 <= c <= 17:  # digits 0..8
        cv.text(2, 5, str(c - 9), M_TEXT)
    else:  # boxes, discs and letters
        letters = "HTRDSLBWVKPEAN"
        if c - 19 < len(letters):
            cv.text(2, 5, letters[c - 19], M_TEXT)
        cv.frame(0, 2, 7, 13, M_TEXT)
    return cv


# ---- checks ------------------------------------------------------------------------------------------
def leaf_count(idx, seen=()):
    if idx in seen:
        raise SystemExit("gen_glyphs: reference cycle at definition %d" % idx)
    n = 0
    for p in DEFS[idx] or []:
        n += leaf_count(p[6], seen + (idx,)) if p[2] == 0xFFFF else 1
    return n


def overhang_fault(x, y, pas, w, h, zoom):
    """Why a piece at (x, y) of size w x h (in pixels of the zoom) would not be drawn whole, or
    None. The composer draws a cell's own pieces (heights 0..15, passes 2..4), the pieces that
    the symbol of the cell below raises into it (heights 16..31, pass 1) and the pieces that the
    symbol of the cell above hangs into it (heights -16..-1, pass 0); nothing sideways. So a piece
    must lie within the columns of its cell and within one of those three bands, in its pass."""
    cw, ch = 32 * zoom, 16 * zoom
    if x < 0 or x + w > cw:
        return "piece reaches sideways out of its cell"
    if -ch <= y < 0:
        band, passes = -1, (0,)
    elif 0 <= y < ch:
        band, passes = 0, (2, 3, 4)
    elif ch <= y < 2 * ch:
        band, passes = 1, (1,)
    else:
        return "piece lies more than one cell above or below"
    if y - band * ch + h > ch:
        return "piece crosses into the next cell"
    if pas not in passes:
        return "piece in pass %d is never drawn at that height" % pas
    return None


def check(tables, strip_rows):
    for i, parts in enumerate(DEFS):
        if not parts:
            continue
        assert leaf_count(i) <= 16, i
        for p in parts:
            if p[2] == 0xFFFF:
                continue
            x, y, pas, w, h, flags, src, x2, y2, w2, h2, src2 = p
            if w == 0 and h == 0:  # a zoom-2-only part: no zoom-1 pixels
                assert flags & 0x80 and w2 and h2, (i, p)
            else:
                assert pas <= 4 and 1 <= w <= 32 and 1 <= h <= 16, (i, p)
            assert overhang_fault(x, y, pas, w, h, 1) is None, \
                (overhang_fault(x, y, pas, w, h, 1), i, p)
            assert src % 8 == 0 and src + w <= PIECE_GLYPHS * 8, (i, p)
            if flags & 0x80:
                assert overhang_fault(x2, y2, pas, w2, h2, 2) is None, \
                    (overhang_fault(x2, y2, pas, w2, h2, 2), "zoom 2", i, p)
    # every index a mapping can make from an entry
    def ok(v):
        return v == NONE or ((v & 0x3FFF) < NDEF and DEFS[v & 0x3FFF])

    def check_entry(v, adds, what):
        for a in adds:
            if v == NONE:
                continue
            assert ok(v + a) if (v & 0x3FFF) + a < NDEF else False, (what, v, a)

    for name, adds in (("kind1", (0, 8)), ("kind2", (0, 8)), ("kind3", (0, 8, 16)),
                       ("kind4a", (0,)), ("kind4b", (0,)), ("narrow1", (0, 8)), ("narrow2", (0,)),
                       ("depot", (0,)), ("rp", (0,))):
        for v in tables[name]:
            check_entry(v, adds, name)
    for name in ("kind10", "hst", "tp", "prell"):
        for v in tables[name]:
            check_entry(v, range(8), name)
    for name in ("main", "lfst", "dwx"):
        for row in tables[name]:
            for v in row:
                check_entry(v & ~NOVEH if v != NONE else v, (0,), name)
    for page, entries in tables["pages"].items():
        adds = (0, 32, 64, 96) if page == 0xC1 else (0,)
        for v in entries:
            check_entry(v, adds, "page %02X" % page)
    for v in tables["anim"]:
        check_entry(v, (0,), "animation")
    for v in range(384, 400):
        assert DEFS[v], v
    for v in range(1848, 1856):
        assert DEFS[v], v
    for r in range(16):
        for b in strip_rows[r][MASK_BASE * 8:GLYPHS * 8]:
            assert b == 0 or b in MODE4, b


# ---- advance lists -------------------------------------------------------------------------------
def advance_lists(tables):
    """Codes whose symbols run down (vertical), down-right ("\\") and up-right ("/")."""
    down, diag_down, diag_up = [], [], []
    fixed = {9, 49411, 49415, 49425, 50694, 50697, 50956, 50959, 52246, 52247, 52489, 52497,
             52557, 52603, 52605, 52623, 52625, 52627, 52637, 54126, 54128, 54148, 55043, 55047,
             55053, 25, 497, 505, 55055}
    # track symbol numbers by their drawn line
    for s in (1, 52, 53, 54, 55, 137, 141, 145, 149, 257, 261):
        down.append(s)
    for s in (2, 26, 28, 138, 142, 146, 150, 258, 262):
        diag_down.append(s)
    for s in (3, 29, 139, 143, 147, 151, 259, 263):
        diag_up.append(s)
    # 8, 24 and 27 run down as well
    down += [8, 24, 27]
    # element symbols by direction: 0/1 vertical, 4/5 "\", 6/7 "/"
    for first in (152, 168, 176, 184, 192, 200, 264, 392, 400, 408, 416, 424, 432, 440, 448, 456,
                  464):
        down += [first, first + 1]
        diag_down += [first + 4, first + 5]
        diag_up += [first + 6, first + 7]
    # the built-in track pieces of pages 0xC1..0xC4 (49408 + code & 0xFF) by their shape
    for e, v in enumerate(tables["pages"][0xC1]):
        if v == NONE:
            continue
        shape = v - 1898
        code = 49408 + e
        target = (None, down, diag_down, diag_up)[shape % 4]
        if target is not None:
            target.append(code)
    out = []
    for lst in (down, diag_down, diag_up):
        seen = []
        for c in lst:
            if c not in fixed and c not in seen:
                seen.append(c)
        out.append(seen)
    return out


# ---- writing -----------------------------------------------------------------------------------------
def c_array(name, ctype, values, per_line=12):
    lines = ["const %s %s[%d] = {" % (ctype, name, len(values))]
    for i in range(0, len(values), per_line):
        lines.append("    " + ", ".join(str(v) for v in values[i:i + per_line]) + ",")
    lines.append("};")
    return "\n".join(lines)


def write_tables(path, tables, adv):
    parts, first, count = [], [], []
    for d in DEFS:
        first.append(len(parts))
        count.append(len(d) if d else 0)
        parts.extend(d or [])
    out = ["// Generated by tools/glyphs/gen_glyphs.py: the symbol definitions, the page and",
           "// picture tables and the advance lists. Do not edit.", ""]
    out.append("const SymbolPart kSymbolParts[%d] = {" % len(parts))
    for p in parts:
        out.append("    {%s}," % ", ".join(str(v) for v in p))
    out.append("};")
    out.append(c_array("kSymbolFirstPart", "uint16_t", first, 16))
    out.append(c_array("kSymbolPartCount", "uint8_t", count, 32))
    names = {0xC0: "kPageC0", 0xC1: "kPageC1", 0xD8: "kPageD8"}
    for page, entries in sorted(tables["pages"].items()):
        out.append(c_array(names.get(page, "kPage%02X" % page), "uint16_t", entries))
    out.append(c_array("kAnimationFrames", "uint16_t", tables["anim"]))
    flat = lambda rows: [v for r in rows for v in r]
    out.append(c_array("kMainPictures", "uint16_t", flat(tables["main"]), 16))
    out.append(c_array("kLfstPictures", "uint16_t", flat(tables["lfst"]), 16))
    out.append(c_array("kDwxPictures", "uint16_t", flat(tables["dwx"]), 16))
    for key, name in (("depot", "kDepotPictures"), ("hst", "kHstPictures"),
                      ("tp", "kTpPictures"), ("rp", "kRpPictures"), ("prell", "kPrellPictures"),
                      ("kind10", "kSignalKind10"), ("kind4a", "kSignalKind4First"),
                      ("kind4b", "kSignalKind4Second"), ("kind1", "kSignalKind1"),
                      ("kind2", "kSignalKind2"), ("kind3", "kSignalKind3"),
                      ("narrow1", "kSignalNarrow1"), ("narrow2", "kSignalNarrow2")):
        out.append(c_array(name, "uint16_t", tables[key]))
    for name, lst in zip(("kAdvanceDownList", "kAdvanceDiagonalDownList", "kAdvanceDiagonalUpList"),
                         adv):
        out.append(c_array(name, "uint16_t", lst + [65535]))
    groups = [(g + [255] * 4)[:4] for g in tables["pattern_groups"]]
    out.append(c_array("kPatternGroups", "uint8_t", [v for g in groups for v in g], 16))
    out.append(c_array("kPatternRows", "uint8_t", [v for r in tables["pattern_rows"] for v in r],
                       16))
    up, hide, hidden, low = tables["overhang"]
    out.append(c_array("kUpperOverhang", "uint8_t", up, 16))
    out.append(c_array("kUpperOverhangHideState", "uint8_t", hide, 16))
    out.append(c_array("kUpperOverhangHidden", "uint8_t", hidden, 16))
    out.append(c_array("kLowerOverhang", "uint8_t", low, 16))
    data = "\n".join(out) + "\n"
    old = open(path).read() if os.path.exists(path) else None
    if old != data:
        with open(path, "w") as f:
            f.write(data)


def glyph_bytes(rows, g):
    return b"".join(bytes(rows[r][g * 8:g * 8 + 8]) for r in range(16))


def page_canvas(n, s):
    """A default user symbol: a free slot, drawn as a faint dashed outline with corner marks so
    that a placed one shows where it lies until the user's own symbol file fills the page."""
    cv = Canvas(32, 16)
    for x in range(1, 31, 3):
        cv.set(x, 1, GREY7C)
        cv.set(x, 14, GREY7C)
    for y in range(1, 15, 3):
        cv.set(1, y, GREY7C)
        cv.set(30, y, GREY7C)
    for x, y in ((1, 1), (30, 1), (1, 14), (30, 14)):
        cv.rect(x - (x > 15), y - (y > 7), x + (x < 15), y + (y < 7), GREYBC)
    return cv


def write_gzg(path, strip_rows):
    out = bytearray(b"quil glyph file: symbol pieces, mask pieces and default user symbols.\r\n"
                    b"Made by tools/glyphs/gen_glyphs.py.\r\n\x1a")
    for k in range(85):
        out += struct.pack("<HHH", 0xFFFF, 144, 0)
        for g in range(144 * k, 144 * k + 144):
            data = glyph_bytes(strip_rows, g)
            out += data
    for n in range(100):
        out += struct.pack("<HHH", 0xFFFF, 144, 0)
        for s in range(36):
            cv = page_canvas(n, s)
            for q in range(4):
                out += b"".join(bytes(cv.px[r][8 * q:8 * q + 8]) for r in range(16))
    with open(path, "wb") as f:
        f.write(out)


def title_picture(number):
    w, h = 192, 256
    cv = Canvas(w, h, 6 if number != 1 else 1)
    sky = (LBLUE, 1, ORANGE, 11)[number]
    cv.rect(0, 0, w - 1, 100, sky)
    if number == 1:
        for i in range(40):
            cv.set((i * 37) % w, (i * 53) % 90, WHITE)
    # hills
    for x in range(w):
        top = 100 - (x * 7 % 23) // 3 - (20 if 40 < x < 120 else 0) + abs(x - 80) // 6
        cv.rect(x, max(60, top), x, 110, DKGREEN if number != 1 else 42)
    cv.text(28, 20, "QUIL", WHITE if number != 2 else BLACK, 9)
    # a track plan: two lines with a switch, a station and signals
    for y in (170, 200):
        cv.rect(0, y, w - 1, y + 1, GREY7C)
        for x in range(0, w, 6):
            cv.rect(x, y - 2, x + 1, y + 3, BROWN)
    cv.line(40, 170, 90, 200, GREY7C, 2)
    cv.rect(100, 150, 170, 160, GREYBC)
    cv.rect(115, 130, 160, 149, CREAM)
    cv.rect(112, 126, 163, 130, RED)
    for x in range(120, 160, 10):
        cv.rect(x, 136, x + 5, 142, YELLOW if number == 1 else LCYAN)
    for sx, lit in ((30, LRED), (180, LGREEN)):
        cv.rect(sx, 180, sx, 196, GREY7C)
        cv.rect(sx - 2, 168, sx + 2, 180, BLACK)
        cv.rect(sx - 1, 170 if lit == LRED else 176, sx + 1, 172 if lit == LRED else 178, lit)
    # a train
    cv.rect(120, 192, 186, 199, RED)
    for x in range(124, 186, 8):
        cv.rect(x, 193, x + 4, 196, WHITE)
    cv.text(6, 238, "PICTURE %d" % (number + 1), YELLOW)
    return cv


def encode_title(cv, background):
    out = bytearray(struct.pack("<HH", cv.w, cv.h))
    out += bytes([background, 0])
    for y in range(cv.h - 1, -1, -1):
        row = cv.px[y]
        x = 0
        while x < cv.w:
            c = row[x] & 63
            n = 1
            while x + n < cv.w and (row[x + n] & 63) == c and n < 259:
                n += 1
            if n >= 4:
                out += bytes([0xC0 | c, n - 4])
            else:
                out += bytes([((n - 1) << 6) | c]) if n < 3 or True else b""
            x += n
    return out


def write_tbd(path):
    pics = [encode_title(title_picture(i), (6, 1, 6, 6)[i]) for i in range(4)]
    out = bytearray(b"quil title pictures. Made by tools/glyphs/gen_glyphs.py.\r\n\x1a")
    out += bytes([0x54, 0xC2, 0x44, 56])
    out += struct.pack("<H", len(pics))
    # offsets: forward distance from the byte after each offset word to the picture
    n = len(pics)
    starts, pos = [], 0
    for p in pics:
        starts.append(pos)
        pos += len(p)
    for i in range(n):
        after = 4 * (i + 1)
        out += struct.pack("<I", 4 * n - after + starts[i])
    for p in pics:
        out += p
    with open(path, "wb") as f:
        f.write(out)


def expand(idx):
    out = []
    for p in DEFS[idx] or []:
        if p[2] == 0xFFFF:
            out += expand(p[6])
        else:
            out.append(p)
    return out


def render_def(idx, strip_rows):
    """The definition drawn over its own cell and the cells above and below (32 x 48)."""
    cv = Canvas(32, 48, 253)
    for p in sorted(expand(idx), key=lambda p: (p[2] != 0, p[2] != 1, -p[2])):
        x, y, pas, w, h, flags, src = p[:7]
        if flags & 0x80 and w == 7 and h == 7:
            pass
        ym = y % 16
        for r in range(h):
            srow = 16 - h - ym + r
            crow = 31 - y - (h - 1) + r
            for c in range(w):
                v = strip_rows[srow][src + c]
                if v == T:
                    continue
                # as the program draws it: a mirrored piece from column 32 - x - w counted from
                # the right edge
                px = 31 - (32 - x - w) - c if flags & 1 else x + c
                if 0 <= px < 32 and 0 <= crow < 48:
                    cv.set(px, crow, v)
    return cv


def animation_cycles(tables):
    """Per multi-frame table the glyphs of its placed symbol and of each frame in table order."""
    def glyph(code):
        if 0xB000 <= code <= 0xB1C7:
            return tables["anim"][(code - 0xB000) >> 1] & 0x3FFF
        page, low = code >> 8, code & 0xFF
        return tables["pages"][page][low if page < 0xC6 else low >> 1] & 0x3FFF
    return [[glyph(c & ~1) for c, _, _ in frames] for _, _, frames in ANIM_TABLES
            if len(frames) > 1]


def write_sheet(path, strip_rows, cycles=()):
    """Every symbol definition, 40 to a row; below them each animation cycle in a row of its own."""
    used = [i for i in range(NDEF) if DEFS[i]]
    cols = 40
    cw, ch = 34, 58
    rows = (len(used) + cols - 1) // cols
    cycle_rows = sum((len(c) + cols - 1) // cols for c in cycles)
    W, H = cols * cw, (rows + cycle_rows) * ch
    img = [bytearray(W * 3) for _ in range(H)]
    grey = (0x30, 0x30, 0x30)
    for y in range(H):
        img[y][:] = bytes(grey) * W
    places = [((k % cols) * cw + 1, (k // cols) * ch + 1, idx) for k, idx in enumerate(used)]
    row = rows
    for cycle in cycles:
        for k, idx in enumerate(cycle):
            places.append(((k % cols) * cw + 1, (row + k // cols) * ch + 1, idx))
        row += (len(cycle) + cols - 1) // cols
    for cx, cy, idx in places:
        cv = render_def(idx, strip_rows)
        for y in range(48):
            for x in range(32):
                v = cv.px[y][x]
                rgb = colour_rgb(v)
                if 16 <= y < 32:
                    pass
                elif v == 253:
                    rgb = 0x1C3C1C
                o = (cx + x) * 3
                img[cy + y][o:o + 3] = bytes(((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255))
        label = Canvas(32, 7, 0)
        label.text(0, 1, str(idx), 15)
        for y in range(7):
            for x in range(32):
                if label.px[y][x] == 15:
                    o = (cx + x) * 3
                    img[cy + 49 + y][o:o + 3] = b"\xE0\xE0\xE0"
    png(path, W, H, img)


def write_manifest(path):
    lines = ["# index  what it shows"]
    for i in range(NDEF):
        if DEFS[i]:
            lines.append("%4d  %s" % (i, NOTES[i]))
    lines.append("")
    lines.append("# mask pieces 0..87 and 120..143: track pattern rows; 88..119 glyph-text signs")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


TABLES = None  # the tables of the last run (the tests read them)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--data", required=True)
    ap.add_argument("--gen", required=True)
    ap.add_argument("--no-sheet", action="store_true")
    a = ap.parse_args()
    os.makedirs(a.data, exist_ok=True)
    os.makedirs(a.gen, exist_ok=True)
    global TABLES
    tables = TABLES = build()
    tables["pattern_rows"] = build_masks(STRIP.rows)
    tables["pattern_groups"] = build_groups()
    tables["overhang"] = overhang_tables()
    check(tables, STRIP.rows)
    adv = advance_lists(tables)
    write_tables(os.path.join(a.gen, "symbol_tables.inc"), tables, adv)
    write_gzg(os.path.join(a.data, "quil.gzg"), STRIP.rows)
    write_tbd(os.path.join(a.data, "quil.tbd"))
    write_manifest(os.path.join(a.data, "quil_symbols.txt"))
    if not a.no_sheet:
        write_sheet(os.path.join(a.data, "quil_symbols.png"), STRIP.rows, animation_cycles(tables))


if __name__ == "__main__":
    main()
