#!/usr/bin/env python3
"""Check the world data against the rules the field code relies on.

    validate.py [DATA_DIR]

DATA_DIR holds the compiled map files (default: compile content/maps into a
temporary folder first). The map table, treasure tables and people sets are
read from content/world/ through tools/textgen/worldgen.py, the dialogue
counts from tools/textgen/dialoguegen.py. Exits 1 with one line per problem.
"""
import os
import sys
import tempfile
from collections import deque

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
sys.path.insert(0, os.path.join(ROOT, 'tools', 'textgen'))
sys.path.insert(0, HERE)
import worldgen  # noqa: E402
import dialoguegen  # noqa: E402
import mapc  # noqa: E402

PICTURES = {128, 129, 130, 131, 132, 133, 144, 145, 146, 147, 148}
# scroll offset (in cells) from a picture cell to the cell it is registered at
REGISTER = {128: (0, 1), 132: (0, 1), 129: (-1, 1), 130: (0, 0), 144: (0, 0),
            146: (0, 0), 147: (0, 0), 148: (0, 0), 131: (-1, 0), 145: (-1, 0),
            133: (0, 0)}
MARKERS = {184, 185, 186, 187}
SERVICES = {  # map: (inn price, shops, church)
    'クエール村': (5, [0, 1], True), 'オルドの街': (10, [2, 3], True),
    'ハラハラの街': (15, [4, 5], True), 'サビ村': (10, [6], False),
    'ルドマンの街': (10, [7, 8, 9, 10], True), 'トミナの街': (10, [11, 12], True),
    'サハラの街': (10, [13, 14], True), 'オアシスの村': (1000, [15, 16], False),
    'アペの村': (10, [17, 18], True), 'サントハイムの街': (10, [19, 20], True),
}
# cells the story rules open or use: map -> cells that count as walkable
STORY_OPEN = {'0011': [(7, 6), (13, 6), (19, 6), (25, 6), (7, 10), (13, 10), (19, 10)],
              '0111': [(0, 10)]}
# positions the people rules move people to: (map name, slot, cell)
RULE_SPOTS = [
    ('ハラハラの街２Ｆ', 0, (30, 4)), ('ハラハラの街２Ｆ', 1, (25, 26)),
    ('祠５', 0, (1, 5)), ('祠５', 1, (4, 5)), ('祠５', 2, (1, 39)), ('祠５', 3, (4, 39)),
    ('祠７', 0, (1, 5)), ('祠７', 1, (4, 5)), ('祠９', 0, (1, 5)), ('祠９', 1, (4, 5)),
    ('祠１１', 0, (1, 43)), ('祠１１', 1, (4, 43)), ('サハラの街', 4, (3, 5)),
    ('賢者の塔', 1, (31, 36)), ('サントハイム城２Ｆ', 1, (14, 1)),
    ('サントハイム城', 0, (18, 27)), ('サントハイム城', 1, (22, 27)),
    ('サントハイム城', 2, (18, 28)),
    # where the mirror of truth is held up (the scroll the item rule names)
    ('サントハイム城２Ｆ', None, (20, 4)), ('サントハイムの街', None, (38, 2)),
]
# chests a boss stands before: not to be had until he is beaten
GUARDED = ['魔法の鍵', '最後の鍵']
# floors whose every chest lies behind the boss
GUARDED_FLOORS = ['カンダタの塔３Ｆ', 'カンダタの洞窟Ｂ５Ｆ', 'オマン湖の洞窟Ｂ７Ｆ', 'ケツの穴Ｂ３Ｆ']
# story items found in chests, with the keys the party holds when it needs them
ITEM_NEEDS = [('飛空石', ('盗賊の鍵', '魔法の鍵')), ('ラーの鏡', ('盗賊の鍵', '魔法の鍵'))]
# when the story gives each vehicle, and which places that opens
FOOT_STAGE = ['クエール村', '南の洞窟', '祠１', '祠２', 'オルドの街', 'カンダタの塔', '祠３', '祠４',
              'ハラハラの街', 'サビ村', '祠５', '祠６', 'ルドマンの街', 'ルドマン城', '祠７', '祠８',
              'トミナの街', 'カンダタの洞窟', 'シド兄弟の家']
AIR_ONLY = ['最後の鍵の洞窟', 'オマン湖の祠', 'オマン湖の洞窟', 'ケツの穴']
TUNNELS = [('祠１', '祠２'), ('祠３', '祠４'), ('祠５', '祠６'), ('祠７', '祠８'),
           ('祠９', '祠１０'), ('祠１１', '祠１２')]
