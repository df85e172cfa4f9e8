"""Event pictures: "CG" 301–395 (scenes 1–26) and 400–458 (scenes 27–41).

Each picture is a shot (two figures in a setting, a close-up, hands, a pair
against the moon, a prop on a table, a view) composed from the cached
settings of scenebg.py and the cached figures of scenefig.py, painted at
320×240 and doubled. content/scenes/table.txt says which pictures belong to
which scene; PLAN below gives every picture its recipe, in scene order, and
the comments of each script describe the same pictures.
"""
import math
import os
from canvas import Rng, mix
import fast
import scenebg as B
import scenefig as F
from scenefig import Painter

W, H = 320, 240
HERO_H = 320          # full height of the hero in the two-figure shots
BUST_H = 520          # close-ups: a heroine from the waist up
TABLE_H = 470
TABLE_Y = 152        # top edge of the table in the table shots

SKIN = F.SKIN
SLEEVE = {'marisa': (206, 212, 228), 'minea': (60, 150, 110), 'manya': F.SKIN_TAN, 'luida': (150, 98, 56),
          'bianca': (240, 226, 196), 'lulu': (240, 240, 248), 'alina': (200, 60, 60), 'pisako': (96, 52, 136),
          'pisako2': (226, 214, 240), 'hero': (56, 96, 200)}

# ---------------------------------------------------------------- small things

def hearts(c, x, y, n=3, seed=1, col=(250, 110, 150)):
    r = Rng(seed)
    for k in range(n):
        hx, hy = x + r.rand(40) - 20, y - k * 14 - r.rand(6)
        s = 3 + r.rand(2)
        fast.ellipse(c, hx - s * 0.55, hy, s * 0.62, s * 0.62, col)
        fast.ellipse(c, hx + s * 0.55, hy, s * 0.62, s * 0.62, col)
        fast.poly(c, [(hx - s * 1.15, hy + 0.6), (hx + s * 1.15, hy + 0.6), (hx, hy + s * 1.5)], col)
        c.set(int(hx - s * 0.6), int(hy - 1), (255, 220, 230))


def sparkles(c, x, y, n=5, seed=2, spread=60, col=(255, 250, 200)):
    r = Rng(seed)
    for _ in range(n):
        sx, sy = int(x) + r.rand(spread) - spread // 2, int(y) + r.rand(spread) - spread // 2
        k = 2 + r.rand(3)
        fast.rect(c, sx - k, sy, 2 * k + 1, 1, col)
        fast.rect(c, sx, sy - k, 1, 2 * k + 1, col)
        c.set(sx, sy, (255, 255, 255))


def feathers(c, seed=9, n=26):
    r = Rng(seed)
    for _ in range(n):
        x, y = r.rand(W), r.rand(190)
        a = r.rand(100) / 100.0 * math.pi
        dx, dy = math.cos(a) * 6, math.sin(a) * 6
        fast.poly(c, [(x - dx, y - dy), (x + dy * 0.4, y - dx * 0.4), (x + dx, y + dy), (x - dy * 0.4, y + dx * 0.4)], (248, 248, 252))
        fast.line(c, x - dx, y - dy, x + dx, y + dy, (200, 200, 214))


def cups(c, x, y, n=2, col=(240, 236, 226), tea=(170, 100, 50), gap=28):
    for k in range(n):
        cx = x + k * gap
        fast.ellipse(c, cx, y + 9, 11, 3, mix(col, (60, 50, 60), 0.3))
        fast.poly(c, [(cx - 8, y), (cx + 8, y), (cx + 6, y + 9), (cx - 6, y + 9)], col)
        fast.ellipse(c, cx, y, 8, 2, tea)
        fast.rect(c, cx + 8, y + 2, 3, 4, col)


def teapot(c, x, y):
    fast.ellipse(c, x, y, 16, 13, (240, 236, 226))
    fast.ellipse(c, x - 4, y - 5, 6, 4, (255, 255, 255))
    fast.poly(c, [(x + 14, y - 2), (x + 28, y - 12), (x + 26, y - 8), (x + 15, y + 4)], (240, 236, 226))
    fast.ellipse(c, x, y - 13, 8, 3, (220, 214, 200))
    fast.ellipse(c, x, y - 17, 3, 3, (200, 160, 80))
    fast.rect(c, x - 10, y - 2, 20, 2, (120, 170, 220))


def plate(c, x, y, food='bread'):
    fast.ellipse(c, x, y, 22, 6, (250, 250, 252))
    fast.ellipse(c, x, y - 1, 16, 4, (230, 230, 236))
    if food == 'bread':
        fast.ellipse(c, x - 4, y - 5, 10, 6, (214, 150, 80))
        fast.ellipse(c, x - 6, y - 7, 5, 2, (236, 190, 120))
        fast.ellipse(c, x + 9, y - 3, 5, 3, (250, 230, 120))
    elif food == 'egg':
        fast.ellipse(c, x, y - 2, 10, 4, (255, 255, 255))
        fast.ellipse(c, x, y - 3, 4, 3, (250, 190, 40))
    elif food == 'cookies':
        for (dx, dy) in ((-8, -3), (4, -4), (-2, -8), (10, -1), (-12, 0)):
            fast.ellipse(c, x + dx, y + dy, 6, 3, (200, 140, 70))
            fast.rect(c, x + dx - 1, y + dy - 1, 2, 1, (90, 50, 30))


def tablecloth(c, y=166, col=(240, 234, 220)):
    """A table top across the front: cloth with a checked hem, or bare wood when col is dark."""
    fast.rect(c, 0, y, W, H - y, fast.vgrad([mix(col, (255, 255, 255), 0.25), col, mix(col, (60, 40, 60), 0.35)], y, H))
    fast.rect(c, 0, y, W, 2, mix(col, (255, 255, 255), 0.45))
    if sum(col) > 500:
        for x in range(0, W, 16):
            fast.rect(c, x, y + 4, 8, 3, mix(col, (200, 60, 70), 0.45))
            fast.rect(c, x + 8, y + 7, 8, 3, mix(col, (200, 60, 70), 0.45))
    else:
        for k in range(3):
            fast.rect(c, 0, y + 18 + k * 22, W, 1, mix(col, (40, 20, 20), 0.4))


def crystal_ball(c, x, y, r=16, glow=True):
    if glow:
        fast.glow(c, x, y, r * 4, (170, 140, 255), 0.45)
    fast.ellipse(c, x, y + r * 0.9, r * 0.9, r * 0.3, (200, 160, 70))
    fast.ellipse(c, x, y, r, r, fast.vgrad([(220, 210, 255), (150, 120, 230), (90, 60, 170)], int(y - r), int(y + r)))
    fast.ellipse(c, x - r * 0.35, y - r * 0.4, r * 0.3, r * 0.22, (255, 255, 255))


def book(c, x, y, w=40, col=(120, 40, 50)):
    fast.poly(c, [(x - w, y), (x, y + 4), (x + w, y), (x + w, y + 6), (x, y + 10), (x - w, y + 6)], col)
    fast.poly(c, [(x - w + 2, y - 4), (x, y), (x + w - 2, y - 4), (x + w - 2, y + 2), (x, y + 6), (x - w + 2, y + 2)], (250, 244, 224))
    for k in range(4):
        fast.rect(c, x - w + 8, y - 1 + k * 2, w - 14, 1, (180, 170, 150))
        fast.rect(c, x + 6, y - 1 + k * 2, w - 14, 1, (180, 170, 150))


