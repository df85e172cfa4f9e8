"""The world map: 128 x 128 cells on a torus, three layers.

Every land is a warped polygon; inside it, zones paint forests, hills,
deserts, snow and swamps, ranges of mountains shape the routes, rivers run to
the sea, and roads are laid by a cheapest-path search between the places
(with a bridge wherever a road crosses a river). Cells the story fixes (the
places' pictures, where the ship and the airship are left, the hidden spots)
are pinned at the end. The story's order of lands (on foot before and after
the thieves' key, by ship, by airship) is kept by seas, reefs and mountain
rings; tools/mapc/validate.py checks it.
"""
from mapkit import Canvas
from worldkit import N, Shape, fbm, vnoise, line_cells, neighbours4, astar

GRASS, FLOWERS, SAND, FOREST, HILLS, SNOW, SWAMP = 1, 0, 2, 3, 4, 5, 6
SEA, MOUNT, WATER, LAVA, SNOWMT, CLIFF = 8, 9, 10, 12, 14, 15
ROAD, PAVED, PALM, SNOWFOREST, DARK, VOLCANO, RIDGE, ICE, REEF = 19, 20, 21, 22, 23, 24, 25, 30, 31
WALKABLE = {GRASS, FLOWERS, SAND, FOREST, HILLS, SNOW, SWAMP, ROAD, PAVED, PALM, SNOWFOREST, DARK}
GROUND_CH = {0: '"', 1: '.', 2: ':', 3: 'f', 4: 'h', 5: 's', 6: 'w', 8: '~', 9: '^', 10: '=',
             12: 'L', 14: 'A', 15: '#', 19: 'r', 20: 'R', 21: 'p', 22: 'F', 23: 'd', 24: 'V',
             25: 'D', 30: 'I', 31: '*'}
OVER_CH = {0: '.', 128: '1', 129: '2', 130: '3', 131: '4', 132: '5', 133: '6', 144: '7',
           145: '8', 146: 'V', 147: 'S', 148: 'E', 160: '=', 161: 'H'}

# ---------------------------------------------------------------- the lands
# name: (region, base ground, polygon in cells, coast warp)
LANDS = {
    'home': (1, GRASS, [(4, 3), (10, 1), (20, 1), (30, 1), (34, 3), (37, 8), (40, 13), (44, 16),
                        (46, 20), (44, 23), (39, 23), (33, 21), (26, 22), (20, 22), (14, 21),
                        (9, 19), (7, 17), (4, 14), (2, 9)], 2.0),
    'ord': (2, GRASS, [(38, 27), (44, 26), (47, 30), (46, 38), (47, 46), (45, 51), (38, 52),
                       (32, 53), (29, 57), (25, 57), (23, 53), (17, 53), (12, 51), (8, 48),
                       (7, 42), (10, 36), (15, 32), (24, 30), (32, 29)], 2.0),
    'south': (3, GRASS, [(25, 58), (30, 58), (37, 61), (42, 65), (43, 74), (44, 84), (46, 89),
                         (49, 89), (50, 82), (51, 77), (58, 78), (66, 80), (74, 84), (80, 89),
                         (84, 94), (83, 99.5), (75, 99.5), (71, 98), (68, 102), (70, 108),
                         (67, 114), (62, 119), (57, 121), (48, 122), (40, 123), (34, 124),
                         (27, 122), (20, 123), (12, 122), (8, 118), (10, 110), (8, 100),
                         (12, 90), (14, 80), (18, 70), (21, 63)], 2.0),
    'south cape': (4, GRASS, [(68, 93), (82, 92), (83.5, 99.5), (75, 99.5), (69, 98)], 0.5),
    'rudoman': (8, GRASS, [(74, 104), (77, 102), (82, 102), (88, 103), (96, 105), (104, 108),
                           (112, 109), (118, 109), (124, 112), (125, 118), (122, 123),
                           (116, 123), (108, 124), (98, 123), (88, 122), (80, 120), (76, 114),
                           (73, 108)], 2.0),
    'tomina': (5, GRASS, [(99, 76), (104, 75), (110, 75), (116, 76), (121, 80), (123, 88),
                          (122, 96), (119, 102), (116, 105), (111, 105), (105, 103), (100, 98),
                          (97, 90), (96, 82)], 2.0),
    'tomina cape': (5, GRASS, [(106, 99), (118, 98), (116.5, 106.5), (111.5, 106.5)], 0.5),
    'desert': (6, SAND, [(92, 33), (100, 32), (108, 34), (116, 35), (122, 37), (125, 42),
                         (126, 48), (125, 56), (122, 59), (114, 60), (106, 60), (99, 58),
                         (93, 58), (89, 53), (90, 44), (89, 38)], 2.0),
    'snow': (6, SNOW, [(64, 6), (70, 4), (80, 3), (90, 4), (96, 5), (98, 10), (97, 16), (95, 22),
                       (96, 28), (90, 29), (84, 27), (76, 28), (70, 28), (66, 25), (63, 18),
                       (64, 12)], 2.0),
    'sage': (6, GRASS, [(62, 31), (68, 30), (76, 30), (84, 31), (86, 34), (86, 40), (83, 43),
                        (77, 44), (70, 43), (65, 42), (61, 38)], 1.5),
    'santohaim': (6, GRASS, [(60, 50), (66, 47), (74, 46), (82, 46), (85, 49), (85, 56),
                             (84, 64), (80, 70), (75, 74), (68, 74), (62, 71), (58, 64),
                             (57, 56)], 2.0),
    'plateau': (7, GRASS, [(104, 8), (112, 6), (119, 7), (124, 11), (125, 17), (123, 24),
                           (119, 30), (112, 31), (105, 30), (102, 24), (102, 15)], 1.5),
    'keyisle': (7, GRASS, [(43, 125), (49, 123), (55, 125), (57, 130), (55, 135), (48, 136),
                           (43, 134), (41, 130)], 1.2),
    'slime': (9, GRASS, [(54, 41), (58, 40), (59, 43), (55, 44)], 0.8),
    'west islet': (2, GRASS, [(1, 38), (4, 37), (5, 41), (2, 42)], 0.8),
    'palm islet': (6, SAND, [(51, 29), (55, 28), (56, 31), (52, 32)], 0.8),
    'cape islet': (5, GRASS, [(87, 89), (91, 88), (92, 92), (88, 93)], 0.8),
}
# lands whose coast is a ring of mountains: only the airship gets in
RINGED = {'plateau': MOUNT, 'keyisle': CLIFF}

