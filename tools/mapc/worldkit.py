"""Drawing tools for the world map: a torus of N x N cells.

Shapes are given in unwrapped cell coordinates (they may reach past the
seams) and are tested against every wrapped copy of a cell, so a coast, a
range or a road runs on across the edges. Noise is periodic in N for the
same reason. Everything is deterministic.
"""
import heapq
import math

N = 128


def _hash(ix, iy, seed):
    h = (ix * 374761393 + iy * 668265263 + seed * 2147483647) & 0xffffffff
    h = ((h ^ (h >> 13)) * 1274126177) & 0xffffffff
    return ((h ^ (h >> 16)) & 0xffff) / 65535.0


def vnoise(x, y, scale, seed):
    """Value noise in [0, 1], period N (scale must divide N)."""
    per = N // scale
    fx, fy = x / scale, y / scale
    ix, iy = math.floor(fx), math.floor(fy)
    tx, ty = fx - ix, fy - iy
    tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
    a = _hash(ix % per, iy % per, seed)
    b = _hash((ix + 1) % per, iy % per, seed)
    c = _hash(ix % per, (iy + 1) % per, seed)
    d = _hash((ix + 1) % per, (iy + 1) % per, seed)
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty


def fbm(x, y, seed, scales=(32, 16, 8, 4)):
    """Fractal noise in about [-1, 1]."""
    v, tot, w = 0.0, 0.0, 1.0
    for k, s in enumerate(scales):
        v += w * (vnoise(x, y, s, seed + 101 * k) * 2 - 1)
        tot += w
        w *= 0.5
    return v / tot


def copies(x, y):
    for dy in (-N, 0, N):
        for dx in (-N, 0, N):
            yield x + dx, y + dy


def inside(poly, x, y):
    c = False
    n = len(poly)
    for i in range(n):
        x1, y1 = poly[i]
        x2, y2 = poly[(i + 1) % n]
        if (y1 > y) != (y2 > y):
            if x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                c = not c
    return c


def bbox(pts, pad=0):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad


def seg_dist(px, py, a, b):
    (x1, y1), (x2, y2) = a, b
    dx, dy = x2 - x1, y2 - y1
    L = dx * dx + dy * dy
    t = 0.0 if L == 0 else max(0.0, min(1.0, ((px - x1) * dx + (py - y1) * dy) / L))
    ex, ey = x1 + t * dx - px, y1 + t * dy - py
    return math.sqrt(ex * ex + ey * ey)


class Shape:
    """A warped polygon, ellipse or thick polyline."""

    def __init__(self, kind, pts, width=0.0, warp=2.0, seed=0, rough=0.0):
        self.kind, self.pts, self.width, self.warp, self.seed = kind, pts, width, warp, seed
        self.rough = rough
        if kind == 'ell':
            cx, cy, rx, ry = pts
            self.box = (cx - rx, cy - ry, cx + rx, cy + ry)
        else:
            self.box = bbox(pts, width)
        pad = warp * 1.5 + rough * 1.5 + 1
        b = self.box
        self.box = (b[0] - pad, b[1] - pad, b[2] + pad, b[3] + pad)

    def hit(self, x, y):
        bx0, by0, bx1, by1 = self.box
        if not any(bx0 <= cx <= bx1 and by0 <= cy <= by1 for cx, cy in copies(x + 0.5, y + 0.5)):
            return False
        wx = self.warp * fbm(x + 0.5, y + 0.5, self.seed + 1, (16, 8, 4)) if self.warp else 0
        wy = self.warp * fbm(x + 0.5, y + 0.5, self.seed + 2, (16, 8, 4)) if self.warp else 0
        if self.rough:
            wx += self.rough * fbm(x + 0.5, y + 0.5, self.seed + 3, (4, 2))
            wy += self.rough * fbm(x + 0.5, y + 0.5, self.seed + 4, (4, 2))
        bx0, by0, bx1, by1 = self.box
        for cx, cy in copies(x + 0.5, y + 0.5):
            if not (bx0 <= cx <= bx1 and by0 <= cy <= by1):
                continue
            px, py = cx + wx, cy + wy
            if self.kind == 'poly':
                if inside(self.pts, px, py):
                    return True
            elif self.kind == 'ell':
                ex, ey, rx, ry = self.pts
                if ((px - ex) / rx) ** 2 + ((py - ey) / ry) ** 2 < 1:
                    return True
            else:
                for i in range(len(self.pts) - 1):
                    if seg_dist(px, py, self.pts[i], self.pts[i + 1]) <= self.width:
                        return True
        return False


def line_cells(pts):
    """4-connected cells along a polyline (wrapped)."""
    out = []
    for i in range(len(pts) - 1):
        (x, y), (tx, ty) = pts[i], pts[i + 1]
        x, y, tx, ty = int(round(x)), int(round(y)), int(round(tx)), int(round(ty))
        out.append((x % N, y % N))
        dx, dy = abs(tx - x), abs(ty - y)
        sx, sy = (1 if tx > x else -1), (1 if ty > y else -1)
        err = dx - dy
        while (x, y) != (tx, ty):
            e2 = 2 * err
            if e2 > -dy and x != tx and (e2 < dx or y == ty or dx >= dy):
                err -= dy
                x += sx
            else:
                err += dx
                y += sy
            out.append((x % N, y % N))
    seen, res = set(), []
    for c in out:
        if c not in seen:
            seen.add(c)
            res.append(c)
    return res


def neighbours4(x, y):
    return [((x + 1) % N, y), ((x - 1) % N, y), (x, (y + 1) % N), (x, (y - 1) % N)]


def astar(start, goal, cost):
    """Cheapest 4-connected path on the torus; cost(cell) -> None when blocked."""
    def h(c):
        dx = min(abs(c[0] - goal[0]), N - abs(c[0] - goal[0]))
        dy = min(abs(c[1] - goal[1]), N - abs(c[1] - goal[1]))
        return dx + dy
    best = {start: 0}
    prev = {}
    q = [(h(start), 0, start)]
    while q:
        _, g, c = heapq.heappop(q)
        if c == goal:
            path = [c]
            while c in prev:
                c = prev[c]
                path.append(c)
            return path[::-1]
        if g > best.get(c, 1e18):
            continue
        for n in neighbours4(*c):
            k = cost(n) if n != goal else 1
            if k is None:
                continue
            ng = g + k
            if ng < best.get(n, 1e18):
                best[n] = ng
                prev[n] = c
                heapq.heappush(q, (ng + h(n), ng, n))
    return None
