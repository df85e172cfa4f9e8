"""A posable standing figure used for the human (and half-human) opponents."""
from paint import Painter, shared
from canvas import OUTLINE, mix, ramp

SKIN = (252, 212, 172)
SKIN_TAN = (226, 168, 118)


def person(P, cx, foot, H, s):
    """Paint a figure of height H standing on `foot`, centred on cx.

    s is a dict: skin, hair, hair_len ('short','long','tail','bun','none'), top, bottom
    ('skirt','pants','robe','none'), bottom_col, skirt_len, legs (colour of legs),
    boots, male, arms ((elbow dx, dy, hand dx, dy) for left and right, in units),
    sleeves, cape, hat, weapon, wings, tail, horns, eyes, belt, collar, chest (armour plates).
    """
    u = H / 7.0
    top = foot - H
    male = s.get('male', False)
    skin = shared(s.get('skin', SKIN))
    hair = shared(s.get('hair', (120, 70, 40)))
    topc = shared(s.get('top', (80, 120, 200)))
    sleeves = shared(s['sleeves']) if s.get('sleeves') else None
    legc = shared(s.get('legs', s.get('skin', SKIN)))
    boots = shared(s.get('boots', (110, 70, 50)))
    hcy = top + 0.68 * u
    hrx, hry = (0.62 * u, 0.7 * u) if not male else (0.6 * u, 0.68 * u)
    sy = top + 1.55 * u
    sw = (0.95 if male else 0.72) * u * s.get('broad', 1.0)
    wy = top + 2.95 * u
    ww = (0.62 if male else 0.42) * u * s.get('belly', 1.0)
    hy = top + 3.45 * u
    hw = (0.66 if male else 0.68) * u
    ky = top + 5.05 * u

    # wings and cape go behind everything
    if s.get('wings'):
        wc = s['wings']
        for side in (-1, 1):
            pts = [(cx + side * 0.3 * u, sy + 0.2 * u), (cx + side * 3.2 * u, top - 0.2 * u),
                   (cx + side * 2.6 * u, sy + 0.4 * u), (cx + side * 3.0 * u, sy + 1.2 * u),
                   (cx + side * 2.1 * u, sy + 1.2 * u), (cx + side * 2.3 * u, wy + 0.3 * u),
                   (cx + side * 0.5 * u, wy)]
            P.poly(pts, wc, bulge=0.4)
            for k in range(3):
                P.stroke([(cx + side * 0.5 * u, sy + 0.4 * u), (cx + side * (2.4 + 0.3 * k) * u, top + (0.3 + 0.6 * k) * u)],
                         1, mix(wc if isinstance(wc, tuple) else wc[2], OUTLINE, 0.5))
    if s.get('tail'):
        tc = s['tail']
        P.limb(cx + 0.2 * u, hy, 0.18 * u, cx + 1.6 * u, ky + 0.5 * u, 0.1 * u, tc)
        P.poly([(cx + 1.6 * u, ky + 0.1 * u), (cx + 2.1 * u, ky + 0.6 * u), (cx + 1.5 * u, ky + 0.9 * u)], tc)
    if s.get('cape'):
        cc = s['cape']
        P.poly([(cx - sw * 1.05, sy), (cx + sw * 1.05, sy), (cx + sw * 1.6, foot - 0.6 * u), (cx - sw * 1.6, foot - 0.6 * u)], cc, bulge=0.5)
    hl = s.get('hair_len', 'short')
    if hl == 'long':
        P.poly([(cx - hrx * 1.12, hcy), (cx + hrx * 1.12, hcy), (cx + hrx * 1.35, wy + 0.2 * u),
                (cx + hrx * 0.9, wy + 0.5 * u), (cx - hrx * 0.9, wy + 0.5 * u), (cx - hrx * 1.35, wy + 0.2 * u)], hair, bulge=0.5)
    elif hl == 'tail':
        P.limb(cx + hrx * 0.7, hcy - 0.3 * u, 0.3 * u, cx + hrx * 1.6, sy + 0.8 * u, 0.12 * u, hair)
    elif hl == 'bun':
        P.ball(cx, top + 0.02 * u, 0.36 * u, 0.3 * u, hair)

    # legs
    b = s.get('bottom', 'pants')
    arms = s.get('arms', ((-0.25, 1.2, -0.2, 2.4), (0.25, 1.2, 0.2, 2.4)))
    stance = s.get('stance', 0.42)
    for side in (-1, 1):
        lx = cx + side * 0.32 * u
        kx = cx + side * (stance - 0.04) * u
        fx = cx + side * stance * u
        col = legc if b != 'pants' else shared(s.get('bottom_col', (80, 70, 90)))
        if b in ('skirt', 'pants', 'none', 'shorts', 'robe'):
            if b != 'robe':
                P.limb(lx, hy, 0.34 * u, kx, ky, 0.24 * u, col)
                P.limb(kx, ky, 0.24 * u, fx, foot - 0.25 * u, 0.17 * u, col)
            bh = s.get('boot_h', 1.1)
            P.limb(kx + side * 0.02 * u, foot - bh * u, 0.24 * u, fx, foot - 0.28 * u, 0.2 * u, boots)
            P.ball(fx + side * 0.08 * u, foot - 0.2 * u, 0.3 * u, 0.2 * u, boots)
    # lower garment
    bc = shared(s.get('bottom_col', (80, 70, 90)))
    if b == 'skirt':
        sl = s.get('skirt_len', 1.4)
        P.poly([(cx - ww, wy), (cx + ww, wy), (cx + hw * 1.45, hy + sl * u), (cx - hw * 1.45, hy + sl * u)], bc)
    elif b == 'robe':
        P.poly([(cx - ww * 1.1, wy), (cx + ww * 1.1, wy), (cx + hw * 1.7, foot - 0.15 * u), (cx - hw * 1.7, foot - 0.15 * u)], bc, bulge=0.5)
    elif b == 'shorts':
        P.poly([(cx - ww, wy), (cx + ww, wy), (cx + hw * 1.1, hy + 0.7 * u), (cx - hw * 1.1, hy + 0.7 * u)], bc)
    elif b == 'pants':
        P.poly([(cx - ww, wy), (cx + ww, wy), (cx + hw, hy + 0.3 * u), (cx - hw, hy + 0.3 * u)], bc)
    # torso
    P.poly([(cx - sw, sy), (cx + sw, sy), (cx + ww, wy), (cx + hw, hy), (cx - hw, hy), (cx - ww, wy)], topc)
    if s.get('midriff'):
        P.poly([(cx - ww * 0.95, wy - 0.7 * u), (cx + ww * 0.95, wy - 0.7 * u), (cx + ww, wy + 0.05 * u), (cx - ww, wy + 0.05 * u)], skin, line=False)
    if s.get('chest'):
        pc = s['chest']
        P.poly([(cx - sw * 0.85, sy + 0.1 * u), (cx + sw * 0.85, sy + 0.1 * u), (cx + ww, wy - 0.3 * u), (cx - ww, wy - 0.3 * u)], pc)
    if s.get('belt'):
        P.poly([(cx - ww * 1.05, wy - 0.12 * u), (cx + ww * 1.05, wy - 0.12 * u), (cx + ww * 1.08, wy + 0.2 * u), (cx - ww * 1.08, wy + 0.2 * u)], s['belt'], line=False)
    if s.get('collar'):
        P.spot(cx, sy + 0.05 * u, sw * 0.55, 0.25 * u, s['collar'])
    # arms
    arm_col = sleeves or skin
    for side, a in zip((-1, 1), arms):
        ax, ay = cx + side * (sw * 0.92), sy + 0.18 * u
        ex, ey = ax + a[0] * u, ay + a[1] * u
        hx, hy2 = ax + a[2] * u, ay + a[3] * u
        P.limb(ax, ay, 0.24 * u, ex, ey, 0.19 * u, arm_col)
        fore = shared(s['gloves']) if s.get('gloves') else (arm_col if s.get('long_sleeves', True) else skin)
        P.limb(ex, ey, 0.19 * u, hx, hy2, 0.15 * u, fore)
        if s.get('pauldrons'):
            P.ball(ax, ay, 0.36 * u, 0.3 * u, s['pauldrons'])
        wpn = s.get('weapon')
        if wpn and side == s.get('weapon_side', 1):
            weapon(P, wpn, hx, hy2, u, side)
        P.ball(hx, hy2, 0.17 * u, 0.17 * u, shared(s['gloves']) if s.get('gloves') else skin)
    # neck and head
    P.limb(cx, sy - 0.4 * u, 0.2 * u, cx, sy + 0.05 * u, 0.22 * u, skin, line=False, bias=-0.3)
    if hl != 'none':
        P.ball(cx, hcy - 0.06 * u, hrx * 1.14, hry * 1.1, hair)
    P.ball(cx, hcy + 0.05 * u, hrx, hry * 0.95, skin, bias=1.1)
    if hl != 'none':
        # bangs
        P.poly([(cx - hrx * 1.1, hcy - 0.05 * u), (cx - hrx * 0.9, hcy - hry * 0.9), (cx + hrx * 0.9, hcy - hry * 0.9),
                (cx + hrx * 1.1, hcy - 0.05 * u), (cx + hrx * 0.5, hcy - 0.25 * u), (cx + hrx * 0.1, hcy - 0.1 * u),
                (cx - hrx * 0.3, hcy - 0.3 * u), (cx - hrx * 0.7, hcy - 0.1 * u)], hair, line=False)
        if hl in ('long', 'tail', 'bun', 'short') and not male:
            for side in (-1, 1):
                P.limb(cx + side * hrx * 0.95, hcy - 0.2 * u, 0.16 * u, cx + side * hrx * 1.0, hcy + 0.7 * u, 0.08 * u, hair, line=False)
    ey = hcy + 0.12 * u
    eyes = s.get('eyes', (70, 110, 200))
    if s.get('mask'):
        P.poly([(cx - hrx * 1.05, hcy - hry * 1.05), (cx + hrx * 1.05, hcy - hry * 1.05), (cx + hrx * 1.05, hcy + 0.3 * u),
                (cx - hrx * 1.05, hcy + 0.3 * u)], s['mask'], line=False)
    if s.get('eyes_glow'):
        for side in (-1, 1):
            P.glow_eye(cx + side * 0.24 * u, ey, 0.11 * u, s['eyes_glow'])
    else:
        for side in (-1, 1):
            ex = cx + side * 0.24 * u
            if male:
                P.spot(ex, ey, 0.07 * u, 0.1 * u, OUTLINE)
                P.stroke([(ex - 0.12 * u, ey - 0.17 * u), (ex + 0.12 * u, ey - 0.14 * u * side)], 1, mix(hair[1], OUTLINE, 0.3))
            else:
                inner = -side * 0.015 * u
                P.spot(ex, ey, 0.14 * u, 0.19 * u, OUTLINE)
                P.spot(ex, ey + 0.02 * u, 0.11 * u, 0.16 * u, (250, 248, 244))
                P.spot(ex + inner, ey + 0.03 * u, 0.09 * u, 0.14 * u, eyes)
                P.spot(ex + inner, ey + 0.08 * u, 0.07 * u, 0.07 * u, mix(eyes, (255, 255, 255), 0.35))
                P.spot(ex + inner, ey + 0.01 * u, 0.045 * u, 0.07 * u, mix(eyes, OUTLINE, 0.6))
                P.spot(ex - 0.04 * u, ey - 0.05 * u, 0.035 * u, 0.035 * u, (255, 255, 255))
                P.stroke([(ex - 0.15 * u, ey - 0.15 * u), (ex + 0.15 * u, ey - 0.15 * u), (ex + side * 0.2 * u, ey - 0.09 * u)], 2, OUTLINE)
                brow = mix(hair[1], OUTLINE, 0.35)
                P.stroke([(ex - 0.12 * u, ey - 0.34 * u), (ex + 0.12 * u, ey - 0.35 * u)], 1, brow)
    mouth = mix(s.get('skin', SKIN), (150, 40, 60), 0.55)
    P.stroke([(cx - 0.05 * u, hcy + 0.44 * u), (cx + 0.05 * u, hcy + 0.44 * u)], 1, mouth)
    if not male and not s.get('no_blush'):
        for side in (-1, 1):
            P.spot(cx + side * 0.36 * u, hcy + 0.3 * u, 0.07 * u, 0.04 * u, mix(s.get('skin', SKIN), (240, 110, 120), 0.45))
    if s.get('beard'):
        P.poly([(cx - hrx * 0.9, hcy + 0.15 * u), (cx + hrx * 0.9, hcy + 0.15 * u), (cx + hrx * 0.5, hcy + 1.0 * u),
                (cx, hcy + 1.3 * u), (cx - hrx * 0.5, hcy + 1.0 * u)], s['beard'])
    if s.get('moustache'):
        P.poly([(cx - 0.35 * u, hcy + 0.42 * u), (cx, hcy + 0.3 * u), (cx + 0.35 * u, hcy + 0.42 * u), (cx, hcy + 0.45 * u)],
               s['moustache'], line=False)
    if s.get('horns'):
        hc = s['horns']
        for side in (-1, 1):
            P.poly([(cx + side * hrx * 0.5, hcy - hry * 0.7), (cx + side * hrx * 0.95, hcy - hry * 0.5),
                    (cx + side * hrx * 1.5, hcy - hry * 1.9)], hc)
    hat(P, s.get('hat'), cx, hcy, hrx, hry, u, s)
    return u