# ---------------------------------------------------------------- zones
# (land, ground, shape kind, points, width, warp); painted in order
Z = []


def zone(land, ground, kind, pts, width=0.0, warp=2.0, patch=1.0):
    """patch < 1 paints only that share of the shape, in clumps."""
    Z.append((land, ground, kind, pts, width, warp, patch))


# the home island: gentle meadows, a wood in the north-east, hills round the cave
zone('home', FOREST, 'ell', (33, 9, 5, 4))
zone('home', FOREST, 'ell', (16, 4, 4, 2.5))
zone('home', HILLS, 'ell', (16, 17, 4, 2.5))
zone('home', FLOWERS, 'ell', (10, 11, 3, 2), warp=1)
zone('home', HILLS, 'line', [(20, 3), (23, 9), (24, 16)], 2.6, 1.2)
zone('home', MOUNT, 'line', [(21, 3), (24, 9), (25, 14)], 1.4, 1.2)
zone('home', FOREST, 'ell', (37, 18, 3, 2))
# the land of Ord: the bandits' tower in a marsh north of the town, a range in the east
zone('ord', FOREST, 'ell', (32, 33, 6, 3))
zone('ord', SWAMP, 'ell', (21, 35, 5, 3.5), warp=2.5, patch=0.6)
zone('ord', HILLS, 'ell', (15, 40, 4, 3))
zone('ord', FOREST, 'ell', (22, 48, 5, 3))
zone('ord', HILLS, 'line', [(36, 37), (38, 43), (35, 50)], 2.5, 1.5)
zone('ord', MOUNT, 'line', [(36, 37), (38, 43), (35, 50)], 1.5, 1.5)
zone('ord', FOREST, 'ell', (43, 42, 3, 4))
zone('ord', FLOWERS, 'ell', (15, 45, 2, 1.5), warp=0.8)
# the southern land: a long range in the west (the airship builders live at its
# foot), marshes and woods round the gulf, a warm beach in the south
zone('south', FOREST, 'ell', (22, 75, 6, 5))
zone('south', HILLS, 'line', [(28, 66), (29, 80), (27, 96), (23, 104)], 3.0, 1.5)
zone('south', MOUNT, 'line', [(28, 66), (29, 80), (27, 96), (23, 104)], 1.7, 1.5)
zone('south', HILLS, 'line', [(56, 88), (62, 92), (66, 99)], 2.5, 1.5)
zone('south', MOUNT, 'line', [(56, 88), (62, 92), (66, 99)], 1.3, 1.5)
zone('south', WATER, 'ell', (44, 100, 2.5, 1.6), warp=0.8)
zone('south', WATER, 'ell', (20, 86, 1.8, 1.3), warp=0.6)
zone('south', FOREST, 'ell', (16, 98, 5, 6))
zone('south', SWAMP, 'ell', (38, 106, 5, 3.5), warp=2.5, patch=0.6)
zone('south', FOREST, 'ell', (52, 100, 7, 4))
zone('south', HILLS, 'ell', (60, 84, 4, 3))
zone('south', FOREST, 'ell', (68, 88, 4, 3))
zone('south', DARK, 'ell', (74, 92, 3, 2.5))
zone('south', SWAMP, 'ell', (62, 108, 4, 3.5), warp=2.5, patch=0.6)
zone('south', SAND, 'poly', [(44, 117), (62, 115), (60, 124), (44, 124)], warp=2.5)
zone('south', SAND, 'poly', [(20, 120), (34, 119), (34, 126), (20, 126)], warp=2.5)
zone('south', FLOWERS, 'ell', (19, 113, 2, 1.5), warp=0.8)
zone('south', FLOWERS, 'ell', (36, 94, 2, 1.2), warp=0.6)
# ルドマン's land: rich and wooded, hills to the north, a moat of lakes by the castle
zone('rudoman', FOREST, 'ell', (86, 110, 6, 4))
zone('rudoman', HILLS, 'ell', (97, 110, 4, 2.5))
zone('rudoman', HILLS, 'line', [(91, 114), (101, 118)], 2.6, 1.2)
zone('rudoman', MOUNT, 'line', [(92, 115), (100, 118)], 1.4, 1.2)
zone('rudoman', WATER, 'ell', (118, 118, 1.6, 1.2), warp=0.5)
zone('rudoman', FOREST, 'ell', (121, 116, 3, 4))
zone('rudoman', FLOWERS, 'ell', (110, 117, 2, 1.5), warp=0.8)
# the land of Tomina: the forest south of the harbour hides カンダタ's cave in the hills
zone('tomina', FOREST, 'ell', (106, 85, 6, 4))
zone('tomina', DARK, 'ell', (104, 88, 4, 2.5))
zone('tomina', HILLS, 'line', [(100, 94), (104, 96), (109, 93)], 2.5, 1.2)
zone('tomina', MOUNT, 'line', [(100, 95), (103, 97), (108, 95)], 1.4, 1.0)
zone('tomina', HILLS, 'ell', (118, 90, 3, 5))
zone('tomina', MOUNT, 'line', [(119, 86), (119, 95)], 1.0, 1.0)
zone('tomina', FOREST, 'ell', (113, 100, 3, 2))
# the desert: sand, ridges of rock, palms round the oasis, green by the sea
zone('desert', RIDGE, 'line', [(100, 43), (106, 40), (112, 44)], 1.4, 1.5)
zone('desert', RIDGE, 'line', [(103, 53), (110, 51), (115, 55)], 1.3, 1.5)
zone('desert', RIDGE, 'line', [(116, 39), (119, 46)], 1.2, 1.2)
zone('desert', PALM, 'ell', (100.5, 37.5, 4.2, 3.2), warp=1.2)
zone('desert', SAND, 'ell', (100.5, 37.5, 2.9, 2.1), warp=0.5)
zone('desert', WATER, 'ell', (100.5, 37.5, 2.3, 1.6), warp=0.5)
zone('desert', PALM, 'ell', (107, 48, 1.5, 1.2), warp=0.5)
zone('desert', GRASS, 'ell', (123, 53, 3, 4.5), warp=2.0)
zone('desert', GRASS, 'ell', (96, 56, 3.5, 2.5), warp=2.0)
zone('desert', PALM, 'ell', (94, 54, 2, 1.5), warp=0.8)
zone('desert', RIDGE, 'line', [(93, 44), (92, 49)], 0.8, 1.0)
# the snow country: a green harbour valley round アペ, snowy woods, icy peaks
zone('snow', SNOWFOREST, 'ell', (84, 12, 5, 4))
zone('snow', SNOWFOREST, 'ell', (70, 20, 3, 2.5), patch=0.7)
zone('snow', SNOWMT, 'line', [(78, 17), (84, 21), (90, 18), (93, 12)], 1.2, 1.5)
zone('snow', SNOWMT, 'line', [(88, 24), (90, 26)], 0.8, 0.8)
zone('snow', GRASS, 'ell', (73, 11, 5.5, 4.5), warp=3.0)
zone('snow', FLOWERS, 'ell', (74, 8, 2, 1.2), warp=0.6)
zone('snow', FOREST, 'ell', (69, 14, 2, 1.5), warp=0.8)
zone('snow', SNOWFOREST, 'ell', (94, 8, 2.5, 2))
# the sage's land: woods, a lake, the church on its hill of flowers
zone('sage', FOREST, 'ell', (66, 38, 4, 3))
zone('sage', HILLS, 'ell', (64, 34, 2, 2))
zone('sage', WATER, 'ell', (78, 37, 2.2, 1.4), warp=0.6)
zone('sage', FOREST, 'ell', (84, 38, 2, 3))
zone('sage', FLOWERS, 'ell', (81, 33, 2.5, 1.5), warp=0.8)
zone('sage', HILLS, 'line', [(76, 31), (79, 33)], 1.2, 1.0)
# サントハイム: a kingdom of fields and woods below eastern mountains
zone('santohaim', FOREST, 'ell', (62, 56, 4, 5))
zone('santohaim', HILLS, 'line', [(80, 49), (82, 56), (80, 64)], 2.5, 1.5)
zone('santohaim', MOUNT, 'line', [(80, 50), (82, 56), (80, 63)], 1.6, 1.5)
zone('santohaim', WATER, 'ell', (64, 60, 2, 1.5), warp=0.6)
zone('santohaim', FOREST, 'ell', (74, 70, 4, 2))
zone('santohaim', FLOWERS, 'ell', (66, 67, 2, 1.3), warp=0.6)
zone('santohaim', FOREST, 'ell', (72, 52, 3, 2))
# the Lake Oman plateau: a dark, marshy upland round the lake
zone('plateau', DARK, 'ell', (108, 14, 4, 3))
zone('plateau', SWAMP, 'ell', (116, 26, 4, 2.5), patch=0.7)
zone('plateau', WATER, 'ell', (111, 24, 6, 2.4), warp=1.0)
zone('plateau', DARK, 'ell', (119, 12, 3, 2))
zone('plateau', HILLS, 'ell', (106, 27, 2, 1.5))
# the isle of the last key: bare rock
zone('keyisle', HILLS, 'ell', (50, 130, 4, 3))
zone('keyisle', CLIFF, 'ell', (52, 127, 1.2, 1), warp=0.5)
zone('palm islet', PALM, 'ell', (53, 30, 1.2, 1), warp=0.3)
zone('cape islet', FOREST, 'ell', (89, 90, 1.3, 1.2), warp=0.3)

