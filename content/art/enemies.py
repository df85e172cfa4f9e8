"""Enemy pictures (TEKI 1000 + row): one recipe per row of the enemy table.

The battle stretches each picture by its row's scale with the foot on line 330,
so every picture is sized here for its scale (height × scale ≤ 330).
"""
import math
from paint import Painter, shared
from canvas import OUTLINE, mix, ramp
from people import person, SKIN, SKIN_TAN

WHITE = (250, 246, 236)
GOLD = (248, 204, 64)
BONE = (232, 224, 196)
STEEL = (190, 198, 214)


K = 1.0  # enlargement of the recipe being painted (set per row by build)


def P_(w, h):
    return Painter(w, h, K)


def smile(P, cx, cy, w, col=(120, 30, 60), wid=2):
    P.stroke([(cx - w, cy - 1), (cx - w * 0.5, cy + 1), (cx, cy + 2), (cx + w * 0.5, cy + 1), (cx + w, cy - 1)], wid, col)


def fangs(P, cx, cy, w, n=2, size=3):
    for k in range(n):
        x = cx - w + (2 * w) * (k + 0.5) / n
        P.fpoly([(x - size * 0.5, cy), (x + size * 0.5, cy), (x, cy + size * 1.4)], WHITE)


# ---------------------------------------------------------------- small fry

def slime(col, big=False, crown=False):
    w, h = (60, 52) if not big else (64, 54)
    P = P_(w, h)
    cx = w / 2.0
    body = ramp(col)
    P.ball(cx, h - 21, w / 2.0 - 4, 19, body)
    P.poly([(cx - 9, h - 36), (cx + 1, h - 50), (cx + 3, h - 47), (cx + 9, h - 36)], body, line=False)
    P.spot(cx - 12, h - 31, 4, 2.5, body[4], rot=-0.6)
    P.eye(cx - 8, h - 24, 4.3, (40, 30, 70))
    P.eye(cx + 8, h - 24, 4.3, (40, 30, 70))
    smile(P, cx, h - 14, 8)
    P.spot(cx, h - 12, 4, 1.6, (200, 60, 90))
    if crown:
        P.poly([(cx - 8, h - 44), (cx - 9, h - 53), (cx - 4, h - 48), (cx, h - 54), (cx + 4, h - 48), (cx + 9, h - 53), (cx + 8, h - 44)], GOLD)
    return P.finish()


def radish(mad=False):
    P = P_(76, 110)
    cx = 38
    leaf = ramp((72, 168, 64) if not mad else (96, 120, 48))
    for a in (-0.9, -0.4, 0.1, 0.6):
        x2, y2 = cx + math.sin(a) * 30, 40 - math.cos(a) * 38
        P.poly([(cx - 3, 40), (x2 - 6, y2 + 4), (x2, y2 - 2), (x2 + 6, y2 + 4), (cx + 3, 40)], leaf)
    body = ramp((244, 240, 236) if not mad else (206, 90, 140))
    P.poly([(cx - 20, 42), (cx + 20, 42), (cx + 16, 78), (cx + 3, 100), (cx - 3, 100), (cx - 16, 78)], body, bulge=0.8)
    P.ball(cx, 52, 21, 14, body)
    for side in (-1, 1):
        P.limb(cx + side * 18, 62, 3, cx + side * 30, 50 + side * 6, 2.5, body)
        P.limb(cx + side * 6, 92, 3, cx + side * 14, 106, 2.5, body)
    if mad:
        P.glow_eye(cx - 8, 58, 4.5, (255, 240, 90))
        P.glow_eye(cx + 8, 58, 4.5, (255, 240, 90))
        P.stroke([(cx - 14, 50), (cx - 4, 54)], 2, OUTLINE)
        P.stroke([(cx + 14, 50), (cx + 4, 54)], 2, OUTLINE)
        P.fpoly([(cx - 8, 68), (cx + 8, 68), (cx + 5, 75), (cx - 5, 75)], (80, 20, 40))
        fangs(P, cx, 68, 7, 3, 2.5)
    else:
        P.eye(cx - 8, 58, 4, (40, 30, 70))
        P.eye(cx + 8, 58, 4, (40, 30, 70))
        smile(P, cx, 68, 6)
        for side in (-1, 1):
            P.spot(cx + side * 14, 65, 3, 1.8, (250, 150, 170))
    return P.finish()


def goblin():
    P = P_(70, 76)
    skin = shared((120, 176, 80))
    cx = 34
    P.limb(cx - 7, 56, 5, cx - 9, 72, 4, skin)
    P.limb(cx + 7, 56, 5, cx + 9, 72, 4, skin)
    P.ball(cx - 11, 73, 6, 3, (110, 70, 50))
    P.ball(cx + 11, 73, 6, 3, (110, 70, 50))
    P.poly([(cx - 14, 36), (cx + 14, 36), (cx + 16, 60), (cx - 16, 60)], (150, 100, 60))
    P.poly([(cx - 15, 50), (cx + 15, 50), (cx + 17, 62), (cx - 17, 62)], (120, 80, 50))
    P.limb(cx - 14, 40, 4.5, cx - 22, 56, 3.5, skin)
    # club
    P.limb(cx + 22, 58, 3, cx + 30, 18, 7, (150, 100, 60))
    for (x, y) in ((cx + 27, 22), (cx + 33, 28), (cx + 30, 14)):
        P.poly([(x - 2, y), (x + 2, y), (x, y - 4)], (230, 226, 210))
    P.limb(cx + 14, 40, 4.5, cx + 23, 54, 3.5, skin)
    P.ball(cx + 23, 56, 4, 4, skin)
    for side in (-1, 1):
        P.poly([(cx + side * 12, 20), (cx + side * 30, 10), (cx + side * 16, 28)], skin)
    P.ball(cx, 22, 15, 14, skin)
    P.eye(cx - 6, 20, 3.5, (220, 40, 30))
    P.eye(cx + 6, 20, 3.5, (220, 40, 30))
    P.spot(cx, 26, 2, 2, mix((120, 176, 80), OUTLINE, 0.5))
    P.fpoly([(cx - 7, 30), (cx + 7, 30), (cx + 5, 33), (cx - 5, 33)], (70, 20, 30))
    fangs(P, cx, 30, 6, 2, 2.5)
    return P.finish()


def chicken():
    P = P_(90, 92)
    cx = 44
    feather = ramp((236, 230, 214))
    P.limb(cx - 4, 70, 3, cx - 8, 88, 2.5, (240, 170, 50))
    P.limb(cx + 8, 70, 3, cx + 12, 88, 2.5, (240, 170, 50))
    for x in (cx - 8, cx + 12):
        P.stroke([(x - 6, 89), (x + 6, 89)], 2, (220, 140, 40))
    # tail
    for k in range(4):
        P.poly([(cx + 18, 50), (cx + 36 + k * 3, 18 + k * 9), (cx + 30, 56)], (60 + k * 20, 80, 60 + k * 10))
    P.ball(cx + 4, 54, 28, 22, feather)
    P.poly([(cx + 0, 46), (cx + 24, 44), (cx + 14, 64)], feather)
    P.ball(cx - 18, 28, 12, 13, feather)
    P.poly([(cx - 26, 18), (cx - 22, 8), (cx - 17, 14), (cx - 12, 5), (cx - 9, 16), (cx - 14, 20)], (220, 40, 40))
    P.poly([(cx - 30, 27), (cx - 44, 31), (cx - 30, 34)], (240, 170, 50))
    P.ball(cx - 28, 38, 3, 5, (220, 40, 40))
    P.glow_eye(cx - 20, 26, 3.5, (255, 80, 40))
    P.stroke([(cx - 26, 20), (cx - 15, 23)], 2, OUTLINE)
    P.poly([(cx - 4, 48), (cx + 16, 50), (cx + 10, 66), (cx - 6, 60)], ramp((214, 206, 190)))
    return P.finish()


