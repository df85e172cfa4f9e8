"""Character sheet (PNG 200): figures composed from the grids in chars.txt,
vehicles, the coffin of a downed character and the treasure pictures."""
import os
from canvas import Canvas, hexc, OUTLINE, mix, bayer
import draw
import tiles

G = draw.load_grids(os.path.join(draw.ART, 'chars.txt'))

FAIR = {'s': (252, 216, 176), 'S': (222, 164, 124)}
TAN = {'s': (232, 178, 124), 'S': (188, 128, 88)}
EYE = (40, 30, 60)


def pal(hair, cloth, accent, legs, feet=(92, 60, 44), x=None, skin=FAIR, k=(200, 206, 220), g=(248, 204, 64), beard=(236, 236, 240)):
    p = {'o': OUTLINE, 'e': EYE, 'w': (250, 250, 250)}
    p.update(skin)
    hair, cloth, accent, legs = [hexc(c) if isinstance(c, str) else c for c in (hair, cloth, accent, legs)]
    p['h'] = hair
    p['H'] = mix(hair, (30, 20, 50), 0.38)
    p['c'] = cloth
    p['C'] = mix(cloth, (30, 20, 50), 0.35)
    p['a'] = accent
    p['A'] = mix(accent, (30, 20, 50), 0.35)
    p['l'] = legs
    p['L'] = mix(legs, (30, 20, 50), 0.35)
    p['f'] = feet
    x = x or cloth
    p['x'] = x
    p['X'] = mix(x, (30, 20, 50), 0.35)
    p['k'] = k
    p['K'] = mix(k, (30, 20, 50), 0.42)
    p['g'] = g
    p['b'] = beard
    return p