# rivers: polylines of water from a spring to the sea (or a lake)
RIVERS = [
    [(24, 15), (23, 18), (21, 20), (20, 23)],                    # home island
    [(36, 44), (31, 45), (26, 44), (19, 42), (12, 41), (6, 41)],  # ord land, west from the range
    [(29, 84), (34, 86), (38, 85), (43, 86)],                    # south land, to the gulf
    [(23, 104), (19, 108), (14, 111), (9, 112)],                 # south land, to the west sea
    [(96, 117), (102, 119), (104, 124)],                         # rudoman, from the range
    [(80, 57), (76, 60), (75, 64), (75, 69), (77, 75)],          # santohaim
    [(112, 21), (112, 17)],                                       # plateau, a stream into the lake
]

# roads: chains of waypoints, laid by the cheapest path between them
ROADS = [
    (ROAD, [(9, 9), (12, 14), (17, 19)]),
    (ROAD, [(12, 14), (22, 18), (32, 19), (41, 22)]),
    (ROAD, [(41, 27), (35, 31), (26, 34), (21, 40)]),
    (ROAD, [(21, 40), (17, 44), (14, 48)]),
    (ROAD, [(14, 48), (20, 51), (27, 55)]),
    (ROAD, [(27, 60), (30, 70), (34, 82), (36, 91)]),
    (ROAD, [(36, 91), (42, 92), (50, 88), (51, 85)]),
    (ROAD, [(27, 60), (22, 80), (20, 100), (17, 116)]),
    (ROAD, [(51, 85), (60, 88), (70, 94), (78, 98)]),
    (PAVED, [(78, 103), (88, 107), (100, 112), (108, 115), (112, 118)]),
    (PAVED, [(112, 118), (114, 116)]),
    (PAVED, [(114, 116), (114, 110)]),
    (ROAD, [(114, 105), (112, 98), (108, 90), (107, 75)]),
    (ROAD, [(104, 91), (106, 88)]),
    (PAVED, [(79, 47), (76, 54), (72, 62), (70, 65)]),
    (PAVED, [(69, 65), (71, 67)]),
    (ROAD, [(70, 31), (67, 34)]),
    (ROAD, [(70, 31), (76, 32), (81, 35)]),
    (ROAD, [(81, 35), (79, 42)]),
    (ROAD, [(69, 11), (75, 11)]),
]

