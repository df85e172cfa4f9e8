"""Drawn layouts of the villages, towns, castles, houses and shrines.

Each function returns the map (a Canvas from placekit.build) and its people
set, slot by slot. Cells the story rules name (entries, where people are
moved to, the hideout's bars, the scene spots) are kept as the rules need
them; tools/mapc/validate.py checks them.
"""
from placekit import build
from author_places import (INNKEEPER, MERCHANT, GUARD, SOLDIER, KING, PRIEST, OLDMAN,
                           OLDWOMAN, BOY, GIRL, DANCER, BANDIT, HENCH, SAGE, RICH, NUN,
                           SAILOR, MAN, WOMAN, DOWNED, MARISA, MANYA, MINEA, BIANCA, LULU,
                           ARINA, LUIDA, PISAKO)


def hcat(*blocks):
    """Side by side: each block a list of rows of one width (a string is a
    column repeated on every row)."""
    h = max(len(b) for b in blocks if not isinstance(b, str))
    out = [''] * h
    for b in blocks:
        if isinstance(b, str):
            b = [b] * h
        if len(b) != h:
            raise ValueError(f'block of {len(b)} rows among blocks of {h}')
        w = len(b[0])
        for i, r in enumerate(b):
            if len(r) != w:
                raise ValueError(f'row {i} of a block is {len(r)} wide, not {w}: {r!r}')
            out[i] += r
    return out


def fill(w, h, ch):
    return [ch * w] * h


def P(col, row, face, sprite, dlg, shop=0, svc='talk', price=0, vis=1, note=''):
    return dict(col=col, row=row, face=face, sprite=sprite, dlg=dlg, shop=shop,
                svc=svc, price=price, vis=vis, note=note)


# ---------------------------------------------------------------- クエール村
QUAIL = [
    "RRRRRTTTTTTTTTTTTTTTTTTT",
    "L,>,LT.RRRRRRRRTRRRRRRRT",
    "Lu,XLT.Pd,p,,bP.PZ#,#ZPT",
    "LL/LLT.P,,,,,bP.P,,,,,PT",
    "T....T.P,,,,,,P.P,,,,,PT",
    "T..p...PKKKK,,P.PKKKKKPT",
    "T.....TPu,,,,tP.P,,,,,PT",
    "T....T.PPP/}PPP.PPP/{PPT",
    "Trrrrrrrrrrrrrrrrrrrrr.T",
    "TRRRRRRR.r....r.RRRRRRRT",
    "TW!-l-!W.rffffr.PZ,,,#PT",
    "TW-----W.r.f..r.P,,,,,PT",
    "TS-----S.r.4..r.PKKKKKPT",
    "TWnn-nnW.r....r.P,,,,,PT",
    "TW-----W.r.ff.r.P,,,,tPT",
    "TWWW/WWW.rrrrrr.PPP/[PPT",
    "Trrrrrrrrrrrrrrrrrrrrr.T",
    "TRRRRRRrr.RRRRR.RRRRRRRT",
    "TLb,uuLrr.L,D,L.Lbb,dDLT",
    "TLb,,,Lrr.L,,,L.Lbb,,,LT",
    "TLt,,cLrr.Ld,tL.L,,,tcLT",
    "TLu,,ELrr.L,,uL.Lu,,,uLT",
    "TLL/LLLrr.LL/LL.LLL/LLLT",
    "Tu.rrrrrrrrrrrrrrrrr...T",
    "T^^^^^.rr.RRRR.%%%%%%%.T",
    "T~~~~~.rr.LuuL.IFFFFFF.T",
    "T~~~~~.rr.(,,L.IFFFFFF.T",
    "T~~~~~.rr.LudL.IFFFFFF.T",
    "TTT.TT.rr.LLLL.%%%%%%%%T",
    "TTTTTT.rr.TTTTTTTTTTTTTT",
]


def quail():
    """The home village: the inn, two shops and the church round a green with
    a well; the hut over the hideout in the corner; the storehouse by the
    gate is locked with the thieves' key."""
    m = build('0010', 'クエール村', QUAIL, outside=1)
    people = [
        P(10, 4, 'down', INNKEEPER, 0, svc='inn', price=5, note='inn keeper'),
        P(19, 4, 'down', MERCHANT, 1, shop=0, svc='shop', note='item shop 0'),
        P(19, 11, 'down', MERCHANT, 2, shop=1, svc='shop', note='weapon shop 1'),
        P(4, 11, 'down', PRIEST, 3, svc='church', note='priest'),
        P(6, 25, 'left', OLDMAN, 4, note='village elder by the pond'),
        P(12, 11, 'left', WOMAN, 5, note='wife at the well'),
        P(8, 12, 'right', BOY, 6, note='boy by the church'),
        P(18, 26, 'up', MAN, 7, note='farmer'),
        P(15, 11, 'left', GIRL, 8, note='girl by the green'),
        P(1, 5, 'right', OLDWOMAN, 9, note='granny by the cellar hut'),
        P(9, 28, 'down', SOLDIER, 10, note='watchman at the gate'),
    ]
    return m, people


# ---------------------------------------------------------------- shrines
def shrine_rows(floor='y', tunnel='j', door=None, spring=False, lower_altar=True):
    """A shrine pair: a hall at each end of a tunnel under the sea. The top
    entry is (2, 0), the bottom one (2, 44); the tunnel is two cells wide
    (x 2-3) so that two guards can bar it at row 29; the midway chapel holds
    the stairs down (8, 22)."""
    f, t = floor, tunnel
    top = [
        "WW/WWWWWWWWW",
        "W!fff2l2ff!W",
        "Wffff---fffW",
        "Wffff---fffW",
        "W1fff---ff1W",
        "Wffff---fffW",
        "W1ffffffff1W",
        "WpffffffffpW",
        "WWvvWWWWWWWW",
    ]
    if spring:
        top[2] = "Wffff---^^fW"
        top[3] = "Wffff---~~fW"
    rows = [r.replace('f', f) for r in top]
    for y in range(9, 36):
        if 19 <= y <= 25:
            mid = {19: "oWttWWWWWWWo", 20: "oWttW!fff!Wo", 21: "oWttWfffffWo",
                   22: "oWtt/fff>fWo", 23: "oWttWfffffWo", 24: "oWttW!fff!Wo",
                   25: "oWttWWWWWWWo"}[y]
            rows.append(mid.replace('f', f).replace('t', t))
        elif y % 6 == 3:
            rows.append("o@ttWooooooo".replace('t', t))
        elif y % 6 == 0:
            rows.append("oWtt@ooooooo".replace('t', t))
        else:
            rows.append("oWttWooooooo".replace('t', t))
    if door:
        rows[30] = ("oW" + door + "WWooooooo").replace('t', t)
    bottom = [
        "WWvvWWWWWWWW",
        "WpffffffffpW",
        "W1ffffffff1W",
        "Wffff---fffW",
        "W1fff---ff1W",
        "Wffff---fffW",
        "Wffff---fffW",
        "Wffff2l2ff!W" if lower_altar else "Wffffffff2!W",
        "WW/WWWWWWWWW",
    ]
    rows += [r.replace('f', f) for r in bottom]
    assert len(rows) == 45, len(rows)
    return rows


def shrines():
    """The three shrine maps and the basement they share; the people sets of
    the pairs."""
    maps = [
        build('0030', '祠１・祠２・祠５・祠６・祠７・祠８', shrine_rows(), outside=7),
        # the way to the southern land: the thieves' key opens it
        build('0060', '祠３・祠４', shrine_rows('y', 'z', door='('), outside=7),
        build('0070', '祠９・祠１０・祠１１・祠１２', shrine_rows('y', 'i', spring=True,
                                                          lower_altar=False), outside=7),
        build('0031', '祠の地下', BASEMENT, outside=7),
    ]
    maid, keep = NUN, OLDMAN
    people = {
        4: [P(4, 3, 'down', maid, 0, note='shrine maiden'),
            P(3, 5, 'down', keep, 1, svc='question', note='shrine keeper (blessing)')],
        10: [P(4, 3, 'down', maid, 0, note='maiden of the north hall'),
             P(5, 6, 'left', keep, 1, note='keeper of the north hall'),
             P(4, 41, 'up', maid, 2, note='maiden of the south hall'),
             P(5, 38, 'left', keep, 1, note='keeper of the south hall')],
        14: [P(4, 3, 'down', maid, 0, note='shrine maiden'),
             P(5, 6, 'left', keep, 1, note='shrine keeper'),
             P(2, 29, 'down', SOLDIER, 8, note='ルドマン guard'),
             P(3, 29, 'down', SOLDIER, 8, note='ルドマン guard')],
        23: [P(4, 3, 'down', maid, 0, note='shrine maiden'),
             P(5, 6, 'left', keep, 1, note='shrine keeper')],
        25: [P(4, 41, 'up', maid, 0, note='shrine maiden'),
             P(5, 38, 'left', keep, 1, note='shrine keeper')],
    }
    return maps, people


