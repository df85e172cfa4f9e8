#!/usr/bin/env python3
"""Map compiler: text map sources -> Data/NNNN.dat map files.

    mapc.py SRC_DIR OUT_DIR

Every SRC_DIR/NNNN.txt becomes OUT_DIR/NNNN.dat. The source format is
described in content/maps/README.md; the character legend is
SRC_DIR/legend.txt plus the map's own "tile"/"over" lines.

Map file: little-endian; bytes 0-7 zero, width (i32) at 8, height (i32) at
12, bytes 16-17 zero, layer count at 18, byte 19 zero, then the layers
(regions, tiles, overlay for three layers; tiles, overlay for two), one byte
per cell, row-major.
"""
import os
import struct
import sys


class MapError(Exception):
    pass


def read_legend(path):
    legend = {'tile': {}, 'over': {}}
    with open(path, encoding='utf-8') as f:
        for n, raw in enumerate(f, 1):
            line = raw.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            add_legend_line(legend, line, f'{path}:{n}')
    return legend


def add_legend_line(legend, line, where):
    parts = line.split(' ')
    if len(parts) != 3 or parts[0] not in ('tile', 'over') or len(parts[1]) != 1:
        raise MapError(f'{where}: bad legend line "{line}"')
    value = int(parts[2])
    if not 0 <= value <= 255:
        raise MapError(f'{where}: value out of range')
    legend[parts[0]][parts[1]] = value


def parse_source(path, shared):
    """Returns dict with width, height, layers, outside, tiles, overlay,
    regions (lists of rows of ints) and the legend used."""
    legend = {'tile': dict(shared['tile']), 'over': dict(shared['over'])}
    info = {'path': path, 'width': None, 'height': None, 'layers': 2,
            'outside': None, 'title': ''}
    grids = {}
    section = None
    with open(path, encoding='utf-8') as f:
        lines = f.read().split('\n')
    for n, raw in enumerate(lines, 1):
        where = f'{path}:{n}'
        line = raw.rstrip()
        if line.startswith('[') and line.endswith(']'):
            section = line[1:-1]
            if section not in ('tiles', 'overlay', 'regions'):
                raise MapError(f'{where}: unknown section {line}')
            if section in grids:
                raise MapError(f'{where}: repeated section {line}')
            grids[section] = []
            continue
        if section is None:
            if not line or line.startswith('#'):
                if line.startswith('# ') and not info['title']:
                    info['title'] = line[2:]
                continue
            key, _, rest = line.partition(' ')
            if key == 'size':
                w, h = rest.split()
                info['width'], info['height'] = int(w), int(h)
            elif key == 'layers':
                info['layers'] = int(rest)
            elif key == 'outside':
                info['outside'] = int(rest)
            elif key in ('tile', 'over'):
                add_legend_line(legend, line, where)
            else:
                raise MapError(f'{where}: unknown header line "{line}"')
            continue
        if not line:
            continue
        grids[section].append((n, line))
    w, h = info['width'], info['height']
    if w is None:
        raise MapError(f'{path}: missing size line')
    if info['layers'] not in (2, 3):
        raise MapError(f'{path}: layers must be 2 or 3')
    needed = ['tiles', 'overlay'] + (['regions'] if info['layers'] == 3 else [])
    for sec in needed:
        if sec not in grids:
            raise MapError(f'{path}: missing [{sec}] section')
        rows = grids[sec]
        if len(rows) != h:
            raise MapError(f'{path}: [{sec}] has {len(rows)} rows, expected {h}')
        out = []
        for n, text in rows:
            if len(text) != w:
                raise MapError(f'{path}:{n}: [{sec}] row has {len(text)} cells, expected {w}')
            row = []
            for ch in text:
                if sec == 'regions':
                    if not ch.isdigit():
                        raise MapError(f'{path}:{n}: region "{ch}" is not a digit')
                    row.append(int(ch))
                else:
                    table = legend['tile' if sec == 'tiles' else 'over']
                    if ch not in table:
                        raise MapError(f'{path}:{n}: "{ch}" not in the {sec} legend')
                    row.append(table[ch])
            out.append(row)
        info[sec] = out
    if info['layers'] == 2:
        info['regions'] = None
    info['legend'] = legend
    return info


def encode(info):
    w, h = info['width'], info['height']
    head = struct.pack('<ii', 0, 0) + struct.pack('<ii', w, h) + bytes([0, 0, info['layers'], 0])
    body = b''
    order = (['regions'] if info['layers'] == 3 else []) + ['tiles', 'overlay']
    for sec in order:
        body += bytes(v for row in info[sec] for v in row)
    return head + body


def decode(data):
    """Map file bytes -> dict(width, height, layers, tiles, overlay, regions)."""
    w, h = struct.unpack_from('<ii', data, 8)
    n = data[18]
    m = {'width': w, 'height': h, 'layers': n, 'regions': None}
    off = 20
    names = ['regions', 'tiles', 'overlay'] if n == 3 else ['tiles', 'overlay']
    for name in names:
        flat = data[off:off + w * h]
        m[name] = [list(flat[r * w:(r + 1) * w]) for r in range(h)]
        off += w * h
    return m


def compile_dir(src, out):
    shared = read_legend(os.path.join(src, 'legend.txt'))
    os.makedirs(out, exist_ok=True)
    count = 0
    for name in sorted(os.listdir(src)):
        if not (name.endswith('.txt') and name[:-4].isdigit()):
            continue
        info = parse_source(os.path.join(src, name), shared)
        data = encode(info)
        target = os.path.join(out, name[:-4] + '.dat')
        old = None
        if os.path.exists(target):
            with open(target, 'rb') as f:
                old = f.read()
        if old != data:
            with open(target, 'wb') as f:
                f.write(data)
        count += 1
    return count


def main(argv):
    if len(argv) != 2:
        print('usage: mapc.py SRC_DIR OUT_DIR', file=sys.stderr)
        return 2
    try:
        compile_dir(argv[0], argv[1])
    except MapError as e:
        print(f'mapc: {e}', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
