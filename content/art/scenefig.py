"""Figures of the event pictures: the hero and the heroines, large.

A figure is painted in two passes so that one body serves many faces: the
body (back hair, legs, clothes, arms, neck) and the head (hair, face, hat and
the expression). Both are cached sprites; a picture stamps a body and then
one of its heads. Proportions, colours and the painter are those of the
opponents in people.py, so a heroine looks the same in battle and in a scene.
"""
import math
from paint import shared
from canvas import OUTLINE, mix, ramp
from people import weapon, hat, SKIN, SKIN_TAN
from enemies import HEROINES, GOLD
import fast

Painter = fast.quick_painter()

WHITE_DRESS = (250, 248, 252)


def _drop(d, *keys):
    d = dict(d)
    for k in keys:
        d.pop(k, None)
    return d


# Scene outfits: the battle looks without weapons.
SPECS = {
    'hero': dict(male=True, hair=(112, 64, 36), hair_len='spiky', top=(56, 96, 200), bottom='pants', bottom_col=(128, 92, 60),
                 boots=(92, 60, 44), cape=ramp((204, 44, 44)), belt=(248, 204, 64), eyes=(60, 44, 40), collar=(248, 204, 64),
                 sleeves=(56, 96, 200), broad=1.05),
    'marisa': _drop(HEROINES[50], 'weapon'),
    'minea': _drop(HEROINES[52], 'weapon'),
    'manya': _drop(HEROINES[53], 'weapon'),
    # hair a shade richer than in battle so that it reads as dark red at this size
    'luida': dict(_drop(HEROINES[55], 'weapon'), hair=(112, 48, 54)),
    'bianca': dict(_drop(HEROINES[57], 'weapon'), hair_len='braid'),
    'lulu': _drop(HEROINES[59], 'weapon'),
    'alina': _drop(HEROINES[60], 'weapon'),
    'pisako': dict(_drop(HEROINES[63], 'weapon'), hair=(96, 54, 132)),
    # after the lake: the witch's hat and black robe are gone
    'pisako2': dict(_drop(HEROINES[63], 'weapon', 'hat', 'cape'), hair=(96, 54, 132), top=(226, 214, 240), bottom_col=(200, 186, 226),
                    belt=(150, 110, 200), collar=(244, 236, 250)),
    'alice': dict(hair=(210, 56, 56), hair_len='long', top=(236, 180, 60), bottom='skirt', bottom_col=(210, 56, 56), hat='tiara',
                  eyes=(120, 60, 60)),
    'husband': dict(male=True, hair=(96, 70, 50), hair_len='short', top=(196, 176, 140), bottom='pants', bottom_col=(110, 90, 70),
                    skin=SKIN_TAN, sleeves=(196, 176, 140), beard=None, eyes=(60, 44, 40)),
    'king': dict(male=True, hair=(236, 236, 240), hair_len='short', top=(120, 64, 168), bottom='robe', bottom_col=(120, 64, 168),
                 cape=ramp((200, 40, 56)), hat='crown', beard=(236, 236, 240), collar=GOLD, belt=GOLD, broad=1.2, belly=1.2),
    'rudoman': dict(male=True, hair=(150, 110, 70), hair_len='short', top=(140, 66, 156), bottom='pants', bottom_col=(110, 60, 120),
                    belly=2.0, broad=1.35, moustache=(112, 76, 44), belt=GOLD, collar=GOLD, cape=ramp((200, 40, 50))),
    'dancer': dict(hair=(62, 46, 58), hair_len='long', top=(240, 190, 70), bottom='skirt', bottom_col=(90, 196, 186), skirt_len=2.2,
                   midriff=True, hat='circlet', skin=SKIN_TAN, long_sleeves=False, belt=GOLD, boots=GOLD, boot_h=0.5),
}
# ミネア and マーニャ in their best for the feast; アリーナ as a princess
SPECS['alina_gown'] = dict(_drop(SPECS['alina'], 'cape', 'gloves'), top=(250, 226, 236), bottom='robe', bottom_col=(244, 190, 214),
                           hat='tiara', collar=GOLD)


