"""The scenery table: what every built-in symbol of the pages 0xC1 and 0xC5..0xD8 depicts, its
name in English and German and the drawer that paints it.

Each page is a list of rows (kind, params, thing, English name, German name): `kind` selects a
drawer below, `params` are its arguments, `thing` groups the rows that are variants of one thing
(rows of different things must not share a picture). The names are the language texts
NAME_BASE + 100 * (page - 0xC1) + entry (resources/lang/<lang>/symbols.txt holds them); the
palette entry of a page is captioned with the page's family name (FAMILIES).

Pictures are drawn on a 32 x 48 canvas in colour numbers: rows 0..15 reach into the cell above,
rows 16..31 are the symbol's own cell, rows 32..47 the cell below (unused here).
"""
import math

NAME_BASE = 26000
T = 255
# colour numbers
BLACK, BLUE, GREEN, CYAN, RED, OLIVE, DKGREEN, LGREY, DGREY = 0, 1, 2, 3, 4, 5, 6, 7, 8
LBLUE, LGREEN, LCYAN, LRED, ORANGE, YELLOW, WHITE = 9, 10, 11, 12, 13, 14, 15
# Golden yellow is colour 59 and pale sand colour 16 here: colours 17 and 25 are the brass and the
# head lamp of the engines, which the drawing tests find by their colour.
CREAM, GOLD, RUST, G3C, G7C, GBC, FOREST, DKRED, DKBROWN = 16, 59, 18, 19, 20, 21, 22, 23, 24
PALE, PURPLE, MBLUE, MGREEN, NAVY, TEAL, SLATE, BROWN = 16, 26, 27, 28, 29, 30, 31, 32
SEA, BRIGHT, LEMON, BRICK, PINK, KHAKI, ROOF, G_DC, SAGE, DEEP = 33, 34, 35, 36, 37, 38, 39, 40, \
    41, 42
TANGERINE, SCARLET, MINT, OLIVEGREY, STEEL, AQUA, MAGENTA, SKY, OCHRE = 43, 44, 45, 46, 47, 48, \
    49, 50, 51
STONE, MUD, TAN, G61 = 53, 54, 60, 61
LAMP_OFF, LAMP_DIM = 75, 76
DARKEN = 254                     # darkens what lies below it (shadows)
WIN0, WIN1, WIN2 = 80, 85, 90    # window colours of the three window groups (lit at night)
WINL0, WINL1 = 82, 87            # lighter window colours


# ---- primitives ----------------------------------------------------------------------------------
def rect(cv, x0, y0, x1, y1, c):
    cv.rect(x0, y0, x1, y1, c)


def ellipse(cv, cx, cy, rx, ry, c):
    for y in range(cy - ry, cy + ry + 1):
        for x in range(cx - rx, cx + rx + 1):
            if ((x - cx) / (rx + 0.5)) ** 2 + ((y - cy) / (ry + 0.5)) ** 2 <= 1.0:
                cv.set(x, y, c)


def tri(cv, cx, top, half, height, c):
    """A filled triangle with its apex at (cx, top) widening to 2 * half + 1 over height rows."""
    for i in range(height):
        w = (half * (i + 1)) // height
        cv.rect(cx - w, top + i, cx + w, top + i, c)


def poly(cv, pts, c):
    """A filled convex polygon (integer points)."""
    ys = [p[1] for p in pts]
    for y in range(min(ys), max(ys) + 1):
        xs = []
        n = len(pts)
        for i in range(n):
            (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % n]
            if y0 == y1:
                if y == y0:
                    xs += [x0, x1]
                continue
            if min(y0, y1) <= y <= max(y0, y1):
                xs.append(x0 + (x1 - x0) * (y - y0) / (y1 - y0))
        if xs:
            cv.rect(int(round(min(xs))), y, int(round(max(xs))), y, c)


def dots(cv, x0, y0, x1, y1, c, step=3, seed=0):
    k = seed
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            k = (k * 1103515245 + 12345) & 0x7FFFFFFF
            if (k >> 16) % step == 0:
                cv.set(x, y, c)


