"""Settings of the event pictures, painted at 320×240 with span fills.

Every function returns a fresh copy of a cached canvas, so a setting is
painted once however many pictures use it. The bottom quarter of each
setting stays quiet (floor, table, water): the text window covers it.
"""
import math
from canvas import Canvas, Rng, mix
import fast

W, H = 320, 240
_CACHE = {}


def cached(fn):
    def wrap(*args):
        key = (fn.__name__,) + args
        if key not in _CACHE:
            _CACHE[key] = fn(*args)
        return _CACHE[key].copy()
    wrap.__name__ = fn.__name__
    return wrap


def canvas(fill=None):
    c = Canvas(W, H)
    if fill:
        fast.rect(c, 0, 0, W, H, fill)
    return c


# ---------------------------------------------------------------- pieces

def stars(c, n, seed, y0, y1, x0=0, x1=W, bright=(230, 230, 255)):
    r = Rng(seed)
    for _ in range(n):
        x, y = x0 + r.rand(x1 - x0), y0 + r.rand(max(1, y1 - y0))
        k = 0.45 + r.rand(55) / 100.0
        col = mix((40, 40, 80), bright, k)
        c.set(x, y, col)
        if r.rand(9) == 0:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                c.set(x + dx, y + dy, mix(col, (30, 30, 70), 0.5))


def moon(c, x, y, r, col=(252, 244, 206), halo=True):
    if halo:
        fast.glow(c, x, y, r * 3.2, (180, 190, 255), 0.35, rings=5)
    fast.ellipse(c, x, y, r, r, col)
    fast.ellipse(c, x - r * 0.3, y - r * 0.2, r * 0.22, r * 0.18, mix(col, (200, 190, 160), 0.4))
    fast.ellipse(c, x + r * 0.35, y + r * 0.3, r * 0.16, r * 0.14, mix(col, (200, 190, 160), 0.4))


