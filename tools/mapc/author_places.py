"""Layouts of the place maps: towns, villages, castles, houses, shrines."""
from mapkit import Canvas, Rng

INN, SHOP, CHURCH = 'inn', 'shop', 'church'
# character pictures
INNKEEPER, MERCHANT, GUARD, SOLDIER, KING, PRIEST = 32, 8, 16, 24, 104, 112
OLDMAN, OLDWOMAN, BOY, GIRL, DANCER, BANDIT, HENCH = 144, 152, 160, 168, 176, 184, 192
SAGE, RICH, NUN, SAILOR, MAN, WOMAN, SEATED, DOWNED = 200, 208, 216, 224, 232, 248, 244, 96
MARISA, MANYA, MINEA, BIANCA, LULU, ARINA, LUIDA, PISAKO = 40, 48, 56, 64, 72, 80, 88, 136

SIGN = {'inn': ']', 'item': '[', 'weapon': '{', 'armour': '}'}


def service_building(m, x, y, w, kind, sign, wall='B', floor=','):
    """A building of height 5 with a counter: keeper at (cx, y+1), counter at
    (cx, y+2) row, customer at (cx, y+3), door at (cx, y+4). Returns cx."""
    m.ring(x, y, x + w - 1, y + 4, wall, floor)
    cx = x + w // 2
    for xx in range(x + 1, x + w - 1):
        m.over(xx, y + 2, 'k')
    m.tile(cx, y + 4, '/')
    if cx - 1 > x:
        m.tile(cx - 1, y + 4, 'S' if kind == CHURCH else wall)
    if sign:
        m.tile(cx + 1, y + 4, '.')  # placeholder replaced below
        m.tile(cx + 1, y + 4, wall)
        m.extra_sign = getattr(m, 'extra_sign', [])
        m.extra_sign.append((cx + 1, y + 4, sign))
    if kind == CHURCH:
        m.fill(x + 1, y + 1, x + w - 2, y + 3, '-')
        for xx in range(x + 1, x + w - 1):
            m.over(xx, y + 2, '.')
        m.over(x + 1, y + 1, 'l')
        m.over(x + w - 2, y + 1, 'l')
        m.over(cx + 1, y + 1, 'a')
    else:
        m.over(x + 1, y + 1, '%' if kind != INN else 'p')
        m.over(x + w - 2, y + 1, '#' if kind != INN else 'p')
    return cx


def house(m, x, y, w, h, pots, wall='K', floor=',', rng=None):
    """A dwelling with its door at the bottom middle. pots: list of 'u'/'d'
    treasure markers to put along the walls (returned count placed)."""
    m.ring(x, y, x + w - 1, y + h - 1, wall, floor)
    cx = x + w // 2
    m.tile(cx, y + h - 1, '/')
    # bed in the top-left, table in the middle
    m.over(x + 1, y + 1, 'b')
    if h >= 5:
        m.over(x + 1, y + 2, 'B')
    spots = [(x + w - 2, y + 1), (x + w - 3, y + 1), (x + 2, y + 1),
             (x + w - 2, y + h - 2), (x + 1, y + h - 2)]
    placed = 0
    for (sx, sy) in spots:
        if placed >= len(pots):
            break
        if m.o[sy][sx] == '.' and (sx, sy) != (cx, y + h - 2):
            m.over(sx, sy, pots[placed])
            placed += 1
    if w >= 6 and h >= 5:
        m.over(cx, y + 2, 't') if m.o[y + 2][cx] == '.' else None
    return placed


def apply_signs(m):
    for (x, y, s) in getattr(m, 'extra_sign', []):
        m.extra_legend.append(f'tile {s} {SIGN_VALUES[s]}')
        m.tile(x, y, s)


SIGN_VALUES = {']': 143, '[': 142, '{': 140, '}': 141}


