#!/usr/bin/env python3
"""Event-picture scenes: content/scenes/ -> a C++ source.

    scenegen.py SRC_DIR OUT_CPP      write the generated source
    scenegen.py --check SRC_DIR      only check the sources

SRC_DIR holds table.txt (the picture range of every scene) and one script per
scene, 01.txt ... 41.txt; content/scenes/README.md describes the format.

Checks: the table has 41 rows whose ranges follow each other and cover the
pictures; each script has 4 to 12 pages of at most 3 lines, every line fits
the text window (56 Shift_JIS bytes), every marker carries an ambience kind
in -1..9, the pictures the script steps through stay within its range, show
every picture of it and start and end on the pictures the player loads first
(the first offset going forward, the last one going backward in the gallery),
and the script ends with END within 1000 entries.
"""
import os
import sys

import gencli
from gencli import c_str

SCENE_COUNT = 41
SPLIT = 27                     # scenes from here on use base 400
MARKERS = ('SC', 'C', 'CG', 'CGR', 'BK')
AMBIENCE = {                   # names an author may write instead of numbers
    'none': -1, 'step': 0, 'walk': 1, 'crickets': 2, 'rustle': 3, 'rustling': 4,
    'fire': 5, 'door': 6, 'chime': 7, 'waves': 8, 'wind': 9,
}
MAX_BYTES = 56
MAX_LINES = 3
MIN_PAGES, MAX_PAGES = 4, 12
MAX_ENTRIES = 1000
COVER = {1: (1, 95), SPLIT: (0, 58)}   # offsets the two groups must cover


def sjis_width(s):
    for codec in ('cp932', 'shift_jis'):
        try:
            return len(s.encode(codec))
        except UnicodeEncodeError:
            continue
    return None


def read_table(path):
    rows, errs = {}, []
    with open(path, encoding='utf-8') as f:
        for no, raw in enumerate(f, 1):
            s = raw.strip()
            if not s or s.startswith('#'):
                continue
            parts = s.split()
            try:
                n, first, last = int(parts[0]), int(parts[1]), int(parts[2])
            except (ValueError, IndexError):
                errs.append(f'{path}:{no}: want "scene first last"')
                continue
            if n in rows:
                errs.append(f'{path}:{no}: scene {n} listed twice')
            rows[n] = (first, last)
    if sorted(rows) != list(range(1, SCENE_COUNT + 1)):
        errs.append(f'{path}: scenes 1..{SCENE_COUNT} must each have one row')
        return rows, errs
    for n in range(1, SCENE_COUNT + 1):
        first, last = rows[n]
        if not 3 <= last - first + 1 <= 9:
            errs.append(f'{path}: scene {n} has {last - first + 1} pictures (3..9)')
        if n in COVER:
            if first != COVER[n][0]:
                errs.append(f'{path}: scene {n} must start at offset {COVER[n][0]}')
        else:
            prev = rows[n - 1][1]
            if first not in (prev, prev + 1):
                errs.append(f'{path}: scene {n} starts at {first}, not at {prev} or {prev + 1}')
    for start, (lo, hi) in COVER.items():
        end = SPLIT - 1 if start == 1 else SCENE_COUNT
        if rows[end][1] != hi:
            errs.append(f'{path}: scene {end} must end at offset {hi}')
    return rows, errs


def read_script(path):
    """Source lines -> (tokens, errors). Markers become two tokens."""
    tokens, errs = [], []
    with open(path, encoding='utf-8') as f:
        lines = f.read().split('\n')
    for no, raw in enumerate(lines, 1):
        s = raw.rstrip()
        if not s.strip() or s.startswith('#'):
            continue
        where = f'{path}:{no}'
        parts = s.split(' ')
        if s == 'END':
            tokens.append(('END', None, where))
            continue
        if parts[0] in MARKERS:
            if len(parts) != 2:
                errs.append(f'{where}: "{parts[0]}" wants one ambience kind')
                continue
            arg = parts[1]
            if arg in AMBIENCE:
                kind = AMBIENCE[arg]
            else:
                try:
                    kind = int(arg)
                except ValueError:
                    errs.append(f'{where}: unknown ambience "{arg}"')
                    continue
            tokens.append((parts[0], kind, where))
            continue
        tokens.append(('TEXT', s, where))
    return tokens, errs


