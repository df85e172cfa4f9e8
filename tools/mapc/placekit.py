"""Drawn layouts for places: one picture grid per map.

A layout is a list of equal rows of characters. Each character is either a
ground (it sets the tile layer) or an object (it sets the overlay layer and
stands on the ground of its neighbours, found by the most common walkable
ground around it). Beds ('b') take two cells, head above foot. A map may add
or override characters. The result is a Canvas in the shared legend.
"""
import os

from mapkit import Canvas

G, O = 'g', 'o'
BASE = {
    # ground: floors
    '.': (G, 1), '"': (G, 0), ',': (G, 32), '_': (G, 33), ':': (G, 34), ';': (G, 35),
    '+': (G, 36), '-': (G, 37), '/': (G, 38), 'm': (G, 39), 'k': (G, 52), 's': (G, 53),
    'w': (G, 54), 'y': (G, 55), 'f': (G, 64), 'e': (G, 65), 'F': (G, 66), 'g': (G, 67),
    'v': (G, 68), 'i': (G, 69), 'r': (G, 70), 'z': (G, 71), 'a': (G, 48), 'q': (G, 49),
    'x': (G, 50), 'j': (G, 51), '`': (G, 7),
    # ground: walls, roofs, water
    'W': (G, 40), 'B': (G, 41), 'L': (G, 42), 'P': (G, 43), 'R': (G, 44), 'U': (G, 45),
    'N': (G, 46), 'M': (G, 47), 'C': (G, 56), 'G': (G, 57), 'J': (G, 58), 'S': (G, 110),
    'o': (G, 8), '~': (G, 88), '^': (G, 89), '=': (G, 10),
    # objects
    'T': (O, 72), 'Y': (O, 73), 'A': (O, 74), 'h': (O, 75), '1': (O, 59), '2': (O, 60),
    '3': (O, 61), '4': (O, 62), '5': (O, 63), 'O': (O, 79), 'p': (O, 78), '%': (O, 76),
    'I': (O, 77), '[': (O, 140), ']': (O, 141), '{': (O, 142), '}': (O, 143), 'K': (O, 139),
    't': (O, 90), 'c': (O, 91), 'b': (O, 92), '#': (O, 94), 'D': (O, 95), 'X': (O, 104),
    'H': (O, 105), 'Z': (O, 106), 'E': (O, 107), 'l': (O, 108), 'n': (O, 109), '8': (O, 111),
    '@': (O, 120), '|': (O, 121), '!': (O, 122), "'": (O, 123), '*': (O, 124), '?': (O, 127),
    '<': (O, 150), '>': (O, 166), '(': (O, 158), ')': (O, 189), '9': (O, 13), '6': (O, 16),
    '7': (O, 17), 'V': (O, 161), 'u': (O, 186), 'd': (O, 187), '$': (O, 184), '&': (O, 185),
}
DOORS = {158, 189, 13, 121}        # the doors and the bars the story lifts
WALLS = {40, 41, 42, 43, 44, 45, 46, 47, 56, 57, 58, 110, 125, 126}


def read_legend():
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.normpath(os.path.join(here, '..', '..', 'content', 'maps', 'legend.txt'))
    inv = {'tile': {}, 'over': {}}
    with open(path, encoding='utf-8') as f:
        for line in f:
            if not line.strip() or line.startswith('#'):
                continue
            kind, ch, v = line.rstrip('\n').split(' ')
            inv[kind].setdefault(int(v), ch)
    return inv


LEGEND = read_legend()
SPARE = '¤¦§©®°±µ¶·¹²³¼½¾×ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏ'


def build(num, title, rows, ground='.', outside=1, extra=None, layers=2):
    pal = dict(BASE)
    pal.update(extra or {})
    h, w = len(rows), len(rows[0])
    for i, r in enumerate(rows):
        if len(r) != w:
            raise ValueError(f'{num} {title}: row {i} is {len(r)} wide, not {w}')
    gval = [[None] * w for _ in range(h)]
    oval = [[0] * w for _ in range(h)]
    for y, r in enumerate(rows):
        for x, ch in enumerate(r):
            if ch not in pal:
                raise ValueError(f'{num} {title}: unknown character {ch!r} at ({x},{y})')
            layer, v = pal[ch]
            if layer == G:
                gval[y][x] = v
            else:
                oval[y][x] = v
    # beds: a head with its foot below
    for y in range(h - 1):
        for x in range(w):
            if oval[y][x] == 92 and rows[y + 1][x] == 'b' and oval[y + 1][x] == 92:
                oval[y + 1][x] = 93
    # doors (and bars) stand in a doorway when walls flank them
    for y in range(h):
        for x in range(w):
            if oval[y][x] in DOORS and gval[y][x] is None:
                lr = [gval[y][x + d] for d in (-1, 1) if 0 <= x + d < w]
                ud = [gval[y + d][x] for d in (-1, 1) if 0 <= y + d < h]
                if (len(lr) == 2 and all(v in WALLS for v in lr)) or \
                        (len(ud) == 2 and all(v in WALLS for v in ud)):
                    gval[y][x] = 38
    # objects stand on the ground around them
    default = pal[ground][1]
    for _ in range(6):
        left = False
        for y in range(h):
            for x in range(w):
                if gval[y][x] is not None:
                    continue
                near = {}
                for rad in ((0, -1), (-1, 0), (1, 0), (0, 1)), ((-1, -1), (1, -1), (-1, 1), (1, 1)):
                    for dx, dy in rad:
                        a, b = x + dx, y + dy
                        if 0 <= a < w and 0 <= b < h:
                            v = gval[b][a]
                            if v is not None and v % 16 < 8 and v not in (7, 38):
                                near[v] = near.get(v, 0) + 1
                    if near:
                        break
                if near:
                    gval[y][x] = max(near, key=lambda v: near[v])
                else:
                    left = True
        if not left:
            break
    m = Canvas(num, title, w, h, ground='.', outside=outside, layers=layers)
    extra_t, extra_o = {}, {}
    spare = iter(SPARE)

    def ch_of(kind, v, extras):
        if v in LEGEND[kind]:
            return LEGEND[kind][v]
        if v not in extras:
            c = next(spare)
            extras[v] = c
            m.extra_legend.append(f'{kind} {c} {v}')
        return extras[v]
    for y in range(h):
        for x in range(w):
            m.t[y][x] = ch_of('tile', gval[y][x] if gval[y][x] is not None else default, extra_t)
            m.o[y][x] = ch_of('over', oval[y][x], extra_o)
    return m
