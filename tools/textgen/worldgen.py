#!/usr/bin/env python3
"""Generate the compiled-in world tables from content/world/ at build time.

    worldgen.py --out DIR [ROOT]
    worldgen.py --check [ROOT]

Reads content/world/map_table.tsv, treasure_tables.tsv and people_sets.txt
under ROOT (default: the repository) and writes map_table.cpp,
treasure_tables.cpp, people_sets.cpp and map_names.h into DIR (the build's
gen/world/; they are never committed). With --check nothing is written; the
exit status is 1 when the sources cannot be read. A map row whose map file
has no source in content/maps/ stops the generation; an item name in a
treasure table that is not in the item table, or a place named in code that
is not in the map table, stops the compile.

The same readers are imported by tools/mapc/validate.py, so the game and the
validator see one source.
"""
import os
import sys

from gencli import c_str, write_if_changed

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))

MAP_ROWS = 100
PEOPLE_SETS = 34
PEOPLE_SLOTS = 30
TREASURE_TABLES = 100
TREASURE_SLOTS = 50

# Number of people in each set; the story rules address slots by these sizes.
PEOPLE_COUNTS = [0, 11, 20, 1, 2, 10, 1, 28, 9, 6, 4, 12, 9, 2, 4, 8, 1, 12, 9,
                 2, 1, 7, 1, 2, 2, 2, 14, 2, 7, 2, 1, 1, 1, 1]

FACINGS = {'left': 0, 'right': 1, 'up': 2, 'down': 3}
SERVICES = {'talk': 0, 'inn': 1, 'shop': 2, 'church': 3, 'hideout': 4,
            'wedding': 5, 'question': 10}


class DataError(Exception):
    pass


def read_map_table(root):
    """Rows as dicts, in table order (without the end row)."""
    path = os.path.join(root, 'content', 'world', 'map_table.tsv')
    rows = []
    keys = ['row', 'kind', 'name', 'file', 'worldX', 'worldY', 'entryX',
            'entryY', 'shipX', 'shipY', 'airshipX', 'airshipY',
            'dungeonGroup', 'peopleSet', 'treasureTable', 'music']
    with open(path, encoding='utf-8') as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            cols = line.split('\t')
            if len(cols) != len(keys):
                raise DataError(f'{path}:{n}: expected {len(keys)} columns')
            row = {}
            for k, v in zip(keys, cols):
                row[k] = v if k in ('name', 'file') else int(v)
            if row['row'] != len(rows):
                raise DataError(f'{path}:{n}: row number {row["row"]} out of order')
            rows.append(row)
    return rows


def parse_slot(text, where):
    """One treasure slot from its text form."""
    t = text.strip()
    if t == '(taken)':
        return {'kind': 0, 'available': 0, 'x': 0, 'y': 0, 'gold': 0, 'item': ''}
    if t.startswith('(hidden)'):
        parts = t.split()
        if len(parts) != 4:
            raise DataError(f'{where}: bad hidden spot "{t}"')
        return {'kind': 3, 'available': 1, 'x': int(parts[1]), 'y': int(parts[2]),
                'gold': 0, 'item': parts[3]}
    if t.endswith(' G'):
        return {'kind': 0, 'available': 1, 'x': 0, 'y': 0, 'gold': int(t[:-2]), 'item': ''}
    if not t or ' ' in t:
        raise DataError(f'{where}: bad slot "{t}"')
    return {'kind': 0, 'available': 1, 'x': 0, 'y': 0, 'gold': 0, 'item': t}


def read_treasure_tables(root):
    """Dict table number -> list of slots (without the end slot)."""
    path = os.path.join(root, 'content', 'world', 'treasure_tables.tsv')
    tables = {}
    with open(path, encoding='utf-8') as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            cols = line.split('\t')
            if len(cols) != 3:
                raise DataError(f'{path}:{n}: expected 3 columns')
            num = int(cols[0])
            if cols[2].strip() == '(empty)':
                slots = []
            else:
                slots = [parse_slot(s, f'{path}:{n}') for s in cols[2].split(';')]
            if len(slots) >= TREASURE_SLOTS:
                raise DataError(f'{path}:{n}: too many slots')
            tables[num] = slots
    return tables


