"""Small drawing kit used by author.py to lay out map sources.

A Canvas holds the ground and overlay layers as characters of the shared
legend (content/maps/legend.txt), plus the people and treasure placed on it.
"""


class Canvas:
    def __init__(self, num, title, w, h, ground='.', layers=2, outside=7):
        self.num = num
        self.title = title
        self.w, self.h = w, h
        self.layers = layers
        self.outside = outside
        self.t = [[ground] * w for _ in range(h)]
        self.o = [['.'] * w for _ in range(h)]
        self.r = [['0'] * w for _ in range(h)] if layers == 3 else None
        self.people = []   # dicts, slot order
        self.notes = []
        self.extra_legend = []

    # ground
    def fill(self, x0, y0, x1, y1, ch):
        for y in range(max(0, y0), min(self.h, y1 + 1)):
            for x in range(max(0, x0), min(self.w, x1 + 1)):
                self.t[y][x] = ch

    def tile(self, x, y, ch):
        self.t[y][x] = ch

    def over(self, x, y, ch):
        self.o[y][x] = ch

    def ofill(self, x0, y0, x1, y1, ch):
        for y in range(max(0, y0), min(self.h, y1 + 1)):
            for x in range(max(0, x0), min(self.w, x1 + 1)):
                self.o[y][x] = ch

    def stamp(self, x0, y0, rows, layer='t', skip=' '):
        grid = self.t if layer == 't' else self.o
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch != skip:
                    grid[y0 + dy][x0 + dx] = ch

    def ring(self, x0, y0, x1, y1, wall, floor=None):
        """A walled rectangle (walls on its border) with an optional floor."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if x in (x0, x1) or y in (y0, y1):
                    self.t[y][x] = wall
                elif floor is not None:
                    self.t[y][x] = floor
                self.o[y][x] = '.'

    def person(self, x, y, face, sprite, dlg, shop=0, svc='talk', price=0,
               vis=1, note=''):
        self.people.append(dict(col=x, row=y, face=face, sprite=sprite,
                                dlg=dlg, shop=shop, svc=svc, price=price,
                                vis=vis, note=note))

    def border(self, ch, gaps=()):
        """Overlay ch along the edges except at the given cells."""
        for x in range(self.w):
            for y in (0, self.h - 1):
                if (x, y) not in gaps:
                    self.o[y][x] = ch
        for y in range(self.h):
            for x in (0, self.w - 1):
                if (x, y) not in gaps:
                    self.o[y][x] = ch

    def source(self):
        out = [f'# {self.num} {self.title}', f'size {self.w} {self.h}',
               f'layers {self.layers}', f'outside {self.outside}']
        out += self.extra_legend
        for n in self.notes:
            out.append(f'# {n}')
        out.append('[tiles]')
        out += [''.join(r) for r in self.t]
        out.append('[overlay]')
        out += [''.join(r) for r in self.o]
        if self.layers == 3:
            out.append('[regions]')
            out += [''.join(r) for r in self.r]
        return '\n'.join(out) + '\n'


class Rng:
    """Deterministic LCG so drafts come out identical on every run."""
    def __init__(self, seed):
        self.s = seed & 0x7fffffff

    def next(self):
        self.s = (self.s * 1103515245 + 12345) & 0x7fffffff
        return self.s >> 8

    def below(self, n):
        return self.next() % n

    def chance(self, pct):
        return self.below(100) < pct