W = 128
# the three keys in the order the story hands them out, with their doors
KEYS = [('盗賊の鍵', 158), ('魔法の鍵', 189), ('最後の鍵', 13)]
DOOR_KEY = {d: k for k, d in KEYS}
# people the story takes away once beaten, joined or gone: they may stand in
# the way until then (map name -> slots)
STORY_GUARDS = {
    '南の洞窟': [0], 'カンダタの塔３Ｆ': [0], '魔法の鍵の塔４Ｆ': [0], 'カンダタの洞窟Ｂ５Ｆ': [0],
    '最後の鍵の洞窟Ｂ５Ｆ': [0], 'オマン湖の洞窟Ｂ７Ｆ': [0], 'ケツの穴Ｂ３Ｆ': [0],
    '祠７': [2, 3], '祠８': [2, 3], '賢者の塔': [0, 1],
}
# who the story needs to talk to, by the keys the party holds at that point
STORY_PEOPLE = [
    ((), [('南の洞窟', 0), ('祠１', 1), ('カンダタの塔３Ｆ', 0), ('アジト', 2)]),
    (('盗賊の鍵',), [('ハラハラの街２Ｆ', 0), ('サビ村', 2), ('祠５', 0), ('祠５', 2),
                   ('ルドマンの街', 4), ('ルドマン城', 0), ('祠８', 0), ('トミナの街', 4),
                   ('カンダタの洞窟Ｂ５Ｆ', 0), ('シド兄弟の家', 0), ('オアシスの村', 3),
                   ('サハラの街', 4), ('サハラの街', 5), ('魔法の鍵の塔４Ｆ', 0), ('祠９', 0)]),
    (('盗賊の鍵', '魔法の鍵'), [('賢者の塔', 0), ('祠１１', 0), ('サントハイムの街', 4),
                             ('サントハイム城２Ｆ', 0), ('最後の鍵の洞窟Ｂ５Ｆ', 0),
                             ('オマン湖の祠', 0)]),
    (('盗賊の鍵', '魔法の鍵', '最後の鍵'), [('オマン湖の洞窟Ｂ７Ｆ', 0), ('ケツの穴Ｂ３Ｆ', 0)]),
]
# story people a key door keeps out of reach until its key is found
KEY_GATES = [('賢者の塔', 0, '魔法の鍵'), ('オマン湖の洞窟Ｂ７Ｆ', 0, '最後の鍵')]
# places on foot before and after the thieves' key (the tunnel 祠３→祠４ is locked)
FOOT_BEFORE_KEY = ['クエール村', '南の洞窟', '祠１', '祠２', 'オルドの街', 'カンダタの塔', '祠３']
# a person the rules move so that he bars the way: (map, slot, cell, slot kept out)
RULE_BARS = [('賢者の塔', 1, (31, 36), 0)]
# doors that are props of a scene: the prison door ルイーダ talks across
PROP_DOORS = {('ルドマン城Ｂ１', (4, 10))}