# ---------------------------------------------------------------- fixed cells
# place pictures: (x, y, kind); x, y is the cell the place is registered at
PLACES = [
    (9, 8, 'village'), (17, 18, 'cave'), (41, 23, 'shrine'), (41, 26, 'shrine'),
    (13, 47, 'town'), (21, 39, 'tower'), (27, 56, 'shrine'), (27, 59, 'shrine'),
    (16, 117, 'town'), (51, 84, 'village'), (78, 99, 'shrine'), (78, 102, 'shrine'),
    (112, 119, 'town'), (114, 115, 'castle'), (114, 106, 'shrine'), (114, 109, 'shrine'),
    (107, 74, 'town'), (104, 92, 'cave'), (122, 52, 'town'), (97, 36, 'village'),
    (123, 16, 'shrine'), (93, 27, 'tower'), (75, 10, 'village'), (81, 34, 'shrine'),
    (70, 27, 'shrine'), (70, 30, 'shrine'), (66, 35, 'tower'), (79, 43, 'shrine'),
    (79, 46, 'shrine'), (70, 66, 'town'), (68, 64, 'castle'), (35, 92, 'village'),
    (45, 3, 'cave'),
]
LATE = [(110, 20), (110, 28)]      # entrances the story opens (plain ground until then)
SHIPS = [(5, 17), (6, 18), (14, 52), (12, 120), (47, 84), (114, 124), (107, 73), (125, 52),
         (97, 59), (68, 10), (73, 37)]
