"""RGB canvas, PNG writer and small drawing helpers (standard library only).

Pure black (0,0,0) is the game's transparent colour, so an empty canvas is
fully transparent and opaque dark areas must use a near-black.
"""
import struct
import zlib

OUTLINE = (20, 14, 28)      # near-black used for every outline


class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0)):
        self.w = w
        self.h = h
        self.px = bytearray(bytes(fill) * (w * h))

    def get(self, x, y):
        i = (y * self.w + x) * 3
        p = self.px
        return (p[i], p[i + 1], p[i + 2])

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 3
            self.px[i:i + 3] = bytes(c)

    def opaque(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 3
            p = self.px
            return p[i] | p[i + 1] | p[i + 2] != 0
        return False

    def rect(self, x, y, w, h, c):
        row = bytes(c) * w
        for yy in range(max(0, y), min(self.h, y + h)):
            x0 = max(0, x)
            x1 = min(self.w, x + w)
            if x1 > x0:
                i = (yy * self.w + x0) * 3
                self.px[i:i + (x1 - x0) * 3] = row[:(x1 - x0) * 3]

    def blit(self, src, dx, dy, trans=True):
        for y in range(src.h):
            ty = dy + y
            if not 0 <= ty < self.h:
                continue
            for x in range(src.w):
                tx = dx + x
                if not 0 <= tx < self.w:
                    continue
                si = (y * src.w + x) * 3
                c = src.px[si:si + 3]
                if trans and c == b'\0\0\0':
                    continue
                ti = (ty * self.w + tx) * 3
                self.px[ti:ti + 3] = c

    def copy(self):
        c = Canvas(self.w, self.h)
        c.px[:] = self.px
        return c

    def sub(self, x, y, w, h):
        c = Canvas(w, h)
        for yy in range(h):
            si = ((y + yy) * self.w + x) * 3
            c.px[yy * w * 3:(yy + 1) * w * 3] = self.px[si:si + w * 3]
        return c

    def scaled(self, k):
        """Nearest-neighbour enlargement by an integer factor."""
        c = Canvas(self.w * k, self.h * k)
        for y in range(self.h):
            row = bytearray()
            for x in range(self.w):
                i = (y * self.w + x) * 3
                row += self.px[i:i + 3] * k
            for j in range(k):
                o = ((y * k + j) * c.w) * 3
                c.px[o:o + len(row)] = row
        return c

    def flipped(self):
        c = Canvas(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                i = (y * self.w + x) * 3
                o = (y * self.w + (self.w - 1 - x)) * 3
                c.px[o:o + 3] = self.px[i:i + 3]
        return c

    def resized(self, w, h):
        """Nearest-neighbour resize to any size (used for previews)."""
        c = Canvas(w, h)
        for y in range(h):
            sy = y * self.h // h
            for x in range(w):
                sx = x * self.w // w
                i = (sy * self.w + sx) * 3
                o = (y * w + x) * 3
                c.px[o:o + 3] = self.px[i:i + 3]
        return c

    def bbox(self):
        xs0, ys0, xs1, ys1 = self.w, self.h, -1, -1
        for y in range(self.h):
            for x in range(self.w):
                if self.opaque(x, y):
                    xs0 = min(xs0, x)
                    xs1 = max(xs1, x)
                    ys0 = min(ys0, y)
                    ys1 = max(ys1, y)
        return xs0, ys0, xs1, ys1

    def outline(self, col=OUTLINE, diag=False):
        """Paint col on every transparent pixel touching an opaque one."""
        w, h = self.w, self.h
        src = bytes(self.px)
        cb = bytes(col)

        def op(x, y):
            i = (y * w + x) * 3
            return src[i] | src[i + 1] | src[i + 2] != 0
        nb = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        if diag:
            nb += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
        for y in range(h):
            for x in range(w):
                if op(x, y):
                    continue
                for dx, dy in nb:
                    xx, yy = x + dx, y + dy
                    if 0 <= xx < w and 0 <= yy < h and op(xx, yy):
                        i = (y * w + x) * 3
                        self.px[i:i + 3] = cb
                        break

    def save(self, path, alpha=None):
        write_png(path, self.w, self.h, self.px, alpha)


def write_png(path, w, h, rgb, alpha=None):
    """Write 8-bit RGB (or RGBA when an alpha bytearray is given) PNG."""
    raw = bytearray()
    if alpha is None:
        stride = w * 3
        for y in range(h):
            raw.append(0)
            raw += rgb[y * stride:(y + 1) * stride]
        ctype = 2
    else:
        for y in range(h):
            raw.append(0)
            for x in range(w):
                i = y * w + x
                raw += rgb[i * 3:i * 3 + 3]
                raw.append(alpha[i])
        ctype = 6

    def chunk(tag, data):
        c = struct.pack('>I', len(data)) + tag + data
        return c + struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff)
    png = b'\x89PNG\r\n\x1a\n'
    png += chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, ctype, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(raw), 9))
    png += chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