def weapon(P, kind, hx, hy, u, side):
    if kind == 'sword':
        P.poly([(hx - 0.08 * u, hy), (hx + 0.08 * u, hy), (hx + 0.1 * u, hy - 2.6 * u), (hx, hy - 2.9 * u), (hx - 0.1 * u, hy - 2.6 * u)],
               (208, 216, 232))
        P.limb(hx - 0.4 * u, hy - 0.1 * u, 0.08 * u, hx + 0.4 * u, hy - 0.1 * u, 0.08 * u, (232, 188, 64))
    elif kind == 'staff':
        P.limb(hx, hy + 1.6 * u, 0.08 * u, hx, hy - 2.2 * u, 0.1 * u, (140, 96, 60))
        P.ball(hx, hy - 2.4 * u, 0.28 * u, 0.28 * u, (230, 80, 100))
    elif kind == 'darkstaff':
        P.limb(hx, hy + 1.8 * u, 0.08 * u, hx, hy - 2.4 * u, 0.1 * u, (72, 56, 80))
        P.poly([(hx - 0.5 * u, hy - 2.4 * u), (hx, hy - 3.1 * u), (hx + 0.5 * u, hy - 2.4 * u), (hx, hy - 2.2 * u)], (150, 40, 180))
        P.ball(hx, hy - 2.55 * u, 0.18 * u, 0.18 * u, (255, 90, 120))
    elif kind == 'knife':
        P.poly([(hx - 0.06 * u, hy), (hx + 0.06 * u, hy), (hx, hy - 1.0 * u)], (220, 226, 240))
    elif kind == 'claw':
        for k in (-1, 0, 1):
            P.poly([(hx + k * 0.12 * u - 0.04 * u, hy), (hx + k * 0.12 * u + 0.04 * u, hy), (hx + k * 0.2 * u + side * 0.1 * u, hy + 0.9 * u)],
                   (220, 226, 240))
    elif kind == 'axe':
        P.limb(hx, hy + 0.8 * u, 0.09 * u, hx, hy - 2.0 * u, 0.09 * u, (120, 80, 50))
        P.poly([(hx, hy - 1.9 * u), (hx + side * 1.0 * u, hy - 2.4 * u), (hx + side * 1.1 * u, hy - 1.2 * u), (hx, hy - 1.4 * u)], (200, 206, 220))
    elif kind == 'whip':
        P.stroke([(hx, hy), (hx + side * 0.6 * u, hy + 0.8 * u), (hx + side * 0.3 * u, hy + 1.6 * u), (hx + side * 0.9 * u, hy + 2.4 * u)],
                 2, (120, 64, 40))
    elif kind == 'orb':
        P.ball(hx, hy - 0.35 * u, 0.4 * u, 0.4 * u, (140, 100, 230))
    elif kind == 'bigsword':
        P.poly([(hx - 0.14 * u, hy), (hx + 0.14 * u, hy), (hx + 0.18 * u, hy - 3.4 * u), (hx, hy - 3.8 * u), (hx - 0.18 * u, hy - 3.4 * u)],
               (150, 150, 172))
        P.limb(hx - 0.55 * u, hy - 0.1 * u, 0.1 * u, hx + 0.55 * u, hy - 0.1 * u, 0.1 * u, (120, 40, 60))