AIRSHIPS = [(10, 9), (10, 14), (12, 46), (17, 116), (52, 85), (113, 116), (109, 75), (124, 54),
            (96, 57), (74, 11), (67, 65), (35, 94)]
HIDDEN = [(29, 4), (44, 48), (31, 108), (55, 119), (107, 47), (38, 122), (96, 6)]
# pins: cells forced to sea or to land, where the fixed cells need a coast or a strait
# bays and inlets carved out of the lands (warped polygons)
INLETS = [
    ([(56, 7), (64, 8), (68.5, 9.5), (68.5, 11), (64, 12.5), (56, 13)], 0.8),   # アペ harbour
    ([(71.5, 36), (74.5, 36), (76, 41), (78, 47), (69, 47), (71, 41)], 0.8),     # the sage's bay
    ([(44, 64), (49, 70), (49.5, 80), (49.5, 84.5), (44.5, 84.5), (44, 76)], 1.0),  # サビ gulf
    ([(118, 58), (122, 56.5), (124, 60)], 1.0),
    ([(30, 122), (36, 119), (38, 124)], 1.0),
    ([(86, 121), (90, 118), (93, 124)], 1.0),
    ([(8, 57), (12, 52), (15, 56)], 1.0),
    ([(5, 117), (12.5, 119.5), (12.5, 120.7), (5, 123)], 0.5),                  # ハラハラ landing
]
SEA_PINS = [(39, 24, 44, 25), (25, 57, 29, 58), (12, 120, 12, 120), (76, 100, 80, 101),
            (112, 107, 116, 108), (114, 124, 114, 124), (106, 73, 108, 73), (125, 51, 125, 53),
            (96, 59, 98, 59), (68, 10, 68, 10), (68, 28, 72, 29), (73, 37, 73, 37),
            (77, 44, 81, 45), (14, 52, 14, 52), (4, 17, 5, 17), (5, 18, 6, 18), (6, 19, 7, 19),
            (47, 84, 47, 84)]