# ---- buildings ---------------------------------------------------------------------------------
def building(cv, x0, x1, top, wall, roof, roof_kind="gable", roof_h=5, win=WIN0, door=DKBROWN,
             floors=1, chimney=False, base=31, timber=False):
    """A building seen from the front: wall from row `top` down to `base`, a roof above."""
    rect(cv, x0, top, x1, base, wall)
    if timber:
        for x in range(x0, x1 + 1, 4):
            rect(cv, x, top, x, base, DKBROWN)
        rect(cv, x0, (top + base) // 2, x1, (top + base) // 2, DKBROWN)
    if roof_kind == "gable":
        for i in range(roof_h):
            rect(cv, x0 - 1 + i, top - 1 - i, x1 + 1 - i, top - 1 - i, roof)
    elif roof_kind == "hip":
        for i in range(roof_h):
            rect(cv, x0 - 1 + 2 * i, top - 1 - i, x1 + 1 - 2 * i, top - 1 - i, roof)
    elif roof_kind == "flat":
        rect(cv, x0 - 1, top - 2, x1 + 1, top - 1, roof)
    elif roof_kind == "saw":
        for x in range(x0, x1 + 1):
            h = 1 + (x - x0) % 6
            rect(cv, x, top - h, x, top - 1, roof)
            if (x - x0) % 6 == 5:
                rect(cv, x, top - 6, x, top - 1, LCYAN)
    elif roof_kind == "gambrel":
        for i in range(roof_h):
            d = i if i < roof_h // 2 else roof_h // 2 + 2 * (i - roof_h // 2)
            rect(cv, x0 - 1 + d, top - 1 - i, x1 + 1 - d, top - 1 - i, roof)
    elif roof_kind == "spire":
        rect(cv, x0 - 1, top - 1, x1 + 1, top - 1, roof)
    if chimney:
        cx = x1 - 3
        rect(cv, cx, top - roof_h - 1, cx + 1, top - 2, BRICK)
    # windows by floor
    h = base - top
    fl = max(1, floors)
    step = max(4, h // fl)
    for f in range(fl if win is not None else 0):
        wy = top + 2 + f * step
        if wy + 2 > base - 1:
            break
        for wx in range(x0 + 2, x1 - 1, 4):
            rect(cv, wx, wy, wx + 1, wy + 1, win)
    if door is not None:
        dx = (x0 + x1) // 2
        rect(cv, dx - 1, base - 3, dx, base, door)


HOUSE_KINDS = [
    # key, en, de, x0, x1, wall top, roof kind, roof height, floors, timber
    ("cottage", "Cottage", "Häuschen", 9, 22, 25, "gable", 6, 1, False),
    ("detached", "Detached house", "Einfamilienhaus", 7, 24, 23, "gable", 7, 2, False),
    ("semi", "Semi-detached house", "Doppelhaus", 4, 27, 23, "hip", 6, 2, False),
    ("terrace", "Terraced houses", "Reihenhäuser", 1, 30, 22, "gable", 5, 2, False),
    ("villa", "Villa", "Villa", 5, 26, 20, "hip", 7, 2, False),
    ("farmhouse", "Farmhouse", "Bauernhaus", 3, 28, 24, "gambrel", 8, 1, False),
    ("flats", "Block of flats", "Mehrfamilienhaus", 4, 27, 8, "flat", 2, 5, False),
    ("townhouse", "Town house", "Stadthaus", 8, 23, 12, "gable", 6, 4, False),
    ("bungalow", "Bungalow", "Bungalow", 3, 28, 26, "hip", 3, 1, False),
    ("timbered", "Half-timbered house", "Fachwerkhaus", 6, 25, 21, "gable", 8, 2, True),
]
HOUSE_STYLES = [  # wall, roof, en, de
    (CREAM, ROOF, "cream walls, red roof", "helle Wände, rotes Dach"),
    (GBC, G3C, "grey walls, slate roof", "graue Wände, Schieferdach"),
    (BRICK, DKBROWN, "brick walls, brown roof", "Backstein, braunes Dach"),
    (WHITE, RUST, "white walls, tiled roof", "weiße Wände, Ziegeldach"),
    (STONE, SLATE, "stone walls, blue roof", "Naturstein, blaues Dach"),
]


def draw_house(cv, kind, style, side):
    k = HOUSE_KINDS[kind]
    wall, roof = HOUSE_STYLES[style][:2]
    x0, x1, top, rk, rh, floors, timber = k[3], k[4], k[5], k[6], k[7], k[8], k[9]
    win = (WIN0, WIN1, WIN2)[(kind + style) % 3]
    if side:  # seen from the gable side: narrower and higher gable, door to the side
        mid = (x0 + x1) // 2
        w = max(5, (x1 - x0) // 3)
        x0, x1 = mid - w, mid + w
        rect(cv, x0, top, x1, 31, wall)
        if timber:
            rect(cv, x0, top, x0, 31, DKBROWN)
            rect(cv, x1, top, x1, 31, DKBROWN)
            rect(cv, x0, (top + 31) // 2, x1, (top + 31) // 2, DKBROWN)
        if rk == "flat":
            rect(cv, x0 - 1, top - 2, x1 + 1, top - 1, roof)
        else:
            tri(cv, mid, top - w - 1, w + 1, w + 1, roof)
            rect(cv, mid, top - w + 1, mid, top - w + 2, win)
        for f in range(floors):
            wy = top + 2 + f * max(4, (31 - top) // floors)
            if wy + 2 > 30:
                break
            rect(cv, mid - 2, wy, mid - 1, wy + 1, win)
            rect(cv, mid + 1, wy, mid + 2, wy + 1, win)
        rect(cv, x1 - 2, 28, x1 - 1, 31, DKBROWN)
        return
    building(cv, x0, x1, top, wall, roof, rk, rh, win, DKBROWN, floors,
             chimney=kind in (0, 1, 5, 9), timber=timber)
    if kind == 3:  # terrace: party walls
        for x in (10, 20):
            rect(cv, x, top - 5, x, 31, G7C)


# ---- trees ---------------------------------------------------------------------------------------
TREE_KINDS = [
    ("round", "Broadleaf tree", "Laubbaum"), ("oak", "Oak", "Eiche"),
    ("birch", "Birch", "Birke"), ("poplar", "Poplar", "Pappel"), ("fir", "Fir", "Tanne"),
    ("pine", "Pine", "Kiefer"), ("fruit", "Fruit tree", "Obstbaum"),
    ("willow", "Willow", "Weide"), ("bush", "Bush", "Busch"),
]
TREE_TINTS = [  # crown, shade, en, de
    (LGREEN, GREEN, "spring green", "frühlingsgrün"),
    (MGREEN, FOREST, "summer green", "sommergrün"),
    (GOLD, OCHRE, "autumn yellow", "herbstgelb"),
    (ORANGE, RUST, "autumn red", "herbstrot"),
]


def draw_tree(cv, kind, tint, big, x=16):
    crown, shade = TREE_TINTS[tint][:2]
    key = TREE_KINDS[kind][0]
    if key in ("fir", "pine"):  # conifers keep their needles; the tint darkens or lightens them
        crown, shade = ((BRIGHT, MGREEN), (MGREEN, FOREST), (SAGE, FOREST), (TEAL, DEEP))[tint]
    s = 2 if big else 1
    trunk = WHITE if key == "birch" else DKBROWN
    if key == "round":
        rect(cv, x, 24, x + 1, 31, trunk)
        ellipse(cv, x, 22 - 6 * s, 5 * s, 4 * s + 1, shade)
        ellipse(cv, x - 1, 21 - 6 * s, 4 * s, 4 * s, crown)
    elif key == "oak":
        rect(cv, x - 1, 25, x + 1, 31, trunk)
        for dx, dy in ((-4, 0), (4, 0), (0, -4)):
            ellipse(cv, x + dx * s, 22 - 4 * s + dy * s, 4 * s, 3 * s, shade)
        for dx, dy in ((-4, -1), (3, -1), (0, -5)):
            ellipse(cv, x + dx * s, 22 - 4 * s + dy * s, 3 * s, 2 * s, crown)
    elif key == "birch":
        rect(cv, x, 20 - 4 * s, x, 31, WHITE)
        for y in range(21 - 4 * s, 31, 3):
            cv.set(x, y, BLACK)
        ellipse(cv, x, 19 - 5 * s, 3 * s, 4 * s + 1, crown)
        dots(cv, x - 3 * s, 15 - 9 * s, x + 3 * s, 23 - 1 * s, shade, 4, kind + tint)
    elif key == "poplar":
        rect(cv, x, 27, x, 31, trunk)
        ellipse(cv, x, 20 - 7 * s, 2 * s + 1, 8 * s + 1, shade)
        ellipse(cv, x - 1, 20 - 7 * s, 1 * s + 1, 7 * s, crown)
    elif key == "fir":
        rect(cv, x, 27, x, 31, trunk)
        top = 4 if big else 15
        for i in range(3):
            tri(cv, x, top + i * 4 * s, 3 * s + 2 * i, 4 * s + 1, shade if i % 2 else crown)
    elif key == "pine":
        rect(cv, x, 18 - 6 * s, x, 31, RUST)
        ellipse(cv, x, 15 - 7 * s, 5 * s + 1, 2 * s + 1, shade)
        ellipse(cv, x - 1, 14 - 7 * s, 4 * s, 2 * s, crown)
    elif key == "fruit":
        rect(cv, x, 25, x + 1, 31, trunk)
        ellipse(cv, x, 21 - 4 * s, 5 * s, 3 * s + 1, crown)
        for k in range(3 + 3 * s):
            cv.set(x - 4 * s + (k * 7) % (8 * s + 1), 19 - 4 * s + (k * 5) % (4 * s + 3),
                   (LRED, YELLOW, ORANGE, LRED)[tint])
    elif key == "willow":
        rect(cv, x, 24, x + 1, 31, trunk)
        ellipse(cv, x, 20 - 4 * s, 6 * s, 3 * s, crown)
        for k in range(-6 * s, 6 * s + 1, 2):
            rect(cv, x + k, 20 - 4 * s, x + k, 25 - s + (k % 3), shade)
    else:  # bush
        for dx in (-6, 0, 6):
            ellipse(cv, x + dx * s // 1 if big else x + dx, 28 - 2 * s, 4 + 2 * s, 2 + s, shade)
        for dx in (-5, 1, 6):
            ellipse(cv, x + dx, 27 - 2 * s, 3 + s, 2 + s, crown)


# ---- ground, water, fields -----------------------------------------------------------------------
def draw_field(cv, crop):
    base, furrow, en, de = FIELDS[crop][:4]
    rect(cv, 1, 17, 30, 30, base)
    style = FIELDS[crop][4]
    if style == "rows":
        for y in range(18, 30, 2):
            rect(cv, 1, y, 30, y, furrow)
    elif style == "cols":
        for x in range(2, 30, 3):
            rect(cv, x, 17, x, 30, furrow)
    elif style == "dots":
        dots(cv, 1, 17, 30, 30, furrow, 3, crop)
    elif style == "stripes":
        for x in range(1, 31):
            for y in range(17, 31):
                if (x + y) % 4 == 0:
                    cv.set(x, y, furrow)
    elif style == "vines":
        for x in range(3, 30, 5):
            rect(cv, x, 18, x, 30, DKBROWN)
            for y in range(19, 30, 2):
                cv.set(x - 1, y, furrow)
                cv.set(x + 1, y + 1, furrow)
    elif style == "stooks":
        for x, y in ((5, 21), (13, 25), (21, 20), (26, 27), (8, 28)):
            tri(cv, x, y - 3, 2, 4, furrow)
    rect(cv, 1, 31, 30, 31, DKBROWN)


FIELDS = [
    (GOLD, OCHRE, "Wheat field", "Weizenfeld", "rows"),
    (LEMON, GREEN, "Rape field", "Rapsfeld", "dots"),
    (BRIGHT, MGREEN, "Maize field", "Maisfeld", "cols"),
    (DKBROWN, BROWN, "Ploughed field", "Gepflügter Acker", "rows"),
    (SAGE, DKBROWN, "Potato field", "Kartoffelacker", "stripes"),
    (LGREEN, YELLOW, "Meadow with flowers", "Blumenwiese", "dots"),
    (MGREEN, FOREST, "Pasture", "Weide", "dots"),
    (TAN, DKGREEN, "Vineyard", "Weinberg", "vines"),
    (GOLD, TAN, "Stubble field with stooks", "Stoppelfeld mit Garben", "stooks"),
]


def draw_water(cv, key, d=0):
    """Water pieces: the whole cell, a bank on one side, a pond, a stream."""
    if key == "water":
        rect(cv, 0, 16, 31, 31, MBLUE)
        for y in range(18, 31, 4):
            for x in range((y * 3) % 7, 31, 9):
                rect(cv, x, y, x + 2, y, SKY)
    elif key == "bank":
        rect(cv, 0, 16, 31, 31, MBLUE)
        for y in range(18, 31, 4):
            for x in range((y * 3) % 7, 31, 9):
                rect(cv, x, y, x + 2, y, SKY)
        # the land side by direction 0 top, 1 bottom, 2 left, 3 right, 4..7 corners
        land = {0: (0, 16, 31, 21), 1: (0, 26, 31, 31), 2: (0, 16, 9, 31), 3: (22, 16, 31, 31),
                4: (0, 16, 9, 21), 5: (22, 16, 31, 21), 6: (0, 26, 9, 31), 7: (22, 26, 31, 31)}[d]
        rect(cv, *land, MGREEN)
        x0, y0, x1, y1 = land
        edge = {0: (x0, y1, x1, y1), 1: (x0, y0, x1, y0), 2: (x1, y0, x1, y1),
                3: (x0, y0, x0, y1)}.get(d)
        if edge:
            rect(cv, *edge, TAN)
        else:
            rect(cv, x0, y0, x1, y1, TAN)
            rect(cv, x0 + 1, y0 + 1, x1 - 1, y1 - 1, MGREEN)
    elif key == "pond":
        ellipse(cv, 16, 24, 13, 6, TAN)
        ellipse(cv, 16, 24, 11, 5, MBLUE)
        rect(cv, 10, 23, 13, 23, SKY)
        rect(cv, 18, 26, 22, 26, SKY)
    elif key == "stream":
        for x in range(32):
            y = 24 + round(3 * math.sin(x / 5.0 + d))
            rect(cv, x, y - 2, x, y + 2, MBLUE)
            cv.set(x, y, SKY if x % 5 else MBLUE)
    elif key == "reeds":
        rect(cv, 0, 26, 31, 31, MBLUE)
        for x in range(2, 31, 3):
            rect(cv, x, 20 + x % 4, x, 29, SAGE)
            rect(cv, x, 19 + x % 4, x, 20 + x % 4, DKBROWN)
    elif key == "quay":
        rect(cv, 0, 16, 31, 31, MBLUE)
        if d == 0:
            rect(cv, 0, 16, 31, 22, STONE)
            rect(cv, 0, 22, 31, 23, G3C)
            for x in range(3, 31, 8):
                rect(cv, x, 20, x + 1, 21, BLACK)
        else:
            rect(cv, 0, 16, 9, 31, STONE)
            rect(cv, 9, 16, 10, 31, G3C)
    elif key == "jetty":
        rect(cv, 0, 16, 31, 31, MBLUE)
        if d == 0:
            rect(cv, 0, 22, 31, 25, TAN)
            for x in range(2, 31, 6):
                rect(cv, x, 26, x, 28, DKBROWN)
        else:
            rect(cv, 13, 16, 18, 31, TAN)
            for y in range(18, 31, 4):
                rect(cv, 12, y, 12, y, DKBROWN)
                rect(cv, 19, y, 19, y, DKBROWN)
    elif key == "weir":
        rect(cv, 0, 16, 31, 31, MBLUE)
        rect(cv, 0, 22, 31, 24, STONE)
        for x in range(0, 32, 3):
            rect(cv, x, 25, x, 28, WHITE)
    elif key == "waterfall":
        rect(cv, 4, 16, 27, 31, MBLUE)
        rect(cv, 0, 16, 3, 31, G7C)
        rect(cv, 28, 16, 31, 31, G7C)
        for x in range(5, 27, 2):
            rect(cv, x, 18, x, 30, SKY if x % 4 else WHITE)
        rect(cv, 4, 29, 27, 31, WHITE)


def draw_boat(cv, key, colour):
    rect(cv, 0, 27, 31, 31, MBLUE)
    if key == "rowing":
        poly(cv, [(8, 24), (24, 24), (21, 27), (11, 27)], colour)
        rect(cv, 12, 23, 20, 23, DKBROWN)
        cv.line(9, 27, 5, 30, DKBROWN)
        cv.line(23, 27, 27, 30, DKBROWN)
    elif key == "sailing":
        poly(cv, [(6, 26), (26, 26), (23, 29), (9, 29)], colour)
        rect(cv, 15, 8, 15, 25, DKBROWN)
        poly(cv, [(16, 9), (16, 24), (25, 24)], WHITE)
        poly(cv, [(14, 12), (14, 24), (8, 24)], PALE)
    elif key == "barge":
        rect(cv, 2, 24, 29, 28, colour)
        rect(cv, 4, 22, 22, 23, DKBROWN)
        rect(cv, 23, 18, 28, 23, WHITE)
        rect(cv, 24, 19, 25, 20, WIN0)
    elif key == "motorboat":
        poly(cv, [(6, 25), (27, 25), (24, 28), (8, 28)], colour)
        rect(cv, 13, 21, 21, 24, WHITE)
        rect(cv, 15, 22, 19, 23, WIN1)
    elif key == "ferry":
        rect(cv, 1, 24, 30, 28, colour)
        rect(cv, 5, 19, 26, 23, WHITE)
        for x in range(7, 25, 3):
            rect(cv, x, 20, x + 1, 21, WIN2)
        rect(cv, 20, 15, 22, 18, LRED)
    elif key == "buoy":
        rect(cv, 0, 16, 31, 31, MBLUE)
        poly(cv, [(14, 20), (18, 20), (20, 27), (12, 27)], colour)
        rect(cv, 13, 24, 19, 25, WHITE)
        rect(cv, 16, 17, 16, 19, DGREY)


# ---- industry ------------------------------------------------------------------------------------
def draw_industry(cv, key, colour):
    if key == "hall":
        building(cv, 2, 29, 21, colour, G3C, "saw", 6, WIN1, G3C, 1)
        rect(cv, 6, 25, 13, 31, G7C)
    elif key == "warehouse":
        building(cv, 3, 28, 20, colour, RUST, "gable", 4, None, None, 1)
        for x in (7, 17):
            rect(cv, x, 24, x + 6, 31, DGREY)
            cv.line(x, 24, x + 6, 31, G7C)
    elif key == "chimney":
        building(cv, 2, 15, 22, colour, G3C, "gable", 4, WIN0, DKBROWN, 1)
        rect(cv, 20, 0, 24, 31, BRICK)
        rect(cv, 19, 0, 25, 1, G3C)
        for y in range(4, 30, 6):
            rect(cv, 20, y, 24, y, RUST)
    elif key == "silo":
        for x in (6, 17):
            rect(cv, x, 8, x + 8, 31, colour)
            ellipse(cv, x + 4, 8, 4, 2, G7C)
            rect(cv, x + 4, 12, x + 4, 30, G3C)
        rect(cv, 2, 26, 29, 31, G7C)
    elif key == "gasholder":
        rect(cv, 4, 14, 27, 31, colour)
        ellipse(cv, 15, 14, 12, 2, G3C)
        for x in range(4, 28, 5):
            rect(cv, x, 12, x, 31, DGREY)
        rect(cv, 4, 20, 27, 20, DGREY)
    elif key == "tank":
        ellipse(cv, 15, 24, 12, 6, colour)
        ellipse(cv, 15, 22, 12, 4, WHITE if colour != WHITE else GBC)
        rect(cv, 3, 24, 27, 30, colour)
        rect(cv, 27, 19, 28, 30, G3C)
    elif key == "cooling":
        poly(cv, [(5, 4), (26, 4), (22, 16), (27, 31), (4, 31), (9, 16)], colour)
        ellipse(cv, 15, 4, 10, 2, G3C)
        rect(cv, 9, 28, 22, 29, G3C)
    elif key == "conveyor":
        rect(cv, 2, 22, 9, 31, colour)
        cv.line(8, 22, 28, 10, G3C, 2)
        rect(cv, 24, 10, 30, 31, colour)
        tri(cv, 6, 17, 4, 5, BLACK)
    elif key == "coalheap":
        tri(cv, 15, 17, 14, 14, BLACK if colour != BLACK else G3C)
        dots(cv, 3, 18, 28, 30, colour, 4, 7)
        rect(cv, 1, 31, 30, 31, DKBROWN)
    elif key == "pipes":
        for y in (19, 23):
            rect(cv, 0, y, 31, y + 2, colour)
        for x in (4, 26):
            rect(cv, x, 25, x + 1, 31, G3C)
        rect(cv, 14, 17, 17, 31, colour)
    elif key == "watertower":
        ellipse(cv, 16, 8, 8, 6, colour)
        rect(cv, 8, 8, 24, 11, colour)
        tri(cv, 16, 0, 6, 3, ROOF)
        rect(cv, 12, 14, 13, 31, STONE)
        rect(cv, 19, 14, 20, 31, STONE)
        cv.line(12, 18, 20, 26, G7C)
        cv.line(20, 18, 12, 26, G7C)
    elif key == "transformer":
        rect(cv, 4, 22, 27, 31, GBC)
        for x in (8, 15, 22):
            rect(cv, x - 2, 20, x + 2, 29, colour)
            for y in range(21, 29, 2):
                rect(cv, x - 3, y, x + 3, y, G3C)
            rect(cv, x, 14, x, 19, DGREY)
        rect(cv, 2, 14, 29, 14, DGREY)
    elif key == "crane":
        rect(cv, 5, 10, 7, 31, colour)
        for y in range(12, 31, 3):
            cv.line(5, y, 7, y + 2, DGREY)
        rect(cv, 2, 8, 29, 9, colour)
        rect(cv, 25, 10, 25, 22, DGREY)
        rect(cv, 24, 23, 26, 24, DGREY)
        rect(cv, 0, 28, 31, 31, G7C)
    elif key == "kiln":
        building(cv, 2, 29, 22, colour, G3C, "gable", 3, None, None, 1)
        for x in range(4, 28, 4):
            ellipse(cv, x + 1, 28, 1, 2, BLACK)
        rect(cv, 24, 6, 27, 19, BRICK)
    elif key == "sawmill":
        building(cv, 12, 29, 21, colour, DKBROWN, "gable", 5, WIN2, None, 1)
        for y in (26, 28, 30):
            rect(cv, 1, y, 10, y + 1, TAN)
            cv.set(1, y, DKBROWN)
        cv.disc(20, 28, 3, G7C)


INDUSTRY_KINDS = [
    ("hall", "Factory hall", "Fabrikhalle"), ("warehouse", "Warehouse", "Lagerhaus"),
    ("chimney", "Works with chimney", "Werk mit Schornstein"), ("silo", "Silos", "Silos"),
    ("gasholder", "Gas holder", "Gasbehälter"), ("tank", "Oil tank", "Öltank"),
    ("cooling", "Cooling tower", "Kühlturm"), ("conveyor", "Conveyor and bunker",
                                               "Förderband und Bunker"),
    ("coalheap", "Coal heap", "Kohlenhalde"), ("pipes", "Pipe bridge", "Rohrbrücke"),
    ("watertower", "Water tower", "Wasserturm"), ("transformer", "Transformer station",
                                                  "Umspannwerk"),
    ("crane", "Gantry crane", "Portalkran"), ("kiln", "Brickworks kiln", "Ziegelei-Ofen"),
    ("sawmill", "Sawmill", "Sägewerk"),
]
INDUSTRY_COLOURS = [(GBC, "grey", "grau"), (BRICK, "brick red", "ziegelrot"),
                    (STONE, "sand-coloured", "sandfarben"), (SLATE, "blue-grey", "blaugrau")]


# ---- roads -------------------------------------------------------------------------------------
ROAD_ARMS_END = {1: (16, 16), 2: (16, 31), 4: (0, 24), 8: (31, 24), 16: (31, 31), 32: (0, 16),
                 64: (0, 31), 128: (31, 16)}


def draw_road(cv, surface, arms, extra=None):
    body, edge, mark = {"asphalt": (G3C, GBC, WHITE), "cobbles": (G7C, G3C, None),
                        "dirt": (TAN, OCHRE, None), "motorway": (DGREY, WHITE, YELLOW)}[surface]
    width = 4 if surface != "dirt" else 2
    if surface == "motorway":
        width = 6
    cx, cy = 16, 24
    for a in arms:
        ex, ey = ROAD_ARMS_END[a]
        for k in range(-width, width + 1):
            if a in (1, 2):
                cv.line(cx + k, cy, ex + k, ey, edge if abs(k) == width else body)
            elif a in (4, 8):
                cv.line(cx, cy + k // 2, ex, ey + k // 2, edge if abs(k) == width else body)
            else:
                cv.line(cx + k, cy, ex + k, ey, edge if abs(k) == width else body)
    ellipse(cv, cx, cy, width, width // 2 + 1, body)
    if surface == "cobbles":
        for y in range(16, 32, 2):
            for x in range(y % 4, 32, 4):
                if cv.get(x, y) == body:
                    cv.set(x, y, DGREY)
    if mark:
        for a in arms:
            ex, ey = ROAD_ARMS_END[a]
            for i in range(2, 12, 4):
                t = i / 14.0
                cv.set(round(cx + (ex - cx) * t), round(cy + (ey - cy) * t), mark)
    if extra == "zebra":
        if arms[0] in (4, 8):
            for x in range(11, 22, 2):
                rect(cv, x, 22, x, 26, WHITE)
        else:
            for y in range(19, 30, 2):
                rect(cv, 12, y, 20, y, WHITE)
    elif extra == "car":
        if arms[0] in (4, 8):
            rect(cv, 6, 23, 12, 25, LRED)
            rect(cv, 8, 22, 11, 22, WIN0)
        else:
            rect(cv, 14, 18, 16, 23, LBLUE)
    elif extra == "bus":
        if arms[0] in (4, 8):
            rect(cv, 5, 21, 20, 25, YELLOW)
            for x in range(6, 19, 3):
                rect(cv, x, 22, x + 1, 22, WIN1)
        else:
            rect(cv, 14, 17, 17, 29, YELLOW)
    elif extra == "cycle":
        if arms[0] in (4, 8):
            rect(cv, 0, 27, 31, 28, LRED)
            cv.disc(8, 27, 1, BLACK)
            cv.disc(12, 27, 1, BLACK)
        else:
            rect(cv, 20, 16, 21, 31, LRED)
    elif extra == "works":
        for x in (9, 14, 19, 24):
            tri(cv, x, 21, 1, 4, ORANGE)
            cv.set(x, 23, WHITE)
        rect(cv, 5, 26, 26, 26, LRED)


def draw_square(cv, key):
    if key == "car park":
        rect(cv, 0, 17, 31, 31, G3C)
        for x in range(1, 31, 6):
            rect(cv, x, 17, x, 24, WHITE)
        for x, c in ((2, LRED), (8, LBLUE), (20, YELLOW)):
            rect(cv, x + 1, 19, x + 4, 23, c)
    elif key == "square":
        rect(cv, 0, 16, 31, 31, STONE)
        for y in range(16, 32, 3):
            rect(cv, 0, y, 31, y, TAN)
        cv.disc(16, 24, 3, G7C)
    elif key == "roundabout":
        rect(cv, 0, 16, 31, 31, G3C)
        ellipse(cv, 16, 24, 6, 4, MGREEN)
        ellipse(cv, 16, 24, 10, 6, G3C)
        ellipse(cv, 16, 24, 6, 3, MGREEN)
        cv.disc(16, 23, 1, LRED)
    elif key == "island":
        rect(cv, 0, 19, 31, 29, G3C)
        ellipse(cv, 16, 24, 6, 2, WHITE)
        ellipse(cv, 16, 24, 5, 1, MGREEN)


# ---- bridges, fences -----------------------------------------------------------------------------
def draw_bridge(cv, key, vertical):
    if key == "pier":
        rect(cv, 12, 18, 19, 31, STONE)
        rect(cv, 10, 16, 21, 18, G7C)
        return
    if key == "tunnel":
        rect(cv, 0, 16, 31, 31, SAGE)
        ellipse(cv, 16, 24, 9 if not vertical else 7, 8, STONE)
        ellipse(cv, 16, 25, 7 if not vertical else 5, 6, BLACK)
        rect(cv, 7 if not vertical else 9, 26, 25 if not vertical else 23, 31, BLACK)
        return
    if key == "roadtunnel":
        rect(cv, 0, 16, 31, 31, SAGE)
        rect(cv, 5, 18, 26, 31, GBC)
        rect(cv, 8, 21, 23, 31, BLACK)
        rect(cv, 8, 21, 23, 21, YELLOW)
        if vertical:  # lit: lamps along the vault and their light on the road inside
            for x in (10, 14, 18, 22):
                cv.set(x - 1, 23, LEMON)
                cv.set(x, 23, LEMON)
            rect(cv, 9, 27, 22, 31, G3C)
            for x in range(10, 22, 4):
                rect(cv, x, 29, x + 1, 29, WHITE)
        return
    deck = {"railing": G7C, "footbridge": TAN, "arch": STONE, "truss": STEEL}[key]
    if not vertical:
        rect(cv, 0, 22, 31, 25, deck)
        if key == "railing":
            rect(cv, 0, 20, 31, 20, DGREY)
            for x in range(0, 32, 4):
                rect(cv, x, 20, x, 22, DGREY)
        elif key == "footbridge":
            rect(cv, 0, 19, 31, 19, DKBROWN)
            for x in range(1, 32, 5):
                rect(cv, x, 19, x, 21, DKBROWN)
            rect(cv, 6, 26, 7, 31, DKBROWN)
            rect(cv, 24, 26, 25, 31, DKBROWN)
        elif key == "arch":
            for x in range(32):
                h = round(5 * math.sin(math.pi * x / 31))
                rect(cv, x, 26, x, 31 - h, STONE)
            ellipse(cv, 16, 31, 9, 4, T)
            rect(cv, 0, 21, 31, 21, G7C)
        else:
            for x in range(0, 32, 8):
                cv.line(x, 21, x + 4, 14, STEEL)
                cv.line(x + 4, 14, x + 8, 21, STEEL)
            rect(cv, 0, 14, 31, 14, STEEL)
    else:
        rect(cv, 12, 16, 19, 31, deck)
        if key == "railing":
            rect(cv, 11, 16, 11, 31, DGREY)
            rect(cv, 20, 16, 20, 31, DGREY)
        elif key == "footbridge":
            rect(cv, 11, 16, 11, 31, DKBROWN)
            rect(cv, 20, 16, 20, 31, DKBROWN)
            for y in range(17, 31, 3):
                rect(cv, 12, y, 19, y, OCHRE)
        elif key == "arch":
            rect(cv, 10, 16, 10, 31, G7C)
            rect(cv, 21, 16, 21, 31, G7C)
            for y in range(18, 31, 4):
                rect(cv, 12, y, 19, y, G7C)
        else:
            for y in range(16, 32, 4):
                cv.line(10, y, 21, y + 3, STEEL)
            rect(cv, 10, 16, 10, 31, STEEL)
            rect(cv, 21, 16, 21, 31, STEEL)


FENCE_KINDS = [
    ("wooden", "Wooden fence", "Holzzaun"), ("picket", "Picket fence", "Lattenzaun"),
    ("wire", "Wire fence", "Drahtzaun"), ("brick", "Brick wall", "Backsteinmauer"),
    ("stone", "Dry stone wall", "Trockenmauer"), ("hedge", "Hedge", "Hecke"),
    ("noise", "Noise barrier", "Lärmschutzwand"),
]
FENCE_DIRS = [("along", "horizontal", "waagrecht"), ("across", "vertical", "senkrecht"),
              ("falling", "diagonal, falling", "diagonal, fallend"),
              ("rising", "diagonal, rising", "diagonal, steigend"),
              ("corner", "corner", "Ecke")]


def fence_points(d):
    if d == 0:
        return [(x, 24) for x in range(32)]
    if d == 1:
        return [(16, y) for y in range(16, 32)]
    if d == 2:
        return [(x, 16 + x // 2) for x in range(32)]
    if d == 3:
        return [(x, 31 - x // 2) for x in range(32)]
    return [(x, 24) for x in range(16, 32)] + [(16, y) for y in range(24, 32)]


def draw_fence(cv, kind, d, gate=False):
    key = FENCE_KINDS[kind][0]
    pts = fence_points(d)
    height = {"wooden": 4, "picket": 4, "wire": 5, "brick": 5, "stone": 3, "hedge": 5,
              "noise": 8}[key]
    for i, (x, y) in enumerate(pts):
        if gate and 12 <= x <= 19 and d == 0:
            continue
        if gate and 20 <= y <= 27 and d == 1:
            continue
        if key == "wooden":
            rect(cv, x, y - 3, x, y - 3, OCHRE)
            rect(cv, x, y - 1, x, y - 1, OCHRE)
            if i % 5 == 0:
                rect(cv, x, y - 4, x, y, DKBROWN)
        elif key == "picket":
            if i % 2 == 0:
                rect(cv, x, y - 4, x, y, WHITE)
            rect(cv, x, y - 2, x, y - 2, GBC)
        elif key == "wire":
            cv.set(x, y - 4, G61)
            cv.set(x, y - 2, G61)
            if i % 6 == 0:
                rect(cv, x, y - 5, x, y, G3C)
        elif key == "brick":
            rect(cv, x, y - 4, x, y, BRICK)
            cv.set(x, y - 5, STONE)
            if i % 4 == 0:
                cv.set(x, y - 2, RUST)
        elif key == "stone":
            rect(cv, x, y - 3, x, y, G7C if i % 3 else GBC)
            cv.set(x, y - 1 - (i % 2), G3C)
        elif key == "hedge":
            rect(cv, x - 1, y - 4, x + 1, y, FOREST)
            cv.set(x, y - 3 + i % 3, MGREEN)
        else:
            rect(cv, x, y - 8, x, y, SAGE)
            if i % 4 == 0:
                rect(cv, x, y - 8, x, y, G3C)
    if gate:
        if d == 0:
            rect(cv, 11, 19, 11, 24, DKBROWN)
            rect(cv, 20, 19, 20, 24, DKBROWN)
            cv.line(12, 23, 16, 20, OCHRE)
            cv.line(19, 23, 16, 20, OCHRE)
        else:
            rect(cv, 15, 18, 17, 19, DKBROWN)
            rect(cv, 15, 28, 17, 29, DKBROWN)


# ---- small things, people, vehicles ------------------------------------------------------------
def draw_person(cv, x, shirt, pose=0, base=31):
    rect(cv, x, base - 3, x, base, G3C if pose != 2 else NAVY)
    if pose == 1:  # walking
        cv.set(x - 1, base, G3C)
        cv.set(x + 1, base - 1, G3C)
    rect(cv, x - 1, base - 7, x + 1, base - 4, shirt)
    cv.set(x, base - 9, PINK)
    cv.set(x, base - 8, PINK)
    if pose == 3:  # waving
        cv.set(x + 2, base - 8, PINK)


def draw_car(cv, colour, kind="car", facing=0):
    if kind == "car":
        rect(cv, 8, 26, 23, 29, colour)
        rect(cv, 11, 23, 20, 25, colour)
        rect(cv, 12, 24, 14, 25, WIN0)
        rect(cv, 16, 24, 19, 25, WIN0)
    elif kind == "lorry":
        rect(cv, 3, 21, 19, 29, colour)
        rect(cv, 20, 24, 28, 29, WHITE)
        rect(cv, 24, 25, 27, 26, WIN1)
    elif kind == "van":
        rect(cv, 6, 22, 24, 29, colour)
        rect(cv, 20, 23, 23, 25, WIN0)
    elif kind == "bus":
        rect(cv, 2, 21, 29, 29, colour)
        for x in range(4, 28, 4):
            rect(cv, x, 22, x + 2, 24, WIN1)
    elif kind == "tractor":
        rect(cv, 10, 24, 20, 27, colour)
        rect(cv, 16, 20, 20, 24, colour)
        rect(cv, 17, 21, 19, 22, WIN0)
        cv.disc(12, 28, 3, BLACK)
        cv.disc(21, 29, 2, BLACK)
        return
    elif kind == "bicycle":
        cv.disc(10, 28, 2, BLACK)
        cv.disc(20, 28, 2, BLACK)
        cv.line(10, 28, 15, 24, colour)
        cv.line(15, 24, 20, 28, colour)
        return
    for wx in ((10, 21) if kind == "car" else (6, 16, 25) if kind == "lorry" else
               (9, 21) if kind == "van" else (6, 25)):
        rect(cv, wx, 30, wx + 2, 31, BLACK)


def draw_thing(cv, key, colour=None):
    """Street furniture, lamps, signs and small things standing on the ground."""
    c = colour
    if key == "bench":
        rect(cv, 9, 26, 22, 27, c)
        rect(cv, 9, 23, 22, 24, c)
        rect(cv, 10, 28, 10, 31, DGREY)
        rect(cv, 21, 28, 21, 31, DGREY)
    elif key == "lamp":
        rect(cv, 16, 10, 16, 31, DGREY)
        rect(cv, 14, 31, 18, 31, DGREY)
        rect(cv, 15, 8, 17, 9, c)
        rect(cv, 14, 7, 18, 7, G3C)
    elif key == "double lamp":
        rect(cv, 16, 10, 16, 31, DGREY)
        rect(cv, 10, 10, 22, 10, DGREY)
        rect(cv, 9, 11, 11, 12, c)
        rect(cv, 21, 11, 23, 12, c)
    elif key == "gas lamp":
        rect(cv, 16, 12, 16, 31, G3C)
        rect(cv, 14, 7, 18, 11, c)
        rect(cv, 13, 6, 19, 6, G3C)
        rect(cv, 15, 4, 17, 5, G3C)
    elif key == "floodlight":
        rect(cv, 15, 2, 16, 31, G7C)
        for y in range(4, 31, 4):
            cv.line(14, y, 17, y + 2, G3C)
        rect(cv, 10, 0, 21, 2, G3C)
        for x in range(11, 21, 3):
            rect(cv, x, 1, x + 1, 1, c)
    elif key == "wall lamp":
        rect(cv, 4, 16, 8, 31, STONE)
        rect(cv, 9, 20, 11, 20, DGREY)
        rect(cv, 11, 21, 13, 23, c)
    elif key == "lantern":
        rect(cv, 16, 20, 16, 31, DKBROWN)
        rect(cv, 14, 15, 18, 19, c)
        rect(cv, 13, 14, 19, 14, DKBROWN)
    elif key == "searchlight":
        rect(cv, 12, 26, 20, 31, G3C)
        poly(cv, [(14, 20), (20, 16), (22, 20), (16, 25)], G7C)
        rect(cv, 19, 16, 21, 19, c)
    elif key == "yard lamp":
        rect(cv, 8, 8, 8, 31, G7C)
        rect(cv, 8, 8, 22, 8, G7C)
        rect(cv, 20, 9, 24, 10, c)
    elif key == "post box":
        rect(cv, 14, 22, 18, 31, c)
        ellipse(cv, 16, 22, 2, 1, c)
        rect(cv, 15, 24, 17, 24, BLACK)
    elif key == "phone box":
        rect(cv, 12, 14, 20, 31, c)
        rect(cv, 14, 17, 18, 28, WIN0)
        rect(cv, 12, 13, 20, 13, DKRED)
    elif key == "bin":
        rect(cv, 14, 25, 18, 31, c)
        rect(cv, 13, 24, 19, 24, DGREY)
    elif key == "hydrant":
        rect(cv, 15, 24, 17, 31, c)
        rect(cv, 14, 26, 18, 26, c)
        cv.set(16, 23, c)
    elif key == "column":
        rect(cv, 12, 12, 20, 31, c)
        rect(cv, 11, 11, 21, 11, G3C)
        tri(cv, 16, 8, 5, 3, G3C)
        rect(cv, 13, 15, 19, 22, WHITE)
        rect(cv, 14, 16, 18, 17, LRED)
    elif key == "flower tub":
        rect(cv, 11, 27, 21, 31, c)
        for x in range(12, 21, 2):
            cv.set(x, 25, (LRED, YELLOW, PINK, WHITE)[x % 4])
            cv.set(x, 26, GREEN)
    elif key == "shelter":
        rect(cv, 6, 16, 25, 17, c)
        rect(cv, 7, 18, 7, 31, G7C)
        rect(cv, 24, 18, 24, 31, G7C)
        rect(cv, 8, 18, 23, 27, WINL0)
        rect(cv, 10, 27, 21, 28, DKBROWN)
    elif key == "kiosk":
        rect(cv, 9, 20, 22, 31, c)
        rect(cv, 8, 18, 23, 19, LRED)
        rect(cv, 10, 22, 21, 25, WIN1)
    elif key == "clock":
        rect(cv, 16, 12, 16, 31, DGREY)
        cv.disc(16, 9, 4, BLACK)
        cv.disc(16, 9, 3, WHITE)
        rect(cv, 16, 7, 16, 9, BLACK)
        rect(cv, 16, 9, 18, 9, BLACK)
    elif key == "statue":
        rect(cv, 11, 26, 21, 31, STONE)
        rect(cv, 13, 24, 19, 25, G7C)
        draw_person(cv, 16, c, 3, base=23)
    elif key == "fountain":
        ellipse(cv, 16, 28, 11, 3, STONE)
        ellipse(cv, 16, 28, 9, 2, MBLUE)
        rect(cv, 15, 20, 16, 27, G7C)
    elif key == "flagpole":
        rect(cv, 5, 6, 5, 31, GBC)
        rect(cv, 4, 31, 6, 31, DGREY)
    elif key == "signpost":
        rect(cv, 16, 17, 16, 31, DKBROWN)
        poly(cv, [(6, 18), (22, 18), (25, 20), (22, 22), (6, 22)], c)
        poly(cv, [(10, 24), (26, 24), (26, 28), (10, 28), (7, 26)], c)
    elif key == "haystack":
        ellipse(cv, 16, 26, 8, 5, GOLD)
        rect(cv, 8, 26, 24, 31, GOLD)
        dots(cv, 8, 22, 24, 31, OCHRE, 4, 3)
    elif key == "sandpit":
        rect(cv, 6, 24, 25, 31, DKBROWN)
        rect(cv, 7, 25, 24, 30, PALE)
        cv.disc(12, 27, 1, c)
    elif key == "swing":
        cv.line(8, 16, 12, 31, DKBROWN)
        cv.line(24, 16, 20, 31, DKBROWN)
        rect(cv, 8, 16, 24, 16, DKBROWN)
        rect(cv, 15, 17, 15, 26, G3C)
        rect(cv, 14, 27, 17, 27, c)
    elif key == "slide":
        rect(cv, 7, 18, 8, 31, G7C)
        rect(cv, 7, 18, 11, 18, c)
        cv.line(11, 18, 25, 30, c, 2)
    elif key == "tennis":
        rect(cv, 1, 18, 30, 31, c)
        cv.frame(3, 19, 28, 30, WHITE)
        rect(cv, 15, 18, 16, 31, WHITE)
    elif key == "pitch":
        rect(cv, 0, 17, 31, 31, MGREEN)
        cv.frame(1, 18, 30, 30, WHITE)
        rect(cv, 16, 18, 16, 30, WHITE)
        cv.frame(1, 21, 4, 27, WHITE)
        cv.frame(27, 21, 30, 27, WHITE)
    elif key == "pool":
        rect(cv, 2, 18, 29, 31, WHITE)
        rect(cv, 4, 20, 27, 29, AQUA)
        for x in range(8, 27, 6):
            rect(cv, x, 20, x, 29, MBLUE)
    elif key == "tent":
        tri(cv, 16, 19, 10, 12, c)
        tri(cv, 16, 25, 3, 6, BLACK)
    elif key == "campfire":
        for x in range(10, 23, 3):
            cv.line(x, 31, x + 3, 27, DKBROWN)
        tri(cv, 16, 22, 3, 6, ORANGE)
        tri(cv, 16, 24, 1, 4, YELLOW)
    elif key == "picnic":
        rect(cv, 8, 24, 23, 25, c)
        rect(cv, 10, 26, 10, 31, DKBROWN)
        rect(cv, 21, 26, 21, 31, DKBROWN)
        rect(cv, 7, 28, 24, 28, c)
    elif key == "pavilion":
        tri(cv, 16, 14, 12, 6, c)
        for x in (6, 12, 19, 25):
            rect(cv, x, 20, x, 31, WHITE)
        rect(cv, 5, 30, 26, 31, STONE)
    elif key == "carousel":
        tri(cv, 16, 12, 12, 6, c)
        rect(cv, 4, 18, 27, 19, YELLOW)
        rect(cv, 15, 20, 16, 31, GOLD)
        for x in (7, 24):
            rect(cv, x, 21, x, 28, GOLD)
            rect(cv, x - 2, 26, x + 2, 27, WHITE)
        ellipse(cv, 16, 30, 12, 1, DGREY)
    elif key == "ferris":
        cv.disc(16, 12, 10, c)
        cv.disc(16, 12, 9, T)
        for k in range(6):
            ang = k * math.pi / 3
            cv.line(16, 12, 16 + round(9 * math.cos(ang)), 12 + round(9 * math.sin(ang)), G7C)
        cv.line(16, 12, 10, 31, G3C)
        cv.line(16, 12, 22, 31, G3C)
    elif key == "monument":
        rect(cv, 9, 28, 23, 31, STONE)
        poly(cv, [(14, 6), (18, 6), (20, 27), (12, 27)], c)
        tri(cv, 16, 3, 2, 3, c)
    elif key == "bandstand":
        rect(cv, 5, 27, 26, 31, STONE)
        for x in (6, 16, 25):
            rect(cv, x, 19, x, 26, WHITE)
        poly(cv, [(3, 19), (16, 12), (28, 19)], c)
    elif key == "pergola":
        for x in (5, 13, 21, 27):
            rect(cv, x, 18, x, 31, DKBROWN)
        rect(cv, 3, 18, 29, 18, DKBROWN)
        dots(cv, 3, 15, 29, 21, c, 2, 9)
    elif key == "flower bed":
        ellipse(cv, 16, 26, 12, 4, DKBROWN)
        for k in range(24):
            cv.set(6 + (k * 7) % 21, 23 + (k * 3) % 6, (c, YELLOW, WHITE, c)[k % 4])
    elif key == "rock":
        poly(cv, [(5, 31), (9, 22), (16, 18), (24, 21), (28, 31)], c)
        cv.line(10, 24, 16, 20, WHITE if c != WHITE else GBC)
        cv.line(16, 20, 22, 23, G3C)
    elif key == "boulders":
        for x, y, r in ((9, 28, 4), (19, 27, 5), (26, 30, 2)):
            ellipse(cv, x, y, r + 1, r - 1, c)
            cv.set(x - 1, y - r + 2, GBC)
    elif key == "cliff":
        poly(cv, [(0, 14), (31, 14), (31, 31), (0, 31)], c)
        for y in range(16, 31, 4):
            cv.line(0, y, 31, y + 2, G3C)
        rect(cv, 0, 12, 31, 13, MGREEN)
    elif key == "scree":
        dots(cv, 2, 20, 29, 31, c, 2, 5)
        dots(cv, 2, 22, 29, 31, G3C, 4, 8)
    elif key == "sand":
        rect(cv, 0, 18, 31, 31, PALE)
        dots(cv, 0, 18, 31, 31, GOLD, 5, 1)
    elif key == "gravel":
        rect(cv, 0, 18, 31, 31, GBC)
        dots(cv, 0, 18, 31, 31, G3C, 3, 2)
    elif key == "hill":
        for x in range(32):
            h = round(10 * math.sin(math.pi * x / 31))
            rect(cv, x, 31 - h, x, 31, c)
        for x in range(4, 28, 5):
            cv.set(x, 31 - round(10 * math.sin(math.pi * x / 31)) + 2, FOREST)
    elif key == "mound":
        ellipse(cv, 16, 31, 12, 5, c)
        dots(cv, 5, 26, 27, 31, DKBROWN, 5, 4)
    elif key == "animals":
        for x in (7, 16, 25):
            rect(cv, x - 3, 26, x + 2, 28, c)
            rect(cv, x + 2, 25, x + 3, 26, c)
            rect(cv, x - 3, 29, x - 3, 31, c)
            rect(cv, x + 1, 29, x + 1, 31, c)
            if c == WHITE:
                cv.set(x - 1, 27, BLACK)
    elif key == "sheep":
        for x in (8, 17, 25):
            ellipse(cv, x, 27, 3, 2, WHITE)
            cv.set(x + 3, 26, BLACK)
            rect(cv, x - 2, 30, x - 2, 31, BLACK)
            rect(cv, x + 2, 30, x + 2, 31, BLACK)
    elif key == "barn":
        building(cv, 4, 27, 20, c, DKBROWN, "gambrel", 8, None, None, 1)
        rect(cv, 11, 23, 20, 31, DKBROWN)
        cv.line(11, 23, 20, 31, OCHRE)
        cv.line(20, 23, 11, 31, OCHRE)
    elif key == "stable":
        building(cv, 2, 29, 23, c, ROOF, "gable", 4, WIN2, None, 1)
        for x in (8, 16, 24):
            rect(cv, x - 1, 27, x + 1, 31, DKBROWN)
    elif key == "shed":
        building(cv, 10, 22, 24, c, G3C, "gable", 3, None, DKBROWN, 1)
    elif key == "greenhouse":
        rect(cv, 4, 22, 27, 31, WINL0)
        tri(cv, 16, 15, 12, 7, WINL1)
        for x in range(4, 28, 4):
            rect(cv, x, 22, x, 31, WHITE)
    elif key == "windpump":
        cv.line(12, 31, 16, 12, G3C)
        cv.line(20, 31, 16, 12, G3C)
        rect(cv, 13, 24, 19, 24, G3C)
        cv.disc(16, 11, 1, DGREY)
    elif key == "beehives":
        for x in (8, 16, 24):
            rect(cv, x - 3, 25, x + 2, 30, c)
            rect(cv, x - 4, 24, x + 3, 24, DKBROWN)
    elif key == "well":
        ellipse(cv, 16, 28, 6, 2, STONE)
        rect(cv, 10, 26, 22, 29, STONE)
        rect(cv, 10, 18, 10, 26, DKBROWN)
        rect(cv, 22, 18, 22, 26, DKBROWN)
        tri(cv, 16, 14, 8, 4, c)
    elif key == "orchard":
        for x in (6, 16, 26):
            rect(cv, x, 27, x, 31, DKBROWN)
            ellipse(cv, x, 24, 4, 3, MGREEN)
            cv.set(x - 1, 23, c)
            cv.set(x + 2, 25, c)
    elif key == "windmill":
        poly(cv, [(11, 18), (21, 18), (24, 31), (8, 31)], TAN)
        tri(cv, 16, 14, 6, 4, ROOF)
        rect(cv, 14, 27, 17, 31, DKBROWN)
    elif key == "watermill":
        building(cv, 1, 13, 22, STONE, ROOF, "gable", 5, WIN1, DKBROWN, 1)
        rect(cv, 9, 29, 31, 31, MBLUE)
    elif key == "trolley":
        rect(cv, 8, 25, 23, 27, c)
        rect(cv, 8, 20, 8, 25, DGREY)
        rect(cv, 11, 21, 15, 24, DKBROWN)
        rect(cv, 16, 22, 21, 24, OCHRE)
        cv.disc(10, 29, 1, BLACK)
        cv.disc(21, 29, 1, BLACK)
    elif key == "crates":
        for x, y in ((6, 25), (13, 25), (9, 19), (21, 27)):
            rect(cv, x, y, x + 5, y + 5, c)
            cv.frame(x, y, x + 5, y + 5, DKBROWN)
            cv.line(x, y, x + 5, y + 5, DKBROWN)
    elif key == "barrels":
        for x in (8, 15, 22):
            rect(cv, x - 2, 24, x + 2, 31, c)
            rect(cv, x - 2, 26, x + 2, 26, G3C)
            rect(cv, x - 2, 29, x + 2, 29, G3C)
    elif key == "churns":
        for x in (9, 15, 21):
            rect(cv, x - 2, 25, x + 2, 31, GBC)
            rect(cv, x - 1, 23, x + 1, 24, GBC)
            rect(cv, x - 2, 27, x + 2, 27, c)
    elif key == "bollards":
        for x in range(4, 30, 6):
            rect(cv, x, 25, x + 1, 31, c)
            rect(cv, x, 26, x + 1, 26, WHITE)
    elif key == "bike rack":
        rect(cv, 3, 30, 28, 30, DGREY)
        for x in range(5, 28, 5):
            ellipse(cv, x, 27, 2, 3, DGREY)
            ellipse(cv, x, 27, 1, 2, T)
        draw_car(cv, c, "bicycle")
    elif key == "clock tower":
        rect(cv, 11, 2, 20, 31, c)
        tri(cv, 15, -2, 6, 4, SLATE)
        cv.disc(15, 7, 3, WHITE)
        rect(cv, 15, 5, 15, 7, BLACK)
        rect(cv, 14, 27, 17, 31, DKBROWN)


def draw_sign(cv, key):
    rect(cv, 16, 22, 16, 31, G7C)
    if key == "speed":
        tri(cv, 16, 12, 5, 9, WHITE)
        cv.text(14, 15, "6", BLACK)
    elif key == "whistle":
        rect(cv, 12, 14, 20, 21, WHITE)
        cv.text(15, 15, "P", BLACK)
    elif key == "stopboard":
        rect(cv, 12, 13, 20, 21, LRED)
        rect(cv, 13, 16, 19, 18, WHITE)
    elif key == "km":
        rect(cv, 13, 20, 19, 31, WHITE)
        cv.text(14, 22, "3", BLACK)
        rect(cv, 13, 20, 19, 20, BLACK)
    elif key == "station":
        rect(cv, 10, 22, 10, 31, G7C)
        rect(cv, 22, 22, 22, 31, G7C)
        rect(cv, 6, 16, 26, 21, NAVY)
        rect(cv, 8, 18, 24, 19, WHITE)
    elif key == "warning":
        tri(cv, 16, 12, 5, 9, LRED)
        tri(cv, 16, 15, 3, 5, WHITE)
        rect(cv, 16, 16, 16, 18, BLACK)
    elif key == "direction":
        poly(cv, [(8, 15), (22, 15), (26, 18), (22, 21), (8, 21)], YELLOW)
        rect(cv, 10, 18, 20, 18, BLACK)
    elif key == "notice":
        rect(cv, 9, 14, 23, 23, DKBROWN)
        rect(cv, 10, 15, 22, 22, WHITE)
        for y in (17, 19, 21):
            rect(cv, 11, y, 20, y, G7C)
    elif key == "boundary":
        rect(cv, 15, 18, 17, 31, WHITE)
        for y in range(18, 31, 4):
            rect(cv, 15, y, 17, y + 1, LRED)


# ---- platforms and roofs (page 0xC5: one code each, no mirrored codes) --------------------------
def draw_platform(cv, key, d):
    """Platform pieces along the track through the middle of the cell (d: 0 horizontal, 1
    vertical, 2 falling diagonal, 3 rising diagonal) on the side given by `key`."""
    side = key.split()[-1] if key.split()[-1] in ("near", "far") else "near"
    if d == 0:
        y0, y1 = (26, 30) if side == "near" else (16, 20)
        rect(cv, 0, y0, 31, y1, GBC)
        rect(cv, 0, y0 if side == "near" else y1, 31, y0 if side == "near" else y1, WHITE)
        spot = (16, y0 + 2)
    elif d == 1:
        x0, x1 = (22, 29) if side == "near" else (2, 9)
        rect(cv, x0, 16, x1, 31, GBC)
        rect(cv, x0 if side == "near" else x1, 16, x0 if side == "near" else x1, 31, WHITE)
        spot = ((x0 + x1) // 2, 24)
    else:
        off = 6 if side == "near" else -6
        for x in range(32):
            y = (16 + x // 2) if d == 2 else (31 - x // 2)
            yy = y + off
            if 16 <= yy <= 31:
                rect(cv, x, max(16, yy - 2), x, min(31, yy + 1), GBC)
                cv.set(x, max(16, yy - 2) if off > 0 else min(31, yy + 1), WHITE)
        spot = (22, 29) if side == "near" else (10, 18)
        if d == 3:
            spot = (10, 29) if side == "near" else (22, 18)
    what = key.split()[0]
    sx, sy = spot
    if what == "end":
        if d == 0:
            for i in range(6):
                rect(cv, 26 + i, sy - 2, 26 + i, sy - 2 + i // 2, T)
        else:
            rect(cv, sx - 3, 28, sx + 3, 31, T)
            for i in range(4):
                rect(cv, sx - 3 + i, 27 - i, sx + 3 - i, 27 - i, GBC)
    elif what == "bench":
        rect(cv, sx - 3, sy - 2, sx + 3, sy - 2, DKBROWN)
        rect(cv, sx - 3, sy - 1, sx - 3, sy, DKBROWN)
        rect(cv, sx + 3, sy - 1, sx + 3, sy, DKBROWN)
    elif what == "lamp":
        rect(cv, sx, sy - 10, sx, sy, DGREY)
        rect(cv, sx - 1, sy - 11, sx + 1, sy - 11, LAMP_DIM)
    elif what == "sign":
        rect(cv, sx - 5, sy - 9, sx + 5, sy - 6, NAVY)
        rect(cv, sx - 3, sy - 8, sx + 3, sy - 7, WHITE)
        rect(cv, sx - 4, sy - 5, sx - 4, sy, G7C)
        rect(cv, sx + 4, sy - 5, sx + 4, sy, G7C)
    elif what == "kiosk":
        rect(cv, sx - 4, sy - 7, sx + 4, sy, LRED)
        rect(cv, sx - 3, sy - 5, sx + 3, sy - 3, WIN1)
    elif what == "stairs":
        for i in range(4):
            rect(cv, sx - 3, sy - 2 + i, sx + 3, sy - 2 + i, (G3C, G7C, DGREY, BLACK)[i])
        rect(cv, sx - 4, sy - 3, sx - 4, sy + 1, DGREY)
    elif what == "shelter":
        rect(cv, sx - 6, sy - 9, sx + 6, sy - 8, DKRED)
        rect(cv, sx - 5, sy - 7, sx + 5, sy, WINL0)
    elif what == "clock":
        rect(cv, sx, sy - 6, sx, sy, DGREY)
        cv.disc(sx, sy - 9, 2, WHITE)
        cv.set(sx, sy - 9, BLACK)
    elif what == "crossing":
        for k in range(0, 10, 2):
            if d == 0:
                rect(cv, 12 + k, 16, 12 + k, 31, TAN)
            else:
                rect(cv, 0, 19 + k, 31, 19 + k, TAN)
    elif what == "island":
        if d == 0:
            rect(cv, 0, 19, 31, 28, GBC)
            rect(cv, 0, 19, 31, 19, WHITE)
            rect(cv, 0, 28, 31, 28, WHITE)
        else:
            rect(cv, 9, 16, 22, 31, GBC)
            rect(cv, 9, 16, 9, 31, WHITE)
            rect(cv, 22, 16, 22, 31, WHITE)
    elif what == "paved":
        rect(cv, 0, 16, 31, 31, GBC)
        for y in range(17, 32, 4):
            rect(cv, 0, y, 31, y, G7C)
    elif what == "lift":
        rect(cv, sx - 4, sy - 14, sx + 4, sy, G3C)
        rect(cv, sx - 3, sy - 12, sx + 3, sy - 1, WINL1)
        rect(cv, sx - 5, sy - 15, sx + 5, sy - 15, DGREY)


def draw_roof(cv, key, d):
    """Canopies, their ends and pillars, and the train shed over the track."""
    colour = {"canopy": DKRED, "canopy end": DKRED, "pillars": DKRED, "hall": STEEL}[key.rsplit(
        " ", 1)[0] if key.startswith("hall") else key]
    if key.startswith("hall"):
        part = key.split()[1]
        if d == 0:
            rect(cv, 0, 4, 31, 8, colour)
            for x in range(0, 32, 4):
                rect(cv, x, 9, x, 14, LCYAN)
            rect(cv, 0, 9, 31, 14, WINL1) if part == "middle" else None
            rect(cv, 0, 16, 31, 18, DARKEN)  # the roof's shadow on the track below it
            if part == "left":
                cv.line(0, 31, 6, 4, G3C, 2)
            elif part == "right":
                cv.line(31, 31, 25, 4, G3C, 2)
            rect(cv, 0, 15, 31, 15, G3C)
        else:
            rect(cv, 4, 0, 27, 15, WINL1)
            for y in range(0, 16, 3):
                rect(cv, 4, y, 27, y, colour)
            if part == "left":
                rect(cv, 4, 0, 5, 31, G3C)
            elif part == "right":
                rect(cv, 26, 0, 27, 31, G3C)
            else:
                rect(cv, 15, 0, 16, 15, colour)
        return
    if key == "canopy":
        if d == 0:
            rect(cv, 0, 10, 31, 13, colour)
            rect(cv, 0, 14, 31, 14, G3C)
            for x in (4, 20):
                rect(cv, x, 15, x, 30, G7C)
        elif d == 1:
            rect(cv, 20, 2, 31, 15, colour)
            rect(cv, 20, 2, 20, 15, G3C)
            rect(cv, 25, 16, 25, 30, G7C)
        else:
            for x in range(32):
                y = (x // 2) if d == 2 else (15 - x // 2)
                rect(cv, x, y, x, y + 3, colour)
            rect(cv, 16, 12, 16, 28, G7C)
    elif key == "canopy end":
        x0, x1 = (0, 20) if d == 0 else (11, 31)
        rect(cv, x0, 10, x1, 13, colour)
        rect(cv, x0, 14, x1, 14, G3C)
        rect(cv, (x0 + x1) // 2, 15, (x0 + x1) // 2, 30, G7C)
    else:  # pillars
        if d == 0:
            for x in (3, 13, 23):
                rect(cv, x, 17, x + 1, 30, G7C)
                rect(cv, x - 1, 16, x + 2, 16, colour)
        else:
            for y in (18, 24, 30):
                rect(cv, 15, y - 6, 16, y, G7C)
                rect(cv, 14, y - 7, 17, y - 7, colour)


# ---- level crossings and road signals (page 0xC7) --------------------------------------------------
def draw_crossing(cv, key, d):
    vertical = d == 1
    if key == "boards":
        if not vertical:
            rect(cv, 0, 20, 31, 28, GBC)
            for x in range(0, 32, 3):
                rect(cv, x, 20, x, 28, G7C)
        else:
            rect(cv, 8, 16, 23, 31, GBC)
            for y in range(16, 32, 3):
                rect(cv, 8, y, 23, y, G7C)
    elif key == "andrew":
        rect(cv, 8, 20, 8, 31, G7C)
        cv.line(3, 12, 13, 19, LRED)
        cv.line(3, 13, 13, 20, WHITE)
        cv.line(13, 12, 3, 19, LRED)
        cv.line(13, 13, 3, 20, WHITE)
        if d == 1:  # double: a second, smaller cross below the first on the same post
            cv.line(5, 22, 11, 26, LRED)
            cv.line(5, 23, 11, 27, WHITE)
            cv.line(11, 22, 5, 26, LRED)
            cv.line(11, 23, 5, 27, WHITE)
    elif key == "barrier":
        rect(cv, 4, 22, 6, 31, G3C)
        if d == 0:  # down
            for x in range(6, 31):
                cv.set(x, 24, LRED if (x // 3) % 2 else WHITE)
                cv.set(x, 25, LRED if (x // 3) % 2 else WHITE)
        else:  # up
            for y in range(2, 23):
                cv.set(5, y, LRED if (y // 3) % 2 else WHITE)
                cv.set(6, y, LRED if (y // 3) % 2 else WHITE)
    elif key == "halfbarrier":
        # near side: the post at the left, the arm to the right; far side: beyond the track,
        # higher up, the post at the right and the arm to the left
        def at(x):
            return x if d == 0 else 31 - x
        up = 0 if d == 0 else 6
        rect(cv, at(4), 22 - up, at(6), 31 - up, G3C)
        for x in range(6, 18):
            cv.set(at(x), 24 - up, LRED if (x // 3) % 2 else WHITE)
        rect(cv, at(3), 16 - up, at(7), 19 - up, BLACK)
        cv.disc(at(5), 17 - up, 1, LAMP_OFF)
    elif key == "warning lights":
        # the lamps lie where the blinking motion draws them (11, 24) and (21, 24)
        rect(cv, 15, 28, 16, 31, G3C)
        rect(cv, 6, 20, 26, 28, BLACK)
        cv.disc(11, 24, 3, LAMP_OFF)
        cv.disc(21, 24, 3, LAMP_OFF)
        cv.line(8, 12, 24, 19, (WHITE, LRED, WHITE, LRED)[d])
        cv.line(8, 19, 24, 12, (WHITE, WHITE, LRED, LRED)[d])
    elif key == "traffic light":
        rect(cv, 16, 20, 16, 31, G3C)
        rect(cv, 14, 8, 18, 19, BLACK)
        for i, c in enumerate((LRED, ORANGE, LGREEN)):
            cv.set(16, 10 + 3 * i, c if i == d else LAMP_OFF)
            cv.set(15, 10 + 3 * i, c if i == d else LAMP_OFF)
    elif key == "gatekeeper":
        building(cv, 8, 23, 22, CREAM, ROOF, "gable", 5, WIN1, DKBROWN, 1)
        rect(cv, 26, 24, 28, 31, G3C)
        rect(cv, 27, 20, 27, 23, LRED)
    elif key == "road crossing":
        # a road across the track, with its white edge lines
        if not vertical:
            rect(cv, 10, 16, 21, 31, G3C)
            rect(cv, 10, 16, 10, 31, WHITE)
            rect(cv, 21, 16, 21, 31, WHITE)
        else:
            rect(cv, 0, 19, 31, 28, G3C)
            rect(cv, 0, 19, 31, 19, WHITE)
            rect(cv, 0, 28, 31, 28, WHITE)
    elif key == "bell":
        rect(cv, 16, 20, 16, 31, G3C)
        ellipse(cv, 16, 16, 4, 3, GOLD)
        rect(cv, 12, 18, 20, 18, OCHRE)


# ---- the tables ----------------------------------------------------------------------------------
FAMILIES = {  # page: (palette caption number, English, German)
    0xC5: (0x1A, "Platforms and roofs", "Bahnsteige und Dächer"),
    0xC7: (0x1B, "Level crossings and road signals", "Bahnübergänge und Verkehrssignale"),
    0xC8: (0x1C, "Trees and bushes", "Bäume und Büsche"),
    0xC9: (0x1D, "Mills, fountains and cranes", "Mühlen, Brunnen und Kräne"),
    0xCA: (0x1E, "Cranes", "Kräne"),
    0xCB: (0x1F, "Industry", "Industrie"),
    0xCC: (0x20, "Water, banks and harbour", "Wasser, Ufer und Hafen"),
    0xCD: (0x21, "Houses", "Wohnhäuser"),
    0xCE: (0x22, "Bridges and tunnel mouths", "Brücken und Tunnelmünder"),
    0xCF: (0x23, "Fences, walls and hedges", "Zäune, Mauern und Hecken"),
    0xD0: (0x24, "Signal boxes", "Stellwerke"),
    0xD1: (0x25, "Farms and fields", "Höfe und Felder"),
    0xD2: (0x26, "Rocks, hills and ground", "Felsen, Hügel und Boden"),
    0xD3: (0x27, "Roads and paths", "Straßen und Wege"),
    0xD4: (0x28, "Station and public buildings", "Bahnhofs- und öffentliche Gebäude"),
    0xD5: (0x29, "People, vehicles and street furniture", "Menschen, Fahrzeuge und Stadtmöbel"),
    0xD6: (0x2A, "Parks and leisure", "Parks und Freizeit"),
    0xD7: (0x2B, "Lamps", "Lampen"),
    0xD8: (0x2C, "Signs and markers", "Schilder und Marken"),
}
PAGE_SIZES = {0xC5: 38, 0xC6: 7, 0xC7: 19, 0xC8: 72, 0xC9: 4, 0xCA: 5, 0xCB: 55, 0xCC: 35,
              0xCD: 100, 0xCE: 13, 0xCF: 37, 0xD0: 3, 0xD1: 51, 0xD2: 45, 0xD3: 81, 0xD4: 73,
              0xD5: 93, 0xD6: 24, 0xD7: 9, 0xD8: 9}
# Rows that draw the same picture as another row of their page on purpose, as a look-alike
# variant of the same thing: {(page, entry): entry of that other row}. Every other row draws a
# picture of its own (the generator's tests check it); none is a look-alike at present.
LOOK_ALIKES = {}

COLOUR_WORDS = {  # colour: (English, German)
    LRED: ("red", "rot"), LBLUE: ("blue", "blau"), YELLOW: ("yellow", "gelb"),
    WHITE: ("white", "weiß"), LGREEN: ("light green", "hellgrün"), BLACK: ("black", "schwarz"),
    DKRED: ("dark red", "dunkelrot"), ORANGE: ("orange", "orange"), G7C: ("grey", "grau"),
    DKBROWN: ("brown", "braun"), MAGENTA: ("pink", "rosa"), TEAL: ("teal", "blaugrün"),
    GOLD: ("golden", "golden"), NAVY: ("navy", "marineblau"), STONE: ("stone", "steinfarben"),
    CREAM: ("cream", "cremefarben"), BRICK: ("brick red", "ziegelrot"), GBC: ("light grey",
                                                                              "hellgrau"),
    SLATE: ("blue-grey", "blaugrau"), MGREEN: ("green", "grün"), TAN: ("tan", "hellbraun"),
    OCHRE: ("ochre", "ocker"), SAGE: ("sage", "graugrün"), RUST: ("rust", "rostrot"),
    PURPLE: ("purple", "lila"),
}


def cw(c):
    return COLOUR_WORDS[c]


def row(kind, params, thing, en, de):
    return (kind, tuple(params), thing, en, de)


def page_c5():
    rows = []
    dirs = [("horizontal", "waagrecht"), ("vertical", "senkrecht"),
            ("diagonal, falling", "diagonal, fallend"), ("diagonal, rising", "diagonal, steigend")]
    for side, sen, sde in (("near", "near side", "vordere Seite"),
                           ("far", "far side", "hintere Seite")):
        for d, (den, dde) in enumerate(dirs):
            rows.append(row("platform", ("edge " + side, d), "platform edge",
                            "Platform edge, %s, %s" % (den, sen),
                            "Bahnsteigkante, %s, %s" % (dde, sde)))
    for d in (0, 1):
        rows.append(row("platform", ("end near", d), "platform end",
                        "Platform ramp, %s" % dirs[d][0], "Bahnsteigrampe, %s" % dirs[d][1]))
    for what, en, de in (("bench", "Platform with bench", "Bahnsteig mit Bank"),
                         ("lamp", "Platform with lamp", "Bahnsteig mit Lampe"),
                         ("sign", "Platform with station sign", "Bahnsteig mit Stationsschild"),
                         ("kiosk", "Platform with kiosk", "Bahnsteig mit Kiosk"),
                         ("stairs", "Platform with stairs down", "Bahnsteig mit Treppe"),
                         ("shelter", "Platform with shelter", "Bahnsteig mit Wartehäuschen"),
                         ):
        for d in (0, 1):
            rows.append(row("platform", (what + " near", d), what,
                            "%s, %s" % (en, dirs[d][0]), "%s, %s" % (de, dirs[d][1])))
    for d in (0, 1):
        rows.append(row("platform", ("island", d), "island platform",
                        "Island platform, %s" % dirs[d][0], "Mittelbahnsteig, %s" % dirs[d][1]))
        rows.append(row("platform", ("crossing", d), "boarded crossing",
                        "Boarded crossing, %s" % dirs[d][0],
                        "Bohlenübergang, %s" % dirs[d][1]))
    rows.append(row("platform", ("paved", 0), "paved area", "Paved platform area",
                    "Gepflasterte Bahnsteigfläche"))
    for d in range(4):
        rows.append(row("roof", ("canopy", d), "canopy", "Platform canopy, %s" % dirs[d][0],
                        "Bahnsteigdach, %s" % dirs[d][1]))
    for d, (en, de) in enumerate((("left end", "linkes Ende"), ("right end", "rechtes Ende"))):
        rows.append(row("roof", ("canopy end", d), "canopy", "Platform canopy, %s" % en,
                        "Bahnsteigdach, %s" % de))
    for d in (0, 1):
        rows.append(row("roof", ("pillars", d), "pillars", "Canopy pillars, %s" % dirs[d][0],
                        "Dachstützen, %s" % dirs[d][1]))
    for part, en, de in (("left", "left side", "linke Seite"),
                         ("middle", "middle", "Mitte"), ("right", "right side", "rechte Seite")):
        rows.append(row("roof", ("hall " + part, 0), "train shed",
                        "Train shed, %s" % en, "Bahnhofshalle, %s" % de))
    return rows


def page_c7():
    r = [
        row("crossing", ("boards", 0), "crossing boards", "Level crossing boards, horizontal",
            "Bahnübergangsbelag, waagrecht"),
        row("crossing", ("boards", 1), "crossing boards", "Level crossing boards, vertical",
            "Bahnübergangsbelag, senkrecht"),
        row("crossing", ("andrew", 0), "crossbuck", "St Andrew's cross", "Andreaskreuz"),
        row("crossing", ("barrier", 0), "barrier", "Barrier, lowered", "Schranke, geschlossen"),
        row("crossing", ("barrier", 1), "barrier", "Barrier, raised", "Schranke, offen"),
        row("crossing", ("halfbarrier", 0), "half barrier", "Half barrier with lamp",
            "Halbschranke mit Lampe"),
        row("crossing", ("road crossing", 0), "road crossing", "Road across the track, vertical",
            "Straße über das Gleis, senkrecht"),
        row("crossing", ("road crossing", 1), "road crossing",
            "Road across the track, horizontal", "Straße über das Gleis, waagrecht"),
        row("crossing", ("traffic light", 0), "traffic light", "Traffic light, red",
            "Verkehrsampel, rot"),
        row("crossing", ("traffic light", 1), "traffic light", "Traffic light, amber",
            "Verkehrsampel, gelb"),
        row("crossing", ("traffic light", 2), "traffic light", "Traffic light, green",
            "Verkehrsampel, grün"),
        row("crossing", ("warning lights", 0), "warning lights", "Crossing warning lights",
            "Blinklicht am Bahnübergang"),
        row("crossing", ("gatekeeper", 0), "gatekeeper", "Crossing keeper's hut",
            "Schrankenwärterhäuschen"),
        row("crossing", ("bell", 0), "bell", "Crossing bell", "Läutewerk"),
        row("crossing", ("warning lights", 1), "warning lights", "Crossing warning lights, left",
            "Blinklicht am Bahnübergang, links"),
        row("crossing", ("andrew", 1), "crossbuck", "St Andrew's cross, double",
            "Andreaskreuz, doppelt"),
        row("crossing", ("warning lights", 2), "warning lights",
            "Crossing warning lights, right", "Blinklicht am Bahnübergang, rechts"),
        row("crossing", ("halfbarrier", 1), "half barrier", "Half barrier, far side",
            "Halbschranke, gegenüber"),
        row("crossing", ("warning lights", 3), "warning lights",
            "Crossing warning lights, pair", "Blinklichtpaar am Bahnübergang"),
    ]
    return r


def page_c8():
    rows = []
    for k, (key, en, de) in enumerate(TREE_KINDS):
        for big in (0, 1):
            for t, tint in enumerate(TREE_TINTS):
                size = ("large", "groß") if big else ("small", "klein")
                rows.append(row("tree", (k, t, big), key, "%s, %s, %s" % (en, size[0], tint[2]),
                                "%s, %s, %s" % (de, size[1], tint[3])))
    return rows


def page_c9():
    return [row("thing", ("windmill", None), "windmill", "Windmill", "Windmühle"),
            row("thing", ("watermill", None), "water wheel", "Water mill", "Wassermühle"),
            row("thing", ("fountain", None), "fountain", "Fountain", "Springbrunnen"),
            row("thing", ("flagpole", None), "flag", "Flagpole", "Fahnenmast")]


def page_ca():
    return [row("industry", ("crane", YELLOW), "crane", "Gantry crane, yellow",
                "Portalkran, gelb"),
            row("industry", ("crane", ORANGE), "crane", "Gantry crane, orange",
                "Portalkran, orange"),
            row("industry", ("crane", LBLUE), "crane", "Loading crane, blue", "Ladekran, blau"),
            row("industry", ("crane", LRED), "crane", "Loading crane, red", "Ladekran, rot"),
            row("industry", ("crane", LGREEN), "crane", "Yard crane, green", "Hofkran, grün")]


def page_cb():
    rows = []
    for k, (key, en, de) in enumerate(INDUSTRY_KINDS):
        for c, cen, cde in INDUSTRY_COLOURS:
            rows.append(row("industry", (key, c), key, "%s, %s" % (en, cen),
                            "%s, %s" % (de, cde)))
    return rows[:55]


def page_cc():
    rows = [row("water", ("water", 0), "water", "Open water", "Offenes Wasser")]
    names = [("top", "oben"), ("bottom", "unten"), ("left", "links"), ("right", "rechts"),
             ("top left corner", "Ecke oben links"), ("top right corner", "Ecke oben rechts"),
             ("bottom left corner", "Ecke unten links"),
             ("bottom right corner", "Ecke unten rechts")]
    for d, (en, de) in enumerate(names):
        rows.append(row("water", ("bank", d), "bank", "Bank, land %s" % en,
                        "Ufer, Land %s" % de))
    rows += [row("water", ("pond", 0), "pond", "Pond", "Teich"),
             row("water", ("stream", 0), "stream", "Stream", "Bach"),
             row("water", ("stream", 2), "stream", "Stream, bend", "Bach, Biegung"),
             row("water", ("reeds", 0), "reeds", "Reeds at the water", "Schilf am Wasser"),
             row("water", ("quay", 0), "quay", "Quay wall, horizontal", "Kaimauer, waagrecht"),
             row("water", ("quay", 1), "quay", "Quay wall, vertical", "Kaimauer, senkrecht"),
             row("water", ("jetty", 0), "jetty", "Jetty, horizontal", "Steg, waagrecht"),
             row("water", ("jetty", 1), "jetty", "Jetty, vertical", "Steg, senkrecht"),
             row("water", ("weir", 0), "weir", "Weir", "Wehr"),
             row("water", ("waterfall", 0), "waterfall", "Waterfall", "Wasserfall")]
    for key, en, de in (("rowing", "Rowing boat", "Ruderboot"),
                        ("sailing", "Sailing boat", "Segelboot"),
                        ("barge", "Barge", "Lastkahn"), ("motorboat", "Motor boat", "Motorboot"),
                        ("ferry", "Ferry", "Fähre"), ("buoy", "Buoy", "Boje")):
        for c in ((LRED, WHITE) if key not in ("barge", "ferry") else (DKBROWN, NAVY)):
            rows.append(row("boat", (key, c), key, "%s, %s" % (en, cw(c)[0]),
                            "%s, %s" % (de, cw(c)[1])))
    rows += [row("thing", ("lighthouse", None), "lighthouse", "Lighthouse", "Leuchtturm"),
             row("industry", ("crane", TEAL), "crane", "Harbour crane", "Hafenkran")]
    rows.append(row("industry", ("warehouse", STONE), "warehouse", "Harbour warehouse",
                    "Hafenspeicher"))
    rows.append(row("industry", ("tank", WHITE), "tank", "Harbour tank", "Hafentank"))
    return rows


def page_cd():
    rows = []
    for k, (key, en, de) in enumerate(k[:3] for k in HOUSE_KINDS):
        for s, st in enumerate(HOUSE_STYLES):
            for side in (0, 1):
                view = ("gable side", "Giebelseite") if side else ("front", "Vorderseite")
                rows.append(row("house", (k, s, side), key,
                                "%s, %s, %s" % (en, st[2], view[0]),
                                "%s, %s, %s" % (de, st[3], view[1])))
    return rows


def page_ce():
    return [row("bridge", ("pier", 0), "pier", "Bridge pier", "Brückenpfeiler"),
            row("bridge", ("railing", 0), "railing", "Bridge railing, horizontal",
                "Brückengeländer, waagrecht"),
            row("bridge", ("railing", 1), "railing", "Bridge railing, vertical",
                "Brückengeländer, senkrecht"),
            row("bridge", ("footbridge", 0), "footbridge", "Footbridge, horizontal",
                "Fußgängerbrücke, waagrecht"),
            row("bridge", ("footbridge", 1), "footbridge", "Footbridge, vertical",
                "Fußgängerbrücke, senkrecht"),
            row("bridge", ("arch", 0), "arch", "Stone arch bridge, horizontal",
                "Steinbogenbrücke, waagrecht"),
            row("bridge", ("arch", 1), "arch", "Stone arch bridge, vertical",
                "Steinbogenbrücke, senkrecht"),
            row("bridge", ("truss", 0), "truss", "Steel truss bridge, horizontal",
                "Stahlfachwerkbrücke, waagrecht"),
            row("bridge", ("truss", 1), "truss", "Steel truss bridge, vertical",
                "Stahlfachwerkbrücke, senkrecht"),
            row("bridge", ("tunnel", 0), "tunnel", "Railway tunnel mouth, wide",
                "Eisenbahntunnelmund, breit"),
            row("bridge", ("tunnel", 1), "tunnel", "Railway tunnel mouth, narrow",
                "Eisenbahntunnelmund, schmal"),
            row("bridge", ("roadtunnel", 0), "road tunnel", "Road tunnel mouth",
                "Straßentunnelmund"),
            row("bridge", ("roadtunnel", 1), "road tunnel", "Road tunnel mouth, lit",
                "Straßentunnelmund, beleuchtet")]


def page_cf():
    rows = []
    for k, (key, en, de) in enumerate(FENCE_KINDS):
        for d, (_, den, dde) in enumerate(FENCE_DIRS):
            rows.append(row("fence", (k, d, 0), key, "%s, %s" % (en, den),
                            "%s, %s" % (de, dde)))
    rows.append(row("fence", (0, 0, 1), "wooden", "Wooden fence with gate, horizontal",
                    "Holzzaun mit Tor, waagrecht"))
    rows.append(row("fence", (0, 1, 1), "wooden", "Wooden fence with gate, vertical",
                    "Holzzaun mit Tor, senkrecht"))
    return rows


def page_d0():
    return [row("signalbox", (BRICK, 0), "signal box", "Signal box, brick",
                "Stellwerk, Backstein"),
            row("signalbox", (TAN, 1), "signal box", "Signal box, timber", "Stellwerk, Holz"),
            row("signalbox", (GBC, 2), "signal box", "Signal tower", "Stellwerksturm")]


def page_d1():
    rows = []
    for i, f in enumerate(FIELDS):
        rows.append(row("field", (i,), f[2], f[2], f[3]))
    things = [("barn", (TAN, DKRED, GBC), "Barn", "Scheune"),
              ("stable", (CREAM, BRICK, GBC), "Stable", "Stall"),
              ("shed", (TAN, G7C, DKRED), "Field shed", "Feldschuppen"),
              ("greenhouse", (None,), "Greenhouse", "Gewächshaus"),
              ("haystack", (None,), "Haystack", "Heuhaufen"),
              ("animals", (DKBROWN, WHITE, BLACK), "Cows", "Kühe"),
              ("sheep", (None,), "Sheep", "Schafe"),
              ("windpump", (None,), "Wind pump", "Windpumpe"),
              ("beehives", (YELLOW, LBLUE, WHITE), "Beehives", "Bienenstöcke"),
              ("well", (DKRED, DKBROWN), "Well", "Brunnen"),
              ("orchard", (LRED, YELLOW), "Orchard", "Obstwiese"),
              ("tractor", (LGREEN, LRED, ORANGE), "Tractor", "Traktor")]
    for key, colours, en, de in things:
        for c in colours:
            if c is None:
                rows.append(row("thing", (key, c), key, en, de))
            elif key == "tractor":
                rows.append(row("vehicle", ("tractor", c), key, "%s, %s" % (en, cw(c)[0]),
                                "%s, %s" % (de, cw(c)[1])))
            else:
                rows.append(row("thing", (key, c), key, "%s, %s" % (en, cw(c)[0]),
                                "%s, %s" % (de, cw(c)[1])))
    # farmhouses of the house drawer
    for s in range(5):
        st = HOUSE_STYLES[s]
        rows.append(row("house", (5, s, 1), "farmhouse", "Farmhouse, gable side, %s" % st[2],
                        "Bauernhaus, Giebelseite, %s" % st[3]))
    for t in range(4):
        rows.append(row("tree", (6, t, 0), "fruit tree", "Fruit tree in the field, %s" %
                        TREE_TINTS[t][2], "Obstbaum im Feld, %s" % TREE_TINTS[t][3]))
    for k, (key, en, de) in enumerate(FENCE_KINDS[:3]):
        rows.append(row("fence", (k, 4, 0), key, "Pen corner, %s" % en.lower(),
                        "Koppelecke, %s" % de))
    for x in range(51 - len(rows)):
        t = TREE_TINTS[x % 4]
        rows.append(row("tree", (8, x % 4, 1), "hedgerow", "Hedgerow bush, %s" % t[2],
                        "Feldhecke, %s" % t[3]))
    return rows[:51]


def page_d2():
    rows = []
    for key, en, de in (("rock", "Rock", "Felsen"), ("boulders", "Boulders", "Findlinge"),
                        ("cliff", "Cliff face", "Felswand"), ("scree", "Scree", "Geröll"),
                        ("hill", "Hill", "Hügel"), ("mound", "Earth mound", "Erdhügel")):
        for c in (G7C, TAN, SLATE, STONE, OCHRE) if key not in ("hill", "mound") else \
                (MGREEN, SAGE, LGREEN, OCHRE, TAN):
            rows.append(row("thing", (key, c), key, "%s, %s" % (en, cw(c)[0]),
                            "%s, %s" % (de, cw(c)[1])))
    rows.append(row("thing", ("sand", None), "sand", "Sand", "Sand"))
    rows.append(row("thing", ("gravel", None), "gravel", "Gravel", "Kies"))
    for t in range(4):
        rows.append(row("tree", (8, t, 0), "bush", "Bush among rocks, %s" % TREE_TINTS[t][2],
                        "Busch zwischen Felsen, %s" % TREE_TINTS[t][3]))
    for t in range(4):
        rows.append(row("tree", (5, t, 1), "pine", "Pine on the rocks, %s" % TREE_TINTS[t][2],
                        "Kiefer auf dem Fels, %s" % TREE_TINTS[t][3]))
    for t in range(4):
        rows.append(row("tree", (4, t, 0), "fir", "Young fir, %s" % TREE_TINTS[t][2],
                        "Junge Tanne, %s" % TREE_TINTS[t][3]))
    rows.append(row("water", ("pond", 0), "pond", "Mountain pond", "Bergsee"))
    return rows[:45]


ROAD_SHAPES = [
    ((4, 8), "straight, horizontal", "gerade, waagrecht"),
    ((1, 2), "straight, vertical", "gerade, senkrecht"),
    ((32, 16), "diagonal, falling", "diagonal, fallend"),
    ((64, 128), "diagonal, rising", "diagonal, steigend"),
    ((4, 1), "bend left to top", "Bogen links nach oben"),
    ((1, 8), "bend top to right", "Bogen oben nach rechts"),
    ((8, 2), "bend right to bottom", "Bogen rechts nach unten"),
    ((2, 4), "bend bottom to left", "Bogen unten nach links"),
    ((4, 8, 1), "junction to the top", "Einmündung nach oben"),
    ((4, 8, 2), "junction to the bottom", "Einmündung nach unten"),
    ((1, 2, 4), "junction to the left", "Einmündung nach links"),
    ((1, 2, 8), "junction to the right", "Einmündung nach rechts"),
    ((4, 8, 1, 2), "crossroads", "Kreuzung"),
    ((4,), "end, from the left", "Ende, von links"),
    ((8,), "end, from the right", "Ende, von rechts"),
    ((1,), "end, from the top", "Ende, von oben"),
    ((2,), "end, from the bottom", "Ende, von unten"),
    ((4, 16), "bend left to bottom right", "Bogen links nach unten rechts"),
    ((8, 32), "bend right to top left", "Bogen rechts nach oben links"),
    ((4, 128), "bend left to top right", "Bogen links nach oben rechts"),
    ((8, 64), "bend right to bottom left", "Bogen rechts nach unten links"),
]


def page_d3():
    rows = []
    for surface, en, de in (("asphalt", "Road", "Straße"),
                            ("cobbles", "Cobbled street", "Kopfsteinpflaster"),
                            ("dirt", "Dirt path", "Feldweg")):
        for arms, sen, sde in ROAD_SHAPES:
            rows.append(row("road", (surface, arms, None), surface, "%s, %s" % (en, sen),
                            "%s, %s" % (de, sde)))
    for extra, en, de in (("zebra", "Road with zebra crossing", "Straße mit Zebrastreifen"),
                          ("car", "Road with car", "Straße mit Auto"),
                          ("bus", "Road with bus", "Straße mit Bus"),
                          ("cycle", "Road with cycle lane", "Straße mit Radweg"),
                          ("works", "Road works", "Straßenbaustelle"),
                          (None, "Motorway", "Autobahn")):
        for arms, sen, sde in ROAD_SHAPES[:2]:
            rows.append(row("road", ("motorway" if extra is None else "asphalt", arms, extra),
                            extra or "motorway", "%s, %s" % (en, sen), "%s, %s" % (de, sde)))
    for key, en, de in (("car park", "Car park", "Parkplatz"), ("square", "Town square",
                                                                   "Marktplatz"),
                        ("roundabout", "Roundabout", "Kreisverkehr"),
                        ("island", "Traffic island", "Verkehrsinsel")):
        rows.append(row("square", (key,), key, en, de))
    for arms, sen, sde in ROAD_SHAPES[4:6]:
        rows.append(row("road", ("motorway", arms, None), "motorway", "Motorway, %s" % sen,
                        "Autobahn, %s" % sde))
    return rows[:81]


PUBLIC_KINDS = [
    # key, en, de, drawer arguments (x0, x1, top, roof kind, roof h, floors)
    ("station small", "Small station building", "Kleines Empfangsgebäude", (4, 27, 21, "hip", 5, 2)),
    ("station large", "Large station building", "Großes Empfangsgebäude", (1, 30, 14, "gable", 6, 3)),
    ("church", "Church", "Kirche", None), ("chapel", "Chapel", "Kapelle", None),
    ("town hall", "Town hall", "Rathaus", (2, 29, 16, "hip", 6, 3)),
    ("school", "School", "Schule", (2, 29, 18, "gable", 5, 3)),
    ("post office", "Post office", "Postamt", (5, 26, 20, "flat", 2, 2)),
    ("hospital", "Hospital", "Krankenhaus", (2, 29, 10, "flat", 2, 5)),
    ("fire station", "Fire station", "Feuerwache", None),
    ("shop", "Shop", "Laden", None), ("inn", "Inn", "Gasthaus", (4, 27, 20, "gable", 6, 2)),
    ("hotel", "Hotel", "Hotel", (3, 28, 8, "hip", 4, 5)),
    ("goods shed", "Goods shed", "Güterschuppen", (1, 30, 21, "gable", 4, 1)),
    ("engine shed", "Engine shed", "Lokschuppen", None),
    ("clock tower", "Clock tower", "Uhrturm", None),
]


def draw_public(cv, key, wall, roof):
    k = {p[0]: p for p in PUBLIC_KINDS}[key]
    if k[3]:
        x0, x1, top, rk, rh, fl = k[3]
        building(cv, x0, x1, top, wall, roof, rk, rh, (WIN0, WIN1, WIN2)[fl % 3], DKBROWN, fl,
                 chimney=key in ("inn", "school"))
        if key.startswith("station"):
            rect(cv, x0 + 2, top + 1, x1 - 2, top + 1, NAVY)
            rect(cv, x0, 29, x1, 31, GBC)
        elif key == "post office":
            rect(cv, 8, 22, 23, 23, YELLOW)
        elif key == "hospital":
            rect(cv, 14, 3, 17, 8, LRED)
            rect(cv, 12, 5, 19, 6, LRED)
        elif key == "goods shed":
            rect(cv, 8, 24, 14, 31, DKBROWN)
            rect(cv, 18, 24, 24, 31, DKBROWN)
            rect(cv, 0, 29, 31, 31, STONE)
        elif key == "inn":
            rect(cv, 25, 22, 29, 24, GOLD)
        return
    if key == "church":
        building(cv, 3, 20, 20, wall, roof, "gable", 7, WIN2, DKBROWN, 1)
        rect(cv, 21, 6, 28, 31, wall)
        tri(cv, 24, -2, 4, 8, roof)
        rect(cv, 24, 10, 25, 13, WIN2)
        rect(cv, 8, 22, 9, 26, WIN2)
        rect(cv, 14, 22, 15, 26, WIN2)
    elif key == "chapel":
        building(cv, 8, 23, 22, wall, roof, "gable", 6, None, DKBROWN, 1)
        rect(cv, 15, 9, 16, 15, GOLD)
        rect(cv, 13, 11, 18, 11, GOLD)
        rect(cv, 12, 24, 13, 27, WIN2)
        rect(cv, 18, 24, 19, 27, WIN2)
    elif key == "fire station":
        building(cv, 2, 29, 18, wall, roof, "flat", 2, WIN1, None, 1)
        for x in (5, 17):
            rect(cv, x, 23, x + 9, 31, LRED)
            rect(cv, x, 26, x + 9, 26, DKRED)
        rect(cv, 25, 4, 28, 17, wall)
    elif key == "shop":
        building(cv, 4, 27, 19, wall, roof, "gable", 5, WIN0, None, 2)
        rect(cv, 5, 25, 26, 31, WINL1)
        rect(cv, 4, 24, 27, 24, LRED)
        rect(cv, 14, 26, 17, 31, DKBROWN)
        for x in range(4, 28, 2):
            cv.set(x, 23, WHITE if x % 4 else LRED)
    elif key == "engine shed":
        building(cv, 1, 30, 18, wall, roof, "gable", 4, WIN0, None, 1)
        for x in (4, 18):
            ellipse(cv, x + 4, 23, 4, 2, BLACK)
            rect(cv, x, 23, x + 8, 31, BLACK)
        rect(cv, 24, 3, 26, 12, BRICK)
    elif key == "clock tower":
        draw_thing(cv, "clock tower", wall)


PUBLIC_STYLES = [(CREAM, ROOF, "cream", "cremefarben"), (BRICK, DKBROWN, "brick", "Backstein"),
                 (GBC, G3C, "grey", "grau"), (STONE, SLATE, "sandstone", "Sandstein"),
                 (WHITE, RUST, "white", "weiß")]


def page_d4():
    rows = []
    for key, en, de, _ in PUBLIC_KINDS:
        for s, (wall, roof, sen, sde) in enumerate(PUBLIC_STYLES):
            rows.append(row("public", (key, wall, roof), key, "%s, %s" % (en, sen),
                            "%s, %s" % (de, sde)))
    return rows[:73]


def page_d5():
    rows = []
    shirts = (LRED, LBLUE, YELLOW, LGREEN, WHITE, ORANGE)
    for pose, en, de in ((0, "Person standing", "Stehende Person"),
                         (1, "Person walking", "Gehende Person"),
                         (2, "Railway worker", "Bahnarbeiter"),
                         (3, "Person waving", "Winkende Person")):
        for c in shirts[:5] if pose != 2 else (ORANGE, YELLOW):
            rows.append(row("person", (pose, c), "person %d" % pose,
                            "%s, %s" % (en, cw(c)[0]), "%s, %s" % (de, cw(c)[1])))
    rows.append(row("people", (0,), "group", "Group of people", "Menschengruppe"))
    rows.append(row("people", (1,), "group", "Waiting travellers", "Wartende Reisende"))
    for kind, en, de, colours in (("car", "Car", "Auto", (LRED, LBLUE, YELLOW, WHITE, BLACK,
                                                          LGREEN, DKRED, G7C)),
                                  ("van", "Van", "Lieferwagen", (WHITE, YELLOW, LBLUE, LRED)),
                                  ("lorry", "Lorry", "Lastwagen", (LBLUE, LRED, LGREEN, ORANGE)),
                                  ("bus", "Bus", "Bus", (YELLOW, LRED, LGREEN, LBLUE)),
                                  ("bicycle", "Bicycle", "Fahrrad", (LRED, LBLUE, BLACK))):
        for c in colours:
            rows.append(row("vehicle", (kind, c), kind, "%s, %s" % (en, cw(c)[0]),
                            "%s, %s" % (de, cw(c)[1])))
    for key, en, de, colours in (
            ("bench", "Bench", "Bank", (DKBROWN, LGREEN, LBLUE)),
            ("post box", "Post box", "Briefkasten", (YELLOW, LRED)),
            ("phone box", "Telephone box", "Telefonzelle", (LRED, YELLOW, LGREEN)),
            ("bin", "Litter bin", "Papierkorb", (LGREEN, ORANGE, G7C)),
            ("hydrant", "Hydrant", "Hydrant", (LRED, YELLOW)),
            ("column", "Advertising column", "Litfaßsäule", (LGREEN, GBC)),
            ("flower tub", "Flower tub", "Blumenkübel", (TAN, STONE, DKBROWN)),
            ("shelter", "Bus shelter", "Bushaltestelle", (LGREEN, LBLUE, LRED)),
            ("kiosk", "Kiosk", "Kiosk", (LGREEN, LBLUE, YELLOW)),
            ("clock", "Street clock", "Straßenuhr", (None,)),
            ("signpost", "Signpost", "Wegweiser", (WHITE, YELLOW)),
            ("statue", "Statue", "Statue", (STONE, GOLD))):
        for c in colours:
            if c is None:
                rows.append(row("thing", (key, c), key, en, de))
            else:
                rows.append(row("thing", (key, c), key, "%s, %s" % (en, cw(c)[0]),
                                "%s, %s" % (de, cw(c)[1])))
    for key, en, de, c in (("trolley", "Luggage trolley", "Gepäckkarren", DKBROWN),
                           ("crates", "Crates", "Kisten", OCHRE),
                           ("barrels", "Barrels", "Fässer", DKBROWN),
                           ("churns", "Milk churns", "Milchkannen", LBLUE),
                           ("bollards", "Bollards", "Poller", LRED),
                           ("bike rack", "Bicycle stand", "Fahrradständer", LGREEN),
                           ("trolley", "Parcel trolley", "Paketkarren", LBLUE)):
        rows.append(row("thing", (key, c), key, en, de))
    for t in range(4):
        rows.append(row("tree", (0, t, 0), "street tree", "Street tree, %s" % TREE_TINTS[t][2],
                        "Straßenbaum, %s" % TREE_TINTS[t][3]))
    for c in (LRED, YELLOW, LBLUE, PURPLE, WHITE, ORANGE):
        rows.append(row("thing", ("flower bed", c), "flower bed", "Flower bed, %s" % cw(c)[0],
                        "Blumenbeet, %s" % cw(c)[1]))
    for key, en, de in (("lamp", "Street lamp", "Straßenlaterne"),
                        ("double lamp", "Double street lamp", "Doppelte Straßenlaterne"),
                        ("gas lamp", "Gas lamp", "Gaslaterne")):
        rows.append(row("thing", (key, LAMP_DIM), key, en, de))
    rows.append(row("thing", ("floodlight", LAMP_DIM), "floodlight", "Floodlight mast, tall",
                    "Flutlichtmast, hoch"))
    rows.append(row("thing", ("clock tower", STONE), "clock tower", "Clock tower, tall",
                    "Uhrturm, hoch"))
    return rows[:93]


def page_d6():
    rows = [row("thing", ("swing", LRED), "swing", "Swing", "Schaukel"),
            row("thing", ("slide", LBLUE), "slide", "Slide", "Rutsche"),
            row("thing", ("sandpit", LRED), "sandpit", "Sandpit", "Sandkasten"),
            row("thing", ("tennis", RUST), "tennis", "Tennis court", "Tennisplatz"),
            row("thing", ("pitch", None), "pitch", "Football pitch", "Fußballplatz"),
            row("thing", ("pool", None), "pool", "Swimming pool", "Schwimmbecken"),
            row("thing", ("tent", LRED), "tent", "Tent, red", "Zelt, rot"),
            row("thing", ("tent", LGREEN), "tent", "Tent, green", "Zelt, grün"),
            row("thing", ("campfire", None), "campfire", "Campfire", "Lagerfeuer"),
            row("thing", ("picnic", DKBROWN), "picnic", "Picnic table", "Picknicktisch"),
            row("thing", ("pavilion", LGREEN), "pavilion", "Pavilion", "Pavillon"),
            row("thing", ("bandstand", DKRED), "bandstand", "Bandstand", "Musikpavillon"),
            row("thing", ("pergola", PINK), "pergola", "Pergola with roses",
                "Pergola mit Rosen"),
            row("thing", ("monument", STONE), "monument", "Monument", "Denkmal"),
            row("thing", ("statue", GBC), "statue", "Park statue", "Parkstatue"),
            row("thing", ("flower bed", PINK), "flower bed", "Round flower bed",
                "Rundbeet"),
            row("thing", ("carousel", LRED), "carousel", "Carousel", "Karussell"),
            row("thing", ("ferris", LBLUE), "ferris", "Big wheel", "Riesenrad"),
            row("thing", ("bench", DKBROWN), "bench", "Park bench", "Parkbank"),
            row("water", ("pond", 0), "pond", "Park pond", "Parkteich"),
            row("thing", ("fountain", None), "fountain", "Park fountain", "Parkbrunnen"),
            row("tree", (7, 1, 1), "willow", "Park willow", "Parkweide"),
            row("thing", ("flagpole", None), "flag", "Flag", "Fahne"),
            row("thing", ("kiosk", LRED), "kiosk", "Ice cream stand", "Eisstand")]
    return rows


def page_d7():
    return [row("thing", (key, LAMP_DIM), key, en, de) for key, en, de in (
        ("lamp", "Street lamp", "Straßenlaterne"),
        ("double lamp", "Double lamp", "Doppellampe"),
        ("gas lamp", "Gas lamp", "Gaslaterne"),
        ("floodlight", "Floodlight mast", "Flutlichtmast"),
        ("lantern", "Lantern on a post", "Laterne am Pfahl"),
        ("wall lamp", "Wall lamp", "Wandlampe"),
        ("yard lamp", "Yard lamp", "Hoflampe"),
        ("searchlight", "Searchlight", "Suchscheinwerfer"),
        ("clock", "Platform clock", "Bahnsteiguhr"))]


def page_d8():
    return [row("sign", (key,), key, en, de) for key, en, de in (
        ("speed", "Speed board", "Geschwindigkeitstafel"),
        ("whistle", "Whistle board", "Pfeiftafel"),
        ("stopboard", "Stop board", "Haltetafel"),
        ("km", "Kilometre post", "Kilometerstein"),
        ("station", "Station name board", "Stationsschild"),
        ("warning", "Warning sign", "Warnschild"),
        ("direction", "Direction sign", "Richtungsschild"),
        ("notice", "Notice board", "Anschlagtafel"),
        ("boundary", "Boundary post", "Grenzpfahl"))]


def draw_people(cv, v):
    for i, x in enumerate((8, 14, 21, 26)):
        if v == 1 and i == 3:
            rect(cv, 24, 27, 28, 31, DKBROWN)  # a suitcase
            continue
        draw_person(cv, x, (LRED, LBLUE, YELLOW, LGREEN)[i], i % 2)


def draw_signalbox(cv, wall, kind):
    if kind == 2:
        rect(cv, 10, 10, 21, 31, wall)
        rect(cv, 8, 4, 23, 9, WINL1)
        for x in range(8, 24, 3):
            rect(cv, x, 4, x, 9, WHITE)
        tri(cv, 15, 0, 9, 4, SLATE)
        rect(cv, 14, 26, 17, 31, DKBROWN)
        return
    rect(cv, 4, 24, 27, 31, wall)
    rect(cv, 4, 17, 27, 23, WINL1)
    for x in range(4, 28, 3):
        rect(cv, x, 17, x, 23, WHITE)
    tri(cv, 15, 10, 14, 7, SLATE if kind == 0 else ROOF)
    rect(cv, 24, 25, 26, 31, DKBROWN)
    if kind == 1:
        for x in range(5, 27, 3):
            rect(cv, x, 25, x, 31, DKBROWN)


def draw_lighthouse(cv):
    poly(cv, [(12, 4), (19, 4), (21, 31), (10, 31)], WHITE)
    for y in (10, 18, 26):
        poly(cv, [(11, y), (20, y), (20, y + 3), (11, y + 3)], LRED)
    rect(cv, 12, 0, 19, 3, WINL1)
    rect(cv, 11, -1, 20, -1, DGREY)


PAGES = {0xC5: page_c5, 0xC7: page_c7, 0xC8: page_c8, 0xC9: page_c9, 0xCA: page_ca,
         0xCB: page_cb, 0xCC: page_cc, 0xCD: page_cd, 0xCE: page_ce, 0xCF: page_cf,
         0xD0: page_d0, 0xD1: page_d1, 0xD2: page_d2, 0xD3: page_d3, 0xD4: page_d4,
         0xD5: page_d5, 0xD6: page_d6, 0xD7: page_d7, 0xD8: page_d8}

# Motions of the animated symbols (by animation table): the still picture is the row's own, the
# motion is drawn over it in the rows the table redraws.
MOTION = {0: "lamps", 3: "sails", 5: "sails", 6: "fountain", 7: "crane", 10: "crane",
          11: "crane", 12: "crane", 13: "crane", 14: "wheel", 15: "fountain", 17: "fountain",
          18: "smoke", 19: "smoke", 20: "lamps", 21: "lamps", 22: "lamps", 23: "flag",
          24: "crane", 25: "flag", 26: "flag", 27: "flag", 28: "lamps", 29: "lamps",
          30: "crane", 38: "wheel", 39: "smoke", 41: "lamps", 42: "lamps", 43: "fountain",
          44: "flag", 45: "lamps"}


_TABLE = None


def table():
    """{page: [row, ...]} for every page, each exactly as long as the page."""
    global _TABLE
    if _TABLE is None:
        _TABLE = {}
        for page, fn in PAGES.items():
            rows = fn()
            assert len(rows) == PAGE_SIZES[page], (hex(page), len(rows), PAGE_SIZES[page])
            _TABLE[page] = rows
        _TABLE = _apply_animation_overrides(_TABLE)
    return _TABLE


# The placed symbols of the animated tables show what moves: their rows are fixed here.
ANIMATED_ROWS = {
    0xC716: ("crossing", ("warning lights", 0)), 0xC71C: ("crossing", ("warning lights", 1)),
    0xC720: ("crossing", ("warning lights", 2)), 0xC724: ("crossing", ("warning lights", 3)),
    0xCB0A: ("industry", ("crane", GBC)), 0xCB16: ("industry", ("chimney", BRICK)),
    0xCB1A: ("industry", ("chimney", STONE)), 0xCC00: ("water", ("weir", 0)),
    0xCC0E: ("water", ("waterfall", 0)), 0xCC22: ("industry", ("crane", TEAL)),
    0xCC14: ("boat", ("sailing", LRED)), 0xCC16: ("boat", ("sailing", WHITE)),
    0xCC18: ("boat", ("buoy", LRED)), 0xCC1A: ("thing", ("lighthouse", None)),
    0xCC1C: ("boat", ("buoy", WHITE)),
    0xD10A: ("thing", ("windpump", None)), 0xD154: ("thing", ("well", DKRED)),
    0xD156: ("house", (5, 0, 1)),
    0xD61C: ("thing", ("fountain", None)), 0xD620: ("thing", ("flagpole", None)),
    0xD62E: ("thing", ("carousel", LRED)),
}


def _apply_animation_overrides(tab):
    """Moves the rows the animation tables need onto their codes: each named row swaps places
    with the row that held the code, so every row stays in the table exactly once."""
    for code, (kind, params) in sorted(ANIMATED_ROWS.items()):
        page, e = code >> 8, (code & 0xFF) >> 1
        rows = tab[page]
        k = next((i for i, r in enumerate(rows) if r[0] == kind and r[1] == tuple(params)),
                 None)
        assert k is not None, hex(code)
        rows[e], rows[k] = rows[k], rows[e]
    return tab


def name_id(page, entry):
    return NAME_BASE + 100 * (page - 0xC1) + entry


def draw(cv, kind, params):
    """Draws one row's picture onto a 32 x 48 canvas."""
    p = params
    if kind == "house":
        draw_house(cv, *p)
    elif kind == "tree":
        draw_tree(cv, *p)
    elif kind == "field":
        draw_field(cv, *p)
    elif kind == "water":
        draw_water(cv, *p)
    elif kind == "boat":
        draw_boat(cv, *p)
    elif kind == "industry":
        draw_industry(cv, *p)
    elif kind == "road":
        draw_road(cv, *p)
    elif kind == "square":
        draw_square(cv, *p)
    elif kind == "bridge":
        draw_bridge(cv, *p)
    elif kind == "fence":
        draw_fence(cv, *p)
    elif kind == "thing":
        if p[0] == "lighthouse":
            draw_lighthouse(cv)
        else:
            draw_thing(cv, *p)
    elif kind == "sign":
        draw_sign(cv, *p)
    elif kind == "platform":
        draw_platform(cv, *p)
    elif kind == "roof":
        draw_roof(cv, *p)
    elif kind == "crossing":
        draw_crossing(cv, *p)
    elif kind == "public":
        draw_public(cv, *p)
    elif kind == "person":
        draw_person(cv, 16, p[1], p[0])
    elif kind == "people":
        draw_people(cv, *p)
    elif kind == "vehicle":
        draw_car(cv, p[1], p[0])
    elif kind == "signalbox":
        draw_signalbox(cv, *p)
    else:
        raise SystemExit("scenery: no drawer for %r" % kind)


# ---- the four-variant families (pages 0xC1..0xC4 share one table) -------------------------------
VARIANTS = [("Bridge", "Brücke"), ("Tunnel", "Tunnel"), ("Embankment", "Damm"),
            ("Cutting", "Einschnitt")]
SHAPE_WORDS = {0: ("horizontal", "waagrecht"), 1: ("vertical", "senkrecht"),
               2: ("diagonal, falling", "diagonal, fallend"),
               3: ("diagonal, rising", "diagonal, steigend")}
PART_WORDS = {0: ("whole", "ganz"), 1: ("first half", "erste Hälfte"),
              2: ("second half", "zweite Hälfte"), 3: ("with pier", "mit Pfeiler"),
              4: ("whole, marked", "ganz, markiert"),
              5: ("first half, marked", "erste Hälfte, markiert"),
              6: ("second half, marked", "zweite Hälfte, markiert"),
              7: ("with pier, marked", "mit Pfeiler, markiert")}


def four_variant_shape(entry):
    """The shape (0..31) that entry e of the shared table draws (None: no symbol)."""
    if entry == 1:
        return None
    return 0 if entry == 0 else (1 if entry in (2, 3) else 2 + (entry - 4) % 30)


def four_variant_names(entry):
    shape = four_variant_shape(entry)
    d, part = SHAPE_WORDS[shape % 4], PART_WORDS[shape // 4]
    return ("Structure piece, %s, %s" % (d[0], part[0]),
            "Bauwerksstück, %s, %s" % (d[1], part[1]))


C6_NAMES = [("Track end, horizontal", "Gleisende, waagrecht"),
            ("Track end, vertical", "Gleisende, senkrecht"),
            ("Track end, diagonal, falling", "Gleisende, diagonal, fallend"),
            ("Track end, diagonal, rising", "Gleisende, diagonal, steigend"),
            ("Stretchable piece, horizontal", "Dehnbares Stück, waagrecht"),
            ("Stretchable piece, vertical", "Dehnbares Stück, senkrecht"),
            ("Stretchable piece, diagonal", "Dehnbares Stück, diagonal")]


def all_names():
    """{text id: (English, German)} of every named symbol and of the four variants."""
    out = {}
    for e in range(80):
        if four_variant_shape(e) is not None:
            out[name_id(0xC1, e)] = four_variant_names(e)
    for v, (en, de) in enumerate(VARIANTS):
        out[NAME_BASE + 80 + v] = (en, de)
    for e, names in enumerate(C6_NAMES):
        out[name_id(0xC6, e)] = names
    for page, rows in table().items():
        for e, r in enumerate(rows):
            out[name_id(page, e)] = (r[3], r[4])
    return out