def bouquet(c, x, y):
    for (dx, dy, col) in ((0, 0, (255, 255, 255)), (-6, 3, (250, 190, 210)), (6, 3, (255, 255, 255)), (-3, -5, (250, 190, 210)),
                          (4, -4, (255, 240, 200)), (0, 7, (250, 190, 210))):
        fast.ellipse(c, x + dx, y + dy, 5, 4, col)
    fast.poly(c, [(x - 4, y + 8), (x + 4, y + 8), (x + 1, y + 20), (x - 1, y + 20)], (110, 160, 90))


def petals(c, seed=5, n=30, col=(252, 200, 220)):
    r = Rng(seed)
    for _ in range(n):
        x, y = r.rand(W), r.rand(170)
        fast.ellipse(c, x, y, 2, 1, col)


def ring_sparkle(c, x, y):
    fast.ellipse(c, x, y, 3, 3, (250, 220, 100))
    sparkles(c, x, y, 3, 7, 14)


def quiet_bottom(c, f=0.82):
    """Calm the strip behind the text window a little, fading in over a few rows."""
    steps = 4
    for k in range(steps):
        g = 1 - (1 - f) / steps
        fast.tint(c, fast.lut_mul(g, g, g), 176 + k * 4, 240)


# ---------------------------------------------------------------- figure layouts

def top_of(who, hero_top=16):
    base = who[6:] if who.startswith('bride:') else who
    return hero_top + HERO_H * (1 - F.HEIGHT.get(base, 0.92))


def reach(who, Hh, x, y, side, target):
    """Arm angles (elbow, hand) reaching the point target from the shoulder on `side`."""
    _, g = F.hand_points(who, Hh, 'relax', x, y)
    u = g['u']
    ax, ay = x + side * g['sw'] * 0.92, g['sy'] + 0.18 * u
    dx, dy = (target[0] - ax) / u, (target[1] - ay) / u
    return (dx * 0.45 + side * 0.18, dy * 0.5, dx, dy)


def hold_pose(who, Hh, x, y, side, target, other='relax'):
    arm = reach(who, Hh, x, y, side, target)
    rest = F.POSES[other]
    return (arm, rest[1]) if side == -1 else (rest[0], arm)


def pair(c, her, hero_expr='smile', her_expr='smile', hold=False, hx=110, sx=206, pray=False, hero_pose=None,
         her_pose=None, her_first=False, her_dy=0, hero_extra=None, her_look=-0.7, hero_look=0.7, tint=None):
    """The hero (left) and a heroine (right), seen from the knees up."""
    hy = 16
    sy = top_of(her, hy) + her_dy
    hp = hero_pose or ('pray' if pray else 'relax')
    sp = her_pose or ('pray' if pray else 'clasp')
    if hold:
        # hands meet between them a little below the belt
        _, gh = F.hand_points('hero', HERO_H, 'relax', hx, hy)
        mx = (hx + sx) / 2.0
        my = gh['top'] + 3.55 * gh['u']
        hp = hold_pose('hero', HERO_H, hx, hy, 1, (mx - 2, my))
        sp = hold_pose(her, HERO_H, sx, sy, -1, (mx + 3, my + 1), other=her_pose if isinstance(her_pose, str) else 'relax')
    clip_h = H - hy + 4
    clip_s = int(H - sy + 4)
    draws = [('hero', hx, hy, hp, hero_expr, hero_look, clip_h, hero_extra), (her, sx, sy, sp, her_expr, her_look, clip_s, None)]
    if her_first:
        draws.reverse()
    for who, x, y, pose, ex, lk, clip, extra in draws:
        F.stamp(c, who, x, y, HERO_H, pose, ex, lk, clip=clip, extra=extra, tint=tint)
    return c


def bust(c, who, expr='smile', look=0.0, x=160, y=14, pose='clasp', Hb=BUST_H, tint=None):
    F.stamp(c, who, x, y, Hb, pose, expr, look, clip=H - y + 4, tint=tint)
    return c


def at_table(c, who, expr='smile', look=0.0, x=160, y=8, pose='clasp', tint=None, cloth=(240, 234, 220)):
    F.stamp(c, who, x, y, TABLE_H, pose, expr, look, clip=H - y + 4, tint=tint)
    tablecloth(c, TABLE_Y, cloth)
    return c


# ---------------------------------------------------------------- shots

def s_pair(bg, her, **kw):
    c = bg
    pair(c, her, **kw)
    quiet_bottom(c)
    return c


def s_bust(bg, who, expr='smile', look=0.0, pose='clasp', x=160, **kw):
    c = bg
    bust(c, who, expr, look, x=x, pose=pose, **kw)
    if pose == 'hug_book':
        hp, _ = F.hand_points(who, BUST_H, pose, x, kw.get('y', 14))
        bx, by = (hp[0][0] + hp[1][0]) / 2.0, (hp[0][1] + hp[1][1]) / 2.0
        fast.poly(c, [(bx - 30, by - 34), (bx + 26, by - 40), (bx + 30, by + 16), (bx - 26, by + 22)], (120, 40, 50))
        fast.poly(c, [(bx - 26, by - 30), (bx + 22, by - 35), (bx + 25, by + 12), (bx - 22, by + 18)], (150, 56, 64))
        fast.rect(c, int(bx - 10), int(by - 16), 20, 3, (230, 190, 80))
        for (hx, hy) in hp:
            fast.ellipse(c, hx, hy, 7, 7, F.SKIN)
    quiet_bottom(c, 0.86)
    return c


def s_table(mode, who, expr='smile', props='breakfast', look=0.0, bg=None):
    c = bg if bg is not None else B.inn(mode)
    at_table(c, who, expr, look, cloth=(236, 220, 196) if bg is None else (150, 100, 62))
    ty = TABLE_Y
    if props == 'breakfast':
        plate(c, 104, ty + 14, 'bread')
        plate(c, 216, ty + 14, 'egg')
        cups(c, 148, ty + 2, 2, gap=26)
    elif props == 'tea':
        teapot(c, 108, ty + 4)
        cups(c, 184, ty + 2, 2)
    elif props == 'ball':
        crystal_ball(c, 160, ty - 2, 20)
    elif props == 'cards':
        for k in range(5):
            fast.poly(c, [(100 + k * 26, ty + 6), (120 + k * 26, ty + 4), (122 + k * 26, ty + 30), (102 + k * 26, ty + 32)], (60, 40, 110))
            fast.rect(c, 104 + k * 26, ty + 10, 14, 18, (200, 170, 90))
    elif props == 'book':
        book(c, 150, ty + 8, 44)
        fast.line(c, 210, ty - 4, 230, ty + 16, (240, 240, 250))
    elif props == 'knit':
        teapot(c, 100, ty + 4)
        cups(c, 150, ty + 2, 1)
        fast.ellipse(c, 220, ty + 8, 14, 10, (220, 60, 60))
        fast.line(c, 210, ty, 236, ty + 16, (240, 230, 200))
    elif props == 'cookies':
        plate(c, 160, ty + 12, 'cookies')
        cups(c, 232, ty + 2, 1)
    elif props == 'sleep':
        book(c, 232, ty + 10, 30)
        cups(c, 88, ty + 2, 1)
    quiet_bottom(c, 0.9)
    return c