LAND_PINS = [(40, 22, 42, 23), (40, 26, 42, 27), (26, 55, 28, 56), (26, 59, 28, 60),
             (77, 98, 79, 99), (77, 102, 79, 103), (113, 105, 115, 106), (113, 109, 115, 110),
             (105, 74, 110, 75), (122, 51, 124, 55), (95, 56, 98, 58), (69, 26, 71, 27),
             (69, 30, 71, 31), (78, 42, 80, 43), (78, 46, 80, 47), (14, 51, 14, 51),
             (114, 122, 114, 123), (5, 16, 7, 16), (6, 17, 7, 17), (7, 18, 8, 18), (69, 10, 70, 10),
             (47, 85, 47, 85), (74, 37, 74, 37), (13, 119, 13, 120), (16, 116, 17, 117)]


def world():
    m = Canvas('0000', 'フィールド', N, N, ground='~', layers=3, outside=7)
    g = [[SEA] * N for _ in range(N)]
    o = [[0] * N for _ in range(N)]
    reg = [[0] * N for _ in range(N)]
    owner = [[None] * N for _ in range(N)]
    shapes = {name: Shape('poly', pts, warp=warp * 1.5, seed=17 * i, rough=min(1.2, warp * 0.6))
              for i, (name, (_, _, pts, warp)) in enumerate(LANDS.items())}
    carve = [Shape('poly', pts, warp=w, seed=900 + 5 * i) for i, (pts, w) in enumerate(INLETS)]
    for y in range(N):
        for x in range(N):
            for name, sh in shapes.items():
                if sh.hit(x, y):
                    owner[y][x] = name
                    break
    for y in range(N):
        for x in range(N):
            if owner[y][x] is not None and any(c.hit(x, y) for c in carve):
                owner[y][x] = None
    drop_specks(owner)
    for (x0, y0, x1, y1) in SEA_PINS:
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                owner[y % N][x % N] = None
    for (x0, y0, x1, y1) in LAND_PINS:
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if owner[y % N][x % N] is None:
                    owner[y % N][x % N] = nearest_owner(owner, x % N, y % N)
    # base ground, then the zones
    for y in range(N):
        for x in range(N):
            name = owner[y][x]
            if name is None:
                continue
            region, base = LANDS[name][0], LANDS[name][1]
            g[y][x] = base
            reg[y][x] = region
    texture(g, owner)
    for i, (land, ground, kind, pts, width, warp, patch) in enumerate(Z):
        sh = Shape(kind, pts, width=width, warp=warp, seed=1000 + 7 * i, rough=0.6)
        x0, y0, x1, y1 = [int(v) for v in sh.box]
        for yy in range(y0 - 1, y1 + 2):
            for xx in range(x0 - 1, x1 + 2):
                x, y = xx % N, yy % N
                if owner[y][x] == land and sh.hit(x, y) and \
                        (patch >= 1 or vnoise(x, y, 4, 1001 + i) < patch):
                    g[y][x] = ground
    # the eastern tip of the southern land is wilder (encounters of region 4)
    for y in range(N):
        for x in range(N):
            if owner[y][x] == 'south' and x >= 60 and y <= 112:
                reg[y][x] = 4
    for pts in RIVERS:
        for (x, y) in line_cells(meander(pts)):
            if owner[y][x] is not None:
                g[y][x] = WATER
    ring_lands(g, owner)
    # places: clear ground round the pictures first, so the roads find them
    place_cells = clear_places(g, o, owner)
    lay_roads(g, o, owner)
    draw_places(g, o, owner, place_cells)
    for (x, y) in LATE:
        for dy in (-1, 0, 1):
            for dx in (-1, 0, 1):
                if g[y + dy][x + dx] not in (WATER,) and owner[y + dy][x + dx]:
                    g[y + dy][x + dx] = GRASS
        g[y][x] = GRASS
        o[y][x] = 0
    sea_details(g, owner)
    for (x, y) in SHIPS:
        g[y][x] = SEA
        o[y][x] = 0
        reg[y][x] = 0
    for (x, y) in AIRSHIPS:
        g[y][x] = GRASS
        o[y][x] = 0
    for (x, y) in HIDDEN:
        if g[y][x] not in WALKABLE:
            g[y][x] = GRASS
        o[y][x] = 0
    for y in range(N):
        for x in range(N):
            if g[y][x] in (SEA, REEF, ICE):
                reg[y][x] = 0
            m.t[y][x] = GROUND_CH[g[y][x]]
            m.o[y][x] = OVER_CH[o[y][x]]
            m.r[y][x] = str(reg[y][x])
    return m