def caterpillar(col, spikes=False):
    P = P_(110, 62)
    body = ramp(col)
    belly = ramp(mix(col, (255, 240, 160), 0.45))
    segs = [(96, 44, 11), (82, 46, 12), (67, 45, 13), (51, 41, 14), (35, 33, 15)]
    for (x, y, r) in segs:
        P.limb(x - 2, y + r - 3, 2, x - 3, 58, 2, (60, 40, 40))
        P.ball(x, y, r, r * 0.95, body)
        P.spot(x, y + r * 0.55, r * 0.6, r * 0.25, belly[3])
        if spikes:
            P.poly([(x - 3, y - r + 2), (x, y - r - 7), (x + 3, y - r + 2)], (250, 220, 80))
    hx, hy = 20, 26
    P.ball(hx, hy, 16, 15, ramp(mix(col, (255, 230, 150), 0.25)))
    P.limb(hx - 5, hy - 12, 1.5, hx - 10, hy - 24, 1, OUTLINE)
    P.limb(hx + 5, hy - 12, 1.5, hx + 8, hy - 24, 1, OUTLINE)
    P.ball(hx - 10, hy - 25, 2.5, 2.5, (250, 200, 60))
    P.ball(hx + 8, hy - 25, 2.5, 2.5, (250, 200, 60))
    P.eye(hx - 7, hy - 2, 4, (40, 30, 60))
    P.eye(hx + 5, hy - 2, 4, (40, 30, 60))
    P.fpoly([(hx - 7, hy + 7), (hx + 5, hy + 7), (hx, hy + 11)], (90, 20, 40))
    return P.finish()


def snake(col, belly_col):
    P = P_(86, 84)
    body = ramp(col)
    belly = ramp(belly_col)
    P.ball(44, 70, 34, 12, body)
    P.ball(44, 64, 26, 10, body)
    P.spot(44, 73, 24, 4, belly[3])
    P.limb(60, 60, 9, 40, 44, 8, body)
    P.limb(40, 44, 8, 30, 24, 8, body)
    for t in range(5):
        x = 58 - t * 5
        y = 58 - t * 5
        P.spot(x, y, 3, 2, body[0])
    P.ball(28, 18, 14, 10, body, rot=-0.2)
    P.poly([(14, 20), (6, 28), (18, 26)], body)
    P.glow_eye(22, 14, 3.2, (255, 220, 60))
    P.glow_eye(33, 13, 3.2, (255, 220, 60))
    P.fpoly([(10, 24), (28, 24), (22, 30), (14, 30)], (120, 20, 40))
    fangs(P, 19, 24, 6, 2, 2.5)
    P.stroke([(12, 30), (8, 38), (4, 36)], 1, (220, 40, 60))
    P.stroke([(8, 38), (10, 42)], 1, (220, 40, 60))
    for x in (30, 44, 58):
        P.spot(x, 62, 3, 1.5, belly[2])
    return P.finish()


def mage(robe, trim, staff='staff', hood=(0, 0, 0), face_dark=True, skull=False, size=(80, 150)):
    w, h = size
    P = P_(w, h)
    cx = w / 2.0
    u = person(P, cx, h - 2, h - 8, dict(
        skin=(150, 120, 100) if face_dark else SKIN_TAN, hair=(70, 60, 70), hair_len='none', top=robe, bottom='robe',
        bottom_col=robe, boots=(60, 50, 60), male=True, hat='hood', hat_col=hood if hood != (0, 0, 0) else robe,
        weapon='darkstaff' if skull else staff, arms=((-0.3, 1.1, 0.3, 2.0), (0.45, 0.9, 0.7, 1.6)), belt=trim,
        eyes_glow=(255, 220, 80), mask=(30, 24, 40), collar=trim, beard=None))
    return P.finish()


def ghost():
    P = P_(64, 72)
    body = ramp((236, 236, 250))
    P.poly([(10, 36), (54, 36), (60, 66), (52, 60), (44, 68), (36, 60), (28, 68), (20, 60), (12, 66), (4, 58)], body, bulge=0.5)
    P.ball(32, 30, 22, 24, body)
    P.limb(12, 38, 5, 3, 48, 3, body)
    P.limb(52, 38, 5, 61, 30, 3, body)
    P.spot(24, 28, 4.5, 6, OUTLINE)
    P.spot(40, 28, 4.5, 6, OUTLINE)
    P.spot(24, 27, 1.6, 1.6, (120, 200, 255))
    P.spot(40, 27, 1.6, 1.6, (120, 200, 255))
    P.spot(32, 42, 5, 6, (50, 30, 60))
    P.spot(32, 45, 3, 2, (200, 60, 100))
    return P.finish()


def skeleton():
    P = P_(84, 150)
    bone = shared(BONE)
    cx = 42
    foot = 148
    # legs
    for side in (-1, 1):
        P.limb(cx + side * 7, 82, 3.2, cx + side * 10, 114, 2.6, bone)
        P.limb(cx + side * 10, 114, 2.6, cx + side * 12, 142, 2.3, bone)
        P.ball(cx + side * 10, 114, 4, 4, bone)
        P.ball(cx + side * 14, 145, 6, 3, bone)
    P.ball(cx, 82, 12, 6, bone)
    P.limb(cx, 50, 3, cx, 80, 3, bone)
    for k in range(5):
        y = 46 + k * 6
        P.poly([(cx - 15 + k, y), (cx + 15 - k, y), (cx + 13 - k, y + 3), (cx - 13 + k, y + 3)], bone)
    # arms: shield left, sword right
    P.limb(cx - 17, 44, 3, cx - 24, 68, 2.5, bone)
    P.limb(cx - 24, 68, 2.5, cx - 22, 88, 2.2, bone)
    P.poly([(cx - 38, 66), (cx - 14, 66), (cx - 14, 92), (cx - 26, 104), (cx - 38, 92)], (140, 96, 60))
    P.poly([(cx - 34, 70), (cx - 18, 70), (cx - 18, 90), (cx - 26, 98), (cx - 34, 90)], (170, 40, 50), line=False)
    P.limb(cx + 17, 44, 3, cx + 28, 62, 2.5, bone)
    P.limb(cx + 28, 62, 2.5, cx + 30, 82, 2.2, bone)
    P.poly([(cx + 28, 82), (cx + 32, 82), (cx + 33, 30), (cx + 30, 24), (cx + 27, 30)], (200, 206, 220))
    P.limb(cx + 24, 80, 1.5, cx + 36, 80, 1.5, (180, 140, 60))
    P.ball(cx - 17, 44, 5, 5, bone)
    P.ball(cx + 17, 44, 5, 5, bone)
    # skull
    P.ball(cx, 24, 14, 15, bone)
    P.poly([(cx - 8, 32), (cx + 8, 32), (cx + 7, 42), (cx - 7, 42)], bone)
    P.spot(cx - 6, 24, 4, 4.5, OUTLINE)
    P.spot(cx + 6, 24, 4, 4.5, OUTLINE)
    P.spot(cx - 6, 24, 1.5, 1.5, (255, 80, 60))
    P.spot(cx + 6, 24, 1.5, 1.5, (255, 80, 60))
    P.fpoly([(cx - 2, 30), (cx + 2, 30), (cx, 33)], OUTLINE)
    for k in range(-3, 4):
        P.stroke([(cx + k * 2, 36), (cx + k * 2, 40)], 1, OUTLINE)
    return P.finish()


def horse(col, mane, horn=False, wings=None, size=(150, 124)):
    w, h = size
    P = P_(w, h)
    body = shared(col)
    dark = shared(mix(col, (60, 40, 80), 0.25))
    if wings:
        wc = ramp(wings)
        P.poly([(72, 52), (60, 8), (80, 2), (112, 6), (132, 16), (108, 28), (100, 50)], wc, bulge=0.4)
        for k in range(4):
            P.stroke([(76 + k * 8, 44), (84 + k * 12, 8 + k * 3)], 1, wc[1])
    # far legs
    P.limb(48, 84, 6, 44, 118, 4, dark)
    P.limb(108, 84, 6, 114, 118, 4, dark)
    P.ball(43, 119, 5, 3, (80, 70, 70))
    P.ball(115, 119, 5, 3, (80, 70, 70))
    # tail
    P.limb(124, 62, 5, 140, 96, 3, mane)
    P.ball(82, 70, 42, 22, body)
    P.limb(48, 62, 12, 34, 30, 9, body)
    P.ball(24, 26, 14, 10, body, rot=0.5)
    P.poly([(18, 26), (6, 40), (10, 46), (22, 38)], body)
    P.ball(9, 42, 6, 5, body)
    # near legs
    P.limb(56, 86, 7, 58, 118, 4.5, body)
    P.limb(100, 86, 7, 98, 118, 4.5, body)
    P.ball(58, 119, 6, 3, (80, 70, 70))
    P.ball(98, 119, 6, 3, (80, 70, 70))
    P.poly([(30, 16), (36, 4), (38, 18)], body)
    # mane
    P.poly([(34, 14), (52, 30), (60, 52), (44, 50), (36, 34), (28, 20)], mane)
    if horn:
        P.poly([(18, 16), (8, -4 + 6), (24, 14)], GOLD)
        for k in range(3):
            P.stroke([(12 + k * 2, 8 + k * 2), (16 + k * 2, 8 + k * 2)], 1, (200, 150, 40))
    if wings:
        P.poly([(70, 56), (40, 20), (56, 10), (84, 14), (96, 30), (92, 56)], ramp(mix(wings, (255, 255, 255), 0.2)), bulge=0.4)
        for k in range(4):
            P.stroke([(74 + k * 4, 52), (50 + k * 12, 16 + k * 2)], 1, ramp(wings)[1])
    P.eye(22, 24, 2.6, (200, 40, 80))
    P.spot(6, 42, 1, 1, OUTLINE)
    return P.finish()


