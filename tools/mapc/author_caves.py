"""The caves and towers, floor by floor (see dungeon.py for the drawing).

Each dungeon names its floors top first (as the map table lists them), the
cells the story fixes (entry, the bosses of the people sets) and the chests
of each floor's treasure table. The stairs of consecutive floors share a
cell; a boss stands in the one-cell neck of the chamber that holds what he
guards.
"""
from dungeon import Floor, Rand
from placekit import build
from author_places import (GUARD, KING, BANDIT, HENCH, SAGE, LULU, PISAKO)
from author_towns import P

G = 'g'
EXTRA = {'I': (G, 126), 'Q': (G, 125), 'L': (G, 12), '0': (G, 18)}


def links(count, w, h, seed, margin=6, avoid=()):
    r = Rand(seed)
    out = []
    apart, tries = 12, 0
    while len(out) < count:
        c = (margin + r.below(w - 2 * margin), margin + r.below(max(1, h - 2 * margin)))
        if all(abs(c[0] - o[0]) + abs(c[1] - o[1]) > apart for o in out + list(avoid)):
            out.append(c)
        tries += 1
        if tries % 200 == 0:
            apart -= 1
    return out


def finish(f, num, title, outside, ground=None):
    return build(num, title, f.rows(), ground=ground or f.floor, outside=outside, extra=EXTRA)


# ---------------------------------------------------------------- caves
CAVE_STYLES = {
    # floor, wall, pools, rocks, hot (lava), damage share, damage kind
    'earth': ('a', 'C', '=', '5', None, 0.0, '6'),
    'rock': ('q', 'C', '=', 'O', None, 0.0, '6'),
    'deep': ('q', 'C', 'L', '5', 'L', 0.04, '7'),
    'lake': ('q', 'J', '=', '5', None, 0.0, '6'),
    'abyss': ('j', 'G', '=', 'O', 'L', 0.05, '7'),
    'isle': ('j', '=', '=', '*', None, 0.0, '6'),
    'magma': ('q', 'Q', 'L', 'O', 'L', 0.08, '7'),
}


def cave_floor(num, title, w, h, seed, pts, style, outside, chests=0, vault=None,
               openness=0.46, pools=None, rocks=0.03, side=()):
    """pts: fixed cells joined in order (entry or stairs first). vault: (x, y,
    n, inner, neck) for a guarded chamber whose neck is at (x, y)."""
    fl, wall, pool, rock, hot, dmg, dmg_ch = CAVE_STYLES[style]
    f = Floor(w, h, wall, fl, seed)
    f.caverns(openness)
    if pools is None:
        pools = {'lake': 0.16, 'isle': 0.0}.get(style, 0.08)
    f.blob(pool, pools, seed + 11, scales=(16, 8) if style == 'lake' else (8, 4))
    f.scatter(rock, rocks, seed + 12)
    got = []
    if vault:
        vx, vy, n, inner, neck = vault
        got = f.vault(vx, vy, n, inner=inner, neck=neck)
    f.hard |= set(side)
    f.dig(pts, wide=0.25, seed=seed)
    f.link_caverns(pts[0], seed=seed + 3)
    for p in side:                       # people beside the way, not in it
        f.dig([pts[0], p], wide=0.0, seed=seed + 1)
    f.seal_unreached(pts[0])
    if dmg:
        f.blob(dmg_ch, dmg, seed + 13, scales=(4, 2))
        for (x, y) in f.path | f.fixed:
            if f.g[y][x] == dmg_ch and (x, y) in f.fixed:
                f.g[y][x] = fl
    got += f.chests(chests, pts[0], avoid=set(pts))
    return f


def cave(first, title, floors, entry, style_of, seed, outside=7, size=(44, 44),
         bosses=None, chests=(), gate=None, extra=None):
    """A cave of several floors. bosses: {floor index: (x, y, n chests behind)}.
    gate: (floor index, neck door) walls the way down of that floor behind a
    locked door."""
    w, h = size
    ex, ey = entry
    out_stairs = (ex, ey - 2)
    bosses = bosses or {}
    ls = links(floors - 1, w, h, seed, avoid=[entry] + [b[:2] for b in bosses.values()])
    maps = []
    for i in range(floors):
        pts = [entry, out_stairs] if i == 0 else [ls[i - 1]]
        side = (extra or {}).get(i, [])
        vault = None
        if i in bosses:
            bx, by, n = bosses[i]
            vault = (bx, by, n, None, None)
            pts.append((bx, by + 1))
            pts.append((bx, by))
            n_free = chests[i] - n
        else:
            n_free = chests[i]
        if i < floors - 1:
            if gate and gate[0] == i:
                gx, gy = ls[i]
                vault = (gx, gy + 3, 0, '>', gate[1])
                pts.insert(1 if i == 0 else 1, (gx, gy + 4))
            else:
                pts.append(ls[i])
        name = title if i == 0 else f'{title}Ｂ{i + 1}Ｆ'
        num = f'{int(first) + i:04d}'
        st = style_of(i)
        f = cave_floor(num, name, w, h, seed + 97 * i, pts, st,
                       outside if not callable(outside) else outside(i),
                       chests=n_free, vault=vault, side=side)
        if i == 0:
            f.g[out_stairs[1]][out_stairs[0]] = '<'
        else:
            f.g[ls[i - 1][1]][ls[i - 1][0]] = '<'
        if i < floors - 1 and not (gate and gate[0] == i):
            f.g[ls[i][1]][ls[i][0]] = '>'
        maps.append(finish(f, num, name, outside if not callable(outside) else outside(i)))
    return maps, ls