BASEMENT = ["JJJJJJJJJJJJ"] * 16 + [
    "JJJJJJJJJJJJ",
    "JJWWWWWWWWWJ",
    "JJW!-*-!--WJ",
    "JJW-------WJ",
    "JJW1-----1WJ",
    "JJW-------WJ",
    "JJW---l-<-WJ",
    "JJW-------WJ",
    "JJW1-----1WJ",
    "JJW!-----!WJ",
    "JJWWWWWWWWWJ",
] + ["JJJJJJJJJJJJ"] * 18




# ---------------------------------------------------------------- オルドの街
def ord_town():
    """A walled market town: the gate in the west opens on a street to the
    fountain square; inn and shops to the north, the church, the armoury and
    a storehouse locked with the thieves' key to the south, a park with a
    pond to the east."""
    inn = ["RRRRRRRRR", "BZ,,,,bbB", "B,,,,,bbB", "B,,,,,,,B", "BKKKKK,,B",
           "B,,,,,,tB", "Bu,,,,,cB", "BBBB/}BBB"]
    shop = ["RRRRRRR", "PZ#,#ZP", "P,,,,,P", "P,,,,,P", "PKKKKKP", "P,,,,,P", "Pp,,,pP",
            "PPP/{PP"]
    house1 = ["RRRRRRR", "Bbb,dDB", "Bbb,,,B", "B,,,,,B", "Bt,,,EB", "Bc,,,uB", "B,,,,,B",
              "BBB/BBB"]
    house2 = ["RRRRRRR", "B##,bDB", "B,,,b,B", "B,t,,,B", "B,c,,uB", "B,,,,,B", "Bd,,,pB",
              "BBB/BBB"]
    north = hcat('.', inn, '.', shop, '.', house1, '.', house2)
    west = [".T..T..T..", "..hhhhhh..", "..........", "::::::::::", "::::::::::",
            "::::::::::", "..........", "..hhhhhh..", ".T..T..T.."]
    square = [":::::::::::::", ":f.f:::::f.f:", ":fff:::::fff:", ":::::::::::::",
              "::::::3::::::", ":::::::::::::", ":fff:::::fff:", ":f.f:::::f.f:",
              ":::::::::::::"]
    park = ["T.T..T.T.", ".^^^^^..T", ".~~~~~.T.", ".~~~~~...", "...f.f...", "T..f.f..T",
            "..T...T..", "T...T...T", "........."]
    middle = hcat(west, ':', square, ':', park)
    armoury = ["RRRRRRRR", "BH,,,XXB", "B,,,,,,B", "BKKKKK,B", "B,,,,,,B", "Bp,,,,uB",
               "BBB/[BBB"]
    church = ["UUUUUUUUUUUUU", "W!---!l!---!W", "S-----------S", "W-nn-----nn-W",
              "S-nn-----nn-S", "W-----------W", "WWWWWW/WWWWWW"]
    store = ["RRRRRRR", "LXuHudL", "L,,,,,L", "LH,,,XL", "Lu,,,dL", "L,,,,,L", "LLL(LLL"]
    south = hcat('.', armoury, '.', ':', church, ':', '.', store, '.')
    body = north + [':' * 34] + middle + south + [':' * 34]
    rows = ['W' * 36] + hcat('W', body, 'W') + ['W' * 36]
    for y in (13, 14, 15):
        rows[y] = ':' + rows[y][1:]
    m = build('0040', 'オルドの街', rows, outside=1)
    people = [
        P(6, 4, 'down', INNKEEPER, 0, svc='inn', price=10, note='inn keeper'),
        P(15, 4, 'down', MERCHANT, 1, shop=2, svc='shop', note='item shop 2'),
        P(5, 21, 'down', MERCHANT, 2, shop=3, svc='shop', note='weapon shop 3'),
        P(18, 21, 'down', PRIEST, 3, svc='church', note='priest'),
        P(8, 13, 'left', MAN, 4, note='townsman on the main street'),
        P(26, 24, 'right', WOMAN, 5, note='townswoman by the locked storehouse'),
        P(27, 14, 'left', OLDMAN, 6, note='old man by the pond'),
        P(15, 17, 'up', GIRL, 7, note='girl in the square'),
        P(1, 12, 'right', SOLDIER, 8, note='guard at the gate'),
        P(21, 14, 'left', SAILOR, 9, note='sailor at the fountain'),
    ]
    return m, people


# ---------------------------------------------------------------- ハラハラの街
def harahara():
    """The theatre town of the south: palms and brick squares; the theatre
    takes the south-east, its stairs (33, 26) lead to the hall upstairs."""
    inn = ["RRRRRRRRR", "BZ,,,,bbB", "B,,,,,bbB", "BKKKK,,,B", "B,,,,,,tB", "Bu,,,,,cB",
           "B,,,,,,,B", "BBB/}BBBB"]
    house_a = ["RRRRR", "Bb,dB", "Bb,,B", "B,,,B", "Bt,uB", "Bc,,B", "B,,,B", "BB/BB"]
    shop = ["UUUUUUU", "PZ#,#ZP", "P,,,,,P", "PKKKKKP", "P,,,,,P", "Pp,,,pP", "P,,,,,P",
            "PPP/{PP"]
    house_b = ["RRRRR", "Bd,bB", "B,,bB", "B,,,B", "Bu,tB", "B,,cB", "B,,,B", "BB/BB"]
    band_a = hcat('.', inn, '.', house_a, fill(5, 8, ';'), shop, '.', house_b)
    armoury = ["RRRRRRR", "BH,,,XB", "B,,,,,B", "BKKKKKB", "B,,,,,B", "Bp,,,,B", "B,,,,,B",
               "BBB/[BB"]
    church = ["UUUUUUU", "W!-l-!W", "S-----S", "W-----W", "Wn---nW", "Wn---nW", "W-----W",
              "WWW/WWW"]
    plaza = [";;;;;;;;;;;", ";f;;;;;;;f;", ";;;;;;;;;;;", ";;;;;3;;;;;", ";;;;;;;;;;;",
             ";f;;;;;;;f;", ";;;;;;;;;;;", ";;;;;;;;;;;"]
    garden = [".Y...Y.", ".......", "Y.fff.Y", "..f.f..", "Y.fff.Y", ".......", ".Y...Y.",
              "......."]
    band_c = hcat('.', armoury, '.', church, plaza, garden)
    house_c = [".......", "LLL/LLL", "Lu,,,bL", "L,,,,bL", "Lt,,,,L", "Lc,,,dL", "LLLLLLL",
               ".T...T.", ".......", "......."]
    house_d = [".......", "PPP/PPP", "Pd,,,DP", "P,,,,,P", "Pb,t,,P", "Pb,c,uP", "PPPPPPP",
               "..T.T..", ".......", "......."]
    palms = ["....", ".Y..", "....", "..Y.", "....", ".Y..", "....", "..Y.", "....", "...."]
    theatre = ["BBBBBB//BBBBBB", "B1++++++++++1B", "Bp++++++++++pB", "B++++++++++++B",
               "B1++++++++++1B", "B++++++++++++B", "BZ++++++++++DB", "B+++++++++++<B",
               "B++++++++++++B", "BBBBBBBBBBBBBB"]
    band_d = hcat('.', house_c, '.', house_d, palms, theatre)
    body = band_a + [';' * 34] + band_c + [';' * 34] + band_d
    rows = ['Y' * 18 + ';;;' + 'Y' * 15] + hcat('Y', body, 'Y') + ['Y' * 36]
    m = build('0080', 'ハラハラの街', rows, outside=1)
    people = [
        P(5, 3, 'down', INNKEEPER, 0, svc='inn', price=15, note='inn keeper'),
        P(25, 3, 'down', MERCHANT, 1, shop=4, svc='shop', note='item shop 4'),
        P(5, 12, 'down', MERCHANT, 2, shop=5, svc='shop', note='weapon shop 5'),
        P(13, 12, 'down', PRIEST, 3, svc='church', note='priest'),
        P(30, 23, 'left', DANCER, 4, note='dancer in the theatre lobby'),
        P(20, 15, 'right', MAN, 5, note='man in the square'),
        P(18, 22, 'down', OLDWOMAN, 6, note='old woman among the palms'),
        P(31, 13, 'left', BOY, 7, note='boy in the garden'),
        P(21, 2, 'left', SAILOR, 8, note='traveller by the gate'),
    ]
    return m, people