def wedding(who):
    """The bride: her hair and face, a white gown and veil."""
    s = dict(SPECS[who])
    for k in ('cape', 'gloves', 'pauldrons', 'chest', 'midriff', 'weapon'):
        s.pop(k, None)
    s.update(top=WHITE_DRESS, bottom='robe', bottom_col=WHITE_DRESS, belt=(236, 226, 240), collar=(255, 255, 255),
             sleeves=WHITE_DRESS, long_sleeves=True, hat='bridal')
    return s


# relative heights: the hero is 1.0
HEIGHT = {'hero': 1.0, 'marisa': 0.95, 'minea': 0.92, 'manya': 0.92, 'luida': 0.93, 'bianca': 0.92, 'lulu': 0.92,
          'alina': 0.87, 'pisako': 0.94, 'pisako2': 0.94, 'alice': 0.9, 'husband': 0.98, 'king': 1.0, 'rudoman': 0.95,
          'dancer': 0.9, 'alina_gown': 0.87}

# arms: (elbow dx, dy, hand dx, dy) for the left and the right arm, in units from the shoulder
POSES = {
    'relax': ((-0.25, 1.2, -0.2, 2.4), (0.25, 1.2, 0.2, 2.4)),
    'clasp': ((0.02, 1.25, 0.58, 2.1), (-0.02, 1.25, -0.58, 2.1)),
    'pray': ((0.05, 1.05, 0.62, 0.95), (-0.05, 1.05, -0.62, 0.95)),
    'fold': ((0.15, 1.25, 1.0, 1.2), (-0.15, 1.3, -0.95, 1.3)),
    'hold_r': ((-0.25, 1.2, -0.2, 2.4), (0.35, 1.15, 0.55, 2.25)),
    'hold_l': ((-0.35, 1.15, -0.55, 2.25), (0.25, 1.2, 0.2, 2.4)),
    'ring': ((0.1, 1.2, 0.35, 0.55), (0.25, 1.2, 0.2, 2.4)),
    'offer': ((-0.25, 1.2, -0.2, 2.4), (0.45, 1.0, 0.35, 1.5)),
    'offer_l': ((-0.45, 1.0, -0.35, 1.5), (0.25, 1.2, 0.2, 2.4)),
    'dance': ((-0.75, -0.35, -0.05, -1.35), (0.95, 0.55, 1.55, 0.25)),
    'raise': ((-0.7, -0.2, -0.35, -1.2), (0.7, -0.2, 0.35, -1.2)),
    'reach_l': ((-0.45, 0.8, -1.0, 0.2), (0.2, 1.0, -0.2, 0.9)),
    'touch_l': ((-0.5, 1.0, -1.05, 0.95), (0.25, 1.2, 0.2, 2.4)),
    'cheer': ((-0.25, 1.2, -0.2, 2.4), (0.7, 0.1, 0.8, -0.9)),
    'hug_book': ((0.2, 1.2, 0.75, 0.9), (-0.2, 1.2, -0.75, 0.95)),
}


def geometry(cx, foot, H, s):
    u = H / 7.0
    top = foot - H
    male = s.get('male', False)
    g = dict(u=u, top=top, male=male, cx=cx, foot=foot)
    g['hcy'] = top + 0.68 * u
    g['hrx'], g['hry'] = (0.6 * u, 0.68 * u) if male else (0.62 * u, 0.7 * u)
    g['sy'] = top + 1.55 * u
    g['sw'] = (0.95 if male else 0.72) * u * s.get('broad', 1.0)
    g['wy'] = top + 2.95 * u
    g['ww'] = (0.62 if male else 0.42) * u * s.get('belly', 1.0)
    g['hy'] = top + 3.45 * u
    g['hw'] = (0.66 if male else 0.68) * u
    g['ky'] = top + 5.05 * u
    return g