def s_counter(who='luida', expr='smile', look=0.0, glasses=2, letter=False, bottle=False, duo=False):
    c = B.counter()
    if duo:
        F.stamp(c, 'hero', 118, 30, 420, 'relax', 'smile', 0.8, clip=214)
        F.stamp(c, who, 210, 30 + 420 * 0.07, 420, 'relax', expr, -0.8, clip=214)
    else:
        F.stamp(c, who, 160, 26, TABLE_H, 'clasp', expr, look, clip=218)
    B.counter_top(c, glasses, letter, bottle)
    quiet_bottom(c, 0.9)
    return c


def s_window_pair(mode, her, lean=False):
    """Two dark figures at the window, the big moon above their heads."""
    c = B.inn_window(mode, False)
    mcol = (250, 244, 210) if mode != 'violet' else (240, 200, 250)
    fast.glow(c, 160, 66, 130, (200, 200, 255) if mode != 'violet' else (220, 150, 255), 0.4)
    B.moon(c, 160, 66, 42, mcol, halo=False)
    col = (22, 18, 40) if mode != 'violet' else (30, 12, 40)
    hx, sx = (124, 190) if lean else (118, 200)
    Hs = 280
    for who, x, pose in (('hero', hx, 'relax'), (her, sx, 'clasp')):
        y = 80 + Hs * (1 - F.HEIGHT.get(who, 0.92)) + (6 if lean and who != 'hero' else 0)
        shade = col if who == 'hero' else mix(col, (90, 80, 140), 0.18)
        b, h = F.silhouette(who, Hs, pose, shade, clip=H - int(y) + 4)
        b.draw(c, int(x), int(y))
        h.draw(c, int(x), int(y))
    B.curtain(c, 0, 34, 0, 190, (120, 30, 50) if mode != 'violet' else (70, 30, 90), -1)
    B.curtain(c, W - 34, W, 0, 190, (120, 30, 50) if mode != 'violet' else (70, 30, 90), 1)
    return c


HAIR = {'marisa': 'long', 'minea': 'veil', 'manya': 'long_tiara', 'luida': 'tail', 'bianca': 'braid', 'lulu': 'long_tiara',
        'alina': 'tam', 'pisako': 'witch', 'pisako2': 'long'}


def profile(c, x, y, s, facing, style, col):
    """A head-and-shoulders profile silhouette: facing +1 looks right."""
    f = facing

    def P(px, py):
        return (x + f * px * s, y + py * s)
    # back hair behind the head
    if style in ('long', 'long_tiara', 'veil', 'witch'):
        fast.poly(c, [P(-4, -14), P(-24, -6), P(-30, 30), P(-22, 60), P(-6, 64), P(-2, 20)], col)
    if style == 'tail':
        fast.poly(c, [P(-14, -14), P(-34, -4), P(-40, 24), P(-30, 18), P(-22, 0)], col)
    if style == 'braid':
        for k in range(6):
            fast.ellipse(c, x + f * (-16 - k * 2) * s, y + (12 + k * 9) * s, 6 * s, 5 * s, col)
    # shoulders and neck
    fast.poly(c, [P(-40, 120), P(-36, 70), P(-14, 52), P(-4, 30), P(8, 30), P(10, 52), P(36, 70), P(40, 120)], col)
    # head with the face's profile on the facing side
    fast.ellipse(c, x - f * 2 * s, y, 20 * s, 21 * s, col)
    fast.poly(c, [P(10, -16), P(18, -6), P(20, 2), P(25, 9), P(20, 12), P(21, 16), P(19, 18), P(19, 22), P(14, 28),
                  P(4, 30), P(0, 10)], col)
    if style == 'spiky':
        for (a, l) in ((-2.6, 16), (-2.1, 18), (-1.6, 18), (-1.1, 16), (2.6, 14)):
            ang = a if f > 0 else math.pi - a
            fast.poly(c, [(x + math.cos(ang - 0.3) * 16 * s, y + math.sin(ang - 0.3) * 16 * s),
                          (x + math.cos(ang) * (20 + l) * s, y + math.sin(ang) * (20 + l) * s),
                          (x + math.cos(ang + 0.3) * 16 * s, y + math.sin(ang + 0.3) * 16 * s)], col)
    if style == 'long_tiara':
        for k in (-6, 0, 6):
            fast.poly(c, [P(k - 3, -20), P(k, -28), P(k + 3, -20)], col)
    if style == 'veil':
        fast.poly(c, [P(8, -22), P(-10, -26), P(-30, -8), P(-36, 40), P(-20, 30), P(-8, -10)], col)
    if style == 'tam':
        fast.ellipse(c, x - f * 4 * s, y - 18 * s, 24 * s, 9 * s, col)
        fast.ellipse(c, x - f * 2 * s, y - 28 * s, 4 * s, 4 * s, col)
    if style == 'witch':
        fast.ellipse(c, x, y - 16 * s, 30 * s, 6 * s, col)
        fast.poly(c, [P(-14, -18), P(12, -18), P(-6, -60), P(-26, -70), P(-14, -46)], col)
    if style == 'tail':
        fast.poly(c, [P(-14, -20), P(12, -20), P(14, -12), P(-20, -8)], col)


def s_kiss(mode, her):
    c = B.inn_window(mode, False)
    mcol = (250, 244, 210) if mode != 'violet' else (240, 200, 250)
    fast.glow(c, 160, 84, 140, (210, 210, 255) if mode != 'violet' else (220, 150, 255), 0.45)
    B.moon(c, 160, 84, 52, mcol, halo=False)
    col = (22, 18, 40) if mode != 'violet' else (30, 12, 40)
    profile(c, 128, 88, 1.55, 1, 'spiky', col)
    profile(c, 190, 100, 1.42, -1, HAIR[her], col)
    B.curtain(c, 0, 34, 0, 190, (120, 30, 50) if mode != 'violet' else (70, 30, 90), -1)
    B.curtain(c, W - 34, W, 0, 190, (120, 30, 50) if mode != 'violet' else (70, 30, 90), 1)
    hearts(c, 160, 40, 2, 3, (250, 160, 190))
    return c


_HANDS = {}


def hands_sprite(her, kind):
    key = (her, kind)
    if key in _HANDS:
        return _HANDS[key]
    P = Painter(W, H)
    hero_sl = SLEEVE['hero']
    her_sl = SLEEVE.get(her, SKIN)
    her_skin = F.SKIN_TAN if her in ('minea', 'manya') else SKIN
    glove = (200, 60, 60) if her == 'alina' else None
    if kind == 'wrestle':
        P.limb(40, 260, 36, 140, 120, 26, hero_sl)
        P.ball(150, 106, 28, 26, SKIN)
        P.limb(290, 260, 30, 176, 122, 22, her_sl if her != 'manya' else her_skin)
        P.ball(170, 100, 24, 22, glove or her_skin)
        for k in range(4):
            P.limb(152 + k * 9, 84, 6, 148 + k * 9, 112, 6, glove or her_skin)
        P.limb(128, 96, 8, 150, 80, 7, SKIN)
    else:
        P.limb(-30, 250, 34, 120, 160, 26, hero_sl)
        P.ball(144, 150, 27, 22, SKIN, rot=-0.5)
        for k in range(4):
            P.limb(156, 134 + k * 9, 6, 186, 128 + k * 10, 5, SKIN)
        P.limb(350, 246, 28, 204, 150, 20, her_sl)
        if her_sl == her_skin or her == 'manya':
            P.ball(206, 150, 8, 20, (248, 204, 64))
        P.ball(184, 146, 22, 19, glove or her_skin, rot=0.5)
        for k in range(4):
            P.limb(172, 132 + k * 8, 5, 140 + k * 2, 140 + k * 9, 4.5, glove or her_skin)
    spr = fast.Sprite(fast.finish(P))
    _HANDS[key] = spr
    return spr