def harahara_hall():
    """The theatre hall upstairs: the stage in the north-east, the dressing
    room in the north-west, the audience in rows facing the stage."""
    dressing = ["Pd,dD,uZP", "P,,,,,,,P", "Pp,t,,,uP", "P,,c,,,,P", "Pd,,,,,pP", "PPPP/PPPP"]
    corridor = ["p" + "+" * 12 + "p"] + ["+" * 14] * 4 + ["p" + "+" * 12 + "p"]
    stage = ["1mmmmmmmmm1", "mmmmmmmmmmm", "mmmmmmmmmmm", "mmmmmmmmmmm", "1mmmmmmmmm1",
             "vvvvvvvvvvv"]
    top = hcat(dressing, corridor, stage)
    seats = [(x, y) for y in (10, 12, 14, 16, 18, 20) for x in range(19, 34, 2)]
    taken = [seats[(i * 5) % len(seats)] for i in range(26)]
    hall = []
    for y in range(7, 29):
        side = '!' if y % 4 == 0 else '+'
        row = list(side + '+' * 32 + side)
        for (x, yy) in seats:
            if yy == y and (x, y) not in taken:
                row[x - 1] = 'c'
        if y == 26:
            row[32] = '>'
        if y in (9, 15, 21):
            row[3] = row[12] = 'p'
        if y in (12, 18, 24):           # the lounge: tables with chairs
            for x in (5, 10) if y != 24 else (5, 10, 15):
                row[x - 2], row[x - 1], row[x] = 'c', 't', 'c'
        if y == 27:
            row[1:8] = list('ZZ#ZZ#Z')
        hall.append(''.join(row))
    rows = ['B' * 36] + hcat('B', top + hall, 'B') + ['B' * 36]
    m = build('0081', 'ハラハラの街２Ｆ', rows, outside=7)
    people = [P(29, 3, 'down', MANYA, 0, note='マーニャ on stage'),
              P(20, 8, 'right', MAN, 1, note='theatre manager')]
    sprites = [MAN, WOMAN, OLDMAN, BOY, GIRL, SAILOR, SOLDIER, DANCER]
    lines = [6, 7, 8, 9]
    for i, (x, y) in enumerate(taken):
        people.append(P(x, y, 'up', sprites[i % len(sprites)], lines[i % 4], note='audience'))
    return m, people


# ---------------------------------------------------------------- サビ村
def sabi():
    """ミネア's village: log houses, a well and a pond, fields by the gate and
    the fortune teller's tent in the north-east."""
    inn = ["RRRRRRRRR", "LZ,,,,bbL", "L,,,,,bbL", "LKKKK,,,L", "L,,,,,,tL", "Lu,,,,,cL",
           "L,,,,,,,L", "LLL/}LLLL"]
    garden = ["..T..T.rrr", "T......rrr", "...4...rrr", "T......rrr", "..T..T.rrr",
              ".......rrr", "T..T...rrr", ".......rrr"]
    tent = ["UUUUUUU", "P!-*-!P", "P-----P", "Pt---tP", "P-----P", "Pu---pP", "PPP/PPP",
            "...r..."]
    top = hcat('.', inn, garden, tent, '.')
    shop = ["RRRRRRR", "LZ#,#ZL", "L,,,,,L", "LKKKKKL", "L,,,,,L", "Lp,,,uL", "L,,,,,L",
            "LLL/{LL"]
    pond = [".......", ".^^^^^.", ".~~~~~.", ".~~~~~.", ".~~~~~.", "..h.h..", ".......",
            "T.....T"]
    house_a = ["RRRRRRR", "Lbb,dDL", "Lbb,,,L", "L,,,,,L", "Lt,,,uL", "Lc,,,,L", "L,,,,dL",
               "LLL/LLL"]
    middle = hcat('.', shop, '.', pond, '.', fill(3, 8, 'r'), '.', house_a)
    house_b = ["RRRRRRR", "Lb,,,uL", "Lb,t,,L", "L,,c,,L", "Ld,,,uL", "LLL/LLL", ".......",
               "..T.T..", ".......", "T.....T"]
    field = ["%%%%%%%", "IFFFFFI", "IFFFFFI", "IFFFFFI", "IFFFFFI", "%%%.%%%", ".......",
             ".......", ".......", "......."]
    barn = ["RRRRRRR", "LXH,HXL", "L,,,,,L", "LH,,,uL", "L,,,,,L", "LLL/LLL", ".......",
            "T.....T", ".......", ".T...T."]
    bottom = hcat('.', house_b, '.', field, '.', fill(3, 10, 'r'), '.', barn)
    body = top + ['r' * 28] + middle + ['r' * 28] + bottom
    rows = ['T' * 30] + hcat('T', body, 'T') + ['T' * 18 + 'rrr' + 'T' * 9]
    m = build('0090', 'サビ村', rows, outside=1)
    people = [
        P(5, 3, 'down', INNKEEPER, 0, svc='inn', price=10, note='inn keeper'),
        P(5, 12, 'down', MERCHANT, 1, shop=6, svc='shop', note='item shop 6'),
        P(24, 3, 'down', MINEA, 2, note='ミネア the fortune teller'),
        P(17, 13, 'left', OLDMAN, 6, note='elder by the pond'),
        P(21, 15, 'down', WOMAN, 7, note='woman'),
        P(12, 26, 'up', BOY, 8, note='boy by the field'),
    ]
    return m, people


