"""Shaded shape painting for the enemy and event pictures.

Every shape is lit from the upper left and quantised to a five-step colour
ramp with a light ordered dither, the way 16-bit sprites were shaded. Each
shape gets a part number; `finish()` draws a dark line where a part lies in
front of another and a near-black rim around the whole figure.
"""
import math
from canvas import Canvas, ramp, mix, OUTLINE, bayer, safe, scan_cuts

LX, LY, LZ = -0.5, -0.68, 0.54
_n = math.sqrt(LX * LX + LY * LY + LZ * LZ)
LX, LY, LZ = LX / _n, LY / _n, LZ / _n


def level(nx, ny, nz, x, y, bias=0.0):
    d = nx * LX + ny * LY + nz * LZ
    t = 0.5 + 0.5 * d
    v = t * 5.2 - 0.6 + bias + (bayer(x, y) - 0.5) * 0.5
    i = int(v)
    return 0 if v < 0 else (4 if i > 4 else i)


class Painter:
    """Shapes are given in design units; k scales them (and the picture) up."""

    def __init__(self, w, h, k=1.0):
        self.k = k
        w, h = int(math.ceil(w * k)), int(math.ceil(h * k))
        self.w, self.h = w, h
        self.cv = Canvas(w, h)
        self.ids = [0] * (w * h)
        self.ramps = [None]
        self.lines = [False]

    # -- bookkeeping
    def _part(self, col, line):
        r = col if isinstance(col, list) else ramp(col)
        self.ramps.append(r)
        self.lines.append(line)
        return len(self.ramps) - 1, r

    def _put(self, x, y, c, pid):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = y * self.w + x
            self.cv.px[i * 3:i * 3 + 3] = bytes(c)
            if pid:
                self.ids[i] = pid

    # -- shaded shapes
    def ball(self, cx, cy, rx, ry, col, line=True, bias=0.0, rot=0.0, flat=False):
        k = self.k
        cx, cy, rx, ry = cx * k, cy * k, rx * k, ry * k
        pid, r = self._part(col, line)
        ca, sa = math.cos(rot), math.sin(rot)
        ext = max(rx, ry) + 1
        for y in range(max(0, int(cy - ext)), min(self.h, int(cy + ext) + 1)):
            for x in range(max(0, int(cx - ext)), min(self.w, int(cx + ext) + 1)):
                dx, dy = x + 0.5 - cx, y + 0.5 - cy
                u = (dx * ca + dy * sa) / rx
                v = (-dx * sa + dy * ca) / ry
                d = u * u + v * v
                if d > 1.0:
                    continue
                if flat:
                    k = 2
                else:
                    nx, ny = u * ca - v * sa, u * sa + v * ca
                    k = level(nx, ny, math.sqrt(max(0.0, 1 - d)), x, y, bias)
                self._put(x, y, r[k], pid)
        return pid

    def limb(self, x1, y1, r1, x2, y2, r2, col, line=True, bias=0.0):
        """Tapered capsule from (x1, y1) radius r1 to (x2, y2) radius r2, shaded as a cylinder."""
        k = self.k
        x1, y1, r1, x2, y2, r2 = x1 * k, y1 * k, r1 * k, x2 * k, y2 * k, r2 * k
        pid, r = self._part(col, line)
        ex = max(r1, r2) + 1
        dxl, dyl = x2 - x1, y2 - y1
        L2 = dxl * dxl + dyl * dyl or 1e-6
        for y in range(max(0, int(min(y1, y2) - ex)), min(self.h, int(max(y1, y2) + ex) + 1)):
            for x in range(max(0, int(min(x1, x2) - ex)), min(self.w, int(max(x1, x2) + ex) + 1)):
                px, py = x + 0.5 - x1, y + 0.5 - y1
                t = (px * dxl + py * dyl) / L2
                t = 0.0 if t < 0 else (1.0 if t > 1 else t)
                qx, qy = px - t * dxl, py - t * dyl
                rad = r1 + (r2 - r1) * t
                dd = math.sqrt(qx * qx + qy * qy)
                if dd > rad:
                    continue
                s = dd / rad if rad > 0 else 0
                nx, ny = (qx / dd * s, qy / dd * s) if dd > 1e-6 else (0.0, 0.0)
                k = level(nx, ny, math.sqrt(max(0.0, 1 - s * s)), x, y, bias)
                self._put(x, y, r[k], pid)
        return pid

    def poly(self, pts, col, line=True, bias=0.0, flat=False, bulge=0.7):
        """Polygon shaded as a soft dome over its bounding box."""
        pts = [(p[0] * self.k, p[1] * self.k) for p in pts]
        pid, r = self._part(col, line)
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        cx, cy = (min(xs) + max(xs)) / 2.0, (min(ys) + max(ys)) / 2.0
        hw, hh = max(1.0, (max(xs) - min(xs)) / 2.0), max(1.0, (max(ys) - min(ys)) / 2.0)
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            sy = y + 0.5
            cuts = scan_cuts(pts, sy)
            for j in range(0, len(cuts) - 1, 2):
                for x in range(max(0, int(cuts[j] + 0.5)), min(self.w - 1, int(cuts[j + 1] - 0.5)) + 1):
                    if flat:
                        k = 2
                    else:
                        u = (x + 0.5 - cx) / hw * bulge
                        v = (sy - cy) / hh * bulge
                        k = level(u, v, math.sqrt(max(0.0, 1 - min(1.0, u * u + v * v))), x, y, bias)
                    self._put(x, y, r[k], pid)
        return pid

    # -- flat details (no part of their own, no outline)
    def spot(self, cx, cy, rx, ry, c, rot=0.0):
        k = self.k
        self._spot(cx * k, cy * k, rx * k, ry * k, c, rot)

    def _spot(self, cx, cy, rx, ry, c, rot=0.0):
        ca, sa = math.cos(rot), math.sin(rot)
        ext = max(rx, ry) + 1
        for y in range(max(0, int(cy - ext)), min(self.h, int(cy + ext) + 1)):
            for x in range(max(0, int(cx - ext)), min(self.w, int(cx + ext) + 1)):
                dx, dy = x + 0.5 - cx, y + 0.5 - cy
                u = (dx * ca + dy * sa) / max(rx, 0.3)
                v = (-dx * sa + dy * ca) / max(ry, 0.3)
                if u * u + v * v <= 1.0:
                    self._put(x, y, c, 0)

    def fpoly(self, pts, c):
        pts = [(p[0] * self.k, p[1] * self.k) for p in pts]
        ys = [p[1] for p in pts]
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            cuts = scan_cuts(pts, y + 0.5)
            for j in range(0, len(cuts) - 1, 2):
                for x in range(max(0, int(cuts[j] + 0.5)), min(self.w - 1, int(cuts[j + 1] - 0.5)) + 1):
                    self._put(x, y, c, 0)

    def stroke(self, pts, wid, c, only_on=False):
        """Polyline of a width in pixels; only_on keeps it on already painted pixels."""
        pts = [(p[0] * self.k, p[1] * self.k) for p in pts]
        if wid > 1:
            wid = max(2, int(round(wid * self.k)))
        for i in range(len(pts) - 1):
            (x1, y1), (x2, y2) = pts[i], pts[i + 1]
            n = int(max(abs(x2 - x1), abs(y2 - y1)) * 2) + 1
            for k in range(n + 1):
                t = k / float(n)
                x, y = x1 + (x2 - x1) * t, y1 + (y2 - y1) * t
                if wid <= 1:
                    if not only_on or self.cv.opaque(int(x), int(y)):
                        self._put(int(x), int(y), c, 0)
                else:
                    self._spot(x, y, wid / 2.0, wid / 2.0, c)

    def eye(self, cx, cy, r, iris=(200, 40, 40), white=(250, 246, 236), pupil=OUTLINE, look=0.0):
        cx, cy, r = cx * self.k, cy * self.k, r * self.k
        self._spot(cx, cy, r + 0.8, r + 0.8, OUTLINE)
        self._spot(cx, cy, r, r, white)
        self._spot(cx + look * r * 0.4, cy, r * 0.62, r * 0.75, iris)
        self._spot(cx + look * r * 0.4, cy, r * 0.3, r * 0.42, pupil)
        self._spot(cx - r * 0.35, cy - r * 0.4, max(0.6, r * 0.2), max(0.6, r * 0.2), (255, 255, 255))

    def glow_eye(self, cx, cy, r, c=(255, 220, 64)):
        cx, cy, r = cx * self.k, cy * self.k, r * self.k
        self._spot(cx, cy, r + 0.7, r * 0.7 + 0.7, OUTLINE)
        self._spot(cx, cy, r, r * 0.7, c)
        self._spot(cx - r * 0.3, cy - r * 0.2, r * 0.35, r * 0.3, (255, 255, 230))

    # -- outlines
    def finish(self, rim=True):
        w, h = self.w, self.h
        ids = self.ids
        px = self.cv.px
        out = []
        for y in range(h):
            for x in range(w):
                i = y * w + x
                p = ids[i]
                if p == 0 or not self.lines[p]:
                    continue
                for (dx, dy) in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    xx, yy = x + dx, y + dy
                    if 0 <= xx < w and 0 <= yy < h:
                        q = ids[yy * w + xx]
                        if q and q < p and self.ramps[q] is not self.ramps[p]:
                            out.append((i, safe(mix(self.ramps[p][0], OUTLINE, 0.55))))
                            break
        for i, c in out:
            px[i * 3:i * 3 + 3] = bytes(c)
        if rim:
            self.cv.outline()
        return self.cv


def shared(col):
    """A ramp object to reuse, so touching parts of one colour get no line between them."""
    return ramp(col)
