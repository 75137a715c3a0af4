#!/usr/bin/env python3
# Tests of the vehicle-graphic generator: two runs write the same bytes; "quil.fzg" has the
# layout the program reads (magic, version 0x3830, index keys ascending, the nine default sets);
# its packed pixels decode back to the drawn pictures; a faulty drawing stops the generator.
import importlib
import os
import struct
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, '..', '..')
sys.path.insert(0, os.path.join(ROOT, 'tools', 'vehicles'))
from generator_runs import TwoRuns, read  # noqa: E402


def run(out):
    import gen_vehicles
    gen_vehicles = importlib.reload(gen_vehicles)
    sys.argv = ['gen_vehicles.py', '--data', out, '--lang', os.path.join(ROOT, 'resources', 'lang')]
    gen_vehicles.main()
    return gen_vehicles


def unpack(data, at, count):
    """The packed-pixel decoder: count pixel words from data[at:]; returns them and the end."""
    out = []
    while len(out) < count:
        w = struct.unpack_from('<I', data, at)[0]
        at += 4
        if w >> 24 != 0xC0:
            out.append(w)
            continue
        n = (w & 0xFF) + 2
        if w & 0x10000:
            v = 0x80000001
        else:
            v = struct.unpack_from('<I', data, at)[0]
            at += 4
        out += [v] * n
    return out, at


class Generator(TwoRuns):
    generate = staticmethod(run)

    def test_byte_identical_runs(self):
        tests = os.path.join(self.a, 'vehicle_tests')
        names = ['quil.fzg', 'quil.fz2'] + ['vehicle_tests/' + n for n in sorted(os.listdir(tests))
                                            if os.path.isfile(os.path.join(tests, n))]
        self.assertGreater(len(names), 30)
        self.assertRunsWroteTheSame(names)

    def test_file_layout(self):
        data = read(os.path.join(self.a, 'quil.fzg'))
        at = data.index(b'\x1a') + 1
        self.assertEqual(data[at:at + 5], bytes([0x46, 0x5A, 0xC7, 0x38, 0x30]))
        at += 5
        keys = []
        while True:
            key = struct.unpack_from('<H', data, at)[0]
            if key == 0:
                break
            offset = struct.unpack_from('<I', data, at + 2)[0]
            self.assertEqual(struct.unpack_from('<H', data, at + 6 + offset)[0], key)
            keys.append(key)
            at += 6
        self.assertEqual(keys, sorted(keys))
        for key in self.gen.DEFAULT_KEYS:
            self.assertIn(key, keys)

    def test_packed_pixels_decode_to_the_drawings(self):
        g = self.gen.build_sets()[0][2][0]
        words = []
        for pic, by_column in g.areas():
            words += pic.columns() if by_column else pic.words()
        packed = self.gen.graphic_pixels(g)
        decoded, end = unpack(packed, 0, len(words))
        self.assertEqual(decoded, words)
        self.assertEqual(end, len(packed))
        # the writer rule at the run limits
        T = self.gen.T
        self.assertEqual(self.gen.pack([5] * 257), struct.pack('<II', 0xC00000FF, 5))
        self.assertEqual(self.gen.pack([T] * 258), struct.pack('<II', 0xC00100FF, T))
        self.assertEqual(unpack(self.gen.pack([7, 7, 8]), 0, 3)[0], [7, 7, 8])

    def test_zoom2_file_holds_every_library_graphic_drawn_finer(self):
        data = read(os.path.join(self.a, 'quil.fz2'))
        self.assertEqual(data[:4], b'FZX2')
        more = self.gen.program_sets()
        self.assertGreater(len(more), 30)
        wanted = {key * 16 + slot: g
                  for key, graphics in self.gen.library(self.gen.build_sets(), more)
                  for slot, g in enumerate(graphics)}
        at, found = 4, {}
        while True:
            code, offset = struct.unpack_from('<II', data, at)
            at += 8
            if code == 0:
                break
            rec = at + offset + 12  # three unused words
            rec = data.index(b'\x1a', rec) + 1
            found[code] = rec
        self.assertEqual(sorted(found), sorted(wanted))
        for code, rec in found.items():
            g = wanted[code]
            self.assertEqual(data[rec:rec + 7], b'FZG2\x03\x83\x03')
            L2, e1, e2, e3, flags = struct.unpack_from('<HHHHH', data, rec + 7)
            self.assertEqual((L2, e1, e2, e3), (2 * g.L, 2 * g.e1, 2 * g.e2, 2 * g.e3), g.name)
            self.assertEqual(flags, 0x200 | (0x100 if g.attr & self.gen.A_ENDS34 else 0))
            name_end = data.index(b'\0', rec + 17)
            self.assertEqual(data[rec + 17:name_end].decode('cp1252'), g.name)
            s1, _ = unpack(data, name_end + 1, L2 * e1)
            T = self.gen.T
            # finer detail, not doubled pixels: some 2 x 2 square of the picture is not one colour
            doubled = all(s1[y * L2 + x] == s1[(y | 1) * L2 + (x | 1)] == s1[y * L2 + (x | 1)]
                          == s1[(y | 1) * L2 + x] for y in range(0, e1, 2) for x in range(0, L2, 2))
            self.assertFalse(doubled, g.name)
            # the same shape as the zoom-1 picture: opaque where it is, give or take its edges
            one = g.s1.words()
            agree = sum((s1[y * L2 + x] == T) == (one[(y // 2) * g.L + x // 2] == T)
                        for y in range(e1) for x in range(L2))
            self.assertGreater(agree, 0.9 * L2 * e1, g.name)

    def test_top_views_stand_out_from_the_track_ground(self):
        # a vehicle on vertical track shows its top view over the dark grey ground of the track
        gen = self.gen
        for key, graphics in gen.library(gen.build_sets(), gen.program_sets()):
            for g in graphics:
                seen = [c for c in g.t1.words() if c != gen.T]
                grey = sum(c & 0xFFFFFF in (gen.DGREY, 0x3A3A3A) for c in seen)
                self.assertLess(grey, len(seen) // 2, g.name)

    def test_faulty_drawings_stop_the_generator(self):
        g = self.gen.build_sets()[0][2][0]
        g.L = 257
        with self.assertRaises(AssertionError):
            self.gen.check_graphic(g)
        g = self.gen.build_sets()[0][2][0]
        g.spans = [(38, 5, 4)]  # beyond the length
        with self.assertRaises(AssertionError):
            self.gen.check_graphic(g)


if __name__ == '__main__':
    unittest.main()