def body(P, cx, foot, H, s, arms):
    g = geometry(cx, foot, H, s)
    u, top, sy, sw, wy, ww, hy, hw, ky = g['u'], g['top'], g['sy'], g['sw'], g['wy'], g['ww'], g['hy'], g['hw'], g['ky']
    hcy, hrx = g['hcy'], g['hrx']
    skin = shared(s.get('skin', SKIN))
    hair = shared(s.get('hair', (120, 70, 40)))
    topc = shared(s.get('top', (80, 120, 200)))
    sleeves = shared(s['sleeves']) if s.get('sleeves') else None
    legc = shared(s.get('legs', s.get('skin', SKIN)))
    boots = shared(s.get('boots', (110, 70, 50)))
    if s.get('cape'):
        cc = s['cape']
        P.poly([(cx - sw * 1.05, sy), (cx + sw * 1.05, sy), (cx + sw * 1.6, foot - 0.6 * u), (cx - sw * 1.6, foot - 0.6 * u)], cc, bulge=0.5)
    hl = s.get('hair_len', 'short')
    if hl == 'long':
        hem = wy + 0.35 * u
        P.poly([(cx - hrx * 1.15, hcy - 0.2 * u), (cx + hrx * 1.15, hcy - 0.2 * u), (cx + hrx * 1.45, sy + 0.4 * u),
                (cx + hrx * 1.55, hem - 0.2 * u), (cx + hrx * 1.1, hem), (cx + hrx * 0.6, hem - 0.25 * u), (cx, hem - 0.1 * u),
                (cx - hrx * 0.6, hem - 0.25 * u), (cx - hrx * 1.1, hem), (cx - hrx * 1.55, hem - 0.2 * u),
                (cx - hrx * 1.45, sy + 0.4 * u)], hair, bulge=0.45)
    elif hl == 'tail':
        P.limb(cx + hrx * 0.6, hcy - 0.45 * u, 0.26 * u, cx + hrx * 1.5, sy + 0.3 * u, 0.2 * u, hair)
        P.limb(cx + hrx * 1.5, sy + 0.3 * u, 0.2 * u, cx + hrx * 1.3, sy + 1.3 * u, 0.06 * u, hair)
    if s.get('hat') == 'bridal':
        veil = ramp((246, 244, 252))
        P.poly([(cx - hrx * 1.2, hcy - 0.5 * u), (cx + hrx * 1.2, hcy - 0.5 * u), (cx + hrx * 2.2, wy + 0.9 * u),
                (cx - hrx * 2.2, wy + 0.9 * u)], veil, bulge=0.4)
    b = s.get('bottom', 'pants')
    stance = s.get('stance', 0.42)
    for side in (-1, 1):
        lx = cx + side * 0.32 * u
        kx = cx + side * (stance - 0.04) * u
        fx = cx + side * stance * u
        col = legc if b != 'pants' else shared(s.get('bottom_col', (80, 70, 90)))
        if b != 'robe' and ky - 0.3 * u < P.h:
            P.limb(lx, hy, 0.34 * u, kx, ky, 0.24 * u, col)
            P.limb(kx, ky, 0.24 * u, fx, foot - 0.25 * u, 0.17 * u, col)
            bh = s.get('boot_h', 1.1)
            P.limb(kx + side * 0.02 * u, foot - bh * u, 0.24 * u, fx, foot - 0.28 * u, 0.2 * u, boots)
            P.ball(fx + side * 0.08 * u, foot - 0.2 * u, 0.3 * u, 0.2 * u, boots)
    bc = shared(s.get('bottom_col', (80, 70, 90)))
    if b == 'skirt':
        sl = s.get('skirt_len', 1.4)
        P.poly([(cx - ww, wy), (cx + ww, wy), (cx + hw * 1.45, hy + sl * u), (cx - hw * 1.45, hy + sl * u)], bc)
    elif b == 'robe':
        P.poly([(cx - ww * 1.1, wy), (cx + ww * 1.1, wy), (cx + hw * 1.7, foot - 0.15 * u), (cx - hw * 1.7, foot - 0.15 * u)], bc, bulge=0.5)
    elif b == 'pants':
        P.poly([(cx - ww, wy), (cx + ww, wy), (cx + hw, hy + 0.3 * u), (cx - hw, hy + 0.3 * u)], bc)
    P.poly([(cx - sw, sy), (cx + sw, sy), (cx + ww, wy), (cx + hw, hy), (cx - hw, hy), (cx - ww, wy)], topc)
    if s.get('midriff'):
        P.poly([(cx - ww * 0.95, wy - 0.7 * u), (cx + ww * 0.95, wy - 0.7 * u), (cx + ww, wy + 0.05 * u), (cx - ww, wy + 0.05 * u)], skin, line=False)
    if s.get('chest'):
        pc = s['chest']
        P.poly([(cx - sw * 0.85, sy + 0.1 * u), (cx + sw * 0.85, sy + 0.1 * u), (cx + ww, wy - 0.3 * u), (cx - ww, wy - 0.3 * u)], pc)
    if s.get('belt'):
        P.poly([(cx - ww * 1.05, wy - 0.12 * u), (cx + ww * 1.05, wy - 0.12 * u), (cx + ww * 1.08, wy + 0.2 * u), (cx - ww * 1.08, wy + 0.2 * u)], s['belt'], line=False)
    if not s.get('chest'):
        dv = 0.55 if s.get('midriff') else 0.38
        P.fpoly([(cx - 0.3 * u, sy - 0.02 * u), (cx + 0.3 * u, sy - 0.02 * u), (cx, sy + dv * u)], mix(s.get('skin', SKIN), (200, 120, 100), 0.12))
    if s.get('collar'):
        P.stroke([(cx - 0.34 * u, sy), (cx, sy + 0.42 * u), (cx + 0.34 * u, sy)], max(2, int(0.09 * u)), s['collar'])
    P.limb(cx, sy - 0.55 * u, 0.14 * u, cx, sy + 0.02 * u, 0.16 * u, skin, line=False, bias=-0.2)
    arm_col = sleeves or skin
    hands = []
    for side, a in zip((-1, 1), arms):
        ax, ay = cx + side * (sw * 0.92), sy + 0.18 * u
        ex, ey = ax + a[0] * u, ay + a[1] * u
        hx, hy2 = ax + a[2] * u, ay + a[3] * u
        ra = (0.24 if g['male'] else 0.2) * u
        P.limb(ax, ay, ra, ex, ey, ra * 0.8, arm_col)
        fore = shared(s['gloves']) if s.get('gloves') else (arm_col if s.get('long_sleeves', True) else skin)
        P.limb(ex, ey, ra * 0.8, hx, hy2, ra * 0.62, fore)
        if s.get('pauldrons'):
            P.ball(ax, ay, 0.36 * u, 0.3 * u, s['pauldrons'])
        if s.get('weapon') and side == s.get('weapon_side', 1):
            weapon(P, s['weapon'], hx, hy2, u, side)
        P.ball(hx, hy2, 0.15 * u, 0.16 * u, shared(s['gloves']) if s.get('gloves') else skin)
        hands.append((hx, hy2))
    return g, hands