def read_people_sets(root):
    """List of PEOPLE_SETS lists of person dicts (without the end slot).

    Format of people_sets.txt: a line "set N name" starts set N; each person
    line is
        slot visible facing column,row sprite dialogue shop service price ; note
    with facing one of left/right/up/down, service one of talk/inn/shop/
    church/hideout/wedding/question, the position in map cells."""
    path = os.path.join(root, 'content', 'world', 'people_sets.txt')
    sets = [None] * PEOPLE_SETS
    cur = None
    if not os.path.exists(path):
        return [[] for _ in range(PEOPLE_SETS)]
    with open(path, encoding='utf-8') as f:
        for n, raw in enumerate(f, 1):
            line = raw.split('#', 1)[0].rstrip()
            if not line.strip():
                continue
            where = f'{path}:{n}'
            if line.startswith('set '):
                parts = line.split()
                k = int(parts[1])
                if not 0 <= k < PEOPLE_SETS or sets[k] is not None:
                    raise DataError(f'{where}: bad or repeated set {k}')
                sets[k] = []
                cur = k
                continue
            if cur is None:
                raise DataError(f'{where}: person before any set')
            body, _, note = line.partition(';')
            p = body.split()
            if len(p) != 9:
                raise DataError(f'{where}: expected 9 fields, got {len(p)}')
            slot = int(p[0])
            if slot != len(sets[cur]):
                raise DataError(f'{where}: slot {slot} out of order in set {cur}')
            col, row = (int(v) for v in p[3].split(','))
            if p[2] not in FACINGS or p[7] not in SERVICES:
                raise DataError(f'{where}: bad facing or service')
            sets[cur].append({
                'slot': slot, 'visible': int(p[1]), 'facing': FACINGS[p[2]],
                'col': col, 'row': row, 'x': col * 8, 'y': row * 8,
                'sprite': int(p[4]), 'dialogue': int(p[5]), 'shop': int(p[6]),
                'service': SERVICES[p[7]], 'price': int(p[8]),
                'note': note.strip(),
            })
    for k in range(PEOPLE_SETS):
        if sets[k] is None:
            sets[k] = []
    return sets


def check_counts(sets):
    errs = []
    for k, s in enumerate(sets):
        if len(s) != PEOPLE_COUNTS[k]:
            errs.append(f'people set {k}: {len(s)} people, expected {PEOPLE_COUNTS[k]}')
    return errs


HEADER = '// Generated by tools/textgen/worldgen.py from content/world/. Do not edit.\n'


def gen_map_table(rows):
    out = [HEADER, '#include "world/map_table.h"\n\n',
           'const MapDef MapTable[kMapTableRows] = {\n']
    for r in rows:
        vals = [str(r['kind']), c_str(r['name']), c_str('Data/' + r['file'])]
        vals += [str(r[k]) for k in ('worldX', 'worldY', 'entryX', 'entryY',
                                      'shipX', 'shipY', 'airshipX', 'airshipY',
                                      'dungeonGroup', 'peopleSet',
                                      'treasureTable', 'music')]
        out.append(f'    {{{", ".join(vals)}}},  // {r["row"]}\n')
    for _ in range(len(rows), MAP_ROWS):
        out.append('    {255, "", "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},\n')
    out.append('};\n')
    return ''.join(out)