def plant():
    P = P_(96, 104)
    cx = 48
    leaf = ramp((64, 150, 60))
    for side in (-1, 1):
        P.poly([(cx, 92), (cx + side * 44, 84), (cx + side * 30, 100)], leaf)
        P.poly([(cx, 88), (cx + side * 36, 66), (cx + side * 40, 80)], leaf)
    P.limb(cx, 100, 6, cx + 4, 60, 5, (80, 140, 60))
    for side in (-1, 1):
        P.limb(cx + 2, 72, 2.5, cx + side * 30, 52, 2, (80, 140, 60))
        P.ball(cx + side * 32, 50, 5, 5, (240, 200, 60))
    # the head: big petals and a jaw
    head = ramp((220, 60, 80))
    for a in range(8):
        ang = a * math.pi / 4
        P.ball(cx + 4 + math.cos(ang) * 22, 36 + math.sin(ang) * 18, 10, 8, head, rot=ang)
    P.ball(cx + 4, 36, 24, 20, ramp((250, 220, 90)))
    P.fpoly([(cx - 14, 34), (cx + 22, 34), (cx + 18, 50), (cx - 10, 50)], (90, 20, 40))
    fangs(P, cx + 4, 34, 16, 5, 3.5)
    for k in range(4):
        x = cx - 10 + k * 8
        P.fpoly([(x - 2, 50), (x + 2, 50), (x, 45)], WHITE)
    P.glow_eye(cx - 6, 26, 3.5, (255, 40, 40))
    P.glow_eye(cx + 14, 26, 3.5, (255, 40, 40))
    P.ball(cx + 4, 100, 24, 4, (110, 80, 50))
    return P.finish()


def demoness(kind):
    if kind == 'succubus':
        size, hair, top, wings, skin = (96, 150), (60, 40, 90), (120, 30, 80), (90, 40, 110), (230, 196, 220)
        hat, weapon = None, 'whip'
    elif kind == 'lilith':
        size, hair, top, wings, skin = (110, 170), (200, 40, 60), (40, 30, 60), (60, 30, 70), (240, 210, 200)
        hat, weapon = None, 'staff'
    else:
        size, hair, top, wings, skin = (84, 90), (240, 130, 170), (200, 50, 90), (150, 60, 120), (250, 200, 190)
        hat, weapon = None, 'knife'
    w, h = size
    P = P_(w, h)
    person(P, w / 2.0, h - 2, h - (30 if kind != 'imp' else 12), dict(
        skin=skin, hair=hair, hair_len='long', top=top, bottom='skirt' if kind != 'lilith' else 'robe', bottom_col=top,
        skirt_len=0.9, boots=mix(top, (20, 10, 30), 0.4), boot_h=1.6, wings=ramp(wings), tail=ramp(wings),
        horns=ramp((60, 50, 60)), weapon=weapon, eyes=(230, 50, 90), arms=((-0.5, 1.0, -0.9, 1.8), (0.4, 1.0, 0.6, 1.9)),
        collar=GOLD if kind == 'lilith' else None))
    return P.finish()


def knight(armor, trim, cape, eyes, weapon='sword', size=(104, 160), plume=None):
    w, h = size
    P = P_(w, h)
    person(P, w / 2.0 - 4, h - 2, h - 14, dict(
        male=True, skin=armor, hair_len='none', top=armor, bottom='pants', bottom_col=armor, legs=armor, boots=mix(armor, (30, 20, 40), 0.3),
        sleeves=armor, gloves=mix(armor, (30, 20, 40), 0.2), cape=ramp(cape) if cape else None, hat='helmet', hat_col=armor,
        plume=plume, pauldrons=trim, chest=trim, belt=mix(trim, (30, 20, 40), 0.3), weapon=weapon, eyes_glow=eyes,
        arms=((-0.35, 1.1, -0.3, 2.1), (0.55, 0.9, 0.8, 1.7)), broad=1.15, boot_h=1.5))
    # shield on the left arm
    cx = w / 2.0 - 4
    u = (h - 14) / 7.0
    top = h - 2 - (h - 14)
    sx, sy = cx - 1.35 * u, top + 3.4 * u
    P.poly([(sx - 0.8 * u, sy - 1.0 * u), (sx + 0.8 * u, sy - 1.0 * u), (sx + 0.8 * u, sy + 0.4 * u), (sx, sy + 1.3 * u), (sx - 0.8 * u, sy + 0.4 * u)], trim)
    P.poly([(sx - 0.55 * u, sy - 0.75 * u), (sx + 0.55 * u, sy - 0.75 * u), (sx + 0.55 * u, sy + 0.3 * u), (sx, sy + 0.95 * u), (sx - 0.55 * u, sy + 0.3 * u)],
           cape or armor, line=False)
    return P.finish()


def undead(kind):
    P = P_(76, 120)
    cx = 38
    if kind == 'zombie':
        skin = (150, 170, 110)
        person(P, cx, 118, 112, dict(male=True, skin=skin, hair=(70, 60, 50), hair_len='short', top=(110, 90, 110), bottom='pants',
                                     bottom_col=(90, 80, 70), boots=(70, 60, 60), eyes_glow=(255, 240, 120), sleeves=(110, 90, 110),
                                     long_sleeves=False, arms=((-0.8, 0.6, -1.8, 0.9), (0.8, 0.6, 1.8, 1.0)), stance=0.55))
        for (x, y) in ((cx - 6, 50), (cx + 8, 60), (cx - 2, 70)):
            P.spot(x, y, 3, 2, (150, 170, 110))
        P.spot(cx + 6, 30, 2, 3, (120, 40, 50))
    else:
        wrap = (226, 214, 180)
        person(P, cx, 118, 112, dict(male=True, skin=wrap, hair_len='none', top=wrap, bottom='pants', bottom_col=wrap, legs=wrap,
                                     boots=wrap, eyes_glow=(255, 60, 40), sleeves=wrap, mask=(40, 30, 30),
                                     arms=((-0.8, 0.5, -1.9, 0.7), (0.8, 0.5, 1.9, 0.8)), stance=0.5))
        for y in range(10, 116, 5):
            P.stroke([(cx - 16, y), (cx + 16, y + 2)], 1, (180, 166, 130), only_on=True)
        P.spot(cx - 4, 20, 5, 1.5, wrap)
    return P.finish()


def sandman():
    P = P_(90, 104)
    sand = ramp((220, 180, 110))
    P.poly([(6, 100), (20, 60), (70, 60), (86, 100)], sand, bulge=0.5)
    P.ball(46, 56, 26, 26, sand)
    P.limb(24, 52, 8, 8, 30, 6, sand)
    P.limb(68, 52, 8, 84, 34, 6, sand)
    P.ball(8, 28, 8, 8, sand)
    P.ball(84, 32, 8, 8, sand)
    P.ball(46, 24, 16, 15, sand)
    P.glow_eye(40, 22, 3.5, (120, 220, 255))
    P.glow_eye(52, 22, 3.5, (120, 220, 255))
    P.spot(46, 32, 5, 2, (120, 80, 50))
    for (x, y) in ((30, 70), (56, 80), (40, 90), (64, 64), (22, 86)):
        P.spot(x, y, 2, 1, sand[0])
    return P.finish()