def s_hands(bg, her, kind='clasp', thread=False, light=False):
    c = bg
    fast.tint(c, fast.lut_mul(0.75, 0.75, 0.8))
    if light:
        fast.tint_poly(c, [(120, 0), (200, 0), (240, 240), (80, 240)], fast.lut_add(255, 250, 220, 0.35))
    hands_sprite(her, kind).draw(c, 0, 0)
    if thread:
        fast.glow(c, 160, 150, 40, (255, 120, 140), 0.3)
        pts = [(176, 176), (168, 190), (150, 196), (134, 186), (140, 172)]
        for i in range(len(pts) - 1):
            fast.line(c, pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1], (240, 40, 70), 2)
    if light:
        sparkles(c, 160, 100, 6, 4, 120)
    return c


def s_wedding(her):
    c = B.church()
    petals(c, 11)
    pair(c, 'bride:' + her, hero_expr='happy', her_expr='blush', hold=True, her_pose='clasp')
    hp, _ = F.hand_points('bride:' + her, HERO_H, 'clasp', 206, top_of(her))
    bouquet(c, hp[1][0] + 2, hp[1][1] - 4)
    petals(c, 12, 16)
    quiet_bottom(c, 0.9)
    return c


def s_ring(her, expr='smile'):
    c = B.inn('night')
    pair(c, her, hero_expr='happy', her_expr=expr, her_pose='ring')
    hp, _ = F.hand_points(her, HERO_H, 'ring', 206, top_of(her))
    ring_sparkle(c, hp[0][0], hp[0][1] - 3)
    quiet_bottom(c)
    return c


def s_lean(mode, her, her_expr='happy'):
    c = B.inn(mode)
    pair(c, her, hero_expr='smile', her_expr=her_expr, hx=118, sx=168, her_look=-0.3)
    quiet_bottom(c)
    return c


def s_cheek(bg, her):
    c = bg
    pair(c, her, hero_expr='flustered', her_expr='kiss', hx=108, sx=170, her_dy=-8, her_look=-1.0, hero_look=0.9)
    hearts(c, 146, 52, 3, 5)
    quiet_bottom(c)
    return c


def s_view(c):
    quiet_bottom(c, 0.88)
    return c


# ---------------------------------------------------------------- special pictures

def lamp_cups(mode='hideout', wool=False, glasses=False):
    c = B.hideout('luida') if mode == 'hideout' else B.counter()
    fast.tint(c, fast.lut_mul(0.55, 0.5, 0.55))
    fast.rect(c, 0, 150, W, H - 150, fast.vgrad([(150, 100, 60), (90, 56, 34)], 150, H))
    fast.rect(c, 0, 150, W, 2, (200, 150, 100))
    B.lamp(c, 200, 110, scale=1.6)
    fast.rect(c, 192, 124, 16, 26, (120, 80, 40))
    if glasses:
        for x in (110, 140):
            fast.poly(c, [(x - 8, 120), (x + 8, 120), (x + 5, 150), (x - 5, 150)], (200, 220, 230))
            fast.poly(c, [(x - 7, 134), (x + 7, 134), (x + 5, 149), (x - 5, 149)], (190, 120, 60))
        fast.rect(c, 60, 100, 14, 50, (60, 110, 60))
    else:
        cups(c, 110, 140, 2, gap=30)
    if wool:
        fast.ellipse(c, 270, 156, 14, 11, (220, 60, 60))
        fast.line(c, 256, 152, 240, 170, (220, 60, 60))
    return s_view(c)


def star_window():
    c = B.inn_window('dark')
    fast.rect(c, 40, 150, 80, 26, (80, 56, 40))
    B.candle(c, 80, 176, lit=False, scale=1.4)
    for k in range(4):
        fast.ellipse(c, 82 + k * 3, 140 - k * 9, 2 + k, 2 + k, (150, 150, 170))
    return c


def crystal_close():
    c = B.inn('night')
    fast.tint(c, fast.lut_mul(0.45, 0.42, 0.55))
    tablecloth(c, 180, (90, 60, 130))
    crystal_ball(c, 160, 118, 62)
    for (x, y) in ((146, 108), (170, 104)):
        fast.glow(c, x, y, 14, (255, 250, 220), 0.7, rings=3)
        fast.rect(c, x - 5, y, 11, 1, (255, 255, 240))
        fast.rect(c, x, y - 5, 1, 11, (255, 255, 240))
    sparkles(c, 160, 118, 6, 3, 90)
    return c


def cards_close():
    c = B.hideout('minea')
    fast.tint(c, fast.lut_mul(0.5, 0.48, 0.6))
    tablecloth(c, 120, (80, 50, 110))
    for k, ang in enumerate((-0.3, -0.1, 0.12, 0.3)):
        x = 70 + k * 52
        fast.poly(c, [(x, 150), (x + 34, 146), (x + 38, 196), (x + 4, 200)], (60, 40, 110))
        fast.rect(c, x + 6, 154, 26, 38, (200, 170, 90))
    # the lovers card, face up in the middle
    fast.poly(c, [(130, 128), (190, 128), (190, 212), (130, 212)], (250, 240, 210))
    fast.rect(c, 134, 132, 52, 76, (236, 120, 140))
    hearts(c, 160, 168, 1, 2, (255, 240, 240))
    fast.ellipse(c, 150, 190, 5, 10, (60, 90, 200))
    fast.ellipse(c, 170, 190, 5, 10, (200, 60, 90))
    fast.glow(c, 160, 170, 50, (255, 220, 200), 0.3)
    return c


def book_close():
    c = B.library()
    fast.tint(c, fast.lut_mul(0.5, 0.45, 0.45))
    book(c, 160, 130, 120, (110, 40, 40))
    fast.poly(c, [(46, 100), (160, 116), (274, 100), (274, 150), (160, 166), (46, 150)], (250, 244, 224))
    for k in range(8):
        fast.rect(c, 60, 110 + k * 5, 80, 1, (170, 160, 140))
        fast.rect(c, 180, 110 + k * 5, 80, 1, (170, 160, 140))
    for (dx, dy, col) in ((0, 0, (240, 170, 190)), (-6, 4, (240, 170, 190)), (6, 4, (240, 170, 190)), (0, 2, (250, 230, 120))):
        fast.ellipse(c, 214 + dx, 140 + dy, 5, 4, col)
    fast.line(c, 214, 146, 206, 170, (100, 150, 80), 2)
    fast.glow(c, 160, 130, 90, (255, 220, 170), 0.3)
    return s_view(c)


def letter_close():
    c = s_counter('luida', 'sad', -0.8, glasses=1, letter=True)
    return c