def check_script(n, tokens, rng, path):
    errs = []
    first, last = rng
    if not tokens or tokens[-1][0] != 'END':
        errs.append(f'{path}: must end with END')
    if sum(1 for t in tokens if t[0] == 'END') > 1:
        errs.append(f'{path}: END before the end')
    entries = sum(2 if t[0] in MARKERS else 1 for t in tokens)
    if entries > MAX_ENTRIES:
        errs.append(f'{path}: {entries} entries, at most {MAX_ENTRIES}')
    cur = first
    pages = []                 # (picture or None, line count)
    lines = 0
    for kind, val, where in tokens:
        if kind == 'TEXT':
            w = sjis_width(val)
            if w is None:
                errs.append(f'{where}: not writable in Shift_JIS: {val}')
            elif w > MAX_BYTES:
                errs.append(f'{where}: line too wide ({w} bytes, at most {MAX_BYTES}): {val}')
            lines += 1
            continue
        if kind == 'END':
            if lines:
                errs.append(f'{where}: text after the last page marker is never shown')
            break
        if not -1 <= val <= 9:
            errs.append(f'{where}: ambience kind {val} outside -1..9')
        if lines > MAX_LINES:
            errs.append(f'{where}: page of {lines} lines, at most {MAX_LINES}')
        if kind == 'CG':
            cur += 1
        elif kind == 'CGR':
            cur -= 1
        if kind != 'BK' and not first <= cur <= last:
            errs.append(f'{where}: picture offset {cur} outside the scene\'s {first}..{last}')
        pages.append((None if kind == 'BK' else cur, lines))
        lines = 0
    if not MIN_PAGES <= len(pages) <= MAX_PAGES:
        errs.append(f'{path}: {len(pages)} pages, want {MIN_PAGES}..{MAX_PAGES}')
    shown = {p for p, _ in pages if p is not None}
    missing = [o for o in range(first, last + 1) if o not in shown]
    if missing:
        errs.append(f'{path}: pictures never shown: {missing}')
    if pages and pages[0][0] not in (None, first):
        errs.append(f'{path}: the first page must show picture {first} (or be black)')
    if pages and pages[-1][0] not in (None, last):
        errs.append(f'{path}: the last page must show picture {last} (or be black)')
    return errs, len(pages)


def load_all(src):
    table, errs = read_table(os.path.join(src, 'table.txt'))
    scripts = {}
    if errs:
        return table, scripts, errs
    for n in range(1, SCENE_COUNT + 1):
        path = os.path.join(src, f'{n:02d}.txt')
        if not os.path.exists(path):
            errs.append(f'{path}: missing')
            continue
        tokens, e = read_script(path)
        errs += e
        e, _ = check_script(n, tokens, table[n], path)
        errs += e
        scripts[n] = tokens
    return table, scripts, errs


def generate(table, scripts):
    out = ['// Generated by tools/textgen/scenegen.py from content/scenes/. Do not edit.\n',
           '#include "front/scene_scripts.h"\n\n',
           'const SceneRange kSceneTable[kSceneCount + 1] = {\n    {0, 0},\n']
    for n in range(1, SCENE_COUNT + 1):
        out.append(f'    {{{table[n][0]}, {table[n][1]}}},  // {n}\n')
    out.append('};\n\nnamespace {\n\n')
    for n in range(1, SCENE_COUNT + 1):
        out.append(f'const char* const kScene{n}[] = {{\n')
        for kind, val, _ in scripts[n]:
            if kind == 'TEXT':
                out.append(f'    {c_str(val)},\n')
            elif kind == 'END':
                out.append('    "END",\n')
            else:
                out.append(f'    "{kind}", "{val}",\n')
        out.append('};\n\n')
    out.append('const char* const* const kScripts[kSceneCount + 1] = {\n    nullptr,\n')
    for n in range(1, SCENE_COUNT + 1):
        out.append(f'    kScene{n},\n')
    out.append('};\n\n}  // namespace\n\n')
    out.append('const char* const* SceneScript(int n) {\n'
               '    if (n < 1 || n > kSceneCount) return nullptr;\n'
               '    return kScripts[n];\n}\n')
    return ''.join(out)


def main(argv):
    return gencli.run(argv, 'scenegen', __doc__, load_all, generate)


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
