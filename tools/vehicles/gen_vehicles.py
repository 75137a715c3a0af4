#!/usr/bin/env python3
"""Draws the program's nine default vehicle-graphic sets and the further program sets that the set
choice offers, and writes everything made from them:

  <data>/quil.fzg                 the vehicle-graphic file (version 0x3830, packed pixels)
  <data>/quil.fz2                 the zoom-2 pictures of every graphic in it, drawn again at twice
                                  the size with finer detail
  <data>/vehicle_tests/           reader test files: user vehicle-graphic files of the current and
                                  the older forms, numbered files, deliberately broken copies,
                                  a title file of the packed form, and cases.txt listing what
                                  each reader must answer for them; a hundred user files of three
                                  sets each, fleet001.nfz .. fleet100.nfz, for the benchmarks

Pixels are 32-bit pixel words 0xCCRRGGBB (CC the colour class: 0x40 never darkened, 0x50 lamps,
0x60.. windows) or 0x80000001 (transparent). The output is byte-identical on every run.

The contact sheets of these vehicles as the cell renderer draws them are written by
tools/cellsheet/vehicle_sheet.cpp.

Usage: gen_vehicles.py --data <folder> --lang <resources/lang folder>
"""
import argparse
import os
import struct
import sys

T = 0x80000001  # transparent

# Set keys in "quil.fzg" (code = key * 16), in the order the program loads them at start-up.
DEFAULT_KEYS = [40321, 40320, 40310, 40740, 40510, 20020, 20010, 20001, 6256]

# Attribute word bits of a graphic in the file.
A_FRONT_CLOSED = 1 << 0   # flag 8: no coupling at the front end
A_SYMMETRIC = 1 << 6      # flag 1: looks the same both ways
A_REAR_CLOSED = 1 << 7    # flag 32: no coupling at the rear end
A_ENDS34 = 1 << 8         # flag 64: two further end views E3, E4
A_PACKED = 1 << 9         # pixels are packed
A_LEADS = 1 << 15         # flag 16: may lead a train

TEXT_BASE = 46000  # set s: name 46000 + 100 s; graphic i: 46000 + 100 s + 10 (i + 1) + 0 / 1


def rgb(h, cls=0):
    return (cls << 24) | h


# ---- colours ---------------------------------------------------------------------------------------
BLACK = rgb(0x101010)
DGREY = rgb(0x545454)
GREY = rgb(0x7C7C7C)
LGREY = rgb(0xBCBCBC)
WHITE = rgb(0xFCFCFC)
RED = rgb(0xA80000)
DRED = rgb(0x7C2400)
GREEN = rgb(0x005C00)
BGREEN = rgb(0x148014)
BLUE = rgb(0x0C2C84)
LBLUE = rgb(0x5454FC)
CREAM = rgb(0xFCF48C)
BROWN = rgb(0x583C14)
RUST = rgb(0x9C3400)
YELLOW = rgb(0xF4D400)
ORANGE = rgb(0xFC6C0C)
TEAL = rgb(0x447C7C)
STEEL = rgb(0x6C90A8)
WOOD = rgb(0xB89478)
SILVER = rgb(0xCCC0A8, 0x40)     # bright metal, never darkened
LAMP = rgb(0xFCFCC4, 0x50)       # head lamps
TAIL = rgb(0xD02828, 0x51)       # tail lamps
WIN = [rgb(0x447C7C, 0x60), rgb(0x447C7C, 0x61), rgb(0x447C7C, 0x62)]  # window groups 0, 1, 2
WATER = rgb(0x0098CC)


SCALE = 1  # 1: the zoom-1 pictures; 2: the zoom-2 pictures (twice the size, finer detail)