def memory():
    c = B.harbour_memory()
    sheet = _sheet()
    for (base, x, y) in ((88, 104, 132), (176, 168, 138)):
        spr = fast.Sprite(sheet[base + 2].scaled(4))
        spr.draw(c, x, y)
    B.sepia(c)
    fast.shade(c, 160, 120, 230, 0.6, 170, rings=8)
    return c


_SHEET = []


def _sheet():
    if not _SHEET:
        import chars
        _SHEET.append(chars.build())
    return _SHEET[0]


def moon_reflection():
    """The moon on the pool and two shadows dancing on its edge."""
    c = B.moon_spring()
    col = (24, 26, 56)
    profile(c, 136, 84, 0.9, 1, 'spiky', col)
    profile(c, 186, 92, 0.84, -1, 'long_tiara', col)
    pool = B.moon_spring()
    c.px[164 * W * 3:] = pool.px[164 * W * 3:]
    sparkles(c, 160, 196, 5, 37, 80, (255, 255, 230))
    return s_view(c)


def spring_surface():
    c = B.steam_spring()
    fast.rect(c, 0, 90, W, H - 90, fast.vgrad([(70, 130, 160), (40, 80, 120)], 90, H))
    fast.ellipse(c, 160, 140, 46, 14, (230, 230, 210))
    B.steam(c, 21, 20, 60, 230, 0.3)
    return c


def oasis_woman():
    c = B.oasis_night()
    F.stamp(c, 'bianca', 220, 100, 100, 'clasp', 'sad', 0.0, clip=104, tint=fast.lut_mul(0.6, 0.65, 0.95))
    return s_view(c)


def dancers():
    c = B.oasis_hall()
    F.stamp(c, 'dancer', 90, 34, 200, 'dance', 'happy', 0.0, clip=210)
    F.stamp(c, 'dancer', 230, 34, 200, 'dance', 'wink', 0.0, clip=210, flip=True)
    sparkles(c, 160, 80, 6, 8, 160)
    return s_view(c)


def husband():
    c = B.desert('noon')
    fast.tint(c, fast.lut_mul(0.92, 0.9, 0.88))
    F.stamp(c, 'husband', 176, 20, BUST_H, 'relax', 'sad', -0.4, clip=224)
    return s_view(c)


def stage_dance():
    c = B.stage()
    F.stamp(c, 'manya', 160, 18, 200, 'dance', 'happy', 0.0, clip=200)
    sparkles(c, 160, 60, 8, 3, 160)
    B.audience(c)
    return c


def stage_wink():
    c = B.stage()
    bust(c, 'manya', 'wink', 0.0, pose='dance')
    sparkles(c, 160, 90, 9, 5, 220)
    hearts(c, 250, 110, 2, 6)
    B.audience(c, 5)
    return c


def solo_dance(bg):
    c = bg
    F.stamp(c, 'manya', 150, 24, 300, 'dance', 'happy', 0.0, clip=220)
    sparkles(c, 150, 80, 5, 13, 140)
    quiet_bottom(c)
    return c


def spring_dance():
    c = B.moon_spring()
    F.stamp(c, 'manya', 160, 30, 230, 'dance', 'happy', 0.0, clip=146)
    sparkles(c, 160, 80, 6, 17, 160, (220, 230, 255))
    return s_view(c)


def star_hall_pair():
    c = B.shrine('star')
    pair(c, 'minea', hero_expr='smile', her_expr='smile', her_pose='pray', hero_look=0.3, her_look=-0.3)
    sparkles(c, 160, 40, 6, 21, 200, (255, 250, 220))
    quiet_bottom(c)
    return c


def shooting_star():
    c = B.star_dome()
    for k in range(40):
        t = k / 40.0
        x, y = 250 - k * 4, 40 + k * 2.2
        fast.rect(c, int(x), int(y), 3, 2, mix((255, 255, 255), (120, 120, 200), t))
    fast.glow(c, 250, 40, 20, (255, 255, 230), 0.7, rings=3)
    return c


def lights_room():
    c = B.inn('night')
    fast.tint(c, fast.lut_mul(0.8, 0.8, 0.9))
    pair(c, 'lulu', hero_expr='surprise', her_expr='smile', her_pose='ring')
    r = Rng(41)
    for _ in range(22):
        x, y = r.rand(W), 10 + r.rand(170)
        fast.glow(c, x, y, 9, (200, 255, 200), 0.6, rings=3)
        c.set(x, y, (255, 255, 230))
    quiet_bottom(c)
    return c


def pillow_pose():
    c = B.inn('night')
    pair(c, 'alina', hero_expr='surprise', her_expr='laugh', her_pose='raise')
    hp, _ = F.hand_points('alina', HERO_H, 'raise', 206, top_of('alina'))
    x, y = (hp[0][0] + hp[1][0]) / 2.0, min(hp[0][1], hp[1][1]) - 10
    fast.ellipse(c, x, y, 30, 14, (246, 246, 252))
    fast.ellipse(c, x - 6, y - 4, 18, 6, (255, 255, 255))
    quiet_bottom(c)
    return c


def pillow_fight():
    c = B.inn('night')
    pair(c, 'alina', hero_expr='laugh', her_expr='laugh', her_pose='cheer', hero_pose='cheer')
    feathers(c)
    quiet_bottom(c)
    return c


def veil_hero():
    c = B.hideout('manya')
    pair(c, 'manya', hero_expr='blush', her_expr='laugh', hero_extra=(('hat', 'veil'), ('hat_col', (250, 160, 200))),
         her_pose='cheer')
    return s_view(c)


def scarf():
    c = B.hideout('bianca')
    pair(c, 'bianca', hero_expr='blush', her_expr='happy', sx=180, her_pose='reach_l', her_first=False)
    # the red scarf round his neck
    fast.poly(c, [(84, 84), (140, 84), (142, 96), (84, 98)], (210, 50, 50))
    fast.poly(c, [(124, 94), (138, 94), (140, 140), (126, 142)], (190, 40, 44))
    for y in range(100, 140, 6):
        fast.rect(c, 126, y, 13, 1, (240, 120, 110))
    return s_view(c)


def coin():
    c = B.hideout('luida')
    pair(c, 'luida', hero_expr='surprise', her_expr='shy', her_pose='offer_l')
    hp, _ = F.hand_points('luida', HERO_H, 'offer_l', 206, top_of('luida'))
    fast.ellipse(c, hp[0][0] - 2, hp[0][1] - 8, 5, 5, (210, 140, 70))
    fast.ellipse(c, hp[0][0] - 3, hp[0][1] - 9, 2, 2, (250, 210, 140))
    sparkles(c, hp[0][0], hp[0][1] - 8, 3, 9, 20)
    return s_view(c)


def touch():
    c = B.hideout('lulu')
    pair(c, 'lulu', hero_expr='blush', her_expr='sleep', sx=186, her_pose='touch_l', her_first=False)
    return s_view(c)


def cookie():
    c = B.hideout('pisako')
    pair(c, 'pisako2', hero_expr='surprise', her_expr='shy', her_pose='offer_l')
    hp, _ = F.hand_points('pisako2', HERO_H, 'offer_l', 206, top_of('pisako2'))
    fast.ellipse(c, hp[0][0] - 2, hp[0][1] - 8, 7, 4, (200, 140, 70))
    fast.rect(c, int(hp[0][0] - 3), int(hp[0][1] - 9), 2, 1, (90, 50, 30))
    hearts(c, 190, 50, 2, 8)
    return s_view(c)