def nearest_owner(owner, x, y):
    for r in range(1, 6):
        for dy in range(-r, r + 1):
            for dx in range(-r, r + 1):
                v = owner[(y + dy) % N][(x + dx) % N]
                if v is not None:
                    return v
    return None


def drop_specks(owner):
    """Single stray land or sea cells read as noise: fill or drop them."""
    for _ in range(2):
        for y in range(N):
            for x in range(N):
                nb = [owner[b][a] for a, b in neighbours4(x, y)]
                land = [v for v in nb if v is not None]
                if owner[y][x] is None and len(land) >= 4:
                    owner[y][x] = land[0]
                elif owner[y][x] is not None and len(land) == 0:
                    owner[y][x] = None


def meander(pts):
    out = []
    for i in range(len(pts) - 1):
        (x1, y1), (x2, y2) = pts[i], pts[i + 1]
        steps = max(2, int(max(abs(x2 - x1), abs(y2 - y1)) / 3))
        for k in range(steps):
            t = k / steps
            x, y = x1 + (x2 - x1) * t, y1 + (y2 - y1) * t
            out.append((x + 1.2 * fbm(x, y, 77, (16, 8)), y + 1.2 * fbm(x, y, 78, (16, 8))))
    out.append(pts[-1])
    return out


# per land: (cover, share of the land's plain, noise seed) painted before the zones
TEXTURE = {
    'home': [(FOREST, 0.20), (HILLS, 0.07)],
    'ord': [(FOREST, 0.24), (HILLS, 0.10)],
    'south': [(FOREST, 0.24), (HILLS, 0.09)],
    'south cape': [(FOREST, 0.3), (HILLS, 0.1)],
    'rudoman': [(FOREST, 0.28), (HILLS, 0.08)],
    'tomina': [(FOREST, 0.26), (HILLS, 0.10)],
    'tomina cape': [(FOREST, 0.2), (HILLS, 0.1)],
    'desert': [(PALM, 0.02), (HILLS, 0.0)],
    'snow': [(SNOWFOREST, 0.18), (SNOWMT, 0.05)],
    'sage': [(FOREST, 0.32), (HILLS, 0.10)],
    'santohaim': [(FOREST, 0.24), (HILLS, 0.08)],
    'plateau': [(DARK, 0.25), (SWAMP, 0.08)],
    'keyisle': [(HILLS, 0.3), (CLIFF, 0.1)],
}


def texture(g, owner):
    """Woods and knolls of every size over each land's plain: a share of its
    cells by the quantile of a noise field, so every land gets its measure."""
    cells = {}
    for y in range(N):
        for x in range(N):
            if owner[y][x] in TEXTURE:
                cells.setdefault(owner[y][x], []).append((x, y))
    for li, (land, covers) in enumerate(TEXTURE.items()):
        cs = cells.get(land, [])
        taken = set()
        for k, (ground, share) in enumerate(covers):
            if share <= 0 or not cs:
                continue
            seed = 300 + 31 * li + 7 * k
            scales = (16, 8, 4) if k == 0 else (8, 4, 2)
            vals = sorted(fbm(x, y, seed, scales) for (x, y) in cs)
            cut = vals[int(len(vals) * (1 - share))]
            for (x, y) in cs:
                if (x, y) not in taken and fbm(x, y, seed, scales) > cut:
                    g[y][x] = ground
                    taken.add((x, y))


def coast(owner, x, y):
    return any(owner[(y + dy) % N][(x + dx) % N] is None
               for dy in (-1, 0, 1) for dx in (-1, 0, 1))


