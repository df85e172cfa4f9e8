"""Map tile sheet (PNG 201): recipes for every tile, painted at 16×16 and doubled.

Blocking tiles live in columns 8–15, walkable ones in columns 0–7; the legend in
LEGEND.md names every index used here.
"""
import math
from canvas import Canvas, Rng, mix, OUTLINE, bayer
import draw

C = {
    'grass': (92, 168, 72), 'grassD': (60, 132, 60), 'grassL': (132, 196, 92),
    'sand': (232, 206, 138), 'sandD': (206, 174, 104), 'sandL': (248, 232, 180),
    'sea': (44, 96, 204), 'seaD': (32, 70, 168), 'seaL': (96, 152, 236), 'foam': (196, 226, 250),
    'leafL': (112, 192, 84), 'leaf': (52, 140, 64), 'leafD': (30, 96, 52), 'leafO': (18, 60, 36),
    'trunk': (112, 72, 44), 'trunkD': (72, 44, 32),
    'rockL': (200, 168, 124), 'rock': (156, 116, 84), 'rockD': (104, 74, 60), 'rockO': (60, 40, 40),
    'snow': (236, 242, 250), 'snowD': (190, 206, 232), 'snowO': (120, 140, 180),
    'stoneL': (208, 204, 196), 'stone': (160, 156, 154), 'stoneD': (108, 104, 112), 'stoneO': (64, 60, 72),
    'woodL': (208, 150, 92), 'wood': (168, 112, 64), 'woodD': (116, 72, 44), 'woodO': (72, 42, 30),
    'red': (204, 60, 48), 'redD': (140, 36, 40), 'redL': (236, 112, 80),
    'blue': (64, 104, 212), 'blueD': (40, 60, 140), 'blueL': (112, 160, 240),
    'gold': (248, 206, 64), 'goldD': (184, 132, 32), 'goldL': (255, 240, 160),
    'white': (248, 248, 240), 'void': (14, 10, 20),
    'earth': (138, 104, 74), 'earthD': (104, 78, 58), 'earthL': (166, 132, 96),
}


def T():
    return Canvas(16, 16)


def fill(c, col):
    c.rect(0, 0, c.w, c.h, col)


def speck(c, rng, col, n, margin=0):
    for _ in range(n):
        c.set(margin + rng.rand(c.w - 2 * margin), margin + rng.rand(c.h - 2 * margin), col)


def shade_ball(c, cx, cy, rx, ry, lo, mid, hi, edge=None):
    """Round shape lit from the top left, optional one-pixel rim."""
    def f(x, y):
        dx = (x + 0.5 - cx) / rx
        dy = (y + 0.5 - cy) / ry
        v = -(dx * 0.6 + dy * 0.8) + (bayer(x, y) - 0.5) * 0.35
        if v > 0.35:
            return hi
        if v < -0.35:
            return lo
        return mid
    draw.ellipse(c, cx, cy, rx, ry, f)
    if edge:
        for y in range(c.h):
            for x in range(c.w):
                dx = (x + 0.5 - cx) / rx
                dy = (y + 0.5 - cy) / ry
                d = dx * dx + dy * dy
                if 0.78 < d <= 1.0 and dy > -0.2:
                    c.set(x, y, edge)


def grass(c, seed=1, base=None, dark=None, light=None, n=5):
    base = base or C['grass']
    dark = dark or C['grassD']
    light = light or C['grassL']
    fill(c, base)
    r = Rng(seed)
    for _ in range(n):
        x, y = 1 + r.rand(12), 2 + r.rand(12)
        c.set(x, y, dark)
        c.set(x + 1, y - 1, dark)
        c.set(x + 2, y, dark)
        c.set(x + 1, y, light)
    speck(c, r, light, 3, 1)


def tuft_free_grass(c):
    fill(c, C['grass'])


def ripple(c, x, y, w, col):
    for i in range(w):
        c.set(x + i, y + (1 if i in (0, w - 1) else 0), col)


def sea(c, phase=0):
    fill(c, C['sea'])
    for (x, y) in ((1, 3), (9, 7), (3, 12), (11, 14)):
        ripple(c, x, y, 4, C['seaL'])
        c.set(x + 1, y, C['foam'])
    for y in range(16):
        for x in range(16):
            if (x * 3 + y * 5) % 23 == 0:
                c.set(x, y, C['seaD'])


def tree_crown(c, cx, cy, r, L=None, M=None, D=None, O=None):
    L = L or C['leafL']
    M = M or C['leaf']
    D = D or C['leafD']
    O = O or C['leafO']
    draw.ellipse(c, cx, cy + 0.5, r + 1, r + 0.5, O)
    shade_ball(c, cx, cy, r, r * 0.92, D, M, L)


def trunk(c, x, y0, y1):
    for y in range(y0, y1):
        c.set(x, y, C['trunk'])
        c.set(x + 1, y, C['trunkD'])


def forest(c, dense=False, colours=None):
    if colours:
        L, M, D, O = colours
    else:
        L, M, D, O = C['leafL'], C['leaf'], C['leafD'], C['leafO']
    if dense:
        fill(c, (26, 80, 44))
    else:
        grass(c, 3, n=2)
    spots = [(4.5, 4.5, 4.2), (12, 6, 4.0), (7.5, 11.5, 4.3)] if not dense else \
        [(3.5, 3.5, 4.2), (11.5, 3.5, 4.2), (7.5, 9, 4.5), (3, 14, 3.6), (13, 13.5, 3.8)]
    for (x, y, r) in spots:
        trunk(c, int(x) - 1, int(y + r - 1), min(16, int(y + r + 2)))
        tree_crown(c, x, y, r, L, M, D, O)