def town(num, title, w, h, entry, ground, road, wall, services, folks,
         treasure, rng_seed, fixed=(), reserve=(), deco='T', outside=1):
    """A generic town laid out in lots.

    services: list of (kind, shopNumber or price, dialogue, sign)
    folks: list of (sprite, dialogue, note)
    fixed: list of person dicts with slot order handled by the caller; their
           cells are kept clear.
    treasure: number of pot/drawer markers to place.
    Returns the canvas and a dict of named slots."""
    m = Canvas(num, title, w, h, ground=ground, outside=outside)
    rng = Rng(rng_seed)
    ex, ey = entry
    m.border(deco)
    # open the entry edge
    for d in (-1, 0, 1):
        if ex in (0, w - 1) and 0 <= ey + d < h:
            m.over(ex, ey + d, '.')
        if ey in (0, h - 1) and 0 <= ex + d < w:
            m.over(ex + d, ey, '.')
    # main street through the entry
    if ex in (0, w - 1):
        m.fill(0, ey, w - 2, ey, road)
        m.fill(0, ey - 1, w - 2, ey - 1, road)
    else:
        m.fill(ex, 1, ex, h - 1, road)
        m.fill(ex + 1, 1, ex + 1, h - 1, road)
    keep = set(reserve)
    for f in fixed:
        keep.add((f[0], f[1]))
    # lots: 7 x 6 with streets between
    lots = []
    y = 2
    while y + 6 <= h - 2:
        x = 2
        while x + 7 <= w - 2:
            cells = {(xx, yy) for xx in range(x - 1, x + 8) for yy in range(y - 1, y + 7)}
            line_ok = True
            if ex in (0, w - 1):
                line_ok = not (y - 1 <= ey <= y + 6 or y - 1 <= ey - 1 <= y + 6)
            else:
                line_ok = not (x - 1 <= ex <= x + 7 or x - 1 <= ex + 1 <= x + 7)
            if line_ok and not (cells & keep):
                lots.append((x, y))
            x += 9
        y += 8
    # nearest lots to the entry for services
    lots.sort(key=lambda p: abs(p[0] + 3 - ex) + abs(p[1] + 3 - ey))
    slots = []
    used = 0
    for (kind, val, dlg, sign) in services:
        if used >= len(lots):
            raise RuntimeError(f'{title}: not enough lots for services')
        lx, ly = lots[used]
        used += 1
        bw = 7
        cx = service_building(m, lx, ly, bw, kind, sign, wall=wall)
        if kind == INN:
            slots.append(dict(col=cx, row=ly + 1, face='down', sprite=INNKEEPER,
                              dlg=dlg, shop=0, svc='inn', price=val, vis=1, note='inn keeper'))
        elif kind == CHURCH:
            slots.append(dict(col=cx, row=ly + 1, face='down', sprite=PRIEST,
                              dlg=dlg, shop=0, svc='church', price=0, vis=1, note='priest'))
        else:
            slots.append(dict(col=cx, row=ly + 1, face='down', sprite=MERCHANT,
                              dlg=dlg, shop=val, svc='shop', price=0, vis=1,
                              note=f'shop {val}'))
    # houses carry the treasure
    rest = lots[used:]
    left = treasure
    plaza_done = False
    for i, (lx, ly) in enumerate(rest):
        if left > 0:
            n = min(4, left)
            kinds = ['u' if rng.chance(50) else 'd' for _ in range(n)]
            got = house(m, lx, ly, 7, 6, kinds, wall=wall if wall != 'B' else 'K')
            left -= got
        elif not plaza_done:
            m.fill(lx, ly, lx + 6, ly + 5, road)
            m.over(lx + 3, ly + 2, '@')
            m.over(lx + 1, ly + 4, 'h')
            m.over(lx + 5, ly + 4, 'h')
            plaza_done = True
        else:
            # a garden
            m.fill(lx + 1, ly + 1, lx + 5, ly + 4, '}')
            m.over(lx + 3, ly + 2, deco)
    if left > 0:
        # barrels of pots along the top border inside the trees
        x = 2
        yy = h - 2
        while left > 0 and x < w - 2:
            if ((x, yy) not in keep and m.o[yy][x] == '.' and m.t[yy][x] == ground
                    and abs(x - ex) > 2):
                m.over(x, yy, 'u')
                left -= 1
            x += 2
    if left > 0:
        raise RuntimeError(f'{title}: could not place {left} treasure')
    # folks on free street cells, spread out
    free = [(x, y) for y in range(2, h - 2) for x in range(2, w - 2)
            if m.t[y][x] in (road, ground) and m.o[y][x] == '.'
            and (x, y) not in keep and abs(x - ex) + abs(y - ey) > 3
            and m.t[y - 1][x] != '/' and m.t[y + 1][x] != '/']
    for (sprite, dlg, note) in folks:
        if not free:
            raise RuntimeError(f'{title}: no room for folks')
        x, y = free.pop(rng.below(len(free)))
        free = [(a, b) for (a, b) in free if abs(a - x) + abs(b - y) > 3] or free
        slots.append(dict(col=x, row=y, face=['left', 'right', 'up', 'down'][rng.below(4)],
                          sprite=sprite, dlg=dlg, shop=0, svc='talk', price=0, vis=1,
                          note=note))
    # clear fixed cells
    for f in fixed:
        m.tile(f[0], f[1], road)
        m.over(f[0], f[1], '.')
    apply_signs(m)
    return m, slots