# base: (body, palette, overlays)
FIGURES = {
    0: ('pants', pal((112, 64, 36), (56, 96, 200), (248, 204, 64), (128, 92, 60), x=(204, 44, 44)), ['mantle', 'spiky', 'nape', 'circlet', 'hilt']),
    8: ('pants', pal((96, 64, 40), (72, 140, 80), (176, 120, 64), (120, 88, 56), x=(236, 220, 168), beard=(96, 64, 40)), ['turban', 'mous']),
    16: ('pants', pal((96, 64, 40), (72, 96, 176), (200, 206, 220), (88, 88, 112), k=(208, 212, 224)), ['helmet', 'spear']),
    24: ('pants', pal((96, 64, 40), (88, 132, 72), (128, 88, 48), (108, 84, 60), k=(176, 168, 160)), ['helmet']),
    32: ('pants', pal((140, 96, 56), (236, 232, 220), (96, 128, 200), (96, 80, 72), beard=(120, 80, 48)), ['bald', 'mous']),
    40: ('pants', pal((220, 64, 40), (190, 198, 214), (208, 48, 56), (96, 80, 96), feet=(120, 64, 48)), ['long', 'band']),
    48: ('pants', pal((156, 80, 192), (236, 92, 150), (248, 204, 64), (248, 186, 214)), ['long', 'tiara']),
    56: ('robe', pal((140, 72, 176), (64, 148, 104), (248, 204, 64), (64, 148, 104), x=(112, 196, 148)), ['long', 'veil']),
    64: ('robe', pal((248, 212, 96), (240, 226, 196), (104, 168, 96), (240, 226, 196), x=(232, 124, 48)), ['braid', 'cape', 'band']),
    72: ('robe', pal((222, 222, 240), (240, 240, 248), (72, 112, 216), (240, 240, 248), x=(72, 112, 216)), ['long', 'tiara', 'staff']),
    80: ('pants', pal((232, 108, 40), (72, 112, 216), (248, 204, 64), (236, 196, 160), x=(244, 236, 244)), ['long', 'tam']),
    88: ('pants', pal((80, 52, 56), (150, 98, 56), (88, 56, 36), (72, 64, 92), x=(200, 44, 52)), ['tail', 'bandana']),
    104: ('robe', pal((236, 236, 240), (120, 64, 168), (248, 204, 64), (120, 64, 168), x=(200, 40, 56)), ['cape', 'crown', 'beard']),
    112: ('robe', pal((96, 64, 40), (236, 236, 244), (72, 112, 216), (236, 236, 244), x=(236, 236, 244)), ['mitre']),
    136: ('robe', pal((56, 44, 76), (96, 52, 136), (210, 40, 80), (96, 52, 136), x=(64, 36, 96)), ['long', 'witch', 'staff']),
    144: ('robe', pal((210, 210, 216), (144, 108, 76), (96, 72, 52), (144, 108, 76)), ['bald', 'beard']),
    152: ('robe', pal((196, 196, 206), (140, 100, 156), (232, 220, 200), (140, 100, 156)), ['bun']),
    160: ('pants', pal((168, 104, 56), (240, 208, 112), (232, 120, 72), (72, 96, 168), x=(64, 150, 90)), ['cap']),
    168: ('robe', pal((200, 128, 64), (240, 128, 164), (255, 255, 255), (240, 128, 164)), ['pigtails']),
    176: ('pants', pal((210, 56, 56), (236, 180, 60), (210, 56, 56), (248, 210, 210)), ['long', 'tiara']),
    184: ('pants', pal((40, 40, 50), FAIR['s'], (92, 60, 44), (56, 52, 68), x=(56, 56, 76)), ['belly', 'mask']),
    192: ('pants', pal((72, 48, 40), (160, 130, 96), (96, 64, 40), (96, 84, 76), x=(232, 120, 48)), ['bandana']),
    200: ('robe', pal((220, 220, 226), (96, 80, 172), (248, 204, 64), (96, 80, 172), x=(96, 80, 172)), ['hood', 'beard', 'staff']),
    208: ('pants', pal((150, 110, 70), (140, 66, 156), (248, 204, 64), (110, 60, 120), beard=(112, 76, 44)), ['belly', 'bald', 'mous']),
    216: ('robe', pal((48, 44, 60), (64, 64, 110), (240, 240, 244), (64, 64, 110), x=(52, 52, 92)), ['veil']),
    224: ('pants', pal((112, 76, 40), (236, 240, 250), (56, 88, 184), (56, 88, 184), x=(240, 244, 250), skin=TAN), ['cap']),
    232: ('pants', pal((128, 84, 48), (108, 156, 84), (136, 96, 56), (128, 96, 64), skin=TAN), []),
    248: ('robe', pal((136, 84, 48), (184, 124, 84), (232, 220, 196), (184, 124, 84)), ['long', 'band']),
}


def render(rows, p, flip=False):
    c = Canvas(16, 16)
    draw.stamp(c, (rows, p), 0, 0, flip=flip)
    return c


def overlay(c, name, p, flip=False):
    g = G.get(name)
    if g:
        draw.stamp(c, (g[0], p), 0, 0, flip=flip)


def figure(body, p, overs):
    """Return the eight pictures: left×2, right×2, up×2, down×2."""
    out = []
    left = []
    for b in (body + '_left', body + '_left2'):
        c = render(G[b][0], p)
        for o in overs:
            overlay(c, o + '_left', p)
        left.append(c)
    out += left
    out += [left[0].flipped(), left[1].flipped()]
    for facing in ('up', 'down'):
        for step in (0, 1):
            c = render(G[body + '_' + facing][0], p, flip=bool(step))
            for o in overs:
                overlay(c, o + '_' + facing, p)
            out.append(c)
    return out


# ---------------------------------------------------------------- vehicles

WOOD = (168, 112, 64)
WOODD = (112, 70, 44)
WOODL = (210, 156, 96)
SAIL = (246, 242, 228)
SAILD = (206, 198, 180)
RED = (204, 52, 52)