# ---------------------------------------------------------------- ルドマンの街
def rudoman_town():
    """The rich man's town: marble plaza with two fountains, a garden pool,
    four shops; ルドマン's vault in the north-west opens to the magic key."""
    vault = ["UUUUUUUUUUU", "W,$$$$$$$,W", "W,,,,,,,,,W", "W,$$$$$$$,W", "W,,,,,,,,,W",
             "W2,,,,,,,2W", "W,,,,,,,,,W", "WWWWW)WWWWW"]
    inn = ["RRRRRRRRR", "BZ,,,,bbB", "B,,,,,bbB", "BKKKK,,,B", "B,,,,,,tB", "Bp,,,,,cB",
           "B,,,,,,,B", "BBB/}BBBB"]
    shop7 = ["UUUUUUU", "PZ#,#ZP", "P,,,,,P", "PKKKKKP", "P,,,,,P", "Pp,,,pP", "P,,,,,P",
             "PPP/{PP"]
    shop9 = ["UUUUUUUU", "P*Z#Z#*P", "P,,,,,,P", "PKKKKKKP", "P,,,,,,P", "Pp,,,,pP",
             "P,,,,,,P", "PPP/{PPP"]
    top = hcat('.', vault, '.', inn, '.', shop7, '.', shop9, '.')
    west = [".T.T.T.T.T.T", "............", "hhhhhhhhhhh.", ";;;;;;;;;;;;", ";;;;;;;;;;;;",
            ";;;;;;;;;;;;", "hhhhhhhhhhh.", "............", ".T.T.T.T.T.T"]
    plaza = ["mmmmmmmmmmmmmmm", "m2mmmmmmmmmmm2m", "mmmmmmmmmmmmmmm", "mmmfffmmmfffmmm",
             "mmmf3fmmmf3fmmm", "mmmfffmmmfffmmm", "mmmmmmmmmmmmmmm", "m2mmmmmmmmmmm2m",
             "mmmmmmmmmmmmmmm"]
    east = ["T.T.T.T.T.T.T", ".............", ".^^^^^^^^^^^.", ".~~~~~~~~~~~.",
            ".~~~~~~~~~~~.", ".............", ".fff.fff.fff.", ".............",
            "T.T.T.T.T.T.T"]
    middle = hcat(west, plaza, east)
    weapons = ["BBB/[BB", "B,,,,,B", "B,,,,,B", "BKKKKKB", "B,,,,,B", "BH,,,XB", "BBBBBBB",
               ".......", ".T...T."]
    arms = ["BBB/]BB", "B,,,,,B", "B,,,,,B", "BKKKKKB", "B,,,,,B", "BX,,,HB", "BBBBBBB",
            ".......", ".T...T."]
    church = ["WWWWW/WWWWW", "W---------W", "Wnn-----nnW", "S---------S", "Wnn-----nnW",
              "W---------W", "W1-------1W", "W!--2l2--!W", "WWWWWWWWWWW"]
    house_c = ["BB/BB", "B,,,B", "Bu,dB", "B,,,B", "Bb,tB", "Bb,cB", "BBBBB", ".....",
               "T...T"]
    house_d = ["BB/BB", "B,,,B", "Bd,uB", "B,,,B", "Bt,bB", "Bc,bB", "BBBBB", ".....",
               "T...T"]
    bottom = hcat('.', weapons, '.', arms, '.', church, '.', house_c, '.', house_d)
    body = top + [';' * 40] + middle + [';' * 40] + bottom
    rows = ['T' * 42] + hcat('T', body, 'T') + ['T' * 42]
    for y in (13, 14, 15):
        rows[y] = ';' + rows[y][1:]
    m = build('0100', 'ルドマンの街', rows, outside=1)
    people = [
        P(17, 3, 'down', INNKEEPER, 0, svc='inn', price=10, note='inn keeper'),
        P(27, 3, 'down', MERCHANT, 1, shop=7, svc='shop', note='item shop 7'),
        P(5, 24, 'up', MERCHANT, 2, shop=8, svc='shop', note='weapon shop 8'),
        P(35, 3, 'down', MERCHANT, 3, shop=9, svc='shop', note='rare goods 9'),
        P(11, 17, 'right', LUIDA, 6, svc='question', vis=0, note='ルイーダ after the escape'),
        P(13, 24, 'up', MERCHANT, 4, shop=10, svc='shop', note='fine arms 10'),
        P(23, 26, 'up', PRIEST, 5, svc='church', note='priest'),
        P(20, 12, 'down', SOLDIER, 9, note='ルドマン\'s steward'),
        P(32, 15, 'left', MAN, 10, note='merchant by the pool'),
        P(25, 17, 'left', WOMAN, 11, note='lady in the plaza'),
        P(15, 11, 'down', RICH, 10, note='rich man'),
        P(8, 11, 'right', GIRL, 11, note='girl in the garden'),
    ]
    return m, people


# ---------------------------------------------------------------- ルドマン城
def rudoman_castle():
    """ルドマン's castle inside a moat: the hall of his seat, the dining hall of
    the fateful dinner, the west treasury (the mirror of truth) behind the
    magic key, the east storehouse behind the thieves' key, a courtyard."""
    west_room = ["#,#,##,#,#", ",,,,,,,,,,", ",,t,,,,t,,", ",,c,,,,c,,", ",,,,,,,,,,",
                 "u,,,,,,,,p", ",,,,,,,,,,", "b,,,,,,,,b", "b,,,,,,,,b", ",,,,,,,,,,"]
    east_room = ["#,#,##,#,#", ",,,,,,,,,,", ",,t,,,,t,,", ",,c,,,,c,,", ",,,,,,,,,,",
                 "p,,,,,,,,u", ",,,,,,,,,,", "b,,,,,,,,b", "b,,,,,,,,b", ",,,,,,,,,,"]
    hall = ["2!+++++++++!2", "1+++++8+++++1", "+++++++++++++", "1+++++++++++1",
            "+++++++++++++", "1+++++++++++1", "+++++++++++++", "1+++++++++++1",
            "p+++++++++++p", "+++++++++++++"]
    wall = ["W", "@", "W", "W", "@", "W", "W", "@", "W", "W"]
    band_a = hcat(west_room, wall, hall, wall, east_room)
    doors = "WWWW/WWWWW" + "W" + "WWWWWW/WWWWWW" + "W" + "WWWWW/WWWW"
    treasury = ["WWWW)WWWWW", "W,,,,,,,,W", "W,$,$,$,$W", "W,,,,,,,,W", "W,&,$,$,,W",
                "W,,,,,,,,W", "W2,,,,,,2W", "W,,,,,,,,W", "WWWWWWWWWW"]
    dining = ["WWWWWW/WWWWWW", "Z,,,,,,,,,,,Z", ",,ccccccccc,,", ",,ttttttttt,,",
              ",,ccccccccc,,", ",,,,,,,,,,,,,", "E,,,,,,,,,,,E", ",,,,,,,,,,,,,",
              "WWWWWW/WWWWWW"]
    store = ["WWWWW(WWWW", "WX,,,,,,HW", "W,,,,,,,,W", "WH,,,,,,XW", "W,,,,,,,,W",
             "Wu,u,u,u,W", "W,,,,,,,,W", "Wu,u,u,u,W", "WWWWWWWWWW"]
    band_b = hcat(treasury, "W", dining, "W", store)
    barracks = ["WWW/WWW", "Wb,,,bW", "Wb,,,bW", "W,,t,,W", "Wu,c,uW", "W,,,,,W", "WWWWWWW",
                ".......", "......."]
    garden = [".........___.........", ".T.ffff..___..ffff.T.", "...ffff..___..ffff...",
              ".T.......___.......T.", "...hhh...___...hhh...", ".T.......___.......T.",
              "....f.f..___..f.f....", "....T....___....T....", ".........___........."]
    garden[2] = garden[2][:10] + '3' + garden[2][11:]
    kitchen = ["WWW/WWW", "WZZ,EZW", "W,,,,,W", "Wt,,,uW", "Wc,,,uW", "W,,,,,W", "WWWWWWW",
               ".......", "......."]
    band_c = hcat(barracks, garden, kitchen)
    inner = band_a + [doors, '_' * 35] + band_b + ['_' * 35] + band_c
    rows = ['T' * 41, 'T' + '~' * 39 + 'T', 'T~' + 'M' * 37 + '~T']
    rows += hcat('T~W', inner, 'W~T')
    rows += ['T~' + 'W' * 17 + '///' + 'W' * 17 + '~T',
             'T' + '~' * 18 + 'VVV' + '~' * 18 + 'T',
             'T' + '.T..T..T..T..T..T.' + '___' + '.T..T..T..T..T..T.' + 'T',
             'T' + '.' * 18 + '___' + '.' * 18 + 'T',
             'T' + '..T..T.....T..T...' + '___' + '...T..T.....T..T..' + 'T',
             'T' + '.' * 18 + '___' + '.' * 18 + 'T']
    m = build('0110', 'ルドマン城', rows, outside=1)
    people = [
        P(20, 5, 'down', RICH, 0, svc='question', note='ルドマン before his seat'),
        P(18, 7, 'right', GUARD, 10, note='hall guard'),
        P(22, 7, 'left', GUARD, 16, note='hall guard'),
        P(19, 33, 'down', GUARD, 11, note='gate guard'),
        P(21, 33, 'down', GUARD, 11, note='gate guard'),
        P(17, 21, 'up', WOMAN, 12, note='maid in the dining hall'),
        P(23, 21, 'up', MAN, 13, note='butler in the dining hall'),
        P(24, 30, 'left', OLDMAN, 14, note='gardener'),
        P(16, 30, 'right', DANCER, 15, note='hired dancer'),
    ]
    prison = [
        "JJJJJJJJJJJJJJJJJJJJJJJJ",
        "JJJJJJJJJJJJJJJJJJJJJJJJ",
        "JJJJJJJJjjjjjJJJjjjjjJJJ",
        "JJJJJJJJj!t!jJJJjHXHjJJJ",
        "JJJJJJJJjjcjjJJJjjjjjJJJ",
        "JJJJJJJJjjjjjJJJjjjjjJJJ",
        "JJJJJJJJjjjjjJJJjXjXjJJJ",
        "JJJJJJJJjjjjjJJJjjjjjJJJ",
        "JuduJjjjjjjjjjjjjjjjjjJJ",
        "JjjjJjj|jjj|jjj|jjjjjjJJ",
        "|jjj9jjjjjjjjjjjjjjjj|JJ",
        "JjjjJjjjjjjjjjjjjjjjjjJJ",
        "JdudJjjjjjjjjjjjjjjjjjJJ",
        "JJJJJJJJJJJJJJJJJJJJJJJJ",
        "JJJJJJJJJJJJJJJJJJJJJJJJ",
        "JJJJJJJJJJJJJJJJJJJJJJJJ",
    ]
    b1 = build('0111', 'ルドマン城Ｂ１', prison, outside=7)
    b1_people = [P(5, 10, 'left', LUIDA, 0, note='ルイーダ at the cell door'),
                 P(1, 10, 'right', DANCER, 1, vis=0, note='アリス through the hidden way')]
    return m, people, b1, b1_people


