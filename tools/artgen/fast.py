"""Span-based drawing for the large event pictures.

The event pictures are painted at 320×240 and doubled. Per-pixel Python is
too slow for 150 of them, so everything here works on whole row spans:
flat or dithered fills are slice assignments of a repeated 4-pixel pattern,
light and tint are per-channel byte tables applied with bytes.translate, and
sprites are blitted as precomputed runs of opaque pixels.
"""
import math
import re
from canvas import Canvas, mix, bayer, scan_cuts

BAYER_ROW = [[(bayer(x, y)) for x in range(4)] for y in range(4)]


def row_pattern(a, b, q, y, n):
    """n pixels of a 2-colour ordered dither (fraction q of b) for row y, aligned to x = 0."""
    th = BAYER_ROW[y & 3]
    cell = b''.join(bytes(b if th[x] < q else a) for x in range(4))
    return cell * (n // 4 + 2)


def hspan(c, y, x0, x1, pat):
    """Copy pattern bytes (aligned to x = 0) into row y from x0 to x1 inclusive."""
    if y < 0 or y >= c.h:
        return
    x0 = max(0, x0)
    x1 = min(c.w - 1, x1)
    if x1 < x0:
        return
    i = (y * c.w + x0) * 3
    o = (x0 & 3) * 3
    c.px[i:i + (x1 - x0 + 1) * 3] = pat[o:o + (x1 - x0 + 1) * 3]


def solid(col, n=1024):
    return bytes(col) * n


def shade_of(fill, y, w):
    """fill: a colour, or a function y -> (a, b, q) giving a dithered pair for the row."""
    if callable(fill):
        a, b, q = fill(y)
        return row_pattern(a, b, q, y, w)
    return None


def vgrad(stops, y0, y1, steps=6):
    """Row function for a vertical gradient through colour stops between rows y0 and y1."""
    n = len(stops) - 1

    def f(y):
        t = (y - y0) / float(max(1, y1 - y0)) * n
        t = max(0.0, min(n - 1e-6, t))
        i = int(t)
        u = (t - i) * steps
        k = int(u)
        return mix(stops[i], stops[i + 1], k / float(steps)), mix(stops[i], stops[i + 1], min(1.0, (k + 1) / float(steps))), u - k
    return f


def rect(c, x, y, w, h, fill):
    x, y, w, h = int(x), int(y), int(w), int(h)
    if not callable(fill):
        c.rect(x, y, w, h, fill)
        return
    for yy in range(max(0, y), min(c.h, y + h)):
        hspan(c, yy, x, x + w - 1, shade_of(fill, yy, c.w))


def poly(c, pts, fill):
    """Even-odd scanline fill of a polygon with a colour or a row function."""
    if not pts:
        return
    ys = [p[1] for p in pts]
    flat = None if callable(fill) else solid(fill, c.w + 8)
    for y in range(max(0, int(min(ys))), min(c.h, int(max(ys)) + 1)):
        xs = scan_cuts(pts, y + 0.5)
        if len(xs) < 2:
            continue
        pat = flat if flat is not None else shade_of(fill, y, c.w)
        for k in range(0, len(xs) - 1, 2):
            hspan(c, y, int(xs[k] + 0.5), int(xs[k + 1] - 0.5), pat)


def ellipse(c, cx, cy, rx, ry, fill):
    flat = None if callable(fill) else solid(fill, c.w + 8)
    for y in range(max(0, int(cy - ry)), min(c.h, int(cy + ry) + 1)):
        d = (y + 0.5 - cy) / ry
        if d * d > 1:
            continue
        hw = rx * math.sqrt(1 - d * d)
        pat = flat if flat is not None else shade_of(fill, y, c.w)
        hspan(c, y, int(cx - hw + 0.5), int(cx + hw - 0.5), pat)


def line(c, x0, y0, x1, y1, col, w=1):
    n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
    for k in range(n + 1):
        t = k / float(n)
        x = int(x0 + (x1 - x0) * t)
        y = int(y0 + (y1 - y0) * t)
        if w <= 1:
            c.set(x, y, col)
        else:
            c.rect(x - w // 2, y - w // 2, w, w, col)


# ------------------------------------------------------------ light and tint

def lut_add(r, g, b, s):
    """Tables lifting each channel toward (r, g, b) by strength s."""
    return tuple(bytes(min(255, int(v + (t - v) * s)) if t > v else v for v in range(256)) for t in (r, g, b))


def lut_mul(fr, fg, fb, add=(0, 0, 0)):
    return tuple(bytes(max(0, min(255, int(v * f + a))) for v in range(256)) for f, a in zip((fr, fg, fb), add))


def lut_mix(col, s):
    """Tables blending every channel toward col by s (a coloured veil)."""
    return tuple(bytes(int(v + (t - v) * s + 0.5) for v in range(256)) for t in col)


def lut_curve(fn):
    """Same table for all channels from a function 0..255 -> 0..255."""
    t = bytes(max(0, min(255, int(fn(v)))) for v in range(256))
    return t, t, t


def apply_span(c, y, x0, x1, luts):
    if y < 0 or y >= c.h:
        return
    x0 = max(0, x0)
    x1 = min(c.w - 1, x1)
    if x1 < x0:
        return
    i = (y * c.w + x0) * 3
    j = (y * c.w + x1 + 1) * 3
    seg = c.px[i:j]
    for ch in range(3):
        seg[ch::3] = seg[ch::3].translate(luts[ch])
    c.px[i:j] = seg


def tint(c, luts, y0=0, y1=None):
    """Apply channel tables to whole rows y0..y1 (exclusive)."""
    y1 = c.h if y1 is None else y1
    i, j = y0 * c.w * 3, y1 * c.w * 3
    seg = c.px[i:j]
    for ch in range(3):
        seg[ch::3] = seg[ch::3].translate(luts[ch])
    c.px[i:j] = seg


def tint_ellipse(c, cx, cy, rx, ry, luts, jitter=True):
    for y in range(max(0, int(cy - ry)), min(c.h, int(cy + ry) + 1)):
        d = (y + 0.5 - cy) / ry
        if d * d > 1:
            continue
        hw = rx * math.sqrt(1 - d * d)
        j = (BAYER_ROW[y & 3][y >> 2 & 3] - 0.5) * 2.5 if jitter else 0
        apply_span(c, y, int(cx - hw + j + 0.5), int(cx + hw - j - 0.5), luts)


def tint_poly(c, pts, luts):
    ys = [p[1] for p in pts]
    for y in range(max(0, int(min(ys))), min(c.h, int(max(ys)) + 1)):
        xs = scan_cuts(pts, y + 0.5)
        for k in range(0, len(xs) - 1, 2):
            apply_span(c, y, int(xs[k] + 0.5), int(xs[k + 1] - 0.5), luts)


def glow(c, cx, cy, r, col, s=0.5, rings=5, ry=None):
    """Soft light: nested ellipses each lifting toward col a little more."""
    ry = ry or r
    step = lut_add(col[0], col[1], col[2], s / rings)
    for k in range(rings):
        f = 1.0 - k / float(rings)
        tint_ellipse(c, cx, cy, r * f, ry * f, step)


def shade(c, cx, cy, r, f, ry=None, rings=4):
    """Darken toward the middle (a shadow pool)."""
    ry = ry or r
    step = lut_mul(1 - (1 - f) / rings, 1 - (1 - f) / rings, 1 - (1 - f) / rings)
    for k in range(rings):
        g = 1.0 - k / float(rings)
        tint_ellipse(c, cx, cy, r * g, ry * g, step)


# ------------------------------------------------------------ sprites

_NZ = bytes([0] + [1] * 255)
_RUN = re.compile(b'\x01+')


class Sprite:
    """Opaque runs of a canvas whose pure black is transparent."""

    def __init__(self, cv, ox=0, oy=0):
        self.w, self.h = cv.w, cv.h
        self.ox, self.oy = ox, oy          # anchor: where (0, 0) of the canvas sits relative to the placement point
        self.runs = []
        px = cv.px
        w = cv.w
        for y in range(cv.h):
            row = px[y * w * 3:(y + 1) * w * 3]
            m = (int.from_bytes(row[0::3].translate(_NZ), 'big') | int.from_bytes(row[1::3].translate(_NZ), 'big') |
                 int.from_bytes(row[2::3].translate(_NZ), 'big')).to_bytes(w, 'big')
            for mo in _RUN.finditer(m):
                x0, x1 = mo.span()
                self.runs.append((y, x0, bytes(row[x0 * 3:x1 * 3])))

    def draw(self, c, x, y):
        x += self.ox
        y += self.oy
        W = c.w
        for (ry, rx, data) in self.runs:
            ty = y + ry
            if ty < 0 or ty >= c.h:
                continue
            tx = x + rx
            n = len(data) // 3
            a, b = 0, n
            if tx < 0:
                a = -tx
            if tx + n > W:
                b = W - tx
            if b <= a:
                continue
            i = (ty * W + tx + a) * 3
            c.px[i:i + (b - a) * 3] = data[a * 3:b * 3]

    def recolored(self, col):
        s = Sprite.__new__(Sprite)
        s.w, s.h, s.ox, s.oy = self.w, self.h, self.ox, self.oy
        s.runs = [(y, x, bytes(col) * (len(d) // 3)) for (y, x, d) in self.runs]
        return s

    def tinted(self, luts):
        s = Sprite.__new__(Sprite)
        s.w, s.h, s.ox, s.oy = self.w, self.h, self.ox, self.oy
        s.runs = []
        for (y, x, d) in self.runs:
            b = bytearray(d)
            for ch in range(3):
                b[ch::3] = b[ch::3].translate(luts[ch])
            s.runs.append((y, x, bytes(b)))
        return s

    def flipped(self):
        s = Sprite.__new__(Sprite)
        s.w, s.h = self.w, self.h
        s.ox, s.oy = -(self.w - 1) - self.ox, self.oy
        s.runs = []
        for (y, x, d) in self.runs:
            n = len(d) // 3
            b = bytearray(len(d))
            for ch in range(3):
                b[ch::3] = d[ch::3][::-1]
            s.runs.append((y, self.w - x - n, bytes(b)))
        return s


def merged(*parts):
    """One sprite from several (sprite, dx, dy) drawn in order onto a shared canvas."""
    x0 = min(dx + s.ox for s, dx, dy in parts)
    y0 = min(dy + s.oy for s, dx, dy in parts)
    x1 = max(dx + s.ox + s.w for s, dx, dy in parts)
    y1 = max(dy + s.oy + s.h for s, dx, dy in parts)
    cv = Canvas(x1 - x0, y1 - y0)
    for s, dx, dy in parts:
        s.draw(cv, dx - x0, dy - y0)
    return Sprite(cv, x0, y0)


# ------------------------------------------------------------ output

def doubled(c):
    """2× nearest-neighbour enlargement using extended slices."""
    src = bytes(c.px)
    wide = bytearray(len(src) * 2)
    for ch in range(3):
        plane = src[ch::3]
        wide[ch::6] = plane
        wide[ch + 3::6] = plane
    out = Canvas(c.w * 2, c.h * 2)
    stride = c.w * 6
    buf = bytearray()
    for y in range(c.h):
        row = wide[y * stride:(y + 1) * stride]
        buf += row
        buf += row
    out.px = buf
    return out


def no_pure_black(c):
    """Lift red 0 to 1 so no pixel is (0, 0, 0), the transparent colour."""
    t = bytes([1]) + bytes(range(1, 256))
    c.px[0::3] = c.px[0::3].translate(t)


def shifted_rows(c, fn):
    """Shift each row sideways by fn(y) pixels (wrapping), for a swimming effect."""
    w3 = c.w * 3
    for y in range(c.h):
        d = int(fn(y)) % c.w
        if d:
            i = y * w3
            row = c.px[i:i + w3]
            c.px[i:i + w3] = row[-d * 3:] + row[:-d * 3]


# ------------------------------------------------------------ painter outlines

def finish(P, rim=True):
    """Painter.finish() with the same result, found through row bitmaps: the
    part lines are looked for only where neighbouring part numbers differ, and
    the rim is a dilation of the opaque mask."""
    from canvas import OUTLINE, safe
    w, h = P.w, P.h
    ids = P.ids
    if len(P.ramps) > 255:
        return P.finish(rim)
    px = P.cv.px
    rows = [bytes(ids[y * w:(y + 1) * w]) for y in range(h)]
    ints = [int.from_bytes(r, 'big') for r in rows]
    full = (1 << (8 * w)) - 1
    ramps, lines = P.ramps, P.lines
    out = []
    nz = re.compile(b'[^\x00]')
    for y in range(h):
        r = rows[y]
        if not ints[y]:
            continue
        cand = ints[y] ^ (ints[y] << 8 & full)
        cand |= ints[y] ^ (ints[y] >> 8)
        if y > 0:
            cand |= ints[y] ^ ints[y - 1]
        if y < h - 1:
            cand |= ints[y] ^ ints[y + 1]
        if not cand:
            continue
        for mo in nz.finditer(cand.to_bytes(w, 'big')):
            x = mo.start()
            p = r[x]
            if p == 0 or not lines[p]:
                continue
            for (dx, dy) in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                xx, yy = x + dx, y + dy
                if 0 <= xx < w and 0 <= yy < h:
                    q = rows[yy][xx]
                    if q and q < p and ramps[q] is not ramps[p]:
                        out.append((y * w + x, safe(mix(ramps[p][0], OUTLINE, 0.55))))
                        break
    for i, c in out:
        px[i * 3:i * 3 + 3] = bytes(c)
    if rim:
        outline_fast(P.cv)
    return P.cv


def _mask_rows(c):
    w = c.w
    out = []
    for y in range(c.h):
        row = c.px[y * w * 3:(y + 1) * w * 3]
        out.append(int.from_bytes(row[0::3].translate(_NZ), 'big') | int.from_bytes(row[1::3].translate(_NZ), 'big') |
                   int.from_bytes(row[2::3].translate(_NZ), 'big'))
    return out


def outline_fast(c, col=None):
    """Canvas.outline(): paint col on transparent pixels beside opaque ones (4-neighbour)."""
    from canvas import OUTLINE
    col = bytes(col or OUTLINE)
    w, h = c.w, c.h
    m = _mask_rows(c)
    full = int.from_bytes(b'\x01' * w, 'big')
    for y in range(h):
        d = m[y] | (m[y] << 8 & full) | (m[y] >> 8)
        if y > 0:
            d |= m[y - 1]
        if y < h - 1:
            d |= m[y + 1]
        d &= ~m[y] & full
        if not d:
            continue
        for mo in _RUN.finditer(d.to_bytes(w, 'big')):
            x0, x1 = mo.span()
            i = (y * w + x0) * 3
            c.px[i:i + (x1 - x0) * 3] = col * (x1 - x0)


# ------------------------------------------------------------ a quicker painter

def quick_painter():
    """Painter with the shading loops inlined (same pictures, about twice as fast)."""
    import paint
    from paint import Painter, LX, LY, LZ
    sqrt = math.sqrt
    BR = [[(bayer(x, y) - 0.5) * 0.5 for x in range(4)] for y in range(4)]

    class QuickPainter(Painter):
        def ball(self, cx, cy, rx, ry, col, line=True, bias=0.0, rot=0.0, flat=False):
            k = self.k
            cx, cy, rx, ry = cx * k, cy * k, rx * k, ry * k
            pid, r = self._part(col, line)
            cb = [bytes(c) for c in r]
            ca, sa = math.cos(rot), math.sin(rot)
            ext = max(rx, ry) + 1
            W = self.w
            px, ids = self.cv.px, self.ids
            for y in range(max(0, int(cy - ext)), min(self.h, int(cy + ext) + 1)):
                dy = y + 0.5 - cy
                br = BR[y & 3]
                base = y * W
                for x in range(max(0, int(cx - ext)), min(W, int(cx + ext) + 1)):
                    dx = x + 0.5 - cx
                    u = (dx * ca + dy * sa) / rx
                    v = (-dx * sa + dy * ca) / ry
                    d = u * u + v * v
                    if d > 1.0:
                        continue
                    if flat:
                        lv = 2
                    else:
                        nx, ny = u * ca - v * sa, u * sa + v * ca
                        t = 0.5 + 0.5 * (nx * LX + ny * LY + sqrt(1 - d) * LZ)
                        vv = t * 5.2 - 0.6 + bias + br[x & 3]
                        lv = 0 if vv < 0 else (4 if vv >= 5 else int(vv))
                    i = base + x
                    px[i * 3:i * 3 + 3] = cb[lv]
                    if pid:
                        ids[i] = pid
            return pid

        def limb(self, x1, y1, r1, x2, y2, r2, col, line=True, bias=0.0):
            k = self.k
            x1, y1, r1, x2, y2, r2 = x1 * k, y1 * k, r1 * k, x2 * k, y2 * k, r2 * k
            pid, r = self._part(col, line)
            cb = [bytes(c) for c in r]
            ex = max(r1, r2) + 1
            dxl, dyl = x2 - x1, y2 - y1
            L2 = dxl * dxl + dyl * dyl or 1e-6
            W = self.w
            px, ids = self.cv.px, self.ids
            for y in range(max(0, int(min(y1, y2) - ex)), min(self.h, int(max(y1, y2) + ex) + 1)):
                py = y + 0.5 - y1
                br = BR[y & 3]
                base = y * W
                for x in range(max(0, int(min(x1, x2) - ex)), min(W, int(max(x1, x2) + ex) + 1)):
                    pxx = x + 0.5 - x1
                    t = (pxx * dxl + py * dyl) / L2
                    t = 0.0 if t < 0 else (1.0 if t > 1 else t)
                    qx, qy = pxx - t * dxl, py - t * dyl
                    rad = r1 + (r2 - r1) * t
                    dd = sqrt(qx * qx + qy * qy)
                    if dd > rad:
                        continue
                    s = dd / rad if rad > 0 else 0
                    if dd > 1e-6:
                        nx, ny = qx / dd * s, qy / dd * s
                    else:
                        nx = ny = 0.0
                    tt = 0.5 + 0.5 * (nx * LX + ny * LY + sqrt(max(0.0, 1 - s * s)) * LZ)
                    vv = tt * 5.2 - 0.6 + bias + br[x & 3]
                    lv = 0 if vv < 0 else (4 if vv >= 5 else int(vv))
                    i = base + x
                    px[i * 3:i * 3 + 3] = cb[lv]
                    if pid:
                        ids[i] = pid
            return pid

        def poly(self, pts, col, line=True, bias=0.0, flat=False, bulge=0.7):
            pts = [(p[0] * self.k, p[1] * self.k) for p in pts]
            pid, r = self._part(col, line)
            cb = [bytes(c) for c in r]
            xs = [p[0] for p in pts]
            ys = [p[1] for p in pts]
            cx, cy = (min(xs) + max(xs)) / 2.0, (min(ys) + max(ys)) / 2.0
            hw, hh = max(1.0, (max(xs) - min(xs)) / 2.0), max(1.0, (max(ys) - min(ys)) / 2.0)
            W = self.w
            px, ids = self.cv.px, self.ids
            fx, fy = bulge / hw, bulge / hh
            for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
                sy = y + 0.5
                cuts = scan_cuts(pts, sy)
                v = (sy - cy) * fy
                vv2 = v * v
                br = BR[y & 3]
                base = y * W
                for j in range(0, len(cuts) - 1, 2):
                    for x in range(max(0, int(cuts[j] + 0.5)), min(W - 1, int(cuts[j + 1] - 0.5)) + 1):
                        if flat:
                            lv = 2
                        else:
                            u = (x + 0.5 - cx) * fx
                            q = u * u + vv2
                            t = 0.5 + 0.5 * (u * LX + v * LY + sqrt(max(0.0, 1 - (q if q < 1.0 else 1.0))) * LZ)
                            vl = t * 5.2 - 0.6 + bias + br[x & 3]
                            lv = 0 if vl < 0 else (4 if vl >= 5 else int(vl))
                        i = base + x
                        px[i * 3:i * 3 + 3] = cb[lv]
                        if pid:
                            ids[i] = pid
            return pid

    return QuickPainter


def quick_check():
    """The quick painter paints what the plain one paints (used by check.py)."""
    import paint
    from people import person
    import enemies
    QP = quick_painter()
    for k in (50, 53, 57, 63):
        a = paint.Painter(96, 140)
        person(a, 48, 138, 132, enemies.HEROINES[k])
        b = QP(96, 140)
        person(b, 48, 138, 132, enemies.HEROINES[k])
        if bytes(a.finish().px) != bytes(finish(b).px):
            return False
    return True