def ship(facing, step):
    c = Canvas(32, 32)
    if facing in (0, 1):
        # side view, bow to the left
        draw.poly(c, [(2, 20), (30, 20), (27, 28), (7, 28)], WOODD)
        draw.poly(c, [(3, 20), (29, 20), (28, 23), (4, 23)], WOOD)
        c.rect(4, 21, 24, 1, WOODL)
        for x in (9, 15, 21):
            c.rect(x, 24, 2, 2, (60, 40, 30))
        c.rect(15, 2, 2, 19, WOODD)
        draw.poly(c, [(8, 4), (24, 4), (25, 17), (7, 17)], SAILD)
        draw.poly(c, [(8, 4), (23, 4), (23, 16), (9, 16)], SAIL)
        c.rect(8, 9, 16, 2, RED)
        draw.poly(c, [(2, 20), (6, 12), (7, 20)], SAIL)
        c.rect(16, 0, 5, 3, RED)
    else:
        # bow toward (down) or away (up)
        draw.poly(c, [(7, 19), (25, 19), (22, 29), (10, 29)], WOODD)
        draw.poly(c, [(8, 19), (24, 19), (23, 23), (9, 23)], WOOD)
        c.rect(15, 1, 2, 19, WOODD)
        draw.poly(c, [(5, 4), (27, 4), (26, 16), (6, 16)], SAILD if facing == 3 else SAIL)
        draw.poly(c, [(6, 4), (26, 4), (25, 15), (7, 15)], SAIL if facing == 3 else SAILD)
        c.rect(6, 9, 20, 2, RED)
        if facing == 3:
            draw.poly(c, [(14, 29), (18, 29), (16, 32)], WOOD)
        c.rect(16, 0, 4, 2, RED)
    if step:
        # the pennant flutters
        if facing in (0, 1):
            c.rect(16, 0, 5, 3, (0, 0, 0))
            draw.poly(c, [(17, 0), (22, 1), (17, 3)], RED)
        else:
            c.rect(16, 0, 4, 2, (0, 0, 0))
            c.rect(17, 0, 4, 1, RED)
            c.rect(17, 1, 2, 1, RED)
    c.outline()
    return c if facing != 1 else c.flipped()


def airship(facing, step):
    c = Canvas(32, 32)
    env, envd, envl = (220, 64, 56), (150, 36, 44), (250, 140, 110)
    if facing in (0, 1):
        def f(x, y):
            v = -(x - 16) * 0.02 - (y - 9) * 0.15 + (bayer(x, y) - 0.5) * 0.3
            return envl if v > 0.55 else (env if v > -0.45 else envd)
        draw.ellipse(c, 16, 10, 14, 8, f)
        for x in (9, 16, 23):
            draw.line(c, x, 3, x, 17, envd)
        draw.poly(c, [(27, 6), (31, 3), (31, 16), (27, 13)], (250, 210, 80))
        c.rect(9, 18, 1, 4, WOODD)
        c.rect(22, 18, 1, 4, WOODD)
        c.rect(8, 21, 16, 5, WOOD)
        c.rect(8, 21, 16, 1, WOODL)
        c.rect(11, 23, 2, 2, (80, 120, 200))
        c.rect(16, 23, 2, 2, (80, 120, 200))
        # propeller at the stern
        if step:
            c.rect(25, 20, 1, 7, (220, 220, 230))
        else:
            c.rect(24, 23, 4, 1, (220, 220, 230))
        c.rect(24, 22, 2, 3, (120, 120, 136))
    else:
        def f(x, y):
            v = -(x - 16) * 0.05 - (y - 10) * 0.1 + (bayer(x, y) - 0.5) * 0.3
            return envl if v > 0.55 else (env if v > -0.45 else envd)
        draw.ellipse(c, 16, 10, 10, 9, f)
        draw.line(c, 16, 1, 16, 19, envd)
        draw.poly(c, [(14, 0), (18, 0), (17, 4), (15, 4)], (250, 210, 80))
        c.rect(11, 19, 1, 3, WOODD)
        c.rect(20, 19, 1, 3, WOODD)
        c.rect(10, 21, 12, 6, WOOD)
        c.rect(10, 21, 12, 1, WOODL)
        c.rect(14, 23, 4, 2, (80, 120, 200))
        if step:
            c.rect(6, 24, 20, 1, (220, 220, 230))
        else:
            c.rect(15, 27, 2, 4, (220, 220, 230))
    c.outline()
    return c if facing != 1 else c.flipped()