def airship_flight():
    c = B.airship_deck('day')
    pair(c, 'alina', hero_expr='smile', her_expr='laugh', her_pose='cheer')
    return s_view(c)


def airship_sunset():
    c = B.airship_deck('sunset')
    fast.rect(c, 0, 176, W, H - 176, fast.vgrad([(240, 160, 120), (200, 110, 110)], 176, H))
    B.cloud(c, 60, 200, 22, (255, 210, 190), (220, 150, 160))
    B.cloud(c, 260, 214, 28, (255, 210, 190), (220, 150, 160))
    fast.ellipse(c, 200, 130, 30, 30, (255, 230, 170))
    B.airship(c, 130, 110, 0.9, (70, 40, 60))
    return c


def witch_offer():
    c = B.dark_hall()
    F.stamp(c, 'pisako', 160, 34, 330, 'offer', 'sly', 0.0, clip=210)
    fast.glow(c, 200, 150, 40, (220, 120, 255), 0.4)
    return s_view(c)


def witch_arm():
    c = B.dark_hall()
    pair(c, 'pisako', hero_expr='surprise', her_expr='sly', hx=126, sx=178, her_look=-0.6, her_pose='reach_l')
    hearts(c, 150, 40, 2, 12, (220, 120, 255))
    return s_view(c)


def lake_light():
    c = B.lake('light')
    F.stamp(c, 'pisako', 160, 70, 170, 'pray', 'pray', 0.0, clip=150)
    fast.rect(c, 0, 186, W, H - 186, fast.vgrad([(120, 150, 210), (60, 90, 160)], 186, H))
    fast.glow(c, 160, 140, 60, (255, 250, 230), 0.45)
    sparkles(c, 160, 100, 10, 23, 140)
    return c


def lake_bust():
    c = B.lake('light')
    fast.tint(c, fast.lut_add(255, 250, 240, 0.2))
    bust(c, 'pisako2', 'happy', 0.0)
    sparkles(c, 160, 100, 10, 29, 260)
    return s_view(c)


def dining(dizzy=False):
    c = B.dining_hall()
    # ルドマン at the head of the table, the girls along it, the hero in front
    F.stamp(c, 'rudoman', 160, 52, 150, 'relax', 'happy', 0.0, clip=70)
    for (who, x, y, lk, flip) in (('marisa', 62, 86, 0.6, False), ('dancer', 258, 86, -0.6, True), ('dancer', 224, 70, -0.5, True)):
        F.stamp(c, who, x, y, 200, 'relax', 'happy' if who == 'marisa' else 'smile', lk, clip=90, flip=flip)
    fast.poly(c, [(0, 200), (W, 200), (W, H), (0, H)], (120, 40, 50))
    if dizzy:
        fast.tint(c, fast.lut_mix((150, 60, 170), 0.35))
        fast.shifted_rows(c, lambda y: 6 * math.sin(y / 9.0))
        fast.shade(c, 160, 120, 220, 0.45, 170)
    return s_view(c)


def wine():
    c = B.dining_hall()
    fast.tint(c, fast.lut_mul(0.85, 0.8, 0.8))
    bust(c, 'luida', 'sly', -0.4, x=170, pose='offer')
    hp, _ = F.hand_points('luida', BUST_H, 'offer', 170, 14)
    x, y = hp[1]
    fast.rect(c, int(x - 7), int(y - 50), 14, 46, (60, 30, 50))
    fast.rect(c, int(x - 3), int(y - 64), 6, 14, (60, 30, 50))
    fast.rect(c, int(x - 6), int(y - 36), 12, 14, (230, 210, 170))
    fast.rect(c, int(x - 5), int(y - 48), 1, 30, (140, 90, 120))
    fast.ellipse(c, x, y, 8, 8, F.SKIN)
    return s_view(c)


def feast_hall():
    c = B.castle_hall()
    F.stamp(c, 'king', 160, 40, 200, 'relax', 'happy', 0.0, clip=140)
    # All eight at his table; the outer ones first, so those nearer the king
    # stand in front.
    for (who, x, y, lk) in (('marisa', 20, 70, 0.5), ('pisako2', 300, 66, -0.5), ('luida', 52, 64, 0.5),
                            ('lulu', 268, 68, -0.5), ('manya', 84, 60, 0.5), ('bianca', 236, 62, -0.5),
                            ('minea', 116, 66, 0.5), ('alina', 204, 68, -0.5)):
        F.stamp(c, who, x, y, 180, 'relax', 'happy', lk, clip=110)
    B.feast_table(c, 166)
    return s_view(c)


def king_toast():
    c = B.castle_hall()
    F.stamp(c, 'king', 160, 30, 470, 'cheer', 'happy', 0.0, clip=214)
    hp, _ = F.hand_points('king', 470, 'cheer', 160, 30)
    x, y = hp[1]
    fast.poly(c, [(x - 8, y - 20), (x + 8, y - 20), (x + 3, y - 4), (x - 3, y - 4)], (240, 200, 80))
    fast.rect(c, int(x - 1), int(y - 4), 3, 8, (240, 200, 80))
    B.feast_table(c, 180)
    return s_view(c)


def feast_dance():
    c = B.castle_hall()
    F.stamp(c, 'marisa', 260, 60, 240, 'cheer', 'laugh', -0.6, clip=160)
    F.stamp(c, 'manya', 140, 24, 250, 'dance', 'happy', 0.0, clip=190)
    sparkles(c, 140, 70, 8, 31, 150)
    B.feast_table(c, 196)
    return s_view(c)


def two_heroines(a, b, ea='smile', eb='laugh'):
    c = B.castle_hall()
    F.stamp(c, a, 112, 26, HERO_H * 0.95, 'clasp', ea, 0.6, clip=214)
    F.stamp(c, b, 208, 26, HERO_H * 0.95, 'clasp', eb, -0.6, clip=214)
    B.feast_table(c, 180)
    return s_view(c)


def group():
    c = B.castle_morning()
    order = [('marisa', 'happy'), ('minea', 'happy'), ('manya', 'wink'), ('luida', 'smile'), ('hero', 'happy'), ('bianca', 'happy'),
             ('lulu', 'smile'), ('alina', 'laugh'), ('pisako2', 'smile')]
    for i, (who, ex) in enumerate(order):
        x = 24 + i * 34
        y = 92 + (0 if who == 'hero' else 8) + (i % 2) * 3
        F.stamp(c, who, x, y, 150, 'relax' if who != 'alina' else 'cheer', ex, 0.0, clip=150)
    petals(c, 47, 20, (255, 240, 200))
    return s_view(c)


def fireworks():
    c = B.balcony()
    for i, who in enumerate(['hero', 'marisa', 'manya', 'alina', 'pisako2']):
        x = 70 + i * 44
        y = top_of(who, 120)
        b, h = F.silhouette(who, 170, 'relax', (30, 26, 50), clip=130)
        b.draw(c, x, int(y))
        h.draw(c, x, int(y))
    return c


def cell():
    c = B.prison()
    return c


def desert_house():
    return s_view(B.desert('noon'))


# ---------------------------------------------------------------- the plan