def head(P, cx, foot, H, s, expr='smile', look=0.0):
    g = geometry(cx, foot, H, s)
    u, hcy, hrx, hry, male, top, sy = g['u'], g['hcy'], g['hrx'], g['hry'], g['male'], g['top'], g['sy']
    skin_c = s.get('skin', SKIN)
    skin = shared(skin_c)
    hair = shared(s.get('hair', (120, 70, 40)))
    hl = s.get('hair_len', 'short')
    hr = ramp(s.get('hair', (120, 70, 40)))
    if hl == 'bun':
        P.ball(cx, top + 0.02 * u, 0.36 * u, 0.3 * u, hair)
    if hl == 'spiky':
        # swept tufts around the crown, drawn first so the hair ball covers their roots
        for (ang, ln) in ((-2.75, 0.55), (-2.35, 0.7), (-1.95, 0.75), (-1.5, 0.72), (-1.1, 0.7), (-0.7, 0.62), (-0.3, 0.5)):
            bx, by = cx + math.cos(ang) * hrx * 0.8, hcy - 0.1 * u + math.sin(ang) * hry * 0.8
            tx, ty = cx + math.cos(ang + 0.25) * (hrx + ln * u), hcy - 0.1 * u + math.sin(ang + 0.25) * (hry + ln * u)
            nx, ny = -math.sin(ang) * 0.26 * u, math.cos(ang) * 0.26 * u
            P.poly([(bx - nx, by - ny), (tx, ty), (bx + nx, by + ny)], hair, line=True, bulge=0.4)
    if hl != 'none':
        P.ball(cx, hcy - 0.12 * u, hrx * 1.16, hry * 1.08, hair)
    # face: round cheeks to a small chin
    P.poly([(cx - hrx * 0.92, hcy - 0.4 * u), (cx - hrx * 1.0, hcy + 0.1 * u), (cx - hrx * 0.86, hcy + 0.4 * u),
            (cx - hrx * 0.28, hcy + 0.74 * u), (cx, hcy + 0.8 * u), (cx + hrx * 0.28, hcy + 0.74 * u), (cx + hrx * 0.86, hcy + 0.4 * u),
            (cx + hrx * 1.0, hcy + 0.1 * u), (cx + hrx * 0.92, hcy - 0.4 * u), (cx, hcy - 0.55 * u)], skin, bias=0.8, bulge=0.6)
    if hl != 'none':
        # bangs: a jagged fringe over the forehead
        tips = [-1.02, -0.75, -0.45, -0.15, 0.15, 0.45, 0.75, 1.02]
        pts = [(cx - hrx * 1.12, hcy + 0.1 * u), (cx - hrx * 1.0, hcy - hry * 0.95), (cx + hrx * 1.0, hcy - hry * 0.95),
               (cx + hrx * 1.12, hcy + 0.1 * u)]
        for i, t in enumerate(reversed(tips)):
            tip_y = hcy + (0.02 if i % 2 == 0 else -0.12) * u - (0.1 * u if abs(t) < 0.3 else 0)
            if male:
                tip_y -= 0.12 * u
            pts.append((cx + t * hrx, tip_y))
            if i < len(tips) - 1:
                mx = (t + list(reversed(tips))[i + 1]) / 2.0
                pts.append((cx + mx * hrx, hcy - 0.34 * u))
        P.poly(pts, hair, line=False, bulge=0.5)
        if not male:
            ln = 0.95 if hl in ('long', 'braid') else 0.7
            for side in (-1, 1):
                P.poly([(cx + side * hrx * 0.78, hcy - 0.35 * u), (cx + side * hrx * 1.18, hcy - 0.3 * u),
                        (cx + side * hrx * 1.12, hcy + ln * 0.6 * u), (cx + side * hrx * 0.98, hcy + ln * u),
                        (cx + side * hrx * 0.86, hcy + ln * 0.45 * u)], hair, line=False, bulge=0.5)
        # the shine of the hair
        P.stroke([(cx - hrx * 0.75, hcy - hry * 0.55), (cx - hrx * 0.35, hcy - hry * 0.82), (cx + hrx * 0.1, hcy - hry * 0.88)],
                 max(2, int(0.07 * u)), hr[4])
    if hl == 'braid':
        # a thick braid over the right shoulder
        for k in range(7):
            t = k / 6.0
            bx = cx + hrx * (0.9 + 0.5 * t)
            by = hcy + 0.35 * u + t * 1.6 * u
            P.ball(bx, by, 0.2 * u * (1 - 0.3 * t), 0.17 * u, hair)
        P.ball(cx + hrx * 1.4, hcy + 2.05 * u, 0.12 * u, 0.1 * u, s.get('belt', (150, 100, 60)))
    face(P, g, s, expr, look)
    hk = s.get('hat')
    if hk == 'bridal':
        P.ball(cx, hcy - hry * 0.75, hrx * 0.9, hry * 0.3, ramp((255, 255, 255)), line=False)
        for k in (-1, 0, 1):
            P.spot(cx + k * 0.3 * u, hcy - hry * 0.85, 0.1 * u, 0.1 * u, (250, 200, 220))
    else:
        hat(P, hk, cx, hcy, hrx, hry, u, s)
    return g