# ---------------------------------------------------------------- トミナの街
def tomina():
    """The harbour town: two piers in the sea to the north behind the sea
    wall, the quay, shops and a warehouse along it, the church and houses
    round a small square; the gate is in the south."""
    sea = ['o' * 39, 'o' * 39] + ['o' * 10 + 'kkk' + 'o' * 13 + 'kkk' + 'o' * 10] * 5
    sea[2] = 'o' * 10 + 'XkH' + 'o' * 13 + 'HkX' + 'o' * 10
    wall = 'W' * 10 + 'kkk' + 'W' * 13 + 'kkk' + 'W' * 10
    quay = 'T' + 'kXkHkkkkkkkkkkkkkkkkkkkkkkkkkkkkXkHkX' + 'T'
    inn = ["RRRRRRRRR", "BZ,,,,bbB", "B,,,,,bbB", "BKKKK,,,B", "B,,,,,,tB", "Bu,,,,,cB",
           "B,,,,,,,B", "BBB/}BBBB"]
    shop = ["UUUUUUU", "PZ#,#ZP", "P,,,,,P", "PKKKKKP", "P,,,,,P", "Pp,,,pP", "P,,,,,P",
            "PPP/{PP"]
    warehouse = ["RRRRRRR", "LXHXHXL", "L,,,,,L", "LH,,,uL", "L,,,,,L", "Lu,,,XL", "L,,,,,L",
                 "LLL/LLL"]
    armoury = ["RRRRRRR", "BH,,,XB", "B,,,,,B", "BKKKKKB", "B,,,,,B", "Bp,,,,B", "B,,,,,B",
               "BBB/[BB"]
    trees = [".T..", "....", "..T.", "....", ".T..", "....", "..T.", "...."]
    band1 = hcat(inn, '.', shop, '.', warehouse, '.', armoury, trees)
    church = ["UUUUUUUUUUU", "W!--2l2--!W", "S---------S", "W---------W", "Wnn-----nnW",
              "Wnn-----nnW", "W---------W", "WWWWW/WWWWW", "..........."]
    house_a = ["RRRRRRR", "Lbb,dDL", "Lbb,,,L", "L,,,,,L", "Lt,,,uL", "Lc,,,,L", "LLL/LLL",
               ".......", "T.....T"]
    square = [":::::::", ":f:::f:", ":::::::", ":::3:::", ":::::::", ":f:::f:", ":::::::",
              ":::::::", ":::::::"]
    house_b = ["RRRRRRR", "Pd,,bDP", "P,,,b,P", "P,t,,,P", "P,c,,uP", "P,,,,,P", "PPP/PPP",
               ".......", "..T.T.."]
    band2 = hcat(church, ':::', house_a, '.', square, '.', house_b)
    body = band1 + [':' * 37] + band2
    rows = sea + [wall, quay] + hcat('T', body, 'T')
    rows += ['T' + '.T..T..T..T' + ':::' + '..T..T..T..T..T..T..T..' + 'T',
             'T' + '...........' + ':::' + '.......................' + 'T',
             'T' * 12 + ':::' + 'T' * 24]
    m = build('0120', 'トミナの街', rows, outside=1)
    people = [
        P(4, 11, 'down', INNKEEPER, 0, svc='inn', price=10, note='inn keeper'),
        P(14, 11, 'down', MERCHANT, 1, shop=11, svc='shop', note='item shop 11'),
        P(30, 11, 'down', MERCHANT, 2, shop=12, svc='shop', note='weapon shop 12'),
        P(6, 20, 'down', PRIEST, 3, svc='church', note='priest'),
        P(11, 5, 'down', SAILOR, 4, note='captain of the harbour on his pier'),
        P(27, 4, 'down', MAN, 5, note='dock worker on the east pier'),
        P(20, 8, 'down', WOMAN, 6, note='sailor\'s wife on the quay'),
        P(24, 23, 'up', BOY, 8, note='boy in the square'),
    ]
    return m, people


# ---------------------------------------------------------------- サハラの街
def sahara():
    """The desert town: ビアンカ's husband's house in the north-west with its
    yard (the scene at his door), the inn and shops along the north, a palm
    pool and a market by the main street, the church and houses south."""
    husband = ["........", "PPPPPPP.", "Pbb,,DP.", "Pbb,,,P.", "P,,,,,P.", "Pt,,,uP.",
               "Pc,,,,P.", "PPP/PPP.", ".ssssss.", ".ssssss.", ".Y....Y."]
    inn = [".........", "RRRRRRRRR", "PZ,,,,bbP", "P,,,,,bbP", "PKKKK,,,P", "P,,,,,,tP",
           "Pu,,,,,cP", "P,,,,,,,P", "PPP/}PPPP", ".........", "Y.......Y"]
    shop = [".......", "UUUUUUU", "PZ#,#ZP", "P,,,,,P", "PKKKKKP", "P,,,,,P", "Pp,,,uP",
            "P,,,,,P", "PPP/{PP", ".......", "..Y.Y.."]
    house_c = [".......", "RRRRRRR", "Pbb,dDP", "Pbb,,,P", "P,,,,,P", "Pt,,,uP", "Pc,,,dP",
               "P,,,,,P", "PPP/PPP", ".......", "Y.....Y"]
    band1 = hcat(husband, '.', inn, '.', shop, '.', house_c)
    west = ['s' * 12] * 3
    middle = hcat(['s' * 12] * 5,
                  ["Y^^^^^^Y", ".~~~~~~.", "Y~~~~~~Y", ".Y....Y.", "........"],
                  ['s' * 14, "ssXssHssXssHss", 'sYsssssssssYss', "ssHssXssHssXss", 's' * 14])
    weapons = ["PPP/[PP", "P,,,,,P", "P,,,,,P", "PKKKKKP", "P,,,,,P", "PH,,,XP", "PPPPPPP",
               "sssssss", "sYsssYs"]
    church = ["WWWWW/WWWWW", "W---------W", "Wnn-----nnW", "S---------S", "Wnn-----nnW",
              "W---------W", "W1-------1W", "W!--2l2--!W", "WWWWWWWWWWW"]
    house_d = ["PPP/PPP", "Pd,,,uP", "P,,,,,P", "Pt,,,bP", "Pc,,,bP", "Pu,,,dP", "PPPPPPP",
               "sssssss", "sYsssYs"]
    house_e = ["PP/PPP", "Pd,,uP", "P,,,,P", "Pb,t,P", "Pb,c,P", "Pu,,dP", "PPPPPP", "ssssss",
               "ssYsss"]
    band3 = hcat(weapons, 's', church, 's', house_d, 's', house_e)
    body = band1 + ['s' * 34] + middle + band3
    del west
    rows = ['Y' * 36] + hcat('Y', body, 'Y') + ['Y' * 36]
    rows = [r.replace('.', 's') for r in rows]
    for y in (13, 14, 15):
        rows[y] = 's' + rows[y][1:]
    m = build('0140', 'サハラの街', rows, ground='s', outside=2)
    people = [
        P(13, 4, 'down', INNKEEPER, 0, svc='inn', price=10, note='inn keeper'),
        P(23, 4, 'down', MERCHANT, 1, shop=13, svc='shop', note='item shop 13'),
        P(4, 22, 'up', MERCHANT, 2, shop=14, svc='shop', note='weapon shop 14'),
        P(14, 24, 'up', PRIEST, 3, svc='church', note='priest'),
        P(5, 4, 'down', MAN, 4, note='ビアンカ\'s husband'),
        P(8, 10, 'left', WOMAN, 5, note='gossiping neighbour by his yard'),
        P(4, 5, 'left', DANCER, 10, vis=0, note='the husband\'s new sweetheart'),
        P(6, 10, 'up', OLDWOMAN, 12, note='the husband\'s mother in the yard'),
        P(17, 17, 'down', OLDMAN, 13, note='old man by the pool'),
        P(27, 14, 'down', DANCER, 14, note='dancer at the market'),
        P(31, 15, 'left', SAILOR, 15, note='caravan man at the market'),
        P(11, 15, 'right', GIRL, 16, note='girl on the main street'),
    ]
    return m, people


