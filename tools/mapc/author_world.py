"""The world map: 128 x 128 cells on a torus, three layers.

Continents are unions of ellipses measured with wrap-around distances, so
coasts run on across the seams; terrain comes from periodic noise.
"""
import math
from mapkit import Canvas

N = 128

# (name, region, base ground, ellipses (cx, cy, rx, ry), style)
CONTINENTS = [
    ('start island', 1, '.', [(20, 12, 20, 11), (36, 20, 8, 5)], 'green'),
    ('ord land', 2, '.', [(28, 40, 16, 12), (40, 29, 5, 4), (17, 47, 7, 4),
                          (12, 50, 4, 2), (27, 52, 5, 5), (40, 46, 6, 4)], 'hills'),
    ('south land', 3, '.', [(29, 76, 17, 17), (27, 63, 4, 4.5), (45, 100, 22, 16),
                            (55, 87, 7, 5), (22, 112, 12, 10), (36, 120, 6, 4),
                            (54, 116, 6, 5), (72, 98, 8, 3)], 'green'),
    ('rudoman land', 8, '.', [(96, 114, 20, 10), (80, 105, 5, 3.5), (112, 115, 6, 6),
                              (112, 113, 5, 5)], 'forest'),
    ('tomina land', 5, '.', [(108, 90, 10, 15), (107, 76, 5, 2.5), (113, 103, 4, 4)], 'hills'),
    ('desert', 6, ':', [(108, 46, 18, 14), (121, 52, 4, 4)], 'desert'),
    ('snow north', 6, 's', [(73, 14, 9, 7), (70, 24, 4, 3.5)], 'snow'),
    ('sage land', 6, '.', [(76, 36, 14, 6), (70, 33, 4, 3.5), (90, 29, 5, 4),
                           (79, 41, 4, 3)], 'green'),
    ('santohaim land', 6, '.', [(72, 57, 11, 12), (79, 49, 4, 3.5)], 'forest'),
    ('oman plateau', 7, '.', [(113, 18, 13, 12)], 'plateau'),
    ('key isle', 7, '.', [(47, 4, 7, 5)], 'plateau'),
    ('leaf islet', 6, '.', [(96, 6, 3, 2)], 'green'),
    ('slime islet', 9, '.', [(58, 22, 3, 2)], 'green'),
]

# forced patches after the ellipses: (x0, y0, x1, y1, ground)
PATCHES = [
    (0, 17, 6, 22, '~'),            # the bay of the start island (its ship)
    (48, 83, 50, 85, '.'),          # サビ村 pier
    (13, 118, 15, 120, '.'),        # ハラハラの街 pier
    (113, 121, 115, 123, '.'),      # ルドマン城 pier
    (96, 56, 98, 58, ':'),          # the oasis road's landing
    (63, 9, 68, 11, '~'),           # アペの村 harbour
    (72, 37, 74, 43, '~'),          # the bay below the sage land
]

# place pictures: (x, y, kind) with kind town/village/shrine/cave/tower/castle
PLACES = [
    (9, 8, 'village'), (17, 18, 'cave'), (41, 23, 'shrine'), (41, 26, 'shrine'),
    (13, 47, 'town'), (21, 39, 'tower'), (27, 56, 'shrine'), (27, 59, 'shrine'),
    (16, 117, 'town'), (51, 84, 'village'), (78, 99, 'shrine'), (78, 102, 'shrine'),
    (112, 119, 'town'), (114, 115, 'castle'), (114, 106, 'shrine'), (114, 109, 'shrine'),
    (107, 74, 'town'), (104, 92, 'cave'), (122, 52, 'town'), (97, 36, 'village'),
    (123, 16, 'shrine'), (93, 27, 'tower'), (75, 10, 'village'), (81, 34, 'shrine'),
    (70, 27, 'shrine'), (70, 30, 'shrine'), (66, 35, 'tower'), (79, 43, 'shrine'),
    (79, 46, 'shrine'), (70, 66, 'town'), (68, 64, 'castle'), (35, 92, 'village'),
    (45, 3, 'cave'),
]
LATE = [(110, 20), (110, 28)]      # entrances opened by the story


def wrapd(a, b):
    d = (a - b) % N
    return d - N if d > N // 2 else d


def noise(x, y, seed):
    v = 0.0
    for k, (a, b, ph) in enumerate([(1, 2, 0.3), (3, 1, 1.7), (2, 5, 2.9), (5, 3, 4.1),
                                    (7, 6, 0.9), (4, 9, 3.3)]):
        v += math.sin(2 * math.pi * (a * x + b * y) / N + ph + seed) / (1 + k * 0.6)
        v += math.cos(2 * math.pi * (b * x - a * y) / N + ph * 1.3 + seed) / (1 + k * 0.6)
    return v / 6.0