def plan():
    """[(resource id, recipe)] for every event picture, in scene order."""
    P = []

    def add(rid, fn):
        P.append((rid, fn))

    night = lambda: B.inn('night')
    # 1 マリサ — the first night at an inn
    add(301, lambda: s_pair(night(), 'marisa', hero_expr='smile', her_expr='flustered', her_pose='fold', her_look=0.8))
    add(302, lambda: s_bust(night(), 'marisa', 'blush', 0.6, pose='fold'))
    add(303, lambda: s_hands(B.inn_window('night'), 'marisa'))
    add(304, lambda: s_window_pair('night', 'marisa'))
    add(305, star_window)
    add(306, lambda: s_table('morning', 'marisa', 'happy'))
    # 2 マリサ — the blessing
    add(307, lambda: s_pair(B.shrine('tie'), 'marisa', hero_expr='pray', her_expr='pray', pray=True))
    add(308, lambda: s_hands(B.shrine('tie'), 'marisa', thread=True, light=True))
    add(309, lambda: s_bust(B.shrine('tie'), 'marisa', 'blush', -0.3))
    # 3 マリサ — her room
    add(310, lambda: s_bust(B.hideout('marisa'), 'marisa', 'flustered', 0.5, pose='fold'))
    add(311, lambda: s_table('night', 'marisa', 'smile', 'tea', bg=B.hideout('marisa')))
    add(312, lambda: s_cheek(B.hideout('marisa'), 'marisa'))
    add(313, lambda: lamp_cups())
    # 4 マリサ — the wedding night
    add(314, lambda: s_wedding('marisa'))
    add(315, lambda: s_ring('marisa', 'blush'))
    add(316, lambda: s_kiss('night', 'marisa'))
    add(317, lambda: s_table('morning', 'marisa', 'shy', 'breakfast', 0.5))
    # 5 ミネア — the first night at an inn
    add(318, lambda: s_table('night', 'minea', 'smile', 'ball'))
    add(319, crystal_close)
    add(320, lambda: s_lean('night', 'minea'))
    add(321, lambda: s_table('morning', 'minea', 'happy'))
    # 6 ミネア — the star hall
    add(322, star_hall_pair)
    add(323, shooting_star)
    add(324, lambda: s_bust(B.shrine('star'), 'minea', 'cry_happy', 0.0, pose='pray'))
    # 7 ミネア — her room
    add(325, lambda: s_table('night', 'minea', 'smile', 'cards', bg=B.hideout('minea')))
    add(326, cards_close)
    add(327, lambda: s_pair(B.hideout('minea'), 'minea', hero_expr='smile', her_expr='happy', hold=True))
    # 8 ミネア — the wedding night
    add(328, lambda: s_wedding('minea'))
    add(329, lambda: s_ring('minea'))
    add(330, lambda: s_kiss('night', 'minea'))
    add(331, lambda: s_table('morning', 'minea', 'shy', 'breakfast', 0.5))
    # 9 マーニャ — on the stage
    add(332, stage_dance)
    add(333, stage_wink)
    add(334, lambda: s_bust(B.dressing(), 'manya', 'smile', 0.0, pose='clasp'))
    add(335, lambda: s_bust(B.dressing(), 'manya', 'sad', -0.6, pose='clasp'))
    # 10 マーニャ — the first night at an inn
    add(336, lambda: solo_dance(night()))
    add(337, lambda: s_bust(night(), 'manya', 'sly', 0.0, pose='fold'))
    add(338, lambda: s_lean('night', 'manya'))
    add(339, lambda: s_table('morning', 'manya', 'laugh'))
    # 11 マーニャ — the moon spring
    add(340, spring_dance)
    add(341, lambda: s_pair(B.moon_spring(), 'manya', hero_expr='surprise', her_expr='laugh', hold=True))
    add(342, moon_reflection)
    # 12 マーニャ — her room
    add(343, lambda: s_bust(B.hideout('manya'), 'manya', 'laugh', 0.0, pose='cheer'))
    add(344, veil_hero)
    add(345, lambda: s_pair(B.hideout('manya'), 'manya', hero_expr='happy', her_expr='happy', hold=True))
    # 13 マーニャ — the wedding night
    add(346, lambda: s_wedding('manya'))
    add(347, lambda: s_ring('manya', 'wink'))
    add(348, lambda: s_kiss('night', 'manya'))
    add(349, lambda: s_table('morning', 'manya', 'happy'))
    # 14-16 ルイーダ's tales at the counter
    add(350, lambda: s_counter('luida', 'smile'))
    add(351, lambda: s_counter('luida', 'wink', glasses=1))
    add(352, memory)
    add(353, lambda: s_counter('luida', 'laugh'))
    add(354, lambda: s_counter('luida', 'smile', duo=True))
    add(355, lambda: lamp_cups('counter', glasses=True))
    add(356, lambda: s_counter('luida', 'sad', 0.0))
    add(357, letter_close)
    add(358, lambda: s_bust(B.counter(), 'luida', 'forced', 0.0, pose='fold'))
    # 17 ルイーダ — the first night at an inn
    add(359, lambda: s_pair(night(), 'luida', hero_expr='worried', her_expr='sad', her_look=0.6))
    add(360, lambda: s_bust(night(), 'luida', 'tears', -0.3))
    add(361, lambda: s_hands(B.inn_window('night'), 'luida'))
    add(362, lambda: s_table('morning', 'luida', 'smile'))
    # 18 ルイーダ — the reconciliation
    add(363, lambda: s_pair(B.shrine('reconcile'), 'luida', hero_expr='pray', her_expr='pray', hold=True))
    add(364, lambda: s_bust(B.shrine('reconcile'), 'luida', 'cry_happy', 0.0, pose='pray'))
    add(365, lambda: s_hands(B.shrine('reconcile'), 'luida', light=True))
    # 19 ルイーダ — her room
    add(366, lambda: s_bust(B.hideout('luida'), 'luida', 'shy', 0.9, pose='fold'))
    add(367, coin)
    add(368, lambda: s_cheek(B.hideout('luida'), 'luida'))
    # 20 ルイーダ — the wedding night
    add(369, lambda: s_wedding('luida'))
    add(370, lambda: s_ring('luida'))
    add(371, lambda: s_kiss('night', 'luida'))
    add(372, lambda: s_table('morning', 'luida', 'happy'))
    # 21 the oasis inn
    add(373, dancers)
    add(374, lambda: s_view(B.fruit_table()))
    add(375, oasis_woman)
    add(376, lambda: s_bust(B.oasis_night(), 'bianca', 'sad', 0.5, tint=fast.lut_mul(0.72, 0.78, 1.0)))
    # 22 ビアンカ — the first night at an inn
    add(377, lambda: s_table('night', 'bianca', 'smile', 'tea'))
    add(378, lambda: s_bust(night(), 'bianca', 'sad', 0.0))
    add(379, lambda: s_lean('night', 'bianca', 'sleep'))
    add(380, lambda: s_table('morning', 'bianca', 'happy'))
    # 23 ビアンカ — the healing spring
    add(381, lambda: spring_pair())
    add(382, spring_surface)
    add(383, lambda: spring_bust())
    # 24 ビアンカ — her room
    add(384, lambda: s_table('night', 'bianca', 'smile', 'knit', bg=B.hideout('bianca')))
    add(385, scarf)
    add(386, lambda: lamp_cups(wool=True))
    # 25 ビアンカ — at her husband's door
    add(387, desert_house)
    add(388, husband)
    add(389, lambda: s_bust(B.desert('noon'), 'bianca', 'worried', -0.5))
    add(390, lambda: s_pair(B.desert('noon'), 'bianca', hero_expr='smile', her_expr='smile', hold=True))
    add(391, lambda: s_bust(B.desert('sunset'), 'bianca', 'cry_happy', 0.0, pose='pray'))
    # 26 ビアンカ — the wedding night
    add(392, lambda: s_wedding('bianca'))
    add(393, lambda: s_ring('bianca'))
    add(394, lambda: s_kiss('night', 'bianca'))
    add(395, lambda: s_table('morning', 'bianca', 'happy', 'breakfast', 0.3))
    # 27 ルル — the first night at an inn
    add(400, lambda: s_table('night', 'lulu', 'smile', 'book'))
    add(401, lambda: s_bust(night(), 'lulu', 'flustered', 0.7, pose='hug_book'))
    add(402, lights_room)
    add(403, lambda: s_window_pair('night', 'lulu', lean=True))
    add(404, lambda: s_table('morning', 'lulu', 'happy', 'book'))
    # 28 ルル — the library
    add(405, lambda: s_pair(B.library(), 'lulu', hero_expr='smile', her_expr='smile', her_pose='hug_book'))
    add(406, book_close)
    add(407, lambda: s_bust(B.library(), 'lulu', 'blush', 0.0, pose='hug_book'))
    # 29 ルル — her room
    add(408, lambda: s_bust(B.hideout('lulu'), 'lulu', 'smile', 0.0, pose='hug_book'))
    add(409, touch)
    add(410, lambda: s_bust(B.hideout('lulu'), 'lulu', 'flustered', 0.0, pose='fold'))
    # 30 ルル — the wedding night
    add(411, lambda: s_wedding('lulu'))
    add(412, lambda: s_ring('lulu'))
    add(413, lambda: s_kiss('night', 'lulu'))
    add(414, lambda: s_table('morning', 'lulu', 'shy', 'breakfast', 0.4))
    # 31 アリーナ — the first night at an inn
    add(415, pillow_pose)
    add(416, pillow_fight)
    add(417, lambda: s_lean('night', 'alina', 'sleep'))
    add(418, lambda: s_table('morning', 'alina', 'laugh'))
    # 32 アリーナ — the test flight
    add(419, lambda: s_view(B.meadow_airship()))
    add(420, airship_flight)
    add(421, lambda: s_bust(B.airship_deck('day'), 'alina', 'laugh', 0.0, pose='cheer'))
    add(422, airship_sunset)
    # 33 アリーナ — her room
    add(423, lambda: s_bust(B.hideout('alina'), 'alina', 'laugh', 0.0, pose='cheer'))
    add(424, lambda: s_hands(B.hideout('alina'), 'alina', 'wrestle'))
    add(425, lambda: s_table('night', 'alina', 'sleep', 'sleep', bg=B.hideout('alina')))
    # 34 アリーナ — the wedding night
    add(426, lambda: s_wedding('alina'))
    add(427, lambda: s_ring('alina', 'laugh'))
    add(428, lambda: s_kiss('night', 'alina'))
    add(429, lambda: s_table('morning', 'alina', 'happy'))
    # 35 ピサコ — yes to the witch
    add(430, witch_offer)
    add(431, witch_arm)
    add(432, lambda: s_kiss('violet', 'pisako'))
    # 36 ピサコ — the first night at an inn
    add(433, lambda: s_pair(night(), 'pisako', hero_expr='smile', her_expr='shy', her_pose='fold', her_look=0.8))
    add(434, lambda: s_bust(night(), 'pisako', 'shy', 0.8, pose='fold'))
    add(435, lambda: s_hands(B.inn_window('night'), 'pisako'))
    add(436, lambda: s_table('morning', 'pisako', 'smile'))
    # 37 ピサコ — the cleansing
    add(437, lake_light)
    add(438, lake_bust)
    add(439, lambda: s_pair(B.lake('sunrise'), 'pisako2', hero_expr='smile', her_expr='happy', hold=True))
    # 38 ピサコ — her room
    add(440, lambda: s_table('night', 'pisako2', 'shy', 'cookies', bg=B.hideout('pisako')))
    add(441, cookie)
    add(442, lambda: s_bust(B.hideout('pisako'), 'pisako2', 'happy', 0.0))
    # 39 ピサコ — the wedding night
    add(443, lambda: s_wedding('pisako2'))
    add(444, lambda: s_kiss('night', 'pisako2'))
    add(445, lambda: s_table('morning', 'pisako2', 'happy'))
    # 40 ルドマン's dinner
    add(446, dining)
    add(447, wine)
    add(448, lambda: dining(True))
    add(449, cell)
    # 41 the king's feast
    add(450, feast_hall)
    add(451, king_toast)
    add(452, lambda: s_bust(B.castle_hall(), 'alina_gown', 'laugh', 0.0, pose='clasp'))
    add(453, feast_dance)
    add(454, lambda: two_heroines('minea', 'manya', 'smile', 'laugh'))
    add(455, lambda: two_heroines('bianca', 'lulu', 'happy', 'smile'))
    add(456, lambda: s_bust(B.castle_hall(), 'pisako2', 'shy', 0.0, pose='pray'))
    add(457, fireworks)
    add(458, group)
    return P