# ---------------------------------------------------------------- オアシスの村
def oasis():
    """The oasis village: the spring among palms in the west (ビアンカ waits on
    its shore), the famous inn of marble and fountains, shops to the south."""
    spring = ["............", ".Y..Y..Y..Y.", "............", "Y.^^^^^^^..Y",
              "..~~~~~~~...", ".Y~~~~~~~Y..", "..~~~~~~~...", "Y.~~~~~~~..Y",
              "...ssssss...", ".Y.......Y..", "............", "............"]
    inn = ["UUUUUUUUUUUUU", "Pbb,p,,,p,bbP", "Pbb,,,,,,,bbP", "P,,,,,,,,,,,P",
           "Pt,,,,,,,,,tP", "Pc,,,,,,,,,cP", "P,KKKKKKKKK,P", "Pmmmmmmmmmmm" + "P",
           "P2mmmmmmmmm2P", "Pm3mmmmmmm3mP", "Pmmmmmmmmmmm" + "P", "PPPPPP/}PPPPP"]
    house_f = ["RRRRRRR", "Pbb,,uP", "Pbb,,,P", "P,,t,,P", "Pd,c,,P", "P,,,,,P", "PPP/PPP"]
    east = ['.' * 11] + hcat('.', house_f, '...') + [".Y...Y...Y.", '.' * 11,
                                                      "..Y.....Y..", '.' * 11]
    band1 = hcat(spring, '.', inn, '.', east)
    street = ['.Y...Y...Y...Y...Y...Y...Y...Y...Y...Y', 's' * 38, 's' * 38, 's' * 38,
              '..Y...Y...Y.......Y...Y...Y...Y...Y...']
    pen = ["............", ".Y...Y...Y..", "............", "..%%%%%%%...", "..IgggggI...",
           "..%%%%%%%...", "............"]
    items = ["PPP/{PP", "Pu,,,,P", "P,,,,,P", "PKKKKKP", "P,,,,,P", "Pp,,,ZP", "PPPPPPP"]
    weapons = ["PPP/[PP", "P,,,,,P", "P,,,,,P", "PKKKKKP", "P,,,,,P", "PH,,,XP", "PPPPPPP"]
    house_g = ["PPP/PPP", "Pd,,,bP", "P,,,,bP", "Pt,,,,P", "Pc,,,uP", "P,,,,,P", "PPPPPPP"]
    band3 = hcat(pen, '.', items, '.', weapons, '.', house_g, '..')
    body = band1 + street + band3
    rows = ['Y' * 40] + hcat('Y', body, 'Y') + ['Y' * 40]
    for y in (14, 15, 16):
        rows[y] = rows[y][:39] + 's'
    m = build('0150', 'オアシスの村', rows, outside=2)
    people = [
        P(20, 6, 'down', INNKEEPER, 0, svc='inn', price=1000, note='keeper of the famous inn'),
        P(17, 22, 'up', MERCHANT, 1, shop=15, svc='shop', note='item shop 15'),
        P(25, 22, 'up', MERCHANT, 2, shop=16, svc='shop', note='weapon shop 16'),
        P(6, 9, 'down', BIANCA, 3, svc='question', vis=0, note='ビアンカ by the spring'),
        P(24, 13, 'down', DANCER, 6, note='dancer'),
        P(12, 13, 'down', MAN, 7, note='man'),
        P(36, 16, 'left', SAILOR, 8, note='traveller at the gate'),
        P(31, 11, 'down', WOMAN, 9, note='woman'),
        P(11, 9, 'left', OLDMAN, 10, note='old man at the spring'),
    ]
    return m, people


# ---------------------------------------------------------------- アペの村
def ape():
    """The snow village: log houses in the snow, pines, a frozen pond where
    the children skate, the church; the gate is in the west."""
    inn = ["RRRRRRRRR", "LE,,,,bbL", "L,,,,,bbL", "LKKKK,,,L", "L,,,,,,tL", "Lu,,,,,cL",
           "LLL/}LLLL"]
    items = ["RRRRRRR", "LZ#,#ZL", "L,,,,,L", "LKKKKKL", "L,,,,,L", "Lp,,,pL", "LLL/{LL"]
    weapons = ["RRRRRRR", "LH,,,XL", "L,,,,,L", "LKKKKKL", "L,,,,,L", "Lp,,,,L", "LLL/[LL"]
    house = ["RRRRRRR", "Lbb,,EL", "Lbb,,,L", "L,,,,,L", "Lt,,,uL", "Lc,,,dL", "LLL/LLL"]
    north = hcat('w', inn, 'w', items, 'w', weapons, 'ww', house, 'w')
    church = ["WWWWW/WWWWW", "W---------W", "Wnn-----nnW", "S---------S", "Wnn-----nnW",
              "W---------W", "W1-------1W", "W!--2l2--!W", "WWWWWWWWWWW"]
    pond = ["wwwwwwwww", "wAwwwwwAw", "wwiiiiiww", "wiiiiiiiw", "wiiiiiiiw", "wwiiiiiww",
            "wAwwwwwAw", "wwwwwwwww", "wwwwwwwww"]
    house_h = ["LLL/LLL", "Lb,,,uL", "Lb,t,,L", "L,,c,,L", "Ld,,,,L", "L,,,,EL", "LLLLLLL",
               "wwwwwww", "wAwwwAw"]
    well = ["wwwwww", "wAwwAw", "wwwwww", "ww4www", "wwwwww", "wAwwAw", "wwwwww", "wwwwww",
            "wwwwww"]
    south = hcat('w', church, 'w', pond, 'w', house_h, well)
    yard = ["wAwwwAwwwwAwwwwAwwwwAwwwAwwwwwAwwwAw", "w" * 36, "wwAwwwwAwwwwwAwwwwwAwwwwwwAwwwwAwwww"]
    body = north + ['w' * 36] * 5 + south + yard
    rows = ['A' * 38] + hcat('A', body, 'A') + ['A' * 38]
    for y in (9, 10, 11):
        rows[y] = 'w' + rows[y][1:]
    m = build('0180', 'アペの村', rows, ground='w', outside=1)
    people = [
        P(5, 3, 'down', INNKEEPER, 0, svc='inn', price=10, note='inn keeper'),
        P(15, 3, 'down', MERCHANT, 1, shop=17, svc='shop', note='item shop 17'),
        P(23, 3, 'down', MERCHANT, 2, shop=18, svc='shop', note='weapon shop 18'),
        P(7, 19, 'up', PRIEST, 3, svc='church', note='priest'),
        P(32, 17, 'left', OLDMAN, 4, note='elder by the well'),
        P(18, 10, 'down', WOMAN, 5, note='woman on the street'),
        P(18, 16, 'down', BOY, 6, note='boy skating on the pond'),
    ]
    return m, people