class Checker:
    def __init__(self, data_dir):
        self.errors = []
        self.rows = worldgen.read_map_table(ROOT)
        self.tables = worldgen.read_treasure_tables(ROOT)
        self.sets = worldgen.read_people_sets(ROOT)
        self.byname = {r['name']: r for r in self.rows}
        self.maps = {}
        for r in self.rows:
            f = r['file']
            if f in self.maps:
                continue
            path = os.path.join(data_dir, f)
            if not os.path.exists(path):
                self.err(f'{r["name"]}: map file {f} is missing')
                continue
            with open(path, 'rb') as fh:
                self.maps[f] = mapc.decode(fh.read())

    def err(self, msg):
        self.errors.append(msg)

    # ---- cells
    def cell(self, m, x, y, layer):
        if 0 <= x < m['width'] and 0 <= y < m['height']:
            return m[layer][y][x]
        return None

    def walkable(self, m, x, y, fname=None, keys=None):
        """keys: the key names held (None: every door counts as open)."""
        if not (0 <= x < m['width'] and 0 <= y < m['height']):
            return False
        if fname and (x, y) in STORY_OPEN.get(fname[:4], []):
            return True
        t, o = m['tiles'][y][x], m['overlay'][y][x]
        if o in DOOR_KEY and (keys is None or DOOR_KEY[o] in keys):
            return t % 16 < 8
        if t % 16 >= 8 and o not in (160, 161):
            return False
        return o % 16 < 8

    def mapof(self, row):
        return self.maps.get(row['file'])

    @staticmethod
    def scroll_cell(sx, sy):
        return sx // 8 + 10, sy // 8 + 7

    @staticmethod
    def world_cell(ax, ay):
        return (ax // 8 - 20) % W, (ay // 8 - 15) % W

    # ---- people helpers
    def people_of(self, row):
        k = row['peopleSet']
        return self.sets[k] if k >= 1 else []

    def person_cells(self, row):
        return {(p['col'], p['row']) for p in self.people_of(row)}

    def treasure_cells(self, m):
        return {(x, y) for y in range(m['height']) for x in range(m['width'])
                if m['overlay'][y][x] in MARKERS}

    # ---- checks
    def check_counts(self):
        for e in worldgen.check_counts(self.sets):
            self.err(e)

    def check_world(self):
        wm = self.maps.get('0000.dat')
        if not wm:
            return
        if (wm['width'], wm['height'], wm['layers']) != (W, W, 3):
            self.err('world map: must be 128 x 128 with three layers')
            return
        for y in range(W):
            for x in range(W):
                reg = wm['regions'][y][x]
                if wm['tiles'][y][x] == 8 and reg != 0:
                    self.err(f'world ({x},{y}): sea with region {reg}')
                if reg > 9:
                    self.err(f'world ({x},{y}): region {reg} out of range')
        first = {}
        for r in self.rows:
            if r['kind'] in (1, 2, 4) and (r['worldX'], r['worldY']) != (0, 0):
                first.setdefault((r['worldX'], r['worldY']), r)
        late = {'オマン湖の洞窟', 'ケツの穴'}
        lim = (W + 40) * 8 - 320
        for pos, r in first.items():
            if not (0 <= pos[0] <= lim and 0 <= pos[1] <= lim):
                self.err(f'{r["name"]}: world scroll {pos} outside 0..{lim}')
            cx, cy = self.scroll_cell(*pos)
            fx, fy = (cx - 20) % W, (cy - 15) % W
            o = wm['overlay'][fy][fx]
            if r['name'] in late:
                if o != 0 or not self.walkable(wm, fx, fy):
                    self.err(f'{r["name"]}: its late entrance cell ({fx},{fy}) must be plain ground')
                continue
            if o not in PICTURES:
                self.err(f'{r["name"]}: no place picture at world cell ({fx},{fy})')
        # every picture finds the right row
        for y in range(W):
            for x in range(W):
                o = wm['overlay'][y][x]
                if o not in PICTURES:
                    continue
                dx, dy = REGISTER[o]
                # the hero's padded cell stays within columns 10-138, rows 7-135
                pxs = [p for p in (x + 20, x + 20 - W, x + 20 + W) if 10 <= p <= 138]
                pys = [p for p in (y + 15, y + 15 - W, y + 15 + W) if 7 <= p <= 135]
                for px in pxs:
                    for py in pys:
                        sx, sy = (px + dx - 10) * 8, (py + dy - 7) * 8
                        if not first.get((sx, sy)):
                            self.err(f'world ({x},{y}): picture {o} finds no place '
                                     f'from scroll ({sx},{sy})')
        for f, m in self.maps.items():
            if f == '0000.dat':
                continue
            for y in range(m['height']):
                for x in range(m['width']):
                    if m['overlay'][y][x] in PICTURES or m['tiles'][y][x] in PICTURES:
                        self.err(f'{f} ({x},{y}): place picture outside the world map')

    def check_places(self):
        for r in self.rows:
            m = self.mapof(r)
            if not m or r['kind'] == 0:
                continue
            name, f = r['name'], r['file']
            people = self.person_cells(r)
            chests = self.treasure_cells(m)
            # people
            blocks = dialoguegen.DIALOGUE_COUNTS
            for i, p in enumerate(self.people_of(r)):
                c = (p['col'], p['row'])
                if not self.walkable(m, *c, f):
                    self.err(f'{name}: person {i} on a blocked cell {c}')
                if c in chests:
                    self.err(f'{name}: person {i} stands on treasure {c}')
                if p['dialogue'] >= blocks[r['peopleSet'] - 1]:
                    self.err(f'{name}: person {i} dialogue {p["dialogue"]} not in block')
            # entry
            if r['kind'] in (1, 2, 4) and (r['worldX'], r['worldY']) != (0, 0) \
                    and (r['entryX'], r['entryY']) != (0, 0):
                e = self.scroll_cell(r['entryX'], r['entryY'])
                if not self.walkable(m, *e) or e in people or e in chests:
                    self.err(f'{name}: entry cell {e} is not free ground')
                elif m['overlay'][e[1]][e[0]] in (150, 166, 7, 18) or m['tiles'][e[1]][e[0]] in (7, 18):
                    self.err(f'{name}: entry cell {e} lies on stairs or a hole')
                else:
                    reach = self.flood(m, [e], people, f)
                    out = any(x in (0, m['width'] - 1) or y in (0, m['height'] - 1)
                              for (x, y) in reach) if r['kind'] != 2 else False
                    out = out or any(m['overlay'][y][x] == 150 for (x, y) in reach) and r['kind'] != 4
                    if not out:
                        self.err(f'{name}: no way out from the entry {e}')
            # closed maps: floors and places without a world position
            closed = r['kind'] == 3 or (r['kind'] == 1 and (r['worldX'], r['worldY']) == (0, 0))
            if closed:
                for (x, y) in self.edge_cells(m):
                    if self.walkable(m, x, y) and m['tiles'][y][x] not in (7, 18) \
                            and m['overlay'][y][x] not in (7, 18):
                        self.err(f'{name}: walkable edge cell ({x},{y}) on a closed map')
                        break
            self.check_stairs(r, m)
            self.check_treasure(r, m)
            self.check_reach(r, m, people)

    def edge_cells(self, m):
        w, h = m['width'], m['height']
        for x in range(w):
            yield (x, 0); yield (x, h - 1)
        for y in range(h):
            yield (0, y); yield (w - 1, y)

    def flood(self, m, starts, blocked, fname=None):
        seen = set()
        q = deque()
        for s in starts:
            if self.walkable(m, *s, fname):
                seen.add(s); q.append(s)
        while q:
            x, y = q.popleft()
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                n = (x + dx, y + dy)
                if n not in seen and n not in blocked and self.walkable(m, *n, fname):
                    seen.add(n); q.append(n)
        return seen

    def row_at(self, i):
        return self.rows[i] if 0 <= i < len(self.rows) else None

    def check_stairs(self, r, m):
        i, name = r['row'], r['name']
        for y in range(m['height']):
            for x in range(m['width']):
                o, t = m['overlay'][y][x], m['tiles'][y][x]
                if o == 150 and r['kind'] != 2:
                    tgt = self.row_at(i - 1)
                    cell = (x, 1) if name == 'アジト' else (x, y)
                    self.need_floor(name, 'stairs up', (x, y), tgt, cell, 166)
                if o == 166:
                    tgt = self.row_at(i + 1)
                    cell = (x, 15) if name == 'クエール村' else (x, y)
                    self.need_floor(name, 'stairs down', (x, y), tgt, cell, 150)
                if (o in (7, 18) or t in (7, 18)) and self.steps_into(m, x, y):
                    self.need_floor(name, 'hole', (x, y), self.row_at(i + 1), (x, y), None)

    @staticmethod
    def is_hole(m, x, y):
        return m['tiles'][y][x] in (7, 18) or m['overlay'][y][x] in (7, 18)

    def steps_into(self, m, x, y):
        """A hole the hero can step into from floor beside it (the sky round
        a tower, walled off, is only the view)."""
        return any(self.walkable(m, x + dx, y + dy) and not self.is_hole(m, x + dx, y + dy)
                   for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))

    def need_floor(self, name, what, at, tgt, cell, ideal):
        if not tgt or tgt['kind'] in (0, 255):
            self.err(f'{name}: {what} at {at} leads to no floor')
            return
        tm = self.mapof(tgt)
        if not tm:
            return
        if not self.walkable(tm, *cell) or cell in self.person_cells(tgt):
            self.err(f'{name}: {what} at {at} lands on a blocked cell {cell} of {tgt["name"]}')

    def check_treasure(self, r, m):
        t = r['treasureTable']
        if t < 1:
            return
        n = len(self.treasure_cells(m))
        want = len(self.tables.get(t, []))
        if n != want:
            self.err(f'{r["name"]}: {n} treasure markers, table {t} has {want} slots')

    def check_reach(self, r, m, people):
        f = r['file']
        starts = []
        if (r['entryX'], r['entryY']) != (0, 0):
            starts.append(self.scroll_cell(r['entryX'], r['entryY']))
        for y in range(m['height']):
            for x in range(m['width']):
                if m['overlay'][y][x] in (150, 166):
                    starts.append((x, y))
        if r['name'] == 'アジト':
            starts.append((2, 7))
        if r['name'] == 'ルドマン城Ｂ１':
            starts.append((3, 10))
        reach = self.flood(m, starts, self.row_people(r, removed=True), f)
        for (x, y) in self.treasure_cells(m):
            if not any((x + dx, y + dy) in reach for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                self.err(f'{r["name"]}: treasure at ({x},{y}) cannot be reached')
        for i, p in enumerate(self.people_of(r)):
            x, y = p['col'], p['row']
            ok = False
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                if (x + dx, y + dy) in reach:
                    ok = True
                mid = (x + dx, y + dy)
                far = (x + 2 * dx, y + 2 * dy)
                if self.cell(m, *mid, 'overlay') in (13, 139) and far in reach:
                    ok = True
            if not ok and p['visible'] != 255:
                self.err(f'{r["name"]}: person {i} cannot be talked to')

    def check_services(self):
        for name, (price, shops, church) in SERVICES.items():
            r = self.byname[name]
            ppl = self.people_of(r)
            inns = [p['price'] for p in ppl if p['service'] == 1]
            got_shops = sorted(p['shop'] for p in ppl if p['service'] == 2)
            churches = [p for p in ppl if p['service'] == 3]
            if inns != [price]:
                self.err(f'{name}: inn prices {inns}, expected [{price}]')
            if got_shops != shops:
                self.err(f'{name}: shops {got_shops}, expected {shops}')
            if bool(churches) != church or len(churches) > 1:
                self.err(f'{name}: church count {len(churches)}')
        for k, s in enumerate(self.sets):
            owners = [r['name'] for r in self.rows if r['peopleSet'] == k]
            if any(o in SERVICES for o in owners):
                continue
            for i, p in enumerate(s):
                if p['service'] in (1, 2, 3):
                    self.err(f'people set {k}: slot {i} offers a service outside the service table')
        q = self.sets[1][0]
        if (q['visible'], q['facing'], q['x'], q['y'], q['sprite'], q['dialogue'],
                q['service'], q['price']) != (1, 3, 80, 32, 32, 0, 1, 5):
            self.err('people set 1 slot 0 is not the inn keeper of the design')
        for s in (2, 11):
            p = self.sets[2][s]
            if (p['x'], p['y'], p['service']) != (16, 40, 4):
                self.err(f'people set 2 slot {s} must be a hideout keeper at (16, 40)')
        if self.sets[2][11]['visible'] != 0 or self.sets[2][11]['dialogue'] != 7:
            self.err('people set 2 slot 11 must start hidden with dialogue 7')
        if self.sets[22][0]['service'] != 5:
            self.err('the priest of 教会 must offer the wedding')

    def check_fixed(self):
        hid = self.maps.get('0011.dat')
        if hid:
            for c in [(2, 7), (2, 8)]:
                if not self.walkable(hid, *c):
                    self.err(f'アジト: cell {c} must be walkable')
            for c in STORY_OPEN['0011']:
                if hid['overlay'][c[1]][c[0]] == 0:
                    self.err(f'アジト: overlay {c} has nothing for the story to clear')
        b1 = self.maps.get('0111.dat')
        if b1 and not self.walkable(b1, 3, 10):
            self.err('ルドマン城Ｂ１: the landing cell (3,10) is blocked')
        sh = self.maps.get('0140.dat')
        if sh:
            for c in [(4, 10), (3, 10)]:
                if not self.walkable(sh, *c):
                    self.err(f'サハラの街: scene spot {c} is blocked')
        for (mapname, slot, c) in RULE_SPOTS:
            r = self.byname[mapname]
            m = self.mapof(r)
            if m and not self.walkable(m, *c):
                self.err(f'{mapname}: rule position {c} for slot {slot} is blocked')
        for mapname, rule in [('祠１', None), ('祠５', None), ('祠９', None)]:
            r = self.byname[mapname]
            m = self.mapof(r)
            if m and m['height'] != 45:
                self.err(f'{mapname}: a shrine pair map must be 45 rows tall')

    # ---- walking through places and their floors, with a given set of keys
    def row_people(self, r, removed, moved=None):
        """Cells of the row's people; removed: leave out the story guards;
        moved: {slot: cell} puts people where a rule sends them."""
        gone = set(STORY_GUARDS.get(r['name'], [])) if removed else set()
        cells = set()
        for p in self.people_of(r):
            if p['slot'] in gone and not (moved and p['slot'] in moved):
                continue
            c = (p['col'], p['row'])
            if moved and p['slot'] in moved:
                c = moved[p['slot']]
            cells.add(c)
        return cells

    def travel(self, starts, keys, removed=True, moved=None):
        """Walk from (row, cell) starts through stairs and holes.
        Returns ({row: set of cells}, set of (row, edge) exits left by)."""
        reach, exits = {}, set()
        todo = deque(starts)
        while todo:
            ri, c = todo.popleft()
            r = self.row_at(ri)
            if not r or r['kind'] in (0, 255):
                continue
            m = self.mapof(r)
            if m is None:
                continue
            seen = reach.setdefault(ri, set())
            people = self.row_people(r, removed, (moved or {}).get(r['name']))
            if c in seen or c in people or not self.walkable(m, *c, r['file'], keys):
                continue
            new = deque([c])
            seen.add(c)
            w, h = m['width'], m['height']
            while new:
                x, y = new.popleft()
                o, t = m['overlay'][y][x], m['tiles'][y][x]
                # A staircase or hole stepped onto carries the party away at
                # once: the way goes on past it only from where one arrives.
                moves = o in (150, 166, 7, 18) or t in (7, 18)
                if moves and (x, y) != c:
                    if o == 150:
                        if r['kind'] == 2:
                            exits.add((ri, 'stairs'))
                        else:
                            todo.append((ri - 1, (x, 1) if r['name'] == 'アジト' else (x, y)))
                    if o == 166:
                        todo.append((ri + 1, (x, 15) if r['name'] == 'クエール村' else (x, y)))
                    if o in (7, 18) or t in (7, 18):
                        todo.append((ri + 1, (x, y)))
                    continue
                if o == 150:
                    if r['kind'] == 2:
                        exits.add((ri, 'stairs'))
                    else:
                        todo.append((ri - 1, (x, 1) if r['name'] == 'アジト' else (x, y)))
                if o == 166:
                    todo.append((ri + 1, (x, 15) if r['name'] == 'クエール村' else (x, y)))
                if o in (7, 18) or t in (7, 18):
                    todo.append((ri + 1, (x, y)))
                for side, hit in (('left', x == 0), ('right', x == w - 1),
                                  ('top', y == 0), ('bottom', y == h - 1)):
                    if hit:
                        exits.add((ri, side))
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    n = (x + dx, y + dy)
                    if n not in seen and n not in people and \
                            self.walkable(m, *n, r['file'], keys):
                        seen.add(n)
                        new.append(n)
        return reach, exits

    def entry_start(self, r):
        return (r['row'], self.scroll_cell(r['entryX'], r['entryY']))

    def entry_rows(self, names=None):
        out = []
        for r in self.rows:
            if r['kind'] in (1, 2, 4) and (r['worldX'], r['worldY']) != (0, 0) \
                    and (r['entryX'], r['entryY']) != (0, 0):
                if names is None or r['name'] in names:
                    out.append(r)
        return out

    def reach_with(self, keys, names=None, moved=None, removed=True):
        """Everything walkable from the entries of the named places (all when
        None) and the two places the story puts the party into directly."""
        starts = [self.entry_start(r) for r in self.entry_rows(names)]
        if names is None or 'クエール村' in names:
            starts += [(self.byname['アジト']['row'], (2, 7))]
        if names is None or 'ルドマン城' in names:
            starts += [(self.byname['ルドマン城Ｂ１']['row'], (3, 10))]
        return self.travel(starts, keys, removed, moved)[0]

    def talkable(self, reach, r, slot, moved=None):
        m = self.mapof(r)
        p = [q for q in self.people_of(r) if q['slot'] == slot][0]
        x, y = moved or (p['col'], p['row'])
        cells = reach.get(r['row'], set())
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            if (x + dx, y + dy) in cells:
                return True
            if self.cell(m, x + dx, y + dy, 'overlay') in (13, 139) and \
                    (x + 2 * dx, y + 2 * dy) in cells:
                return True
        return False

    def key_source(self, key):
        """(row, chest cell) of the treasure slot that holds the key."""
        for t, slots in self.tables.items():
            for i, sl in enumerate(slots):
                if sl['item'] == key and t >= 1:
                    for r in self.rows:
                        if r['treasureTable'] == t and self.mapof(r):
                            m = self.mapof(r)
                            cells = [(x, y) for y in range(m['height']) for x in range(m['width'])
                                     if m['overlay'][y][x] in MARKERS]
                            if i < len(cells):
                                return r, cells[i]
        return None, None

    def check_keys(self):
        names = [k for k, _ in KEYS]
        full = self.reach_with(tuple(names))
        # every door stands where it is reached and keeps something out
        for r in self.rows:
            m = self.mapof(r)
            if not m or r['kind'] == 0:
                continue
            for y in range(m['height']):
                for x in range(m['width']):
                    o = m['overlay'][y][x]
                    if o not in DOOR_KEY:
                        continue
                    key = DOOR_KEY[o]
                    if (r['name'], (x, y)) in PROP_DOORS:
                        continue
                    if (x, y) not in full.get(r['row'], set()):
                        if r['file'] not in [q['file'] for q in self.rows if q['row'] < r['row']]:
                            self.err(f'{r["name"]}: door of {key} at ({x},{y}) cannot be reached')
                        continue
                    without = self.reach_with(tuple(n for n in names if n != key))
                    cells = without.get(r['row'], set())
                    sides = [(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
                             if (x + dx, y + dy) in full.get(r['row'], set())]
                    if all(c in cells for c in sides):
                        self.err(f'{r["name"]}: door of {key} at ({x},{y}) keeps nothing out')
        # each key is found with the keys before it, the story's items with theirs
        needs = [(key, tuple(names[:i])) for i, key in enumerate(names)] + ITEM_NEEDS
        for item, held in needs:
            r, chest = self.key_source(item)
            if not r:
                self.err(f'keys: no chest holds {item}')
                continue
            reach = self.reach_with(held).get(r['row'], set())
            if not any((chest[0] + dx, chest[1] + dy) in reach
                       for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                self.err(f'keys: {item} at {r["name"]} {chest} needs more than {list(held)}')
        for item in GUARDED:
            r, chest = self.key_source(item)
            if r:
                reach = self.reach_with(tuple(names), removed=False).get(r['row'], set())
                if any((chest[0] + dx, chest[1] + dy) in reach
                       for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                    self.err(f'keys: {item} at {r["name"]} can be taken past its guard')
        guarded = self.reach_with(tuple(names), removed=False)
        for name in GUARDED_FLOORS:
            r = self.byname[name]
            m, cells = self.mapof(r), guarded.get(r['row'], set())
            for (x, y) in self.treasure_cells(m) if m else ():
                if any((x + dx, y + dy) in cells for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                    self.err(f'{name}: treasure at ({x},{y}) can be taken past the boss')
        # the story's people, with the keys of their time
        for keys, people in STORY_PEOPLE:
            reach = self.reach_with(keys)
            for name, slot in people:
                if not self.talkable(reach, self.byname[name], slot):
                    self.err(f'keys: {name} person {slot} cannot be talked to holding {list(keys)}')
        for name, slot, key in KEY_GATES:
            i = names.index(key)
            if self.talkable(self.reach_with(tuple(names[:i])), self.byname[name], slot):
                self.err(f'keys: {name} person {slot} is reached without {key}')
        for name, slot, cell, kept in RULE_BARS:
            reach = self.reach_with(tuple(names), moved={name: {slot: cell}})
            if self.talkable(reach, self.byname[name], kept):
                self.err(f'{name}: person {slot} at {cell} does not bar the way to person {kept}')
        # the hideout's and the places' treasure and people on every floor
        for r in self.rows:
            m = self.mapof(r)
            if not m or r['kind'] == 0 or r['row'] not in full:
                continue
            cells = full[r['row']]
            for (x, y) in self.treasure_cells(m):
                if not any((x + dx, y + dy) in cells for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                    self.err(f'{r["name"]}: treasure at ({x},{y}) is out of reach from the entrance')
            for p in self.people_of(r):
                if not self.talkable(full, r, p['slot']):
                    self.err(f'{r["name"]}: person {p["slot"]} is out of reach from the entrance')

    # ---- the world's reachability and vehicles
    def world_flood(self, wm, starts, by_ship=False):
        seen = set(starts)
        q = deque(starts)
        while q:
            x, y = q.popleft()
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                n = ((x + dx) % W, (y + dy) % W)
                if n in seen:
                    continue
                if by_ship:
                    ok = wm['tiles'][n[1]][n[0]] == 8 and wm['overlay'][n[1]][n[0]] != 31
                else:
                    ok = self.walkable(wm, *n)
                if ok:
                    seen.add(n); q.append(n)
        return seen

    def place_cell(self, name):
        r = self.byname[name]
        cx, cy = self.scroll_cell(r['worldX'], r['worldY'])
        return ((cx - 20) % W, (cy - 15) % W)

    def tunnel_open(self, a, b, keys):
        """The shrine a leads through to b (top entry to the bottom edge)."""
        ra, rb = self.byname[a], self.byname[b]
        if rb['row'] > ra['row']:
            _, exits = self.travel([self.entry_start(ra)], keys)
            return (ra['row'], 'bottom') in exits
        _, exits = self.travel([self.entry_start(ra)], keys)
        return (ra['row'], 'top') in exits

    def foot(self, wm, starts, keys=('盗賊の鍵',)):
        """On foot through the shrine tunnels the keys open."""
        reach = set()
        frontier = list(starts)
        while frontier:
            reach |= self.world_flood(wm, frontier)
            frontier = []
            for a, b in TUNNELS:
                ca, cb = self.place_cell(a), self.place_cell(b)
                if ca in reach and cb not in reach and self.tunnel_open(a, b, keys):
                    frontier.append(cb)
                if cb in reach and ca not in reach and self.tunnel_open(b, a, keys):
                    frontier.append(ca)
        return reach

    def check_story(self):
        wm = self.maps.get('0000.dat')
        if not wm:
            return
        start = self.place_cell('クエール村')
        before = self.foot(wm, [start], ())
        for name in FOOT_STAGE:
            if (name in FOOT_BEFORE_KEY) != (self.place_cell(name) in before):
                self.err(f'story: {name} is {"not " if name in FOOT_BEFORE_KEY else ""}'
                         f'reachable on foot before the thieves\' key')
        foot = self.foot(wm, [start])
        for name in FOOT_STAGE:
            if self.place_cell(name) not in foot:
                self.err(f'story: {name} cannot be reached on foot from クエール村')
        firsts = {}
        for r in self.rows:
            firsts.setdefault((r['worldX'], r['worldY']), r['name'])
        for r in self.rows:
            if firsts[(r['worldX'], r['worldY'])] != r['name']:
                continue
            if r['kind'] in (1, 2, 4) and (r['worldX'], r['worldY']) != (0, 0) \
                    and r['name'] not in FOOT_STAGE and self.place_cell(r['name']) in foot:
                self.err(f'story: {r["name"]} is reachable on foot before the ship')
        # the ship, from where the harbour captain leaves it
        ship_cell = self.world_cell(1016, 704)
        sea = self.world_flood(wm, [ship_cell], by_ship=True)
        shore = set()
        for (x, y) in sea:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                n = ((x + dx) % W, (y + dy) % W)
                if self.walkable(wm, *n):
                    shore.add(n)
        by_ship = self.foot(wm, list(shore))
        for r in self.rows:
            if r['kind'] in (1, 2, 4) and (r['worldX'], r['worldY']) != (0, 0):
                c = self.place_cell(r['name'])
                if r['name'] in AIR_ONLY:
                    if c in by_ship:
                        self.err(f'story: {r["name"]} is reachable by ship before the airship')
                elif c not in by_ship and r['name'] not in FOOT_STAGE:
                    self.err(f'story: {r["name"]} cannot be reached by ship')
        # the airship lands on plain grass; every place must be reachable from a landing
        landing = {(x, y) for y in range(W) for x in range(W)
                   if wm['tiles'][y][x] == 1 and wm['overlay'][y][x] == 0}
        for r in self.rows:
            if r['kind'] in (1, 2, 4) and (r['worldX'], r['worldY']) != (0, 0):
                c = self.place_cell(r['name'])
                comp = self.world_flood(wm, [c])
                if not comp & landing:
                    self.err(f'story: {r["name"]} has no airship landing nearby')
        # vehicles
        for r in self.rows:
            if (r['shipX'], r['shipY']) != (0, 0):
                self.check_ship(wm, r['name'], r['shipX'], r['shipY'], sea)
            if (r['airshipX'], r['airshipY']) != (0, 0):
                self.check_air(wm, r['name'], r['airshipX'], r['airshipY'])
        self.check_ship(wm, 'new game', 208, 264, None)
        self.check_air(wm, 'new game', 240, 232)
        self.check_ship(wm, 'トミナの街 captain', 1016, 704, sea)
        self.check_air(wm, 'シド兄弟の家', 440, 872)
        for s in self.tables.get(0, []):
            c = self.world_cell(s['x'], s['y'])
            if not self.walkable(wm, *c):
                self.err(f'hidden spot {s["item"]} at {c} is not walkable')

    def check_ship(self, wm, name, ax, ay, sea):
        x, y = self.world_cell(ax, ay)
        if wm['tiles'][y][x] != 8:
            self.err(f'{name}: ship position ({x},{y}) is not sea')
            return
        if sea is not None and (x, y) not in sea:
            self.err(f'{name}: ship position ({x},{y}) is cut off from the open sea')
        if not any(self.walkable(wm, (x + dx) % W, (y + dy) % W)
                   for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
            self.err(f'{name}: ship position ({x},{y}) has no land beside it')

    def check_air(self, wm, name, ax, ay):
        x, y = self.world_cell(ax, ay)
        if wm['tiles'][y][x] != 1 or wm['overlay'][y][x] != 0:
            self.err(f'{name}: airship position ({x},{y}) is not plain grass')

    def run(self):
        self.check_counts()
        self.check_world()
        self.check_places()
        self.check_services()
        self.check_fixed()
        self.check_story()
        self.check_keys()
        return self.errors


def main(argv):
    if argv:
        errs = Checker(argv[0]).run()
    else:
        with tempfile.TemporaryDirectory(prefix='tamberlo-maps-') as data:
            mapc.compile_dir(os.path.join(ROOT, 'content', 'maps'), data)
            errs = Checker(data).run()
    _, derrs = dialoguegen.load_all(os.path.join(ROOT, 'content', 'dialogue'))
    errs += derrs
    for e in errs:
        print(e)
    print(f'validate: {len(errs)} problem(s)')
    return 1 if errs else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