class Pic:
    """Pixels, row 0 at the top. Drawing coordinates are zoom-1 pixels; at scale 2 each of them
    covers 2 x 2 fine pixels, and fset() reaches the fine pixels themselves."""

    def __init__(self, w, h, fill=T, scale=None):
        self.s = SCALE if scale is None else scale
        self.w, self.h = w, h
        self.W, self.H = w * self.s, h * self.s
        self.px = [[fill] * self.W for _ in range(self.H)]

    def fset(self, x, y, c):
        if 0 <= x < self.W and 0 <= y < self.H:
            self.px[y][x] = c

    def fget(self, x, y):
        if 0 <= x < self.W and 0 <= y < self.H:
            return self.px[y][x]
        return T

    def set(self, x, y, c):
        for dy in range(self.s):
            for dx in range(self.s):
                self.fset(x * self.s + dx, y * self.s + dy, c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def _copy(self, rows):
        p = Pic(self.w, self.h, scale=self.s)
        p.px = rows
        return p

    def mirrored(self):
        return self._copy([list(reversed(r)) for r in self.px])

    def flipped(self):
        return self._copy([list(r) for r in reversed(self.px)])

    def words(self):
        return [c for r in self.px for c in r]

    def columns(self):
        return [self.px[y][x] for x in range(self.W) for y in range(self.H)]


def shade(c, f):
    """A plain colour made lighter (f > 1) or darker (f < 1); classes other than plain are kept."""
    if c == T or c >> 24:
        return c
    r, g, b = (c >> 16) & 255, (c >> 8) & 255, c & 255
    r, g, b = (min(252, int(v * f)) for v in (r, g, b))
    return (r << 16) | (g << 8) | b


def refine(p):
    """The finer detail of a zoom-2 picture: a light edge along the top of every surface, a dark
    one along its ends and bottom, so the shapes read as bodies and not as blown-up blocks."""
    if p.s == 1:
        return p
    src = [list(r) for r in p.px]
    for y in range(p.H):
        for x in range(p.W):
            c = src[y][x]
            if c == T or c >> 24:
                continue
            up = src[y - 1][x] if y > 0 else T
            down = src[y + 1][x] if y + 1 < p.H else T
            left = src[y][x - 1] if x > 0 else T
            right = src[y][x + 1] if x + 1 < p.W else T
            if up != c and (up == T or up >> 24 == 0):
                p.px[y][x] = shade(c, 1.35) if c != BLACK else DGREY
            elif down == T or left == T or right == T:
                p.px[y][x] = shade(c, 0.7)
    return p


# ---- the drawings ----------------------------------------------------------------------------------
# The drawings face left (the front at column 0). The file's first side view is their mirror
# picture, facing right: the cell renderer draws it for travel to the right with the front at the
# head's end, and the second view (the drawing itself) for travel to the left. Smoke spans and
# the top views follow the first side view (top views: the front in row 0).

def wheels(p, xs, row, c=BLACK):
    for x in xs:
        p.set(x, row, c)
        p.set(x + 1, row, c)
        if p.s == 2:  # a round wheel with its hub: the top corners stay open
            X, Y = 2 * x, 2 * row
            p.fset(X, Y, T if p.fget(X, Y - 1) == T else p.fget(X, Y - 1))
            p.fset(X + 3, Y, T if p.fget(X + 3, Y - 1) == T else p.fget(X + 3, Y - 1))
            p.fset(X + 1, Y, LGREY)
            p.fset(X + 2, Y + 1, GREY)


def buffers(p, row, front=True, rear=True):
    if front:
        p.set(0, row, DGREY)
    if rear:
        p.set(p.w - 1, row, DGREY)


def windows(p, x0, x1, row, step=4, width=2, group=0):
    x = x0
    while x + width - 1 <= x1:
        for i in range(width):
            p.set(x + i, row, WIN[group % 3])
        if p.s == 2:  # the window's frame bar and a glint in its top corner
            p.fset(2 * (x + width) - 1, 2 * row, DGREY)
            p.fset(2 * (x + width) - 1, 2 * row + 1, DGREY)
            p.fset(2 * x, 2 * row, rgb(0x8CC8C8, WIN[group % 3] >> 24))
        x += step


def steam_loco(L, h, body, tender=False):
    """Boiler in front, cab behind it; the chimney stands at columns 3..4."""
    p = Pic(L, h)
    cab = L - 12 if not tender else L - 10
    p.rect(1, h - 5, cab - 1, h - 2, BLACK)          # boiler
    p.rect(cab, 1, L - 2, h - 2, body)               # cab
    p.rect(cab - 1, 0, L - 1, 0, DGREY)              # cab roof
    p.set(cab + 2, 2, WIN[0])
    p.set(cab + 3, 2, WIN[0])
    p.rect(3, 1, 4, h - 5, BLACK)                    # chimney
    p.set(8, h - 6, BRASS) if L > 30 else None
    p.rect(0, h - 3, 0, h - 3, LAMP)
    wheels(p, range(3, cab, 5), h - 1)
    wheels(p, [cab + 2, L - 5], h - 1)
    buffers(p, h - 2)
    return p


BRASS = rgb(0xDCBC30, 0x40)


def tender(L, h):
    p = Pic(L, h)
    p.rect(1, 2, L - 2, h - 2, BLACK)
    p.rect(2, 1, L - 3, 1, DGREY)                    # coal heap
    wheels(p, range(3, L - 2, 6), h - 1)
    buffers(p, h - 2)
    return p


def coach(L, h, body, roof=GREY, group=0, cab=False, door=None):
    p = Pic(L, h)
    p.rect(1, 1, L - 2, h - 2, body)
    p.rect(2, 0, L - 3, 0, roof)
    windows(p, 4 if not cab else 6, L - 6, 2, 4, 2, group)
    if cab:
        p.rect(1, 2, 3, 2, WIN[group])
        p.set(0, h - 3, LAMP)
    if door:
        for x in door:
            p.rect(x, 2, x, h - 3, DGREY)
    p.rect(1, h - 3, L - 2, h - 3, DGREY)            # frame
    wheels(p, [3, 7, L - 9, L - 5] if L >= 40 else [4, L - 6], h - 1)
    buffers(p, h - 2)
    return p


def wagon(L, h, kind):
    p = Pic(L, h)
    if kind == "box":
        p.rect(1, 1, L - 2, h - 2, BROWN)
        p.rect(2, 0, L - 3, 0, DGREY)
        p.rect(L // 2 - 2, 2, L // 2 + 1, h - 3, RUST)
    elif kind == "open":
        p.rect(1, 2, L - 2, h - 2, BROWN)           # plank sides
        for x in range(4, L - 3, 6):                # stanchions
            p.rect(x, 2, x, h - 3, RUST)
        p.rect(3, 1, L - 4, 1, BLACK)               # coal heaped over the sides
        p.rect(6, 0, L - 7, 0, BLACK)
    elif kind == "tank":
        p.rect(2, 1, L - 3, h - 3, SILVER)
        p.rect(1, 2, 1, h - 4, SILVER)
        p.rect(L - 2, 2, L - 2, h - 4, SILVER)
        p.set(L // 2, 0, DGREY)
    elif kind == "flat":
        p.rect(1, h - 2, L - 2, h - 2, DGREY)
        p.rect(4, 1, L // 2 - 2, h - 3, ORANGE)     # containers
        p.rect(L // 2 + 1, 1, L - 5, h - 3, BLUE)
    elif kind == "caboose":
        p.rect(1, 2, L - 2, h - 2, RED)
        p.rect(L // 2 - 3, 0, L // 2 + 2, 1, RED)   # cupola
        p.set(L // 2 - 1, 0, WIN[1])
        windows(p, 3, L - 4, 3, 6, 2, 1)
        p.set(L - 1, h - 3, TAIL)
    p.rect(1, h - 2, L - 2, h - 2, DGREY) if kind != "flat" else None
    wheels(p, [3, L - 5] if L < 40 else [3, 7, L - 9, L - 5], h - 1)
    buffers(p, h - 2)
    return p


def pantograph(p, x):
    p.set(x, 0, SILVER)
    p.set(x + 1, 0, SILVER)


def electric_loco(L, h):
    """Box body with flat ends under two raised pantographs and roof gear; head lamps at the
    front, tail lamps at the rear."""
    p = Pic(L, h)
    top = 2                                          # rows 0..1: the pantographs
    p.rect(1, top + 1, L - 2, h - 2, BLUE)
    p.rect(2, top, L - 3, top, GREY)                 # roof
    for x in (8, L - 14):
        p.rect(x, 0, x + 5, 0, SILVER)               # contact strip
        p.set(x + 1, 1, SILVER)
        p.set(x + 4, 1, SILVER)
    p.rect(L // 2 - 6, top, L // 2 + 5, top, SILVER)  # roof gear between them
    p.rect(1, top + 2, 3, top + 2, WIN[0])           # cab windows at both ends
    p.rect(L - 4, top + 2, L - 2, top + 2, WIN[0])
    windows(p, 8, L - 9, top + 2, 5, 2, 0)           # machine-room windows
    p.rect(1, h - 3, L - 2, h - 3, WHITE)            # stripe
    p.set(0, h - 3, LAMP)
    p.set(L - 1, h - 3, TAIL)
    wheels(p, [4, 8, 12, L - 15, L - 11, L - 7], h - 1)  # two three-axle bogies
    buffers(p, h - 2)
    return p


def diesel_loco(L, h):
    """Cab at the front behind a short nose, a long engine hood with radiator grilles and exhaust
    stacks, a second cab at the rear; head lamps at the front, tail lamps at the rear."""
    p = Pic(L, h)
    p.rect(2, 2, L - 3, h - 2, RED)                  # hood
    p.rect(1, 3, 1, h - 2, RED)                      # sloping nose ends
    p.rect(L - 2, 3, L - 2, h - 2, RED)
    p.rect(6, 1, 13, h - 2, RED)                     # front cab, higher than the hood
    p.rect(6, 0, 13, 0, DGREY)
    p.rect(8, 2, 11, 2, WIN[0])
    p.rect(L - 12, 1, L - 6, h - 2, RED)             # rear cab
    p.rect(L - 12, 0, L - 6, 0, DGREY)
    p.rect(L - 11, 2, L - 8, 2, WIN[0])
    for x in range(17, L - 15, 3):                   # radiator grilles
        p.rect(x, 3, x, h - 4, DGREY)
    for x in (20, 28):                               # exhaust stacks
        p.set(x, 1, BLACK)
    p.rect(1, h - 3, L - 2, h - 3, BLACK)            # frame
    p.set(0, h - 3, LAMP)
    p.set(L - 1, h - 3, TAIL)
    wheels(p, [4, 9, L - 11, L - 6], h - 1)          # two two-axle bogies
    buffers(p, h - 2)
    return p


def shunter(L, h):
    p = Pic(L, h)
    p.rect(1, 3, L - 10, h - 2, YELLOW)              # hood
    p.rect(L - 9, 0, L - 2, h - 2, YELLOW)           # cab
    p.rect(L - 8, 1, L - 3, 2, WIN[0])
    p.set(3, 2, BLACK)                               # exhaust
    p.rect(1, h - 3, L - 2, h - 3, BLACK)
    p.set(0, h - 4, LAMP)
    wheels(p, [4, 10, L - 7], h - 1)
    buffers(p, h - 2)
    return p


def road(L, h, kind):
    p = Pic(L, h)
    if kind == "bus":
        p.rect(0, 1, L - 1, h - 2, YELLOW)
        p.rect(1, 0, L - 2, 0, LGREY)
        windows(p, 3, L - 3, 2, 4, 3, 2)
        p.rect(0, 2, 1, 3, WIN[2])
        p.set(0, h - 3, LAMP)
        p.set(L - 1, h - 3, TAIL)
        wheels(p, [4, L - 7], h - 1, DGREY)
    elif kind == "lorry":
        p.rect(0, 1, 7, h - 2, RED)
        p.rect(1, 2, 3, 3, WIN[0])
        p.rect(9, 0, L - 1, h - 2, GREEN)
        p.set(0, h - 3, LAMP)
        wheels(p, [2, L - 9, L - 5], h - 1, DGREY)
    else:  # car
        p.rect(0, 2, L - 1, h - 2, LBLUE)
        p.rect(3, 0, L - 5, 1, LBLUE)
        p.rect(4, 1, L - 6, 1, WIN[1])
        p.set(0, h - 3, LAMP)
        wheels(p, [2, L - 4], h - 1, DGREY)
    return p


def ship(L, h, kind):
    p = Pic(L, h)
    p.rect(1, h - 3, L - 2, h - 1, WHITE if kind != "barge" else BLACK)
    p.set(0, h - 3, WHITE if kind != "barge" else BLACK)
    p.rect(2, h - 1, L - 3, h - 1, RED if kind != "barge" else RUST)
    p.set(0, h - 4, LAMP)                            # bow light
    p.set(L - 1, h - 4, TAIL)                        # stern light
    if kind == "steamer":
        p.rect(L // 3, h - 6, L - 6, h - 4, WHITE)
        windows(p, L // 3 + 1, L - 7, h - 5, 3, 1, 1)
        p.rect(L // 2, 0, L // 2 + 1, h - 7, BLACK)  # funnel, reaching above the cell
        p.rect(L // 2, 0, L // 2 + 1, 0, RED)
        p.rect(L // 2 - 4, h - 4, L // 2 + 5, h - 2, RED)  # paddle box
        p.rect(L // 2 - 3, h - 3, L // 2 + 4, h - 3, DGREY)
    elif kind == "boat":
        p.rect(L - 10, h - 6, L - 4, h - 4, WOOD)
        p.set(L - 8, h - 5, WIN[0])
    else:
        p.rect(L - 8, h - 6, L - 3, h - 4, WHITE)   # wheelhouse
        p.set(L - 6, h - 5, WIN[0])
        p.rect(4, h - 5, L - 12, h - 4, BROWN)       # cargo
    return p


def service(L, h, kind):
    p = Pic(L, h)
    if kind == "plough":
        p.rect(6, 1, L - 2, h - 2, ORANGE)
        p.rect(8, 2, L - 4, 2, WIN[0])
        p.set(6, 1, LAMP)                           # warning lamp over the blade
        for y in range(2, h - 1):                   # plough blade, no coupling in front
            p.rect(0, y, max(0, 6 - (h - 1 - y)), y, RED)
        wheels(p, [8, L - 5], h - 1)
        buffers(p, h - 2, front=False)
    elif kind == "crane":
        p.rect(1, h - 3, L - 2, h - 2, DGREY)
        p.rect(L - 14, 1, L - 6, h - 4, YELLOW)
        for i in range(L - 16):                     # jib lying over the idler
            p.set(L - 15 - i, max(0, 3 - i // 8), YELLOW)
        wheels(p, [3, 7, L - 9, L - 5], h - 1)
        buffers(p, h - 2)
    else:  # draisine
        p.rect(1, h - 4, L - 2, h - 2, ORANGE)
        p.rect(3, 1, L - 4, h - 5, WIN[0])
        p.rect(2, 0, L - 3, 0, ORANGE)
        p.set(0, h - 3, LAMP)
        wheels(p, [2, L - 4], h - 1)
    return p


def top_view(L, e2, body, roof=None, cab_rows=0, head=False, tail=False):
    """Vertical travel: L/2 rows of e2 pixels, the front at row 0 (with the head lamps of a side
    view that has them, the tail lamps in the last row)."""
    rows = L // 2
    p = Pic(e2, rows)
    p.rect(1, 0, e2 - 2, rows - 1, roof if roof is not None else body)
    p.rect(0, 1, 0, rows - 2, body)
    p.rect(e2 - 1, 1, e2 - 1, rows - 2, body)
    for y in range(3, rows - 2, 4):
        p.set(e2 // 2 - 1, y, DGREY)
    if cab_rows:
        p.rect(1, 1, e2 - 2, cab_rows, WIN[0])
    p.set(1, 0, LAMP if head else DGREY)
    p.set(e2 - 2, 0, LAMP if head else DGREY)
    if tail:
        p.set(1, rows - 1, TAIL)
        p.set(e2 - 2, rows - 1, TAIL)
    return p


def end_view(e2, e3, body, lamps=True, group=0, rear=False):
    p = Pic(e2, e3)
    p.rect(1, 0, e2 - 2, e3 - 2, body)
    p.rect(0, 1, e2 - 1, e3 - 3, body)
    p.rect(2, 1, e2 - 3, 2, WIN[group])
    if lamps:
        c = TAIL if rear else LAMP
        p.set(1, e3 - 3, c)
        p.set(e2 - 2, e3 - 3, c)
    p.set(2, e3 - 1, BLACK)
    p.set(e2 - 3, e3 - 1, BLACK)
    return p


class Graphic:
    def __init__(self, name, desc, side, body, attr, e2=8, e3=6, spans=(), roof=None, cab_rows=0,
                 second=None, lamps=True):
        self.name, self.desc = name, desc
        if not getattr(side, "refined", False):
            refine(side)
            side.refined = True
        self.s1 = side.mirrored()
        self.s2 = second if second is not None else side
        self.L, self.e1 = side.w, side.h
        self.e2, self.e3 = e2, e3
        self.attr = attr | A_PACKED
        # chimneys drawn from the drawing's front, stored in the first view's columns
        self.spans = [(self.L - col - width, kind, width) for col, kind, width in spans]
        drawn = set(c for row in side.px for c in row)
        self.t1 = refine(top_view(self.L, e2, body, roof, cab_rows, LAMP in drawn, TAIL in drawn))
        self.t2 = self.t1.flipped()
        self.ends = [end_view(e2, e3, body, lamps), end_view(e2, e3, body, lamps, rear=True)]
        if attr & A_ENDS34:  # lit and dark ends
            self.ends += [end_view(e2, e3, body, False, 1), end_view(e2, e3, body, False, 2)]
        self.ends = [refine(e) for e in self.ends]

    def areas(self):
        """The areas in file order: (picture, read column by column)."""
        out = [(self.s1, False), (self.s2, False), (self.t1, True), (self.ends[0], False),
               (self.t2, True), (self.ends[1], False)]
        if self.attr & A_ENDS34:
            out += [(self.ends[2], False), (self.ends[3], False)]
        return out

    def block(self):
        """The zoom-1 block as the program holds it in memory (every area row by row)."""
        w = []
        for pic, _ in self.areas():
            w += pic.words()
        return w


def chimney(col, width, height):
    """A smoke span: start column, kind = the chimney's top above the rails, length."""
    return (col, height, width)


def build_sets():
    L_, S = A_LEADS, A_SYMMETRIC
    sets = []
    # 40321 steam locomotives
    sets.append(("steam", 0x0001, [
        Graphic("Tank engine", "Small tank engine for branch lines", steam_loco(40, 7, GREEN),
                BLACK, L_, spans=[chimney(3, 2, 7)]),
        Graphic("Tender engine", "Goods engine, runs with a tender", steam_loco(48, 7, BLACK, True),
                BLACK, L_, spans=[chimney(3, 2, 7)]),
        Graphic("Tender", "Coal and water tender", tender(24, 6), BLACK, 0),
        Graphic("Express engine", "Express engine with lit and dark end views",
                steam_loco(64, 8, DRED), BLACK, L_ | A_ENDS34, e2=10, e3=7,
                spans=[chimney(3, 2, 8), chimney(20, 3, 6)]),
    ]))
    # 40320 passenger coaches
    sets.append(("coaches", 0x0008, [
        Graphic("Two-axle coach", "Short coach for branch lines", coach(40, 7, GREEN, group=0),
                GREEN, S, roof=GREY),
        Graphic("Bogie coach", "Long-distance coach", coach(64, 7, DRED, group=1), DRED, S,
                roof=GREY),
        Graphic("Dining car", "Dining car with kitchen", coach(64, 7, BLUE, group=2, door=[20]),
                BLUE, S, roof=GREY),
        Graphic("Driving trailer", "Coach with a driver's cab at the front",
                coach(64, 7, DRED, group=1, cab=True), DRED, L_, roof=GREY, cab_rows=2),
        Graphic("Luggage van", "Van for luggage and parcels", coach(48, 7, GREEN, door=[16, 30]),
                GREEN, S),
    ]))
    # 40310 freight wagons
    sets.append(("freight", 0x0010, [
        Graphic("Box wagon", "Covered goods wagon", wagon(32, 6, "box"), BROWN, S),
        Graphic("Open wagon", "Open wagon loaded with coal", wagon(32, 7, "open"), BROWN, S,
                roof=BLACK),
        Graphic("Tank wagon", "Tank wagon", wagon(32, 6, "tank"), SILVER, S),
        Graphic("Container wagon", "Flat wagon with two containers", wagon(48, 6, "flat"), ORANGE,
                S),
        Graphic("Brake van", "Brake van at the end of a goods train", wagon(24, 7, "caboose"), RED,
                A_REAR_CLOSED),
    ]))
    # 40740 electric locomotives
    el = electric_loco(56, 9)
    emu = coach(64, 7, WHITE, roof=LGREY, group=1, cab=True)
    sets.append(("electric", 0x0002, [
        Graphic("Electric locomotive", "Mainline electric locomotive", el, BLUE, L_, e3=8),
        Graphic("Multiple unit, end car", "End car of an electric multiple unit", emu, WHITE, L_,
                roof=LGREY, cab_rows=2),
        Graphic("Multiple unit, middle car", "Middle car of an electric multiple unit",
                coach(64, 7, WHITE, roof=LGREY, group=1), WHITE, S, roof=LGREY),
    ]))
    # 40510 diesel locomotives
    sets.append(("diesel", 0x0004, [
        Graphic("Shunting locomotive", "Diesel shunter with a hood", shunter(32, 7), YELLOW, L_,
                cab_rows=3),
        Graphic("Diesel locomotive", "Mainline diesel locomotive", diesel_loco(56, 7), RED, L_),
        Graphic("Railbus", "Diesel railbus", coach(48, 7, RED, roof=LGREY, group=0, cab=True), RED,
                L_ | S, roof=LGREY, cab_rows=2),
    ]))
    # 20020 trams
    tram = coach(48, 7, YELLOW, roof=LGREY, group=2, cab=True)
    pantograph(tram, 22)
    sets.append(("trams", 0x0020, [
        Graphic("Tram", "Two-axle tram", tram, YELLOW, L_ | S, roof=LGREY, cab_rows=2),
        Graphic("Tram trailer", "Trailer of a tram", coach(40, 7, YELLOW, roof=LGREY, group=2),
                YELLOW, S, roof=LGREY),
    ]))
    # 20010 road vehicles: they couple to nothing
    closed = A_FRONT_CLOSED | A_REAR_CLOSED | L_
    sets.append(("road", 0x0040, [
        Graphic("Bus", "Town bus", road(40, 7, "bus"), YELLOW, closed, cab_rows=2),
        Graphic("Lorry", "Lorry with a tarpaulin", road(32, 7, "lorry"), GREEN, closed,
                cab_rows=3),
        Graphic("Car", "Motor car", road(16, 5, "car"), LBLUE, closed, e2=6, e3=4, cab_rows=2),
    ]))
    # 20001 ships
    sets.append(("ships", 0x0080, [
        Graphic("Paddle steamer", "Excursion steamer", ship(64, 10, "steamer"), WHITE, closed,
                e2=12, e3=8, spans=[chimney(32, 2, 10)]),
        Graphic("Motor boat", "Small motor boat", ship(24, 6, "boat"), WHITE, closed, e2=6, e3=4),
        Graphic("Barge", "Motor barge", ship(80, 7, "barge"), BLACK, closed, e2=12, e3=5),
    ]))
    # 6256 service vehicles
    sets.append(("service", 0x0100, [
        Graphic("Snow plough", "Snow plough, pushed in front of a locomotive",
                service(24, 7, "plough"), ORANGE, A_FRONT_CLOSED),
        Graphic("Crane wagon", "Breakdown crane", service(48, 7, "crane"), YELLOW, 0),
        Graphic("Draisine", "Motor draisine for track inspection", service(16, 6, "draisine"),
                ORANGE, L_ | S, e2=6, e3=5, cab_rows=2),
    ]))
    return sets


# ---- the program sets beyond the default ones --------------------------------------------------------
# Further sets of "quil.fzg" that the set choice offers (none is loaded at start): several per
# group, each vehicle drawn in a shape of its own. Some sets have the keys 16..31.

def saddle_tank(L, h):
    """A short engine whose water tank rides over the boiler like a saddle."""
    p = Pic(L, h)
    p.rect(2, h - 5, L - 11, h - 2, BLACK)           # boiler
    p.rect(4, 2, L - 12, h - 4, GREEN)               # rounded saddle tank
    p.rect(5, 1, L - 13, 1, GREEN)
    p.rect(L - 10, 1, L - 2, h - 2, GREEN)           # cab
    p.rect(L - 11, 0, L - 1, 0, DGREY)
    p.set(L - 7, 2, WIN[0])
    p.rect(2, 0, 3, 1, BLACK)                        # short chimney in front of the tank
    p.set(0, h - 3, LAMP)
    wheels(p, [4, 10, 16], h - 1)
    buffers(p, h - 2)
    return p


def mountain_loco(L, h):
    """A long engine with a high boiler, a steam dome and a sand dome, and eight driving wheels."""
    p = Pic(L, h)
    p.rect(1, 3, L - 13, h - 3, BLACK)               # high boiler
    p.rect(12, 1, 14, 2, BRASS)                      # steam dome
    p.rect(22, 1, 24, 2, BLACK)                      # sand dome
    p.rect(3, 0, 4, 2, BLACK)                        # chimney
    p.rect(L - 12, 0, L - 2, h - 2, DRED)            # cab
    p.set(L - 8, 2, WIN[0])
    p.set(L - 7, 2, WIN[0])
    p.rect(1, h - 2, L - 13, h - 2, RED)             # running board
    p.set(0, h - 4, LAMP)
    wheels(p, [3, 10, 15, 20, 25, 30, L - 7], h - 1)
    buffers(p, h - 2)
    return p


def crocodile(L, h):
    """An articulated electric with long sloping hoods at both ends and the cab in the middle."""
    p = Pic(L, h)
    mid0, mid1 = L // 2 - 10, L // 2 + 9
    p.rect(1, 4, mid0 - 1, h - 2, BGREEN)            # front hood
    p.rect(mid1 + 1, 4, L - 2, h - 2, BGREEN)        # rear hood
    p.rect(mid0, 2, mid1, h - 2, BGREEN)             # centre cab
    p.rect(mid0 + 1, 1, mid1 - 1, 1, GREY)
    windows(p, mid0 + 2, mid1 - 3, 3, 5, 2, 0)
    pantograph(p, mid0 + 2)
    pantograph(p, mid1 - 3)
    for x in range(4, mid0 - 2, 4):                   # louvres on the hoods
        p.set(x, 5, DGREY)
        p.set(L - 1 - x, 5, DGREY)
    p.set(0, h - 3, LAMP)
    p.set(L - 1, h - 3, TAIL)
    wheels(p, [3, 8, 13, mid0 + 4, mid1 - 5, L - 15, L - 10, L - 5], h - 1)
    buffers(p, h - 2)
    return p


def centre_cab(L, h, body, stripe=None):
    """Low hoods at both ends and a raised cab in the middle (shunters of both kinds)."""
    p = Pic(L, h)
    c0, c1 = L // 2 - 5, L // 2 + 4
    p.rect(1, 3, L - 2, h - 2, body)
    p.rect(c0, 0, c1, h - 2, body)
    p.rect(c0 + 1, 1, c1 - 1, 2, WIN[0])
    if stripe is not None:
        for x in range(1, L - 1, 4):
            p.rect(x, h - 3, x + 1, h - 3, stripe)   # warning stripes
    p.set(0, h - 4, LAMP)
    p.set(L - 1, h - 4, TAIL)
    wheels(p, [3, 8, L - 10, L - 5], h - 1)
    buffers(p, h - 2)
    return p


def nose_loco(L, h, body, nose=4):
    """A cab unit with a long rounded nose in front and a smooth body behind."""
    p = Pic(L, h)
    p.rect(nose, 1, L - 2, h - 2, body)
    for i in range(nose):                            # the rounded nose
        p.rect(i, nose - i if nose - i < h - 3 else h - 3, nose - 1, h - 2, body)
    p.rect(nose + 1, 2, nose + 4, 2, WIN[0])
    p.rect(nose + 6, 0, L - 4, 0, GREY)              # roof fans
    for x in range(nose + 9, L - 6, 6):
        p.set(x, 3, DGREY)
    p.rect(1, h - 3, L - 2, h - 3, YELLOW)
    p.set(0, h - 3, LAMP)
    p.set(L - 1, h - 3, TAIL)
    wheels(p, [4, 9, L - 11, L - 6], h - 1)
    buffers(p, h - 2)
    return p


def double_deck(L, h, body):
    """A tall coach with two rows of windows and a low-slung middle between the bogies."""
    p = Pic(L, h)
    p.rect(1, 0, L - 2, h - 2, body)
    p.rect(2, 0, L - 3, 0, LGREY)
    windows(p, 4, L - 6, 2, 4, 2, 1)
    windows(p, 6, L - 8, 5, 4, 2, 2)
    p.rect(1, h - 3, 9, h - 3, DGREY)                # the ends stand higher than the middle
    p.rect(L - 10, h - 3, L - 2, h - 3, DGREY)
    wheels(p, [3, 7, L - 9, L - 5], h - 1)
    buffers(p, h - 2)
    return p


def observation_car(L, h, body):
    """A coach with an open platform and railing at its rear and a raised glass dome."""
    p = Pic(L, h)
    p.rect(1, 2, L - 9, h - 2, body)
    p.rect(L // 3, 0, L // 3 + 14, 1, WIN[1])         # glass dome
    windows(p, 4, L - 12, 3, 4, 2, 0)
    p.rect(L - 8, h - 3, L - 2, h - 2, DGREY)        # platform
    p.rect(L - 8, 2, L - 2, 2, SILVER)               # railing
    for x in range(L - 8, L - 1, 2):
        p.rect(x, 3, x, h - 4, SILVER)
    p.set(L - 2, h - 4, TAIL)
    wheels(p, [3, 7, L - 13, L - 9], h - 1)
    buffers(p, h - 2)
    return p


def sleeper(L, h, body):
    """A sleeping car: small paired windows, a corridor of high windows and end vestibules."""
    p = Pic(L, h)
    p.rect(1, 1, L - 2, h - 2, body)
    p.rect(1, 0, L - 2, 0, DGREY)                    # rounded roof
    for x in range(6, L - 7, 6):
        p.set(x, 3, WIN[0])
        p.set(x + 2, 3, WIN[0])
    p.rect(1, 2, 4, h - 3, DGREY)                    # vestibule doors
    p.rect(L - 5, 2, L - 2, h - 3, DGREY)
    wheels(p, [3, 7, L - 9, L - 5], h - 1)
    buffers(p, h - 2)
    return p


def hopper(L, h):
    """A wagon whose body narrows to discharge chutes between the wheels."""
    p = Pic(L, h)
    p.rect(1, 0, L - 2, h - 4, GREY)
    for i in range(3):                               # sloping sides down to the chutes
        p.rect(4 + i, h - 3, L // 2 - 3 - i, h - 3, GREY) if i == 0 else None
    p.rect(L // 2 - 4, h - 3, L // 2 + 3, h - 2, DGREY)
    for x in range(5, L - 5, 5):
        p.rect(x, 0, x, h - 4, DGREY)                # ribs
    wheels(p, [3, L - 5], h - 1)
    buffers(p, h - 3)
    return p


def log_wagon(L, h):
    """A flat wagon with stakes and a load of round logs."""
    p = Pic(L, h)
    p.rect(1, h - 2, L - 2, h - 2, DGREY)
    for row in range(3):                             # logs seen end on, stacked
        for x in range(3 + (row & 1) * 2, L - 4, 4):
            p.rect(x, h - 4 - 2 * row, x + 2, h - 3 - 2 * row, WOOD)
            p.set(x + 1, h - 4 - 2 * row, BROWN)
    for x in (1, L // 2, L - 2):
        p.rect(x, 0, x, h - 3, RUST)                 # stakes
    wheels(p, [3, L - 5], h - 1)
    buffers(p, h - 2)
    return p


def well_wagon(L, h):
    """A heavy wagon with a dropped middle that carries a transformer."""
    p = Pic(L, h)
    p.rect(1, h - 4, 10, h - 2, DGREY)                # raised ends over the bogies
    p.rect(L - 11, h - 4, L - 2, h - 2, DGREY)
    p.rect(11, h - 2, L - 12, h - 1, DGREY)           # the well
    p.rect(16, 1, L - 17, h - 3, TEAL)                # transformer
    p.rect(18, 0, 20, 0, SILVER)                      # bushings
    p.rect(L - 21, 0, L - 19, 0, SILVER)
    wheels(p, [2, 6, L - 8, L - 4], h - 1)
    buffers(p, h - 3)
    return p


def car_carrier(L, h):
    """A two-deck open wagon with small cars on both decks."""
    p = Pic(L, h)
    for y in (h - 2, 3):
        p.rect(1, y, L - 2, y, DGREY)                 # decks
    for x in range(1, L, 8):
        p.rect(x, 3, x, h - 2, GREY)                  # posts
    for x in range(3, L - 8, 10):                     # cars on both decks
        p.rect(x, h - 4, x + 6, h - 3, RED)
        p.rect(x + 1, 1, x + 5, 2, LBLUE)
    wheels(p, [3, 7, L - 9, L - 5], h - 1)
    buffers(p, h - 2)
    return p


def articulated_tram(L, h, body):
    """A low-floor tram of three sections with rounded ends and joints between them."""
    p = Pic(L, h)
    third = L // 3
    p.rect(2, 1, L - 3, h - 2, body)
    p.rect(1, 2, 1, h - 2, body)
    p.rect(L - 2, 2, L - 2, h - 2, body)
    p.rect(3, 0, L - 4, 0, LGREY)
    for j in (third, 2 * third):                      # joints
        p.rect(j, 1, j, h - 2, DGREY)
    windows(p, 4, L - 5, 2, 3, 2, 2)
    p.rect(1, 2, 2, 3, WIN[2])
    pantograph(p, L // 2)
    p.set(0, h - 3, LAMP)
    p.set(L - 1, h - 3, TAIL)
    wheels(p, [4, third + 4, 2 * third + 4, L - 7], h - 1, DGREY)
    return p


def summer_tram(L, h, body):
    """An open tram: a roof on posts over benches, no side walls."""
    p = Pic(L, h)
    p.rect(1, 0, L - 2, 0, body)                      # roof
    for x in range(1, L - 1, 5):
        p.rect(x, 1, x, h - 3, body)                  # posts
    p.rect(1, h - 3, L - 2, h - 2, body)              # floor and step board
    for x in range(3, L - 3, 5):
        p.rect(x, h - 4, x + 2, h - 4, WOOD)          # benches
    p.set(0, h - 3, LAMP)
    wheels(p, [4, L - 6], h - 1, DGREY)
    return p


def tanker_lorry(L, h):
    p = Pic(L, h)
    p.rect(0, 1, 7, h - 2, BLUE)                      # cab
    p.rect(1, 2, 3, 3, WIN[0])
    p.rect(9, 2, L - 2, h - 3, SILVER)                # round tank
    p.rect(10, 1, L - 3, 1, SILVER)
    p.rect(8, h - 2, L - 1, h - 2, DGREY)
    p.set(0, h - 3, LAMP)
    p.set(L - 1, h - 3, TAIL)
    wheels(p, [2, L - 10, L - 5], h - 1, DGREY)
    return p


def tractor_trailer(L, h):
    p = Pic(L, h)
    p.rect(0, 0, 6, h - 2, ORANGE)                    # high cab
    p.rect(1, 1, 4, 2, WIN[0])
    p.rect(7, h - 3, 9, h - 2, DGREY)                 # coupling
    p.rect(10, 0, L - 1, h - 3, WHITE)                # box trailer
    p.rect(10, h - 2, L - 1, h - 2, DGREY)
    p.set(0, h - 3, LAMP)
    p.set(L - 1, h - 3, TAIL)
    wheels(p, [1, 6, L - 9, L - 5], h - 1, DGREY)
    return p


def van(L, h, body):
    p = Pic(L, h)
    p.rect(0, 2, 3, h - 2, body)                      # bonnet
    p.rect(3, 0, L - 1, h - 2, body)                  # box
    p.rect(3, 1, 5, 2, WIN[0])
    p.set(0, h - 3, LAMP)
    p.set(L - 1, h - 3, TAIL)
    wheels(p, [1, L - 5], h - 1, DGREY)
    return p


def pickup(L, h, body):
    p = Pic(L, h)
    p.rect(0, 2, L - 1, h - 2, body)
    p.rect(3, 0, 9, 1, body)                          # cab over the front half
    p.rect(5, 0, 8, 1, WIN[1])
    p.rect(11, 2, L - 2, 2, DGREY)                    # open bed
    p.set(0, h - 3, LAMP)
    wheels(p, [2, L - 5], h - 1, DGREY)
    return p


def ferry(L, h):
    """A flat ferry with ramps at both ends and a bridge standing on one side."""
    p = Pic(L, h)
    p.rect(3, h - 3, L - 4, h - 1, DGREY)
    p.rect(0, h - 3, 2, h - 3, GREY)                  # ramps
    p.rect(L - 3, h - 3, L - 1, h - 3, GREY)
    p.rect(L // 2 - 4, h - 8, L // 2 + 4, h - 4, WHITE)  # bridge
    p.rect(L // 2 - 3, h - 7, L // 2 + 3, h - 7, WIN[0])
    for x in range(6, L - 8, 9):
        p.rect(x, h - 5, x + 5, h - 4, RED)           # cars on deck
    p.set(0, h - 4, LAMP)
    p.set(L - 1, h - 4, TAIL)
    return p


def sail_boat(L, h):
    """A sailing boat: a hull with a tall mast and a triangular sail."""
    p = Pic(L, h)
    p.rect(2, h - 2, L - 3, h - 1, WOOD)
    p.rect(0, h - 3, L - 1, h - 3, WOOD)
    mast = L // 2
    p.rect(mast, 0, mast, h - 4, BROWN)
    for y in range(1, h - 3):                         # sail widening downwards
        p.rect(mast + 1, y, mast + 1 + (y * (L // 2 - 3)) // (h - 3), y, WHITE)
    p.set(0, h - 4, LAMP)
    return p


def tamper(L, h):
    """A track machine: a long frame with a working gantry and two cabs."""
    p = Pic(L, h)
    p.rect(1, h - 3, L - 2, h - 2, YELLOW)
    p.rect(1, 0, 9, h - 4, YELLOW)                    # front cab
    p.rect(2, 1, 7, 2, WIN[0])
    p.rect(L - 10, 1, L - 2, h - 4, YELLOW)           # rear cab
    p.rect(L - 8, 2, L - 4, 2, WIN[0])
    p.rect(L // 2 - 6, 2, L // 2 + 5, 2, RED)         # gantry
    p.rect(L // 2 - 6, 3, L // 2 - 6, h - 4, RED)
    p.rect(L // 2 + 5, 3, L // 2 + 5, h - 4, RED)
    p.rect(L // 2 - 2, h - 4, L // 2 + 1, h - 3, DGREY)  # tamping tools
    p.set(4, 0, ORANGE)                               # beacon
    p.set(0, h - 3, LAMP)
    p.set(L - 1, h - 3, TAIL)
    wheels(p, [3, 8, L - 10, L - 5], h - 1)
    buffers(p, h - 2)
    return p


def ballast_cleaner(L, h):
    p = Pic(L, h)
    p.rect(1, 2, L - 2, h - 2, ORANGE)
    for i in range(h - 3):                            # sloping conveyor towards the front
        p.set(2 + 2 * i, h - 3 - i, BLACK)
        p.set(3 + 2 * i, h - 3 - i, BLACK)
    p.rect(L - 9, 0, L - 2, 1, ORANGE)                # cab on top at the rear
    p.rect(L - 8, 1, L - 4, 1, WIN[0])
    wheels(p, [3, 8, L - 10, L - 5], h - 1)
    buffers(p, h - 2)
    return p


def streamlined_unit(L, h, body, front=True):
    """The end car of a streamlined unit: a long sloping nose, a ribbon of windows."""
    p = Pic(L, h)
    n = 8 if front else 0
    p.rect(n, 1, L - 2, h - 2, body)
    for i in range(n):                                # sloping nose
        p.rect(i, max(1, h - 2 - i), n - 1, h - 2, body)
    p.rect(n + 2, 2, L - 4, 2, WIN[1])                # window ribbon
    p.rect(0 if front else 1, h - 3, L - 2, h - 3, RED)
    if front:
        p.set(0, h - 3, LAMP)
    p.set(L - 1, h - 3, TAIL)
    wheels(p, [n + 2, n + 6, L - 9, L - 5], h - 1)
    return p


def commuter_car(L, h, body, cab=False):
    """A boxy suburban car with sliding double doors."""
    p = Pic(L, h)
    p.rect(1, 1, L - 2, h - 2, body)
    p.rect(1, 0, L - 2, 0, GREY)
    for x in range(8, L - 8, 14):
        p.rect(x, 2, x + 3, h - 3, DGREY)             # double doors
        p.rect(x + 5, 2, x + 8, 2, WIN[0])
    if cab:
        p.rect(1, 2, 3, 3, WIN[0])
        p.set(0, h - 3, LAMP)
    p.set(L - 1, h - 3, TAIL)
    wheels(p, [3, 7, L - 9, L - 5], h - 1)
    buffers(p, h - 2)
    return p


def narrow_loco(L, h):
    """A small narrow-gauge engine: a cab in front, a short boiler behind, a tall spark chimney."""
    p = Pic(L, h)
    p.rect(1, 1, 8, h - 2, BLUE)                      # cab in front
    p.rect(2, 2, 4, 2, WIN[0])
    p.rect(9, h - 4, L - 2, h - 2, BLACK)             # boiler
    p.rect(L - 5, 0, L - 3, h - 5, BLACK)             # spark-arrester chimney
    p.rect(L - 6, 0, L - 2, 0, DGREY)
    p.set(0, h - 3, LAMP)
    wheels(p, [3, L - 6], h - 1)
    buffers(p, h - 2)
    return p


def balcony_coach(L, h, body):
    """A short narrow-gauge coach with open balconies at both ends."""
    p = Pic(L, h)
    p.rect(4, 1, L - 5, h - 2, body)
    p.rect(1, 0, L - 2, 0, DGREY)                     # roof over the balconies too
    for x in (1, 3, L - 4, L - 2):
        p.rect(x, 2, x, h - 3, SILVER)                # balcony railings
    p.rect(1, h - 2, L - 2, h - 2, DGREY)
    windows(p, 6, L - 7, 2, 4, 2, 0)
    wheels(p, [5, L - 7], h - 1)
    return p


def ore_tub(L, h):
    """A small narrow-gauge tub with a V-shaped body."""
    p = Pic(L, h)
    for y in range(h - 1):
        inset = y // 2
        p.rect(1 + inset, y, L - 2 - inset, y, RUST)
    p.rect(1, 0, L - 2, 0, BLACK)                     # ore heaped over the rim
    wheels(p, [2, L - 4], h - 1)
    return p


def wedge_power_car(L, h, body):
    """A high-speed power car with a long wedge nose and a low roof line."""
    p = Pic(L, h)
    n = 14
    p.rect(n, 1, L - 2, h - 2, body)
    for i in range(n):                                # the wedge
        top = 1 + (n - 1 - i) * (h - 3) // n
        p.rect(i, top, n - 1, h - 2, body)
    p.rect(n - 3, 2, n + 1, 2, WIN[0])
    p.rect(2, h - 3, L - 2, h - 3, RED)
    pantograph(p, L - 12)
    p.set(0, h - 2, LAMP)
    wheels(p, [n, n + 5, L - 11, L - 6], h - 1)
    return p


def smooth_coach(L, h, body):
    """A high-speed coach: a smooth skin, a window ribbon and covered bogies."""
    p = Pic(L, h)
    p.rect(1, 1, L - 2, h - 2, body)
    p.rect(3, 0, L - 4, 0, body)
    p.rect(4, 2, L - 5, 2, WIN[1])
    p.rect(1, h - 3, L - 2, h - 3, RED)
    p.rect(2, h - 2, 10, h - 2, DGREY)                # skirts over the bogies
    p.rect(L - 11, h - 2, L - 3, h - 2, DGREY)
    wheels(p, [4, 8, L - 10, L - 6], h - 1)
    return p


def clerestory_saloon(L, h, body):
    """An old saloon: a raised clerestory along the roof, panelled sides and open end platforms."""
    p = Pic(L, h)
    p.rect(3, 2, L - 4, h - 2, body)
    p.rect(2, 1, L - 3, 1, DGREY)                     # roof
    p.rect(8, 0, L - 9, 0, DGREY)                     # clerestory
    for x in range(9, L - 9, 3):
        p.set(x, 0, CREAM)
    for x in range(5, L - 6, 5):
        p.rect(x, 3, x + 2, 3, WIN[2])
        p.set(x + 3, h - 3, BRASS)                    # panel beading
    p.rect(0, h - 3, 2, h - 2, DGREY)                 # platforms
    p.rect(L - 3, h - 3, L - 1, h - 2, DGREY)
    wheels(p, [4, 10, L - 12, L - 6], h - 1)
    return p


def early_loco(L, h):
    """An early engine: an inclined cylinder, a very tall chimney, a large single driving wheel."""
    p = Pic(L, h)
    p.rect(4, h - 6, L - 8, h - 3, BRASS)              # barrel
    p.rect(1, 0, 2, h - 6, BLACK)                     # tall chimney in front
    p.rect(0, 0, 3, 0, BLACK)
    p.rect(L - 8, h - 5, L - 2, h - 3, WOOD)           # footplate and barrel of water
    for i in range(3):                                # inclined cylinder
        p.set(L - 10 - i, h - 5 + i, DGREY)
    p.rect(L - 14, h - 3, L - 9, h - 1, YELLOW)        # the big wheel
    p.rect(L - 13, h - 4, L - 10, h - 4, YELLOW)
    p.set(0, h - 3, LAMP)                             # head lamp on the buffer beam
    wheels(p, [4], h - 1)
    buffers(p, h - 2)
    return p


def fireless_loco(L, h):
    """A fireless works engine: a large steam reservoir instead of a boiler, no chimney."""
    p = Pic(L, h)
    p.rect(2, 1, L - 10, h - 3, SILVER)               # reservoir
    p.rect(1, 2, 1, h - 4, SILVER)
    p.rect(L - 9, 0, L - 2, h - 2, GREEN)             # cab
    p.rect(L - 7, 1, L - 4, 2, WIN[0])
    p.rect(2, h - 2, L - 10, h - 2, BLACK)
    p.set(0, h - 3, LAMP)
    wheels(p, [4, 10, L - 7], h - 1)
    buffers(p, h - 2)
    return p


def battery_loco(L, h):
    """A low battery engine with a small open driver's seat at one end."""
    p = Pic(L, h)
    p.rect(1, 3, L - 7, h - 2, YELLOW)                # battery box
    for x in range(3, L - 8, 3):
        p.rect(x, 3, x, h - 3, DGREY)
    p.rect(L - 6, 1, L - 2, h - 2, YELLOW)            # seat and canopy
    p.rect(L - 6, 0, L - 2, 0, DGREY)
    p.set(0, h - 3, LAMP)
    wheels(p, [3, L - 5], h - 1)
    buffers(p, h - 2)
    return p


def skip_wagon(L, h):
    """A side-tipping skip: a round-bottomed bucket on a low frame."""
    p = Pic(L, h)
    p.rect(3, 0, L - 4, h - 4, ORANGE)
    p.rect(4, h - 3, L - 5, h - 3, ORANGE)
    p.rect(L // 2 - 1, h - 3, L // 2, h - 2, DGREY)   # pivot
    p.rect(1, h - 2, L - 2, h - 2, DGREY)
    wheels(p, [2, L - 4], h - 1)
    buffers(p, h - 2)
    return p


def rack_loco(L, h):
    """A rack engine: the boiler tilted forward so that it lies level on the steep grade."""
    p = Pic(L, h)
    for i in range(L - 12):                           # tilted boiler
        y = 2 + i * (h - 6) // (L - 12)
        p.rect(i + 1, y, i + 1, y + 2, BLACK)
    p.rect(1, 0, 2, 2, BLACK)                         # chimney
    p.rect(L - 11, 0, L - 2, h - 2, RED)              # cab
    p.rect(L - 9, 1, L - 5, 2, WIN[0])
    p.rect(3, h - 2, L - 12, h - 2, DGREY)            # rack gear
    p.set(0, h - 3, LAMP)
    wheels(p, [4, L - 7], h - 1)
    buffers(p, h - 2)
    return p


def funicular(L, h, body):
    """A funicular car built as steps, each compartment lower than the one before."""
    p = Pic(L, h)
    steps = 4
    part = (L - 2) // steps
    for k in range(steps):
        x0 = 1 + k * part
        top = k
        p.rect(x0, top, x0 + part - 1, h - 2, body)
        p.rect(x0 + 2, top + 1, x0 + part - 3, top + 2, WIN[k % 3])
    p.set(0, h - 3, LAMP)
    wheels(p, [3, L - 5], h - 1)
    return p


def suspended_car(L, h, body):
    """A car that hangs below its running beam: bogies on top, the body underneath."""
    p = Pic(L, h)
    p.rect(1, 3, L - 2, h - 1, body)
    p.rect(2, 2, L - 3, 2, body)
    p.rect(6, 0, 9, 2, DGREY)                         # hangers with the bogies above
    p.rect(L - 10, 0, L - 7, 2, DGREY)
    p.rect(1, 5, L - 2, 5, WIN[1])
    p.set(0, h - 3, LAMP)
    p.set(L - 1, h - 3, TAIL)
    return p


def straddle_car(L, h, body):
    """A car that sits astride its beam: a deep skirt hides the wheels, rounded ends."""
    p = Pic(L, h)
    p.rect(2, 0, L - 3, h - 1, body)
    p.rect(0, 2, 1, h - 2, body)
    p.rect(L - 2, 2, L - 1, h - 2, body)
    p.rect(2, 2, L - 3, 3, WIN[0])
    p.rect(1, h - 2, L - 2, h - 1, GREY)              # the skirt
    p.set(0, h - 3, LAMP)
    p.set(L - 1, h - 3, TAIL)
    return p


def well_tank(L, h):
    """An engine with its water tanks low between the frames and a high dome on a slim boiler."""
    p = Pic(L, h)
    p.rect(2, 2, L - 12, h - 5, BLACK)               # slim boiler, high up
    p.rect(3, h - 4, L - 12, h - 2, BROWN)            # well tank between the frames
    p.rect(14, 0, 16, 1, BRASS)                       # dome
    p.rect(3, 0, 4, 1, BLACK)                         # chimney
    p.rect(L - 11, 0, L - 2, h - 2, BROWN)            # cab
    p.rect(L - 9, 1, L - 5, 2, WIN[0])
    p.set(0, h - 3, LAMP)
    wheels(p, [5, 12, L - 6], h - 1)
    buffers(p, h - 2)
    return p


def bogie_tender(L, h):
    """A large tender: a rounded water tank rising behind a coal space, on two bogies."""
    p = Pic(L, h)
    p.rect(1, 3, 9, h - 2, BLACK)                     # coal space
    p.rect(2, 2, 8, 2, DGREY)
    p.rect(10, 1, L - 2, h - 2, BLACK)                # water tank
    p.rect(12, 0, L - 4, 0, BLACK)                    # its rounded top
    p.set(L // 2 + 4, 0, BRASS)                       # filler
    wheels(p, [2, 6, L - 8, L - 4], h - 1)
    buffers(p, h - 2)
    return p


def catenary_car(L, h):
    """A railcar for the contact wire: a cab at each end and a working basket on the roof."""
    p = Pic(L, h)
    p.rect(1, 3, L - 2, h - 2, YELLOW)
    p.rect(2, 4, 5, 4, WIN[0])
    p.rect(L - 6, 4, L - 3, 4, WIN[0])
    p.rect(L // 2 - 8, 2, L // 2 + 7, 2, SILVER)      # roof platform with railings
    p.rect(L // 2 - 8, 0, L // 2 - 8, 1, SILVER)
    p.rect(L // 2 + 7, 0, L // 2 + 7, 1, SILVER)
    p.rect(L // 2 - 3, 0, L // 2 + 2, 1, ORANGE)      # lifting basket
    p.set(0, h - 3, LAMP)
    p.set(L - 1, h - 3, TAIL)
    wheels(p, [4, L - 6], h - 1)
    buffers(p, h - 2)
    return p


def road_switcher(L, h):
    """A hood unit with a short hood in front, the cab near the front and a long hood behind it
    with a walkway and handrails along the frame."""
    p = Pic(L, h)
    p.rect(1, 4, 7, h - 3, RED)                       # short hood
    p.rect(8, 0, 15, h - 3, RED)                      # cab
    p.rect(9, 1, 14, 2, WIN[0])
    p.rect(16, 2, L - 3, h - 3, RED)                  # long hood
    for x in range(18, L - 4, 5):
        p.rect(x, 3, x + 1, 3, DGREY)                 # hood doors
    p.rect(1, h - 2, L - 2, h - 2, BLACK)             # walkway
    p.rect(16, 1, L - 3, 1, SILVER)                   # handrail
    p.set(0, h - 3, LAMP)
    p.set(L - 1, h - 3, TAIL)
    wheels(p, [3, 8, L - 10, L - 5], h - 1)
    return p


def glass_car(L, h, body):
    """A small inspection car that is glass almost all round, with a roof rack."""
    p = Pic(L, h)
    p.rect(1, 1, L - 2, h - 2, body)
    p.rect(2, 2, L - 3, 3, WIN[1])                    # windows all round
    p.rect(3, 0, L - 4, 0, DGREY)                     # roof rack
    for x in range(3, L - 3, 3):
        p.set(x, 0, SILVER)
    p.set(0, h - 3, LAMP)
    p.set(L - 1, h - 3, TAIL)
    wheels(p, [3, L - 5], h - 1)
    buffers(p, h - 2)
    return p


def tilting_car(L, h, body, front=True):
    """A car of a tilting train: a blunt rounded head with a tall windscreen, a roof that bulges
    in the middle and a deep skirt over the bogies."""
    p = Pic(L, h)
    p.rect(2, 1, L - 2, h - 2, body)
    p.rect(L // 4, 0, 3 * L // 4, 0, body)            # the bulging roof
    if front:
        p.rect(0, 3, 1, h - 2, body)                  # blunt head
        p.rect(1, 1, 3, 3, WIN[0])                    # tall windscreen
        p.set(0, h - 3, LAMP)
    else:
        p.rect(1, 1, 1, h - 2, body)
    for x in range(6, L - 4, 4):
        p.rect(x, 2, x + 2, 2, WIN[1])
    p.rect(1, h - 2, L - 2, h - 2, DGREY)             # skirt
    p.set(L - 1, h - 3, TAIL)
    wheels(p, [5, 9, L - 11, L - 7], h - 1)
    return p


def arched_van(L, h):
    """A small narrow-gauge van with an arched roof and a sliding door."""
    p = Pic(L, h)
    p.rect(1, 1, L - 2, h - 2, BROWN)
    p.rect(3, 0, L - 4, 0, BROWN)                     # arched roof
    p.rect(L // 2 - 2, 1, L // 2 + 1, h - 3, WOOD)    # sliding door
    p.rect(L // 2 - 3, 1, L // 2 + 2, 1, DGREY)       # its rail
    wheels(p, [2, L - 4], h - 1)
    return p


def toast_rack(L, h, body):
    """An open trailer without a roof: cross benches with high backs over a low frame."""
    p = Pic(L, h)
    p.rect(1, h - 3, L - 2, h - 2, body)
    for x in range(2, L - 2, 4):
        p.rect(x, 1, x, h - 4, WOOD)                  # bench backs
        p.rect(x + 1, h - 4, x + 2, h - 4, WOOD)      # seats
    p.rect(1, h - 2, L - 2, h - 2, DGREY)             # step board
    wheels(p, [3, L - 5], h - 1, DGREY)
    return p


def double_deck_cab(L, h, body):
    """The cab car of a double-deck train: the upper deck runs out into a sloping driver's end."""
    p = double_deck(L, h, body)
    for y in range(4):                                # the sloped upper end
        p.rect(0, y, 3 - y, y, T)
    p.rect(1, 4, 3, 5, WIN[0])                        # the driver's window low at the front
    p.set(0, h - 3, LAMP)
    return p


def coach_bodies(L, h, body):
    """An early carriage: three coach bodies with rounded waists joined on one frame."""
    p = Pic(L, h)
    part = (L - 2) // 3
    for k in range(3):
        x0 = 1 + k * part
        p.rect(x0 + 1, 1, x0 + part - 2, h - 3, body)
        p.rect(x0, 2, x0, h - 4, body)                # rounded waist
        p.rect(x0 + part - 1, 2, x0 + part - 1, h - 4, body)
        p.rect(x0 + 2, 2, x0 + part - 3, 2, WIN[k % 3])
    p.rect(1, 0, L - 2, 0, DGREY)                     # luggage on the roofs
    p.rect(1, h - 2, L - 2, h - 2, DGREY)
    wheels(p, [3, L - 5], h - 1)
    return p


def program_sets():
    """(key, category, graphics) of the further program sets, in the order of their texts."""
    L_, S = A_LEADS, A_SYMMETRIC
    closed = A_FRONT_CLOSED | A_REAR_CLOSED | L_
    G = Graphic
    return [
        (16, 0x0001, [G("Saddle tank engine", "Shunting engine with a saddle tank",
                        saddle_tank(32, 7), GREEN, L_, spans=[chimney(2, 2, 7)]),
                      G("Well tank engine", "Branch-line engine with its tanks low between the frames",
                        well_tank(36, 7), BLACK, L_, spans=[chimney(3, 2, 7)])]),
        (30010, 0x0001, [G("Mountain engine", "Heavy engine with eight driving wheels",
                           mountain_loco(72, 9), BLACK, L_, e2=10, e3=7,
                           spans=[chimney(3, 2, 9)]),
                         G("Bogie tender", "Large tender on two bogies", bogie_tender(40, 7), BLACK, 0)]),
        (30110, 0x0002, [G("Crocodile", "Articulated electric for heavy freight",
                           crocodile(72, 8), BGREEN, L_ | S, e3=7),
                         G("Electric shunter", "Electric shunting engine with its cab in the middle",
                           centre_cab(32, 7, BGREEN), BGREEN, L_ | S, cab_rows=2)]),
        (18, 0x0002, [G("Overhead line car", "Car for maintaining the contact wire",
                        catenary_car(48, 8), YELLOW, L_, e3=7),
                      G("Twin-cab electric", "Electric with a nose at each end",
                        nose_loco(56, 7, BLUE, 3), BLUE, L_)]),
        (30210, 0x0004, [G("Centre-cab diesel", "Diesel with low hoods at both ends",
                           centre_cab(48, 7, RED, YELLOW), RED, L_ | S, cab_rows=2),
                         G("Streamlined diesel", "Cab unit with a rounded nose",
                           nose_loco(64, 8, ORANGE), ORANGE, L_, e3=7)]),
        (30220, 0x0004, [G("Bulldog diesel", "Passenger diesel with a long high nose",
                           nose_loco(56, 8, TEAL, 6), TEAL, L_, e3=7),
                         G("Road switcher", "Diesel with its cab near one end",
                           road_switcher(48, 7), RED, L_)]),
        (40330, 0x0008, [G("Double-deck coach", "Coach with two floors",
                           double_deck(64, 9, RED), RED, S, e3=8, roof=LGREY),
                         G("Double-deck cab car", "Double-deck coach with a driver's cab",
                           double_deck_cab(64, 9, DRED), DRED, L_, e3=8, roof=LGREY, cab_rows=2)]),
        (40340, 0x0008, [G("Sleeping car", "Sleeping car with small compartment windows",
                           sleeper(64, 7, BLUE), BLUE, S),
                         G("Observation car", "Rear car with a glass dome and an open platform",
                           observation_car(64, 8, DRED), DRED, A_REAR_CLOSED, e3=7)]),
        (20, 0x0010, [G("Hopper wagon", "Wagon that empties through chutes underneath",
                        hopper(32, 7), GREY, S),
                      G("Log wagon", "Stake wagon loaded with logs", log_wagon(40, 7), WOOD, S)]),
        (30410, 0x0010, [G("Well wagon", "Heavy wagon with a transformer in its dropped middle",
                           well_wagon(64, 8), TEAL, S, e3=7),
                         G("Car carrier", "Two-deck wagon for motor cars", car_carrier(64, 8),
                           RED, S, e3=7)]),
        (30510, 0x0020, [G("Low-floor tram", "Articulated tram of three sections",
                           articulated_tram(72, 7, RED), RED, L_ | S, roof=LGREY, cab_rows=2)]),
        (22, 0x0020, [G("Summer tram", "Open tram with benches under a roof",
                        summer_tram(40, 7, GREEN), GREEN, L_ | S, roof=GREEN),
                      G("Open trailer", "Open trailer with benches", toast_rack(32, 7, CREAM),
                        CREAM, S, roof=CREAM)]),
        (30610, 0x0040, [G("Tanker lorry", "Lorry with a round tank", tanker_lorry(40, 7), SILVER,
                           closed, cab_rows=3),
                         G("Articulated lorry", "Tractor unit with a box trailer",
                           tractor_trailer(56, 7), WHITE, closed, cab_rows=3)]),
        (30620, 0x0040, [G("Delivery van", "Small van", van(24, 6, YELLOW), YELLOW, closed,
                           e2=6, e3=5, cab_rows=2),
                         G("Pickup", "Pickup with an open bed", pickup(24, 5, RED), RED, closed,
                           e2=6, e3=4, cab_rows=2)]),
        (30710, 0x0080, [G("Car ferry", "Flat ferry with a ramp at each end", ferry(80, 9), WHITE,
                           closed, e2=14, e3=6, roof=GREY)]),
        (30720, 0x0080, [G("Sailing boat", "Boat with a mast and a sail", sail_boat(32, 12), WOOD,
                           closed, e2=6, e3=10)]),
        (30810, 0x0100, [G("Tamping machine", "Track machine that packs the ballast",
                           tamper(64, 8), YELLOW, L_, e3=7),
                         G("Ballast cleaner", "Machine that sieves the ballast",
                           ballast_cleaner(56, 8), ORANGE, 0, e3=7)]),
        (24, 0x0100, [G("Inspection railcar", "Railcar for inspecting the line",
                        glass_car(32, 7, YELLOW), YELLOW, L_ | S, cab_rows=2)]),
        (30910, 0x0200, [G("Express unit, end car", "End car of a streamlined unit",
                           streamlined_unit(64, 7, CREAM), CREAM, L_, roof=CREAM, cab_rows=2),
                         G("Express unit, middle car", "Middle car of a streamlined unit",
                           streamlined_unit(64, 7, CREAM, front=False), CREAM, S, roof=CREAM)]),
        (30920, 0x0200, [G("Suburban unit, end car", "End car of a suburban unit",
                           commuter_car(64, 7, GREEN, cab=True), GREEN, L_, cab_rows=2),
                         G("Suburban unit, middle car", "Middle car of a suburban unit",
                           commuter_car(64, 7, GREEN), GREEN, S)]),
        (26, 0x0400, [G("Narrow-gauge engine", "Small engine with a spark-arrester chimney",
                        narrow_loco(32, 7), BLUE, L_, e2=6, e3=6, spans=[chimney(27, 3, 7)]),
                      G("Balcony coach", "Narrow-gauge coach with open balconies",
                        balcony_coach(32, 6, BROWN), BROWN, S, e2=6, e3=5)]),
        (31010, 0x0400, [G("Ore tub", "Narrow-gauge tub for ore", ore_tub(16, 5), RUST, S,
                           e2=6, e3=4),
                         G("Narrow-gauge van", "Narrow-gauge covered van", arched_van(24, 6),
                           BROWN, S, e2=6, e3=5)]),
        (31110, 0x0800, [G("High-speed power car", "Power car with a wedge nose",
                           wedge_power_car(80, 7, WHITE), WHITE, L_, roof=LGREY),
                         G("High-speed coach", "Coach of a high-speed train",
                           smooth_coach(80, 7, WHITE), WHITE, S, roof=LGREY)]),
        (28, 0x0800, [G("Tilting train, end car", "End car of a tilting train",
                        tilting_car(72, 7, SILVER), SILVER, L_, cab_rows=2),
                      G("Tilting train, middle car", "Middle car of a tilting train",
                        tilting_car(72, 7, SILVER, front=False), SILVER, S)]),
        (31210, 0x2000, [G("Royal saloon", "Saloon with a clerestory roof",
                           clerestory_saloon(64, 8, DRED), DRED, S, e3=7, roof=BLACK)]),
        (31220, 0x2000, [G("Pioneer engine", "Early engine with a single large driving wheel",
                           early_loco(40, 10), BRASS, L_, e3=8, spans=[chimney(1, 2, 10)]),
                         G("Open carriage", "Early carriage like a coach on rails",
                           coach_bodies(36, 7, YELLOW), YELLOW, S, e2=6, e3=5)]),
        (31310, 0x4000, [G("Fireless engine", "Works engine charged with steam",
                           fireless_loco(36, 7), SILVER, L_),
                         G("Battery engine", "Low battery engine", battery_loco(24, 6), YELLOW, L_,
                           e2=6, e3=5)]),
        (31, 0x4000, [G("Skip wagon", "Side-tipping skip", skip_wagon(16, 6), ORANGE, S, e2=6,
                        e3=5)]),
        (31410, 0x10000, [G("Rack engine", "Engine with a tilted boiler for steep grades",
                            rack_loco(40, 9), RED, L_, e3=7, spans=[chimney(1, 2, 9)])]),
        (31420, 0x10000, [G("Funicular car", "Stepped car of a funicular",
                            funicular(48, 9, BLUE), BLUE, closed, e3=8)]),
        (31510, 0x20000, [G("Suspended car", "Car hanging below its beam",
                            suspended_car(48, 8, ORANGE), ORANGE, L_ | S, e3=7)]),
        (31520, 0x20000, [G("Straddle car", "Car that sits astride its beam",
                            straddle_car(48, 8, TEAL), TEAL, L_ | S, e3=7)]),
    ]


# German texts of the further program sets: set names, then per graphic name and description.
PROGRAM_SET_NAMES = [
    ("Shunting steam engines", "Dampfrangierloks"),
    ("Mountain steam engines", "Gebirgsdampfloks"),
    ("Heavy electrics", "Schwere Elektroloks"),
    ("Overhead line service", "Oberleitungsdienst"),
    ("Centre-cab and streamlined diesels", "Mittelführerstand- und Stromliniendiesel"),
    ("Nose diesels", "Diesel mit langer Nase"),
    ("Double-deck coaches", "Doppelstockwagen"),
    ("Night and observation cars", "Nacht- und Aussichtswagen"),
    ("Bulk wagons", "Schüttgut- und Holzwagen"),
    ("Heavy-load wagons", "Schwerlastwagen"),
    ("Low-floor trams", "Niederflurstraßenbahnen"),
    ("Summer trams", "Sommerstraßenbahnen"),
    ("Lorries", "Lastwagen"),
    ("Vans and pickups", "Lieferwagen und Pritschen"),
    ("Ferries", "Fähren"),
    ("Sailing boats", "Segelboote"),
    ("Track machines", "Gleisbaumaschinen"),
    ("Inspection railcars", "Inspektionstriebwagen"),
    ("Express units", "Schnelltriebzüge"),
    ("Suburban units", "Vorortstriebzüge"),
    ("Narrow-gauge train", "Schmalspurzug"),
    ("Narrow-gauge freight", "Schmalspurgüterwagen"),
    ("High-speed train", "Hochgeschwindigkeitszug"),
    ("Tilting train", "Neigezug"),
    ("Royal train", "Hofzug"),
    ("Pioneer railway", "Pionierbahn"),
    ("Works engines", "Werkloks"),
    ("Quarry skips", "Steinbruchloren"),
    ("Rack railway", "Zahnradbahn"),
    ("Funicular", "Standseilbahn"),
    ("Suspended monorail", "Schwebebahn"),
    ("Straddle monorail", "Sattelbahn"),
]


# ---- packed pixels ---------------------------------------------------------------------------------

def pack(words):
    """The writer rule: groups of equal pixels; a group of 1 is the plain word, 2..257 a run word
    (with the value, or the transparent run without it); a group of 257 is written at once."""
    out = bytearray()

    def emit(v, c):
        if c == 1:
            out.extend(struct.pack("<I", v))
        elif v == T:
            out.extend(struct.pack("<I", (c - 2) | 0xC0010000))
        else:
            out.extend(struct.pack("<II", (c - 2) | 0xC0000000, v))

    cur, count = None, 0
    for w in words:
        assert (w >> 24) != 0xC0
        if count and w == cur:
            count += 1
            if count == 257:
                emit(cur, count)
                cur, count = None, 0
            continue
        if count:
            emit(cur, count)
        cur, count = w, 1
    if count:
        emit(cur, count)
    return bytes(out)


def graphic_pixels(g, packed=True):
    if not packed:
        raise ValueError
    words = []
    for pic, by_column in g.areas():
        words += pic.columns() if by_column else pic.words()
    return pack(words)


def check_graphic(g):
    assert 8 <= g.L <= 256 and 2 <= g.e1 <= 14 and 4 <= g.e2 <= 16 and 2 <= g.e3 <= 14, g.name
    for start, kind, length in g.spans:
        assert 0 <= start < g.L and 4 <= kind <= 13 and length >= 1 and start + length <= g.L


# ---- the files -------------------------------------------------------------------------------------

def file_header(text, version=0x3830):
    return text.encode("ascii") + b"\r\n\x1a" + bytes([0x46, 0x5A, 0xC7]) + struct.pack(">H", version)


def with_index(head, records, end_pair=True):
    """records: (key, bytes) in index order; offsets are forward distances from the byte after
    each pair."""
    n = len(records)
    index_size = 6 * n + (6 if end_pair else 2)
    out = bytearray(head)
    pos = 0
    starts = []
    for _, r in records:
        starts.append(pos)
        pos += len(r)
    for i, (key, _) in enumerate(records):
        after = 6 * (i + 1)
        out += struct.pack("<HI", key, index_size - after + starts[i])
    out += struct.pack("<HI", 0, 0) if end_pair else struct.pack("<H", 0)
    for _, r in records:
        out += r
    return bytes(out)


def program_record(key, category, name_id, graphics, text_ids):
    r = bytearray(struct.pack("<HHI", key, len(graphics), category))
    r += struct.pack("<H", name_id)
    for slot, g in enumerate(graphics):
        check_graphic(g)
        r += struct.pack("<BHHHHI", slot, g.L, g.e1, g.e2, g.e3, g.attr)
        r += struct.pack("<B", len(g.spans))
        for s in g.spans:
            r += struct.pack("<HHH", *s)
        r += struct.pack("<5H", *text_ids[slot])
        r += graphic_pixels(g)
    return bytes(r)


def user_record(key, category, set_name, graphics, slots=None, texts=None, packed=True):
    r = bytearray(struct.pack("<HHI", key, len(graphics), category))
    if texts is None:
        parts = [set_name]
        for g in graphics:
            parts += [g.name, g.desc, "", "", ""]
        texts = b"".join(p.encode("cp1252") + b"\0" for p in parts)
    r += struct.pack("<I", len(texts)) + texts
    for i, g in enumerate(graphics):
        slot = slots[i] if slots else i
        attr = g.attr if packed else g.attr & ~A_PACKED
        r += struct.pack("<BHHHHI", slot, g.L, g.e1, g.e2, g.e3, attr)
        r += struct.pack("<B", len(g.spans))
        for s in g.spans:
            r += struct.pack("<HHH", *s)
        if packed:
            r += graphic_pixels(g)
        else:  # one colour-number byte per pixel word of the block
            r += bytes((i * 7 + 3) % 16 for i in range(len(g.block())))
    return bytes(r)


def conversion_record(key, new_codes):
    """Translation of old vehicle codes: count, category word 0, then the new codes."""
    return struct.pack("<HHI", key, len(new_codes), 0) + b"".join(
        struct.pack("<I", c) for c in new_codes)


def read_lang(folder):
    texts = {}
    path = os.path.join(folder, "vehicles.txt")
    with open(path, encoding="utf-8-sig") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            k, v = line.split(" ", 1)
            texts[int(k)] = v
    return texts


def default_file(sets, lang_dirs, more=()):
    """The nine default sets with their texts from 46000 on, then the further program sets (more:
    (key, category, graphics)) with the texts that follow."""
    records = []
    ids_used = []
    keyed = [(key, category, graphics) for key, (tag, category, graphics) in zip(DEFAULT_KEYS, sets)]
    assert len(set(k for k, _, _ in list(keyed) + list(more))) == len(keyed) + len(more)
    for s, (key, category, graphics) in enumerate(list(keyed) + list(more)):
        assert category and not category & 0x8000
        name_id = TEXT_BASE + 100 * s
        text_ids = [(name_id + 10 * (i + 1), name_id + 10 * (i + 1) + 1, 0, 0, 0)
                    for i in range(len(graphics))]
        ids_used.append(name_id)
        for t in text_ids:
            ids_used += [t[0], t[1]]
        records.append((key, program_record(key, category, name_id, graphics, text_ids)))
    # old vehicle codes 16..47 (keys 1 and 2) translate to graphics of the default sets
    conv1 = [DEFAULT_KEYS[0] * 16 + 0, DEFAULT_KEYS[0] * 16 + 1, DEFAULT_KEYS[0] * 16 + 2,
             DEFAULT_KEYS[1] * 16 + 0, DEFAULT_KEYS[1] * 16 + 1, DEFAULT_KEYS[2] * 16 + 0]
    conv2 = [DEFAULT_KEYS[3] * 16 + 0, DEFAULT_KEYS[4] * 16 + 1]
    records += [(1, conversion_record(1, conv1)), (2, conversion_record(2, conv2))]
    records.sort(key=lambda r: r[0])  # browsing takes the first key at or above the one wanted
    for lang in lang_dirs:
        texts = read_lang(lang)
        for i in ids_used:
            assert 40000 <= i <= 65535 and i in texts, "text %u missing in %s" % (i, lang)
    return with_index(file_header("quil vehicle graphics. Made by tools/vehicles/gen_vehicles.py."),
                      records)


# ---- user vehicle-graphic files and numbered files (reader tests) ---------------------------------

def user_file(records, version=0x3830):
    """records: (record number 0..9, bytes); keys 4000 + record."""
    return with_index(file_header("quil user vehicle graphics (test file)", version),
                      [(4000 + n, r) for n, r in records])


def old_tile_rows(colour, rows, planar, skip_rows=0):
    out = bytearray()
    for y in range(rows + skip_rows):
        c = colour if y < rows else 0
        if planar:
            for plane in range(4):
                out.append(0xFF if (c >> plane) & 1 else 0)
            out.append(0x01)  # the last pixel of each row is masked (transparent)
        else:
            out += bytes([c] * 7 + [255])
    return out


def old_record(key, version, a, b, graphics, bytepixel=False, name=b"Old set", comp=None,
               m_delta=0):
    """An older record: a tiles of 8 x 14, b tiles of 8 x 4, graphics = list of tile-byte groups
    (g1, g2, g3, g4) of c bytes each."""
    planar = not bytepixel
    r = bytearray(struct.pack("<H", key))
    if comp is None:
        comp = bytearray()
        for g in graphics:
            c = len(g[0])
            comp.append(c)
            for grp in g:
                assert len(grp) == c
                comp += bytes(grp)
    m = len(comp) + m_delta
    r += struct.pack("<HHHH", a | (0x8000 if bytepixel else 0), b, len(graphics), m)
    r += name + b"\0"
    for t in range(a):
        r += old_tile_rows(2 + t % 12, 14, planar, 2 if version == 0x3400 else 0)
    for t in range(b):
        r += old_tile_rows(9 + t % 6, 4, planar)
    r += bytes(comp)
    return bytes(r)


def old_file(version, records):
    """records: (record number, bytes); keys record * 16 + 64000."""
    if version == 0x3400:
        head = b"quil old vehicle graphics (test file)\r\n\x1a" + bytes([0x46, 0xDA, 0x47])
    else:
        head = file_header("quil old vehicle graphics (test file)", version)
    return with_index(head, [((n * 16 + 64000) & 0xFFFF, r) for n, r in records])


def numbered_record(key, n, name, entries, attrs, kind=1, m_values=(7,), R_delta=0, name_raw=None):
    body = bytearray()
    for e in entries:
        body += e + b"\0"
    body += b"\0"
    for a in attrs:
        body += struct.pack("<HHHH", 1, a, 0, 0) + struct.pack("<HH", 3, 65535)
    nm = name_raw if name_raw is not None else name.encode("cp437")[:22].ljust(22, b" ")
    r = bytearray(struct.pack("<HHHH", key, kind, len(body) + R_delta, n))
    r += nm
    r += struct.pack("<H", len(m_values)) + b"".join(struct.pack("<H", v) for v in m_values)
    r += body
    return bytes(r)


def numbered_file(records, magic=bytes([0x5A, 0xC7, 0x47])):
    out = bytearray(b"quil numbered vehicle graphics (test file)\r\n\x1a") + magic
    n = len(records)
    index_size = 6 * n + 2
    pos, starts = 0, []
    for _, r in records:
        starts.append(pos)
        pos += len(r)
    for i, (key, _) in enumerate(records):
        out += struct.pack("<HI", key, index_size - 6 * (i + 1) + starts[i])
    out += struct.pack("<H", 0)
    for _, r in records:
        out += r
    return bytes(out) + struct.pack("<H", 0)  # a key 0 ends the records


def title57(path):
    """A title file of the packed form: two pictures of 40 x 24."""
    pics = []
    for n in range(2):
        bg = 0x00204060 + n
        words = []
        for y in range(24):  # rows from the bottom upwards
            for x in range(40):
                if 8 <= x < 32 and 6 <= y < 18:  # pixel words in pixel order (0x00RRGGBB)
                    words.append(0x00C02020 if (x // 4 + y // 4 + n) % 2 else 0x0020C020)
                else:  # the background colour word (0x00BBGGRR) in pixel order
                    words.append(((bg & 0xFF) << 16) | (bg & 0xFF00) | ((bg >> 16) & 0xFF))
        pics.append(struct.pack("<HHI", 40, 24, bg) + pack(words))
    out = bytearray(b"quil title pictures, packed (test file)\r\n\x1a")
    out += bytes([0x54, 0xC2, 0x44, 57]) + struct.pack("<I", len(pics))
    pos = 0
    for i, p in enumerate(pics):
        out += struct.pack("<I", 4 * len(pics) - 4 * (i + 1) + pos)
        pos += len(p)
    for p in pics:
        out += p
    with open(path, "wb") as f:
        f.write(out)


FLEET_FILES = 100


def fleet_files(sets):
    """fleet001.nfz .. fleet100.nfz: a hundred user vehicle-graphic files of three sets each (yard
    engines, branch coaches, goods wagons), every name its own; the yard set of every tenth file is
    named "locomotives", a word no vehicle name holds (for the set-choice benchmark)."""
    diesel, coaches, freight = sets[4][2], sets[1][2], sets[2][2]
    files = {}
    for n in range(1, FLEET_FILES + 1):
        yard = "Yard locomotives" if n % 10 == 0 else "Yard engines"
        records = [
            (0, user_record(4000, 0x0004, "%s %03u" % (yard, n), [diesel[0], diesel[2]])),
            (1, user_record(4001, 0x0008, "Branch coaches %03u" % n, [coaches[0], coaches[4]])),
            (2, user_record(4002, 0x0010, "Goods wagons %03u" % n,
                            [freight[n % 3], freight[3], freight[4]])),
        ]
        files["fleet%03u.nfz" % n] = user_file(records)
    return files


def write_tests(folder, sets):
    os.makedirs(folder, exist_ok=True)
    cases = []
    files = {}
    g = sets[0][2]  # steam set
    c = sets[1][2]  # coaches
    # user file 1 ("user1.nfz"): records 0 (packed), 1 (unpacked, category with bit 15), 2 (slots 5, 9)
    good = [(0, user_record(4000, 0x0200, "My locomotives", [g[0], g[2]])),
            (1, user_record(4001, 0x8200, "Plain pixels", [c[0]], packed=False)),
            (2, user_record(4002, 0x0400, "Slots apart", [c[1], c[2]], slots=[5, 9]))]
    files["user1.nfz"] = user_file(good)
    cases += [("user1.nfz", 1, 0, 0), ("user1.nfz", 1, 1, 0), ("user1.nfz", 1, 2, 0),
              ("user1.nfz", 1, 3, 5)]

    def bad(name, record, expected, note):
        files[name] = user_file([(0, record)])
        cases.append((name, 1, 0, expected))

    one = [g[0]]

    def graphic_fields(slot=0, L=40, e1=7, e2=8, e3=6, attr=A_PACKED, spans=()):
        b = struct.pack("<BHHHHI", slot, L, e1, e2, e3, attr) + struct.pack("<B", len(spans))
        for s in spans:
            b += struct.pack("<HHH", *s)
        return b

    def raw_user(n, category, texts, graphics_bytes):
        return struct.pack("<HHI", 4000, n, category) + struct.pack("<I", len(texts)) + texts + \
            graphics_bytes

    texts1 = b"S\0a\0b\0c\0d\0e\0"
    px = graphic_pixels(g[0])

    def g_ok(**kw):
        return graphic_fields(L=g[0].L, e1=g[0].e1, e2=g[0].e2, e3=g[0].e3, **kw) + px

    bad("bad_count0.nfz", raw_user(0, 1, b"S\0", b""), 20, "no graphics")
    bad("bad_count17.nfz", raw_user(17, 1, texts1, b""), 20, "17 graphics")
    bad("bad_category0.nfz", raw_user(1, 0, texts1, g_ok()), 21, "category 0")
    bad("bad_textlen0.nfz", struct.pack("<HHII", 4000, 1, 1, 0), 23, "text length 0")
    bad("bad_textlen.nfz", struct.pack("<HHII", 4000, 1, 1, 6514), 23, "text length 6514")
    bad("bad_textcount.nfz", raw_user(1, 1, b"\0\0\0\0\0", g_ok()), 24, "5 n zero bytes")
    bad("bad_L.nfz", raw_user(1, 1, texts1, graphic_fields(L=257)), 25, "L 257")
    bad("bad_L7.nfz", raw_user(1, 1, texts1, graphic_fields(L=7)), 25, "L 7")
    bad("bad_e1.nfz", raw_user(1, 1, texts1, graphic_fields(e1=15)), 26, "e1 15")
    bad("bad_e2.nfz", raw_user(1, 1, texts1, graphic_fields(e2=17)), 27, "e2 17")
    bad("bad_e3.nfz", raw_user(1, 1, texts1, graphic_fields(e3=1)), 28, "e3 1")
    bad("bad_spans.nfz", raw_user(1, 1, texts1, graphic_fields()[:-1] + b"\x04"), 29, "4 spans")
    bad("bad_spanstart.nfz", raw_user(1, 1, texts1, graphic_fields(spans=[(40, 5, 1)])), 30, "")
    bad("bad_spankind.nfz", raw_user(1, 1, texts1, graphic_fields(spans=[(3, 14, 1)])), 31, "")
    bad("bad_spanlen0.nfz", raw_user(1, 1, texts1, graphic_fields(spans=[(3, 5, 0)])), 32, "")
    bad("bad_spanend.nfz", raw_user(1, 1, texts1, graphic_fields(spans=[(30, 5, 11)])), 33, "")
    bad("bad_slot16.nfz", raw_user(1, 1, texts1, graphic_fields(slot=16)), 34, "")
    texts2 = b"S\0" + b"a\0b\0c\0d\0e\0" * 2
    bad("bad_slot_twice.nfz",
        raw_user(2, 1, texts2, g_ok(slot=3) + graphic_fields(slot=3, L=g[0].L, e1=g[0].e1,
                                                              e2=g[0].e2, e3=g[0].e3)), 35, "")
    bad("bad_pixels_short.nfz", raw_user(1, 1, texts1, g_ok()[:-9]), 2, "pixels cut short")
    files["bad_magic.nfz"] = b"x\x1a\x46\x5A\xC8\x38\x30"
    cases.append(("bad_magic.nfz", 1, 0, 6))
    files["bad_version.nfz"] = user_file(good, version=0x3831)
    cases.append(("bad_version.nfz", 1, 0, 6))
    files["bad_short.nfz"] = b"x\x1a\x46\x5A"
    cases.append(("bad_short.nfz", 1, 0, 2))
    files["bad_index.nfz"] = file_header("x") + struct.pack("<HI", 4001, 0) + b"\x00"
    cases.append(("bad_index.nfz", 1, 0, 4))
    rec = user_record(4000, 1, "x", one)
    files["bad_key.nfz"] = with_index(file_header("x"), [(4000, struct.pack("<H", 4005) + rec[2:])])
    cases.append(("bad_key.nfz", 1, 0, 2))
    cases.append(("missing.nfz", 1, 0, 1))  # the file cannot be opened

    # older forms with their numbered files
    v1 = [([1, 2], [0, 1], [1, 0], [1, 0]), ([0x80, 0x40 | 1, 1], [0, 1, 0], [1, 1, 0], [0, 0, 1])]
    v0 = [([2, 3], [4 + 0, 4 + 1], [3, 2], [4 + 2, 4 + 0])]  # version 0x3400: second kind after a
    files["old3509.nfz"] = old_file(0x3509, [(0, old_record(64000, 0x3509, 3, 2, v1)),
                                             (1, old_record(64016, 0x3509, 3, 2, v1, True))])
    files["old3506.nfz"] = old_file(0x3506, [(0, old_record(64000, 0x3506, 3, 2, v1))])
    files["old3400.nfz"] = old_file(0x3400, [(0, old_record(64000, 0x3400, 4, 3, v0))])
    cases += [("old3509.nfz", 1, 0, 0), ("old3509.nfz", 1, 1, 0), ("old3506.nfz", 1, 0, 0),
              ("old3400.nfz", 1, 0, 0)]
    files["old3509.uzz"] = numbered_file([
        (50000, numbered_record(50000, 2, "Old\tset", [b"Coach", b"c", b"d", b"Loco", b"x", b"y"],
                                [0x0001, 0x8040])),
        (50001, numbered_record(50001, 2, "", [b"A", b"B", b"C", b"D", b"E", b"F"], [0, 0],
                                m_values=(1, 2), name_raw=bytes(22))),
    ])
    # broken older records
    files["old_badtile.nfz"] = old_file(0x3509, [(0, old_record(64000, 0x3509, 2, 2,
                                                                [([5], [0], [0], [0])]))])
    files["old_badtile2.nfz"] = old_file(0x3509, [(0, old_record(64000, 0x3509, 2, 2,
                                                                 [([0], [3], [0], [0])]))])
    files["old_shortcomp.nfz"] = old_file(0x3509, [(0, old_record(64000, 0x3509, 3, 2, v1,
                                                                  m_delta=-1))])
    files["old_limits.nfz"] = old_file(0x3509, [(0, old_record(64000, 0x3509, 65, 2, v1))])
    files["old_n9.nfz"] = old_file(0x3509, [(0, old_record(64000, 0x3509, 3, 2, v1 * 5))])
    cases += [("old_badtile.nfz", 1, 0, 6), ("old_badtile2.nfz", 1, 0, 6),
              ("old_shortcomp.nfz", 1, 0, 3), ("old_limits.nfz", 1, 0, 6), ("old_n9.nfz", 1, 0, 6)]
    # numbered files with faults (for the numbered-file readers)
    files["num_few.uzz"] = numbered_file([(50000, numbered_record(50000, 2, "Few",
                                                                  [b"a", b"b"], [0, 0]))])
    files["num_R.uzz"] = numbered_file([(50000, numbered_record(50000, 1, "R short",
                                                                [b"abc", b"d", b"e"], [0],
                                                                R_delta=-15))])
    files["num_kind0.uzz"] = numbered_file([(50000, numbered_record(50000, 1, "k",
                                                                    [b"a", b"b", b"c"], [0],
                                                                    kind=0))])
    files["num_magic.uzz"] = numbered_file([], magic=b"\x5A\xC7\x48")
    files["num_short.uzz"] = b"x\x1a\x5A\xC7"
    files.update(fleet_files(sets))
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    title57(os.path.join(folder, "quil57.tbd"))
    with open(os.path.join(folder, "cases.txt"), "w", newline="\n") as f:
        f.write("# user file name, file number, record, expected result of the set reader\n")
        for name, fileno, record, expected in cases:
            f.write("%s %u %u %u\n" % (name, fileno, record, expected))


# ---- zoom-2 graphics ------------------------------------------------------------------------------

def zoom2_sets():
    """The nine default sets and the further program sets drawn again at scale 2."""
    global SCALE
    SCALE = 2
    try:
        return build_sets(), program_sets()
    finally:
        SCALE = 1


def library(sets, more):
    """(key, graphics) of every program set: the nine default sets, then the further ones."""
    return [(key, s[2]) for key, s in zip(DEFAULT_KEYS, sets)] + [(k, g) for k, _, g in more]


def zoom2_name_bytes(name, form):
    """The name field in one of its forms: "none" (a 0 byte), "ansi", "le", "be"."""
    if form == "none" or not name:
        return b"\0"
    if form == "ansi":
        return name.encode("cp1252") + b"\0"
    if form == "le":
        return b"\xff\xfe" + name.encode("utf-16-le") + b"\0\0"
    return b"\xfe\xff" + name.encode("utf-16-be") + b"\0\0"


def zoom2_record(g, name, form="ansi", layout=3, ends=None, L2=None, sizes=None, flags=None,
                 tag=b"FZG2", marker=b"\x03\x83", cut=0):
    """A zoom-2 record of graphic g (drawn at scale 2). ends: write E3 and E4 (default: when the
    graphic has them)."""
    if ends is None:
        ends = bool(g.attr & A_ENDS34)
    e1, e2, e3 = sizes or (g.s1.H, g.t1.W, g.ends[0].H)
    if flags is None:
        flags = 0x200 | (0x100 if ends else 0)
    r = bytearray(tag + marker + bytes([layout]))
    r += struct.pack("<HHHHH", L2 if L2 is not None else g.s1.W, e1, e2, e3, flags)
    r += zoom2_name_bytes(name, form)
    words = g.s1.words() + g.s2.words()
    words += g.t1.columns() if layout == 3 else g.t1.words()
    words += g.ends[0].words()
    words += g.t2.columns() if layout == 3 else g.t2.words()
    words += g.ends[1].words()
    if ends:
        more = g.ends[2:4] if len(g.ends) >= 4 else [g.ends[0], g.ends[1]]
        words += more[0].words() + more[1].words()
    px = pack(words)
    return bytes(r) + (px[:-cut] if cut else px)


def zoom2_block(g, ends34):
    """The zoom-2 block as the program holds it (every area row by row), without the name."""
    w = g.s1.words() + g.s2.words() + g.t1.words() + g.ends[0].words() + g.t2.words() + \
        g.ends[1].words()
    if ends34:
        more = g.ends[2:4] if len(g.ends) >= 4 else [g.ends[0], g.ends[1]]
        w += more[0].words() + more[1].words()
    return w


def single_file(record, text="quil zoom-2 vehicle graphic"):
    return text.encode("ascii") + b"\r\n\x1a" + record


def combined_file(keyed1, keyed2):
    """"quil.fz2": the tag, index pairs (code, offset from the byte after the pair) ended by a
    pair with code 0, then per graphic three unused words, a text up to byte 26 and the record.
    keyed1, keyed2: (key, graphics) of every program set at scale 1 and 2."""
    entries = []
    for (key, gs1), (key2, gs2) in zip(keyed1, keyed2):
        assert key == key2 and len(gs1) == len(gs2)
        for slot, (g1, g2) in enumerate(zip(gs1, gs2)):
            assert g2.s1.W == 2 * g1.L and g2.s1.H == 2 * g1.e1
            body = struct.pack("<III", 0, 0, 0) + b"%s\r\n\x1a" % g1.name.encode("cp1252")
            entries.append((key * 16 + slot, body + zoom2_record(g2, g1.name)))
    entries.sort(key=lambda e: e[0])
    index_end = 4 + 8 * (len(entries) + 1)
    out = bytearray(struct.pack("<I", 0x32585A46))
    at = index_end
    for i, (code, body) in enumerate(entries):
        after_pair = 4 + 8 * (i + 1)
        out += struct.pack("<II", code, at - after_pair)
        at += len(body)
    out += struct.pack("<II", 0, 0)
    for _, body in entries:
        out += body
    return bytes(out)


def write_zoom2_tests(folder, sets2):
    """Single zoom-2 files of user graphics for the reader tests, with zoom2_cases.txt: the user
    file name (its graphic is record 0, slot 0), L of the entry, the entry's E3/E4 flag, the
    expected result, the expected name in hex UTF-16 units ("-" none) and the expected block."""
    tank = sets2[0][2][0]      # L 40, drawn at 80 x 14, ends 16 x 12
    express = sets2[0][2][3]   # with E3, E4
    cases = []

    def case(user, rec, L=40, e34=0, expected=0, name="", block=None):
        with open(os.path.join(folder, user + "-00-00.fzz"), "wb") as f:
            f.write(single_file(rec))
        hexname = "-" if not name else "".join("%04x" % ord(c) for c in name)
        cases.append((user + ".nfz", L, e34, expected, hexname, block or "-"))

    def dump(fname, words):
        with open(os.path.join(folder, fname), "wb") as f:
            f.write(b"".join(struct.pack("<I", w) for w in words))
        return fname

    tank_words = dump("z2_tank.words", zoom2_block(tank, False))
    tank34 = dump("z2_tank34.words", zoom2_block(tank, True))
    exp34 = dump("z2_express.words", zoom2_block(express, True))
    case("z2_l3", zoom2_record(tank, "Tank engine, fine"), name="Tank engine, fine",
         block=tank_words)
    case("z2_l2", zoom2_record(tank, "Tank engine, fine", layout=2), name="Tank engine, fine",
         block=tank_words)
    case("z2_noname", zoom2_record(tank, "", form="none"), block=tank_words)
    case("z2_onechar", zoom2_record(tank, "Q"), name="Q", block=tank_words)
    case("z2_ansi", zoom2_record(tank, "Lok \u00e9t\u00e9"), name="Lok \u00e9t\u00e9")
    case("z2_le", zoom2_record(tank, "Z\u00fcrich \u2713", form="le"), name="Z\u00fcrich \u2713")
    case("z2_be", zoom2_record(tank, "Z\u00fcrich \u2713", form="be"), name="Z\u00fcrich \u2713")
    case("z2_n81", zoom2_record(tank, "n" * 81), name="n" * 81)
    case("z2_n81le", zoom2_record(tank, "w" * 81, form="le"), name="w" * 81)
    case("z2_e34copy", zoom2_record(tank, "x"), e34=1, name="x", block=tank34)
    case("z2_e34", zoom2_record(express, "e"), L=64, e34=1, name="e", block=exp34)
    case("z2_e34only", zoom2_record(express, "e"), L=64, e34=0, name="e", block=exp34)
    # one broken record per reader code
    case("z2_bad4tag", zoom2_record(tank, "x", tag=b"FZG3"), expected=4)
    case("z2_bad4mark", zoom2_record(tank, "x", marker=b"\x83\x03"), expected=4)
    case("z2_bad4layout", zoom2_record(tank, "x", layout=4), expected=4)
    case("z2_bad5", zoom2_record(tank, "x", L2=78), expected=5)
    case("z2_bad6", zoom2_record(tank, "x", sizes=(29, 16, 12)), expected=6)
    case("z2_bad6lo", zoom2_record(tank, "x", sizes=(3, 16, 12)), expected=6)
    case("z2_bad7", zoom2_record(tank, "x", sizes=(14, 34, 12)), expected=7)
    case("z2_bad7odd", zoom2_record(tank, "x", sizes=(14, 7, 12)), expected=7)
    case("z2_bad8", zoom2_record(tank, "x", sizes=(14, 16, 29)), expected=8)
    case("z2_bad10", zoom2_record(tank, "n" * 82), expected=10)
    case("z2_bad10le", zoom2_record(tank, "w" * 82, form="le"), expected=10)
    case("z2_bad12", zoom2_record(tank, "x", flags=0), expected=12)
    case("z2_bad2", zoom2_record(tank, "x", cut=5), expected=2)
    with open(os.path.join(folder, "z2_bad2short-00-00.fzz"), "wb") as f:
        f.write(single_file(b"FZG2\x03"))
    cases.append(("z2_bad2short.nfz", 40, 0, 2, "-", "-"))
    cases.append(("z2_missing.nfz", 40, 0, 3, "-", "-"))  # no file: silent
    # a program graphic of its own file (folder "zoom2"): the tank engine of the default set
    os.makedirs(os.path.join(folder, "zoom2"), exist_ok=True)
    with open(os.path.join(folder, "zoom2", "%05u-%02u.fzz" % (DEFAULT_KEYS[0], 0)), "wb") as f:
        f.write(single_file(zoom2_record(tank, "Own file")))
    with open(os.path.join(folder, "zoom2_cases.txt"), "w", newline="\n") as f:
        f.write("# user file, L, entry E3/E4 flag, result, name (hex UTF-16), expected block\n")
        for c in cases:
            f.write("%s %u %u %u %s %s\n" % c)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--data", required=True)
    ap.add_argument("--lang", required=True)
    a = ap.parse_args()
    os.makedirs(a.data, exist_ok=True)
    sets, more = build_sets(), program_sets()
    assert len(sets) == 9
    data = default_file(sets, [os.path.join(a.lang, l) for l in ("en", "de")], more)
    with open(os.path.join(a.data, "quil.fzg"), "wb") as f:
        f.write(data)
    write_tests(os.path.join(a.data, "vehicle_tests"), sets)
    sets2, more2 = zoom2_sets()
    with open(os.path.join(a.data, "quil.fz2"), "wb") as f:
        f.write(combined_file(library(sets, more), library(sets2, more2)))
    write_zoom2_tests(os.path.join(a.data, "vehicle_tests"), sets2)
    # the default graphic 40321 slot 0 as "quil.fz2" gives it, for the tests
    with open(os.path.join(a.data, "vehicle_tests", "fz2_645136.words"), "wb") as f:
        f.write(b"".join(struct.pack("<I", w) for w in zoom2_block(sets2[0][2][0], False)))


if __name__ == "__main__":
    sys.exit(main())
