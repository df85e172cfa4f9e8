"""Layouts of caves and towers: floors carved from rock around fixed points."""
from mapkit import Canvas, Rng


def carve_room(m, cx, cy, rw, rh, floor, wall):
    x0, y0 = max(1, cx - rw // 2), max(1, cy - rh // 2)
    x1, y1 = min(m.w - 2, x0 + rw - 1), min(m.h - 2, y0 + rh - 1)
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            m.t[y][x] = floor
    return (x0, y0, x1, y1)


def carve_path(m, a, b, floor, rng, wide=False):
    (x, y), (tx, ty) = a, b
    horizontal_first = rng.chance(50)
    def dig(px, py):
        if 1 <= px < m.w - 1 and 1 <= py < m.h - 1:
            m.t[py][px] = floor
            if wide and px + 1 < m.w - 1:
                m.t[py][px + 1] = floor
    def walk_x():
        nonlocal x
        while x != tx:
            x += 1 if tx > x else -1
            dig(x, y)
    def walk_y():
        nonlocal y
        while y != ty:
            y += 1 if ty > y else -1
            dig(x, y)
    dig(x, y)
    if horizontal_first:
        walk_x(); walk_y()
    else:
        walk_y(); walk_x()


def floor_map(num, title, w, h, points, treasure, seed, floor='a', wall='C',
              outside=7, rooms=4, extra_floor=None):
    """A dungeon floor: every point of `points` gets a room; rooms are chained
    by corridors; a few more rooms branch off. Returns (canvas, room cells)
    with `treasure` chest cells chosen in rooms (corners, off the paths)."""
    m = Canvas(num, title, w, h, ground=wall, outside=outside)
    rng = Rng(seed)
    pts = list(points)
    for _ in range(rooms):
        pts.append((2 + rng.below(w - 4), 2 + rng.below(h - 4)))
    boxes = []
    for i, (px, py) in enumerate(pts):
        rw, rh = 3 + rng.below(4), 3 + rng.below(3)
        boxes.append(carve_room(m, px, py, rw, rh, floor, wall))
    order = list(range(len(pts)))
    for i in range(1, len(order)):
        carve_path(m, pts[order[i - 1]], pts[order[i]], floor, rng, wide=rng.chance(25))
    # treasure: room corners far from the fixed points
    fixed = set(points)
    cand = []
    for (x0, y0, x1, y1) in boxes[len(points):] + boxes[:len(points)]:
        for c in ((x0, y0), (x1, y0), (x0, y1), (x1, y1)):
            if c not in fixed and c not in cand:
                cand.append(c)
    chests = []
    for c in cand:
        if len(chests) >= treasure:
            break
        if safe_blocker(m, c[0], c[1], floor):
            chests.append(c)
            m.o[c[1]][c[0]] = 'c'
    if len(chests) < treasure:
        raise RuntimeError(f'{title}: only {len(chests)} chest spots')
    return m


def safe_blocker(m, x, y, floor):
    """True when blocking (x, y) keeps its walkable neighbours connected."""
    if m.t[y][x] != floor or m.o[y][x] != '.':
        return False
    nb = []
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        xx, yy = x + dx, y + dy
        if 0 <= xx < m.w and 0 <= yy < m.h and walk(m, xx, yy):
            nb.append((xx, yy))
    if not nb:
        return False
    # neighbours must stay connected through the 8 cells around (x, y)
    ring = [(x - 1, y - 1), (x, y - 1), (x + 1, y - 1), (x + 1, y),
            (x + 1, y + 1), (x, y + 1), (x - 1, y + 1), (x - 1, y)]
    ok = [0 <= a < m.w and 0 <= b < m.h and walk(m, a, b) for a, b in ring]
    # count separate runs of walkable cells around the ring (4-connected steps)
    runs = 0
    for i in range(8):
        if ok[i] and not ok[i - 1]:
            runs += 1
    if all(ok):
        runs = 1
    return runs == 1


def walk(m, x, y):
    t = m.t[y][x]
    return t not in 'CGJ%HBKNPMQY^#~=' and m.o[y][x] in '.<>_`;X=H'