def gen_treasure(tables):
    out = [HEADER, '#include "data/items.h"\n#include "world/treasure_tables.h"\n\n',
           'const TreasureSlot TreasureTables[kTreasureTableCount][kTreasureSlots] = {\n']
    for t in range(TREASURE_TABLES):
        slots = tables.get(t, [])
        out.append(f'    {{  // table {t}\n')
        for s in slots:
            out.append(f'        {{{s["kind"]}, {s["available"]}, {{0, 0}}, '
                       f'{s["x"]}, {s["y"]}, {s["gold"]}, {c_str(s["item"])}}},\n')
        out.append('        {255, 0, {0, 0}, 0, 0, 0, ""},\n')
        out.append('    },\n')
    out.append('};\n')
    # A misspelt item would leave its chest empty in play: stop the build.
    out.append('\n// Every item named above is in the item table.\n')
    seen = set()
    for t in range(TREASURE_TABLES):
        for s in tables.get(t, []):
            if s['item'] and s['item'] not in seen:
                seen.add(s['item'])
                out.append(f'static_assert(FindItemByName({c_str(s["item"])}) >= 0, '
                           f'{c_str("treasure table " + str(t) + ": not an item: " + s["item"])});\n')
    return ''.join(out)


def gen_people(sets):
    out = [HEADER, '#include "world/people_sets.h"\n\n',
           'const PersonSlot PeopleSets[kPeopleSetCount][kPeopleSlots] = {\n']
    for k, s in enumerate(sets):
        out.append(f'    {{  // set {k}\n')
        for p in s:
            note = f'  // {p["slot"]}' + (f' {p["note"]}' if p['note'] else '')
            out.append(f'        {{{p["visible"]}, {p["facing"]}, {{0, 0}}, {p["x"]}, '
                       f'{p["y"]}, {p["sprite"]}, {p["dialogue"]}, {p["shop"]}, '
                       f'{p["service"]}, {p["price"]}}},{note}\n')
        out.append('        {255, 0, {0, 0}, 0, 0, 0, 0, 0, 0, 0},\n')
        out.append('    },\n')
    out.append('};\n')
    return ''.join(out)


def gen_map_names(rows):
    """The places' names as a constant list, so that code naming a place by
    its text is checked when it is compiled (world/map_table.h)."""
    out = [HEADER, '#pragma once\n// The places by map table row.\n',
           'inline constexpr const char* kMapNames[] = {\n']
    for r in rows:
        out.append(f'    {c_str(r["name"])},  // {r["row"]}\n')
    out.append('};\n')
    out.append(f'inline constexpr int kMapNameCount = {len(rows)};\n')
    return ''.join(out)


def check_map_files(root, rows):
    """Every map row names a map file that has a source in content/maps/."""
    for r in rows:
        stem, ext = os.path.splitext(r['file'])
        if r['file'] and (ext != '.dat' or
                          not os.path.exists(os.path.join(root, 'content', 'maps', stem + '.txt'))):
            raise DataError(f'map table row {r["row"]} ({r["name"]}): no content/maps/{stem}.txt')


def outputs(root):
    rows = read_map_table(root)
    check_map_files(root, rows)
    tables = read_treasure_tables(root)
    sets = read_people_sets(root)
    return {
        'map_table.cpp': gen_map_table(rows),
        'treasure_tables.cpp': gen_treasure(tables),
        'people_sets.cpp': gen_people(sets),
        'map_names.h': gen_map_names(rows),
    }


def main(argv):
    check = '--check' in argv
    out_dir = None
    args = [a for a in argv if a != '--check']
    if '--out' in args:
        i = args.index('--out')
        if i + 1 >= len(args):
            print(__doc__, file=sys.stderr)
            return 2
        out_dir = args[i + 1]
        del args[i:i + 2]
    if check == (out_dir is not None) or len(args) > 1:
        print(__doc__, file=sys.stderr)
        return 2
    root = args[0] if args else DEFAULT_ROOT
    try:
        outs = outputs(root)
        errs = check_counts(read_people_sets(root))
    except DataError as e:
        print(f'worldgen: {e}', file=sys.stderr)
        return 1
    for e in errs:
        print(f'worldgen: {e}', file=sys.stderr)
    if errs:
        return 1
    if out_dir is not None:
        for name, text in outs.items():
            write_if_changed(os.path.join(out_dir, name), text)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
