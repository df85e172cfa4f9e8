"""Caves and towers: floors grown from noise around the cells the story fixes.

A floor is a grid of layout characters (placekit's palette). Caves are
caverns of a noise field, smoothed, with pools and rocks; towers are an
octagon of walls split into halls, with pillars and holes to the floor
below. Then winding tunnels are dug between the fixed cells in order (a
cheapest-path search through rock, so every fixed cell is joined), chests go
into the alcoves farthest from the way, and the stairs are set. Everything
is drawn from the floor's seed, so a run always gives the same floors.
"""
import heapq

from worldkit import vnoise, _hash

# walkable layout characters of the floors
FLOORS = set('aqxjiyz_-+,67')


class Rand:
    def __init__(self, seed):
        self.s = seed & 0x7fffffff

    def below(self, n):
        self.s = (self.s * 1103515245 + 12345) & 0x7fffffff
        return (self.s >> 8) % n


def noise(x, y, seed, scales=(8, 4)):
    v, tot, w = 0.0, 0.0, 1.0
    for k, s in enumerate(scales):
        v += w * vnoise(x * 1.0, y * 1.0, s, seed + 31 * k)
        tot += w
        w *= 0.5
    return v / tot


class Floor:
    def __init__(self, w, h, wall, floor, seed):
        self.w, self.h, self.wall, self.floor, self.seed = w, h, wall, floor, seed
        self.g = [[wall] * w for _ in range(h)]
        self.rnd = Rand(seed)
        self.fixed = set()       # cells that must stay plain floor
        self.path = set()
        self.hard = set()        # walls the tunnels may not break

    def inside(self, x, y):
        return 1 <= x < self.w - 1 and 1 <= y < self.h - 1

    def walk(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h and self.g[y][x] in FLOORS

    def rows(self):
        return [''.join(r) for r in self.g]

    # ---- shapes
    def caverns(self, openness=0.5, smooth=2, scales=(8, 4)):
        for y in range(1, self.h - 1):
            for x in range(1, self.w - 1):
                if noise(x, y, self.seed, scales) > 1 - openness:
                    self.g[y][x] = self.floor
        for _ in range(smooth):
            new = [r[:] for r in self.g]
            for y in range(1, self.h - 1):
                for x in range(1, self.w - 1):
                    n = sum(1 for dy in (-1, 0, 1) for dx in (-1, 0, 1)
                            if self.g[y + dy][x + dx] == self.floor)
                    new[y][x] = self.floor if n >= 5 else self.wall
            self.g = new

    def octagon(self, outside, cut=None, rows=None):
        """A tower: an octagon of wall over the first `rows` rows; beyond it
        the given ground."""
        w, h = self.w, rows or self.h
        c = cut if cut is not None else min(w, h) // 4
        for y in range(self.h):
            for x in range(w):
                if y >= h:
                    self.g[y][x] = outside
                    continue
                d = min(x, y, w - 1 - x, h - 1 - y)
                corner = min(x + y, (w - 1 - x) + y, x + (h - 1 - y), (w - 1 - x) + (h - 1 - y))
                if d < 1 or corner < c:
                    self.g[y][x] = outside
                elif d < 2 or corner < c + 2:
                    self.g[y][x] = self.wall
                else:
                    self.g[y][x] = self.floor

    def halls(self, depth=3, door=2):
        """Split the open inside into halls with walls and doorways."""
        xs = [x for x in range(self.w) if any(self.g[y][x] == self.floor for y in range(self.h))]
        ys = [y for y in range(self.h) if any(self.g[y][x] == self.floor for x in range(self.w))]
        self._split(min(xs), min(ys), max(xs), max(ys), depth, door)

    def _split(self, x0, y0, x1, y1, depth, door):
        if depth == 0 or (x1 - x0 < 9 and y1 - y0 < 9):
            return
        vertical = (x1 - x0) >= (y1 - y0)
        if vertical:
            x = x0 + 4 + self.rnd.below(max(1, x1 - x0 - 8))
            gaps = [y0 + 1 + self.rnd.below(max(1, y1 - y0 - 1)) for _ in range(door)]
            for y in range(y0, y1 + 1):
                if self.g[y][x] == self.floor and y not in gaps:
                    self.g[y][x] = self.wall
            self._split(x0, y0, x - 1, y1, depth - 1, door)
            self._split(x + 1, y0, x1, y1, depth - 1, door)
        else:
            y = y0 + 4 + self.rnd.below(max(1, y1 - y0 - 8))
            gaps = [x0 + 1 + self.rnd.below(max(1, x1 - x0 - 1)) for _ in range(door)]
            for x in range(x0, x1 + 1):
                if self.g[y][x] == self.floor and x not in gaps:
                    self.g[y][x] = self.wall
            self._split(x0, y0, x1, y - 1, depth - 1, door)
            self._split(x0, y + 1, x1, y1, depth - 1, door)

    def blob(self, ch, share, seed, on=None, scales=(8, 4)):
        """Paint ch on open cells where a noise field is highest (share of them)."""
        on = on or self.floor
        cells = [(x, y) for y in range(self.h) for x in range(self.w) if self.g[y][x] == on]
        if not cells or share <= 0:
            return
        vals = sorted(noise(x, y, seed, scales) for (x, y) in cells)
        cut = vals[int(len(vals) * (1 - share))]
        for (x, y) in cells:
            if noise(x, y, seed, scales) > cut:
                self.g[y][x] = ch

    def colonnade(self, ch, step=4):
        """Pillars in rows where a hall is wide open."""
        for y in range(2, self.h - 2):
            for x in range(2, self.w - 2):
                if x % step == 2 and y % step == 2 and all(
                        self.g[y + dy][x + dx] == self.floor
                        for dy in (-1, 0, 1) for dx in (-1, 0, 1)):
                    self.g[y][x] = ch

    def scatter(self, ch, share, seed, on=None):
        """Single obstacles on open cells with open ground all round."""
        on = on or self.floor
        for y in range(2, self.h - 2):
            for x in range(2, self.w - 2):
                if self.g[y][x] != on or _hash(x, y, seed) >= share:
                    continue
                if all(self.g[y + dy][x + dx] == on for dy in (-1, 0, 1) for dx in (-1, 0, 1)):
                    self.g[y][x] = ch

    # ---- the ways between the fixed cells
    def dig(self, pts, wide=0.2, seed=0):
        for p in pts:
            self.fixed.add(p)
            self.g[p[1]][p[0]] = self.floor
        for a, b in zip(pts, pts[1:]):
            path = self._route(a, b, seed)
            for (x, y) in path:
                self.path.add((x, y))
                if self.g[y][x] not in FLOORS:
                    self.g[y][x] = self.floor
                if _hash(x, y, seed + 7) < wide:
                    for dx, dy in ((1, 0), (0, 1)):
                        if self.inside(x + dx, y + dy) and self.g[y + dy][x + dx] == self.wall \
                                and (x + dx, y + dy) not in self.hard:
                            self.g[y + dy][x + dx] = self.floor

    def link_caverns(self, start, least=20, seed=0):
        """Join every cavern of at least `least` cells to the ways."""
        done = self.reach(start)
        for y in range(self.h):
            for x in range(self.w):
                if self.g[y][x] == self.floor and (x, y) not in done:
                    comp = self.reach((x, y))
                    done |= comp
                    if len(comp) < least:
                        continue
                    cx = sum(c[0] for c in comp) // len(comp)
                    cy = sum(c[1] for c in comp) // len(comp)
                    mid = min(comp, key=lambda c: abs(c[0] - cx) + abs(c[1] - cy))
                    near = min(self.path or {start},
                               key=lambda c: abs(c[0] - mid[0]) + abs(c[1] - mid[1]))
                    for (a, b) in self._route(mid, near, seed):
                        if self.g[b][a] not in FLOORS:
                            self.g[b][a] = self.floor

    def _route(self, a, b, seed):
        def cost(x, y):
            if not self.inside(x, y) or (x, y) in self.hard:
                return None
            t = self.g[y][x]
            if t in FLOORS:
                return 1
            if t == self.wall:
                return 4 + int(6 * noise(x, y, seed + 5, (4, 2)))
            return 25                    # round pools and rocks, not through them
        best = {a: 0}
        prev = {}
        q = [(0, a)]
        while q:
            g, c = heapq.heappop(q)
            if c == b:
                break
            if g > best[c]:
                continue
            x, y = c
            for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                k = cost(*n) if n != b else 1
                if k is None:
                    continue
                if g + k < best.get(n, 1 << 30):
                    best[n] = g + k
                    prev[n] = c
                    heapq.heappush(q, (g + k, n))
        path, c = [b], b
        while c != a:
            c = prev[c]
            path.append(c)
        return path[::-1]

    def vault(self, gx, gy, n, inner=None, neck=None, up=True, width=None):
        """A walled chamber whose only way in is a one-cell neck at (gx, gy)
        (where a guard stands or a door is set): chests (n) along its far
        wall, or the character inner in its middle. Returns the chest cells."""
        wd = max(width or n + 2, 5)
        d = -1 if up else 1
        x0 = gx - wd // 2
        ys = [gy + d * k for k in range(2, 5)]          # the chamber's three rows
        ring_y = [gy + d, gy + d * 5]
        y_lo, y_hi = min(ys + ring_y), max(ys + ring_y)
        for y in range(y_lo, y_hi + 1):
            for x in range(x0 - 1, x0 + wd + 1):
                if not self.inside(x, y):
                    raise RuntimeError(f'vault at ({gx},{gy}) leaves the floor')
                edge = y in ring_y or x in (x0 - 1, x0 + wd)
                self.g[y][x] = self.wall if edge else self.floor
                if edge:
                    self.hard.add((x, y))
                else:
                    self.fixed.add((x, y))
        # the neck: the guard's cell and the one before the chamber
        for (x, y) in ((gx, gy), (gx, gy + d)):
            self.g[y][x] = self.floor
            self.hard.discard((x, y))
            self.fixed.add((x, y))
        for x in (gx - 1, gx + 1):
            self.g[gy][x] = self.wall
            self.hard.add((x, gy))
        if neck:
            self.g[gy + d][gx] = neck
        far = gy + d * 4
        got = []
        if n:
            xs = [x0 + (wd - n) // 2 + k for k in range(n)]
            for x in xs:
                self.g[far][x] = '$'
                got.append((x, far))
        if inner:
            self.g[gy + d * 3][gx] = inner
        return got

    def reach(self, start, blocked=()):
        seen = {start}
        todo = [start]
        while todo:
            x, y = todo.pop()
            for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if n not in seen and n not in blocked and self.walk(*n):
                    seen.add(n)
                    todo.append(n)
        return seen

    def seal_unreached(self, start):
        """Rock over caverns the ways do not reach (locked doors count as
        open), so no chest hides there."""
        keep = {}
        for y in range(self.h):
            for x in range(self.w):
                if self.g[y][x] in '()9':
                    keep[(x, y)] = self.g[y][x]
                    self.g[y][x] = self.floor
        r = self.reach(start)
        for (x, y), ch in keep.items():
            self.g[y][x] = ch
        for y in range(self.h):
            for x in range(self.w):
                if self.g[y][x] in FLOORS and (x, y) not in r:
                    self.g[y][x] = self.wall
        # pools and rocks with no way beside them sink into the rock
        for y in range(self.h):
            for x in range(self.w):
                t = self.g[y][x]
                if t != self.wall and t not in FLOORS and t not in '()9<>' and (x, y) not in keep:
                    if not any((x + dx, y + dy) in r for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                        self.g[y][x] = self.wall

    # ---- chests
    def chests(self, n, start, avoid=(), ch='$', spread=6):
        if n == 0:
            return []
        """n chests in alcoves off the ways, far from the start and apart."""
        r = self.reach(start)
        dist = self._dist(start)
        cand = []
        for (x, y) in r:
            if (x, y) in self.path or (x, y) in self.fixed or (x, y) in avoid:
                continue
            walls = sum(1 for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
                        if not self.walk(x + dx, y + dy))
            if walls >= 2 and self._safe(x, y):
                cand.append((walls * 40 + dist.get((x, y), 0), (x, y)))
        cand.sort(reverse=True)
        got = []
        for _, c in cand:
            if len(got) >= n:
                break
            if all(abs(c[0] - g[0]) + abs(c[1] - g[1]) >= spread for g in got) and self._safe(*c):
                self.g[c[1]][c[0]] = ch if isinstance(ch, str) else ch[len(got)]
                got.append(c)
        if len(got) < n and spread > 1:
            for c in got:
                self.g[c[1]][c[0]] = self.floor
            return self.chests(n, start, avoid, ch, spread - 2)
        if len(got) < n:
            # niches cut into the rock beside the way, farthest first
            for (x, y) in sorted(r, key=lambda c: -dist.get(c, 0)):
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    q = (x + dx, y + dy)
                    if len(got) >= n:
                        break
                    if not self.inside(*q) or q in self.hard or self.g[q[1]][q[0]] != self.wall:
                        continue
                    others = [(q[0] + ex, q[1] + ey) for ex, ey in ((1, 0), (-1, 0), (0, 1), (0, -1))
                              if (q[0] + ex, q[1] + ey) != (x, y)]
                    if all(not self.walk(*o) for o in others) and \
                            all(abs(q[0] - g0[0]) + abs(q[1] - g0[1]) >= 3 for g0 in got):
                        self.g[q[1]][q[0]] = ch if isinstance(ch, str) else ch[len(got)]
                        got.append(q)
        if len(got) < n:
            raise RuntimeError(f'only {len(got)} of {n} chests fit')
        return got

    def _dist(self, start):
        d = {start: 0}
        todo = [start]
        i = 0
        while i < len(todo):
            x, y = todo[i]
            i += 1
            for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if n not in d and self.walk(*n):
                    d[n] = d[(x, y)] + 1
                    todo.append(n)
        return d

    def _safe(self, x, y):
        """Blocking (x, y) keeps its open neighbours joined round it."""
        if not self.walk(x, y):
            return False
        ring = [(x - 1, y - 1), (x, y - 1), (x + 1, y - 1), (x + 1, y), (x + 1, y + 1),
                (x, y + 1), (x - 1, y + 1), (x - 1, y)]
        ok = [self.walk(*c) for c in ring]
        if not any(ok[1::2]):
            return False
        if all(ok):
            return True
        runs = sum(1 for i in range(8) if ok[i] and not ok[i - 1])
        # a run must hold an orthogonal neighbour to count as a way
        return runs == 1
