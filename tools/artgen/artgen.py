#!/usr/bin/env python3
"""Builds every picture of the game from the sources in content/art.

    python3 tools/artgen/artgen.py --out DIR

writes PNG_200.png, PNG_201.png, TEKI_1000.png … TEKI_1072.png, CG_300.png,
CG_459.png, ICON_1.png and the event pictures CG_301.png … CG_395.png and
CG_400.png … CG_458.png. Output is byte-identical on every run.

    python3 tools/artgen/artgen.py --out DIR --only icons

writes the menu icons tamberlo-32.png … tamberlo-256.png; --only webicons the
browser page's tamberlo-32.png, tamberlo-192.png and tamberlo-512.png.
"""
import argparse
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from canvas import Canvas  # noqa: E402
from draw import ART  # noqa: E402
sys.path.insert(0, ART)

ENEMY_COUNT = 73


def sheet(cells, unused_fn=None):
    """Assemble 256 cells (16×16 logical, or already 32×32) into a 512×512 sheet."""
    out = Canvas(512, 512)
    for v in range(256):
        c = cells.get(v)
        if c is None:
            if unused_fn is None:
                continue
            c = Canvas(16, 16)
            unused_fn(c)
        if c.w == 16:
            c = c.scaled(2)
        out.blit(c, (v % 16) * 32, (v // 16) * 32, trans=False)
    return out


def build_tiles():
    tiles = importlib.import_module('tiles')
    return sheet(tiles.build(), tiles.unused)


def build_chars():
    chars = importlib.import_module('chars')
    return sheet(chars.build())


def paint(out, groups, scene_ids=None):
    """Paint the named groups into out; scenes limited to scene_ids when given."""
    if 'tiles' in groups:
        build_tiles().save(os.path.join(out, 'PNG_201.png'))
    if 'chars' in groups:
        build_chars().save(os.path.join(out, 'PNG_200.png'))
    if 'enemies' in groups:
        enemies = importlib.import_module('enemies')
        for i, pic in enumerate(enemies.build()):
            pic.save(os.path.join(out, 'TEKI_%d.png' % (1000 + i)))
    if 'cg' in groups:
        cg = importlib.import_module('cg')
        title, ending, icon, alpha = cg.build()
        title.save(os.path.join(out, 'CG_300.png'))
        ending.save(os.path.join(out, 'CG_459.png'))
        icon.save(os.path.join(out, 'ICON_1.png'), alpha)
    if 'icons' in groups:  # the menu icons are installed, not packed: asked for by name
        cg = importlib.import_module('cg')
        for size, (pic, alpha) in sorted(cg.desktop_icons().items()):
            pic.save(os.path.join(out, 'tamberlo-%d.png' % size), alpha)
    if 'webicons' in groups:  # the browser page's icons, also only on request
        cg = importlib.import_module('cg')
        for size, (pic, alpha) in sorted(cg.web_icons().items()):
            pic.save(os.path.join(out, 'tamberlo-%d.png' % size), alpha)
    if 'scenes' in groups:
        scenes = importlib.import_module('scenes')
        scenes.build(out, scene_ids)


def paint_in_parallel(out):
    """Two processes, each a share of the work of about the same length (every
    picture is painted on its own, so the files are the same either way)."""
    import multiprocessing
    ids = importlib.import_module('scenes').expected_ids()
    shares = [(('tiles', 'chars', 'cg', 'scenes'), set(ids[0::2])),
              (('enemies', 'scenes'), set(ids[1::2]))]
    ctx = multiprocessing.get_context('fork')
    procs = [ctx.Process(target=paint, args=(out, groups, part)) for groups, part in shares]
    for p in procs:
        p.start()
    for p in procs:
        p.join()
    if any(p.exitcode != 0 for p in procs):
        raise SystemExit('artgen: a painter failed')


def main(argv=None):
    ap = argparse.ArgumentParser()
    ap.add_argument('--out', required=True)
    ap.add_argument('--only', default='', help='comma list: tiles,chars,enemies,cg,scenes (for quick work); icons, webicons (only on request)')
    ap.add_argument('--jobs', type=int, default=0, help='processes (default: 2 on a machine with 2 or more cores)')
    a = ap.parse_args(argv)
    os.makedirs(a.out, exist_ok=True)
    only = set(filter(None, a.only.split(',')))
    jobs = a.jobs or min(2, os.cpu_count() or 1)
    if only or jobs < 2:
        paint(a.out, only or {'tiles', 'chars', 'enemies', 'cg', 'scenes'})
    else:
        paint_in_parallel(a.out)


if __name__ == '__main__':
    main()