def griffon():
    P = P_(124, 110)
    fur = shared((210, 160, 80))
    feat = ramp((150, 100, 60))
    P.poly([(60, 46), (40, 4), (70, 10), (104, 2), (96, 30), (84, 52)], feat, bulge=0.4)
    P.limb(92, 70, 7, 104, 104, 5, fur)
    P.limb(104, 66, 4, 122, 40, 3, fur)
    P.ball(122, 38, 4, 6, (120, 80, 50))
    P.ball(78, 66, 32, 22, fur)
    P.limb(66, 76, 7, 62, 104, 5, fur)
    P.ball(62, 105, 6, 3, (90, 70, 60))
    P.ball(104, 105, 6, 3, (90, 70, 60))
    white = ramp((240, 236, 226))
    P.ball(40, 52, 20, 22, white)
    P.limb(34, 66, 5, 30, 100, 3.5, (230, 190, 60))
    P.stroke([(24, 102), (36, 102)], 2, (200, 150, 40))
    P.ball(30, 30, 16, 15, white)
    P.poly([(18, 26), (2, 36), (8, 44), (20, 40)], (250, 190, 50))
    P.glow_eye(26, 24, 3.5, (255, 160, 40))
    P.poly([(34, 16), (46, 4), (44, 20)], white)
    P.poly([(64, 40), (30, 14), (48, 10), (80, 16), (92, 40)], ramp((190, 130, 80)), bulge=0.4)
    for k in range(4):
        P.stroke([(66 + k * 4, 40), (40 + k * 10, 16)], 1, feat[1])
    return P.finish()


def lizard(col, crest, fire=False, size=(130, 80)):
    w, h = size
    P = P_(w, h)
    body = shared(col)
    if fire:
        for (x, y, r) in ((110, 30, 10), (96, 20, 8), (120, 16, 7), (84, 30, 7)):
            P.ball(x, y, r, r * 1.4, ramp((250, 130, 40)))
            P.spot(x, y + 2, r * 0.5, r * 0.7, (255, 230, 100))
    P.limb(80, 54, 11, 126, 44, 3, body)
    P.limb(84, 60, 5, 92, 76, 4, body)
    P.ball(70, 54, 32, 16, body)
    P.limb(44, 52, 10, 26, 40, 9, body)
    P.ball(20, 38, 16, 11, body)
    P.poly([(8, 40), (0, 48), (18, 50)], body)
    P.limb(52, 60, 5, 44, 76, 4, body)
    P.limb(78, 62, 5, 70, 76, 4, body)
    for (x, y) in ((44, 77), (70, 77), (92, 77)):
        P.stroke([(x - 5, y), (x + 5, y)], 2, OUTLINE)
    for k in range(7):
        x = 30 + k * 10
        P.poly([(x - 4, 42 - (0 if k else 6)), (x + 2, 28 - k), (x + 5, 42)], crest)
    P.spot(70, 64, 26, 4, mix(col, (250, 240, 180), 0.45))
    P.glow_eye(18, 33, 4, (255, 230, 40) if not fire else (255, 255, 200))
    P.fpoly([(2, 46), (20, 46), (16, 50), (4, 50)], (120, 20, 40))
    return P.finish()


def mammoth(col, tusk=WHITE, size=(130, 112)):
    w, h = size
    P = P_(w, h)
    fur = shared(col)
    dark = shared(mix(col, (40, 20, 50), 0.3))
    P.limb(88, 70, 11, 90, 106, 9, dark)
    P.limb(112, 66, 10, 114, 106, 9, dark)
    P.ball(82, 54, 44, 34, fur)
    P.ball(40, 40, 26, 26, fur)
    P.poly([(60, 20), (86, 14), (70, 34)], fur)
    P.limb(26, 52, 10, 16, 84, 7, fur)
    P.limb(16, 84, 7, 24, 100, 4, fur)
    P.limb(64, 74, 11, 60, 106, 10, fur)
    P.limb(100, 76, 11, 100, 106, 10, fur)
    for x in (60, 100, 90, 114):
        P.stroke([(x - 8, 107), (x + 8, 107)], 2, OUTLINE)
    P.limb(34, 62, 4.5, 8, 76, 3.5, tusk)
    P.limb(8, 76, 3.5, 4, 62, 2, tusk)
    P.ball(56, 44, 14, 18, dark)
    P.glow_eye(32, 36, 3.5, (255, 80, 40))
    for k in range(8):
        x = 50 + k * 9
        P.stroke([(x, 32 + (k % 2) * 2), (x - 3, 44)], 1, mix(col, (40, 20, 50), 0.45))
    return P.finish()


def orc(col, armour, weapon='axe', size=(92, 116)):
    w, h = size
    P = P_(w, h)
    person(P, w / 2.0, h - 2, h - 8, dict(
        male=True, skin=col, hair=(50, 40, 40), hair_len='short', top=armour, bottom='pants', bottom_col=(90, 70, 60), boots=(70, 50, 40),
        sleeves=None, long_sleeves=False, pauldrons=mix(armour, (200, 200, 210), 0.4), broad=1.3, belly=1.3, weapon=weapon,
        eyes_glow=(255, 230, 60), arms=((-0.6, 1.0, -0.9, 2.0), (0.6, 0.9, 0.9, 1.6)), belt=(120, 80, 40), stance=0.55))
    cx = w / 2.0
    u = (h - 8) / 7.0
    top = h - 2 - (h - 8)
    hcy = top + 0.68 * u
    # snout and tusks
    P.ball(cx, hcy + 0.3 * u, 0.3 * u, 0.22 * u, mix(col, (255, 200, 200), 0.2))
    P.spot(cx - 0.1 * u, hcy + 0.3 * u, 0.05 * u, 0.07 * u, OUTLINE)
    P.spot(cx + 0.1 * u, hcy + 0.3 * u, 0.05 * u, 0.07 * u, OUTLINE)
    for side in (-1, 1):
        P.fpoly([(cx + side * 0.25 * u, hcy + 0.55 * u), (cx + side * 0.35 * u, hcy + 0.55 * u), (cx + side * 0.3 * u, hcy + 0.25 * u)], WHITE)
        P.poly([(cx + side * 0.5 * u, hcy - 0.2 * u), (cx + side * 1.0 * u, hcy - 0.6 * u), (cx + side * 0.55 * u, hcy + 0.1 * u)], col)
    return P.finish()


