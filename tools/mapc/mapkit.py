"""The canvas the map authors draw on.

A Canvas holds the ground and overlay layers (and the regions of the world
map) as characters of the shared legend (content/maps/legend.txt) and writes
them out as a map source.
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
        self.notes = []
        self.extra_legend = []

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
