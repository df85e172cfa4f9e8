#!/usr/bin/env python3
"""Checks the generated pictures and the tile legend.

    python3 tools/artgen/check.py DIR

Exits non-zero when an expected picture is missing or has the wrong size or
format, when a picture is not what the game can cut (sheets 512×512), when an
enemy picture does not fit the battle screen at its scale, or when the legend
puts a walkable tile in the blocking half of the tile sheet or the other way round.
Every event picture named by content/scenes/table.txt (CG 301–395, 400–458)
must exist at 640×480, and the quick painter of the event pictures must paint
exactly what the plain painter paints.
"""
import os
import re
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LEGEND = os.path.normpath(os.path.join(HERE, '..', '..', 'content', 'art', 'LEGEND.md'))
sys.path.insert(0, HERE)
from contact import SCALES  # noqa: E402

# (file, width, height, colour type) — None means any size
EXPECTED = [('PNG_200.png', 512, 512, 2), ('PNG_201.png', 512, 512, 2),
            ('CG_300.png', 640, 480, 2), ('CG_459.png', 640, 480, 2), ('ICON_1.png', 64, 64, 6)]
EXPECTED += [('TEKI_%d.png' % (1000 + i), None, None, 2) for i in range(73)]


def scene_pictures():
    """The event pictures every scene of content/scenes/table.txt needs."""
    path = os.path.normpath(os.path.join(HERE, '..', '..', 'content', 'scenes', 'table.txt'))
    ids = set()
    with open(path, encoding='utf-8') as f:
        for ln in f:
            s = ln.strip()
            if s and not s.startswith('#'):
                n, a, b = (int(v) for v in s.split()[:3])
                base = 300 if n < 27 else 400
                ids.update(range(base + a, base + b + 1))
    return sorted(ids)


EXPECTED += [('CG_%d.png' % i, 640, 480, 2) for i in scene_pictures()]


def png_header(path):
    with open(path, 'rb') as f:
        head = f.read(33)
    if len(head) < 33 or head[:8] != b'\x89PNG\r\n\x1a\n' or head[12:16] != b'IHDR':
        return None
    w, h, depth, ctype, _, _, interlace = struct.unpack('>IIBBBBB', head[16:29])
    return w, h, depth, ctype, interlace


def check_files(d):
    errors = []
    for name, w, h, ctype in EXPECTED:
        p = os.path.join(d, name)
        if not os.path.exists(p):
            errors.append('missing: ' + name)
            continue
        hd = png_header(p)
        if hd is None:
            errors.append('not a PNG: ' + name)
            continue
        pw, ph, depth, pct, interlace = hd
        if depth != 8 or pct != ctype or interlace:
            errors.append('%s: depth %d colour type %d (want 8-bit type %d)' % (name, depth, pct, ctype))
        if w is not None and (pw, ph) != (w, h):
            errors.append('%s: %dx%d, want %dx%d' % (name, pw, ph, w, h))
        if name.startswith('TEKI_'):
            i = int(name[5:9]) - 1000
            s = SCALES[i]
            if int(ph * s) > 330 or int(pw * s) > 640 or pw < 8 or ph < 8:
                errors.append('%s: %dx%d at scale %.1f does not fit the battle screen' % (name, pw, ph, s))
    return errors


def legend_tiles(path=LEGEND):
    """Return [(index, walkable)] for every tile the legend lists for sheet 201."""
    rows = []
    section = None
    heading = ''
    cols = None
    with open(path, encoding='utf-8') as f:
        for ln in f:
            ln = ln.rstrip('\n')
            if ln.startswith('## '):
                section = ln[3:]
                continue
            if ln.startswith('### '):
                heading = ln[4:]
                cols = None
                continue
            if not section or not section.startswith('Map tile sheet') or not ln.startswith('|'):
                continue
            cells = [c.strip() for c in ln.strip('|').split('|')]
            if cells[0] == 'v':
                cols = cells
                continue
            if cols is None or set(cells[0]) <= set('-'):
                continue
            if 'walk' in cols:
                walk = cells[cols.index('walk')]
            elif 'walkable' in heading:
                walk = 'walkable'
            elif 'blocking' in heading:
                walk = 'blocking'
            else:
                raise ValueError('no walk status for row: ' + ln)
            for v in re.findall(r'\d+', cells[0]):
                rows.append((int(v), walk == 'walkable'))
    return rows


def check_legend():
    errors = []
    seen = {}
    for v, walkable in legend_tiles():
        if not 0 <= v < 256:
            errors.append('legend: tile %d out of range' % v)
        if walkable != (v % 16 < 8):
            errors.append('legend: tile %d is %s but sits in the %s half' %
                          (v, 'walkable' if walkable else 'blocking', 'blocking' if v % 16 >= 8 else 'walkable'))
        if v in seen:
            errors.append('legend: tile %d listed twice' % v)
        seen[v] = walkable
    fixed = [1, 2, 7, 8, 11, 13, 16, 17, 18, 31, 128, 129, 130, 131, 132, 133, 139, 144, 145, 146, 147, 148,
             150, 153, 158, 160, 161, 166, 184, 185, 186, 187, 189]
    for v in fixed:
        if v not in seen:
            errors.append('legend: fixed tile %d missing' % v)
    return errors


def check_quick_painter():
    sys.path.insert(0, os.path.normpath(os.path.join(HERE, '..', '..', 'content', 'art')))
    import fast
    return [] if fast.quick_check() else ['the quick painter differs from paint.Painter']


def main():
    if len(sys.argv) != 2:
        print('usage: check.py DIR')
        return 2
    errors = check_files(sys.argv[1]) + check_legend() + check_quick_painter()
    for e in errors:
        print(e)
    print('ok' if not errors else '%d problem(s)' % len(errors))
    return 1 if errors else 0


if __name__ == '__main__':
    sys.exit(main())