def face(P, g, s, expr, look):
    u, cx, hcy, hrx, male = g['u'], g['cx'], g['hcy'], g['hrx'], g['male']
    skin_c = s.get('skin', SKIN)
    hair_c = s.get('hair', (120, 70, 40))
    ey = hcy + 0.12 * u
    eyes = s.get('eyes', (70, 110, 200))
    brow = mix(hair_c, OUTLINE, 0.45)
    line_w = max(1, int(round(0.045 * u)))
    sad = expr in ('sad', 'tears', 'worried', 'forced')
    for side in (-1, 1):
        ex = cx + side * 0.24 * u
        closed = expr in ('happy', 'laugh', 'cry_happy') or (expr == 'wink' and side == 1)
        down = expr in ('sleep', 'kiss', 'pray')
        half = expr in ('sly', 'forced')
        if closed:
            P.stroke([(ex - 0.15 * u, ey + 0.03 * u), (ex - 0.07 * u, ey - 0.06 * u), (ex + 0.07 * u, ey - 0.06 * u),
                      (ex + 0.15 * u, ey + 0.03 * u)], line_w + 1, OUTLINE)
        elif down:
            P.stroke([(ex - 0.15 * u, ey - 0.01 * u), (ex - 0.06 * u, ey + 0.06 * u), (ex + 0.06 * u, ey + 0.06 * u),
                      (ex + 0.15 * u, ey - 0.01 * u)], line_w + 1, OUTLINE)
            if not male:
                P.stroke([(ex + side * 0.15 * u, ey - 0.01 * u), (ex + side * 0.2 * u, ey - 0.05 * u)], line_w, OUTLINE)
        elif male:
            lk = look * 0.05 * u
            P.spot(ex + lk, ey, 0.085 * u, 0.12 * u, OUTLINE)
            P.spot(ex + lk, ey + 0.02 * u, 0.06 * u, 0.08 * u, mix(eyes, (20, 14, 28), 0.3))
            P.spot(ex + lk - 0.03 * u, ey - 0.04 * u, 0.03 * u, 0.03 * u, (255, 255, 255))
            if expr == 'surprise':
                P.spot(ex + lk, ey, 0.03 * u, 0.04 * u, (255, 255, 255))
        else:
            inner = -side * 0.015 * u + look * 0.045 * u
            P.spot(ex, ey, 0.14 * u, 0.19 * u, OUTLINE)
            P.spot(ex, ey + 0.02 * u, 0.11 * u, 0.16 * u, (250, 248, 244))
            P.spot(ex + inner, ey + 0.03 * u, 0.09 * u, 0.14 * u, eyes)
            P.spot(ex + inner, ey + 0.08 * u, 0.07 * u, 0.07 * u, mix(eyes, (255, 255, 255), 0.35))
            P.spot(ex + inner, ey + 0.01 * u, 0.045 * u, 0.07 * u, mix(eyes, OUTLINE, 0.6))
            P.spot(ex + inner - 0.04 * u, ey - 0.05 * u, 0.035 * u, 0.035 * u, (255, 255, 255))
            P.spot(ex + inner + 0.03 * u, ey + 0.08 * u, 0.02 * u, 0.02 * u, (255, 255, 255))
            if half:
                P.fpoly([(ex - 0.16 * u, ey - 0.2 * u), (ex + 0.16 * u, ey - 0.2 * u), (ex + 0.16 * u, ey - 0.04 * u),
                         (ex - 0.16 * u, ey - 0.04 * u)], skin_c)
                P.stroke([(ex - 0.15 * u, ey - 0.04 * u), (ex + 0.15 * u, ey - 0.04 * u)], line_w + 1, OUTLINE)
            else:
                P.stroke([(ex - 0.15 * u, ey - 0.15 * u), (ex + 0.15 * u, ey - 0.15 * u), (ex + side * 0.2 * u, ey - 0.09 * u)], 2, OUTLINE)
        # brows
        if sad:
            # inner ends raised
            P.stroke([(ex - side * 0.14 * u, ey - (0.4 if not male else 0.33) * u), (ex + side * 0.12 * u, ey - (0.31 if not male else 0.25) * u)],
                     line_w if not male else line_w + 1, brow)
        elif expr in ('surprise', 'flustered'):
            P.stroke([(ex - 0.12 * u, ey - 0.4 * u), (ex, ey - 0.43 * u), (ex + 0.12 * u, ey - 0.4 * u)], line_w, brow)
        elif male:
            P.stroke([(ex - side * 0.13 * u, ey - 0.25 * u), (ex + side * 0.02 * u, ey - 0.29 * u), (ex + side * 0.14 * u, ey - 0.27 * u)], line_w + 1, brow)
        else:
            P.stroke([(ex - side * 0.1 * u, ey - 0.3 * u), (ex + side * 0.02 * u, ey - 0.33 * u), (ex + side * 0.12 * u, ey - 0.31 * u)], 1, brow)
        if expr in ('tears', 'cry_happy'):
            P.spot(ex + side * 0.1 * u, ey + 0.24 * u, 0.035 * u, 0.06 * u, (200, 230, 255))
            P.spot(ex + side * 0.11 * u, ey + 0.36 * u, 0.03 * u, 0.05 * u, (170, 210, 250))
    # mouth
    my = hcy + 0.44 * u
    mc = mix(skin_c, (150, 40, 60), 0.6)
    mx = cx + look * 0.03 * u
    if expr in ('smile', 'happy', 'wink', 'sly', 'pray', 'cry_happy', 'blush', 'shy'):
        w = 0.1 * u if expr not in ('shy', 'pray') else 0.06 * u
        P.stroke([(mx - w, my - 0.02 * u), (mx, my + 0.03 * u), (mx + w, my - 0.02 * u)], line_w, mc)
    elif expr in ('laugh',):
        P.fpoly([(mx - 0.12 * u, my - 0.03 * u), (mx + 0.12 * u, my - 0.03 * u), (mx + 0.07 * u, my + 0.1 * u), (mx - 0.07 * u, my + 0.1 * u)],
                mix(skin_c, (120, 30, 50), 0.75))
        P.spot(mx, my + 0.06 * u, 0.05 * u, 0.03 * u, (236, 120, 130))
    elif expr in ('surprise', 'flustered'):
        P.spot(mx, my + 0.02 * u, 0.05 * u, 0.06 * u, mix(skin_c, (120, 30, 50), 0.7))
    elif expr == 'kiss':
        P.spot(mx, my, 0.04 * u, 0.035 * u, mix(skin_c, (200, 60, 90), 0.7))
    elif expr in ('sad', 'tears', 'worried'):
        P.stroke([(mx - 0.07 * u, my + 0.02 * u), (mx, my - 0.01 * u), (mx + 0.07 * u, my + 0.02 * u)], line_w, mc)
    elif expr == 'forced':
        P.stroke([(mx - 0.09 * u, my), (mx + 0.09 * u, my - 0.03 * u)], line_w, mc)
    else:
        P.stroke([(mx - 0.05 * u, my), (mx + 0.05 * u, my)], line_w, mc)
    # cheeks
    blush = expr in ('blush', 'shy', 'flustered', 'kiss', 'cry_happy') or (not male and expr not in ('sad', 'worried'))
    if blush and not s.get('no_blush'):
        strong = expr in ('blush', 'shy', 'flustered', 'kiss')
        bc = mix(skin_c, (240, 100, 120), 0.55 if strong else 0.4)
        for side in (-1, 1):
            bx = cx + side * 0.36 * u
            P.spot(bx, hcy + 0.3 * u, (0.12 if strong else 0.08) * u, (0.06 if strong else 0.045) * u, bc)
            if strong:
                for k in (-1, 0, 1):
                    P.stroke([(bx + k * 0.06 * u - 0.02 * u, hcy + 0.33 * u), (bx + k * 0.06 * u + 0.02 * u, hcy + 0.27 * u)], 1,
                             mix(bc, (200, 40, 70), 0.4))
    if s.get('beard'):
        P.poly([(cx - hrx * 0.9, hcy + 0.15 * u), (cx + hrx * 0.9, hcy + 0.15 * u), (cx + hrx * 0.5, hcy + 1.0 * u),
                (cx, hcy + 1.3 * u), (cx - hrx * 0.5, hcy + 1.0 * u)], s['beard'])
    if s.get('moustache'):
        P.poly([(cx - 0.35 * u, hcy + 0.42 * u), (cx, hcy + 0.3 * u), (cx + 0.35 * u, hcy + 0.42 * u), (cx, hcy + 0.45 * u)],
               s['moustache'], line=False)