def mountain(c, base='grass', snow=False, volcano=False, desert=False):
    if base == 'grass':
        grass(c, 9, n=2)
    elif base == 'snow':
        fill(c, C['snow'])
    elif base == 'sand':
        fill(c, C['sand'])
    if snow:
        L, M, D, O = C['snow'], (176, 192, 220), (120, 136, 176), (56, 64, 100)
    elif volcano:
        L, M, D, O = (132, 112, 112), (96, 80, 84), (64, 52, 60), (30, 22, 30)
    elif desert:
        L, M, D, O = (236, 160, 96), (200, 112, 64), (150, 76, 48), (92, 44, 36)
    else:
        L, M, D, O = C['rockL'], C['rock'], C['rockD'], C['rockO']
    # a small back peak, then the main peak
    peaks = [(12, 4, 5, 15), (7, 1, 7, 15)] if not desert else [(8, 5, 8, 14)]
    for (px, py, hw, by) in peaks:
        if desert:
            pts = [(px - hw, by), (px - hw + 3, py), (px + hw - 3, py), (px + hw, by)]
        else:
            pts = [(px - hw - 0.5, by + 0.5), (px + 0.5, py - 0.5), (px + hw + 1.5, by + 0.5)]
        draw.poly(c, pts, O)
        inner = [(p[0] + (1 if p[0] < px else -1 if p[0] > px + 1 else 0), p[1] + (0 if p[1] > by else 1))
                 for p in pts]

        def f(x, y, px=px, py=py):
            if x <= px - (y - py) * 0.12:
                return L if (x + y) % 7 else M
            d = M if x < px + 3 else D
            if (x - px) > (y - py) * 0.55:
                d = D
            return d
        draw.poly(c, inner, f)
    if snow is False and not volcano and not desert:
        # snow-free ridges: a light stroke down the left face
        for i in range(5):
            c.set(6 - i // 2, 3 + i * 2, C['rockL'])
    if volcano:
        for x in range(5, 10):
            c.set(x, 2, (248, 120, 32))
        c.set(6, 3, (255, 208, 64))
        c.set(7, 3, (255, 208, 64))
        for y in range(4, 10):
            c.set(7 + (y % 2), y, (232, 72, 32))
    if not snow and not volcano and not desert:
        # white tip
        c.set(7, 1, C['snow'])
        c.set(6, 2, C['snow'])
        c.set(7, 2, C['snow'])
        c.set(8, 2, C['snowD'])


def hills(c):
    grass(c, 11, n=2)
    for (cx, cy, rx, ry) in ((5, 8, 5, 4), (11, 13, 5, 3.5)):
        draw.ellipse(c, cx, cy, rx + 1, ry + 1, (40, 100, 48))
        shade_ball(c, cx, cy + 0.5, rx, ry, (64, 136, 60), (100, 176, 80), (150, 208, 104))
        draw.poly(c, [(cx - rx - 1, cy + 0.6), (cx + rx + 1, cy + 0.6), (cx + rx + 1, cy + ry + 2), (cx - rx - 1, cy + ry + 2)],
                  lambda x, y: None)


def palm(c, ox=0, oy=0, small=False):
    L, M, D = (128, 200, 80), (64, 150, 56), (32, 96, 44)
    for i in range(8):
        c.set(ox + 7 + (1 if i < 3 else 0), oy + 7 + i, C['trunk'] if i % 2 else C['trunkD'])
    fronds = [(-6, 2), (-5, -2), (0, -4), (5, -2), (6, 2)]
    for (dx, dy) in fronds:
        draw.line(c, ox + 8, oy + 6, ox + 8 + dx, oy + 6 + dy, D)
        draw.line(c, ox + 8, oy + 5, ox + 8 + dx, oy + 5 + dy, M)
    c.set(ox + 7, oy + 5, L)
    c.set(ox + 8, oy + 4, L)
    c.set(ox + 7, oy + 7, (120, 80, 40))
    c.set(ox + 9, oy + 7, (120, 80, 40))


def pine(c, ox=0, oy=0, snowy=False):
    L, M, D = ((232, 240, 250), (80, 140, 110), (40, 90, 72)) if snowy else ((88, 168, 88), (40, 120, 64), (24, 80, 52))
    for y in range(12, 15):
        c.set(ox + 7, oy + y, C['trunk'])
        c.set(ox + 8, oy + y, C['trunkD'])
    for (top, w, h) in ((1, 3, 4), (4, 5, 4), (7, 6, 5)):
        pts = [(ox + 8 - w - 0.5, oy + top + h + 0.5), (ox + 8, oy + top - 0.5), (ox + 8 + w + 0.5, oy + top + h + 0.5)]
        draw.poly(c, pts, D)
        draw.poly(c, [(ox + 8 - w + 0.5, oy + top + h - 0.5), (ox + 8, oy + top + 0.5), (ox + 8.5, oy + top + h - 0.5)], M)
        if snowy:
            for x in range(-w + 1, 1):
                c.set(ox + 8 + x, oy + top + h - 1 + (x % 2), L)
            c.set(ox + 8, oy + top, L)


def bricks(c, bw, bh, face, mortar, hi=None, lo=None, offset=None):
    fill(c, mortar)
    off = bw // 2 if offset is None else offset
    for row in range(0, 16, bh):
        o = (row // bh) % 2 * off
        for x0 in range(-bw, 16 + bw, bw):
            x = x0 + o
            c.rect(x, row, bw - 1, bh - 1, face)
            if hi:
                c.rect(x, row, bw - 1, 1, hi)
            if lo:
                c.rect(x, row + bh - 2, bw - 1, 1, lo)


def planks(c, horizontal=True):
    fill(c, C['wood'])
    for i in range(4):
        for j in range(16):
            x, y = (j, i * 4 + 3) if horizontal else (i * 4 + 3, j)
            c.set(x, y, C['woodO'])
            x2, y2 = (j, i * 4) if horizontal else (i * 4, j)
            c.set(x2, y2, C['woodL'])
    for i in range(4):
        s = (i * 7 + 3) % 16
        for k in range(3):
            if horizontal:
                c.set(s, i * 4 + k, C['woodD'])
            else:
                c.set(i * 4 + k, s, C['woodD'])


def flagstones(c, L, M, D):
    fill(c, D)
    for (x, y, w, h) in ((0, 0, 9, 7), (9, 0, 7, 7), (0, 7, 5, 9), (5, 7, 11, 9)):
        c.rect(x + 1, y + 1, w - 1, h - 1, M)
        c.rect(x + 1, y + 1, w - 1, 1, L)
        c.rect(x + 1, y + 1, 1, h - 1, L)


def cobbles(c, L, M, D):
    fill(c, D)
    for (x, y, w, h) in ((0, 0, 5, 4), (5, 0, 6, 4), (11, 0, 5, 4), (-2, 4, 6, 4), (4, 4, 5, 4), (9, 4, 5, 4), (14, 4, 5, 4),
                         (0, 8, 5, 4), (5, 8, 6, 4), (11, 8, 5, 4), (-2, 12, 6, 4), (4, 12, 5, 4), (9, 12, 5, 4), (14, 12, 5, 4)):
        c.rect(x + 1, y + 1, w - 2, h - 1, M)
        c.rect(x + 1, y + 1, w - 2, 1, L)


def checker(c, a, b, s=8):
    for y in range(16):
        for x in range(16):
            c.set(x, y, a if ((x // s) + (y // s)) % 2 == 0 else b)


def carpet(c, M, D, L):
    fill(c, M)
    for y in range(16):
        for x in range(16):
            if (x + y) % 8 == 0 and (x - y) % 8 == 0:
                c.set(x, y, L)
            elif (x + y) % 8 == 4 and (x - y) % 8 == 4:
                c.set(x, y, D)


def roof(c, M, D, L):
    fill(c, D)
    for row in range(4):
        o = (row % 2) * 2
        for x0 in range(-4, 20, 4):
            x = x0 + o
            draw.ellipse(c, x + 2, row * 4 + 1.5, 2.2, 2.6, M)
            c.set(x + 1, row * 4, L)


def rock_texture(c, L, M, D, seed, cracks=True):
    fill(c, M)
    r = Rng(seed)
    for _ in range(7):
        x, y = r.rand(14), r.rand(14)
        w = 2 + r.rand(3)
        c.rect(x, y, w, 1, L)
        c.rect(x + 1, y + 1, w, 1, D)
    if cracks:
        speck(c, r, D, 6)


def obj(fn):
    """Paint an object on a transparent tile and give it a near-black rim."""
    c = T()
    fn(c)
    c.outline()
    return c


def on(ground_fn, obj_fn):
    c = T()
    ground_fn(c)
    o = obj(obj_fn)
    c.blit(o, 0, 0)
    return c


def build():
    """Return {index: Canvas16 or Canvas32-block} for the sheet."""
    t = {}
    g = Canvas  # noqa

    def new(fn):
        c = T()
        fn(c)
        return c

    # ---- world terrain, walkable
    def flowers(c):
        grass(c, 5, n=3)
        for (x, y, col) in ((3, 4, C['white']), (11, 3, (248, 216, 72)), (6, 10, (240, 120, 160)), (12, 12, C['white']), (2, 13, (248, 216, 72))):
            c.set(x, y, col)
            c.set(x + 1, y, col)
            c.set(x, y + 1, col)
            c.set(x + 1, y + 1, mix(col, (0, 0, 0), 0.25))
            c.set(x + 1, y + 2, C['grassD'])
    t[0] = new(flowers)
    t[1] = new(lambda c: grass(c, 1))

    def sand(c):
        fill(c, C['sand'])
        r = Rng(21)
        speck(c, r, C['sandD'], 8)
        speck(c, r, C['sandL'], 6)
        ripple(c, 2, 5, 4, C['sandD'])
        ripple(c, 9, 11, 4, C['sandD'])
    t[2] = new(sand)
    t[3] = new(lambda c: forest(c))
    t[4] = new(hills)

    def snowfield(c):
        fill(c, C['snow'])
        r = Rng(31)
        speck(c, r, C['snowD'], 10)
        ripple(c, 3, 6, 4, C['snowD'])
        ripple(c, 10, 12, 3, C['snowD'])
    t[5] = new(snowfield)

    def swamp(c):
        fill(c, (92, 116, 68))
        r = Rng(41)
        for (x, y, w) in ((1, 3, 6), (8, 9, 7), (2, 12, 4)):
            c.rect(x, y, w, 2, (64, 84, 80))
            c.rect(x + 1, y, w - 2, 1, (96, 124, 120))
        for (x, y) in ((10, 2), (5, 7), (13, 13)):
            c.set(x, y, (48, 96, 44))
            c.set(x, y - 1, (48, 96, 44))
            c.set(x + 1, y - 2, (132, 168, 72))
        speck(c, r, (72, 96, 56), 8)
    t[6] = new(swamp)
    t[7] = new(lambda c: fill(c, C['void']))
    t[19] = new(lambda c: (fill(c, (196, 160, 104)), speck(c, Rng(5), (168, 132, 84), 10), speck(c, Rng(6), (220, 192, 140), 6)))

    def paved(c):
        cobbles(c, (200, 196, 184), (168, 164, 156), (120, 112, 112))
    t[20] = new(paved)

    def palms(c):
        sand(c)
        o = T()
        palm(o, -3, -2)
        palm(o, 5, 2)
        o.outline()
        c.blit(o, 0, 0)
    t[21] = new(palms)

    def snowforest(c):
        snowfield(c)
        o = T()
        pine(o, -3, -2, True)
        pine(o, 4, 2, True)
        o.outline()
        c.blit(o, 0, 0)
    t[22] = new(snowforest)
    t[23] = new(lambda c: forest(c, True, ((72, 152, 72), (32, 104, 56), (20, 72, 44), (10, 40, 26))))

    # ---- world terrain, blocking
    t[8] = new(sea)
    t[9] = new(lambda c: mountain(c))

    def lake(c):
        fill(c, (60, 140, 212))
        for (x, y) in ((2, 4), (9, 9), (4, 13)):
            ripple(c, x, y, 5, (128, 196, 240))
    t[10] = new(lake)
    t[11] = new(lambda c: rock_texture(c, (112, 96, 96), (72, 60, 66), (44, 36, 44), 51))

    def lava(c):
        fill(c, (200, 56, 24))
        for y in range(16):
            for x in range(16):
                v = math.sin(x * 0.9 + y * 0.4) + math.sin(y * 1.1 - x * 0.3)
                if v > 1.2:
                    c.set(x, y, (255, 208, 72))
                elif v > 0.6:
                    c.set(x, y, (248, 128, 40))
                elif v < -1.2:
                    c.set(x, y, (136, 32, 24))
    t[12] = new(lava)
    t[14] = new(lambda c: mountain(c, 'snow', snow=True))

    def cliff(c):
        fill(c, (128, 112, 100))
        for x in range(16):
            for y in range(16):
                k = (x * 5 + (y // 5) * 3) % 7
                if k == 0:
                    c.set(x, y, (80, 68, 66))
                elif k == 1:
                    c.set(x, y, (164, 148, 128))
        for y in (4, 9, 14):
            c.rect(0, y, 16, 1, (88, 76, 72))
    t[15] = new(cliff)
    t[24] = new(lambda c: mountain(c, volcano=True))
    t[25] = new(lambda c: mountain(c, 'sand', desert=True))

    def shore(side):
        def f(c):
            sea(c)
            for y in range(16):
                for x in range(16):
                    d = {'n': y, 's': 15 - y, 'w': x, 'e': 15 - x}[side]
                    wob = (1 if ((x if side in 'ns' else y) // 3) % 2 else 0)
                    if d < 3 + wob:
                        c.set(x, y, C['sand'] if d < 2 + wob else C['sandD'])
                    elif d == 3 + wob:
                        c.set(x, y, C['foam'])
        return f
    t[26] = new(shore('n'))
    t[27] = new(shore('s'))
    t[28] = new(shore('w'))
    t[29] = new(shore('e'))

    def ice(c):
        fill(c, (200, 228, 248))
        for (a, b) in (((0, 5), (7, 8)), ((7, 8), (15, 4)), ((7, 8), (9, 15))):
            draw.line(c, a[0], a[1], b[0], b[1], (120, 168, 216))
        c.set(3, 2, C['white'])
        c.set(12, 11, C['white'])
    t[30] = new(ice)

    def reef(c):
        sea(c)
        o = T()
        for (x, y, r) in ((4, 5, 3), (11, 10, 3.5), (5, 12, 2)):
            shade_ball(o, x, y, r, r * 0.8, (88, 76, 72), (136, 120, 104), (180, 168, 148))
        o.outline()
        for (x, y, r) in ((4, 5, 3), (11, 10, 3.5), (5, 12, 2)):
            for dx in range(-int(r) - 1, int(r) + 2, 2):
                c.set(int(x + dx), int(y + r * 0.8 + 1), C['foam'])
        c.blit(o, 0, 0)
    t[31] = new(reef)

    # ---- special
    def poison(c):
        fill(c, (112, 56, 132))
        r = Rng(61)
        speck(c, r, (84, 36, 104), 14)
        for (x, y) in ((3, 4), (11, 6), (6, 11), (13, 13)):
            c.set(x, y, (200, 144, 216))
            c.set(x + 1, y, (164, 100, 188))
            c.set(x, y + 1, (164, 100, 188))
    t[16] = new(poison)

    def barrier(c):
        fill(c, (176, 32, 56))
        for y in range(16):
            for x in range(16):
                if (x + y) % 8 == 0 or (x - y) % 8 == 0:
                    c.set(x, y, (255, 120, 96))
        for (x, y) in ((4, 0), (12, 8), (4, 8), (12, 0)):
            c.set(x, y, (255, 232, 160))
    t[17] = new(barrier)

    def sky(c):
        fill(c, (84, 132, 216))
        for (x, y, w) in ((1, 4, 6), (9, 11, 5)):
            c.rect(x, y, w, 2, (200, 222, 248))
            c.rect(x + 1, y - 1, w - 3, 1, (232, 242, 255))
            c.rect(x + 1, y + 2, w - 1, 1, (150, 184, 232))
    t[18] = new(sky)

    # ---- town ground
    t[32] = new(lambda c: planks(c))
    t[33] = new(lambda c: flagstones(c, C['stoneL'], C['stone'], C['stoneD']))
    t[34] = new(lambda c: cobbles(c, (216, 204, 180), (184, 170, 146), (128, 116, 104)))
    t[35] = new(lambda c: bricks(c, 8, 4, (188, 96, 72), (136, 84, 72), (216, 132, 100)))
    t[36] = new(lambda c: carpet(c, (184, 40, 52), (132, 24, 40), (240, 196, 96)))
    t[37] = new(lambda c: carpet(c, (56, 80, 168), (36, 52, 120), (220, 220, 248)))

    def doorway(c):
        planks(c, False)
        c.rect(0, 0, 16, 2, C['woodO'])
        c.rect(0, 0, 2, 16, C['woodD'])
        c.rect(14, 0, 2, 16, C['woodD'])
        c.rect(2, 2, 12, 2, (96, 60, 40))
    t[38] = new(doorway)
    t[39] = new(lambda c: checker(c, (236, 232, 224), (168, 176, 192)))

    # ---- walls
    def castle_wall(c):
        bricks(c, 8, 4, C['stone'], C['stoneO'], C['stoneL'], C['stoneD'])
    t[40] = new(castle_wall)
    t[41] = new(lambda c: bricks(c, 8, 4, (188, 84, 60), (96, 60, 56), (224, 128, 96), (148, 60, 48)))

    def logs(c):
        fill(c, C['woodO'])
        for y in range(0, 16, 4):
            c.rect(0, y, 16, 3, C['wood'])
            c.rect(0, y, 16, 1, C['woodL'])
            c.set((y * 3) % 16, y + 1, C['woodD'])
    t[42] = new(logs)

    def timber(c):
        fill(c, (236, 220, 184))
        speck(c, Rng(71), (212, 196, 160), 8)
        c.rect(0, 0, 16, 2, C['woodD'])
        c.rect(0, 14, 16, 2, C['woodD'])
        c.rect(7, 0, 2, 16, C['woodD'])
        draw.line(c, 0, 14, 7, 2, C['woodD'])
        draw.line(c, 15, 14, 8, 2, C['woodD'])
    t[43] = new(timber)
    t[44] = new(lambda c: roof(c, C['red'], C['redD'], C['redL']))
    t[45] = new(lambda c: roof(c, C['blue'], C['blueD'], C['blueL']))

    def window_wall(c):
        castle_wall(c)
        c.rect(5, 3, 6, 10, C['stoneO'])
        c.rect(6, 4, 4, 8, (48, 64, 120))
        c.rect(7, 3, 2, 1, C['stoneO'])
        c.set(6, 4, C['stoneO'])
        c.set(9, 4, C['stoneO'])
        c.rect(6, 5, 1, 3, (120, 160, 232))
        c.rect(5, 13, 6, 1, C['stoneL'])
    t[46] = new(window_wall)

    def battlement(c):
        fill(c, (48, 44, 60))
        for x0 in (0, 8):
            c.rect(x0 + 1, 0, 6, 8, C['stone'])
            c.rect(x0 + 1, 0, 6, 1, C['stoneL'])
            c.rect(x0 + 6, 1, 1, 7, C['stoneD'])
        c.rect(0, 8, 16, 8, C['stone'])
        c.rect(0, 8, 16, 1, C['stoneL'])
        c.rect(0, 12, 16, 1, C['stoneO'])
        c.rect(4, 8, 1, 4, C['stoneO'])
        c.rect(12, 12, 1, 4, C['stoneO'])
    t[47] = new(battlement)

    # ---- caves, towers, dungeons
    def cave_floor(c):
        fill(c, C['earth'])
        r = Rng(81)
        speck(c, r, C['earthD'], 12)
        speck(c, r, C['earthL'], 8)
    t[48] = new(cave_floor)

    def cave_rocky(c):
        cave_floor(c)
        for (x, y) in ((3, 4), (10, 2), (7, 10), (13, 12), (2, 13)):
            c.rect(x, y, 2, 1, C['earthL'])
            c.rect(x, y + 1, 2, 1, C['earthD'])
    t[49] = new(cave_rocky)
    t[50] = new(lambda c: bricks(c, 8, 8, (196, 188, 172), (140, 132, 124), (220, 214, 200), None))

    def dungeon_floor(c):
        bricks(c, 8, 8, (76, 80, 100), (44, 44, 60), (96, 100, 120), None, 0)
        for (x, y) in ((2, 5), (3, 6), (12, 13), (13, 12), (9, 2)):
            c.set(x, y, (72, 116, 72))
    t[51] = new(dungeon_floor)
    t[52] = new(lambda c: planks(c, False))

    def sand_floor(c):
        fill(c, C['sand'])
        speck(c, Rng(91), C['sandD'], 10)
        speck(c, Rng(92), C['sandL'], 6)
    t[53] = new(sand_floor)

    def snow_ground(c):
        fill(c, (224, 232, 244))
        speck(c, Rng(93), (192, 204, 228), 12)
        speck(c, Rng(94), C['white'], 6)
    t[54] = new(snow_ground)

    def mosaic(c):
        fill(c, (232, 236, 244))
        for y in range(16):
            for x in range(16):
                d = abs(x - 7.5) + abs(y - 7.5)
                if 5 <= d < 6:
                    c.set(x, y, (64, 104, 200))
                elif d < 2:
                    c.set(x, y, (232, 192, 72))
        for (x, y) in ((0, 0), (15, 0), (0, 15), (15, 15)):
            c.set(x, y, (64, 104, 200))
    t[55] = new(mosaic)

    def cave_wall(c):
        rock_texture(c, (140, 112, 88), (100, 78, 64), (60, 46, 42), 101)
        for y in (5, 11):
            c.rect(0, y, 16, 1, (60, 46, 42))
    t[56] = new(cave_wall)
    t[57] = new(lambda c: bricks(c, 8, 5, (150, 146, 156), (72, 68, 84), (184, 180, 188), (120, 116, 128)))
    t[58] = new(lambda c: bricks(c, 8, 4, (64, 68, 92), (30, 30, 44), (88, 92, 120), (48, 52, 72)))

    def pillar(c):
        c.rect(4, 1, 8, 2, C['stoneL'])
        c.rect(5, 3, 6, 10, C['stone'])
        c.rect(5, 3, 2, 10, C['stoneL'])
        c.rect(9, 3, 2, 10, C['stoneD'])
        c.rect(4, 13, 8, 2, C['stoneD'])
        c.rect(4, 13, 8, 1, C['stone'])
    t[59] = obj(pillar)

    def statue(c):
        c.rect(3, 12, 10, 3, C['stoneD'])
        c.rect(3, 12, 10, 1, C['stone'])
        draw.ellipse(c, 8, 3.5, 2.5, 2.5, C['stoneL'])
        c.rect(5, 6, 6, 6, C['stone'])
        c.rect(5, 6, 2, 6, C['stoneL'])
        c.rect(11, 1, 1, 11, C['stoneD'])
        c.rect(10, 4, 3, 1, C['stoneD'])
    t[60] = obj(statue)

    def fountain(c):
        flagstones(c, C['stoneL'], C['stone'], C['stoneD'])
        draw.ellipse(c, 8, 9, 7.5, 6, C['stoneO'])
        draw.ellipse(c, 8, 9, 6.5, 5, C['stoneL'])
        draw.ellipse(c, 8, 9.5, 5.2, 3.8, (64, 132, 220))
        c.rect(7, 3, 2, 6, C['stone'])
        for (x, y) in ((6, 2), (9, 2), (5, 4), (10, 4), (8, 1)):
            c.set(x, y, (176, 220, 250))
        c.set(5, 9, (176, 220, 250))
        c.set(11, 10, (176, 220, 250))
    t[61] = new(fountain)

    def well(c):
        c.rect(2, 2, 12, 2, C['redD'])
        c.rect(3, 1, 10, 1, C['red'])
        c.rect(3, 4, 1, 5, C['woodD'])
        c.rect(12, 4, 1, 5, C['woodD'])
        draw.ellipse(c, 8, 11, 6, 3.5, C['stone'])
        draw.ellipse(c, 8, 10.5, 4, 2, (30, 40, 80))
        c.rect(2, 11, 12, 3, C['stone'])
        c.rect(2, 12, 12, 1, C['stoneD'])
        c.rect(7, 4, 1, 5, C['woodL'])
    t[62] = obj(well)

    def stalagmite(c):
        draw.poly(c, [(3, 15), (7, 2), (9, 4), (13, 15)], (120, 96, 80))
        draw.poly(c, [(4, 15), (7, 3), (7.8, 15)], (160, 132, 104))
        draw.poly(c, [(10, 15), (11.5, 8), (14, 15)], (96, 76, 64))
    t[63] = obj(stalagmite)

    # ---- nature decor
    def flowerbed(c):
        fill(c, (112, 76, 52))
        for y in range(1, 16, 4):
            for x in range(1 + (y // 4 % 2) * 2, 16, 4):
                col = [(240, 80, 96), (248, 216, 72), (248, 248, 240), (200, 120, 232)][(x + y) % 4]
                c.set(x, y + 1, (64, 140, 60))
                c.set(x, y, col)
                c.set(x + 1, y, col)
                c.set(x, y - 1 if y else 0, col)
    t[64] = new(flowerbed)

    def stepping(c):
        grass(c, 7, n=2)
        for (x, y) in ((4, 2), (9, 7), (5, 12)):
            draw.ellipse(c, x + 2, y + 1.5, 3, 2.2, C['stoneD'])
            draw.ellipse(c, x + 2, y + 1, 2.6, 1.6, C['stoneL'])
    t[65] = new(stepping)

    def field(c):
        fill(c, (150, 108, 70))
        for y in range(1, 16, 4):
            c.rect(0, y, 16, 1, (112, 78, 52))
            c.rect(0, y + 1, 16, 1, (176, 132, 88))
            for x in range(2, 16, 4):
                c.set(x, y - 1, (96, 176, 72))
    t[66] = new(field)

    def tallgrass(c):
        fill(c, (76, 152, 64))
        for x in range(0, 16, 2):
            h = 3 + (x * 7) % 4
            for k in range(h):
                c.set(x + (k % 2), 15 - k - (x % 3) * 4, (120, 196, 88) if k > 1 else (48, 112, 52))
                c.set(x + (k % 2), 7 - k, (120, 196, 88) if k > 1 else (48, 112, 52))
    t[67] = new(tallgrass)

    def steps(c):
        for i in range(4):
            c.rect(0, i * 4, 16, 4, mix(C['stoneL'], C['stoneD'], i / 4.0))
            c.rect(0, i * 4, 16, 1, C['white'])
            c.rect(0, i * 4 + 3, 16, 1, C['stoneO'])
    t[68] = new(steps)

    def icefloor(c):
        fill(c, (188, 220, 244))
        for i in range(16):
            c.set(i, 15 - i, (232, 244, 255))
            if i < 15:
                c.set(i + 1, 15 - i, (232, 244, 255))
        c.set(3, 4, C['white'])
        c.set(12, 10, (150, 196, 232))
    t[69] = new(icefloor)
    t[70] = new(lambda c: (fill(c, (186, 148, 100)), speck(c, Rng(111), (160, 124, 84), 10), speck(c, Rng(112), (210, 178, 130), 6)))

    def rubble(c):
        flagstones(c, (176, 168, 156), (140, 132, 124), (92, 86, 88))
        draw.line(c, 2, 1, 6, 8, (72, 66, 70))
        draw.line(c, 6, 8, 4, 14, (72, 66, 70))
        for (x, y) in ((11, 3), (12, 11), (9, 13)):
            c.rect(x, y, 2, 2, (112, 104, 100))
            c.set(x, y, (176, 168, 156))
    t[71] = new(rubble)

    def leafy(c):
        c.rect(7, 10, 2, 5, C['trunk'])
        c.set(8, 10, C['trunkD'])
        c.set(8, 12, C['trunkD'])
        tree_crown(c, 8, 6.5, 6)
    t[72] = obj(leafy)
    t[73] = obj(lambda c: palm(c, 0, 1))
    t[74] = obj(lambda c: pine(c))

    def bush(c):
        shade_ball(c, 8, 9, 6.5, 5, C['leafD'], C['leaf'], C['leafL'])
        for (x, y) in ((5, 7), (10, 9), (7, 11)):
            c.set(x, y, (232, 88, 112))
    t[75] = obj(bush)

    def fence_h(c):
        for x in (1, 7, 13):
            c.rect(x, 4, 2, 10, C['wood'])
            c.rect(x, 4, 1, 10, C['woodL'])
        c.rect(0, 6, 16, 2, C['woodL'])
        c.rect(0, 10, 16, 2, C['wood'])
    t[76] = obj(fence_h)

    def fence_v(c):
        c.rect(7, 0, 2, 16, C['wood'])
        c.rect(7, 0, 1, 16, C['woodL'])
        for y in (2, 8, 14):
            c.rect(6, y, 4, 2, C['woodL'])
    t[77] = obj(fence_v)

    def potplant(c):
        c.rect(5, 10, 6, 5, (192, 96, 56))
        c.rect(4, 10, 8, 1, (224, 128, 80))
        c.rect(9, 11, 2, 4, (144, 64, 40))
        shade_ball(c, 8, 6, 5, 4.5, C['leafD'], C['leaf'], C['leafL'])
        c.set(6, 5, (248, 216, 72))
        c.set(10, 6, (248, 216, 72))
    t[78] = obj(potplant)
    t[79] = obj(lambda c: shade_ball(c, 8, 9.5, 6.5, 5, (96, 88, 92), (144, 136, 132), (192, 186, 176)))

    # ---- water and furniture
    def pond(c):
        fill(c, (64, 132, 216))
        for (x, y) in ((2, 3), (9, 8), (3, 12)):
            ripple(c, x, y, 4, (140, 196, 244))
    t[88] = new(pond)

    def pond_rim(c):
        pond(c)
        c.rect(0, 0, 16, 4, C['stone'])
        c.rect(0, 0, 16, 1, C['stoneL'])
        c.rect(0, 4, 16, 1, C['stoneO'])
        for x in (3, 11):
            c.set(x, 1, C['stoneD'])
            c.set(x, 2, C['stoneD'])
    t[89] = new(pond_rim)

    def table(c):
        c.rect(1, 3, 14, 8, C['woodD'])
        c.rect(1, 3, 14, 6, C['wood'])
        c.rect(1, 3, 14, 1, C['woodL'])
        c.rect(2, 11, 2, 4, C['woodD'])
        c.rect(12, 11, 2, 4, C['woodD'])
        c.rect(6, 4, 4, 3, C['white'])
        c.set(7, 5, (200, 60, 60))
    t[90] = obj(table)

    def chair(c):
        c.rect(4, 2, 8, 6, C['woodD'])
        c.rect(5, 3, 6, 4, C['wood'])
        c.rect(4, 8, 8, 3, C['woodL'])
        c.rect(4, 11, 2, 4, C['woodD'])
        c.rect(10, 11, 2, 4, C['woodD'])
    t[91] = obj(chair)

    def bed_head(c):
        c.rect(1, 1, 14, 15, C['woodD'])
        c.rect(1, 1, 14, 3, C['wood'])
        c.rect(2, 4, 12, 12, (236, 236, 244))
        c.rect(4, 5, 8, 5, C['white'])
        c.rect(4, 9, 8, 1, (196, 196, 216))
        c.rect(2, 11, 12, 5, (72, 112, 200))
        c.rect(2, 11, 12, 1, (120, 160, 232))
    t[92] = obj(bed_head)

    def bed_foot(c):
        c.rect(1, 0, 14, 14, C['woodD'])
        c.rect(2, 0, 12, 12, (72, 112, 200))
        for y in range(2, 12, 3):
            c.rect(2, y, 12, 1, (56, 88, 168))
        c.rect(1, 12, 14, 3, C['wood'])
    t[93] = obj(bed_foot)

    def bookshelf(c):
        fill(c, C['woodO'])
        c.rect(1, 0, 14, 16, C['woodD'])
        for sy in (1, 6, 11):
            x = 2
            i = sy
            while x < 14:
                w = 1 + (i * 7) % 2
                col = [(176, 48, 48), (48, 96, 176), (64, 144, 72), (208, 168, 64), (120, 72, 152)][i % 5]
                c.rect(x, sy, w, 4, col)
                c.set(x, sy, mix(col, (255, 255, 255), 0.4))
                x += w
                i += 3
            c.rect(1, sy + 4, 14, 1, C['wood'])
    t[94] = new(bookshelf)

    def wardrobe(c):
        fill(c, C['woodO'])
        c.rect(1, 0, 14, 16, C['wood'])
        c.rect(1, 0, 14, 1, C['woodL'])
        c.rect(7, 1, 2, 14, C['woodD'])
        c.rect(2, 2, 4, 11, C['woodL'])
        c.rect(10, 2, 4, 11, C['woodL'])
        c.set(6, 8, C['gold'])
        c.set(9, 8, C['gold'])
        c.rect(1, 14, 14, 2, C['woodD'])
    t[95] = new(wardrobe)

    def barrel(c):
        draw.ellipse(c, 8, 8.5, 5.5, 7, C['wood'])
        for y in range(2, 16):
            c.set(3, y, C['woodD'])
            c.set(12, y, C['woodD'])
        c.rect(3, 4, 10, 1, C['stoneD'])
        c.rect(3, 12, 10, 1, C['stoneD'])
        draw.ellipse(c, 8, 3, 4.5, 1.6, C['woodL'])
        c.rect(5, 5, 1, 7, C['woodL'])
    t[104] = obj(barrel)

    def crates(c):
        for (x, y) in ((1, 6), (8, 7), (4, 1)):
            c.rect(x, y, 7, 7, C['woodD'])
            c.rect(x + 1, y + 1, 5, 5, C['woodL'])
            draw.line(c, x + 1, y + 1, x + 5, y + 5, C['woodD'])
    t[105] = obj(crates)

    def jars(c):
        wardrobe(c)
        c.rect(2, 2, 12, 12, C['woodD'])
        for sy in (2, 8):
            c.rect(2, sy + 5, 12, 1, C['wood'])
            for (x, col) in ((3, (200, 120, 72)), (7, (120, 160, 200)), (11, (216, 200, 140))):
                c.rect(x, sy + 1, 3, 4, col)
                c.set(x + 1, sy, col)
                c.set(x, sy + 1, C['white'])
    t[106] = new(jars)

    def fireplace(c):
        fill(c, C['stoneO'])
        bricks(c, 8, 4, (168, 96, 80), (96, 60, 60), (200, 132, 108))
        c.rect(3, 6, 10, 10, (30, 20, 24))
        c.rect(2, 4, 12, 2, C['stone'])
        for (x, y, col) in ((6, 12, (248, 120, 40)), (8, 10, (255, 200, 72)), (9, 12, (248, 120, 40)), (7, 11, (255, 232, 150))):
            c.rect(x, y, 2, 16 - y, col)
    t[107] = new(fireplace)

    def altar(c):
        c.rect(1, 6, 14, 9, C['stoneL'])
        c.rect(1, 6, 14, 2, C['white'])
        c.rect(2, 8, 12, 6, (196, 40, 56))
        c.rect(7, 8, 2, 6, C['gold'])
        c.rect(7, 0, 2, 6, C['gold'])
        c.rect(5, 2, 6, 2, C['gold'])
    t[108] = obj(altar)

    def pew(c):
        c.rect(0, 3, 16, 4, C['woodD'])
        c.rect(0, 3, 16, 1, C['wood'])
        c.rect(0, 8, 16, 4, C['wood'])
        c.rect(0, 8, 16, 1, C['woodL'])
        c.rect(1, 12, 2, 3, C['woodD'])
        c.rect(13, 12, 2, 3, C['woodD'])
    t[109] = obj(pew)

    def stained(c):
        castle_wall(c)
        draw.ellipse(c, 8, 6, 6, 6, C['stoneO'])
        c.rect(2, 6, 12, 9, C['stoneO'])
        cols = [(220, 60, 60), (60, 100, 220), (248, 208, 64), (72, 180, 96)]
        for y in range(1, 15):
            for x in range(3, 13):
                dx, dy = x - 7.5, min(0, y - 6.5)
                if dx * dx + dy * dy <= 25:
                    c.set(x, y, cols[((x - 3) // 3 + (y - 1) // 4) % 4])
        c.rect(7, 1, 2, 14, C['stoneO'])
        c.rect(3, 8, 10, 1, C['stoneO'])
    t[110] = new(stained)

    def throne(c):
        c.rect(3, 0, 10, 13, C['goldD'])
        c.rect(4, 1, 8, 11, C['gold'])
        c.rect(5, 3, 6, 8, (176, 32, 48))
        c.set(8, 1, (72, 128, 232))
        c.rect(2, 8, 12, 3, C['goldD'])
        c.rect(4, 11, 8, 3, (176, 32, 48))
        c.rect(3, 13, 2, 3, C['goldD'])
        c.rect(11, 13, 2, 3, C['goldD'])
    t[111] = obj(throne)

    def torch(c):
        castle_wall(c)
        c.rect(7, 7, 2, 6, C['woodD'])
        c.rect(6, 7, 4, 1, C['stoneD'])
        draw.ellipse(c, 8, 4.5, 2.5, 3.5, (248, 120, 40))
        draw.ellipse(c, 8, 5.2, 1.4, 2, (255, 224, 96))
    t[120] = new(torch)

    def bars(c):
        fill(c, (36, 32, 44))
        for x in range(1, 16, 4):
            c.rect(x, 0, 2, 16, (120, 120, 136))
            c.rect(x, 0, 1, 16, (184, 184, 200))
        c.rect(0, 2, 16, 2, (96, 96, 112))
        c.rect(0, 12, 16, 2, (96, 96, 112))
    t[121] = new(bars)

    def candle(c):
        c.rect(7, 5, 2, 9, C['goldD'])
        c.rect(4, 13, 8, 2, C['goldD'])
        c.rect(4, 5, 8, 1, C['gold'])
        for x in (4, 11):
            c.rect(x, 2, 1, 3, C['white'])
            c.set(x, 1, (255, 200, 64))
        c.rect(7, 2, 2, 3, C['white'])
        c.set(7, 1, (255, 200, 64))
        c.set(8, 0, (255, 240, 160))
    t[122] = obj(candle)

    def grave(c):
        c.rect(4, 3, 8, 10, C['stone'])
        draw.ellipse(c, 8, 4, 4, 3, C['stone'])
        c.rect(4, 3, 2, 10, C['stoneL'])
        c.rect(7, 4, 2, 6, C['stoneD'])
        c.rect(5, 6, 6, 1, C['stoneD'])
        c.rect(2, 13, 12, 2, (104, 84, 60))
    t[123] = obj(grave)

    def crystal(c):
        draw.poly(c, [(8, 0), (13, 5), (11, 15), (5, 15), (3, 5)], (96, 200, 232))
        draw.poly(c, [(8, 0), (8, 15), (5, 15), (3, 5)], (168, 232, 248))
        draw.line(c, 8, 1, 8, 14, (232, 250, 255))
    t[124] = obj(crystal)
    t[125] = new(lambda c: rock_texture(c, (176, 80, 56), (112, 44, 40), (64, 24, 28), 121))

    def icewall(c):
        bricks(c, 8, 5, (176, 212, 240), (104, 148, 200), (224, 240, 255))
        draw.line(c, 2, 1, 5, 3, C['white'])
    t[126] = new(icewall)

    def signpost(c):
        c.rect(7, 6, 2, 9, C['woodD'])
        c.rect(2, 2, 12, 5, C['wood'])
        c.rect(2, 2, 12, 1, C['woodL'])
        c.rect(4, 4, 8, 1, C['woodO'])
    t[127] = obj(signpost)

    # ---- signs hung on a wall
    def sign(icon):
        def f(c):
            bricks(c, 8, 4, (188, 84, 60), (96, 60, 56), (224, 128, 96), (148, 60, 48))
            c.rect(1, 2, 14, 12, C['woodO'])
            c.rect(2, 3, 12, 10, (236, 220, 176))
            icon(c)
        return f

    def i_sword(c):
        draw.line(c, 4, 11, 11, 4, (160, 168, 184))
        draw.line(c, 5, 11, 11, 5, (96, 104, 120))
        draw.line(c, 4, 8, 7, 11, C['goldD'])
        c.set(3, 12, C['woodD'])

    def i_shield(c):
        draw.poly(c, [(4, 4), (12, 4), (12, 8), (8, 12.5), (4, 8)], (64, 96, 200))
        c.rect(7, 5, 2, 6, C['gold'])
        c.rect(5, 7, 6, 2, C['gold'])

    def i_bag(c):
        draw.ellipse(c, 8, 9, 4, 3.5, (176, 120, 64))
        c.rect(6, 4, 4, 3, (176, 120, 64))
        c.rect(6, 6, 4, 1, (120, 72, 40))
        c.set(7, 9, C['gold'])
        c.set(8, 9, C['gold'])

    def i_inn(c):
        c.rect(3, 8, 10, 3, (72, 112, 200))
        c.rect(3, 6, 3, 2, C['white'])
        c.rect(3, 11, 1, 2, C['woodD'])
        c.rect(12, 8, 1, 5, C['woodD'])
        c.rect(8, 4, 2, 1, C['blueD'])
        c.rect(10, 3, 2, 1, C['blueD'])
    t[140] = new(sign(i_sword))
    t[141] = new(sign(i_shield))
    t[142] = new(sign(i_bag))
    t[143] = new(sign(i_inn))

    # ---- markers
    def stairs_up(c):
        fill(c, (40, 36, 48))
        for i in range(5):
            y = 13 - i * 3
            c.rect(1 + i, y, 14 - 2 * i, 3, mix(C['stoneD'], C['stoneL'], i / 4.0))
            c.rect(1 + i, y, 14 - 2 * i, 1, C['white'] if i == 4 else mix(C['stone'], C['white'], i / 5.0))
    t[150] = new(stairs_up)

    def stairs_down(c):
        fill(c, C['stoneD'])
        c.rect(0, 0, 16, 1, C['stoneL'])
        for i in range(5):
            y = 1 + i * 3
            shade = mix(C['stone'], (16, 12, 24), i / 4.6)
            c.rect(1 + i, y, 14 - 2 * i, 3, shade)
            c.rect(1 + i, y, 14 - 2 * i, 1, mix(shade, C['white'], 0.3))
        c.rect(6, 15, 4, 1, (10, 8, 14))
    t[166] = new(stairs_down)

    def door(kind):
        def f(c):
            castle_wall(c)
            c.rect(2, 1, 12, 15, C['stoneO'])
            if kind == 'iron':
                face, hi, lo, lock = (120, 124, 140), (176, 180, 196), (80, 84, 100), C['gold']
            elif kind == 'wood':
                face, hi, lo, lock = C['wood'], C['woodL'], C['woodD'], (176, 180, 196)
            else:
                face, hi, lo, lock = (64, 96, 208), (120, 152, 240), (40, 56, 144), C['gold']
            c.rect(3, 2, 10, 14, face)
            c.rect(3, 2, 10, 1, hi)
            c.rect(7, 2, 2, 14, lo)
            if kind == 'iron':
                for (x, y) in ((4, 4), (11, 4), (4, 13), (11, 13)):
                    c.set(x, y, hi)
                c.rect(3, 7, 10, 1, lo)
            elif kind == 'wood':
                for y in (5, 9, 13):
                    c.rect(3, y, 10, 1, lo)
            else:
                for (x, y) in ((8, 4), (6, 6), (10, 6), (8, 8)):
                    c.set(x, y, C['goldL'])
            # lock plate
            c.rect(6, 9, 4, 4, lock)
            c.rect(7, 10, 2, 1, (30, 20, 20))
            c.set(7, 11, (30, 20, 20))
            if kind == 'wood':
                c.rect(6, 7, 4, 2, (120, 124, 140))
                c.rect(7, 8, 2, 1, C['woodD'])
        return f
    t[13] = new(door('iron'))
    t[158] = new(door('wood'))
    t[189] = new(door('magic'))

    def counter(c):
        planks(c)
        c.rect(0, 3, 16, 10, C['woodO'])
        c.rect(0, 4, 16, 3, C['woodL'])
        c.rect(0, 7, 16, 5, C['woodD'])
        for x in (2, 8, 14):
            c.rect(x, 8, 1, 4, C['woodO'])
    t[139] = new(counter)

    def bridge(horizontal):
        def f(c):
            fill(c, C['woodO'])
            for i in range(0, 16, 3):
                if horizontal:
                    c.rect(i, 2, 2, 12, C['wood'])
                    c.set(i, 2, C['woodL'])
                else:
                    c.rect(2, i, 12, 2, C['wood'])
                    c.rect(2, i, 12, 1, C['woodL'])
            if horizontal:
                c.rect(0, 1, 16, 1, C['woodD'])
                c.rect(0, 14, 16, 1, C['woodD'])
            else:
                c.rect(1, 0, 1, 16, C['woodD'])
                c.rect(14, 0, 1, 16, C['woodD'])
        return f
    t[160] = new(bridge(True))
    t[161] = new(bridge(False))

    def walltop(c):
        for x0 in (0, 8):
            c.rect(x0 + 1, 4, 6, 4, C['stone'])
            c.rect(x0 + 1, 4, 6, 1, C['stoneL'])
        c.rect(0, 8, 16, 6, C['stone'])
        c.rect(0, 8, 16, 1, C['stoneL'])
        c.rect(0, 11, 16, 1, C['stoneD'])
        c.rect(5, 8, 1, 3, C['stoneD'])
        c.rect(12, 11, 1, 3, C['stoneD'])
        c.rect(0, 13, 16, 1, C['stoneO'])
    t[153] = new(walltop)

    # treasure markers (the game draws the chest pictures from the figure sheet on top)
    def chest(c, special=False):
        body, hi, lo = ((176, 40, 56), (224, 88, 96), (112, 24, 40)) if special else (C['wood'], C['woodL'], C['woodD'])
        c.rect(2, 4, 12, 10, lo)
        c.rect(2, 4, 12, 4, body)
        c.rect(2, 4, 12, 1, hi)
        c.rect(2, 9, 12, 5, body)
        c.rect(2, 8, 12, 1, C['goldD'])
        c.rect(7, 7, 2, 4, C['gold'])
        c.set(7, 9, (40, 24, 20))
        for x in (2, 13):
            c.rect(x, 4, 1, 10, C['goldD'])
    t[184] = obj(lambda c: chest(c))
    t[185] = obj(lambda c: chest(c, True))

    def pot(c):
        draw.ellipse(c, 8, 10, 5, 4.5, (184, 108, 72))
        c.rect(6, 3, 4, 3, (184, 108, 72))
        c.rect(5, 3, 6, 1, (216, 148, 104))
        draw.ellipse(c, 6.5, 9, 1.5, 2, (224, 160, 120))
        c.rect(4, 11, 9, 1, (136, 76, 52))
    t[186] = obj(pot)
    global obj_pot
    obj_pot = lambda: obj(pot)  # noqa: E731

    def drawer(c):
        c.rect(1, 2, 14, 13, C['woodD'])
        c.rect(2, 3, 12, 11, C['wood'])
        for y in (3, 7, 11):
            c.rect(2, y, 12, 3, C['woodL'] if y == 3 else C['wood'])
            c.rect(2, y + 3, 12, 1, C['woodD'])
            c.rect(7, y + 1, 2, 1, C['gold'])
    t[187] = obj(drawer)
    global obj_drawer
    obj_drawer = lambda: obj(drawer)  # noqa: E731

    # ---- place pictures for the world map
    places(t)
    return t


def places(t):
    # castle: 32×32 logical, split into 128–131
    c = Canvas(32, 32)
    S, SL, SD, SO = C['stone'], C['stoneL'], C['stoneD'], C['stoneO']
    B, BL, BD = C['blue'], C['blueL'], C['blueD']

    def tower(x, y, w, h, roof_h):
        c.rect(x, y, w, h, S)
        c.rect(x, y, 1, h, SL)
        c.rect(x + w - 1, y, 1, h, SD)
        draw.poly(c, [(x - 1, y + 0.5), (x + w / 2.0, y - roof_h), (x + w + 1, y + 0.5)], B)
        draw.poly(c, [(x - 0.5, y + 0.5), (x + w / 2.0, y - roof_h + 1), (x + w / 2.0, y + 0.5)], BL)
        c.set(int(x + w / 2.0), int(y - roof_h - 1), C['red'])
        c.set(int(x + w / 2.0), int(y - roof_h - 2), C['red'])
        c.set(int(x + w / 2.0) + 1, int(y - roof_h - 2), C['red'])
        c.rect(x + w // 2 - 1, y + 3, 2, 3, (40, 48, 96))
    # curtain wall
    c.rect(2, 17, 28, 13, S)
    c.rect(2, 17, 28, 1, SL)
    for x in range(2, 30, 3):
        c.rect(x, 15, 2, 2, S)
        c.set(x, 15, SL)
    for y in range(20, 30, 3):
        for x in range(2 + (y % 2) * 2, 30, 5):
            c.rect(x, y, 3, 1, SD)
    tower(10, 6, 12, 14, 6)    # keep
    tower(1, 12, 6, 18, 5)
    tower(25, 12, 6, 18, 5)
    # gate
    c.rect(13, 22, 6, 8, SO)
    draw.ellipse(c, 16, 22, 3, 2.5, SO)
    c.rect(14, 22, 4, 8, (72, 48, 36))
    c.rect(15, 22, 1, 8, (104, 72, 48))
    c.outline()
    t[128] = c.sub(0, 0, 16, 16)
    t[129] = c.sub(16, 0, 16, 16)
    t[130] = c.sub(0, 16, 16, 16)
    t[131] = c.sub(16, 16, 16, 16)

    # tower: 16×32, split into 132/133
    c = Canvas(16, 32)
    c.rect(4, 6, 8, 25, (176, 168, 156))
    c.rect(4, 6, 2, 25, (216, 208, 196))
    c.rect(10, 6, 2, 25, (120, 112, 108))
    for y in range(9, 30, 4):
        c.rect(4, y, 8, 1, (128, 120, 112))
    for x in range(3, 13, 3):
        c.rect(x, 3, 2, 3, (176, 168, 156))
    c.rect(3, 5, 10, 2, (200, 192, 180))
    c.rect(7, 9, 2, 3, (40, 40, 72))
    c.rect(7, 17, 2, 3, (40, 40, 72))
    c.rect(6, 26, 4, 5, (56, 40, 36))
    c.set(7, 1, C['red'])
    c.set(7, 2, C['woodD'])
    c.set(8, 1, C['red'])
    c.outline()
    t[132] = c.sub(0, 0, 16, 16)
    t[133] = c.sub(0, 16, 16, 16)

    # town: 32×16, houses with red and blue roofs, split into 144/145
    c = Canvas(32, 16)

    def house(x, y, w, roofc, roofd):
        c.rect(x, y + 4, w, 7, (236, 220, 184))
        c.rect(x, y + 4, 1, 7, (255, 244, 214))
        c.rect(x + w - 1, y + 4, 1, 7, (196, 176, 140))
        draw.poly(c, [(x - 1, y + 4.5), (x + w / 2.0, y - 1), (x + w + 1, y + 4.5)], roofd)
        draw.poly(c, [(x - 0.2, y + 4), (x + w / 2.0, y), (x + w / 2.0, y + 4)], roofc)
        c.rect(x + w // 2 - 1, y + 7, 2, 4, C['woodD'])
        if w > 7:
            c.rect(x + 1, y + 6, 2, 2, (72, 104, 184))
    house(1, 4, 9, C['redL'], C['red'])
    house(12, 1, 8, C['blueL'], C['blue'])
    house(22, 4, 9, C['redL'], C['red'])
    house(12, 9, 7, (236, 184, 96), (200, 136, 64))
    c.outline()
    t[144] = c.sub(0, 0, 16, 16)
    t[145] = c.sub(16, 0, 16, 16)

    # village: two small houses with thatch
    def village(c):
        for (x, y) in ((1, 3), (7, 8)):
            c.rect(x, y + 3, 7, 5, (216, 196, 160))
            draw.poly(c, [(x - 1, y + 3.5), (x + 3.5, y - 1), (x + 8, y + 3.5)], (168, 120, 56))
            draw.poly(c, [(x, y + 3), (x + 3.5, y), (x + 3.5, y + 3)], (208, 164, 88))
            c.rect(x + 3, y + 5, 2, 3, C['woodD'])
        c.rect(10, 2, 1, 4, C['trunk'])
        tree_crown(c, 11, 3, 3)
    t[146] = obj(village)

    def shrine(c):
        c.rect(2, 13, 12, 2, C['stoneL'])
        c.rect(3, 6, 10, 7, C['white'])
        for x in (3, 6, 9, 12):
            c.rect(x, 6, 1, 7, C['stone'])
        draw.poly(c, [(1, 6.5), (8, 1), (15, 6.5)], (64, 104, 200))
        draw.poly(c, [(2, 6), (8, 2), (8, 6)], (120, 160, 240))
        c.rect(7, 9, 2, 4, (40, 40, 72))
    t[147] = obj(shrine)

    def cave_entrance(c):
        draw.poly(c, [(0, 15), (2, 6), (6, 2), (11, 2), (14, 6), (15, 15)], C['rockD'])
        draw.poly(c, [(1, 15), (3, 6), (6, 3), (9, 3), (7, 15)], C['rock'])
        c.set(5, 5, C['rockL'])
        c.set(4, 7, C['rockL'])
        draw.ellipse(c, 8, 12, 4, 5, (16, 12, 22))
        c.rect(4, 12, 8, 4, (16, 12, 22))
    t[148] = obj(cave_entrance)


def unused(c):
    for y in range(16):
        for x in range(16):
            c.set(x, y, (40, 36, 48) if (x // 4 + y // 4) % 2 else (24, 20, 30))
