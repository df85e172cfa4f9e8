#!/usr/bin/env python3
"""Render every map as a review PNG with its people, treasure and markers.

    render.py DATA_DIR OUT_DIR [--art ART_DIR] [--scale N] [--only NNNN,..]
              [--crop X0,Y0,X1,Y1] [--regions]

With --art, ART_DIR/PNG_201.png (map tiles) and PNG_200.png (characters) are
used; otherwise every tile is a flat colour (blocking tiles darker) and people
are dots. Cell size is 32 / N pixels (default N = 4, i.e. 8 pixels; the world
map at least 8 unless --only names it). --crop draws only the cells
X0 <= x < X1, Y0 <= y < Y1 (for a close look at part of a big map).
--regions tints every cell of a map with a region layer by the encounter row
it draws (the world map: which monsters meet the party where).
"""
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
sys.path.insert(0, os.path.join(ROOT, 'tools', 'textgen'))
sys.path.insert(0, HERE)
import worldgen  # noqa: E402
import mapc  # noqa: E402


def read_png(path):
    """Decode an 8-bit RGB/RGBA non-interlaced PNG -> (w, h, rows of RGB tuples)."""
    with open(path, 'rb') as f:
        data = f.read()
    pos, idat, w = 8, b'', 0
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b'IHDR':
            w, h, depth, ctype = struct.unpack('>IIBB', body[:10])
            if depth != 8 or ctype not in (2, 6):
                raise ValueError('only 8-bit RGB or RGBA pictures')
            bpp = 3 if ctype == 2 else 4
        elif kind == b'IDAT':
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(h):
        ft = raw[i]; line = bytearray(raw[i + 1:i + 1 + stride]); i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if ft == 1: line[x] = (line[x] + a) & 255
            elif ft == 2: line[x] = (line[x] + b) & 255
            elif ft == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif ft == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[x] = (line[x] + pr) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(w)])
        prev = line
    return w, h, rows


def flat(v):
    base = {1: (90, 170, 70), 2: (220, 200, 130), 3: (30, 110, 40), 4: (120, 150, 70),
            5: (235, 240, 250), 8: (40, 70, 170), 9: (110, 100, 90), 7: (0, 0, 0),
            18: (20, 20, 50), 11: (70, 60, 50), 10: (70, 120, 220)}
    if v in base:
        return base[v]
    r, g, b = (v * 53) % 200 + 40, (v * 97) % 200 + 40, (v * 151) % 200 + 40
    if v % 16 >= 8:
        r, g, b = r // 2, g // 2, b // 2
    return (r, g, b)