def spring_pair():
    c = B.steam_spring()
    pair(c, 'bianca', hero_expr='blush', her_expr='blush')
    B.steam(c, 7, 16, 130, 240, 0.35)
    return c


def spring_bust():
    c = B.steam_spring()
    bust(c, 'bianca', 'blush', 0.0)
    B.steam(c, 9, 14, 140, 240, 0.3)
    return c


# ---------------------------------------------------------------- table of scenes

TABLE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'scenes', 'table.txt'))


def scene_ranges():
    rows = {}
    with open(TABLE, encoding='utf-8') as f:
        for ln in f:
            s = ln.strip()
            if not s or s.startswith('#'):
                continue
            n, a, b = (int(v) for v in s.split()[:3])
            rows[n] = (a, b)
    return rows


def expected_ids():
    ids = set()
    for n, (a, b) in scene_ranges().items():
        base = 300 if n < 27 else 400
        ids.update(range(base + a, base + b + 1))
    return sorted(ids)


def unpainted(c):
    px = bytes(c.px)
    i = px.find(b'\0\0\0')
    while i >= 0:
        if i % 3 == 0:
            return True
        i = px.find(b'\0\0\0', i + 1)
    return False


def build(out_dir, only=None):
    """Paint every event picture into out_dir as CG_<id>.png."""
    recipes = plan()
    ids = [rid for rid, _ in recipes]
    if sorted(ids) != expected_ids() or len(set(ids)) != len(ids):
        raise SystemExit('scenes.py: the plan does not match content/scenes/table.txt')
    for rid, fn in recipes:
        if only and rid not in only:
            continue
        c = fn()
        if unpainted(c):
            raise SystemExit('scenes.py: CG_%d has unpainted (pure black) pixels' % rid)
        d = fast.doubled(c)
        fast.no_pure_black(d)
        d.save(os.path.join(out_dir, 'CG_%d.png' % rid))