# ---------------------------------------------------------------- サントハイムの街
def santohaim_town():
    """The royal town: stone houses under blue roofs, two canals crossed by
    bridges, the fenced training yard where アリーナ spars in disguise."""
    inn = ["UUUUUUUUU", "WZ,,,,bbW", "W,,,,,bbW", "WKKKK,,,W", "W,,,,,,tW", "Wu,,,,,cW",
           "W,,,,,,,W", "WNW/}WNWW"]
    items = ["UUUUUUU", "WZ#,#ZW", "W,,,,,W", "WKKKKKW", "W,,,,,W", "Wu,,,pW", "W,,,,,W",
             "WWW/{WW"]
    house1 = ["RRRRRRR", "Wbb,dDW", "Wbb,,,W", "W,,,,,W", "Wt,,,uW", "Wc,,,,W", "W,,,,,W",
              "WWW/WWW"]
    house2 = ["RRRRRRR", "W##,bDW", "W,,,b,W", "W,t,,,W", "W,c,,uW", "W,,,,,W", "Wd,,,pW",
              "WWW/WWW"]
    garden = ["..T..", ".....", "T...T", ".....", "..f..", ".fff.", "..f..", "....."]
    north = hcat(inn, '.', items, '.', house1, '.', house2, garden)
    canal = '~' * 4 + 'V' + '~' * 14 + 'V' + '~' * 12 + 'V' + '~' * 5
    west = [".T..T..T..T..T..T...", ';' * 20, ';' * 20, ';' * 20, ".T..T..T..T..T..T..."]
    yard = ["%%%%%%%%%%%%%", "ssssssssssssI", "ssusssssssusI", "ssssssssssssI",
            "%%%%%%%%%%%%%"]
    east = ["T...T", ".....", "..4..", ".....", "T...T"]
    middle = hcat(west, yard, east)
    church = ["WWWWW/WWWWW", "W---------W", "Wnn-----nnW", "S---------S", "Wnn-----nnW",
              "W---------W", "W1-------1W", "W!--2l2-u!W", "WWWWWWWWWWW"]
    weapons = ["WWW/[WW", "W,,,,,W", "W,,,,,W", "WKKKKKW", "W,,,,,W", "WH,,,XW", "WWWWWWW",
               ".......", "..T.T.."]
    house3 = ["WWW/WWW", "Wd,,,uW", "W,,,,,W", "Wt,,,bW", "Wc,,,bW", "Wu,,,,W", "WWWWWWW",
              ".......", "T.....T"]
    house4 = ["WWW/WWW", "Wu,,,dW", "W,,,,,W", "Wb,t,,W", "Wb,c,,W", "Wd,,,pW", "WWWWWWW",
              ".......", "..T.T.."]
    corner = ["...", "T..", "...", "..T", "...", "T..", "...", "..T", "..."]
    south = hcat(church, '.', weapons, '.', house3, '.', house4, corner)
    body = north + [';' * 38, canal, ';' * 38] + middle + [';' * 38, canal, ';' * 38] + south
    rows = ['T' * 40] + hcat('T', body, 'T') + ['T' * 40]
    for y in (13, 14, 15):
        rows[y] = ';' + rows[y][1:]
    m = build('0200', 'サントハイムの街', rows, outside=1)
    people = [
        P(4, 3, 'down', INNKEEPER, 0, svc='inn', price=10, note='inn keeper'),
        P(14, 3, 'down', MERCHANT, 1, shop=19, svc='shop', note='item shop 19'),
        P(16, 24, 'up', MERCHANT, 2, shop=20, svc='shop', note='weapon shop 20'),
        P(6, 26, 'up', PRIEST, 3, svc='church', note='priest'),
        P(27, 14, 'down', ARINA, 4, svc='question', note='アリーナ in disguise in the yard'),
        P(3, 12, 'right', GUARD, 7, vis=0, note='castle messenger'),
        P(7, 12, 'down', SAGE, 8, vis=0, note='court minister'),
        P(12, 16, 'up', MAN, 10, note='townsman'),
        P(10, 11, 'down', WOMAN, 11, note='townswoman on the canal walk'),
        P(36, 13, 'down', OLDMAN, 12, note='old man by the well'),
        P(24, 13, 'right', BOY, 13, note='boy watching the sparring'),
        P(20, 17, 'down', GIRL, 14, note='girl'),
        P(30, 13, 'left', SOLDIER, 15, note='soldier in the yard'),
        P(2, 15, 'right', SAILOR, 16, note='traveller at the gate'),
    ]
    return m, people


# ---------------------------------------------------------------- サントハイム城
def santohaim_castle():
    """The castle: library, chapel and the royal stairs to the north, the
    great hall between the barracks and the kitchen, the royal vault behind
    the last key; upstairs the throne room and the treasury of 飛空石 behind
    the magic key."""
    library = ["###,#,###", "d,,,,,,,u", ",t,,,,,t,", ",c,,,,,c,", ",,,,,,,,,", "u,,,,,,,d",
               ",,,,,,,,,", "#,,,,,,,#", "#,,,,,,,#", ",,,,,,,,,"]
    chapel = ["!----2l2----!", "-------------", "-------------", "-nn-------nn-",
              "-------------", "-nn-------nn-", "-------------", "1-----------1",
              "-------------", "u-----------d"]
    stairs = ["_________", "_________", "__<______", "_________", "1_______1", "_________",
              "u_______u", "_________", "1_______1", "_________"]
    north = hcat(library, 'W', chapel, 'W', stairs)
    doors = "WWWW/WWWW" + "W" + "WWWWWW/WWWWWW" + "W" + "WWWW/WWWW"
    barracks = ["WWWW/WWWW", "Wb,,,,,bW", "Wb,,,,,bW", "W,,,t,,,W", "Wu,,c,,uW", "WX,,,,,HW",
                "WWWWWWWWW", "_________", "WWWW9WWWW", "W,,,,,,,W", "W,$,$,$,W", "W,,,,,,,W",
                "W,$,$,$,W", "W,,,,,,,W", "W,$,$,$,W", "W,,,,,,,W", "WWWWWWWWW"]
    hall = ["WWWWWW/WWWWWW"] + ["1+++++++++++1" if k % 3 == 0 else "+++++++++++++"
                             for k in range(16)]
    hall[3] = "p+++++++++++p"
    hall[7] = "+" * 13
    kitchen = ["WWWW/WWWW", "WZZ,,,EZW", "W,,,,,,,W", "Wt,,,,,tW", "Wc,,,,,uW", "WX,,,,,HW",
               "WWWWWWWWW", "_________", "WWWW/WWWW", "Wbb,,,bbW", "Wbb,,,bbW", "W,,,,,,,W",
               "Wu,t,t,dW", "W,,c,c,,W", "W,,,,,,,W", "Wd,,,,,uW", "WWWWWWWWW"]
    wall = ['W'] * 17
    wall[7] = '/'
    middle = hcat(barracks, wall, hall, wall, kitchen)
    court = ['.' * 15 + '___' + '.' * 15] * 2
    court[0] = '.T..f.f..T.....___.....T..f.f..T.'[:15] + '___' + '.T..f.f..T.....'
    inner = north + [doors, '_' * 33] + middle + court
    rows = ['T' * 41, 'T' + '.' * 39 + 'T', 'T..' + 'M' * 35 + '..T']
    rows += hcat('T..W', inner, 'W..T')
    rows += ['T..' + 'W' * 16 + '///' + 'W' * 16 + '..T']
    rows += ['T' + '.T..T..T..T..T..T.' + '___' + '.T..T..T..T..T..T.' + 'T',
             'T' + '.' * 18 + '___' + '.' * 18 + 'T',
             'T' + '..T..T.....T..T...' + '___' + '...T..T.....T..T..' + 'T',
             'T' + '.' * 18 + '___' + '.' * 18 + 'T',
             'T' + '.T..T..T..T..T..T.' + '___' + '.T..T..T..T..T..T.' + 'T']
    m = build('0220', 'サントハイム城', rows, outside=1)
    people = [
        P(16, 18, 'down', GUARD, 0, note='knight of the great hall'),
        P(24, 18, 'down', GUARD, 0, note='knight of the great hall'),
        P(20, 20, 'down', SOLDIER, 0, note='captain'),
        P(19, 33, 'down', GUARD, 4, note='gate guard'),
        P(15, 25, 'right', WOMAN, 5, note='lady in waiting'),
        P(25, 25, 'left', SAGE, 6, note='court scholar'),
        P(26, 30, 'up', OLDMAN, 8, note='old servant'),
    ]
    up = ['W' * 41]
    up.append('WWWW' + '2,,,,,,,2' + 'W' + '+!++++8++++!+' + 'W' + '_' * 9 + 'WWWW')
    up.append('WWWW' + ',,,,,,,,,' + 'W' + '1+++++++++++1' + 'W' + '_' * 9 + 'WWWW')
    up.append('WWWW' + ',,$,,,&,,' + 'W' + '+' * 13 + 'W' + '_' * 9 + 'WWWW')
    up.append('WWWW' + ',,,,,,,,,' + 'W' + '1+++++++++++1' + 'W' + '_' * 9 + 'WWWW')
    up.append('WWWW' + '2,,,,,,,2' + 'W' + '+' * 13 + 'W' + '__>______' + 'WWWW')
    up.append('WWWW' + 'WWWW)WWWW' + 'W' + '+' * 13 + 'W' + 'WWWW/WWWW' + 'WWWW')
    up.append('WWWW' + '_' * 9 + 'W' + '1+++++++++++1' + 'W' + '_' * 9 + 'WWWW')
    up.append('WWWW' + '_' * 9 + '/' + '+' * 13 + '/' + '_' * 9 + 'WWWW')
    up.append('WWWW' + '_' * 9 + 'W' + '1+++++++++++1' + 'W' + '_' * 9 + 'WWWW')
    up.append('WWWW' + 'p_______p' + 'W' + 'p+++++++++++p' + 'W' + 'p_______p' + 'WWWW')
    up += ['W' * 41]
    top = build('0221', 'サントハイム城２Ｆ', up, outside=7)
    top_people = [P(20, 2, 'down', KING, 1, note='the king (an impostor at first)'),
                  P(22, 4, 'left', SAGE, 10, note='court minister')]
    return m, people, top, top_people