def ring_lands(g, owner):
    for y in range(N):
        for x in range(N):
            name = owner[y][x]
            if name in RINGED and coast(owner, x, y):
                g[y][x] = RINGED[name]
                # a second row where the ring is thin, and a volcano now and then
                if vnoise(x, y, 4, 611) > 0.82 and name == 'plateau':
                    g[y][x] = VOLCANO
    for y in range(N):
        for x in range(N):
            name = owner[y][x]
            if name in RINGED and g[y][x] != RINGED[name] and g[y][x] != VOLCANO:
                near = sum(1 for a, b in neighbours4(x, y) if g[b][a] in (MOUNT, CLIFF, VOLCANO))
                if near >= 2 and vnoise(x, y, 4, 612) > 0.55:
                    g[y][x] = RINGED[name]


def place_footprint(x, y, kind):
    cells = [(x, y)]
    if kind == 'town':
        cells.append((x + 1, y))
    elif kind == 'tower':
        cells.append((x, y - 1))
    elif kind == 'castle':
        cells += [(x + 1, y), (x, y - 1), (x + 1, y - 1)]
    return cells


def picture_ground(g, owner, x, y):
    land = owner[y][x]
    base = LANDS[land][1] if land else GRASS
    return base if base in (SAND, SNOW) else GRASS


def clear_places(g, o, owner):
    """Plain ground under and round every picture (mountains and water kept
    off the cells next to it, woods thinned)."""
    allc = []
    for (x, y, kind) in PLACES:
        cells = place_footprint(x, y, kind)
        base = picture_ground(g, owner, x, y)
        if (x, y) == (75, 10):
            base = GRASS
        for (cx, cy) in cells:
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    a, b = (cx + dx) % N, (cy + dy) % N
                    if owner[b][a] is not None and g[b][a] not in WALKABLE | {GRASS, WATER}:
                        if not (owner[b][a] in RINGED and coast(owner, a, b)):
                            g[b][a] = base
            g[cy][cx] = base
        allc.append((x, y, kind, cells))
    return allc


def lay_roads(g, o, owner):
    def cost(c):
        x, y = c
        if owner[y][x] is None:
            return None
        t = g[y][x]
        if t in (ROAD, PAVED):
            return 1
        if t in (GRASS, FLOWERS, SAND, SNOW):
            return 3
        if t in (FOREST, HILLS, PALM, SNOWFOREST, SWAMP):
            return 6
        if t == DARK:
            return 9
        if t == WATER and o[y][x] == 0:
            return 14
        return None
    for (kind, pts) in ROADS:
        for i in range(len(pts) - 1):
            a, b = pts[i], pts[i + 1]
            path = astar(a, b, cost)
            if path is None:
                raise RuntimeError(f'world: no road from {a} to {b}:\n' + '\n'.join(
                ''.join('~' if owner[y % N][x % N] is None else GROUND_CH[g[y % N][x % N]]
                        for x in range(min(a[0], b[0]) - 8, max(a[0], b[0]) + 9))
                for y in range(min(a[1], b[1]) - 8, max(a[1], b[1]) + 9)))
            for j, (x, y) in enumerate(path):
                if g[y][x] == WATER:
                    px, py = path[j - 1]
                    o[y][x] = 160 if py == y else 161
                elif g[y][x] in WALKABLE:
                    g[y][x] = kind


def draw_places(g, o, owner, cells):
    for (x, y, kind, fp) in cells:
        base = picture_ground(g, owner, x, y)
        if (x, y) == (75, 10):
            base = GRASS
        for (cx, cy) in fp:
            g[cy][cx] = base
        if kind == 'town':
            o[y][x], o[y][x + 1] = 144, 145
        elif kind == 'village':
            o[y][x] = 146
        elif kind == 'shrine':
            o[y][x] = 147
        elif kind == 'cave':
            o[y][x] = 148
        elif kind == 'tower':
            o[y - 1][x], o[y][x] = 132, 133
        elif kind == 'castle':
            o[y - 1][x], o[y - 1][x + 1], o[y][x], o[y][x + 1] = 128, 129, 130, 131


def sea_details(g, owner):
    """Reefs off the airship lands and along a few capes, ice in the north."""
    for y in range(N):
        for x in range(N):
            if g[y][x] != SEA:
                continue
            near = [owner[(y + dy) % N][(x + dx) % N] for dy in (-2, -1, 0, 1, 2)
                    for dx in (-2, -1, 0, 1, 2)]
            if any(n in RINGED for n in near) and vnoise(x, y, 4, 701) > 0.45:
                g[y][x] = REEF
            elif 'snow' in near and (y < 6 or y > 124) and vnoise(x, y, 4, 702) > 0.4:
                g[y][x] = ICE