def golem(col, kind, size=(104, 132)):
    w, h = size
    P = P_(w, h)
    body = shared(col)
    dark = shared(mix(col, (40, 30, 60), 0.3))
    cx = w / 2.0
    P.poly([(cx - 24, 86), (cx - 8, 86), (cx - 8, h - 4), (cx - 28, h - 4)], dark)
    P.poly([(cx + 8, 86), (cx + 24, 86), (cx + 28, h - 4), (cx + 8, h - 4)], dark)
    P.poly([(cx - 34, 34), (cx + 34, 34), (cx + 28, 92), (cx - 28, 92)], body, bulge=0.6)
    for side in (-1, 1):
        P.poly([(cx + side * 34, 34), (cx + side * 50, 40), (cx + side * 50, 96), (cx + side * 36, 100), (cx + side * 32, 60)], body, bulge=0.6)
        P.poly([(cx + side * 36, 96), (cx + side * 52, 96), (cx + side * 52, 112), (cx + side * 36, 112)], dark)
    P.poly([(cx - 14, 10), (cx + 14, 10), (cx + 16, 34), (cx - 16, 34)], body, bulge=0.6)
    P.glow_eye(cx - 6, 22, 3, (255, 60, 40) if kind != 'ice' else (80, 200, 255))
    P.glow_eye(cx + 6, 22, 3, (255, 60, 40) if kind != 'ice' else (80, 200, 255))
    if kind in ('clay', 'stone'):
        lines = mix(col, OUTLINE, 0.55)
        for y in range(40, 90, 10):
            P.stroke([(cx - 30, y), (cx + 30, y)], 1, lines)
            off = 10 if (y // 10) % 2 else 0
            for x in range(int(cx - 30 + off), int(cx + 30), 20):
                P.stroke([(x, y), (x, y + 10)], 1, lines)
        if kind == 'stone':
            P.stroke([(cx - 10, 44), (cx - 4, 58), (cx - 12, 70)], 1, OUTLINE)
            P.spot(cx + 14, 64, 5, 4, (100, 140, 80))
    elif kind == 'ice':
        for (x, y) in ((cx - 20, 44), (cx + 10, 60), (cx - 4, 78)):
            P.fpoly([(x, y), (x + 8, y + 4), (x + 2, y + 12)], (240, 250, 255))
        P.poly([(cx - 12, 10), (cx - 8, -2 + 4), (cx - 4, 10)], ramp((200, 230, 250)))
        P.poly([(cx + 4, 10), (cx + 8, 2), (cx + 12, 10)], ramp((200, 230, 250)))
    elif kind == 'diamond':
        for (a, b) in (((cx - 34, 34), (cx, 92)), ((cx + 34, 34), (cx, 92)), ((cx, 34), (cx - 28, 92)), ((cx, 34), (cx + 28, 92))):
            P.stroke([a, b], 1, (255, 255, 255))
        for (x, y) in ((cx - 16, 50), (cx + 20, 44), (cx + 4, 70)):
            P.spot(x, y, 2, 2, (255, 255, 255))
            P.stroke([(x - 5, y), (x + 5, y)], 1, (255, 255, 255))
            P.stroke([(x, y - 5), (x, y + 5)], 1, (255, 255, 255))
    return P.finish()


def dragon(col, belly, wing=None, horns=(230, 220, 190), zombie=False, chaos=False, size=(150, 136), fire=False):
    w, h = size
    P = P_(w, h)
    body = shared(col)
    dark = shared(mix(col, (30, 20, 50), 0.3))
    bel = shared(belly)
    sx = w / 150.0
    sy = h / 136.0

    def S(x, y):
        return (x * sx, y * sy)
    if wing:
        wc = ramp(wing)
        pts = [S(86, 56), S(100, 4), S(120, 12), S(146, 4), S(138, 36), S(146, 52), S(122, 50), S(128, 72), S(104, 64)]
        P.poly(pts, wc, bulge=0.35)
        for (a, b) in ((S(92, 54), S(100, 6)), (S(100, 58), S(132, 14)), (S(106, 62), S(142, 46))):
            P.stroke([a, b], 1, wc[0])
        if zombie:
            for (x, y) in ((118, 30), (130, 48), (110, 42)):
                P.spot(*S(x, y), 4 * sx, 3 * sy, (0, 0, 0))
    # tail
    P.limb(*S(110, 110), 12 * sx, *S(146, 128), 3 * sx, dark)
    P.limb(*S(96, 92), 14 * sx, *S(112, 112), 12 * sx, dark)
    # far legs
    P.limb(*S(100, 100), 10 * sx, *S(104, 130), 8 * sx, dark)
    # body
    P.ball(*S(84, 88), 36 * sx, 32 * sy, body)
    P.poly([S(62, 66), S(86, 66), S(96, 120), S(58, 120)], bel, bulge=0.5)
    for k in range(5):
        P.stroke([S(62, 76 + k * 9), S(90, 76 + k * 9)], 1, mix(belly, OUTLINE, 0.5))
    # neck and head
    P.limb(*S(70, 62), 14 * sx, *S(50, 34), 11 * sx, body)
    P.ball(*S(42, 28), 20 * sx, 15 * sy, body)
    P.poly([S(26, 24), S(2, 34), S(4, 44), S(30, 40)], body)
    P.fpoly([S(4, 40), S(30, 38), S(28, 44), S(6, 46)], (110, 20, 40))
    for k in range(4):
        x = 8 + k * 6
        P.fpoly([S(x, 39), S(x + 3, 39), S(x + 1.5, 43)], WHITE)
    P.poly([S(44, 16), S(58, 0), S(54, 20)], horns)
    P.poly([S(34, 16), S(38, 2), S(42, 18)], horns)
    if chaos:
        P.poly([S(50, 22), S(70, 10), S(60, 28)], horns)
        P.poly([S(28, 18), S(20, 4), S(34, 16)], horns)
    P.glow_eye(*S(36, 24), 3.5 * sx, (255, 220, 40) if not zombie else (120, 255, 120))
    # near legs and arms
    P.limb(*S(62, 100), 11 * sx, *S(60, 130), 8 * sx, body)
    P.limb(*S(60, 70), 7 * sx, *S(40, 84), 5 * sx, body)
    for k in range(3):
        P.fpoly([S(36 + k * 3, 86), S(39 + k * 3, 86), S(36 + k * 3, 92)], WHITE)
    for x in (60, 104):
        P.stroke([S(x - 10, 131), S(x + 10, 131)], 2, OUTLINE)
    # back spikes
    for k in range(6):
        x, y = 60 + k * 10, 56 + k * 3
        P.poly([S(x - 4, y + 4), S(x, y - 8), S(x + 4, y + 4)], horns)
    if zombie:
        for (x, y) in ((84, 80), (100, 92), (76, 100)):
            P.stroke([S(x - 8, y), S(x + 8, y)], 2, BONE)
        P.spot(*S(96, 70), 6 * sx, 4 * sy, (60, 30, 40))
    if fire:
        for (x, y, r) in ((6, 52, 6), (0, 62, 5)):
            P.ball(*S(x, y), r * sx, r * sy, (250, 150, 40))
    return P.finish()


def bahamut(col, belly, wing, size=(156, 140), glow=(255, 220, 60)):
    """An upright dragon king with wide wings."""
    w, h = size
    P = P_(w, h)
    body = shared(col)
    cx = w / 2.0
    wc = ramp(wing)
    for side in (-1, 1):
        pts = [(cx + side * 18, 50), (cx + side * 40, 6), (cx + side * 76, 2), (cx + side * 70, 30), (cx + side * 77, 58),
               (cx + side * 56, 56), (cx + side * 60, 80), (cx + side * 30, 70)]
        P.poly(pts, wc, bulge=0.35)
        for (a, b) in (((cx + side * 24, 52), (cx + side * 42, 8)), ((cx + side * 28, 58), (cx + side * 72, 6)), ((cx + side * 30, 64), (cx + side * 74, 56))):
            P.stroke([a, b], 1, wc[0])
    P.limb(cx + 14, 110, 10, cx + 60, 132, 3, body)
    for side in (-1, 1):
        P.limb(cx + side * 14, 100, 12, cx + side * 20, 136, 9, body)
        P.stroke([(cx + side * 20 - 10, 137), (cx + side * 20 + 10, 137)], 2, OUTLINE)
    P.ball(cx, 84, 28, 34, body)
    P.poly([(cx - 14, 56), (cx + 14, 56), (cx + 18, 110), (cx - 18, 110)], belly, bulge=0.5)
    for k in range(6):
        P.stroke([(cx - 14, 64 + k * 8), (cx + 14, 64 + k * 8)], 1, mix(belly, OUTLINE, 0.5))
    for side in (-1, 1):
        P.limb(cx + side * 24, 62, 7, cx + side * 34, 86, 6, body)
        P.limb(cx + side * 34, 86, 6, cx + side * 26, 100, 4, body)
    P.limb(cx, 60, 12, cx, 34, 11, body)
    P.ball(cx, 26, 17, 15, body)
    P.poly([(cx - 10, 30), (cx + 10, 30), (cx + 7, 46), (cx - 7, 46)], body)
    P.fpoly([(cx - 6, 40), (cx + 6, 40), (cx + 4, 46), (cx - 4, 46)], (110, 20, 40))
    for side in (-1, 1):
        P.poly([(cx + side * 8, 16), (cx + side * 26, -4 + 6), (cx + side * 14, 22)], GOLD)
        P.glow_eye(cx + side * 7, 26, 3.2, glow)
    return P.finish()


def fish(col, fin, size=(110, 70)):
    w, h = size
    P = P_(w, h)
    body = ramp(col)
    P.poly([(84, 34), (108, 10), (104, 34), (108, 60)], ramp(fin))
    P.poly([(40, 20), (60, 2), (74, 22)], ramp(fin))
    P.ball(50, 36, 42, 24, body)
    P.spot(48, 48, 32, 8, mix(col, (250, 250, 230), 0.5))
    P.poly([(46, 40), (62, 52), (54, 60)], ramp(fin))
    P.fpoly([(8, 36), (30, 34), (28, 48), (10, 46)], (90, 20, 40))
    for k in range(6):
        x = 11 + k * 3.3
        P.fpoly([(x, 34.5), (x + 2.2, 34.5), (x + 1.1, 39)], WHITE)
        P.fpoly([(x, 47), (x + 2.2, 47), (x + 1.1, 42.5)], WHITE)
    P.eye(24, 26, 4.5, (220, 40, 40))
    P.stroke([(18, 19), (30, 22)], 2, OUTLINE)
    for k in range(4):
        P.stroke([(60 + k * 6, 22), (56 + k * 6, 48)], 1, body[1])
    return P.finish()


def mermaid():
    P = P_(84, 112)
    cx = 40
    tail = ramp((60, 170, 160))
    P.limb(cx + 4, 70, 13, cx + 20, 96, 6, tail)
    P.poly([(cx + 20, 94), (cx + 40, 84), (cx + 36, 100), (cx + 42, 110), (cx + 18, 102)], ramp((100, 210, 190)))
    P.ball(cx + 16, 104, 22, 4, ramp((60, 110, 200)), line=False)
    person(P, cx, 96, 88, dict(skin=SKIN, hair=(60, 120, 210), hair_len='long', top=(240, 120, 150), bottom='none', legs=(60, 170, 160),
                               boots=(60, 170, 160), eyes=(60, 170, 160), arms=((-0.5, 0.9, -0.4, 1.9), (0.6, 0.7, 1.0, 1.2)),
                               weapon='orb', boot_h=0.2))
    for y in range(60, 96, 5):
        P.stroke([(cx - 6, y), (cx + 14, y + 2)], 1, tail[1])
    return P.finish()


def squid(col, tent_n=8, size=(96, 124), kraken=False):
    w, h = size
    P = P_(w, h)
    body = shared(col)
    cx = w / 2.0
    for k in range(tent_n):
        t = (k + 0.5) / tent_n
        x0 = cx - 20 + 40 * t
        x1 = cx - 44 + 88 * t
        P.limb(x0, 66, 6, x1, h - 16 - (k % 2) * 10, 3, body)
        P.limb(x1, h - 16 - (k % 2) * 10, 3, x1 + (6 if t > 0.5 else -6), h - 4, 2, body)
    if not kraken:
        P.poly([(cx - 18, 16), (cx, -2 + 4), (cx + 18, 16)], body)
        P.ball(cx, 40, 20, 30, body)
    else:
        P.ball(cx, 40, 34, 30, body)
    P.glow_eye(cx - 10, 54, 5, (255, 230, 60))
    P.glow_eye(cx + 10, 54, 5, (255, 230, 60))
    for (x, y) in ((cx - 12, 30), (cx + 8, 22), (cx + 14, 38)):
        P.spot(x, y, 3, 2, mix(col, (255, 255, 255), 0.4))
    return P.finish()


def cerberus():
    P = P_(136, 110)
    fur = shared((90, 70, 90))
    dark = shared((60, 46, 64))
    P.limb(104, 64, 7, 130, 40, 4, dark)
    P.limb(92, 80, 8, 96, 106, 6, dark)
    P.ball(84, 66, 36, 22, fur)
    P.limb(104, 80, 8, 108, 106, 6, fur)
    P.limb(60, 80, 8, 58, 106, 6, fur)
    for x in (58, 96, 108):
        P.stroke([(x - 7, 107), (x + 7, 107)], 2, OUTLINE)
    heads = [(70, 26, 0.9), (38, 40, 1.0), (20, 24, 0.85)]
    for (hx, hy, s) in heads:
        P.limb(66, 58, 12, hx + 8, hy + 8, 10 * s, fur)
    for (hx, hy, s) in heads:
        P.ball(hx, hy, 14 * s, 12 * s, fur)
        P.poly([(hx - 10 * s, hy), (hx - 24 * s, hy + 6 * s), (hx - 22 * s, hy + 12 * s), (hx - 6 * s, hy + 10 * s)], fur)
        P.fpoly([(hx - 22 * s, hy + 9 * s), (hx - 6 * s, hy + 8 * s), (hx - 8 * s, hy + 12 * s), (hx - 20 * s, hy + 13 * s)], (150, 20, 40))
        P.fpoly([(hx - 18 * s, hy + 9 * s), (hx - 16 * s, hy + 9 * s), (hx - 17 * s, hy + 12 * s)], WHITE)
        P.poly([(hx - 2 * s, hy - 8 * s), (hx + 4 * s, hy - 22 * s), (hx + 8 * s, hy - 6 * s)], fur)
        P.glow_eye(hx - 8 * s, hy - 2 * s, 2.8 * s, (255, 80, 40))
    P.ball(64, 102, 4, 3, (250, 150, 40), line=False)
    return P.finish()


def harpy():
    P = P_(104, 100)
    w, h = 104, 100
    person(P, w / 2.0, h - 14, 76, dict(skin=SKIN, hair=(230, 200, 90), hair_len='long', top=(160, 110, 70), bottom='shorts',
                                         bottom_col=(160, 110, 70), legs=(220, 180, 60), boots=(220, 180, 60), boot_h=1.0,
                                         sleeves=(170, 120, 80), arms=((-1.2, 0.2, -2.3, -0.4), (1.2, 0.2, 2.3, -0.4)),
                                         eyes=(200, 140, 40)))
    cx = w / 2.0
    fe = ramp((170, 120, 80))
    for side in (-1, 1):
        pts = [(cx + side * 10, 30), (cx + side * 50, 4), (cx + side * 52, 28), (cx + side * 44, 44), (cx + side * 24, 44)]
        P.poly(pts, fe, bulge=0.4)
        for k in range(3):
            P.stroke([(cx + side * 14, 36), (cx + side * (40 + k * 4), 10 + k * 12)], 1, fe[1])
    for side in (-1, 1):
        for k in range(3):
            P.stroke([(cx + side * 9, h - 14), (cx + side * (5 + k * 4), h - 4)], 1, OUTLINE)
    return P.finish()


def imp():
    return demoness('imp')


def wasp():
    P = P_(74, 62)
    wing = ramp((220, 236, 250))
    P.ball(40, 12, 16, 9, wing, rot=-0.5)
    P.ball(54, 16, 14, 8, wing, rot=-0.2)
    yel = ramp((250, 200, 40))
    P.ball(48, 40, 18, 12, yel, rot=0.3)
    for k in range(3):
        x = 40 + k * 7
        P.stroke([(x, 30 + k * 2), (x - 3, 50 + k)], 3, OUTLINE)
    P.poly([(62, 46), (72, 58), (60, 52)], (40, 30, 40))
    P.ball(28, 32, 9, 8, yel)
    P.ball(16, 28, 10, 9, ramp((60, 50, 40)))
    P.glow_eye(12, 26, 4, (240, 40, 40))
    P.limb(14, 18, 1, 6, 6, 1, OUTLINE)
    P.limb(18, 18, 1, 22, 6, 1, OUTLINE)
    for k in range(3):
        P.limb(26 + k * 5, 38, 1.3, 20 + k * 6, 52, 1, OUTLINE)
    return P.finish()


def bat():
    P = P_(90, 56)
    wing = ramp((100, 70, 120))
    for side in (-1, 1):
        pts = [(45, 24), (45 + side * 20, 8), (45 + side * 44, 12), (45 + side * 38, 26), (45 + side * 30, 22), (45 + side * 26, 36),
               (45 + side * 18, 30), (45 + side * 12, 38)]
        P.poly(pts, wing, bulge=0.4)
    P.ball(45, 30, 12, 13, ramp((120, 90, 140)))
    P.poly([(37, 20), (34, 6), (42, 18)], (120, 90, 140))
    P.poly([(53, 20), (56, 6), (48, 18)], (120, 90, 140))
    P.glow_eye(40, 28, 3, (255, 60, 60))
    P.glow_eye(50, 28, 3, (255, 60, 60))
    fangs(P, 45, 36, 4, 2, 2)
    return P.finish()


# ---------------------------------------------------------------- people and bosses (scale 1.0 drawn at half size, doubled)

def full(look, H=132, W=96, extra=None):
    P = Painter(W, H + 8)
    person(P, W / 2.0, H + 6, H, look)
    if extra:
        extra(P, W / 2.0, H + 6, H / 7.0)
    return P.finish().scaled(2)


HEROINES = {
    50: dict(hair=(220, 64, 40), hair_len='long', top=(190, 198, 214), bottom='skirt', bottom_col=(200, 50, 60), boots=(120, 70, 50),
             chest=(206, 212, 228), pauldrons=(206, 212, 228), weapon='sword', arms=((-0.3, 1.2, -0.3, 2.4), (0.5, 1.0, 0.6, 1.8)),
             hat='circlet', eyes=(60, 160, 90), belt=(120, 80, 50), boot_h=1.5),
    52: dict(hair=(150, 80, 190), hair_len='long', top=(60, 150, 110), bottom='robe', bottom_col=(60, 150, 110), boots=(80, 60, 60),
             hat='veil', hat_col=(120, 200, 150), weapon='orb', weapon_side=-1, arms=((-0.4, 1.0, -0.2, 1.7), (0.3, 1.1, 0.2, 2.3)),
             eyes=(150, 80, 190), belt=GOLD, skin=SKIN_TAN),
    53: dict(hair=(160, 80, 200), hair_len='long', top=(236, 92, 150), bottom='skirt', bottom_col=(248, 186, 214), skirt_len=2.3,
             boots=GOLD, boot_h=0.5, midriff=True, hat='tiara', weapon='knife', arms=((-0.9, 0.5, -1.5, -0.3), (0.7, 0.9, 1.1, 1.7)),
             eyes=(160, 80, 200), belt=GOLD, skin=SKIN_TAN, long_sleeves=False),
    55: dict(hair=(80, 52, 56), hair_len='tail', top=(150, 98, 56), bottom='pants', bottom_col=(72, 64, 92), boots=(90, 60, 40),
             hat='bandana', hat_col=(200, 44, 52), weapon='knife', arms=((-0.4, 1.1, -0.1, 2.1), (0.5, 1.0, 0.8, 1.6)),
             eyes=(120, 80, 60), belt=(88, 56, 36), boot_h=1.8, sleeves=(150, 98, 56), long_sleeves=False),
    57: dict(hair=(248, 212, 96), hair_len='tail', top=(240, 226, 196), bottom='robe', bottom_col=(104, 168, 96), boots=(110, 80, 50),
             cape=ramp((232, 124, 48)), weapon='staff', arms=((-0.3, 1.1, -0.1, 2.2), (0.5, 1.0, 0.7, 1.7)), eyes=(60, 120, 200),
             belt=(150, 100, 60), hat='circlet', gem=(80, 180, 80)),
    59: dict(hair=(222, 222, 240), hair_len='long', top=(240, 240, 248), bottom='robe', bottom_col=(240, 240, 248), boots=(200, 200, 220),
             cape=ramp((72, 112, 216)), weapon='staff', arms=((-0.4, 1.0, -0.6, 1.8), (0.4, 0.9, 0.6, 1.5)), hat='tiara',
             eyes=(72, 112, 216), belt=(72, 112, 216), collar=GOLD),
    60: dict(hair=(232, 108, 40), hair_len='long', top=(72, 112, 216), bottom='skirt', bottom_col=(72, 112, 216), skirt_len=1.0,
             legs=(236, 196, 160), boots=(200, 60, 60), boot_h=1.7, hat='tam', hat_col=(244, 236, 244), hat_trim=(220, 60, 60),
             weapon='claw', gloves=(200, 60, 60), arms=((-0.5, 0.9, -0.9, 1.6), (0.7, 0.6, 1.2, 1.3)), eyes=(200, 90, 40),
             belt=GOLD, cape=ramp((250, 220, 120))),
    63: dict(hair=(56, 44, 76), hair_len='long', top=(96, 52, 136), bottom='robe', bottom_col=(80, 40, 120), boots=(50, 40, 60),
             hat='witch', hat_col=(64, 36, 96), cape=ramp((40, 30, 60)), weapon='darkstaff',
             arms=((-0.7, 0.7, -1.2, 0.4), (0.5, 0.9, 0.7, 1.6)), eyes=(220, 40, 80), belt=(210, 40, 80), skin=(236, 214, 230)),
}


def kandata_henchman():
    return full(dict(male=True, hair=(72, 48, 40), top=(160, 130, 96), bottom='pants', bottom_col=(96, 84, 76), boots=(70, 50, 40),
                     hat='bandana', hat_col=(232, 120, 48), weapon='knife', arms=((-0.5, 1.0, -0.4, 2.0), (0.5, 1.0, 0.8, 1.6)),
                     skin=SKIN_TAN, belt=(96, 64, 40), sleeves=(160, 130, 96), long_sleeves=False), H=124)


def kandata():
    def extra(P, cx, foot, u):
        pass
    return full(dict(male=True, hair=(40, 40, 50), top=SKIN_TAN, bottom='pants', bottom_col=(56, 52, 68), boots=(50, 40, 40),
                     mask=(40, 44, 56), skin=SKIN_TAN, eyes_glow=(255, 240, 200), weapon='axe', broad=1.35, belly=1.4,
                     arms=((-0.7, 1.0, -1.0, 2.0), (0.7, 0.8, 1.0, 1.4)), cape=ramp((170, 40, 50)), belt=(110, 70, 40),
                     long_sleeves=False, moustache=(40, 40, 50), hat='hood', hat_col=(40, 44, 56)), H=150, W=120)


def rudoman():
    P = P_(90, 120)
    person(P, 45, 118, 110, dict(male=True, hair=(150, 110, 70), top=(140, 66, 156), bottom='pants', bottom_col=(110, 60, 120),
                                 boots=(70, 40, 50), belly=2.0, broad=1.35, moustache=(112, 76, 44), belt=GOLD, collar=GOLD,
                                 cape=ramp((200, 40, 50)), arms=((-0.9, 0.9, -1.0, 1.9), (0.9, 0.9, 1.2, 1.6)), weapon='orb'))
    return P.finish()


def false_king():
    P = P_(96, 128)
    person(P, 48, 126, 118, dict(male=True, skin=(150, 110, 170), hair=(230, 230, 236), top=(130, 30, 60), bottom='robe',
                                 bottom_col=(110, 20, 50), boots=(50, 30, 40), broad=1.3, belly=1.3, cape=ramp((60, 30, 90)),
                                 hat='crown', beard=(230, 230, 236), eyes_glow=(255, 230, 60), weapon='darkstaff',
                                 arms=((-0.9, 0.6, -1.4, 0.4), (0.6, 0.9, 0.9, 1.6)), horns=(220, 210, 180), collar=GOLD, belt=GOLD))
    return P.finish()


def hero_foe():
    P = P_(84, 136)
    person(P, 42, 134, 126, dict(male=True, hair=(40, 36, 44), top=(56, 60, 120), bottom='pants', bottom_col=(50, 50, 80),
                                 boots=(60, 50, 60), cape=ramp((150, 30, 40)), chest=(190, 198, 214), pauldrons=(190, 198, 214),
                                 hat='openhelm', hat_col=(210, 180, 70), weapon='sword', eyes_glow=(255, 60, 60),
                                 arms=((-0.4, 1.0, -0.3, 2.0), (0.6, 0.8, 1.0, 1.2)), broad=1.1, boot_h=1.4))
    return P.finish()


def super_pisako():
    def extra(P, cx, foot, u):
        pass
    s = dict(HEROINES[63])
    s.update(dict(wings=ramp((70, 30, 90)), horns=ramp((220, 200, 220)), hat=None, hair=(200, 200, 220), top=(40, 24, 56),
                  bottom_col=(40, 24, 56), eyes_glow=(255, 60, 90), tail=ramp((70, 30, 90)), cape=ramp((120, 20, 40)),
                  skin=(200, 180, 220), arms=((-0.9, 0.3, -1.6, -0.4), (0.9, 0.3, 1.6, -0.4)), weapon='orb', weapon_side=-1))
    P = Painter(200, 164)
    person(P, 100, 162, 118, s)
    return P.finish().scaled(2)


def general():
    """The demon general: the largest picture of the game."""
    W, H = 210, 142
    P = P_(W, H)
    cx = W / 2.0
    wc = ramp((80, 30, 60))
    for side in (-1, 1):
        pts = [(cx + side * 20, 46), (cx + side * 50, 4), (cx + side * 102, 2), (cx + side * 92, 30), (cx + side * 104, 64),
               (cx + side * 76, 58), (cx + side * 78, 92), (cx + side * 40, 76)]
        P.poly(pts, wc, bulge=0.35)
        for (a, b) in (((cx + side * 26, 50), (cx + side * 52, 6)), ((cx + side * 30, 58), (cx + side * 98, 6)), ((cx + side * 34, 66), (cx + side * 100, 62))):
            P.stroke([a, b], 1, wc[0])
    person(P, cx, H - 2, 124, dict(male=True, skin=(120, 60, 90), hair=(30, 26, 40), hair_len='none', top=(60, 56, 80),
                                   bottom='pants', bottom_col=(50, 44, 64), boots=(70, 60, 80), sleeves=(60, 56, 80),
                                   gloves=(90, 80, 110), chest=(160, 40, 60), pauldrons=ramp((200, 170, 80)), broad=1.45,
                                   belly=1.3, cape=ramp((150, 20, 40)), hat='helmet', hat_col=(70, 60, 90),
                                   horns=ramp((236, 226, 200)), eyes_glow=(255, 230, 60), weapon='bigsword',
                                   arms=((-0.9, 0.8, -1.3, 1.8), (0.8, 0.6, 1.2, 1.2)), belt=(200, 170, 80), boot_h=1.6))
    return P.finish()


def table():
    """Row → picture recipe, in enemy-table order."""
    return [
        lambda: slime((70, 140, 236)),                       # 0 スライム
        lambda: slime((232, 70, 64)),                        # 1 レッドスライム
        lambda: slime((80, 190, 80)),                        # 2 グリーンスライム
        lambda: radish(),                                    # 3 踊る大根
        goblin,                                              # 4 コブリン
        chicken,                                             # 5 凶暴な鶏
        lambda: caterpillar((110, 190, 70)),                 # 6 キャタピラー
        lambda: snake((90, 170, 80), (230, 220, 140)),       # 7 スネーク
        lambda: mage((130, 90, 60), (220, 180, 80)),         # 8 魔法使い
        ghost,                                               # 9 ゴースト
        skeleton,                                            # 10 骸骨
        lambda: horse((244, 240, 250), (180, 160, 230), horn=True),   # 11 一角獣
        plant,                                               # 12 人食い草
        lambda: demoness('succubus'),                        # 13 サキュバス
        lambda: radish(True),                                # 14 狂った大根
        lambda: demoness('lilith'),                          # 15 リリス
        lambda: knight(STEEL, (150, 160, 190), (60, 90, 180), (255, 230, 120), plume=(220, 40, 50)),  # 16 鎧の騎士
        lambda: mage((60, 80, 170), (200, 200, 240), staff='staff'),  # 17 魔導師
        lambda: caterpillar((220, 70, 60), spikes=True),     # 18 レッドキャタピラー
        lambda: undead('zombie'),                            # 19 腐った死体
        lambda: undead('mummy'),                             # 20 マミー
        lambda: horse((250, 250, 255), (120, 180, 240), wings=(230, 236, 250), size=(150, 124)),  # 21 ペガサス
        lambda: slime((200, 206, 220)),                      # 22 メタルスライム
        sandman,                                             # 23 サンドマン
        griffon,                                             # 24 グリフォン
        lambda: snake((200, 60, 50), (240, 200, 120)),       # 25 レッドスネーク
        lambda: lizard((110, 130, 80), (200, 60, 50)),       # 26 バジリスク
        lambda: mammoth((150, 100, 60)),                     # 27 マンモス
        imp,                                                 # 28 誘惑小悪魔
        harpy,                                               # 29 ハーピー
        lambda: orc((120, 160, 90), (130, 100, 70)),         # 30 オーク
        lambda: mage((150, 30, 50), (30, 24, 40), skull=True, hood=(40, 30, 50)),  # 31 大魔道
        lambda: knight((110, 50, 60), (60, 40, 50), (30, 24, 40), (255, 60, 40), plume=(30, 24, 40)),  # 32 悪魔の騎士
        lambda: golem((200, 120, 80), 'clay'),               # 33 ゴーレム
        lambda: dragon((80, 160, 80), (230, 210, 140)),      # 34 ドラゴン
        lambda: fish((80, 120, 200), (60, 90, 170)),         # 35 キラーフィッシュ
        lambda: fish((220, 70, 60), (170, 40, 50)),          # 36 レッドキラーフィシュ
        mermaid,                                             # 37 マーメイド
        lambda: squid((236, 230, 240)),                      # 38 大王イカ
        lambda: squid((170, 60, 80), 8, (130, 124), kraken=True),  # 39 クラーケン
        lambda: dragon((140, 110, 60), (220, 190, 130), wing=(170, 120, 60), size=(150, 136)),  # 40 ワイバーン
        lambda: lizard((230, 90, 40), (255, 200, 60), fire=True, size=(130, 84)),  # 41 サラマンダー
        cerberus,                                            # 42 ケルベロス
        lambda: golem((150, 150, 160), 'stone'),             # 43 ストーンゴーレム
        lambda: dragon((60, 56, 80), (150, 130, 150), wing=(90, 60, 100), horns=(220, 60, 60)),  # 44 ブラックドラゴン
        lambda: dragon((140, 150, 110), BONE, wing=(100, 100, 90), zombie=True),  # 45 ドラゴンゾンビ
        lambda: mammoth((70, 60, 80), tusk=(250, 230, 160)),  # 46 ブラックマンモス
        lambda: bahamut((210, 214, 230), (160, 170, 200), (170, 180, 210)),  # 47 バハムートシルバー
        lambda: knight((60, 60, 70), (40, 140, 90), (20, 60, 40), (120, 255, 160), weapon='axe', plume=(120, 40, 160)),  # 48 死神の騎士
        lambda: orc((90, 80, 120), (60, 50, 70), weapon='bigsword'),  # 49 ダークオーク
        lambda: full(HEROINES[50]),                          # 50 女戦士マリサ
        kandata_henchman,                                    # 51 カンダタ子分
        lambda: full(HEROINES[52]),                          # 52 占い師ミネア
        lambda: full(HEROINES[53]),                          # 53 踊り子マーニャ
        rudoman,                                             # 54 大富豪ルドマン
        lambda: full(HEROINES[55]),                          # 55 裏切りのルイーダ
        kandata,                                             # 56 大盗賊カンダタ
        lambda: full(HEROINES[57]),                          # 57 人妻ビアンカ
        lambda: golem((170, 220, 250), 'ice'),               # 58 アイスゴーレム
        lambda: full(HEROINES[59]),                          # 59 女賢者ルル
        lambda: full(HEROINES[60]),                          # 60 アリーナ姫
        lambda: bahamut((230, 190, 70), (250, 230, 170), (80, 110, 200)),  # 61 バハムート
        false_king,                                          # 62 偽の王
        lambda: full(HEROINES[63], H=150),                   # 63 デスピサコ
        super_pisako,                                        # 64 スーパーデスピサコ
        hero_foe,                                            # 65 勇者
        lambda: bahamut((70, 40, 90), (150, 80, 120), (40, 20, 50), glow=(255, 60, 60)),  # 66 カオスバハムート
        lambda: slime((210, 214, 230), big=True, crown=True),  # 67 ビッグメタルスライム
        lambda: golem((200, 240, 255), 'diamond'),           # 68 ダイヤモンドゴーレム
        lambda: dragon((140, 40, 90), (230, 150, 120), wing=(90, 20, 60), horns=(250, 220, 120), chaos=True, fire=True),  # 69 カオスドラゴン
        general,                                             # 70 悪魔将軍
        wasp,                                                # 71 スズメ蜂
        bat,                                                 # 72 蝙蝠
    ]


# design-unit enlargement per row: small field monsters are drawn bigger so that
# every enemy reads well on the battle screen
ENLARGE = {0: 1.35, 1: 1.35, 2: 1.35, 3: 1.3, 4: 1.35, 5: 1.5, 6: 1.3, 7: 1.4, 8: 1.1, 9: 1.4, 10: 1.1, 11: 1.3,
           12: 1.25, 13: 1.1, 14: 1.3, 15: 1.1, 16: 1.15, 17: 1.1, 18: 1.3, 19: 1.1, 20: 1.1, 21: 1.1, 22: 1.35,
           23: 1.15, 24: 1.2, 25: 1.4, 26: 1.2, 27: 1.15, 28: 1.2, 29: 1.2, 30: 1.15, 31: 1.1, 32: 1.15, 33: 1.1,
           34: 1.15, 35: 1.3, 36: 1.3, 37: 1.15, 38: 1.15, 39: 1.15, 40: 1.15, 41: 1.2, 42: 1.2, 43: 1.1, 44: 1.15,
           45: 1.15, 46: 1.15, 47: 1.15, 48: 1.15, 49: 1.15, 54: 1.2, 58: 1.1, 61: 1.15, 65: 1.15, 66: 1.15,
           67: 1.3, 68: 1.1, 69: 1.15, 71: 1.5, 72: 1.5}


def build():
    global K
    out = []
    for i, f in enumerate(table()):
        K = ENLARGE.get(i, 1.0)
        out.append(f())
    K = 1.0
    return out