# ---------------------------------------------------------------- towers
def tower(prefix, title, entry, chests, seed, style, bosses=None, base_fix=None,
          size=(40, 41), cut=8, rows=None):
    """Five floors, top first in the result; generated from the base up so
    that the holes of a floor open over ground of the floor below."""
    w, h = size
    fl, wall, base_out, deco = style
    ex, ey = entry
    bosses = bosses or {}
    n = len(chests)
    ls = links(n - 1, w, rows or h, seed, margin=9,
               avoid=[entry] + [b[:2] for b in bosses.values()])
    floors = [None] * n           # index 0 = top
    below = None
    for k in range(n - 1, -1, -1):           # base first
        level = n - 1 - k                    # 0 = base
        # upper floors end where the tower does (the sky beyond is the map's outside)
        f = Floor(w, h if level == 0 else (rows or h), wall, fl, seed + 53 * level)
        f.octagon(base_out if level == 0 else '0', cut=cut, rows=rows)
        f.hard |= {(x, y) for y in range(f.h) for x in range(f.w)
                   if f.g[y][x] == (base_out if level == 0 else '0')}
        f.halls(depth=3, door=2)
        deco(f, level)
        pts = []
        if level == 0:
            # a base with its own entrance wing starts inside the octagon
            pts.append((ex, rows - 3) if base_fix else (ex, ey))
        else:
            pts.append(ls[level - 1])
        vault = None
        if k in bosses:
            bx, by, nb = bosses[k]
            got_v = f.vault(bx, by, nb)
            pts += [(bx, by + 1), (bx, by)]
        if level < n - 1:
            pts.append(ls[level])
        f.dig(pts, wide=0.15, seed=seed + level)
        if level == 0 and base_fix:
            base_fix(f)
        start = pts[0]
        nfree = chests[k] - (bosses[k][2] if k in bosses else 0)
        f.chests(nfree, start, avoid=set(pts), spread=5)
        if level > 0:
            holes(f, below, seed + level, avoid=set(pts))
        if level > 0:
            f.g[ls[level - 1][1]][ls[level - 1][0]] = '>'
        if level < n - 1:
            f.g[ls[level][1]][ls[level][0]] = '<'
        floors[k] = f
        below = f
    nums = [f'{prefix}{k}' for k in range(n - 1, -1, -1)]
    maps = []
    for k, f in enumerate(floors):
        level = n - 1 - k
        name = title if level == 0 else f'{title}{level + 1}Ｆ'
        maps.append(finish(f, nums[k], name, 2 if level == 0 and base_out == 's' else
                           (1 if level == 0 else 18)))
    return maps