# ---------------------------------------------------------------- cached sprites

_BODIES = {}
_HEADS = {}


def spec_of(who):
    if who.startswith('bride:'):
        return wedding(who[6:])
    return SPECS[who]


def scale_of(who, H):
    base = who[6:] if who.startswith('bride:') else who
    return H * HEIGHT.get(base, 0.92)


def body_sprite(who, H, pose='relax', clip=240, extra=None):
    """Body of `who` (full height H × her height) with the head top at y = 0 of the sprite;
    clip is how far below the head top the picture can show."""
    key = (who, H, pose, clip, extra)
    if key in _BODIES:
        return _BODIES[key]
    s = dict(spec_of(who))
    if extra:
        s.update(dict(extra))
    h = scale_of(who, H)
    u = h / 7.0
    w = int((5.6 if pose in ('dance', 'fold', 'touch_l', 'reach_l') else 4.0) * u) + 8
    top = int(2.2 * u) if pose in ('raise', 'dance', 'cheer') else int(0.4 * u)
    P = Painter(w, min(int(h) + 4, clip) + top)
    arms = POSES[pose] if isinstance(pose, str) else pose
    body(P, w / 2.0, h + top, h, s, arms)
    spr = fast.Sprite(fast.finish(P), -w // 2, -top)
    _BODIES[key] = spr
    return spr


def head_sprite(who, H, expr='smile', look=0.0, extra=None):
    key = (who, H, expr, look, extra)
    if key in _HEADS:
        return _HEADS[key]
    s = dict(spec_of(who))
    if extra:
        s.update(dict(extra))
    h = scale_of(who, H)
    u = h / 7.0
    tall = s.get('hat') in ('witch',)
    up = (2.2 if tall else 1.0) * u
    w = int(3.2 * u) + 8
    hh = int(up + 2.3 * u) + 6
    if s.get('hair_len') == 'braid':
        hh = int(up + 3.2 * u)
    P = Painter(w, hh)
    head(P, w / 2.0 - 0.15 * u, h + up, h, s, expr, look)
    spr = fast.Sprite(fast.finish(P), -w // 2 + int(0.15 * u), -int(up))
    _HEADS[key] = spr
    return spr


def stamp(c, who, x, y, H, pose='relax', expr='smile', look=0.0, clip=240, extra=None, tint=None, flip=False):
    """Figure with its head top at (x, y)."""
    b = body_sprite(who, H, pose, clip, extra)
    h = head_sprite(who, H, expr, look, extra)
    if tint:
        b, h = b.tinted(tint), h.tinted(tint)
    if flip:
        b, h = b.flipped(), h.flipped()
    b.draw(c, int(x), int(y))
    h.draw(c, int(x), int(y))
    return hand_points(who, H, pose, x, y, extra)


def hand_points(who, H, pose, x, y, extra=None):
    s = dict(spec_of(who))
    if extra:
        s.update(dict(extra))
    h = scale_of(who, H)
    g = geometry(x, y + h, h, s)
    arms = POSES[pose] if isinstance(pose, str) else pose
    out = []
    for side, a in zip((-1, 1), arms):
        ax, ay = x + side * g['sw'] * 0.92, g['sy'] + 0.18 * g['u']
        out.append((ax + a[2] * g['u'], ay + a[3] * g['u']))
    return out, g


def silhouette(who, H, pose='relax', col=(24, 18, 40), clip=240, extra=None):
    b = body_sprite(who, H, pose, clip, extra).recolored(col)
    h = head_sprite(who, H, 'smile', 0.0, extra).recolored(col)
    return b, h