def sky(c, mode, y0=0, y1=H, x0=0, x1=W, seed=3):
    stops = {
        'night': [(12, 14, 44), (28, 36, 92), (58, 60, 128)],
        'deep': [(8, 8, 30), (20, 22, 64), (40, 40, 96)],
        'morning': [(120, 176, 236), (176, 214, 246), (244, 240, 220)],
        'day': [(70, 130, 220), (130, 180, 240), (200, 224, 250)],
        'sunset': [(60, 50, 130), (190, 90, 120), (250, 160, 100), (255, 214, 140)],
        'dawn': [(70, 80, 150), (180, 140, 180), (250, 200, 170), (255, 236, 200)],
        'violet': [(20, 8, 40), (70, 24, 90), (130, 50, 130)],
    }[mode]
    fast.rect(c, x0, y0, x1 - x0, y1 - y0, fast.vgrad(stops, y0, y1))
    if mode in ('night', 'deep', 'violet'):
        stars(c, (x1 - x0) * (y1 - y0) // 260, seed, y0, y1, x0, x1)


def cloud(c, x, y, s, col=(250, 250, 255), shade=(210, 214, 236)):
    for (dx, dy, r) in ((-1.2, 0.2, 0.7), (-0.4, -0.3, 0.9), (0.5, -0.1, 0.8), (1.3, 0.25, 0.6)):
        fast.ellipse(c, x + dx * s, y + dy * s + 2, r * s, r * s * 0.7, shade)
    for (dx, dy, r) in ((-1.2, 0.2, 0.7), (-0.4, -0.3, 0.9), (0.5, -0.1, 0.8), (1.3, 0.25, 0.6)):
        fast.ellipse(c, x + dx * s, y + dy * s, r * s * 0.94, r * s * 0.62, col)


def planks(c, x0, y0, x1, y1, base, seam=None, width=22, seed=5):
    """A wall of vertical boards with seams and a little grain."""
    seam = seam or mix(base, (20, 12, 20), 0.5)
    r = Rng(seed)
    x = x0
    while x < x1:
        wdt = width - 3 + r.rand(7)
        tone = mix(base, (255, 230, 190), (r.rand(9) - 4) / 60.0) if r.rand(2) else mix(base, (30, 20, 20), r.rand(5) / 40.0)
        fast.rect(c, x, y0, min(wdt, x1 - x), y1 - y0, fast.vgrad([mix(tone, (255, 220, 170), 0.08), tone, mix(tone, (30, 20, 30), 0.25)], y0, y1, 4))
        fast.rect(c, x, y0, 1, y1 - y0, seam)
        for k in range(2):
            gy = y0 + r.rand(max(1, y1 - y0))
            fast.rect(c, x + 3 + r.rand(max(1, wdt - 6)), gy, 1, 6 + r.rand(10), mix(tone, seam, 0.5))
        x += wdt


def stones(c, x0, y0, x1, y1, base, mortar=None, bw=34, bh=16, seed=9):
    mortar = mortar or mix(base, (20, 16, 24), 0.55)
    fast.rect(c, x0, y0, x1 - x0, y1 - y0, mortar)
    r = Rng(seed)
    row = 0
    y = y0
    while y < y1:
        x = x0 - (bw // 2 if row % 2 else 0)
        while x < x1:
            tone = mix(base, (250, 240, 220) if r.rand(2) else (30, 24, 30), r.rand(6) / 40.0)
            xa, xb = max(x0, x + 1), min(x1, x + bw - 1)
            if xb > xa:
                fast.rect(c, xa, y + 1, xb - xa, min(bh - 2, y1 - y - 1), fast.vgrad([mix(tone, (255, 240, 220), 0.12), tone, mix(tone, (20, 16, 30), 0.2)], y + 1, y + bh - 1, 3))
            x += bw
        y += bh
        row += 1


def floor_boards(c, y0, base, y1=H):
    fast.rect(c, 0, y0, W, y1 - y0, fast.vgrad([mix(base, (20, 14, 20), 0.3), base], y0, y1, 4))
    for k in range(1, 9):
        yy = y0 + int((y1 - y0) * (k / 9.0) ** 1.6)
        fast.rect(c, 0, yy, W, 1, mix(base, (20, 14, 20), 0.45))


def curtain(c, x0, x1, y0, y1, col, side):
    """A gathered curtain hanging from y0, folds shown as vertical bands."""
    n = max(2, (x1 - x0) // 7)
    for k in range(n):
        xa = x0 + (x1 - x0) * k // n
        xb = x0 + (x1 - x0) * (k + 1) // n
        tone = mix(col, (255, 230, 220), 0.15) if k % 2 == 0 else mix(col, (30, 10, 30), 0.3)
        fast.rect(c, xa, y0, xb - xa, y1 - y0, fast.vgrad([mix(tone, (255, 240, 230), 0.1), tone, mix(tone, (20, 10, 20), 0.25)], y0, y1, 4))
    # tie-back
    ty = y0 + (y1 - y0) * 3 // 5
    fast.rect(c, x0, ty, x1 - x0, 4, mix(col, (250, 210, 90), 0.6))


def window(c, x, y, w, h, mode, frame=(96, 60, 36), seed=4, moon_at=None, cross=True):
    sky(c, mode, y, y + h, x, x + w, seed)
    if mode in ('night', 'deep') and moon_at is not False:
        mx, my = moon_at or (x + w * 0.68, y + h * 0.3)
        moon(c, mx, my, max(5, w // 12))
    if mode == 'morning':
        fast.glow(c, x + w * 0.7, y + h * 0.25, w * 0.6, (255, 250, 220), 0.5)
        cloud(c, x + w * 0.3, y + h * 0.35, w * 0.07)
    if mode == 'sunset':
        fast.ellipse(c, x + w * 0.5, y + h * 0.85, w * 0.12, w * 0.12, (255, 230, 170))
    fc = frame
    fl = mix(fc, (255, 220, 170), 0.25)
    fast.rect(c, x - 4, y - 4, w + 8, 4, fl)
    fast.rect(c, x - 4, y + h, w + 8, 5, fc)
    fast.rect(c, x - 4, y, 4, h, fc)
    fast.rect(c, x + w, y, 4, h, mix(fc, (20, 10, 20), 0.3))
    if cross:
        fast.rect(c, x + w // 2 - 1, y, 3, h, fc)
        fast.rect(c, x, y + h // 2 - 1, w, 3, fc)
    # the sill
    fast.rect(c, x - 8, y + h + 4, w + 16, 4, fl)
    fast.rect(c, x - 8, y + h + 8, w + 16, 2, mix(fc, (20, 10, 20), 0.4))


def candle(c, x, y, lit=True, scale=1.0):
    s = scale
    if lit:
        fast.glow(c, x, y - 8 * s, 60 * s, (255, 190, 110), 0.45, rings=6)
    fast.ellipse(c, x, y + 2 * s, 9 * s, 3 * s, (150, 120, 70))
    fast.rect(c, int(x - 3 * s), int(y - 12 * s), int(6 * s), int(14 * s), fast.vgrad([(252, 246, 226), (220, 206, 180)], int(y - 12 * s), int(y + 2 * s)))
    fast.rect(c, int(x), int(y - 15 * s), 1, int(3 * s), (60, 40, 30))
    if lit:
        fast.ellipse(c, x, y - 19 * s, 2.5 * s, 5 * s, (255, 200, 90))
        fast.ellipse(c, x, y - 18 * s, 1.3 * s, 2.8 * s, (255, 250, 220))


def lamp(c, x, y, lit=True, scale=1.0):
    s = scale
    if lit:
        fast.glow(c, x, y, 70 * s, (255, 196, 120), 0.5, rings=6)
    fast.ellipse(c, x, y + 8 * s, 10 * s, 4 * s, (120, 80, 40))
    fast.ellipse(c, x, y, 7 * s, 9 * s, (255, 236, 170) if lit else (170, 160, 140))
    fast.ellipse(c, x, y + 1 * s, 3 * s, 5 * s, (255, 255, 235) if lit else (190, 180, 160))
    fast.rect(c, int(x - 5 * s), int(y - 11 * s), int(10 * s), int(3 * s), (120, 80, 40))


def bed_corner(c, x, y, col=(236, 232, 246), frame=(120, 76, 44)):
    fast.rect(c, x, y, W - x, H - y, frame)
    fast.poly(c, [(x + 4, y - 14), (W, y - 18), (W, H), (x + 4, H)], fast.vgrad([mix(col, (255, 255, 255), 0.3), col, mix(col, (80, 70, 110), 0.3)], y - 18, H))
    fast.ellipse(c, x + 40, y - 16, 26, 10, mix(col, (255, 255, 255), 0.4))
    fast.rect(c, x, y - 30, 5, H - y + 30, frame)


def small_table(c, x, y, w, col=(132, 86, 50)):
    fast.ellipse(c, x + w / 2.0, y, w / 2.0, 5, mix(col, (255, 220, 170), 0.25))
    fast.rect(c, int(x + w / 2.0 - 3), y + 3, 6, H - y, mix(col, (20, 10, 20), 0.3))


def night_dim(c, f=0.78):
    fast.tint(c, fast.lut_mul(f * 0.92, f * 0.92, f + 0.04))


# ---------------------------------------------------------------- inn

@cached
def inn(mode):
    """The inn room: a board wall, a window, a shelf, a candle on a stand."""
    c = canvas()
    base = {'night': (150, 96, 60), 'morning': (196, 140, 92), 'dark': (120, 80, 60)}[mode]
    planks(c, 0, 0, W, 196, base)
    fast.rect(c, 0, 0, W, 8, mix(base, (40, 20, 20), 0.5))
    fast.rect(c, 0, 190, W, 6, mix(base, (40, 20, 20), 0.45))
    floor_boards(c, 196, mix(base, (60, 40, 30), 0.2))
    wmode = {'night': 'night', 'morning': 'morning', 'dark': 'deep'}[mode]
    window(c, 34, 36, 96, 84, wmode)
    curtain(c, 14, 36, 28, 150, (150, 40, 60), -1)
    curtain(c, 130, 152, 28, 150, (150, 40, 60), 1)
    fast.rect(c, 10, 24, 146, 5, (90, 56, 34))
    # shelf with a jug and a vase
    fast.rect(c, 214, 58, 80, 4, mix(base, (40, 20, 20), 0.5))
    fast.ellipse(c, 232, 50, 7, 8, (120, 140, 180))
    fast.ellipse(c, 262, 51, 6, 7, (196, 120, 80))
    fast.rect(c, 259, 36, 2, 10, (80, 140, 60))
    fast.ellipse(c, 260, 34, 4, 3, (240, 200, 220))
    fast.ellipse(c, 256, 37, 3, 2, (240, 220, 120))
    small_table(c, 250, 150, 46)
    if mode == 'night':
        night_dim(c, 0.72)
        fast.glow(c, 82, 78, 70, (150, 170, 255), 0.25)
        candle(c, 273, 146)
    elif mode == 'dark':
        night_dim(c, 0.5)
        fast.glow(c, 82, 78, 80, (120, 140, 230), 0.3)
        candle(c, 273, 146, lit=False)
    else:
        fast.glow(c, 82, 120, 110, (255, 246, 210), 0.35)
        # beams of morning light across the floor
        fast.tint_poly(c, [(40, 126), (128, 126), (210, 240), (80, 240)], fast.lut_add(255, 240, 200, 0.22))
    return c


@cached
def inn_window(mode, with_moon=True):
    """Close on the window: a big night sky, the frame, the curtains."""
    c = canvas()
    sky(c, {'night': 'night', 'dark': 'deep', 'morning': 'morning', 'violet': 'violet'}[mode], 0, H, 0, W, 11)
    if mode in ('night', 'dark') and with_moon:
        moon(c, 236, 66, 24)
    if mode == 'violet' and with_moon:
        moon(c, 236, 66, 26, (236, 200, 250))
    if mode == 'morning':
        fast.glow(c, 240, 50, 160, (255, 250, 220), 0.6)
        cloud(c, 80, 70, 14)
        cloud(c, 200, 120, 10)
    # distant roofs
    for (x, w, h) in ((0, 50, 40), (44, 38, 30), (90, 60, 46), (160, 44, 34), (210, 70, 50), (286, 40, 36)):
        col = (24, 22, 48) if mode != 'morning' else (150, 130, 140)
        fast.poly(c, [(x, 200 - h), (x + w / 2.0, 186 - h), (x + w, 200 - h), (x + w, 200), (x, 200)], col)
        if mode != 'morning':
            fast.rect(c, x + w // 3, 206 - h, 3, 4, (255, 210, 120))
    fr = (70, 44, 30) if mode != 'morning' else (140, 96, 60)
    fast.rect(c, 0, 0, W, 10, fr)
    fast.rect(c, 0, 0, 12, H, fr)
    fast.rect(c, W - 12, 0, 12, H, fr)
    fast.rect(c, W // 2 - 3, 0, 6, 176, fr)
    fast.rect(c, 0, 100, W, 5, fr)
    fast.rect(c, 0, 176, W, H - 176, fast.vgrad([mix(fr, (255, 220, 170), 0.2), mix(fr, (20, 10, 20), 0.4)], 176, H))
    fast.rect(c, 0, 176, W, 3, mix(fr, (255, 230, 180), 0.35))
    cc = (120, 30, 50) if mode != 'violet' else (70, 30, 90)
    curtain(c, 0, 34, 0, 190, cc, -1)
    curtain(c, W - 34, W, 0, 190, cc, 1)
    return c


# ---------------------------------------------------------------- hideout

PROPS = {}


@cached
def hideout(who):
    """A heroine's room under the village: stone walls, a beam, a lamp, her things."""
    c = canvas()
    stones(c, 0, 0, W, 200, (150, 128, 112), seed=17)
    fast.rect(c, 0, 16, W, 7, (96, 62, 40))
    for x in (60, 250):
        fast.rect(c, x, 23, 7, 177, (96, 62, 40))
    floor_boards(c, 200, (120, 84, 56))
    # a rug
    fast.poly(c, [(40, 214), (280, 214), (310, 240), (10, 240)], {'marisa': (150, 40, 40), 'minea': (60, 120, 100),
              'manya': (190, 70, 130), 'luida': (120, 80, 50), 'bianca': (110, 150, 90), 'lulu': (70, 90, 170),
              'alina': (190, 90, 50), 'pisako': (110, 80, 150)}.get(who, (140, 60, 60)))
    getattr(_HideoutProps, who)(c)
    night_dim(c, 0.86)
    lamp(c, 160, 44)
    return c


class _HideoutProps:
    @staticmethod
    def marisa(c):
        # a sword rack and a cuirass on a stand, a sock on the floor
        fast.rect(c, 16, 70, 40, 5, (110, 70, 40))
        for k in range(3):
            x = 22 + k * 12
            fast.rect(c, x, 40, 3, 100, (200, 206, 220))
            fast.rect(c, x - 4, 96, 11, 3, (200, 160, 60))
        fast.ellipse(c, 284, 100, 22, 26, (190, 198, 214))
        fast.ellipse(c, 284, 96, 16, 18, (220, 226, 236))
        fast.rect(c, 282, 126, 4, 74, (110, 70, 40))
        fast.ellipse(c, 276, 228, 10, 4, (230, 230, 236))

    @staticmethod
    def minea(c):
        # starry drapes, an incense burner
        for x0 in (0, 262):
            fast.rect(c, x0, 24, 58, 176, fast.vgrad([(70, 50, 110), (40, 30, 80)], 24, 200))
            stars(c, 30, 5 + x0, 30, 190, x0, x0 + 58, (250, 230, 150))
        fast.ellipse(c, 292, 196, 10, 5, (200, 160, 70))
        fast.ellipse(c, 292, 190, 7, 6, (220, 180, 80))
        for k in range(5):
            fast.ellipse(c, 290 + (k % 2) * 4, 176 - k * 9, 3, 3, (220, 210, 230))

    @staticmethod
    def manya(c):
        # a rack of costumes and a mirror with lights
        fast.rect(c, 8, 40, 56, 3, (200, 170, 80))
        for k, col in enumerate([(236, 92, 150), (250, 200, 80), (120, 80, 210), (70, 190, 180), (240, 140, 90)]):
            x = 10 + k * 11
            fast.poly(c, [(x, 44), (x + 9, 44), (x + 13, 130), (x - 4, 130)], col)
        fast.rect(c, 262, 50, 48, 66, (200, 170, 80))
        fast.rect(c, 266, 54, 40, 58, (170, 190, 220))
        for k in range(5):
            fast.ellipse(c, 264 + k * 11, 50, 2, 2, (255, 250, 200))

    @staticmethod
    def luida(c):
        # a tidy room: a map pinned up, a small chest
        fast.rect(c, 16, 60, 36, 28, (230, 214, 170))
        fast.line(c, 20, 70, 46, 80, (150, 80, 60))
        fast.rect(c, 270, 168, 36, 26, (120, 76, 40))
        fast.rect(c, 270, 176, 36, 3, (220, 180, 70))

    @staticmethod
    def bianca(c):
        # flowers in a vase, a basket of wool
        fast.rect(c, 276, 150, 4, 40, (80, 140, 60))
        for (dx, dy, col) in ((0, 0, (250, 230, 120)), (-8, 6, (240, 160, 190)), (8, 5, (250, 250, 250)), (-3, -8, (240, 160, 190))):
            fast.ellipse(c, 278 + dx, 146 + dy, 5, 4, col)
        fast.ellipse(c, 278, 188, 9, 12, (120, 160, 210))
        fast.ellipse(c, 30, 196, 18, 8, (170, 120, 70))
        fast.ellipse(c, 24, 188, 7, 6, (220, 60, 60))
        fast.ellipse(c, 36, 189, 6, 5, (240, 220, 200))

    @staticmethod
    def lulu(c):
        # a bookcase and flasks
        fast.rect(c, 4, 30, 56, 170, (110, 70, 40))
        r = Rng(31)
        for shelf in range(4):
            y = 36 + shelf * 40
            x = 8
            while x < 56:
                bw = 4 + r.rand(4)
                col = [(150, 50, 50), (50, 90, 150), (60, 120, 70), (190, 160, 80), (110, 60, 130)][r.rand(5)]
                fast.rect(c, x, y + r.rand(6), bw, 32 - r.rand(6), col)
                x += bw + 1
            fast.rect(c, 4, y + 33, 56, 4, (90, 56, 30))
        for k, col in enumerate([(120, 220, 160), (230, 120, 200), (120, 170, 240)]):
            fast.ellipse(c, 272 + k * 14, 186, 6, 7, col)
            fast.rect(c, 270 + k * 14, 172, 4, 8, mix(col, (255, 255, 255), 0.4))

    @staticmethod
    def alina(c):
        # a training dummy and a punching bag
        fast.rect(c, 282, 60, 6, 140, (120, 80, 50))
        fast.ellipse(c, 285, 70, 14, 14, (210, 180, 120))
        fast.rect(c, 268, 96, 34, 8, (120, 80, 50))
        fast.ellipse(c, 285, 130, 16, 30, (190, 160, 110))
        fast.rect(c, 30, 23, 2, 50, (80, 60, 40))
        fast.ellipse(c, 31, 110, 14, 40, (160, 60, 50))

    @staticmethod
    def pisako(c):
        # her old cauldron is now a flower pot; a window painted on the wall
        fast.ellipse(c, 288, 188, 20, 14, (60, 50, 70))
        fast.ellipse(c, 288, 176, 18, 4, (40, 34, 50))
        for (dx, col) in ((-8, (250, 200, 230)), (0, (250, 250, 250)), (8, (200, 170, 250))):
            fast.rect(c, 287 + dx, 150, 2, 26, (80, 140, 60))
            fast.ellipse(c, 288 + dx, 148, 5, 4, col)
        fast.rect(c, 16, 50, 40, 50, (120, 90, 60))
        sky(c, 'dawn', 54, 96, 20, 52)


# ---------------------------------------------------------------- the counter

@cached
def counter():
    """The hideout's bar: bottles on the shelves behind, lamplight."""
    c = canvas()
    planks(c, 0, 0, W, 200, (120, 76, 46), seed=21)
    floor_boards(c, 200, (90, 60, 40))
    r = Rng(44)
    for sy in (40, 86):
        fast.rect(c, 14, sy + 26, 292, 5, (80, 50, 30))
        x = 20
        while x < 300:
            col = [(60, 120, 70), (140, 50, 50), (200, 170, 90), (70, 80, 140), (180, 120, 60)][r.rand(5)]
            h = 16 + r.rand(8)
            fast.rect(c, x, sy + 26 - h, 7, h, col)
            fast.rect(c, x + 2, sy + 26 - h - 5, 3, 5, mix(col, (30, 20, 20), 0.4))
            fast.rect(c, x + 1, sy + 28 - h, 1, h - 6, mix(col, (255, 255, 255), 0.4))
            x += 12 + r.rand(9)
    night_dim(c, 0.8)
    lamp(c, 40, 30)
    lamp(c, 280, 30)
    return c


def counter_top(c, glasses=2, letter=False, bottle=False):
    """The bar counter in front of the figures (drawn after them)."""
    fast.rect(c, 0, 168, W, 10, fast.vgrad([(196, 140, 86), (150, 100, 60)], 168, 178))
    fast.rect(c, 0, 178, W, H - 178, fast.vgrad([(110, 70, 40), (60, 36, 24)], 178, H))
    fast.rect(c, 0, 168, W, 1, (230, 190, 130))
    for k in range(glasses):
        x = 120 + k * 60
        fast.poly(c, [(x - 6, 148), (x + 6, 148), (x + 4, 166), (x - 4, 166)], (200, 220, 230))
        fast.poly(c, [(x - 5, 156), (x + 5, 156), (x + 4, 165), (x - 4, 165)], (190, 120, 60))
        fast.rect(c, x - 4, 149, 1, 8, (250, 255, 255))
    if letter:
        fast.poly(c, [(214, 160), (258, 156), (262, 168), (216, 170)], (240, 230, 206))
        fast.ellipse(c, 238, 163, 4, 3, (220, 170, 50))
    if bottle:
        fast.rect(c, 230, 128, 12, 40, (60, 110, 60))
        fast.rect(c, 233, 116, 6, 12, (60, 110, 60))
        fast.rect(c, 232, 140, 8, 12, (230, 220, 190))


# ---------------------------------------------------------------- shrines and church

@cached
def shrine(kind):
    """A shrine's prayer hall: pillars, a blue carpet, the altar, light from above."""
    c = canvas()
    wall = {'tie': (170, 150, 170), 'reconcile': (160, 160, 176), 'star': (40, 40, 80), 'moon': (70, 80, 120)}[kind]
    stones(c, 0, 0, W, 190, wall, bw=40, bh=18, seed=61)
    if kind == 'star':
        sky(c, 'night', 0, 150, 0, W, 19)
        fast.poly(c, [(0, 150), (W, 150), (W, 190), (0, 190)], (50, 50, 90))
        stars(c, 60, 23, 0, 150, 0, W, (255, 250, 220))
    for x in (30, 264):
        fast.rect(c, x, 0, 26, 196, fast.vgrad([mix(wall, (255, 255, 255), 0.35), mix(wall, (30, 20, 40), 0.3)], 0, 196))
        fast.rect(c, x - 4, 0, 34, 10, mix(wall, (255, 255, 255), 0.2))
        fast.rect(c, x - 4, 186, 34, 10, mix(wall, (30, 20, 40), 0.2))
    fast.rect(c, 0, 190, W, H - 190, fast.vgrad([(130, 126, 150), (90, 86, 110)], 190, H))
    fast.poly(c, [(120, 190), (200, 190), (240, 240), (80, 240)], (60, 80, 170))
    # the altar
    fast.rect(c, 126, 130, 68, 40, (220, 214, 200))
    fast.rect(c, 122, 126, 76, 6, (240, 236, 226))
    fast.rect(c, 146, 98, 28, 30, (200, 170, 80) if kind != 'reconcile' else (150, 190, 220))
    if kind == 'tie':
        fast.ellipse(c, 160, 94, 14, 14, (230, 70, 90))
        fast.ellipse(c, 160, 94, 8, 8, (250, 180, 190))
    else:
        fast.ellipse(c, 160, 94, 12, 12, (240, 240, 250))
    candle(c, 118, 126, scale=0.8)
    candle(c, 202, 126, scale=0.8)
    if kind in ('tie', 'reconcile'):
        fast.tint_poly(c, [(130, 0), (190, 0), (250, 240), (70, 240)], fast.lut_add(255, 250, 220, 0.28))
    if kind == 'moon':
        night_dim(c, 0.75)
    return c


@cached
def moon_spring():
    """The south hall of the star shrine: a round opening on the full moon, a pool below."""
    c = canvas()
    stones(c, 0, 0, W, 170, (80, 90, 130), bw=40, bh=18, seed=67)
    fast.ellipse(c, 160, 78, 74, 70, (50, 56, 90))
    fast.ellipse(c, 160, 78, 68, 64, fast.vgrad([(16, 20, 60), (40, 50, 110)], 14, 142))
    stars(c, 50, 81, 14, 140, 92, 228)
    moon(c, 160, 70, 26, halo=False)
    fast.glow(c, 160, 70, 70, (200, 210, 255), 0.35)
    for x in (30, 264):
        fast.rect(c, x, 0, 26, 172, fast.vgrad([(170, 176, 210), (70, 76, 110)], 0, 172))
    fast.rect(c, 0, 164, W, 8, (150, 156, 190))
    fast.rect(c, 0, 172, W, H - 172, fast.vgrad([(40, 60, 120), (20, 30, 70)], 172, H))
    fast.ellipse(c, 160, 200, 34, 9, (236, 236, 214))
    fast.ellipse(c, 160, 200, 20, 5, (255, 255, 240))
    for k in range(7):
        w = 60 - abs(k - 3) * 12
        fast.rect(c, 160 - w // 2, 188 + k * 5, w, 1, (160, 180, 230))
    night_dim(c, 0.92)
    return c


@cached
def star_dome():
    """The star hall's ceiling: the night sky painted by magic, a falling star."""
    c = canvas()
    sky(c, 'deep', 0, H, 0, W, 71)
    stars(c, 160, 72, 0, 200, 0, W, (255, 250, 220))
    fast.glow(c, 120, 80, 90, (120, 90, 200), 0.25)
    # the milky way
    for k in range(60):
        x = 20 + k * 5
        y = 190 - k * 2.6
        fast.glow(c, x, y, 16, (200, 190, 250), 0.05, rings=2)
    # the arc of the dome's rim
    fast.poly(c, [(0, 210), (80, 196), (160, 192), (240, 196), (W, 210), (W, H), (0, H)], (30, 30, 60))
    fast.poly(c, [(0, 210), (80, 196), (160, 192), (240, 196), (W, 210), (W, 213), (0, 213)], (200, 170, 90))
    return c


@cached
def church():
    """A white church: the great stained-glass window, pews, candles, flowers."""
    c = canvas()
    stones(c, 0, 0, W, 196, (226, 220, 214), bw=44, bh=20, seed=83)
    # stained glass: a tall arched window of coloured panes
    x0, x1, y0, y1 = 110, 210, 14, 150
    fast.poly(c, [(x0, y1), (x0, 60), (160, y0), (x1, 60), (x1, y1)], (90, 70, 60))
    r = Rng(12)
    cols = [(220, 70, 80), (80, 120, 220), (240, 200, 80), (90, 180, 110), (170, 90, 200), (250, 250, 240)]
    for py in range(y0 + 4, y1 - 2, 12):
        for px in range(x0 + 3, x1 - 3, 12):
            inside = py >= 60 or abs(px + 5 - 160) < (py - y0) * 50 / 46.0
            if inside:
                fast.rect(c, px, py, 10, 10, cols[r.rand(len(cols))])
    fast.ellipse(c, 160, 80, 22, 22, (250, 240, 200))
    fast.ellipse(c, 160, 80, 16, 16, (240, 120, 140))
    fast.ellipse(c, 160, 80, 8, 8, (255, 230, 120))
    fast.glow(c, 160, 100, 140, (255, 240, 230), 0.35)
    # side windows and candelabra
    for x in (40, 280):
        fast.rect(c, x - 12, 40, 24, 70, (160, 200, 240))
        fast.rect(c, x - 1, 40, 2, 70, (140, 120, 100))
        candle(c, x, 150, scale=0.9)
    fast.rect(c, 0, 190, W, H - 190, fast.vgrad([(200, 190, 180), (160, 150, 150)], 190, H))
    fast.poly(c, [(130, 190), (190, 190), (240, 240), (80, 240)], (200, 50, 60))
    for x in (20, 250):
        fast.rect(c, x, 196, 50, 10, (130, 80, 50))
    # flowers by the altar
    for (x, y) in ((90, 170), (230, 170)):
        for (dx, dy, col) in ((0, 0, (255, 255, 255)), (-6, 4, (250, 200, 220)), (6, 4, (255, 255, 255)), (0, 8, (250, 200, 220))):
            fast.ellipse(c, x + dx, y + dy, 6, 5, col)
    return c


# ---------------------------------------------------------------- theatre

@cached
def stage():
    c = canvas()
    fast.rect(c, 0, 0, W, H, (60, 20, 40))
    # back curtain and the two red side curtains
    fast.rect(c, 40, 0, 240, 180, fast.vgrad([(110, 30, 60), (70, 16, 40)], 0, 180))
    curtain(c, 0, 56, 0, 200, (190, 30, 50), -1)
    curtain(c, 264, W, 0, 200, (190, 30, 50), 1)
    fast.poly(c, [(0, 0), (W, 0), (W, 24), (260, 34), (160, 26), (60, 34), (0, 24)], (200, 40, 56))
    fast.rect(c, 0, 0, W, 4, (230, 190, 80))
    fast.rect(c, 0, 172, W, 30, fast.vgrad([(170, 110, 60), (120, 76, 40)], 172, 202))
    fast.rect(c, 0, 202, W, H - 202, (30, 14, 26))
    # spotlights
    fast.tint_poly(c, [(140, 0), (180, 0), (230, 200), (90, 200)], fast.lut_add(255, 240, 200, 0.3))
    fast.tint_poly(c, [(0, 0), (20, 0), (150, 200), (110, 200)], fast.lut_add(250, 200, 230, 0.12))
    fast.tint_poly(c, [(300, 0), (W, 0), (210, 200), (170, 200)], fast.lut_add(200, 220, 255, 0.12))
    return c


def audience(c, seed=3):
    """Heads of the audience along the bottom edge, in shadow."""
    r = Rng(seed)
    x = -6
    while x < W + 6:
        hr = 9 + r.rand(4)
        y = 226 + r.rand(8)
        fast.ellipse(c, x, y, hr, hr + 1, (24, 12, 22))
        fast.ellipse(c, x, y + 16, hr + 8, 12, (24, 12, 22))
        x += 18 + r.rand(8)


@cached
def dressing():
    c = canvas()
    planks(c, 0, 0, W, 200, (190, 140, 150), seed=51)
    floor_boards(c, 200, (120, 80, 70))
    # mirror with bulbs
    fast.rect(c, 200, 30, 100, 110, (200, 170, 80))
    fast.rect(c, 206, 36, 88, 98, fast.vgrad([(200, 214, 236), (150, 160, 190)], 36, 134))
    for k in range(8):
        fast.ellipse(c, 202 + k * 14, 28, 3, 3, (255, 250, 210))
        fast.glow(c, 202 + k * 14, 28, 10, (255, 240, 200), 0.2, rings=2)
    # flowers
    for (x, y) in ((30, 150), (60, 160), (20, 176)):
        fast.rect(c, x, y, 3, 30, (80, 140, 60))
        for (dx, dy, col) in ((0, 0, (250, 80, 100)), (-6, 4, (255, 200, 80)), (6, 3, (250, 160, 200))):
            fast.ellipse(c, x + dx, y + dy, 6, 5, col)
    fast.rect(c, 10, 186, 80, 14, (150, 100, 60))
    return c


# ---------------------------------------------------------------- the oasis and the desert

@cached
def oasis_hall():
    c = canvas()
    fast.rect(c, 0, 0, W, H, fast.vgrad([(120, 60, 60), (200, 120, 80)], 0, 190))
    for k in range(4):
        x = 8 + k * 80
        fast.poly(c, [(x, 190), (x, 70), (x + 32, 36), (x + 64, 70), (x + 64, 190)], fast.vgrad([(30, 20, 60), (80, 60, 110)], 36, 190))
        stars(c, 6, 70 + k, 44, 110, x + 10, x + 54)
        fast.rect(c, x + 64, 30, 16, 160, (230, 190, 140))
    fast.rect(c, 0, 24, W, 10, (200, 150, 80))
    fast.rect(c, 0, 186, W, H - 186, fast.vgrad([(170, 60, 60), (110, 30, 40)], 186, H))
    for k in range(12):
        fast.rect(c, k * 28, 196, 20, 3, (230, 190, 80))
    for x in (40, 120, 200, 280):
        lamp(c, x, 46, scale=0.7)
    # cushions
    for (x, col) in ((20, (230, 160, 60)), (290, (120, 80, 200))):
        fast.ellipse(c, x, 180, 26, 12, col)
    return c


@cached
def fruit_table():
    c = oasis_hall()
    fast.tint(c, fast.lut_mul(0.8, 0.75, 0.75))
    fast.ellipse(c, 160, 200, 150, 40, (140, 90, 50))
    fast.ellipse(c, 160, 196, 146, 36, (190, 130, 70))
    fast.ellipse(c, 150, 180, 70, 18, (220, 200, 120))
    fast.ellipse(c, 150, 178, 62, 14, (240, 220, 150))
    for (dx, dy, r, col) in ((-30, -10, 10, (170, 60, 150)), (-14, -16, 9, (230, 60, 50)), (2, -12, 10, (250, 180, 60)),
                             (18, -18, 9, (120, 190, 80)), (34, -10, 10, (230, 60, 50)), (-6, -28, 9, (250, 220, 90)),
                             (12, -32, 8, (170, 60, 150)), (-22, -26, 8, (250, 180, 60))):
        fast.ellipse(c, 150 + dx, 178 + dy, r, r, col)
        fast.ellipse(c, 150 + dx - r * 0.35, 178 + dy - r * 0.35, r * 0.3, r * 0.3, mix(col, (255, 255, 255), 0.5))
    # grapes
    for k in range(10):
        fast.ellipse(c, 110 + (k % 4) * 6, 150 + (k // 4) * 6, 4, 4, (120, 50, 140))
    # a jug and goblets
    fast.ellipse(c, 250, 170, 16, 22, (200, 170, 80))
    fast.rect(c, 244, 138, 12, 14, (200, 170, 80))
    for x in (214, 280):
        fast.poly(c, [(x - 7, 170), (x + 7, 170), (x + 2, 182), (x - 2, 182)], (230, 200, 90))
        fast.rect(c, x - 1, 182, 2, 8, (230, 200, 90))
        fast.ellipse(c, x, 170, 7, 2, (150, 30, 60))
    fast.glow(c, 160, 150, 120, (255, 220, 150), 0.2)
    return c


@cached
def oasis_night():
    c = canvas()
    sky(c, 'night', 0, 150, 0, W, 91)
    moon(c, 70, 44, 16)
    # dunes
    fast.poly(c, [(0, 140), (60, 128), (140, 136), (220, 124), (W, 134), (W, 160), (0, 160)], (60, 60, 100))
    # the spring
    fast.rect(c, 0, 150, W, H - 150, (70, 66, 90))
    fast.ellipse(c, 160, 186, 150, 36, fast.vgrad([(40, 60, 120), (30, 40, 90)], 150, 222))
    fast.ellipse(c, 80, 186, 18, 5, (220, 220, 200))
    for k in range(5):
        fast.rect(c, 60 + k * 10, 196 + (k % 2) * 8, 14, 1, (150, 170, 220))
    # palms
    for (x, h, s) in ((24, 120, 1.0), (292, 130, 1.1), (250, 100, 0.8)):
        base = 168
        for k in range(10):
            t = k / 10.0
            fast.ellipse(c, x + math.sin(t * 2) * 8 * s, base - t * h * s, 4 * s, 5, (40, 30, 50))
        tx, ty = x + math.sin(2) * 8 * s, base - h * s
        for a in (-2.6, -2.0, -1.2, -0.4, 0.3):
            for k in range(8):
                fast.ellipse(c, tx + math.cos(a) * k * 5 * s, ty + math.sin(a) * k * 3 * s + k * k * 0.4, 5 * s - k * 0.4, 3, (30, 40, 50))
    return c


@cached
def desert(mode):
    c = canvas()
    sky(c, 'day' if mode == 'noon' else 'sunset', 0, 180, 0, W)
    fast.rect(c, 90, 120, 30, 60, (200, 164, 118))
    if mode == 'noon':
        cloud(c, 70, 40, 10)
        cloud(c, 250, 30, 8)
    else:
        fast.ellipse(c, 240, 130, 24, 24, (255, 220, 150))
    wall = (226, 190, 140)
    # houses
    for (x, w, h) in ((0, 90, 110), (200, 130, 120)):
        fast.rect(c, x, 180 - h, w, h, fast.vgrad([mix(wall, (255, 240, 220), 0.2), wall], 180 - h, 180))
        fast.rect(c, x, 180 - h, w, 6, mix(wall, (120, 80, 60), 0.3))
    fast.rect(c, 120, 90, 60, 90, fast.vgrad([(236, 200, 150), (214, 176, 126)], 90, 180))
    # the blue door of the house
    fast.rect(c, 236, 110, 34, 70, (60, 100, 170))
    fast.rect(c, 240, 114, 26, 62, (80, 130, 200))
    fast.ellipse(c, 260, 146, 2, 2, (240, 210, 100))
    fast.rect(c, 20, 100, 20, 20, (70, 50, 50))
    fast.rect(c, 140, 110, 18, 18, (70, 50, 50))
    fast.rect(c, 0, 180, W, H - 180, fast.vgrad([(230, 200, 150), (200, 160, 110)], 180, H))
    # a palm in a pot
    fast.ellipse(c, 190, 176, 10, 8, (180, 100, 60))
    for a in (-2.6, -1.9, -1.2, -0.5):
        fast.poly(c, [(190, 160), (190 + math.cos(a) * 26, 160 + math.sin(a) * 20), (190 + math.cos(a + 0.2) * 24, 160 + math.sin(a + 0.2) * 18)], (60, 140, 70))
    if mode == 'sunset':
        fast.tint(c, fast.lut_mul(1.0, 0.78, 0.7, (20, 0, 10)), 0, 240)
    return c


# ---------------------------------------------------------------- springs, library, lake

@cached
def steam_spring():
    c = canvas()
    stones(c, 0, 0, W, 140, (90, 96, 110), bw=46, bh=24, seed=101)
    sky(c, 'night', 0, 70, 100, 220, 5)
    moon(c, 180, 30, 9)
    fast.rect(c, 0, 140, W, H - 140, fast.vgrad([(100, 100, 112), (70, 70, 84)], 140, H))
    fast.ellipse(c, 160, 200, 190, 60, fast.vgrad([(80, 150, 170), (50, 100, 130)], 140, 260))
    for (x, y, r) in ((10, 150, 34), (300, 148, 40), (60, 130, 20), (270, 126, 22)):
        fast.ellipse(c, x, y, r, r * 0.7, (110, 110, 120))
        fast.ellipse(c, x - r * 0.2, y - r * 0.2, r * 0.6, r * 0.4, (150, 150, 160))
    return c


def steam(c, seed=7, n=14, y0=120, y1=230, s=0.22):
    """Soft wisps: each a few nested veils, thin at the rim."""
    r = Rng(seed)
    for _ in range(n):
        x, y = r.rand(W), y0 + r.rand(y1 - y0)
        rx, ry = 24 + r.rand(30), 7 + r.rand(6)
        fast.glow(c, x, y, rx, (240, 244, 250), s, rings=4, ry=ry)


@cached
def library():
    c = canvas()
    fast.rect(c, 0, 0, W, H, (70, 46, 30))
    r = Rng(77)
    for bx in (0, 110, 220):
        fast.rect(c, bx + 4, 0, 96, 196, (100, 64, 36))
        for shelf in range(5):
            y = 6 + shelf * 38
            x = bx + 8
            while x < bx + 96:
                w = 4 + r.rand(5)
                col = [(150, 50, 50), (50, 90, 150), (60, 120, 70), (190, 160, 80), (110, 60, 130), (170, 130, 90)][r.rand(6)]
                fast.rect(c, x, y + r.rand(7), w, 31 - r.rand(7), col)
                fast.rect(c, x + 1, y + 6, w - 2, 1, mix(col, (255, 230, 160), 0.4))
                x += w + 1
            fast.rect(c, bx + 4, y + 31, 96, 5, (80, 50, 28))
    night_dim(c, 0.7)
    fast.rect(c, 0, 196, W, H - 196, fast.vgrad([(110, 76, 46), (70, 46, 30)], 196, H))
    candle(c, 40, 196, scale=1.1)
    candle(c, 290, 196, scale=1.1)
    return c


@cached
def lake(mode):
    c = canvas()
    sky(c, 'dawn' if mode == 'dawn' else 'morning', 0, 130, 0, W, 33)
    fast.poly(c, [(0, 120), (50, 96), (110, 112), (170, 90), (240, 110), (W, 98), (W, 132), (0, 132)], (90, 100, 150))
    fast.rect(c, 0, 130, W, H - 130, fast.vgrad([(150, 170, 220), (70, 100, 170), (40, 60, 120)], 130, H))
    for k in range(10):
        fast.rect(c, 40 + k * 26, 140 + k * 8, 30, 1, (220, 220, 250))
    if mode == 'light':
        fast.tint_poly(c, [(130, 0), (190, 0), (200, 200), (120, 200)], fast.lut_add(255, 250, 230, 0.55))
        fast.glow(c, 160, 180, 90, (255, 250, 230), 0.5, ry=30)
    else:
        fast.ellipse(c, 250, 112, 20, 20, (255, 236, 190))
        fast.tint_poly(c, [(230, 132), (270, 132), (290, 240), (210, 240)], fast.lut_add(255, 230, 180, 0.35))
    # reeds
    for x in range(0, W, 9):
        h = 10 + (x * 7) % 14
        fast.rect(c, x, 226 - h, 2, h + 14, (40, 60, 50))
    return c


# ---------------------------------------------------------------- sky

@cached
def airship_deck(mode):
    c = canvas()
    sky(c, 'day' if mode == 'day' else 'sunset', 0, H, 0, W, 3)
    for (x, y, s) in ((40, 150, 18), (120, 170, 24), (240, 160, 20), (300, 190, 26), (200, 60, 9), (60, 70, 7)):
        cloud(c, x, y, s) if mode == 'day' else cloud(c, x, y, s, (255, 210, 190), (220, 150, 160))
    # the rail of the deck
    fast.rect(c, 0, 190, W, H - 190, fast.vgrad([(170, 110, 60), (110, 70, 40)], 190, H))
    fast.rect(c, 0, 176, W, 6, (130, 80, 44))
    for x in range(6, W, 26):
        fast.rect(c, x, 182, 5, 10, (130, 80, 44))
    return c


@cached
def meadow_airship():
    c = canvas()
    sky(c, 'morning', 0, 150, 0, W)
    cloud(c, 60, 40, 10)
    cloud(c, 260, 60, 8)
    fast.poly(c, [(0, 130), (100, 118), (200, 126), (W, 114), (W, 150), (0, 150)], (110, 170, 120))
    fast.rect(c, 0, 146, W, H - 146, fast.vgrad([(120, 190, 90), (80, 150, 70)], 146, H))
    # the brothers' house
    fast.rect(c, 16, 96, 70, 56, (200, 170, 130))
    fast.poly(c, [(10, 98), (51, 70), (92, 98)], (170, 80, 60))
    fast.rect(c, 44, 124, 14, 28, (110, 70, 40))
    airship(c, 200, 108, 1.3)
    return c


def airship(c, x, y, s, col=None):
    hull = col or (150, 96, 56)
    bal = col or (236, 214, 150)
    fast.ellipse(c, x, y - 34 * s, 60 * s, 24 * s, bal)
    if not col:
        fast.ellipse(c, x - 10 * s, y - 42 * s, 40 * s, 10 * s, (250, 236, 190))
        for k in (-30, 0, 30):
            fast.rect(c, int(x + k * s), int(y - 57 * s), 2, int(46 * s), (200, 170, 110))
    for k in (-30, 30):
        fast.line(c, x + k * s, y - 12 * s, x + k * 0.8 * s, y, hull)
    fast.poly(c, [(x - 44 * s, y), (x + 44 * s, y), (x + 34 * s, y + 16 * s), (x - 34 * s, y + 16 * s)], hull)
    if not col:
        fast.rect(c, int(x - 40 * s), int(y + 2 * s), int(80 * s), 2, (210, 160, 90))
    fast.poly(c, [(x + 44 * s, y - 34 * s), (x + 70 * s, y - 50 * s), (x + 70 * s, y - 18 * s)], hull)


# ---------------------------------------------------------------- the witch, the rich man, the castle

@cached
def dark_hall():
    c = canvas()
    stones(c, 0, 0, W, 200, (80, 50, 100), bw=40, bh=22, seed=111)
    fast.tint(c, fast.lut_mul(0.6, 0.5, 0.8))
    # the throne
    fast.poly(c, [(120, 190), (120, 60), (160, 30), (200, 60), (200, 190)], (60, 30, 80))
    fast.poly(c, [(130, 190), (130, 70), (160, 46), (190, 70), (190, 190)], (120, 30, 70))
    for x in (40, 280):
        fast.rect(c, x - 3, 60, 6, 130, (50, 30, 60))
        fast.ellipse(c, x, 54, 8, 12, (200, 80, 255))
        fast.glow(c, x, 54, 50, (200, 90, 255), 0.4)
    fast.rect(c, 0, 196, W, H - 196, fast.vgrad([(60, 30, 80), (30, 16, 40)], 196, H))
    fast.glow(c, 160, 140, 130, (150, 60, 200), 0.25)
    return c


@cached
def dining_hall():
    c = canvas()
    fast.rect(c, 0, 0, W, 150, fast.vgrad([(120, 40, 50), (170, 70, 60)], 0, 150))
    for x in range(0, W, 40):
        fast.rect(c, x, 0, 4, 150, (210, 170, 70))
    fast.rect(c, 0, 0, W, 8, (230, 190, 80))
    for (x, y) in ((70, 30), (250, 30)):
        fast.glow(c, x, y + 10, 60, (255, 220, 150), 0.4)
        fast.ellipse(c, x, y + 6, 24, 6, (230, 190, 80))
        for k in range(-2, 3):
            candle(c, x + k * 10, y + 4, scale=0.5)
    # the long table in perspective
    fast.rect(c, 0, 150, W, H - 150, fast.vgrad([(90, 30, 40), (50, 20, 30)], 150, H))
    fast.poly(c, [(130, 112), (190, 112), (300, 240), (20, 240)], (250, 246, 236))
    fast.poly(c, [(130, 112), (190, 112), (190, 116), (130, 116)], (200, 190, 180))
    for k in range(6):
        t = k / 6.0
        y = 124 + t * 100
        for side in (-1, 1):
            x = 160 + side * (26 + t * 90) * 0.6
            fast.ellipse(c, x, y, 6 + t * 8, 2 + t * 3, (230, 230, 240))
            fast.ellipse(c, x, y - 1, 3 + t * 4, 1 + t * 1.5, (200, 120, 80))
    for k in range(3):
        t = 0.2 + k * 0.3
        candle(c, 160, 122 + t * 100, scale=0.6 + t)
    return c


@cached
def prison():
    c = canvas()
    stones(c, 0, 0, W, 190, (96, 96, 110), bw=38, bh=20, seed=131)
    fast.rect(c, 0, 186, W, H - 186, fast.vgrad([(80, 80, 92), (50, 50, 62)], 186, H))
    # a small barred window high up, moonlight falling across the floor
    fast.rect(c, 196, 26, 44, 32, fast.vgrad([(30, 40, 100), (60, 70, 140)], 26, 58))
    stars(c, 8, 9, 28, 56, 198, 238)
    for k in range(4):
        fast.rect(c, 200 + k * 11, 26, 3, 32, (50, 50, 60))
    fast.tint(c, fast.lut_mul(0.62, 0.62, 0.78))
    fast.tint_poly(c, [(196, 58), (240, 58), (190, 236), (110, 236)], fast.lut_add(190, 210, 255, 0.3))
    # straw on the floor, a bucket, a chain on the wall
    fast.ellipse(c, 70, 206, 56, 12, (150, 130, 70))
    for k in range(14):
        fast.line(c, 24 + k * 7, 200 + (k % 3), 34 + k * 7, 212 - (k % 2) * 3, (190, 170, 100))
    fast.rect(c, 268, 188, 22, 24, (110, 80, 50))
    fast.rect(c, 268, 194, 22, 2, (70, 60, 60))
    for k in range(6):
        fast.ellipse(c, 40, 60 + k * 7, 3, 4, (60, 60, 70))
    # the bars of the door, at the left
    for x in range(0, 120, 24):
        fast.rect(c, x, 0, 6, H, (36, 36, 44))
        fast.rect(c, x + 1, 0, 1, H, (90, 90, 104))
    fast.rect(c, 0, 40, 120, 6, (36, 36, 44))
    return c


@cached
def castle_hall():
    c = canvas()
    stones(c, 0, 0, W, 170, (200, 190, 170), bw=44, bh=20, seed=151)
    for x in (20, 100, 200, 280):
        fast.poly(c, [(x, 10), (x + 24, 10), (x + 24, 80), (x + 12, 70), (x, 80)], (60, 90, 190))
        fast.rect(c, x + 8, 24, 8, 20, (240, 200, 70))
    for x in (60, 260):
        fast.rect(c, x - 2, 90, 4, 20, (90, 60, 40))
        fast.ellipse(c, x, 84, 5, 8, (255, 180, 80))
        fast.glow(c, x, 84, 50, (255, 200, 120), 0.35)
    fast.rect(c, 0, 170, W, H - 170, fast.vgrad([(150, 40, 50), (90, 20, 30)], 170, H))
    return c


def feast_table(c, y=172):
    """The banquet table along the front of the hall (drawn after the figures)."""
    fast.rect(c, 0, y, W, 10, (250, 246, 236))
    fast.rect(c, 0, y + 10, W, H - y - 10, fast.vgrad([(236, 230, 220), (180, 170, 170)], y + 10, H))
    for x in range(20, W, 52):
        fast.ellipse(c, x, y + 3, 14, 4, (240, 240, 250))
        fast.ellipse(c, x, y + 2, 9, 3, (210, 120, 70))
    for x in range(46, W, 104):
        fast.ellipse(c, x, y - 2, 10, 7, (240, 180, 60))
        fast.ellipse(c, x, y - 6, 6, 5, (230, 70, 60))


@cached
def balcony():
    c = canvas()
    sky(c, 'night', 0, H, 0, W, 171)
    for (x, y, col) in ((70, 50, (255, 120, 140)), (170, 34, (250, 220, 120)), (260, 64, (140, 200, 255)), (120, 90, (180, 255, 160))):
        fast.glow(c, x, y, 40, col, 0.3)
        for k in range(16):
            a = k * math.pi / 8
            for d in (10, 18, 26):
                c.set(int(x + math.cos(a) * d), int(y + math.sin(a) * d), mix(col, (255, 255, 255), 0.3))
                c.set(int(x + math.cos(a) * d) + 1, int(y + math.sin(a) * d), col)
    # the castle's towers and the town below
    for (x, w, h) in ((0, 40, 90), (280, 40, 100)):
        fast.rect(c, x, 240 - h, w, h, (40, 36, 70))
        fast.poly(c, [(x - 4, 240 - h), (x + w / 2.0, 210 - h), (x + w + 4, 240 - h)], (70, 40, 80))
    for k in range(30):
        fast.rect(c, 50 + (k * 37) % 220, 200 + (k * 13) % 20, 2, 2, (255, 210, 120))
    fast.rect(c, 0, 214, W, H - 214, (60, 56, 80))
    for x in range(0, W, 14):
        fast.rect(c, x, 200, 8, 14, (70, 66, 90))
    return c


@cached
def castle_morning():
    c = canvas()
    sky(c, 'dawn', 0, 160, 0, W)
    fast.ellipse(c, 160, 150, 30, 30, (255, 240, 200))
    fast.glow(c, 160, 150, 120, (255, 230, 190), 0.4)
    # the castle behind
    for (x, w, h) in ((90, 30, 80), (130, 60, 110), (200, 30, 80)):
        fast.rect(c, x, 170 - h, w, h, (150, 140, 180))
        fast.poly(c, [(x - 4, 170 - h), (x + w / 2.0, 146 - h), (x + w + 4, 170 - h)], (120, 90, 150))
    fast.rect(c, 0, 156, W, H - 156, fast.vgrad([(120, 180, 100), (80, 140, 70)], 156, H))
    return c


@cached
def harbour_memory():
    """A harbour lane in an old memory (sepia)."""
    c = canvas()
    sky(c, 'day', 0, 120, 0, W)
    fast.rect(c, 0, 100, W, 30, (80, 120, 180))
    for (x, w, h) in ((0, 70, 110), (70, 60, 90), (230, 90, 120)):
        fast.rect(c, x, 140 - h, w, h, (200, 170, 130))
        fast.poly(c, [(x - 4, 140 - h), (x + w / 2.0, 120 - h), (x + w + 4, 140 - h)], (160, 80, 60))
        fast.rect(c, x + 10, 150 - h, 12, 14, (90, 70, 60))
    fast.rect(c, 0, 140, W, H - 140, fast.vgrad([(180, 160, 130), (140, 120, 100)], 140, H))
    for k in range(12):
        fast.rect(c, k * 28, 160 + (k % 3) * 20, 20, 2, (150, 130, 110))
    return c


def sepia(c):
    px = c.px
    # luminance into a warm brown ramp, per row spans
    lum = bytes(int(v * 0.299) for v in range(256)), bytes(int(v * 0.587) for v in range(256)), bytes(int(v * 0.114) for v in range(256))
    r = px[0::3].translate(lum[0])
    g = px[1::3].translate(lum[1])
    b = px[2::3].translate(lum[2])
    y = bytes(min(255, a + bb + cc) for a, bb, cc in zip(r, g, b))
    px[0::3] = y.translate(bytes(min(255, int(40 + v * 0.85)) for v in range(256)))
    px[1::3] = y.translate(bytes(min(255, int(26 + v * 0.7)) for v in range(256)))
    px[2::3] = y.translate(bytes(min(255, int(14 + v * 0.5)) for v in range(256)))
