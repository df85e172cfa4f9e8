#!/usr/bin/env python3
"""Review sheets for the generated pictures.

    python3 tools/artgen/contact.py --in DIR --out REVIEWDIR

tiles.png / chars.png: each sheet enlarged with the index printed on every cell;
walk.png: every figure's eight walking pictures, enlarged; world.png: a small
sample map; enemies_N.png: the enemies at their battle size on a 640×480 screen;
scene_NN.png: the pictures of event-picture scene NN at half size, numbered,
with the scene player's translucent text window laid over each.
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from canvas import Canvas, read_png  # noqa: E402
from font import draw_text  # noqa: E402

SCALES = [2.0, 2.0, 2.0, 1.5, 2.0, 1.5, 2.0, 1.8, 1.4, 2.0, 1.4, 1.4, 1.8, 1.7, 1.5, 1.4, 1.4, 1.4, 2.0, 1.8,
          1.8, 1.8, 2.0, 2.0, 1.8, 1.8, 2.0, 2.0, 2.0, 2.0, 2.0, 1.4, 1.4, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0,
          2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 1.4, 2.0, 1.0, 1.0, 1.0, 1.0, 2.0, 1.0, 1.0, 1.0, 2.0, 1.0,
          1.0, 2.0, 2.5, 1.0, 1.0, 2.0, 2.0, 4.0, 2.0, 2.0, 2.3, 2.0, 2.0]


def load(path):
    w, h, ctype, data = read_png(path)
    c = Canvas(w, h)
    if ctype == 2:
        c.px[:] = data
    else:
        for i in range(w * h):
            c.px[i * 3:i * 3 + 3] = data[i * 4:i * 4 + 3]
    return c


def backdrop(w, h):
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            c.set(x, y, (70, 70, 84) if (x // 8 + y // 8) % 2 else (56, 56, 68))
    return c


def indexed_sheet(src, k=2):
    cell = 32 * k
    out = backdrop(16 * cell + 16, 16 * cell + 16)
    for v in range(256):
        pic = src.sub((v % 16) * 32, (v // 16) * 32, 32, 32).scaled(k)
        x, y = (v % 16) * cell + 8, (v // 16) * cell + 8
        out.blit(pic, x, y)
        draw_text(out, x + 1, y + 1, str(v), (255, 255, 0), 1, bg=(0, 0, 0))
    # the blocking half is marked by a red bar on top of each column 8–15
    out.rect(8 * cell + 8, 0, 8 * cell, 4, (200, 40, 40))
    return out


def walk_sheet(chars, bases):
    k = 3
    out = Canvas(8 * 32 * k + 80, len(bases) * (32 * k + 6) + 6, (40, 44, 60))
    for r, b in enumerate(bases):
        y = 6 + r * (32 * k + 6)
        draw_text(out, 4, y + 4, str(b), (255, 255, 0), 2)
        for i in range(8):
            v = b + i
            pic = chars.sub((v % 16) * 32, (v // 16) * 32, 32, 32).scaled(k)
            out.blit(pic, 70 + i * 32 * k, y)
    return out


def sample_world(tiles):
    layout = [
        "~~~~~~~~~~~~~~~~~~~~",
        "~~nnnn~~~~~~~~~*~~~~",
        "~].1\"1.[~~~~~~~~~~~~",
        "~].1+1.[~~~nnnn~~~~~",
        "~]33f.hh[~~]..^^[~~~",
        "~]3f...r.....^^^^[~~",
        "~~uu1...r..AA^^^[~~~",
        "~~~~]hh.r..AAs.[~~~~",
        "~~~~].r.rrr.ss.[~~~~",
        "~~~~]::p.:.ww..[~~~~",
        "~~~~]:DD::.ww.[~~~~~",
        "~~~~~uuuuuuuuuu~~~~~",
    ]
    keys = {'~': 8, 'n': 27, 'u': 26, '[': 28, ']': 29, '.': 1, '"': 0, '+': 1, '3': 3, 'f': 23, 'h': 4, '^': 9,
            'r': 19, 'A': 14, 's': 5, ':': 2, 'p': 21, 'D': 25, 'w': 6, '*': 31, '1': 1}
    over = {(4, 3): 146, (3, 6): 147, (10, 8): 148, (7, 5): 128, (8, 5): 129, (7, 6): 130, (8, 6): 131,
            (12, 8): 144, (13, 8): 145, (5, 8): 132, (5, 9): 133}
    out = Canvas(640, 384)
    for r, row in enumerate(layout):
        for col, ch in enumerate(row):
            v = keys[ch]
            out.blit(tiles.sub((v % 16) * 32, (v // 16) * 32, 32, 32), col * 32, r * 32, trans=False)
    for (col, r), v in over.items():
        out.blit(tiles.sub((v % 16) * 32, (v // 16) * 32, 32, 32), col * 32, r * 32)
    return out


def enemy_screens(dirp, out_dir):
    files = []
    pics = []
    for i in range(73):
        p = os.path.join(dirp, 'TEKI_%d.png' % (1000 + i))
        if os.path.exists(p):
            pics.append((i, load(p)))
    # overview: every battle screen at a quarter of its size, numbered
    cols = 8
    rows = (len(pics) + cols - 1) // cols
    over = Canvas(cols * 164, rows * 124, (90, 90, 90))
    for j, (i, pic) in enumerate(pics):
        scr = Canvas(640, 480)
        s = SCALES[i]
        w, h = int(pic.w * s), int(pic.h * s)
        scr.blit(pic.resized(w, h), 320 - int(w * 0.5), max(0, 330 - h))
        small = scr.resized(160, 120)
        draw_text(small, 3, 110, str(i), (255, 255, 0), 1)
        over.blit(small, (j % cols) * 164 + 2, (j // cols) * 124 + 2, trans=False)
    over.save(os.path.join(out_dir, 'enemies_all.png'))
    # one screen per enemy, tiled four to a review image (each screen at half size)
    for page in range(0, len(pics), 4):
        sheet = Canvas(640 * 2 + 8, 480 * 2 + 8, (90, 90, 90))
        for j, (i, pic) in enumerate(pics[page:page + 4]):
            scr = Canvas(640, 480)
            s = SCALES[i]
            w, h = int(pic.w * s), int(pic.h * s)
            x = 320 - int(w * 0.5)
            y = max(0, 330 - h)
            scr.blit(pic.resized(w, h), x, y)
            scr.rect(0, 331, 640, 1, (60, 20, 20))
            scr.rect(80, 352, 480, 116, (30, 30, 60))
            draw_text(scr, 90, 362, '%d  %dx%d  x%.1f' % (i, pic.w, pic.h, s), (255, 255, 255), 3)
            sheet.blit(scr, (j % 2) * 648, (j // 2) * 488, trans=False)
        name = os.path.join(out_dir, 'enemies_%02d.png' % (page // 4))
        sheet.resized(sheet.w // 2, sheet.h // 2).save(name)
        files.append(name)
    # overview: all enemies at one tenth of their battle size side by side
    return files


def scene_ranges():
    path = os.path.normpath(os.path.join(HERE, '..', '..', 'content', 'scenes', 'table.txt'))
    rows = []
    with open(path, encoding='utf-8') as f:
        for ln in f:
            s = ln.strip()
            if s and not s.startswith('#'):
                n, a, b = (int(v) for v in s.split()[:3])
                rows.append((n, a, b))
    return rows


def half(pic):
    """Every other pixel of every other row."""
    out = Canvas(pic.w // 2, pic.h // 2)
    for y in range(out.h):
        row = pic.px[(y * 2) * pic.w * 3:(y * 2 + 1) * pic.w * 3]
        r2 = bytearray(out.w * 3)
        for ch in range(3):
            r2[ch::3] = row[ch::6]
        out.px[y * out.w * 3:(y + 1) * out.w * 3] = r2
    return out


def scene_sheets(dirp, out_dir):
    import fast
    veil = fast.lut_mix((10, 10, 40), 0.5)
    for n, a, b in scene_ranges():
        base = 300 if n < 27 else 400
        ids = list(range(base + a, base + b + 1))
        cols = 3
        rows = (len(ids) + cols - 1) // cols
        sheet = Canvas(cols * 324 + 4, rows * 244 + 4, (90, 90, 90))
        for j, rid in enumerate(ids):
            p = os.path.join(dirp, 'CG_%d.png' % rid)
            if not os.path.exists(p):
                continue
            small = half(load(p))
            for y in range(176, 234):
                fast.apply_span(small, y, 40, 279, veil)
            draw_text(small, 3, 3, str(rid), (255, 255, 0), 1, bg=(0, 0, 0))
            sheet.blit(small, (j % cols) * 324 + 4, (j // cols) * 244 + 4, trans=False)
        sheet.save(os.path.join(out_dir, 'scene_%02d.png' % n))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--in', dest='inp', required=True)
    ap.add_argument('--out', required=True)
    ap.add_argument('--only', default='')
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    only = set(filter(None, a.only.split(',')))

    def want(k):
        return not only or k in only
    p201 = os.path.join(a.inp, 'PNG_201.png')
    if want('tiles') and os.path.exists(p201):
        t = load(p201)
        indexed_sheet(t).save(os.path.join(a.out, 'tiles.png'))
        sample_world(t).save(os.path.join(a.out, 'world.png'))
    p200 = os.path.join(a.inp, 'PNG_200.png')
    if want('chars') and os.path.exists(p200):
        ch = load(p200)
        indexed_sheet(ch).save(os.path.join(a.out, 'chars.png'))
        bases = [0, 40, 48, 56, 64, 72, 80, 88, 136, 8, 16, 24, 32, 104, 112, 144, 152, 160, 168, 176, 184, 192,
                 200, 208, 216, 224, 232, 248, 120, 128]
        walk_sheet(ch, bases[:15]).save(os.path.join(a.out, 'walk_1.png'))
        walk_sheet(ch, bases[15:]).save(os.path.join(a.out, 'walk_2.png'))
    if want('enemies'):
        enemy_screens(a.inp, a.out)
    if want('cg'):
        for n in ('CG_300', 'CG_459', 'ICON_1'):
            p = os.path.join(a.inp, n + '.png')
            if os.path.exists(p):
                pic = load(p)
                if n == 'ICON_1':
                    pic = pic.scaled(4)
                pic.save(os.path.join(a.out, n.lower() + '.png'))
    if want('scenes'):
        scene_sheets(a.inp, a.out)


if __name__ == '__main__':
    main()