def world():
    m = Canvas('0000', 'フィールド', N, N, ground='~', layers=3, outside=7)
    owner = [[None] * N for _ in range(N)]
    for ci, (name, region, base, ells, style) in enumerate(CONTINENTS):
        for y in range(N):
            for x in range(N):
                for (cx, cy, rx, ry) in ells:
                    dx, dy = wrapd(x, cx) / rx, wrapd(y, cy) / ry
                    wob = 0.12 * noise(x, y, ci)
                    if dx * dx + dy * dy < 1 + wob:
                        owner[y][x] = ci
                        break
    for (x0, y0, x1, y1, g) in PATCHES:
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if g == '~':
                    owner[y][x] = None
                else:
                    # join the nearest continent
                    best = None
                    for dy in range(-3, 4):
                        for dx in range(-3, 4):
                            o = owner[(y + dy) % N][(x + dx) % N]
                            if o is not None:
                                best = o
                    owner[y][x] = best
    # ground by style
    for y in range(N):
        for x in range(N):
            ci = owner[y][x]
            if ci is None:
                m.t[y][x] = '~'
                m.r[y][x] = '0'
                continue
            name, region, base, ells, style = CONTINENTS[ci]
            m.r[y][x] = str(region)
            n1, n2 = noise(x, y, 10 + ci), noise(y, x, 20 + ci)
            g = base
            if style == 'green':
                g = 'f' if n1 > 0.35 else ('h' if n2 > 0.45 else '.')
            elif style == 'hills':
                g = 'h' if n1 > 0.3 else ('f' if n2 > 0.4 else '.')
            elif style == 'forest':
                g = 'f' if n1 > 0.15 else ('d' if n2 > 0.5 else '.')
            elif style == 'desert':
                g = 'p' if n1 > 0.45 else (':' if n2 < 0.5 else 'h')
            elif style == 'snow':
                g = 'F' if n1 > 0.3 else 's'
            elif style == 'plateau':
                g = 'd' if n1 > 0.3 else ('h' if n2 > 0.4 else '.')
            m.t[y][x] = g
    # coast ring of the airship-only lands is mountains; some inland peaks
    for y in range(N):
        for x in range(N):
            ci = owner[y][x]
            if ci is None:
                continue
            style = CONTINENTS[ci][4]
            coast = any(owner[(y + dy) % N][(x + dx) % N] is None
                        for dx in (-1, 0, 1) for dy in (-1, 0, 1))
            if style == 'plateau' and coast:
                m.t[y][x] = '^'
            elif not coast and noise(x * 2, y * 2, 40 + ci) > 0.62:
                m.t[y][x] = 'A' if style == 'snow' else ('D' if style == 'desert' else '^')
    # the lake of the plateau between its two late caves
    for y in range(23, 26):
        for x in range(106, 116):
            m.t[y][x] = '='
    # places: clear ground around them, then the pictures
    def clear(x, y, base):
        for dy in (-1, 0, 1):
            for dx in (-1, 0, 1):
                xx, yy = (x + dx) % N, (y + dy) % N
                if owner[yy][xx] is not None and m.t[yy][xx] not in '.:s':
                    m.t[yy][xx] = base
    for (x, y, kind) in PLACES:
        base = CONTINENTS[owner[y][x]][2] if owner[y][x] is not None else '.'
        if base not in '.:s':
            base = '.'
        cells = [(x, y)]
        if kind == 'town':
            cells.append((x + 1, y))
        if kind == 'tower':
            cells.append((x, y - 1))
        if kind == 'castle':
            cells += [(x + 1, y), (x, y - 1), (x + 1, y - 1)]
        for (cx, cy) in cells:
            clear(cx, cy, base)
            m.t[cy][cx] = base
        if kind == 'town':
            m.o[y][x] = '7'; m.o[y][x + 1] = '8'
        elif kind == 'village':
            m.o[y][x] = 'V'
        elif kind == 'shrine':
            m.o[y][x] = 'S'
        elif kind == 'cave':
            m.o[y][x] = 'E'
        elif kind == 'tower':
            m.o[y - 1][x] = '5'; m.o[y][x] = '6'
        elif kind == 'castle':
            m.o[y - 1][x] = '1'; m.o[y - 1][x + 1] = '2'
            m.o[y][x] = '3'; m.o[y][x + 1] = '4'
    for (x, y) in LATE:
        clear(x, y, '.')
    # keep the airship-only lands sealed by their mountain coast
    for y in range(N):
        for x in range(N):
            ci = owner[y][x]
            if ci is not None and CONTINENTS[ci][4] == 'plateau' and any(
                    owner[(y + dy) % N][(x + dx) % N] is None
                    for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                m.t[y][x] = '^'
                m.o[y][x] = '.'
    # vehicle spots and hidden spots stay plain
    for (x, y) in [(10, 9), (10, 14), (12, 46), (17, 116), (52, 85), (113, 116), (109, 75),
                   (124, 54), (96, 57), (74, 11), (67, 65), (35, 94)]:
        if m.t[y][x] not in '.':
            m.t[y][x] = '.'
        m.o[y][x] = '.'
    for (x, y) in [(29, 4), (44, 48), (31, 108), (55, 119), (107, 47), (38, 122), (96, 6)]:
        if m.t[y][x] in '^AD#=~':
            m.t[y][x] = '.'
    return m
