"""Title picture (CG 300), ending picture (CG 459), the window icon and the
menu icons.

Both pictures are painted at 320×240 and doubled, like the rest of the art.
"""
import math
from canvas import Canvas, Rng, mix, OUTLINE, bayer
import draw
import chars

LOGO = {
    'T': ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    'A': [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    'M': ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    'B': ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    'E': ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    'R': ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    'L': ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    'O': [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
}


def gradient(c, y0, y1, stops):
    """Vertical gradient through colour stops, dithered between bands."""
    n = len(stops) - 1
    for y in range(y0, y1):
        t = (y - y0) / float(max(1, y1 - y0 - 1)) * n
        i = min(n - 1, int(t))
        f = t - i
        for x in range(c.w):
            ff = f + (bayer(x, y) - 0.5) * 0.18
            q = round(max(0.0, min(1.0, ff)) * 6) / 6.0
            c.set(x, y, mix(stops[i], stops[i + 1], q))


def ridge(c, base_y, amp, freq, phase, col, top_col=None, seed=1):
    for x in range(c.w):
        h = base_y - amp * (0.6 * math.sin(x * freq + phase) + 0.3 * math.sin(x * freq * 2.7 + phase * 1.7) +
                            0.1 * math.sin(x * freq * 6.1 + phase * 0.3))
        for y in range(max(0, int(h)), c.h):
            c.set(x, y, col)
        if top_col:
            c.set(x, int(h), top_col)


def logo(c, text, x0, y0, k):
    """Blocky gold letters with a dark rim and a drop shadow."""
    w = len(text) * 6 * k - k
    layer = Canvas(w + 8, 7 * k + 8)
    for li, ch in enumerate(text):
        g = LOGO[ch]
        for gy, row in enumerate(g):
            for gx, b in enumerate(row):
                if b != '#':
                    continue
                bx = 4 + li * 6 * k + gx * k
                by = 4 + gy * k
                for yy in range(k):
                    t = (gy * k + yy) / float(7 * k)
                    col = mix((255, 244, 170), (250, 196, 60), min(1, t * 1.8)) if t < 0.55 else mix((250, 196, 60), (196, 96, 32), (t - 0.55) / 0.45)
                    for xx in range(k):
                        cc = col
                        if yy == 0 and (gy == 0 or g[gy - 1][gx] != '#'):
                            cc = (255, 252, 220)
                        if xx == k - 1 and (gx == 4 or row[gx + 1] != '#'):
                            cc = mix(col, (120, 50, 20), 0.4)
                        layer.set(bx + xx, by + yy, cc)
                        if xx == k - 1 and gx < 4 and row[gx + 1] != '#':
                            layer.set(bx + xx + 1, by + yy, mix(col, (120, 50, 20), 0.55))
    shadow = Canvas(layer.w, layer.h)
    for y in range(layer.h):
        for x in range(layer.w):
            if layer.opaque(x, y):
                shadow.set(x, y, (40, 20, 50))
    shadow.outline((40, 20, 50), diag=True)
    c.blit(shadow, x0 + 2, y0 + 2)
    layer.outline((60, 24, 30), diag=True)
    c.blit(layer, x0, y0)


def castle_silhouette(c, cx, base, col, lit):
    parts = [(-30, 26, 14), (-14, 40, 12), (2, 52, 16), (20, 36, 12), (34, 24, 12)]
    for (dx, h, w) in parts:
        x = cx + dx
        c.rect(x, base - h, w, h, col)
        draw.poly(c, [(x - 2, base - h + 0.5), (x + w / 2.0, base - h - 12), (x + w + 2, base - h + 0.5)], col)
    c.rect(cx - 40, base - 16, 86, 16, col)
    for x in range(cx - 40, cx + 46, 4):
        c.rect(x, base - 19, 2, 3, col)
    for (x, y) in ((cx + 6, base - 40), (cx + 10, base - 30), (cx - 10, base - 30), (cx + 24, base - 26), (cx - 26, base - 18), (cx + 6, base - 22)):
        c.rect(x, y, 2, 3, lit)


def stars(c, n, seed, ymax):
    r = Rng(seed)
    for _ in range(n):
        x, y = r.rand(c.w), r.rand(ymax)
        b = 150 + r.rand(100)
        c.set(x, y, (b, b, min(255, b + 30)))
        if r.rand(7) == 0:
            for (dx, dy) in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                c.set(x + dx, y + dy, (b // 2, b // 2, b // 2 + 30))


def title():
    c = Canvas(320, 240)
    gradient(c, 0, 240, [(16, 14, 48), (40, 30, 96), (120, 60, 120), (236, 120, 90), (252, 196, 120)])
    stars(c, 90, 7, 90)
    # moon
    draw.ellipse(c, 272, 98, 15, 15, (250, 240, 200))
    draw.ellipse(c, 266, 94, 4, 3, (226, 214, 176))
    draw.ellipse(c, 278, 104, 3, 3, (226, 214, 176))
    draw.ellipse(c, 272, 90, 2, 2, (226, 214, 176))
    # far mountains, hills, castle
    ridge(c, 170, 26, 0.035, 0.5, (92, 60, 120), (140, 96, 150))
    ridge(c, 186, 16, 0.05, 2.0, (60, 40, 90), (90, 64, 120))
    # the castle stands on a rise of the hills, not on a slab over the sky
    draw.poly(c, [(32, 187), (40, 177), (126, 177), (134, 187)], (60, 40, 90))
    castle_silhouette(c, 78, 178, (44, 30, 70), (255, 214, 110))
    ridge(c, 198, 10, 0.03, 4.0, (34, 26, 56), (56, 44, 86))
    # foreground: dark meadow where the menu is drawn
    ridge(c, 208, 5, 0.06, 1.0, (22, 18, 38), (40, 34, 64))
    for x in range(0, 320, 3):
        h = 2 + (x * 7) % 5
        for k in range(h):
            c.set(x, 205 - k - (x * 13) % 3, (30, 26, 50))
    logo(c, 'TAMBERLO', 41, 22, 5)
    return c.scaled(2)


def ending():
    c = Canvas(320, 240)
    gradient(c, 0, 150, [(60, 80, 170), (130, 150, 220), (250, 200, 150), (255, 236, 190)])
    # the rising sun
    for r, col in ((34, (255, 226, 150)), (26, (255, 236, 180)), (20, (255, 248, 220))):
        draw.ellipse(c, 160, 140, r, r, col)
    ridge(c, 132, 8, 0.04, 1.2, (110, 120, 170), (150, 160, 200))
    castle_silhouette(c, 250, 136, (84, 84, 130), (255, 230, 160))
    ridge(c, 144, 6, 0.06, 3.0, (72, 132, 72), (110, 170, 90))
    ridge(c, 152, 4, 0.03, 0.5, (88, 156, 76), (128, 196, 96))
    for y in range(150, 176):
        for x in range(320):
            c.set(x, y, (80, 150, 70) if (x * 3 + y * 5) % 11 else (100, 172, 84))
    # the hero and the eight heroines side by side
    sheet = chars.build()
    bases = [40, 56, 48, 88, 0, 64, 72, 80, 136]
    x = 160 - len(bases) * 17
    for b in bases:
        c.blit(sheet[b + 6].scaled(2), x + 2, 124)
        x += 34
    for (bx, by) in ((60, 40), (72, 46), (84, 38), (220, 60)):
        c.set(bx - 1, by - 1, (60, 50, 90))
        c.set(bx, by, (60, 50, 90))
        c.set(bx + 1, by - 1, (60, 50, 90))
    # below the picture the closing text window stands on black
    c.rect(0, 176, 320, 64, (0, 0, 0))
    return c.scaled(2)


def icon():
    """64×64 RGBA: the hero's face-on picture on a round blue badge."""
    c = Canvas(32, 32)
    alpha = bytearray(64 * 64)
    draw.ellipse(c, 16, 16, 15.5, 15.5, (24, 30, 80))
    draw.ellipse(c, 16, 16, 14, 14, lambda x, y: mix((80, 130, 230), (30, 50, 140), y / 32.0))
    hero = chars.build()[6]
    c.blit(hero, 8, 7)
    big = c.scaled(2)
    for y in range(64):
        for x in range(64):
            alpha[y * 64 + x] = 255 if big.opaque(x, y) else 0
    return big, alpha


def badge(size, hero_scale, hero_x, hero_y):
    """The icon's round badge drawn at its own size, the hero enlarged on it."""
    c = Canvas(size, size)
    k = size / 32.0
    draw.ellipse(c, size / 2.0, size / 2.0, 15.5 * k, 15.5 * k, (24, 30, 80))
    draw.ellipse(c, size / 2.0, size / 2.0, 14 * k, 14 * k,
                 lambda x, y: mix((80, 130, 230), (30, 50, 140), y / float(size)))
    hero = chars.build()[6]
    c.blit(hero.scaled(hero_scale) if hero_scale > 1 else hero, hero_x, hero_y)
    alpha = bytearray(size * size)
    for y in range(size):
        for x in range(size):
            alpha[y * size + x] = 255 if c.opaque(x, y) else 0
    return c, alpha


def desktop_icons():
    """The menu icons by size: 32 is the window icon's own drawing, 64 the
    window icon, 128 and 256 its pixels enlarged, 48 drawn at its size."""
    small, small_alpha = badge(32, 1, 8, 7)
    out = {32: (small, small_alpha), 48: badge(48, 2, 8, 7), 64: icon()}
    for size in (128, 256):
        out[size] = enlarged_badge(small, small_alpha, size // 32)
    return out


def web_icons():
    """The browser page's icons: the tab's 32 and the installed app's 192
    and 512, the 32 drawing's pixels enlarged."""
    small, small_alpha = badge(32, 1, 8, 7)
    return {32: (small, small_alpha), 192: enlarged_badge(small, small_alpha, 6),
            512: enlarged_badge(small, small_alpha, 16)}


def enlarged_badge(small, small_alpha, k):
    size = 32 * k
    alpha = bytearray(size * size)
    for y in range(size):
        for x in range(size):
            alpha[y * size + x] = small_alpha[(y // k) * 32 + x // k]
    return small.scaled(k), alpha


def build():
    big, alpha = icon()
    return title(), ending(), big, alpha