def coffin(facing):
    c = Canvas(16, 16)
    body, hi, lo = (150, 100, 64), (196, 144, 96), (100, 64, 44)
    if facing in (2, 3):
        draw.poly(c, [(5, 1), (11, 1), (13, 5), (11, 15), (5, 15), (3, 5)], body)
        draw.poly(c, [(5, 1), (8, 1), (8, 15), (5, 15), (3, 5)], hi)
        c.rect(7, 4, 2, 7, (232, 220, 200))
        c.rect(5, 6, 6, 2, (232, 220, 200))
        draw.line(c, 11, 2, 12, 5, lo)
    else:
        draw.poly(c, [(1, 5), (1, 11), (5, 13), (15, 11), (15, 5), (5, 3)], body)
        draw.poly(c, [(1, 5), (5, 3), (15, 5), (15, 8), (1, 8)], hi)
        c.rect(4, 7, 7, 2, (232, 220, 200))
        c.rect(6, 5, 2, 6, (232, 220, 200))
        if facing == 1:
            c = c.flipped()
    c.outline()
    return c


def shadow():
    c = Canvas(16, 16)
    for y in range(16):
        for x in range(16):
            dx, dy = (x + 0.5 - 8) / 6.5, (y + 0.5 - 11) / 3
            if dx * dx + dy * dy <= 1 and (x + y) % 2 == 0:
                c.set(x, y, (24, 20, 32))
    return c


def chest_pic(special, opened):
    c = Canvas(16, 16)
    body, hi, lo = ((176, 40, 56), (228, 92, 100), (112, 24, 40)) if special else ((170, 112, 62), (212, 158, 98), (116, 72, 44))
    gold, goldd = (248, 206, 64), (184, 132, 32)
    if not opened:
        c.rect(2, 5, 12, 9, lo)
        c.rect(2, 5, 12, 4, body)
        c.rect(2, 5, 12, 1, hi)
        c.rect(2, 10, 12, 4, body)
        c.rect(2, 9, 12, 1, goldd)
        c.rect(7, 8, 2, 3, gold)
        c.set(7, 10, (40, 24, 20))
        for x in (2, 13):
            c.rect(x, 5, 1, 9, goldd if not special else gold)
    else:
        c.rect(2, 2, 12, 4, lo)
        c.rect(2, 2, 12, 1, hi)
        c.rect(2, 6, 12, 3, (36, 24, 30))
        c.rect(2, 9, 12, 5, body)
        c.rect(2, 9, 12, 1, hi)
        for x in (2, 13):
            c.rect(x, 2, 1, 12, goldd if not special else gold)
    c.outline()
    return c


def build():
    t = {}
    for base, (body, p, overs) in FIGURES.items():
        for i, pic in enumerate(figure(body, p, overs)):
            t[base + i] = pic
    for f in range(4):
        t[96 + f] = coffin(f)
    t[102] = shadow()
    for f in range(4):
        for s in range(2):
            t[120 + f * 2 + s] = ship(f, s)
            t[128 + f * 2 + s] = airship(f, s)
    t[240] = chest_pic(False, False)
    t[241] = chest_pic(False, True)
    t[245] = chest_pic(True, False)
    t[246] = chest_pic(True, True)
    tiles.build()
    t[242] = tiles.obj_pot()
    t[243] = tiles.obj_drawer()
    t[244] = t[248 + 6]
    return t