def holes(f, below, seed, avoid=()):
    """A few holes to the floor below, in halls, off the ways."""
    r = Rand(seed)
    made = 0
    tries = 0
    while made < 3 and tries < 400:
        tries += 1
        x, y = 3 + r.below(f.w - 7), 3 + r.below(f.h - 7)
        cells = [(x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1)]
        ring = [(a + dx, b + dy) for (a, b) in cells for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
        if any(c in f.path or c in f.fixed or c in avoid for c in ring):
            continue
        if not all(f.g[b][a] == f.floor and below.g[b][a] == below.floor and
                   (a, b) not in below.fixed for (a, b) in cells):
            continue
        # the floor must stay one piece round the hole
        saved = [f.g[b][a] for (a, b) in cells]
        for (a, b) in cells:
            f.g[b][a] = '0'
        start = next(iter(f.fixed)) if f.fixed else None
        if start and all(c in f.reach(start) or not f.walk(*c) for c in ring if f.walk(*c)):
            made += 1
        else:
            for (a, b), s0 in zip(cells, saved):
                f.g[b][a] = s0


def stone_deco(f, level):
    f.colonnade('1', 6 if level % 2 else 5)
    f.scatter('!', 0.01, f.seed + 4)


def ice_deco(f, level):
    f.colonnade('*' if level % 2 else '1', 5)
    f.scatter('O', 0.01, f.seed + 4)


def sage_deco(f, level):
    f.colonnade('1', 5)
    f.scatter('#', 0.015, f.seed + 3)
    f.scatter('!', 0.01, f.seed + 4)


def sage_gate(f):
    """The sage's tower opens to the magic key only; inside, ルル's hall is
    reached through one gap where her apprentice steps when the hero comes
    alone."""
    for y in range(29, 39):
        for x in range(27, 39):
            f.g[y][x] = 'G'
    for y in range(30, 36):
        for x in range(30, 36):
            f.g[y][x] = 'x'
    f.g[29][32] = 'x'
    f.g[31][31] = '1'
    f.g[31][34] = '1'
    f.g[30][30] = '!'
    f.g[30][35] = '!'
    f.g[36][29] = 'x'            # the apprentice's niche
    f.g[36][31] = 'x'            # the gap he bars
    for x in range(29, 36):
        f.g[37][x] = 'x'         # the entrance hall
    f.g[38][32] = ')'            # the tower's front door
    f.g[39][32] = 'x'
    f.g[40][32] = '.'
    for y in range(31, 40):                  # a hedge garden along the wing
        for x in (3, 7, 11, 15, 19, 23):
            if f.g[y][x] == '.' and y % 2:
                f.g[y][x] = 'T'


# ---------------------------------------------------------------- the dungeons
def dungeons():
    """All caves and towers: a list of maps and a dict of people sets."""
    maps, people = [], {}
    # 南の洞窟: マリサ's cave on the home island, one big floor with a stream
    f = cave_floor('0020', '南の洞窟', 62, 63, 20, [(58, 60), (56, 58), (40, 44), (20, 21),
                                                   (20, 20)], 'earth', 7, chests=7,
                   openness=0.5, pools=0.1)
    f.g[58][56] = '<'
    maps.append(finish(f, '0020', '南の洞窟', 7))
    people[3] = [P(20, 20, 'down', 40, 0, svc='question', note='マリサ')]
    # カンダタの塔: the henchman on the top floor guards its three chests
    maps += tower('005', 'カンダタの塔', (19, 39), [3, 2, 12], 50,
                  ('x', 'G', 's', stone_deco), bosses={0: (20, 12, 3)}, size=(40, 41))[::1]
    people[6] = [P(20, 12, 'down', HENCH, 0, svc='question', note='カンダタ子分')]
    # 魔法の鍵の塔: a tower of ice; the golem on 4F stands before the magic key
    maps += tower('017', '魔法の鍵の塔', (19, 39), [1, 1, 3, 2, 3], 170,
                  ('i', 'G', '.', ice_deco), bosses={1: (20, 20, 1)})
    people[20] = [P(20, 20, 'down', GUARD, 0, svc='question', note='アイスゴーレム (as the golem)')]
    # 賢者の塔: the magic key opens it; ルル's hall is behind her apprentice
    maps += tower('019', '賢者の塔', (32, 39), [1, 1, 0, 3, 1], 190,
                  ('x', 'G', '.', sage_deco), base_fix=sage_gate, cut=7, rows=31)
    people[24] = [P(30, 33, 'down', LULU, 0, svc='question', note='ルル'),
                  P(29, 36, 'right', SAGE, 3, note='ルル\'s apprentice')]
    # カンダタの洞窟: five floors; カンダタ keeps his hoard on B5F
    ms, _ = cave('0130', 'カンダタの洞窟', 5, (25, 39),
                 lambda i: 'rock' if i < 3 else 'deep', 130, chests=[3, 2, 1, 9, 9],
                 bosses={4: (22, 20, 9)})
    maps += ms
    people[16] = [P(22, 20, 'down', BANDIT, 0, svc='question', note='大盗賊カンダタ')]
    # 最後の鍵の洞窟: the old guardian stands before the last key on B5F
    ms, _ = cave('0240', '最後の鍵の洞窟', 5, (15, 37),
                 lambda i: 'rock' if i < 2 else 'deep', 240, outside=11,
                 chests=[1, 2, 1, 1, 1], bosses={4: (20, 12, 1)})
    maps += ms
    people[30] = [P(20, 12, 'down', SAGE, 0, note='バハムート (as an old man)')]
    # オマン湖の洞窟: seven floors under the lake; the last key opens B6F's way down
    ms, _ = cave('0250', 'オマン湖の洞窟', 7, (39, 38),
                 lambda i: 'lake' if i < 4 else ('abyss' if i < 6 else 'isle'), 250,
                 outside=lambda i: 8 if i == 6 else 7, chests=[2, 3, 3, 2, 2, 0, 5],
                 bosses={6: (22, 10, 5)}, gate=(5, '9'))
    maps += ms
    people[31] = [P(22, 10, 'down', PISAKO, 0, svc='question', note='ピサコ')]
    # ケツの穴: a hole of magma; 悪魔将軍 sleeps on B3F
    ms, _ = cave('0260', 'ケツの穴', 3, (39, 39), lambda i: 'magma', 260,
                 chests=[0, 0, 1], bosses={2: (20, 8, 1)}, extra={0: [(36, 36)]})
    maps += ms
    people[32] = [P(36, 36, 'down', SAGE, 0, note='hermit at the mouth')]
    people[33] = [P(20, 8, 'down', KING, 0, svc='question', note='悪魔将軍')]
    return maps, people
