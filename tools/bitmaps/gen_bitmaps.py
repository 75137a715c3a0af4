#!/usr/bin/env python3
"""Writes the bitmap files of the background-picture reader tests into <data>/bitmap_tests:

  gen_*.bmp        bitmaps of every depth the reader takes (1, 4, 8, 24, 32 bits), bottom-up and
                   top-down, rows with padding, colour tables shorter than the depth allows, and
                   files the reader must refuse (16 bits, compression, a negative width, a header
                   below 40 bytes, a cut file, a picture too large for memory)
  im*.bmp          with --magick: the same source picture written by ImageMagick with its 40- and
                   124-byte headers and as an indexed picture; the 108-byte form is made from the
                   124-byte one by dropping the last four header fields
  <name>.rgb       the pixels each readable file decodes to: top row first, 3 bytes red, green,
                   blue (for im*.bmp decoded by ImageMagick itself)
  <name>.idx       for indexed files: the palette index of every pixel, one byte each
  cases.txt        name, the reader's result, width, height, bits per pixel

Usage: gen_bitmaps.py --data <folder> [--magick <convert>]
"""
import argparse
import os
import struct
import subprocess
import sys


def header(width, height, bits, table, pixel_bytes, compression=0, size=40, planes=1):
    info = struct.pack("<IiiHHIIiiII", size, width, height, planes, bits, compression,
                       pixel_bytes, 2835, 2835, len(table), 0)
    info += bytes(max(0, size - 40))
    info = info[:size] if size < 40 else info
    offset = 14 + len(info) + 4 * len(table)
    fh = b"BM" + struct.pack("<IHHI", offset + pixel_bytes, 0, 0, offset)
    return fh + info + b"".join(struct.pack("<BBBB", c & 255, (c >> 8) & 255, (c >> 16) & 255, 0)
                                for c in table)


def row_bytes(width, bits):
    n = width * bits // 8 if bits >= 8 else ((width + 7) // 8) * bits
    return (n + 3) & ~3


def bitmap(width, height, bits, pixels, table=(), top_down=False, **kw):
    """pixels: rows from the top; colours 0xRRGGBB for 24/32 bits, indexes otherwise."""
    data = bytearray()
    rows = pixels if top_down else list(reversed(pixels))
    for r in rows:
        line = bytearray()
        if bits == 32:
            for c in r:
                line += bytes([c & 255, (c >> 8) & 255, (c >> 16) & 255, 0xAA])
        elif bits == 24:
            for c in r:
                line += bytes([c & 255, (c >> 8) & 255, (c >> 16) & 255])
        elif bits == 8:
            line += bytes(r)
        elif bits == 4:
            for i in range(0, len(r), 2):
                line.append(r[i] << 4 | (r[i + 1] if i + 1 < len(r) else 0))
        else:
            for i in range(0, len(r), 8):
                b = 0
                for k in range(8):
                    if i + k < len(r) and r[i + k]:
                        b |= 0x80 >> k
                line.append(b)
        line += bytes(row_bytes(width, bits) - len(line))
        data += line
    h = -height if top_down else height
    return header(width, h, bits, list(table), len(data), **kw) + bytes(data)


def colour(x, y, n):
    return ((x * 37 + n) & 255) << 16 | ((y * 53 + 2 * n) & 255) << 8 | ((x * y * 11 + 3 * n) & 255)