def hat(P, kind, cx, hcy, hrx, hry, u, s):
    if not kind:
        return
    c = s.get('hat_col', (80, 60, 140))
    if kind == 'witch':
        P.poly([(cx - hrx * 0.8, hcy - hry * 0.6), (cx + hrx * 0.9, hcy - hry * 0.6), (cx + hrx * 0.6, hcy - hry * 2.0),
                (cx + hrx * 1.4, hcy - hry * 2.9), (cx + hrx * 0.1, hcy - hry * 2.2)], c)
        P.ball(cx, hcy - hry * 0.62, hrx * 1.9, hry * 0.3, c)
    elif kind == 'tam':
        P.ball(cx, hcy - hry * 0.72, hrx * 1.45, hry * 0.55, c)
        P.ball(cx + hrx * 0.2, hcy - hry * 1.05, hrx * 0.35, hry * 0.3, s.get('hat_trim', (240, 200, 80)))
    elif kind == 'tiara':
        P.poly([(cx - hrx * 0.7, hcy - hry * 0.62), (cx - hrx * 0.3, hcy - hry * 0.95), (cx, hcy - hry * 1.2), (cx + hrx * 0.3, hcy - hry * 0.95),
                (cx + hrx * 0.7, hcy - hry * 0.62)], (248, 206, 64))
        P.spot(cx, hcy - hry * 0.85, 0.1 * u, 0.1 * u, s.get('gem', (80, 200, 240)))
    elif kind == 'circlet':
        P.stroke([(cx - hrx * 0.95, hcy - hry * 0.4), (cx, hcy - hry * 0.55), (cx + hrx * 0.95, hcy - hry * 0.4)], max(1, int(0.12 * u)), (248, 206, 64))
        P.spot(cx, hcy - hry * 0.55, 0.12 * u, 0.12 * u, s.get('gem', (220, 40, 80)))
    elif kind == 'helmet':
        P.ball(cx, hcy - hry * 0.25, hrx * 1.2, hry * 0.95, c, bias=0.2)
        P.poly([(cx - hrx * 1.2, hcy - hry * 0.1), (cx + hrx * 1.2, hcy - hry * 0.1), (cx + hrx * 1.0, hcy + hry * 0.25), (cx - hrx * 1.0, hcy + hry * 0.25)], c)
        P.fpoly([(cx - hrx * 0.8, hcy - hry * 0.02), (cx + hrx * 0.8, hcy - hry * 0.02), (cx + hrx * 0.8, hcy + hry * 0.12), (cx - hrx * 0.8, hcy + hry * 0.12)], OUTLINE)
        if s.get('plume'):
            P.poly([(cx, hcy - hry * 1.1), (cx + hrx * 0.3, hcy - hry * 1.9), (cx + hrx * 1.6, hcy - hry * 1.6), (cx + hrx * 0.5, hcy - hry * 0.9)], s['plume'])
    elif kind == 'openhelm':
        P.poly([(cx - hrx * 1.15, hcy), (cx - hrx * 1.0, hcy - hry * 1.0), (cx, hcy - hry * 1.35), (cx + hrx * 1.0, hcy - hry * 1.0),
                (cx + hrx * 1.15, hcy), (cx + hrx * 0.8, hcy - hry * 0.35), (cx - hrx * 0.8, hcy - hry * 0.35)], c, bias=0.2)
    elif kind == 'bandana':
        P.poly([(cx - hrx * 1.05, hcy - hry * 0.3), (cx - hrx * 0.8, hcy - hry * 0.95), (cx + hrx * 0.8, hcy - hry * 0.95),
                (cx + hrx * 1.05, hcy - hry * 0.3)], c)
        P.poly([(cx + hrx * 0.9, hcy - hry * 0.5), (cx + hrx * 1.8, hcy - hry * 0.1), (cx + hrx * 1.5, hcy + hry * 0.4)], c)
    elif kind == 'hood':
        P.poly([(cx - hrx * 1.35, hcy + hry * 0.9), (cx - hrx * 1.3, hcy - hry * 0.6), (cx, hcy - hry * 1.45), (cx + hrx * 1.3, hcy - hry * 0.6),
                (cx + hrx * 1.35, hcy + hry * 0.9), (cx + hrx * 0.9, hcy + hry * 0.3), (cx + hrx * 0.85, hcy - hry * 0.55),
                (cx - hrx * 0.85, hcy - hry * 0.55), (cx - hrx * 0.9, hcy + hry * 0.3)], c)
    elif kind == 'veil':
        P.poly([(cx - hrx * 1.3, hcy + hry * 1.6), (cx - hrx * 1.25, hcy - hry * 0.5), (cx, hcy - hry * 1.2), (cx + hrx * 1.25, hcy - hry * 0.5),
                (cx + hrx * 1.3, hcy + hry * 1.6), (cx + hrx * 0.95, hcy + hry * 0.2), (cx + hrx * 0.9, hcy - hry * 0.45),
                (cx - hrx * 0.9, hcy - hry * 0.45), (cx - hrx * 0.95, hcy + hry * 0.2)], c, bulge=0.5)
        P.stroke([(cx - hrx * 0.9, hcy - hry * 0.5), (cx + hrx * 0.9, hcy - hry * 0.5)], max(1, int(0.1 * u)), (248, 206, 64))
    elif kind == 'crown':
        P.poly([(cx - hrx * 0.8, hcy - hry * 0.55), (cx - hrx * 0.85, hcy - hry * 1.5), (cx - hrx * 0.4, hcy - hry * 1.05), (cx, hcy - hry * 1.65),
                (cx + hrx * 0.4, hcy - hry * 1.05), (cx + hrx * 0.85, hcy - hry * 1.5), (cx + hrx * 0.8, hcy - hry * 0.55)], (248, 206, 64))
        P.spot(cx, hcy - hry * 0.85, 0.12 * u, 0.12 * u, (220, 40, 60))
    elif kind == 'cap':
        P.ball(cx, hcy - hry * 0.5, hrx * 1.1, hry * 0.6, c)
        P.poly([(cx - hrx * 1.1, hcy - hry * 0.4), (cx + hrx * 1.5, hcy - hry * 0.4), (cx + hrx * 1.5, hcy - hry * 0.25), (cx - hrx * 1.1, hcy - hry * 0.25)], c)
