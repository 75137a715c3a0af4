#!/usr/bin/env python3
# Tests of the symbol-set generator: two runs write the same bytes; the glyph and title files
# have the layouts the program reads; the generator's own checks refuse faulty drawings.
import importlib
import os
import re
import struct
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, '..', '..')
sys.path.insert(0, os.path.join(ROOT, 'tools', 'glyphs'))
sys.path.insert(0, os.path.join(ROOT, 'tools', 'lang'))
from generator_runs import TwoRuns, read  # noqa: E402
import langsrc  # noqa: E402
import scenery  # noqa: E402


def palette_codes():
    """Every symbol code (0xC000 and up) that a palette entry of groups 0..2 offers, with the
    four variants of the structure pieces (the palette adds 0, 256, 512 or 768)."""
    with open(os.path.join(ROOT, 'views', 'palette_tables.cpp')) as f:
        text = f.read()
    codes = set()
    for m in re.finditer(r'\{\{([^}]*)\}', text):
        for v in m.group(1).split(','):
            v = v.strip()
            if not v:
                continue
            code = int(v, 0)
            if code == 0xC000 or code < 0x4000:
                continue
            if 0xC100 <= code <= 0xC4FF:
                codes.update(code + 256 * q for q in range(4))
            else:
                codes.add(code)
    return codes


def palette_rows(group):
    """The rows of a palette group: (slot codes, caption byte) in table order."""
    with open(os.path.join(ROOT, 'views', 'palette_tables.cpp')) as f:
        text = f.read()
    text = text[text.index('kPaletteGroup%d' % group):]
    text = text[:text.index('};')]
    return [([int(v, 0) for v in m.group(1).split(',') if v.strip()], int(m.group(2), 0))
            for m in re.finditer(r'\{\{([^}]*)\},\s*(0x[0-9A-Fa-f]+)', text)]


def lang_texts(lang):
    texts = {}
    folder = os.path.join(ROOT, 'resources', 'lang', lang)
    for name in os.listdir(folder):
        with open(os.path.join(folder, name), encoding='utf-8') as f:
            for line in f:
                m = langsrc.ENTRY_RE.match(line.rstrip('\n'))
                if m:
                    texts[int(m.group(1))] = m.group(2)
    return texts


def run(out):
    import gen_glyphs
    gen_glyphs = importlib.reload(gen_glyphs)  # fresh module state for every run
    sys.argv = ['gen_glyphs.py', '--data', out, '--gen', out, '--no-sheet']
    gen_glyphs.main()
    return gen_glyphs


