"""Flat-colour primitives and text pixel grids."""
import os
from canvas import hexc, scan_cuts, OUTLINE


def poly(cv, pts, col):
    """Even-odd scanline fill; col is a colour or a function (x, y) -> colour."""
    if not pts:
        return
    ys = [p[1] for p in pts]
    y0 = max(0, int(min(ys)))
    y1 = min(cv.h - 1, int(max(ys)) + 1)
    f = col if callable(col) else None
    for y in range(y0, y1 + 1):
        xs = scan_cuts(pts, y + 0.5)
        for k in range(0, len(xs) - 1, 2):
            xa = max(0, int(xs[k] + 0.5))
            xb = min(cv.w - 1, int(xs[k + 1] - 0.5))
            for x in range(xa, xb + 1):
                c = f(x, y) if f else col
                if c is not None:
                    cv.set(x, y, c)


def ellipse(cv, cx, cy, rx, ry, col):
    f = col if callable(col) else None
    for y in range(max(0, int(cy - ry - 1)), min(cv.h, int(cy + ry + 2))):
        for x in range(max(0, int(cx - rx - 1)), min(cv.w, int(cx + rx + 2))):
            dx = (x + 0.5 - cx) / max(rx, 0.01)
            dy = (y + 0.5 - cy) / max(ry, 0.01)
            if dx * dx + dy * dy <= 1.0:
                c = f(x, y) if f else col
                if c is not None:
                    cv.set(x, y, c)


def line(cv, x0, y0, x1, y1, col):
    x0, y0, x1, y1 = int(round(x0)), int(round(y0)), int(round(x1)), int(round(y1))
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx = 1 if x0 < x1 else -1
    sy = 1 if y0 < y1 else -1
    err = dx + dy
    while True:
        cv.set(x0, y0, col)
        if x0 == x1 and y0 == y1:
            break
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


# ---------------------------------------------------------------- grids

def load_grids(path):
    """Parse a grid file.

    Lines `X = #rrggbb` set palette keys (kept for the following grids),
    `@name` starts a grid whose rows follow until a blank line.
    `.` is always transparent. Returns {name: (rows, palette)}.
    """
    pal = {'.': None, 'o': OUTLINE}
    grids = {}
    cur = None
    with open(path, encoding='utf-8') as f:
        for raw in f:
            ln = raw.rstrip('\n')
            s = ln.strip()
            if cur is not None:
                if not s:
                    cur = None
                    continue
                grids[cur][0].append(s)
                continue
            if not s or s.startswith('#'):
                continue
            if s.startswith('@'):
                cur = s[1:].strip()
                grids[cur] = ([], dict(pal))
                continue
            if '=' in s and len(s.split('=')[0].strip()) == 1:
                k, v = s.split('=', 1)
                pal[k.strip()] = hexc(v.strip())
    return grids


def stamp(cv, grid, ox=0, oy=0, pal=None, flip=False):
    rows, gp = grid
    p = dict(gp)
    if pal:
        p.update(pal)
    for y, row in enumerate(rows):
        if flip:
            row = row[::-1]
        for x, ch in enumerate(row):
            c = p.get(ch)
            if c is not None:
                cv.set(ox + x, oy + y, c)


ART = os.path.normpath(os.path.join(os.path.dirname(__file__), '..', '..', 'content', 'art'))