def sheet_cell(sheet, n, scale):
    w, h, rows = sheet
    sx, sy = (n % 16) * 32, (n // 16) * 32
    c = 32 // scale
    return [[rows[sy + y * scale][sx + x * scale] for x in range(c)] for y in range(c)]


def flat_cell(v, c, transparent):
    col = flat(v)
    return [[(None if transparent and (x + y) % 3 else col) for x in range(c)] for y in range(c)]


# Tints of the encounter regions 0-9 (sea, then the islands in story order).
REGION_TINTS = [(40, 60, 200), (255, 255, 255), (255, 200, 0), (255, 120, 0), (255, 0, 0),
                (200, 0, 200), (120, 0, 255), (0, 0, 0), (0, 200, 120), (0, 255, 255)]


def render(m, people, out, tiles=None, chars=None, scale=4, crop=None, regions=False):
    """Whole cells are composited once per distinct (ground, overlay, figure)
    and cached as byte rows, so even the full-size world draws in seconds."""
    c = 32 // scale
    x0, y0, x1, y1 = crop or (0, 0, m['width'], m['height'])
    x1, y1 = min(x1, m['width']), min(y1, m['height'])
    pics = {}

    def picture(v, sheet, transparent):
        key = (id(sheet), v, transparent)
        if key not in pics:
            if sheet is None:
                pics[key] = flat_cell(v, c, transparent)
            else:
                p = sheet_cell(sheet, v, scale)
                if transparent:
                    p = [[None if q == (0, 0, 0) else q for q in row] for row in p]
                pics[key] = p
        return pics[key]

    who = {}
    for p in people:
        cell = (p['col'], p['row'])
        if chars is not None:
            if p['sprite'] == 96:
                v = 96 + p['facing']
            elif p['sprite'] == 244:
                v = 244
            else:
                v = p['sprite'] + p['facing'] * 2
        else:
            v = 255
        who[cell] = (v, p['visible'])
    cells = {}

    def cell_rows(g, o, fig, reg=None):
        key = (g, o, fig, reg)
        if key not in cells:
            base = [list(r) for r in picture(g, tiles, False)]
            layers = []
            if o:
                layers.append(picture(o, tiles, True))
            if fig:
                layers.append(picture(fig[0], chars, True) if chars is not None
                              else flat_cell(fig[0], c, True))
            for lay in layers:
                for y in range(c):
                    row = base[y]
                    for x, q in enumerate(lay[y]):
                        if q is not None:
                            row[x] = q
            if fig:
                col = (255, 255, 0) if fig[1] else (255, 0, 255)
                base[0] = [col] * c
                base[c - 1] = [col] * c
            if reg is not None:
                t = REGION_TINTS[reg % 10]
                base = [[tuple((a + b) // 2 for a, b in zip(q, t)) for q in row] for row in base]
            cells[key] = [bytes(v for q in row for v in q) for row in base]
        return cells[key]

    lines = []
    for y in range(y0, y1):
        row = [cell_rows(m['tiles'][y][x], m['overlay'][y][x], who.get((x, y)),
                         m['regions'][y][x] if regions and m['regions'] else None)
               for x in range(x0, x1)]
        for k in range(c):
            lines.append(b''.join(r[k] for r in row))
    write_rows(out, (x1 - x0) * c, (y1 - y0) * c, lines)


def write_rows(path, w, h, lines):
    raw = b''.join(b'\x00' + ln for ln in lines)
    def chunk(k, b):
        return struct.pack('>I', len(b)) + k + b + struct.pack('>I', zlib.crc32(k + b) & 0xffffffff)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
                + chunk(b'IDAT', zlib.compress(raw, 6)) + chunk(b'IEND', b''))


def main(argv):
    args = [a for a in argv]
    art, scale, only, crop = None, 4, None, None
    regions = '--regions' in args
    if regions:
        args.remove('--regions')
    if '--art' in args:
        i = args.index('--art'); art = args[i + 1]; del args[i:i + 2]
    if '--scale' in args:
        i = args.index('--scale'); scale = int(args[i + 1]); del args[i:i + 2]
    if '--only' in args:
        i = args.index('--only'); only = args[i + 1].split(','); del args[i:i + 2]
    if '--crop' in args:
        i = args.index('--crop'); crop = tuple(int(v) for v in args[i + 1].split(','))
        del args[i:i + 2]
    if len(args) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    data, out = args
    os.makedirs(out, exist_ok=True)
    tiles = chars = None
    if art:
        tiles = read_png(os.path.join(art, 'PNG_201.png'))
        chars = read_png(os.path.join(art, 'PNG_200.png'))
    rows = worldgen.read_map_table(ROOT)
    sets = worldgen.read_people_sets(ROOT)
    done = set()
    for r in rows:
        if r['file'] in done or (only and r['file'][:4] not in only):
            continue
        done.add(r['file'])
        with open(os.path.join(data, r['file']), 'rb') as f:
            m = mapc.decode(f.read())
        people = sets[r['peopleSet']] if r['peopleSet'] >= 1 else []
        sc = scale if r['file'] != '0000.dat' or only else max(scale, 8)
        render(m, people, os.path.join(out, r['file'][:-4] + '.png'), tiles, chars, sc, crop, regions)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