class Generator(TwoRuns):
    generate = staticmethod(run)

    def test_byte_identical_runs(self):
        self.assertRunsWroteTheSame(('quil.gzg', 'quil.tbd', 'symbol_tables.inc', 'quil_symbols.txt'))

    def test_glyph_file_layout(self):
        data = read(os.path.join(self.a, 'quil.gzg'))
        at = data.index(b'\x1a') + 1
        for k in range(85 + 100):
            self.assertEqual(struct.unpack_from('<HHH', data, at), (0xFFFF, 144, 0), k)
            at += 6 + 144 * 128
        self.assertEqual(at, len(data))

    def test_title_file_layout(self):
        data = read(os.path.join(self.a, 'quil.tbd'))
        at = data.index(b'\x1a') + 1
        self.assertEqual(data[at:at + 4], bytes([0x54, 0xC2, 0x44, 56]))
        count = struct.unpack_from('<H', data, at + 4)[0]
        self.assertGreaterEqual(count, 3)
        for i in range(count):
            word = at + 6 + 4 * i
            start = word + 4 + struct.unpack_from('<I', data, word)[0]
            self.assertEqual(struct.unpack_from('<HH', data, start), (192, 256), i)
            # the runs of each row fill exactly its width
            pos = start + 6
            for _ in range(256):
                x = 0
                while x < 192:
                    b = data[pos]
                    if b >= 0xC0:
                        x += data[pos + 1] + 4
                        pos += 2
                    else:
                        x += (b >> 6) + 1
                        pos += 1
                self.assertEqual(x, 192)

    def test_animation_frames_are_steps_of_one_motion(self):
        """Each multi-frame table's frames differ from its placed symbol's picture only in the rows
        the table redraws, and the motion shows more than one picture."""
        gen = self.gen
        steps = gen.animated_frame_steps()
        moving = 0
        for t, (offset, height, frames) in enumerate(gen.ANIM_TABLES):
            if len(frames) < 2:
                continue
            band = gen.anim_band(offset, height)
            allowed = set(range(band, band + 16)) if band is not None else set()
            placed = gen.anim_picture_of(t, 0).px
            pictures = {b''.join(placed)}
            for code in gen.anim_steps(frames):
                self.assertEqual(steps[code][0], t, hex(code))
                px = gen.anim_picture_of(*steps[code]).px
                changed = {y for y in range(48) if px[y] != placed[y]}
                self.assertLessEqual(changed, allowed, (t, hex(code)))
                pictures.add(b''.join(px))
            if band is not None:
                self.assertGreater(len(pictures), 1, t)
                moving += 1
        self.assertGreaterEqual(moving, 25)

    def test_checks_refuse_faulty_pieces(self):
        gen = self.gen
        tables = {}
        idx = next(i for i in range(gen.NDEF) if gen.DEFS[i] and gen.DEFS[i][0][2] != 0xFFFF)
        saved = [list(p) for p in gen.DEFS[idx]]
        try:
            gen.DEFS[idx][0][0] = 30  # x 30 with a width of more than 2 leaves the cell
            gen.DEFS[idx][0][3] = 8
            with self.assertRaises(AssertionError):
                gen.check(self.tables(gen), gen.STRIP.rows)
        finally:
            gen.DEFS[idx] = saved
        saved_entry = gen.DEFS[idx]
        try:
            gen.DEFS[idx] = [gen.ref(idx)]  # a definition referring to itself
            with self.assertRaises(SystemExit):
                gen.check(self.tables(gen), gen.STRIP.rows)
        finally:
            gen.DEFS[idx] = saved_entry

    def definition_of(self, code):
        """The definition index that a symbol code of the palette draws."""
        pages = self.gen.TABLES['pages']
        page, low = code >> 8, code & 0xFF
        if 0xC1 <= page <= 0xC4:
            v = pages[0xC1][low]
            return None if v == 0xFFFF else (v & 0x3FFF) + 32 * (page - 0xC1)
        entries = pages[min(page, 0xD8)]
        e = low if page <= 0xC5 else low >> 1
        self.assertLess(e, len(entries), hex(code))
        v = entries[e]
        return None if v == 0xFFFF else v & 0x3FFF

    def test_every_palette_symbol_is_named_and_drawn(self):
        """Each symbol code the palette offers has a drawn definition and a name in English and
        German: the scenery pages by their table row, the structure pieces by their shape and
        variant; the names in the language sources are the table's."""
        gen = self.gen
        en, de = lang_texts('en'), lang_texts('de')
        codes = palette_codes()
        self.assertGreater(len(codes), 1000)
        names = scenery.all_names()
        for code in sorted(codes):
            idx = self.definition_of(code)
            self.assertIsNotNone(idx, hex(code))
            self.assertTrue(gen.DEFS[idx], hex(code))
            page, low = code >> 8, code & 0xFF
            if 0xC1 <= page <= 0xC4:
                ids = (scenery.name_id(0xC1, low), scenery.NAME_BASE + 80 + page - 0xC1)
            else:
                ids = (scenery.name_id(page, low if page <= 0xC5 else low >> 1),)
            for i in ids:
                self.assertIn(i, names, hex(code))
                self.assertEqual(en.get(i), names[i][0], (hex(code), i))
                self.assertEqual(de.get(i), names[i][1], (hex(code), i))
        # no name without a symbol, and the manifest tells each scenery symbol by its name
        ours = {i for i in en if scenery.NAME_BASE <= i < scenery.NAME_BASE + 2400}
        self.assertEqual(ours, set(names))
        self.assertEqual(ours, {i for i in de if scenery.NAME_BASE <= i < scenery.NAME_BASE + 2400})
        manifest = read(os.path.join(self.a, 'quil_symbols.txt')).decode('utf-8')
        self.assertNotIn('plain tile', manifest)
        for page, rows in scenery.table().items():
            for e, r in enumerate(rows):
                self.assertIn(': ' + r[3], manifest, (hex(page), e))

    def test_palette_rows_are_captioned_by_every_family_they_hold(self):
        """A palette row of scenery symbols is captioned with the family of its page, and a row
        whose symbols come from two or three pages names each of their families in turn, in both
        languages (so no family hides under another's caption)."""
        en, de = lang_texts('en'), lang_texts('de')
        families = scenery.FAMILIES
        shown = set()
        for codes, caption in palette_rows(2):
            pages = sorted({c >> 8 for c in codes if (c >> 8) in families})
            if not pages:
                continue
            shown.update(pages)
            want_en = families[pages[0]][1] + ''.join(
                '; ' + families[p][1][0].lower() + families[p][1][1:] for p in pages[1:])
            want_de = '; '.join(families[p][2] for p in pages)
            text = 2000 + (caption & 0x7F)
            self.assertEqual(en.get(text), want_en, [hex(c) for c in codes])
            self.assertEqual(de.get(text), want_de, [hex(c) for c in codes])
        self.assertEqual(shown, set(families))
        for page, (number, name_en, name_de) in families.items():
            self.assertEqual((en.get(2000 + number), de.get(2000 + number)), (name_en, name_de))

    def test_element_rows_of_the_palette_are_captioned_by_their_family(self):
        """Rows of palette group 0 whose symbols draw different families of pictures (by the
        manifest's name of what the pictures show) carry different captions, so no family hides
        under another's caption; each caption exists in English and German."""
        gen = self.gen
        t = gen.TABLES
        en, de = lang_texts('en'), lang_texts('de')

        def family(code):
            s = code & 0x1FF
            if code >= 0x4000 or s < 96:
                return None
            idx = t['depot'][s] if 136 <= s <= 151 else \
                t['main'][s - 160][0] if 0 <= s - 160 < len(t['main']) else gen.NONE
            if idx == gen.NONE:
                return None
            return re.match(r'[A-Za-z -]*[A-Za-z]', gen.NOTES[idx & 0x3FFF]).group()
        captions = {}
        for codes, caption in palette_rows(0):
            names = frozenset(f for f in map(family, codes) if f)
            if not names:
                continue
            text = 2000 + (caption & 0x7F)
            self.assertTrue(en.get(text) and de.get(text), text)
            captions.setdefault(caption, set()).add(names)
        for caption, names in captions.items():
            self.assertEqual(len(names), 1, (hex(caption), names))
        self.assertIn(frozenset({'shed'}), {n for v in captions.values() for n in v})

    def test_pictures_of_a_page_differ_unless_variants(self):
        """Every row of a page draws a picture of its own, unless the table marks it as a
        look-alike of another row of that page that depicts the same thing; and each structure
        family (pages 0xC1..0xC4) draws its 32 shapes differently."""
        gen = self.gen

        def picture(idx):
            return b''.join(bytes(line) for line in gen.render_def(idx, gen.STRIP.rows).px)
        for page, rows in scenery.table().items():
            seen = {}
            for e, r in enumerate(rows):
                pixels = picture(gen.TABLES['pages'][page][e] & 0x3FFF)
                if pixels in seen:
                    other = seen[pixels]
                    what = (hex(page), e, r[3], rows[other][3])
                    self.assertEqual(scenery.LOOK_ALIKES.get((page, e)), other, what)
                    self.assertEqual(rows[other][2], r[2], what)
                seen.setdefault(pixels, e)
        for (page, e), other in scenery.LOOK_ALIKES.items():
            self.assertEqual(picture(gen.TABLES['pages'][page][e] & 0x3FFF),
                             picture(gen.TABLES['pages'][page][other] & 0x3FFF), (hex(page), e))
        for family in range(4):
            shapes = {picture(1898 + 32 * family + shape) for shape in range(32)}
            self.assertEqual(len(shapes), 32, family)

    def test_definitions_draw_the_pictures_they_were_made_from(self):
        """A symbol's pieces, placed as the program places them (a piece that shares the
        mirrored pixels of another drawn flipped in its own place), give back the picture the
        symbol was drawn from: every scenery symbol that does not move, the structure pieces,
        and stops, TP, contacts and depots in every direction."""
        gen = self.gen
        t = gen.TABLES

        def same(idx, cv):
            want = [bytes(253 if v == gen.T else v for v in row) for row in
                    (cv.merged() if isinstance(cv, gen.Dual) else cv).px]
            got = [bytes(row) for row in gen.render_def(idx, gen.STRIP.rows).px]
            self.assertEqual(got, want, (idx, gen.NOTES[idx]))
        moving = gen.animated_placed_codes()
        for page, rows in scenery.table().items():
            for e, r in enumerate(rows):
                if (page << 8 | (e if page < 0xC6 else 2 * e)) in moving:
                    continue
                cv = gen.new_canvas()
                scenery.draw(cv, r[0], r[1])
                same(t['pages'][page][e] & 0x3FFF, cv)
        for page in range(4):
            for shape in range(32):
                cv = gen.new_canvas()
                for layer in gen.structure_layers(page, shape):
                    cv.blit(layer, 0, 0)
                same(1898 + 32 * page + shape, cv)
        for d in range(8):
            p = gen.PICTURE_OF[d]   # the picture of element direction d
            for state in range(17):
                same(t['hst'][state] + d, gen.hst_picture(p, state))
            for state in range(19):
                colour = gen.STATE_COLOURS[state % len(gen.STATE_COLOURS)]
                same(t['tp'][state] + d, gen.clock_sign(p, colour, hour=state % 12))
            for form in range(12):
                for narrow in (0, 1):
                    same(t['kind10'][2 * form + narrow] + d, gen.contact_picture(form, narrow, p))
        for s in range(136, 152):
            same(t['depot'][s], gen.depot_picture(s))
        for s in range(256, 264):
            same(t['main'][s - 160][0], gen.shed_picture(s))
        for e in range(7):
            same(t['pages'][0xC6][e] & 0x3FFF, gen.page_c6_picture(e))

    def test_structure_variants_differ(self):
        """The four variants of a structure piece (pages 0xC1..0xC4) draw four different
        pictures."""
        gen = self.gen
        for e in range(80):
            if scenery.four_variant_shape(e) is None:
                continue
            pictures = set()
            for q in range(4):
                idx = self.definition_of(0xC100 + 256 * q + e)
                pictures.add(b''.join(bytes(l) for l in gen.render_def(idx, gen.STRIP.rows).px))
            self.assertEqual(len(pictures), 4, e)

    def element_definitions(self):
        """Every definition an element code can map to: signals in every aspect and group,
        contacts, stops, TP, route points, slow sections, Dwx, buffer stops, depots and sheds,
        switch points, the direction and switch-position marks and the state marks."""
        t = self.gen.TABLES
        out = set()

        def add(v, adds=(0,)):
            if v != 0xFFFF:
                out.update((v & 0x3FFF) + a for a in adds)
        for name, adds in (('kind1', (0, 8)), ('kind2', (0, 8)), ('kind3', (0, 8, 16)),
                           ('kind4a', (0,)), ('kind4b', (0,)), ('narrow1', (0, 8)),
                           ('narrow2', (0,)), ('depot', (0,)), ('rp', (0,)),
                           ('kind10', range(8)), ('hst', range(8)), ('tp', range(8)),
                           ('prell', range(8))):
            for v in t[name]:
                add(v, adds)
        for name in ('lfst', 'dwx'):
            for row in t[name]:
                add(row[0])
        for rows in (range(0, 16), range(96, 104), range(312, 336), range(344, 352)):
            for r in rows:
                add(t['main'][r][0])
        out.update(range(133, 136))
        out.update(range(384, 400))
        out.update(range(1848, 1856))
        return sorted(out)

    def doubled(self, p, cache):
        """Whether a piece's stored zoom-2 picture is just its zoom-1 pixels doubled."""
        key = tuple(p[1:12])
        if key not in cache:
            x, y, pas, w, h, flags, src, x2, y2, w2, h2, src2 = p
            rows = self.gen.STRIP.rows
            same = (w2, h2, x2, y2) == (2 * w, 2 * h, 2 * x, 2 * y)
            if same:
                half = (w2 + 7) // 8
                pic = [rows[r][src2 + half * 8:src2 + half * 8 + w2] for r in range(16)] + \
                    [rows[r][src2:src2 + w2] for r in range(16)]
                pic = pic[32 - h2:]
                one = [rows[16 - h - y % 16 + r][src:src + w] for r in range(h)]
                same = all(pic[r][c] == one[r // 2][c // 2] for r in range(h2) for c in range(w2))
            cache[key] = same
        return cache[key]

    def test_element_symbols_have_their_own_zoom2_pictures(self):
        """Every piece of every element symbol carries a stored zoom-2 picture, and no element
        symbol's zoom-2 picture is merely its zoom-1 picture doubled."""
        gen = self.gen
        defs = self.element_definitions()
        self.assertGreater(len(defs), 3000)
        cache = {}
        for idx in defs:
            parts = gen.expand(idx)
            self.assertTrue(parts, idx)
            for p in parts:
                self.assertTrue(p[5] & 0x80, (idx, gen.NOTES[idx]))
                self.assertIsNone(gen.overhang_fault(p[7], p[8], p[2], p[9], p[10], 2), idx)
            self.assertFalse(all(self.doubled(p, cache) for p in parts), (idx, gen.NOTES[idx]))

    def test_element_pictures_show_their_state_without_letters_or_numbers(self):
        """Stops, TP, route points, Dwx, slow sections, buffer stops, signals, contacts, depots
        and the ends of level changes are pictures (a stop sign, a clock, a finger post, a
        cabinet with an aerial, a speed board, a buffer stop with its lamp, a mast with its lit
        head, a contact box, a depot's building, a shed's roof on posts, a ramp or a portal): no
        letter or number is written on them, in every direction each state (a signal's every
        form and lamp group) draws a picture of its own, and so does each depot, each shed (none
        like a depot) and each end of a level change."""
        gen = self.gen
        c = gen.STATE_COLOURS
        t = gen.TABLES

        def signal(kind, narrow, group):
            def draw(d, form):
                return gen.signal_picture(kind, form, group, d, narrow)
            return draw
        # the signal tables the generator draws: kind, forms, lamp groups, narrow (a closed
        # level crossing's second phase is told apart by its lamps where they blink: see
        # test_level_crossing_phases)
        signals = [(1, range(60), 'AC', False), (2, range(60), 'AB', False),
                   (3, range(48), 'ABC', False), (4, range(24), 'A', False),
                   (4, range(24), 'C', False), (4, range(24, 48), 'C', False),
                   (1, range(6, 12), 'AC', True), (2, range(6, 12), 'B', True)]
        portals = set(range(220, 224)) | set(range(228, 232)) | set(range(240, 244)) | \
            set(range(248, 252))
        families = [  # name, states, picture of (direction, state)
            ('stop', 17, lambda d, s: gen.hst_picture(d, s)),
            ('TP', 19, lambda d, s: gen.clock_sign(d, c[s % len(c)], hour=s % 12)),
            ('narrow TP', 2, lambda d, s: gen.clock_sign(d, (gen.WHITE, gen.YELLOW)[s], True,
                                                         3 * s)),
            ('route point', 4, lambda d, s: gen.finger_post(
                d, (gen.LGREEN, gen.ORANGE, gen.LRED, gen.LBLUE)[s])),
            ('Dwx', 2, lambda d, s: gen.dwx_cabinet(d, s)),
            ('slow section', 18, lambda d, s: gen.speed_board(d, s)),
            ('buffer stop', 12, lambda d, s: gen.buffer_stop_picture(d, s)),
        ]

        def refuse(*args, **kw):
            raise AssertionError('text drawn on an element picture')
        saved = gen.Canvas.text, gen.Dual.text
        gen.Canvas.text = gen.Dual.text = refuse
        try:
            for name, states, draw in families:
                for d in range(8):
                    seen = {}
                    for state in range(states):
                        cv = draw(d, state)
                        key = b''.join(bytes(r) for r in cv.merged().px)
                        self.assertNotIn(key, seen, (name, d, state, seen.get(key)))
                        seen[key] = state
            for kind, forms, groups, narrow in signals:
                for group in groups:
                    draw = signal(kind, narrow, group)
                    for d in gen.DIR_CLASSES:
                        seen = {}
                        for form in forms:
                            key = self.picture_key(draw(d, form))
                            self.assertNotIn(key, seen, ('signal', kind, group, narrow, d, form,
                                                         seen.get(key)))
                            seen[key] = form
            for narrow in (0, 1):
                for d in range(8):
                    seen = {}
                    for form in range(12):
                        key = self.picture_key(gen.contact_picture(form, narrow, d))
                        self.assertNotIn(key, seen, ('contact', narrow, d, form, seen.get(key)))
                        seen[key] = form
            seen = {}
            for s in range(136, 152):
                key = self.picture_key(gen.depot_picture(s))
                self.assertNotIn(key, seen, ('depot', s, seen.get(key)))
                seen[key] = s
            for s in range(256, 264):
                key = self.picture_key(gen.shed_picture(s))
                self.assertNotIn(key, seen, ('shed', s, seen.get(key)))
                seen[key] = s
            # and as the tables draw them
            drawn = {}
            for s, idx in [(s, t['depot'][s]) for s in range(136, 152)] + \
                    [(s, t['main'][s - 160][0]) for s in range(256, 264)]:
                key = self.picture_key(gen.render_def(idx, gen.STRIP.rows))
                self.assertNotIn(key, drawn, ('depot or shed', s, drawn.get(key)))
                drawn[key] = s
            seen = {}
            for s in range(184, 192):
                seen[self.picture_key(gen.lower_end_picture(s - 184))] = s
            for s in list(range(208, 211)) + list(range(216, 256)):
                back, front = gen.level_end_picture(s, s in portals)
                key = self.picture_key(back) + (self.picture_key(front) if front else b'')
                self.assertNotIn(key, seen, ('level change end', s, seen.get(key)))
                seen[key] = s
            self.assertEqual(len(seen), 8 + 3 + 40)
            for idx, colour in ((133, gen.LGREEN), (134, gen.YELLOW), (135, gen.LRED)):
                gen.DEFS[idx] = None
                gen.state_mark(idx, colour, str(idx - 132))
        finally:
            gen.Canvas.text, gen.Dual.text = saved

    def test_signal_lamps_stay_as_they_are_at_night(self):
        """No signal or contact picture, at either zoom, holds a lamp colour of the kind the night
        lights whatever the state (it would light the dark lamps of every aspect), and every
        colour of a lit lamp is one the night leaves as it is (so the lamps of the state stay
        lit)."""
        gen = self.gen
        night_lit = {gen.LAMP_OFF, gen.LAMP_DIM, gen.LAMP_RED, gen.LAMP_RED2}
        lit = {gen.LIT_GREEN, gen.LIT_RED, gen.LIT_YELLOW, gen.LIT_WHITE}
        pictures = []
        for kind, forms, groups in ((1, range(60), 'AC'), (2, range(60), 'AB'),
                                    (3, range(48), 'ABC'), (4, range(48), 'C'),
                                    (4, range(24), 'A')):
            for group in groups:
                for form in forms:
                    for narrow in (False, True):
                        pictures.append(((kind, group, form, narrow),
                                         gen.signal_picture(kind, form, group, 0, narrow)))
        for form in range(12):
            for narrow in (0, 1):
                pictures.append((('contact', form, narrow),
                                 gen.contact_picture(form, narrow, 0)))
        shown, colours = set(), {}
        for what, cv in pictures:
            colours[what] = {v for one, two in cv.layers for layer in (one, two)
                             for row in layer.px for v in row}
            self.assertFalse(colours[what] & night_lit, what)
            shown |= colours[what]
        self.assertTrue(lit <= shown)

        # The colour numbers the night leaves as they are (the program's fixed colours), and the
        # ordinary ones the dark lamps are drawn in.
        def night_keeps(c):
            return 64 <= c <= 69 or 128 <= c <= 190
        dark = {gen.LAMP_DARK, gen.LAMP_SPARE, gen.RUST, gen.GREY7C}
        self.assertFalse({c for c in dark if night_keeps(c)})
        # A colour that only one state of a signal shows, or only one form of a contact group
        # (the forms differ in their lamps alone), is that of a lamp lit or dark there alone: lit
        # in a colour the night keeps, dark in one it darkens.
        lamps = set()
        signals = [((kind, form, narrow), [(kind, g, form, narrow) for g in groups])
                   for kind, forms, groups in ((1, 60, 'AC'), (2, 60, 'AB'), (3, 48, 'ABC'))
                   for form in range(forms) for narrow in (False, True)]
        signals += [((4, form, narrow), [(4, 'A', form, narrow), (4, 'C', form, narrow),
                                         (4, 'C', form + 24, narrow)])
                    for form in range(24) for narrow in (False, True)]
        signals += [(('contact', group, narrow), [('contact', form, narrow)
                                                  for form in range(3 * group, 3 * group + 3)])
                    for group in range(4) for narrow in (0, 1)]
        for what, states in signals:
            for state in states:
                only = colours[state].difference(*(colours[o] for o in states if o != state))
                for c in only:
                    self.assertTrue(night_keeps(c) or c in dark, (what, state, c))
                lamps |= {c for c in only if night_keeps(c)}
        self.assertTrue(lit <= lamps, lamps)

    def test_level_crossing_phases(self):
        """A level crossing lights no red while open. Closed, its two phases (form and form + 24):
        forms below 16 with blinking lamps light their two reds in turn, those with steady lamps
        light both and look the same in both phases; forms from 16 on light their amber lamp
        first where they have one, then the reds."""
        gen = self.gen

        def lamps(group, state):  # lit left red, right red, amber of the head
            head = gen.signal_head(4, state, group).merged().px
            lit = {(x < 4, v) for row in head for x, v in enumerate(row)}
            return ((True, gen.LIT_RED) in lit, (False, gen.LIT_RED) in lit,
                    any(v == 128 + gen.YELLOW for _, v in lit))
        for form in range(24):
            self.assertEqual(lamps('A', form)[:2], (False, False), form)
            first, second = lamps('C', form), lamps('C', form + 24)
            if form < 16 and form & 4:
                want = (True, False, False), (False, True, False)
            elif form >= 16 and form & 3 == 3:
                want = (False, False, True), (True, True, False)
            else:
                want = (True, True, False), (True, True, False)
            self.assertEqual((first, second), want, form)
            pictures = [self.picture_key(gen.signal_picture(4, form + p, 'C', 0)) for p in (0, 24)]
            self.assertEqual(pictures[0] == pictures[1], first == second, form)

    def test_track_pieces_have_their_own_zoom2_pictures(self):
        """The seven track pieces of page 0xC6 carry a stored zoom-2 picture in every piece, none
        is merely its zoom-1 picture doubled, and they draw seven different pictures at each
        zoom."""
        gen = self.gen
        entries = gen.TABLES['pages'][0xC6]
        self.assertEqual(len(entries), 7)
        cache, ones, twos = {}, set(), set()
        for e, v in enumerate(entries):
            idx = v & 0x3FFF
            parts = gen.expand(idx)
            self.assertTrue(parts, e)
            for p in parts:
                self.assertTrue(p[5] & 0x80, (e, p))
                self.assertIsNone(gen.overhang_fault(p[7], p[8], p[2], p[9], p[10], 2), (e, p))
            self.assertFalse(all(self.doubled(p, cache) for p in parts), e)
            ones.add(self.picture_key(gen.render_def(idx, gen.STRIP.rows)))
            cv = gen.page_c6_picture(e)
            twos.add(b''.join(bytes(r) for _, two in cv.layers for r in two.px))
        self.assertEqual((len(ones), len(twos)), (7, 7))

    def test_track_pieces_show_track_ends_and_stretchable_pieces(self):
        """Each track piece of page 0xC6 is track where the track renderer draws a track of its
        direction (rails and sleepers about the line through row 24, column 16 or the cell's
        diagonal, no writing): a track end has rails in its first half only and a dark end beam
        across the middle, and no red of a buffer stop; a stretchable piece has rails in both
        halves with a break between them in the middle, and a yellow double arrow beside them."""
        gen = self.gen
        lines = {0: lambda x, y: (y + 0.5 - 24, x + 0.5, 32),
                 1: lambda x, y: (x + 0.5 - 16, y + 0.5 - 16, 16),
                 2: lambda x, y: (y + 0.5 - (16 + (x + 0.5) / 2), x + 0.5, 32),
                 3: lambda x, y: (y + 0.5 - (32 - (x + 0.5) / 2), x + 0.5, 32)}

        def refuse(*args, **kw):
            raise AssertionError('text drawn on a track piece')
        saved = gen.Canvas.text, gen.Dual.text
        gen.Canvas.text = gen.Dual.text = refuse
        try:
            pictures = [gen.page_c6_picture(e) for e in range(7)]
        finally:
            gen.Canvas.text, gen.Dual.text = saved
        for e, cv in enumerate(pictures):
            end = e < 4
            direction = e if end else e - 4
            place = lines[direction]
            one = cv.merged()
            rails = [[], []]  # the rail pixels' along positions, by half of the piece
            sides = {-1: [], 1: []}  # and by rail
            sleepers = beam = arrow = 0
            for y in range(48):
                for x in range(32):
                    v = one.px[y][x]
                    if v == gen.T:
                        continue
                    a, s, length = place(x, y)
                    self.assertNotIn(v, (gen.RED, gen.LRED, gen.DKRED), (e, x, y))
                    if v == gen.YELLOW:
                        arrow += 1
                        self.assertGreaterEqual(abs(a), 4, (e, x, y))
                        continue
                    self.assertLess(abs(a), 5, (e, x, y))
                    if v == gen.GREYBC:
                        self.assertTrue(1 <= abs(a) < 3, (e, x, y))
                        rails[s >= length / 2].append(s)
                        sides[1 if a > 0 else -1].append(s)
                    elif v == gen.WOOD:
                        sleepers += 1
                    elif v == gen.GREY3C and abs(s - length / 2) <= 1.5:
                        beam += 1
            self.assertGreater(sleepers, 8, e)
            half = (15 if direction == 1 else 31) // 2
            if end:
                self.assertGreaterEqual(len(rails[0]), half, e)
                self.assertEqual(rails[1], [], e)
                self.assertGreaterEqual(beam, 6, e)
                self.assertEqual(arrow, 0, e)
            else:
                self.assertGreaterEqual(min(len(rails[0]), len(rails[1])), half, e)
                # each rail breaks off near the middle: a step of two pixels or more along it
                for side, along in sides.items():
                    near = sorted(s for s in along if abs(s - length / 2) < 4)
                    steps = [b - a for a, b in zip(near, near[1:])]
                    self.assertGreaterEqual(max(steps), 2, (e, side, near))
                self.assertGreaterEqual(arrow, 8, e)

    def picture_key(self, cv):
        """The zoom-1 pixels of a picture (of every layer of a two-zoom drawing)."""
        one = cv.merged() if isinstance(cv, self.gen.Dual) else cv
        return b''.join(bytes(r) for r in one.px)

    def scenery_definitions(self):
        """Every definition a scenery code can map to: the symbols of the pages 0xC5 and
        0xC7..0xD8, the structure pieces of 0xC1..0xC4 and the animation frames (the track pieces
        of page 0xC6 are drawn at both zooms, as the elements are)."""
        t = self.gen.TABLES
        out = set()
        for page, entries in t['pages'].items():
            if page == 0xC6:
                continue
            adds = (0, 32, 64, 96) if page == 0xC1 else (0,)
            out.update((v & 0x3FFF) + a for v in entries if v != 0xFFFF for a in adds)
        out.update(v & 0x3FFF for v in t['anim'] if v != 0xFFFF)
        return sorted(out)

    def zoom2_picture(self, p):
        """A part's stored zoom-2 picture, read back out of the strip as the program reads it."""
        x, y, pas, w, h, flags, src, x2, y2, w2, h2, src2 = p
        rows, half = self.gen.STRIP.rows, (w2 + 7) // 8 * 8
        out = []
        for r in range(h2):
            c = r + 32 - h2
            out.append(bytes(rows[c - 16][src2:src2 + w2] if c >= 16 else
                             rows[c][src2 + half:src2 + half + w2]))
        return out

    def test_scenery_symbols_have_stored_zoom2_ink(self):
        """Every scenery symbol draws its zoom-1 pieces doubled at zoom 2 and over them stored
        zoom-2 parts that carry no zoom-1 pixels: ink one zoom-2 pixel fine (outlines, cut slope
        corners, textures), so no scenery symbol is merely its zoom-1 picture doubled. The ink is
        the darken marker alone, so symbols differing only in colour share it."""
        gen = self.gen
        defs = self.scenery_definitions()
        self.assertGreater(len(defs), 1000)
        pictures, inks = set(), 0
        for idx in defs:
            parts = gen.expand(idx)
            ink = [p for p in parts if p[3] == 0 and p[4] == 0]
            self.assertTrue(ink, (idx, gen.NOTES[idx]))
            self.assertLessEqual(len(parts), 16, idx)
            for p in ink:
                self.assertTrue(p[5] & 0x80, (idx, p))
                self.assertIsNone(gen.overhang_fault(p[7], p[8], p[2], p[9], p[10], 2), (idx, p))
                self.assertIsNone(gen.overhang_fault(p[0], p[1], p[2], 0, 0, 1), (idx, p))
                pic = self.zoom2_picture(p)
                self.assertTrue(set(b''.join(pic)) <= {gen.T, gen.DARKEN}, (idx, p))
                self.assertTrue(any(v != gen.T for v in b''.join(pic)), (idx, p))
                pictures.add(p[11])
                inks += 1
            # the zoom-1 pieces keep no zoom-2 pixels of their own: they are drawn doubled
            self.assertFalse(any(p[5] & 0x180 for p in parts if p[3]), idx)
        self.assertLess(len(pictures), inks * 3 // 4)

    def test_ink_outlines_shapes_and_their_colour_changes(self):
        """The ink of a small drawing, pixel by pixel: the lower and right rim of the shape and the
        upper and left side of a change of colour inside it; a slope's step loses its corner."""
        gen = self.gen
        cv = gen.Canvas(32, 48)
        cv.rect(10, 20, 13, 21, 4)   # a 4 x 2 block of colour 4 ...
        cv.rect(12, 20, 13, 21, 2)   # ... whose right half is colour 2
        cv.set(9, 21, 4)             # and a step down to the left
        two = gen.ink_overlay(cv)
        dark = {(x, y) for y in range(96) for x in range(64) if two.px[y][x] == gen.DARKEN}
        expected = {(27, y) for y in (40, 41, 42, 43)} | {(x, 43) for x in range(18, 28)} | \
            {(24, 40), (24, 41), (24, 42), (24, 43)} | {(18, 43), (19, 43)} | {(20, 40)}
        self.assertEqual(dark, expected)

    def test_tight_boxes_cover_the_ink_without_overlap(self):
        gen = self.gen
        cases = [  # pixels set in a band, the box budget
            ([(0, 0), (63, 31)], 4), ([(0, 0), (63, 31)], 1),
            ([(x, 5) for x in range(64)] + [(3, y) for y in range(32)], 3),
            ([(x, y) for x in range(10, 30) for y in range(4, 20) if (x + y) % 5 == 0], 2),
            ([(x * 7 % 64, x * 3 % 32) for x in range(40)], 6),
        ]
        for pixels, budget in cases:
            two = gen.Canvas(64, 96)
            for x, y in pixels:
                two.px[32 + y][x] = gen.DARKEN
            boxes = gen.tight_boxes(two, 32, budget)
            self.assertLessEqual(len(boxes), budget, pixels[:3])
            for x, y in pixels:
                self.assertEqual(sum(b[0] <= x <= b[2] and b[1] <= 32 + y <= b[3] for b in boxes),
                                 1, (x, y))
        # far corners are kept apart when the budget allows it
        two = gen.Canvas(64, 96)
        two.px[32][0] = two.px[63][63] = gen.DARKEN
        self.assertEqual(len(gen.tight_boxes(two, 32, 4)), 2)

    def test_stored_zoom2_pictures_read_back(self):
        """Every stored zoom-2 picture reads back out of the strip unchanged, though short
        pictures and upper halves share their glyphs' other rows with other pieces."""
        gen = self.gen
        seen = 0
        for idx in range(gen.NDEF):
            for p in gen.DEFS[idx] or []:
                if p[2] == 0xFFFF or not p[5] & 0x80:
                    continue
                key = (p[9], p[10], b''.join(self.zoom2_picture(p)))
                pic = key[2]
                if p[5] & 1 and p[3]:
                    continue  # a mirrored zoom-1 piece stores its zoom-2 picture mirrored
                self.assertIn(key, gen.STRIP.zoom2, (idx, p))
                self.assertEqual(gen.STRIP.zoom2[key], p[11], (idx, p))
                seen += 1
        self.assertGreater(seen, 3000)

    def test_overhang_faults(self):
        """Pieces must lie where the composer draws them: within their cell's columns, in their
        own cell (passes 2..4), raised into the cell above (pass 1) or hung into the cell below
        (pass 0)."""
        fault = self.gen.overhang_fault
        cases = [  # x, y, pass, w, h, zoom, fault expected
            (0, 0, 2, 32, 16, 1, False), (0, 16, 1, 32, 16, 1, False),
            (0, -16, 0, 32, 16, 1, False), (4, 3, 4, 8, 13, 1, False),
            (0, 0, 2, 64, 32, 2, False), (0, 32, 1, 64, 32, 2, False),
            (-1, 0, 2, 8, 8, 1, True), (30, 0, 2, 3, 8, 1, True), (0, 0, 2, 65, 8, 2, True),
            (0, 10, 2, 8, 8, 1, True), (0, 24, 1, 8, 9, 1, True), (0, -4, 0, 8, 5, 1, True),
            (0, 16, 2, 8, 8, 1, True), (0, 0, 1, 8, 8, 1, True), (0, -8, 2, 8, 8, 1, True),
            (0, 32, 1, 8, 8, 1, True), (0, -17, 0, 8, 1, 1, True), (0, 40, 2, 8, 8, 2, True),
        ]
        for x, y, pas, w, h, zoom, bad in cases:
            self.assertEqual(fault(x, y, pas, w, h, zoom) is not None, bad, (x, y, pas, w, h, zoom))
        # and the generator's check refuses a drawn piece placed where it is never drawn
        gen = self.gen
        idx = next(i for i in range(gen.NDEF) if gen.DEFS[i] and gen.DEFS[i][0][2] == 2)
        saved = [list(p) for p in gen.DEFS[idx]]
        try:
            gen.DEFS[idx][0][1] = 16  # raised into the cell above but left in pass 2
            gen.DEFS[idx][0][4] = 4
            with self.assertRaises(AssertionError):
                gen.check(self.tables(gen), gen.STRIP.rows)
        finally:
            gen.DEFS[idx] = saved

    @staticmethod
    def tables(gen):
        empty = {k: [] for k in ('kind1', 'kind2', 'kind3', 'kind4a', 'kind4b', 'narrow1',
                                 'narrow2', 'depot', 'rp', 'kind10', 'hst', 'tp', 'prell',
                                 'main', 'lfst', 'dwx', 'anim')}
        empty['pages'] = {}
        return empty


if __name__ == '__main__':
    unittest.main()