def write(folder, name, data):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--data", required=True)
    ap.add_argument("--magick")
    a = ap.parse_args()
    out = os.path.join(a.data, "bitmap_tests")
    os.makedirs(out, exist_ok=True)
    cases = []

    def readable(name, width, height, bits, pixels, table=(), top_down=False, **kw):
        write(out, name + ".bmp", bitmap(width, height, bits, pixels, table, top_down, **kw))
        if bits >= 24:
            rgb = [c for r in pixels for c in r]
        else:
            idx = [i for r in pixels for i in r]
            write(out, name + ".idx", bytes(idx))
            rgb = [table[i] if i < len(table) else 0 for i in idx]
        write(out, name + ".rgb", b"".join(bytes([(c >> 16) & 255, (c >> 8) & 255, c & 255])
                                           for c in rgb))
        cases.append((name, 0, width, height, bits))

    # 24 and 32 bits, 7 wide (rows of 21 bytes padded to 24), bottom-up and top-down
    p7 = [[colour(x, y, 1) for x in range(7)] for y in range(5)]
    readable("gen_24", 7, 5, 24, p7)
    readable("gen_24td", 7, 5, 24, p7, top_down=True)
    readable("gen_32", 7, 5, 32, p7)
    readable("gen_32td", 7, 5, 32, p7, top_down=True)
    # 8 bits: 20 colours used, one pixel of index 30 (black, stored as 30 in mode 4)
    t20 = [colour(i, 3, 5) for i in range(20)]
    p8 = [[(x + 3 * y) % 20 for x in range(9)] for y in range(4)]
    p8[1][4] = 30
    readable("gen_8", 9, 4, 8, p8, t20)
    # 8 bits with no count: 256 table entries ahead of the pixels
    t256 = [colour(i, i, 7) for i in range(256)]
    readable("gen_8full", 6, 3, 8, [[(x * 40 + y * 7) % 256 for x in range(6)] for y in range(3)],
             t256, top_down=True)
    # 4 bits, 10 wide: 5 data bytes and 3 padding bytes a row; 12 colours
    t12 = [colour(i, 9, 2) for i in range(12)]
    readable("gen_4", 10, 3, 4, [[(x + y) % 14 for x in range(10)] for y in range(3)], t12)
    # 1 bit, 13 wide (2 data bytes, 2 padding)
    readable("gen_1", 13, 4, 1, [[(x ^ y) & 1 for x in range(13)] for y in range(4)],
             [0x102030, 0xF0E0D0])
    # a 124-byte header with an 8-bit table: the table follows the longer header
    readable("gen_v5_8", 5, 2, 8, [[0, 1, 2, 3, 4], [4, 3, 2, 1, 0]], t20[:5], size=124)

    def refused(name, data, result):
        write(out, name + ".bmp", data)
        cases.append((name, result, 0, 0, 0))

    refused("gen_16", bitmap(4, 2, 24, [[1] * 4] * 2)[:28] + struct.pack("<H", 16) +
            bitmap(4, 2, 24, [[1] * 4] * 2)[30:], 3)
    refused("gen_rle", bitmap(4, 2, 8, [[1] * 4] * 2, t20, compression=1), 3)
    refused("gen_negw", bitmap(4, 2, 24, [[1] * 4] * 2)[:18] + struct.pack("<i", -4) +
            bitmap(4, 2, 24, [[1] * 4] * 2)[22:], 3)
    refused("gen_planes", bitmap(4, 2, 24, [[1] * 4] * 2, planes=2), 3)
    refused("gen_hdr30", bitmap(4, 2, 24, [[1] * 4] * 2)[:14] + struct.pack("<I", 30) +
            bitmap(4, 2, 24, [[1] * 4] * 2)[18:], 3)
    refused("gen_short", bitmap(7, 5, 24, p7)[:-10], 2)
    refused("gen_shorthead", bitmap(7, 5, 24, p7)[:40], 2)
    refused("gen_shorttable", header(4, 2, 8, t20, 8)[:80], 2)
    # 70000 x 70000 at 32 bits is more than the reader keeps (the size needs 64 bits)
    refused("gen_huge", header(70000, 70000, 32, [], 0), 4)
    # a colour count of four thousand million in a short file: read error, not an allocation
    big = bytearray(bitmap(4, 2, 8, [[1] * 4] * 2, t20))
    struct.pack_into("<I", big, 46, 0xFFFFFFF0)
    refused("gen_manycolours", bytes(big), 2)

    if a.magick:
        source = os.path.join(out, "source.ppm")
        w, h = 23, 9
        with open(source, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (w, h))
            for y in range(h):
                for x in range(w):
                    c = colour(x, y, 11)
                    f.write(bytes([(c >> 16) & 255, (c >> 8) & 255, c & 255]))
        runs = [("im40", ["bmp3:"]), ("im124", ["bmp:"]), ("im40p", ["-colors", "12", "-type",
                                                                    "Palette", "bmp3:"])]
        for name, args in runs:
            target = os.path.join(out, name + ".bmp")
            subprocess.run([a.magick, source] + args[:-1] + [args[-1] + target], check=True)
        # the 108-byte header form from the 124-byte one
        data = bytearray(open(os.path.join(out, "im124.bmp"), "rb").read())
        assert struct.unpack_from("<I", data, 14)[0] == 124
        data108 = data[:14 + 108] + data[14 + 124:]
        struct.pack_into("<I", data108, 14, 108)
        struct.pack_into("<I", data108, 10, struct.unpack_from("<I", data, 10)[0] - 16)
        struct.pack_into("<I", data108, 2, len(data108))
        write(out, "im108.bmp", bytes(data108))
        for name in ("im40", "im124", "im108", "im40p"):
            bmp = os.path.join(out, name + ".bmp")
            subprocess.run([a.magick, bmp, "-depth", "8", "rgb:" + os.path.join(out, name + ".rgb")],
                           check=True)
            bits = struct.unpack_from("<H", open(bmp, "rb").read(), 28)[0]
            cases.append((name, 0, w, h, bits))
        os.remove(source)
        # The generator's own files decode in ImageMagick to what cases.txt expects (gen_8 holds
        # an index past its table, which ImageMagick refuses).
        for name, result, _, _, _ in cases:
            if not name.startswith("gen_") or result or name == "gen_8":
                continue
            decoded = os.path.join(out, name + ".im.rgb")
            subprocess.run([a.magick, os.path.join(out, name + ".bmp"), "-depth", "8",
                            "rgb:" + decoded], check=True)
            same = open(decoded, "rb").read() == open(os.path.join(out, name + ".rgb"), "rb").read()
            os.remove(decoded)
            assert same, name + ": ImageMagick decodes it otherwise"

    with open(os.path.join(out, "cases.txt"), "w", newline="\n") as f:
        f.write("# name, result, width, height, bits per pixel\n")
        for c in cases:
            f.write("%s %u %u %u %u\n" % c)


if __name__ == "__main__":
    sys.exit(main())
