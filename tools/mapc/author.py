#!/usr/bin/env python3
"""Draft the map sources and the people sets.

    author.py [ROOT]

Writes content/maps/NNNN.txt for every map and content/world/people_sets.txt.
Layouts are laid out here with a few helpers (mapkit, author_places,
author_dungeons, author_world) from fixed seeds, so a run always produces the
same files. The written sources are what the map compiler and the game read;
change a layout here and rerun, then review it with render.py and validate.py.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from mapkit import Canvas, Rng  # noqa: E402
from author_places import *  # noqa: E402,F401,F403
from author_dungeons import floor_map  # noqa: E402
import author_world  # noqa: E402
import author_towns  # noqa: E402
import author_caves  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
MAPS = {}     # num -> Canvas
PEOPLE = {}   # set -> list of person dicts


def P(col, row, face, sprite, dlg, shop=0, svc='talk', price=0, vis=1, note=''):
    return dict(col=col, row=row, face=face, sprite=sprite, dlg=dlg, shop=shop,
                svc=svc, price=price, vis=vis, note=note)


def add(m):
    MAPS[m.num] = m
    return m


# ---------------------------------------------------------------- villages

def quail_village():
    m, PEOPLE[1] = author_towns.quail()
    add(m)


def quail_village_old():
    m = Canvas('0010', 'クエール村', 24, 30, ground='.', outside=1)
    m.border('T', gaps=[(6, 29), (7, 29), (8, 29), (9, 29)])
    m.fill(7, 8, 8, 29, 'j')
    m.fill(2, 8, 21, 9, 'j')
    m.fill(2, 15, 21, 16, 'j')
    m.ring(0, 0, 4, 3, 'K', ',')          # cellar hut over the hideout
    m.tile(2, 3, '/')
    m.over(2, 1, '>')
    m.fill(2, 4, 2, 7, 'j')
    inn = service_building(m, 7, 3, 7, INN, ']')
    item = service_building(m, 15, 3, 7, SHOP, '[')
    church = service_building(m, 0, 10, 7, CHURCH, None, wall='N')
    weapon = service_building(m, 15, 10, 7, SHOP, '{')
    m.over(11, 12, 'O')
    n = house(m, 0, 17, 7, 6, ['u', 'd', 'd', 'u', 'u'])
    n += house(m, 15, 17, 7, 6, ['d', 'u', 'u', 'd', 'u'])
    n += house(m, 10, 17, 5, 6, ['u', 'u', 'd', 'u'])
    m.over(1, 25, 'u')
    m.over(3, 25, 'u')
    assert n == 14, n
    m.fill(14, 24, 21, 27, 't')
    m.ofill(13, 24, 13, 27, ':')
    m.over(2, 27, 'h'); m.over(4, 27, 'h')
    apply_signs(m)
    add(m)
    PEOPLE[1] = [
        P(inn, 4, 'down', INNKEEPER, 0, svc='inn', price=5, note='inn keeper'),
        P(item, 4, 'down', MERCHANT, 1, shop=0, svc='shop', note='item shop 0'),
        P(weapon, 11, 'down', MERCHANT, 2, shop=1, svc='shop', note='weapon shop 1'),
        P(church, 11, 'down', PRIEST, 3, svc='church', note='priest'),
        P(9, 26, 'left', OLDMAN, 4, note='village elder'),
        P(12, 9, 'down', WOMAN, 5, note='well-side wife'),
        P(5, 16, 'right', BOY, 6, note='boy'),
        P(18, 26, 'up', MAN, 7, note='farmer'),
        P(20, 15, 'left', GIRL, 8, note='girl'),
        P(3, 6, 'down', OLDWOMAN, 9, note='granny by the cellar'),
        P(12, 14, 'down', SOLDIER, 10, note='watchman'),
    ]


def hideout():
    rows = [
        'HHHHHHHHHHHHHHHHHHHHHHHHHHHHHH',
        'H,,,H,,,,,H,,,,,H,,,,,H,,,,,HH',
        'H,,,H,,,,,H,,,,,H,,,,,H,,,,,HH',
        'H,,,H,,,,,H,,,,,H,,,,,H,,,,,HH',
        'H,,,H,,,,,H,,,,,H,,,,,H,,,,,HH',
        'H,,,H,,,,,H,,,,,H,,,,,H,,,,,HH',
        'HH,HHHH/HHHHH/HHHHH/HHHHH/HHHH',
        'H++++++++++++++++++++++++++++H',
        'H++++++++++++++++++++++++++++H',
        'H++++++++++++++++++++++++++++H',
        'H,,,HHH/HHHHH/HHHHH/HHHHH/HHHH',
        'H,,,H,,,,,H,,,,,H,,,,,H,,,,,HH',
        'H,,,H,,,,,H,,,,,H,,,,,H,,,,,HH',
        'H,,,H,,,,,H,,,,,H,,,,,H,,,,,HH',
        'H,,,H,,,,,H,,,,,H,,,,,H,,,,,HH',
        'H,,,HHHHHHHHHHHHHHHHHHHHHHHHHH',
        'HHHHHHHHHHHHHHHHHHHHHHHHHHHHHH',
    ]
    m = Canvas('0011', 'アジト', 30, 17, ground='H', outside=7)
    m.stamp(0, 0, rows)
    m.over(2, 6, 'k')
    for (x, y) in [(7, 6), (13, 6), (19, 6), (25, 6), (7, 10), (13, 10), (19, 10)]:
        m.over(x, y, 'I')          # bars, lifted by the story rules
    m.over(2, 15, '<')
    m.over(1, 1, '%'); m.over(3, 1, '0'); m.over(1, 3, '0')
    # rooms: bed, table; heroine r stands at (col, 3) or (col, 13)
    for cx in (7, 13, 19, 25):
        m.over(cx - 1, 1, 'b'); m.over(cx - 1, 2, 'B'); m.over(cx + 1, 2, 't')
        m.over(cx - 2, 1, 'u' if cx % 2 else 'd'); m.over(cx + 2, 1, 'u')
        m.over(cx + 1, 13, 'b'); m.over(cx + 1, 14, 'B')
        m.over(cx - 2, 11, 'd'); m.over(cx + 2, 11, 'u')
    m.over(27, 7, 'c'); m.over(28, 7, 'c'); m.over(28, 9, 'u')
    m.over(5, 9, 'p'); m.over(16, 7, 'p'); m.over(22, 9, 'p')
    add(m)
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
    PEOPLE[2] = ppl


def south_cave():
    # big single-floor cave; the entry is at (58, 60)
    pts = [(58, 60), (56, 58), (20, 20), (40, 40), (10, 55), (45, 12)]
    m = floor_map('0020', '南の洞窟', 62, 63, pts, 7, 20, floor='a', wall='C',
                  rooms=8)
    m.over(56, 58, '<')          # the way back up
    m.over(20, 19, '.')
    add(m)
    PEOPLE[3] = [P(20, 20, 'down', MARISA, 0, svc='question', note='マリサ')]


def shrine_pair(num, title, people_set, ppl, treasure=0, basement=True, seed=1, door=None):
    """A shrine map 45 rows tall: top entry (2,0), bottom entry (2,44).
    door: a locked door narrows the tunnel below the midway hall."""
    m = Canvas(num, title, 12, 45, ground='N', outside=7)
    # top hall rows 0-8, tunnel rows 9-35, bottom hall rows 36-44
    m.fill(1, 0, 6, 8, 'y')
    m.fill(1, 36, 6, 44, 'y')
    m.fill(2, 9, 3, 35, 'l')
    m.fill(1, 20, 9, 24, 'y')      # midway hall with the way down
    m.tile(0, 0, 'N'); m.tile(7, 0, 'N')
    m.over(1, 1, 'l'); m.over(6, 1, 'l'); m.over(6, 40, 'l'); m.over(6, 37, 'l')
    m.over(8, 22, '>')
    m.over(6, 21, '&'); m.over(6, 23, '&')
    if door:
        m.tile(3, 30, 'N')
        m.over(2, 30, door)
    add(m)
    if people_set is not None:
        PEOPLE[people_set] = ppl
    return m


def shrine_basement():
    m = Canvas('0031', '祠の地下', 12, 45, ground='N', outside=7)
    m.fill(3, 18, 9, 26, 'y')
    m.over(8, 22, '<')
    m.over(4, 19, '$'); m.over(8, 19, '$'); m.over(4, 25, 'l'); m.over(8, 25, 'l')
    m.over(6, 19, 'a')
    add(m)


def shrines():
    maps, ppl = author_towns.shrines()
    for m in maps:
        add(m)
    PEOPLE.update(ppl)


def shrines_old():
    MAID, KEEP = NUN, OLDMAN
    shrine_pair('0030', '祠１・祠２・祠５・祠６・祠７・祠８', None, None)
    # the way to the southern land needs the thieves' key
    shrine_pair('0060', '祠３・祠４', None, None, door='(')
    shrine_pair('0070', '祠９・祠１０・祠１１・祠１２', None, None)
    # shared people sets; positions follow the story rules
    PEOPLE[4] = [P(4, 3, 'down', MAID, 0, note='shrine maiden'),
                 P(3, 5, 'down', KEEP, 1, svc='question', note='shrine keeper (blessing)')]
    PEOPLE[10] = [P(4, 3, 'down', MAID, 0, note='maiden of the north hall'),
                  P(5, 6, 'left', KEEP, 1, note='keeper of the north hall'),
                  P(4, 41, 'up', MAID, 2, note='maiden of the south hall'),
                  P(5, 38, 'left', KEEP, 1, note='keeper of the south hall')]
    PEOPLE[14] = [P(4, 3, 'down', MAID, 0, note='shrine maiden'),
                  P(5, 6, 'left', KEEP, 1, note='shrine keeper'),
                  P(2, 29, 'down', SOLDIER, 8, note='ルドマン guard'),
                  P(3, 29, 'down', SOLDIER, 8, note='ルドマン guard')]
    PEOPLE[23] = [P(4, 3, 'down', MAID, 0, note='shrine maiden'),
                  P(5, 6, 'left', KEEP, 1, note='shrine keeper')]
    PEOPLE[25] = [P(4, 41, 'up', MAID, 0, note='shrine maiden'),
                  P(5, 38, 'left', KEEP, 1, note='shrine keeper')]
    shrine_basement()


# ---------------------------------------------------------------- towns

def ord_town():
    m, PEOPLE[5] = author_towns.ord_town()
    add(m)


def ord_town_old():
    m, s = town('0040', 'オルドの街', 36, 28, (0, 14), '.', 'c', 'B',
                [(INN, 10, 0, ']'), (SHOP, 2, 1, '['), (SHOP, 3, 2, '{'), (CHURCH, 0, 3, None)],
                [(MAN, 4, 'townsman'), (WOMAN, 5, 'townswoman'), (OLDMAN, 6, 'old man'),
                 (GIRL, 7, 'girl'), (SOLDIER, 8, 'guard'), (SAILOR, 9, 'sailor')],
                11, 40)
    add(m)
    PEOPLE[5] = s


def harahara():
    m, PEOPLE[8] = author_towns.harahara()
    add(m)
    m, PEOPLE[7] = author_towns.harahara_hall()
    add(m)


def harahara_old():
    m, s = town('0080', 'ハラハラの街', 36, 30, (19, 0), '.', 'c', 'B',
                [(INN, 15, 0, ']'), (SHOP, 4, 1, '['), (SHOP, 5, 2, '{'), (CHURCH, 0, 3, None)],
                [(DANCER, 4, 'dancer'), (MAN, 5, 'man'), (OLDWOMAN, 6, 'old woman'),
                 (BOY, 7, 'boy'), (SAILOR, 8, 'traveller')],
                9, 80, reserve=[(33, 26), (32, 26), (33, 25)])
    # the theatre stairs in the south-east corner
    m.fill(31, 24, 34, 27, 'b')
    m.over(33, 26, '<')
    add(m)
    PEOPLE[8] = s
    # 2F: the theatre hall
    t = Canvas('0081', 'ハラハラの街２Ｆ', 36, 30, ground='H', outside=7)
    t.fill(1, 1, 34, 28, '+')
    t.fill(24, 1, 34, 6, 'm')          # stage
    t.over(23, 1, '|'); t.over(23, 6, '|')
    t.over(33, 26, '>')
    for x in (2, 6, 10, 14, 18):
        t.over(x, 2, 'l')
    rng = Rng(81)
    seats = []
    for y in range(10, 24, 2):
        for x in range(4, 30, 3):
            seats.append((x, y))
    # treasure: drawers and pots in the dressing room (left top)
    t.ring(1, 1, 9, 6, 'P', ',')
    t.tile(5, 6, '/')
    for (x, y, k) in [(2, 2, 'd'), (4, 2, 'd'), (6, 2, 'u'), (8, 2, 'u'), (8, 5, 'd')]:
        t.over(x, y, k)
    add(t)
    ppl = [P(29, 3, 'down', MANYA, 0, note='マーニャ on stage'),
           P(20, 8, 'right', MAN, 1, note='theatre manager')]
    lines = [6, 7, 8, 9]
    sprites = [MAN, WOMAN, OLDMAN, BOY, GIRL, SAILOR, SOLDIER, DANCER]
    for i in range(26):
        x, y = seats[(i * 7) % len(seats)]
        ppl.append(P(x, y, 'up', sprites[i % len(sprites)], lines[i % 4], note='audience'))
    PEOPLE[7] = ppl


def sabi():
    m, PEOPLE[9] = author_towns.sabi()
    add(m)


def sabi_old():
    m, s = town('0090', 'サビ村', 30, 30, (19, 29), '.', 'j', 'K',
                [(INN, 10, 0, ']'), (SHOP, 6, 1, '[')],
                [(OLDMAN, 6, 'elder'), (WOMAN, 7, 'woman'), (BOY, 8, 'boy')],
                10, 90, reserve=[(24, 3), (24, 4), (23, 4), (25, 4)])
    m.ring(21, 1, 27, 6, 'P', '-')     # the fortune teller's tent
    m.tile(24, 6, '/')
    m.over(22, 2, '$'); m.over(26, 2, 'l')
    m.fill(24, 7, 24, 9, 'j')
    add(m)
    s.insert(2, P(24, 3, 'down', MINEA, 2, note='ミネア the fortune teller'))
    PEOPLE[9] = s


def rudoman_town():
    m, PEOPLE[11] = author_towns.rudoman_town()
    add(m)


def rudoman_town_old():
    m, s = town('0100', 'ルドマンの街', 42, 30, (0, 14), '.', 'R', 'B',
                [(INN, 10, 0, ']'), (SHOP, 7, 1, '['), (SHOP, 8, 2, '{'), (SHOP, 9, 3, '['),
                 (SHOP, 10, 4, '}'), (CHURCH, 0, 5, None)],
                [(SOLDIER, 9, 'ルドマン\'s steward'), (MAN, 10, 'merchant'), (WOMAN, 11, 'lady'),
                 (RICH, 10, 'rich man'), (GIRL, 11, 'girl')],
                18, 100, reserve=[(4, 12), (5, 12)])
    add(m)
    inn, sh7, sh8, sh9, sh10, church = s[:6]
    folks = s[6:]
    PEOPLE[11] = [inn, sh7, sh8, sh9,
                  P(4, 12, 'left', LUIDA, 6, svc='question', vis=0, note='ルイーダ'),
                  sh10, church, folks[0]] + folks[1:]


def rudoman_castle():
    m, PEOPLE[12], b, PEOPLE[13] = author_towns.rudoman_castle()
    add(m)
    add(b)


def rudoman_castle_old():
    m = Canvas('0110', 'ルドマン城', 41, 40, ground='.', outside=1)
    m.border('T', gaps=[(19, 39), (20, 39), (21, 39)])
    m.ring(8, 4, 32, 34, 'H', 'o')
    m.fill(19, 34, 21, 34, '/')
    m.fill(20, 35, 20, 39, 'R'); m.fill(19, 35, 21, 39, 'R')
    m.fill(20, 8, 20, 33, '+')
    m.ring(14, 6, 26, 14, 'H', 'm')      # hall of the rich man
    m.tile(20, 14, '/')
    m.fill(20, 7, 20, 13, '+')
    m.over(19, 7, 'K')
    m.over(15, 7, '|'); m.over(25, 7, '|'); m.over(15, 12, '|'); m.over(25, 12, '|')
    # treasury (west) and store rooms (east): 21 markers
    m.ring(9, 16, 17, 24, 'H', 'o'); m.tile(13, 24, '/')
    m.ring(23, 16, 31, 24, 'H', 'o'); m.tile(27, 24, '/')
    cells = []
    for x in range(10, 17):
        cells.append((x, 17))
    for x in range(24, 31):
        cells.append((x, 17))
    for x in (10, 12, 14, 16):
        cells.append((x, 19))
    for x in (24, 26, 28):
        cells.append((x, 19))
    assert len(cells) == 21
    for (x, y) in cells:
        m.over(x, y, 'd' if y == 19 else 'u')
    m.over(16, 17, 'C')                   # the mirror's chest (slot 6)
    for (x, y) in [(10, 28), (30, 28), (10, 32), (30, 32)]:
        m.over(x, y, 'A')
    m.fill(12, 27, 17, 31, '}'); m.fill(23, 27, 28, 31, '}')
    m.over(14, 29, '@'); m.over(26, 29, '@')
    add(m)
    PEOPLE[12] = [P(20, 9, 'down', RICH, 0, svc='question', note='ルドマン'),
                  P(17, 10, 'right', GUARD, 10, note='hall guard'),
                  P(23, 10, 'left', GUARD, 16, note='hall guard'),
                  P(19, 33, 'down', GUARD, 11, note='gate guard'),
                  P(21, 33, 'down', GUARD, 11, note='gate guard'),
                  P(12, 21, 'down', WOMAN, 12, note='maid'),
                  P(27, 21, 'down', MAN, 13, note='butler'),
                  P(25, 29, 'left', OLDMAN, 14, note='gardener'),
                  P(15, 29, 'right', DANCER, 15, note='hired dancer')]
    # B1: the prison; the hero lands at (3, 10)
    b = Canvas('0111', 'ルドマン城Ｂ１', 24, 16, ground='J', outside=7)
    b.fill(1, 7, 3, 13, 'l')             # the cell
    b.fill(5, 8, 21, 12, 'l')            # the passage the warden leaves by
    b.tile(4, 10, 'l'); b.over(4, 10, '9')   # cell door (talk across it)
    b.tile(0, 10, 'l'); b.over(0, 10, 'I')   # the hidden way out
    b.ofill(4, 9, 4, 9, '.'); b.tile(4, 9, 'J'); b.tile(4, 11, 'J')
    for (x, y) in [(1, 7), (2, 7), (3, 7), (1, 13), (2, 13), (3, 13)]:
        b.over(x, y, 'u')
    b.over(1, 9, 'b'); b.over(1, 11, 'b')
    b.fill(8, 2, 12, 7, 'l'); b.over(10, 3, '0')
    b.fill(16, 2, 20, 7, 'l'); b.over(18, 3, 'x')
    b.over(21, 10, 'I')
    add(b)
    PEOPLE[13] = [P(5, 10, 'left', LUIDA, 0, note='ルイーダ at the cell door'),
                  P(1, 10, 'right', DANCER, 1, vis=0, note='アリス through the hidden way')]


def tomina():
    m, PEOPLE[15] = author_towns.tomina()
    add(m)


def tomina_old():
    m, s = town('0120', 'トミナの街', 39, 30, (13, 29), '.', 'c', 'B',
                [(INN, 10, 0, ']'), (SHOP, 11, 1, '['), (SHOP, 12, 2, '{'), (CHURCH, 0, 3, None)],
                [(MAN, 5, 'dock worker'), (WOMAN, 6, 'sailor\'s wife'), (BOY, 8, 'boy')],
                7, 120, reserve=[(x, y) for x in range(39) for y in range(0, 7)])
    # the harbour along the top
    m.fill(0, 0, 38, 5, '~')
    m.ofill(0, 0, 38, 6, '.')
    m.fill(1, 6, 37, 7, 'k')
    m.fill(10, 2, 12, 5, 'k')
    m.over(3, 7, '0'); m.over(24, 7, 'x')
    m.over(0, 6, 'T'); m.over(38, 6, 'T'); m.over(0, 7, 'T'); m.over(38, 7, 'T')
    m.fill(0, 6, 0, 7, '.'); m.fill(38, 6, 38, 7, '.')
    add(m)
    s.insert(4, P(11, 6, 'down', SAILOR, 4, note='captain of the harbour'))
    PEOPLE[15] = s


def sahara():
    m, PEOPLE[17] = author_towns.sahara()
    add(m)


def sahara_old():
    res = [(x, y) for x in range(0, 9) for y in range(2, 12)]
    m, s = town('0140', 'サハラの街', 36, 28, (0, 14), ':', ';', 'P',
                [(INN, 10, 0, ']'), (SHOP, 13, 1, '['), (SHOP, 14, 2, '{'), (CHURCH, 0, 3, None)],
                [(OLDMAN, 13, 'old man'), (DANCER, 14, 'dancer'), (SAILOR, 15, 'caravan man'),
                 (GIRL, 16, 'girl')],
                14, 140, reserve=res, deco='Y', outside=2)
    # the husband's house: yard at (3..4, 10), inside at (3, 5)
    m.ring(1, 2, 7, 8, 'P', ',')
    m.tile(4, 8, '/')
    m.over(2, 3, 'b'); m.over(2, 4, 'B'); m.over(6, 3, 'D')
    m.fill(2, 9, 6, 11, ';')
    add(m)
    PEOPLE[17] = s[:4] + [
        P(5, 4, 'down', MAN, 4, note='ビアンカ\'s husband'),
        P(12, 12, 'left', WOMAN, 5, note='gossiping neighbour'),
        P(4, 5, 'left', DANCER, 10, vis=0, note='the husband\'s new sweetheart'),
        P(6, 10, 'down', OLDWOMAN, 12, note='the husband\'s mother'),
    ] + s[4:]


def oasis():
    m, PEOPLE[18] = author_towns.oasis()
    add(m)


def oasis_old():
    m, s = town('0150', 'オアシスの村', 40, 26, (39, 15), ':', ';', 'P',
                [(INN, 1000, 0, ']'), (SHOP, 15, 1, '['), (SHOP, 16, 2, '{')],
                [(DANCER, 6, 'dancer'), (MAN, 7, 'man'), (SAILOR, 8, 'traveller'),
                 (WOMAN, 9, 'woman'), (OLDMAN, 10, 'old man')],
                5, 150, reserve=[(6, 10), (6, 11), (5, 11), (7, 11), (6, 12)]
                + [(x, y) for x in range(3, 10) for y in range(7, 10)], deco='Y', outside=2)
    m.fill(3, 8, 9, 9, 'O')
    m.ofill(3, 8, 9, 9, '.')
    m.over(8, 11, 'Y')
    add(m)
    PEOPLE[18] = s[:3] + [P(6, 11, 'down', BIANCA, 3, svc='question', vis=0,
                            note='ビアンカ by the spring')] + s[3:]


def small_house(num, title, people_set, ppl, treasure, ground=',', outside=1, deco=None):
    m = Canvas(num, title, 15, 15, ground='.', outside=outside)
    m.border('T', gaps=[(6, 14), (7, 14), (8, 14)])
    m.ring(2, 2, 12, 11, 'K', ground)
    m.tile(7, 11, '/')
    m.fill(7, 12, 7, 14, 'j')
    spots = [(3, 3), (5, 3), (9, 3), (11, 3), (3, 10), (11, 10), (11, 8)]
    for i in range(treasure):
        x, y = spots[i]
        m.over(x, y, 'd' if i % 2 else 'u')
    add(m)
    PEOPLE[people_set] = ppl
    return m


def lake_shrine():
    m = small_house('0160', 'オマン湖の祠', 19,
                    [P(6, 5, 'down', NUN, 0, note='lake priestess'),
                     P(8, 5, 'down', SAGE, 1, note='lake hermit')], 6, ground='y')
    m.over(7, 4, 'a'); m.over(4, 6, 'l'); m.over(10, 6, 'l')


def church():
    m = small_house('0185', '教会', 22,
                    [P(7, 4, 'down', PRIEST, 0, svc='wedding', note='priest')], 0, ground='-')
    m.over(7, 3, 'a')
    for x in (4, 5, 9, 10):
        for y in (6, 8):
            m.over(x, y, 'P')
    m.tile(3, 2, 'S'); m.tile(11, 2, 'S')


def sid_house():
    m = small_house('0230', 'シド兄弟の家', 29,
                    [P(5, 6, 'down', OLDMAN, 0, note='シド (elder brother)'),
                     P(9, 6, 'down', MAN, 1, note='シド (younger brother)')], 7)
    m.over(7, 4, 't'); m.over(4, 8, 'x'); m.over(10, 8, '0')


def ape():
    m, PEOPLE[21] = author_towns.ape()
    add(m)


def ape_old():
    m, s = town('0180', 'アペの村', 38, 26, (0, 10), "'", 'j', 'K',
                [(INN, 10, 0, ']'), (SHOP, 17, 1, '['), (SHOP, 18, 2, '{'), (CHURCH, 0, 3, None)],
                [(OLDMAN, 4, 'elder'), (WOMAN, 5, 'woman'), (BOY, 6, 'boy')],
                5, 180, deco='A')
    add(m)
    PEOPLE[21] = s


def santohaim_town():
    m, PEOPLE[26] = author_towns.santohaim_town()
    add(m)


def santohaim_town_old():
    m, s = town('0200', 'サントハイムの街', 40, 30, (0, 14), '.', 'R', 'B',
                [(INN, 10, 0, ']'), (SHOP, 19, 1, '['), (SHOP, 20, 2, '{'), (CHURCH, 0, 3, None)],
                [(MAN, 10, 'townsman'), (WOMAN, 11, 'townswoman'), (OLDMAN, 12, 'old man'),
                 (BOY, 13, 'boy'), (GIRL, 14, 'girl'), (SOLDIER, 15, 'soldier'),
                 (SAILOR, 16, 'traveller')],
                15, 200, reserve=[(5, 11), (6, 11), (7, 11), (5, 16), (6, 16)])
    add(m)
    PEOPLE[26] = s[:4] + [P(6, 11, 'down', ARINA, 4, svc='question', note='アリーナ in disguise'),
                          P(5, 16, 'right', GUARD, 7, vis=0, note='castle messenger'),
                          P(7, 11, 'down', SAGE, 8, vis=0, note='court minister')] + s[4:]


def santohaim_castle():
    m, PEOPLE[28], t, PEOPLE[27] = author_towns.santohaim_castle()
    add(m)
    add(t)


def santohaim_castle_old():
    m = Canvas('0220', 'サントハイム城', 41, 40, ground='.', outside=1)
    m.border('A', gaps=[(19, 39), (20, 39), (21, 39)])
    m.ring(6, 3, 34, 34, 'H', 'o')
    m.fill(19, 34, 21, 34, '/')
    m.fill(19, 35, 21, 39, 'R')
    m.fill(20, 4, 20, 33, '+')
    m.fill(16, 24, 24, 30, 'm')           # the great hall
    m.ring(7, 4, 15, 12, 'H', 'o'); m.tile(11, 12, '/')
    m.ring(25, 4, 33, 12, 'H', 'o'); m.tile(29, 12, '/')
    m.over(30, 5, '<')                     # stairs to the king's floor
    cells = [(x, 5) for x in range(8, 15)] + [(x, 5) for x in (26, 27, 28, 29, 31, 32)]
    cells += [(x, 8) for x in (8, 10, 12, 14, 26, 28, 30, 32)]
    cells += [(9, 10), (13, 10), (27, 10)]
    assert len(cells) == 24
    for (x, y) in cells:
        m.over(x, y, 'u' if (x + y) % 2 else 'd')
    for (x, y) in [(10, 20), (30, 20), (10, 28), (30, 28)]:
        m.over(x, y, '|')
    add(m)
    PEOPLE[28] = [P(12, 18, 'down', GUARD, 0, note='knight'),
                  P(28, 18, 'down', GUARD, 0, note='knight'),
                  P(20, 20, 'down', SOLDIER, 0, note='captain'),
                  P(19, 33, 'down', GUARD, 4, note='gate guard'),
                  P(11, 26, 'right', WOMAN, 5, note='lady in waiting'),
                  P(29, 26, 'left', SAGE, 6, note='court scholar'),
                  P(26, 30, 'up', OLDMAN, 8, note='old servant')]
    t = Canvas('0221', 'サントハイム城２Ｆ', 41, 40, ground='H', outside=7)
    t.fill(7, 1, 33, 12, 'o')
    t.fill(16, 1, 24, 9, '+')
    t.over(30, 5, '>')
    t.over(20, 1, 'K')
    t.ring(7, 1, 12, 6, 'H', 'o'); t.tile(10, 6, '/')
    t.over(8, 2, 'u'); t.over(9, 2, 'C')
    t.over(17, 2, '|'); t.over(23, 2, '|')
    add(t)
    PEOPLE[27] = [P(20, 2, 'down', KING, 1, note='the king (an impostor at first)'),
                  P(22, 4, 'left', SAGE, 10, note='court minister')]


# ---------------------------------------------------------------- dungeons

def tower(prefix, title, base_entry, floors_treasure, seed, people=None):
    """Five floors (top first) of one footprint 40 x 41; the base is the last."""
    nums = [f'{prefix}{k}' for k in (4, 3, 2, 1, 0)]
    ex, ey = base_entry
    rng = Rng(seed)
    links = [(6 + rng.below(28), 4 + rng.below(28)) for _ in range(4)]
    result = []
    for i, num in enumerate(nums):
        pts = []
        if i > 0:
            pts.append(links[i - 1])       # 150 up
        if i < 4:
            pts.append(links[i])           # 166 down
        if i == 4:
            pts.append((ex, ey - 1))
        extra = people.get(i, []) if people else []
        pts += [p for p in extra]
        fl = 'T' if i < 4 else 'T'
        m = floor_map(num, f'{title} {5 - i}F', 40, 41, pts, floors_treasure[i],
                      seed + i * 7, floor=fl, wall='G', outside=18 if i < 4 else 2)
        if i > 0:
            m.over(links[i - 1][0], links[i - 1][1], '<')
        if i < 4:
            m.over(links[i][0], links[i][1], '>')
        if i == 4:
            m.fill(ex, ey - 1, ex, 40, 'T')
            m.fill(ex - 1, 40, ex + 1, 40, 'T')
        result.append(m)
        add(m)
    return result


def cave(first, title, count, entry, treasure, seed, people_pts=None, size=(44, 44),
         wall='C', floor='a', outside=7):
    nums = [f'{int(first) + k:04d}' for k in range(count)]
    ex, ey = entry
    rng = Rng(seed)
    w, h = size
    links = [(4 + rng.below(w - 8), 4 + rng.below(h - 8)) for _ in range(count - 1)]
    out_stairs = (ex, ey - 2)
    ms = []
    for i, num in enumerate(nums):
        pts = []
        if i == 0:
            pts += [(ex, ey), out_stairs]
        else:
            pts.append(links[i - 1])
        if i < count - 1:
            pts.append(links[i])
        if people_pts and i in people_pts:
            pts += people_pts[i]
        name = title if i == 0 else f'{title}Ｂ{i + 1}Ｆ'
        m = floor_map(num, name, w, h, pts, treasure[i], seed + 13 * i,
                      floor=floor, wall=wall, outside=outside)
        if i == 0:
            m.over(out_stairs[0], out_stairs[1], '<')
        else:
            m.over(links[i - 1][0], links[i - 1][1], '<')
        if i < count - 1:
            m.over(links[i][0], links[i][1], '>')
        ms.append(m)
        add(m)
    return ms


def dungeons():
    maps, ppl = author_caves.dungeons()
    for m in maps:
        add(m)
    PEOPLE.update(ppl)


def dungeons_old():
    kandata_tower()
    tower('017', '魔法の鍵の塔', (19, 39), [1, 1, 3, 2, 3], 170,
          people={1: [(20, 20)]})
    sage = tower('019', '賢者の塔', (32, 39), [1, 1, 0, 3, 1], 190,
                 people={4: [(32, 28)]})
    sage_gate(sage[4])
    PEOPLE[20] = [P(20, 20, 'down', GUARD, 0, svc='question', note='アイスゴーレム (shown as the golem)')]
    PEOPLE[24] = [P(30, 33, 'down', LULU, 0, svc='question', note='ルル'),
                  P(29, 36, 'right', SAGE, 3, note='ルル\'s apprentice')]
    cave('0130', 'カンダタの洞窟', 5, (25, 39), [3, 2, 1, 9, 9], 130,
         people_pts={4: [(22, 20)]})
    PEOPLE[16] = [P(22, 20, 'down', BANDIT, 0, svc='question', note='大盗賊カンダタ')]
    cave('0240', '最後の鍵の洞窟', 5, (15, 37), [1, 2, 1, 1, 1], 240,
         people_pts={4: [(20, 12)]}, floor='q')
    PEOPLE[30] = [P(20, 12, 'down', SAGE, 0, note='バハムート')]
    oman = cave('0250', 'オマン湖の洞窟', 7, (39, 38), [2, 3, 3, 2, 2, 0, 5], 250,
                people_pts={6: [(22, 10)]}, floor='l', wall='J')
    lock_stairs(oman[5], '9')            # only the last key opens the deepest floor
    PEOPLE[31] = [P(22, 10, 'down', PISAKO, 0, svc='question', note='ピサコ')]
    cave('0260', 'ケツの穴', 3, (39, 39), [0, 0, 1], 260,
         people_pts={0: [(36, 36)], 2: [(20, 8)]}, floor='q', wall='Q')
    PEOPLE[32] = [P(36, 36, 'down', SAGE, 0, note='hermit at the mouth')]
    PEOPLE[33] = [P(20, 8, 'down', KING, 0, svc='question', note='悪魔将軍')]


def sage_gate(m):
    """The sage's tower opens to the magic key only; inside, ルル's hall is
    reached through one gap where her apprentice steps when the hero comes
    alone."""
    m.fill(1, 30, 38, 40, 'G')
    m.ofill(1, 30, 38, 40, '.')
    m.fill(30, 30, 35, 35, 'T')          # ルル's hall, open to the tower above
    m.fill(32, 29, 32, 29, 'T')
    m.over(31, 31, '|'); m.over(34, 31, '|')
    m.tile(29, 36, 'T'); m.tile(31, 36, 'T')   # the apprentice's niche and the gap
    m.fill(29, 37, 35, 37, 'T')          # the entrance hall
    m.fill(32, 38, 32, 40, 'T')
    m.over(32, 38, ')')                  # the tower's front door
    m.tile(31, 35, 'T')


def lock_stairs(m, door):
    """Wall in the way down with one locked door on its open side."""
    cells = [(x, y) for y in range(m.h) for x in range(m.w) if m.o[y][x] == '>']
    x, y = cells[0]
    ring = [(x + dx, y + dy) for dy in (-1, 0, 1) for dx in (-1, 0, 1) if (dx, dy) != (0, 0)]
    for (a, b) in ring:
        m.tile(a, b, 'J')
        m.over(a, b, '.')
    # the door on the side whose outer cell is floor
    for dx, dy in ((0, 1), (0, -1), (1, 0), (-1, 0)):
        ox, oy = x + 2 * dx, y + 2 * dy
        if 0 <= ox < m.w and 0 <= oy < m.h and m.t[oy][ox] == 'l':
            m.tile(x + dx, y + dy, 'l')
            m.over(x + dx, y + dy, door)
            return
    raise RuntimeError(f'{m.title}: no side for the door')


def kandata_tower():
    rng = Rng(55)
    ex, ey = 19, 39
    l1 = (10 + rng.below(20), 10 + rng.below(20))
    l2 = (8 + rng.below(24), 6 + rng.below(20))
    top = floor_map('0052', 'カンダタの塔３Ｆ', 40, 41, [l2, (20, 12)], 3, 52,
                    floor='T', wall='G', outside=18)
    top.over(l2[0], l2[1], '>')
    mid = floor_map('0051', 'カンダタの塔２Ｆ', 40, 41, [l1, l2], 2, 51,
                    floor='T', wall='G', outside=18)
    mid.over(l1[0], l1[1], '>'); mid.over(l2[0], l2[1], '<')
    base = floor_map('0050', 'カンダタの塔', 40, 41, [(ex, ey - 1), l1], 12, 50,
                     floor='T', wall='G', outside=2)
    base.over(l1[0], l1[1], '<')
    base.fill(ex, ey - 1, ex, 40, 'T')
    for m in (top, mid, base):
        add(m)
    PEOPLE[6] = [P(20, 12, 'down', HENCH, 0, svc='question', note='カンダタ子分')]


# ---------------------------------------------------------------- output

def write_people(root):
    names = {0: '(empty)', 1: 'クエール村', 2: 'アジト', 3: '南の洞窟', 4: '祠１・祠２',
             5: 'オルドの街', 6: 'カンダタの塔３Ｆ', 7: 'ハラハラの街２Ｆ', 8: 'ハラハラの街',
             9: 'サビ村', 10: '祠５・祠６', 11: 'ルドマンの街', 12: 'ルドマン城',
             13: 'ルドマン城Ｂ１', 14: '祠７・祠８', 15: 'トミナの街', 16: 'カンダタの洞窟Ｂ５Ｆ',
             17: 'サハラの街', 18: 'オアシスの村', 19: 'オマン湖の祠', 20: '魔法の鍵の塔４Ｆ',
             21: 'アペの村', 22: '教会', 23: '祠９・祠１０', 24: '賢者の塔', 25: '祠１１・祠１２',
             26: 'サントハイムの街', 27: 'サントハイム城２Ｆ', 28: 'サントハイム城',
             29: 'シド兄弟の家', 30: '最後の鍵の洞窟Ｂ５Ｆ', 31: 'オマン湖の洞窟Ｂ７Ｆ',
             32: 'ケツの穴', 33: 'ケツの穴Ｂ３Ｆ'}
    out = ['# People sets 0-33 (generated by tools/mapc/author.py).',
           '# slot visible facing column,row sprite dialogue shop service price ; note', '']
    PEOPLE.setdefault(0, [])
    for k in range(34):
        out.append(f'set {k} {names[k]}')
        for i, p in enumerate(PEOPLE[k]):
            out.append(f'{i} {p["vis"]} {p["face"]} {p["col"]},{p["row"]} {p["sprite"]} '
                       f'{p["dlg"]} {p["shop"]} {p["svc"]} {p["price"]} ; {p["note"]}')
        out.append('')
    with open(os.path.join(root, 'content', 'world', 'people_sets.txt'), 'w',
              encoding='utf-8', newline='\n') as f:
        f.write('\n'.join(out))


def main(argv):
    root = argv[0] if argv else ROOT
    quail_village(); hideout(); shrines(); ord_town(); harahara()
    sabi(); rudoman_town(); rudoman_castle(); tomina(); sahara(); oasis()
    for m, k, ppl in author_towns.small_houses():
        add(m)
        PEOPLE[k] = ppl
    ape(); santohaim_town(); santohaim_castle()
    dungeons()
    add(author_world.world())
    outdir = os.path.join(root, 'content', 'maps')
    for num, m in sorted(MAPS.items()):
        with open(os.path.join(outdir, f'{num}.txt'), 'w', encoding='utf-8', newline='\n') as f:
            f.write(m.source())
    write_people(root)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