# ---------------------------------------------------------------- houses
def small_houses():
    """The shrine on Lake Oman, the wedding church, the Sid brothers' workshop."""
    side_l = ["~~", "~~", "~.", "..", "T.", "..", "..", "T.", "..", "..", ".."]
    side_r = ["~~", "~~", ".~", "..", ".T", "..", "..", ".T", "..", "..", ".."]
    lake = ["WWWWWWWWWWW", "W!yy*y*yy!W", "WuyyylyyyuW", "W1yyyyyyy1W", "WyyyyyyyyyW",
            "WyyyyyyyyyW", "Wuyyy-yyyuW", "W1yyy-yyy1W", "Wuyyy-yyyuW", "Wpyyy-yyypW",
            "WWWWW/WWWWW"]
    rows = ['~' * 15] + hcat(side_l, lake, side_r) + \
        ["..T..f.e.f..T..", ".T.....e.....T.", "TTTTTT.e.TTTTTT"]
    lake_m = build('0160', 'オマン湖の祠', rows, outside=1)
    lake_p = [P(6, 5, 'down', NUN, 0, note='lake priestess'),
              P(8, 5, 'down', SAGE, 1, note='lake hermit')]
    chapel = ["UUUUUUUUUUUUU", "WS!---*---!SW", "W-----l-----W", "W1---------1W",
              "W-----------W", "Wnnn-----nnnW", "W-----------W", "Wnnn-----nnnW",
              "W-----------W", "Wp---------pW", "WWWWWW/WWWWWW"]
    rows = ['T' * 15] + hcat(['f', '"', 'T', '"', 'f', '"', 'T', '"', 'f', '"', '"'], chapel,
                             ['f', '"', 'T', '"', 'f', '"', 'T', '"', 'f', '"', '"'])
    rows += ['ff"""""e"""""ff', 'T"f"f""e""f"f"T', 'TTTTTT"e"TTTTTT']
    church_m = build('0185', '教会', rows, outside=1)
    church_p = [P(7, 4, 'down', PRIEST, 0, svc='wedding', note='priest of the wedding church')]
    shop = ["RRRRRRRRRRRRR", "L##,uE,dHXH,L", "L,,,,,,,,,,,L", "Lt,,,t,,,,,uL",
            "Lc,,,c,,,,,,L", "L,,,,,,,,,,,L", "Lu,,,,,,,,,dL", "L,,,HH,HH,,,L",
            "Lbb,,u,d,,bbL", "Lbb,,,,,,,bbL", "LLLLLL/LLLLLL"]
    rows = ['T' * 15] + hcat(['T', '.', '.', 'T', '.', '.', 'X', 'H', '.', 'T', '.'], shop,
                             ['T', '.', 'H', 'X', '.', '.', 'T', '.', '.', '.', 'T'])
    rows += ['..X.H..r..HX...', '.T.....r.....T.', 'TTTTTT.r.TTTTTT']
    sid_m = build('0230', 'シド兄弟の家', rows, outside=1)
    sid_p = [P(5, 6, 'down', OLDMAN, 0, note='シド the elder brother'),
             P(9, 6, 'down', MAN, 1, note='シド the younger brother')]
    return [(lake_m, 19, lake_p), (church_m, 22, church_p), (sid_m, 29, sid_p)]


# ---------------------------------------------------------------- アジト
def hideout():
    """The hideout under the cellar hut: the keeper's corner behind her counter
    (the hero is brought back in front of it, (2, 7)), the long hall, and the
    heroines' rooms above and below it; the bars on the doors are lifted by
    the story rules. The stairs (2, 15) lead up to the hut."""
    def rooms(top):
        cell = ["ub,,u", ",b,t,", ",,,,,", ",,,,,", ",,,,,"] if top else \
               ["d,,,u", ",,,,,", ",,,b,", ",,,b,"]
        return hcat(cell, 'W', cell, 'W', cell, 'W', cell)
    top = hcat(["Z,X", ",,,", "X,,", ",,,", ",,,"], 'W', rooms(True), 'WW')
    bottom = hcat([",,,", ",,,", ",,,", ",,,"], 'W', rooms(False), 'WW')
    rows = ['W' * 30] + hcat('W', top, '') + \
        ["WWKWWWW|WWEWW|WWWWW|WWWWW|WWWW",
         "W" + "+" * 15 + "p" + "+" * 10 + "$$" + "W",
         "W" + "+" * 28 + "W",
         "W" + "++++p" + "+" * 16 + "p" + "+" * 5 + "u" + "W",
         "W,,,WWW|WWWWW|WWWWW|WWWWW/WWWW"] + hcat('W', bottom, '') + \
        ["W,<," + "W" * 26, 'W' * 30]
    m = build('0011', 'アジト', rows, ground=',', outside=7)
    heroines = [MARISA, MINEA, MANYA, LUIDA, BIANCA, LULU, ARINA, PISAKO]
    spots = [(7, 3), (13, 3), (19, 3), (25, 3), (7, 13), (13, 13), (19, 13), (25, 13)]
    names = ['マリサ', 'ミネア', 'マーニャ', 'ルイーダ', 'ビアンカ', 'ルル', 'アリーナ', 'ピサコ']
    ppl = [P(10, 8, 'down', OLDMAN, 0, note='old adventurer'),
           P(20, 8, 'down', BOY, 1, note='errand boy'),
           P(2, 5, 'down', LUIDA, 2, svc='hideout', note='keeper ルイーダ')]
    for r in range(8):
        x, y = spots[r]
        if r < 7:
            ppl.append(P(x, y, 'down', heroines[r], 10 + 3 * r, svc='question', vis=0,
                         note=f'{names[r]} standing'))
        else:
            ppl.append(P(x, y, 'down', heroines[r], 47, vis=0, note=f'{names[r]} standing'))
    ppl.append(P(2, 5, 'down', DANCER, 7, svc='hideout', vis=0, note='keeper アリス'))
    for r in range(8):
        x, y = spots[r]
        ppl.append(P(x, y, 'down', DOWNED, 37, vis=0, note=f'{names[r]} lying'))
    return m, ppl