def read_png(path):
    """Minimal reader for our own 8-bit RGB/RGBA, non-interlaced PNGs."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('not a PNG')
    pos = 8
    idat = b''
    info = None
    while pos < len(data):
        ln, = struct.unpack('>I', data[pos:pos + 4])
        tag = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + ln]
        pos += 12 + ln
        if tag == b'IHDR':
            info = struct.unpack('>IIBBBBB', body)
        elif tag == b'IDAT':
            idat += body
    w, h, depth, ctype, _, _, interlace = info
    if depth != 8 or ctype not in (2, 6) or interlace:
        raise ValueError('unsupported PNG format')
    bpp = 3 if ctype == 2 else 4
    raw = zlib.decompress(idat)
    stride = w * bpp
    out = bytearray(h * stride)
    prev = bytearray(stride)
    p = 0
    for y in range(h):
        ft = raw[p]
        line = bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if ft == 1:
                line[i] = (line[i] + a) & 255
            elif ft == 2:
                line[i] = (line[i] + b) & 255
            elif ft == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ft == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pr) & 255
        out[y * stride:(y + 1) * stride] = line
        prev = line
    return w, h, ctype, out


class Rng:
    """Small deterministic generator (never seeded from the clock)."""

    def __init__(self, seed):
        self.s = seed & 0xffffffff or 1

    def next(self):
        self.s = (self.s * 1103515245 + 12345) & 0x7fffffff
        return self.s >> 8

    def rand(self, n):
        return self.next() % n

    def uniform(self):
        return self.next() / float(1 << 23)


def scan_cuts(pts, sy):
    """Sorted x where the polygon's edges cross the line y = sy; even-odd pairs bound the inside."""
    xs = []
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        if (ay <= sy < by) or (by <= sy < ay):
            xs.append(ax + (sy - ay) * (bx - ax) / (by - ay))
    xs.sort()
    return xs


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def safe(c):
    """Keep a colour off pure black so it never turns transparent."""
    if c[0] == 0 and c[1] == 0 and c[2] == 0:
        return (1, 1, 1)
    return c


def hexc(s):
    s = s.lstrip('#')
    return (int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16))


SHADOW_TINT = (38, 22, 70)
LIGHT_TINT = (255, 246, 214)


def ramp(base):
    """Five-step warm ramp: shadows lean purple, highlights lean cream."""
    if isinstance(base, str):
        base = hexc(base)
    return [safe(mix(base, SHADOW_TINT, 0.62)), safe(mix(base, SHADOW_TINT, 0.32)),
            safe(base), safe(mix(base, LIGHT_TINT, 0.30)), safe(mix(base, LIGHT_TINT, 0.58))]


BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def bayer(x, y):
    return (BAYER4[y & 3][x & 3] + 0.5) / 16.0
