#!/usr/bin/env python3
"""Draws the board's cursor pictures (plain Python, no imaging library needed).

pencil_red.png: a 20 x 20 red pencil with its tip at (4, 16), the cursor's hot spot. The body is
pure red so that the pencil tools can recolour it to the pen colour; tip, wood and ferrule are
grey and the outline black, so that they stay neutral.

Figure and eraser cursors (32 x 32, hot spot in the middle, where the board puts it for a cursor
made from a picture): a small crosshair at the hot spot and the figure drawn below right of it;
the eraser is a block centred on the hot spot; move.png, the frames' move cursor, is four arrows
around it; rotateCursor.png, the element frame's rotation cursor, is a round arrow about it. Black strokes with a white rim, so that they show on dark and light pictures alike.

Run from this folder: python3 make_cursors.py
"""
import math
import struct
import zlib


def write_png(path, width, height, pixels):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixels[y * width + x])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


def pencil(size=20, tip=(4.3, 16.7), end=(17.6, 3.2), half_width=2.6, samples=4):
    ax, ay = end[0] - tip[0], end[1] - tip[1]
    length = math.hypot(ax, ay)
    ux, uy = ax / length, ay / length          # along the pencil, from the tip
    nx, ny = -uy, ux                            # across it
    cone = 5.5                                  # tip and wood, from the point to the full width
    graphite = 2.8
    ferrule = 3.0
    outline = 1.0

    def colour_at(px, py):
        dx, dy = px - tip[0], py - tip[1]
        u = dx * ux + dy * uy
        v = dx * nx + dy * ny
        hw = half_width * min(max(u, 0.0) / cone, 1.0)
        inside = 0.0 <= u <= length and abs(v) <= hw
        if not inside:
            # The outline: within one pixel of the shape.
            ou = u
            ohw = half_width * min(max(ou + outline, 0.0) / cone, 1.0) + outline
            if -outline <= u <= length + outline and abs(v) <= ohw:
                return (0, 0, 0, 255)
            return None
        if u < graphite:
            return (40, 40, 40, 255)
        if u < cone:
            return (225, 225, 225, 255)
        if u > length - ferrule:
            return (160, 160, 160, 255)
        # Body: pure red with a darker band on one side for depth.
        if v > half_width * 0.35:
            return (170, 0, 0, 255)
        return (255, 0, 0, 255)

    pixels = []
    for y in range(size):
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples)
                    if c:
                        for i in range(3):
                            acc[i] += c[i] * c[3]
                        acc[3] += c[3]
            n = samples * samples
            alpha = acc[3] / n
            if alpha <= 0:
                pixels.append((0, 0, 0, 0))
            else:
                pixels.append(tuple(int(round(acc[i] / acc[3])) for i in range(3)) + (int(round(alpha)),))
    return size, size, pixels



# ----------------------------------------------------------------------------------------------
# Figure and eraser cursors

SIZE = 32
CENTRE = (16.5, 16.5)  # the middle of pixel (16, 16), the hot spot


def seg_dist(px, py, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy
    t = 0.0 if ll == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / ll))
    qx, qy = ax + t * dx, ay + t * dy
    return math.hypot(px - qx, py - qy)


class Line:
    def __init__(self, a, b, width=1.2):
        self.a, self.b, self.width = a, b, width

    def dist(self, x, y):
        return seg_dist(x, y, self.a, self.b) - self.width / 2


class Arc:
    """Outline of an ellipse (or part of it, angles in degrees, y pointing down)."""

    def __init__(self, c, rx, ry, start=0.0, span=360.0, width=1.2, steps=96):
        pts = []
        n = max(2, int(steps * abs(span) / 360.0))
        for i in range(n + 1):
            a = math.radians(start + span * i / n)
            pts.append((c[0] + rx * math.cos(a), c[1] + ry * math.sin(a)))
        self.lines = [Line(pts[i], pts[i + 1], width) for i in range(len(pts) - 1)]

    def dist(self, x, y):
        return min(l.dist(x, y) for l in self.lines)


def polyline(points, width=1.2, closed=True):
    pts = list(points) + ([points[0]] if closed else [])
    return [Line(pts[i], pts[i + 1], width) for i in range(len(pts) - 1)]


def dashed(a, b, dash=2.2, gap=2.8, width=1.2):
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    ux, uy = (b[0] - a[0]) / length, (b[1] - a[1]) / length
    out, t = [], 0.0
    while t < length:
        e = min(length, t + dash)
        out.append(Line((a[0] + ux * t, a[1] + uy * t), (a[0] + ux * e, a[1] + uy * e), width))
        t = e + gap
    return out


def arrow_head(tip, frm, size=3.5, width=1.2):
    ux, uy = tip[0] - frm[0], tip[1] - frm[1]
    length = math.hypot(ux, uy)
    ux, uy = ux / length, uy / length
    nx, ny = -uy, ux
    back = (tip[0] - ux * size, tip[1] - uy * size)
    return [Line(tip, (back[0] + nx * size * 0.6, back[1] + ny * size * 0.6), width),
            Line(tip, (back[0] - nx * size * 0.6, back[1] - ny * size * 0.6), width)]


def regular(c, r, n, start=-90.0):
    return [(c[0] + r * math.cos(math.radians(start + 360.0 * i / n)),
             c[1] + r * math.sin(math.radians(start + 360.0 * i / n))) for i in range(n)]


def crosshair():
    cx, cy = CENTRE
    return [Line((cx - 6, cy), (cx - 2, cy), 1.0), Line((cx + 2, cy), (cx + 6, cy), 1.0),
            Line((cx, cy - 6), (cx, cy - 2), 1.0), Line((cx, cy + 2), (cx, cy + 6), 1.0)]


# The figure glyphs, in the box (19, 19)-(30, 30) below right of the hot spot.
B0, B1 = 19.5, 30.0
BM = (B0 + B1) / 2


def glyphs():
    g = {}
    g["fe_line_line"] = [Line((B0, B1), (B1, B0))]
    g["fe_line_dashline"] = dashed((B0, B1), (B1, B0))
    g["fe_line_startarrowline"] = [Line((B0, B1), (B1, B0))] + arrow_head((B0, B1), (B1, B0))
    g["fe_line_doublearrowline"] = ([Line((B0, B1), (B1, B0))] + arrow_head((B0, B1), (B1, B0))
                                    + arrow_head((B1, B0), (B0, B1)))
    g["fe_2d_circl"] = [Arc((BM, BM), 5.2, 5.2)]
    g["fe_2d_rectangle"] = polyline([(B0, B0 + 1.5), (B1, B0 + 1.5), (B1, B1 - 1.5), (B0, B1 - 1.5)])
    g["fe_2d_parallelquadrilateral"] = polyline([(B0 + 3, B0 + 2), (B1, B0 + 2), (B1 - 3, B1 - 2),
                                                 (B0, B1 - 2)])
    g["fe_2d_tri"] = polyline([(BM, B0), (B1, B1), (B0, B1)])
    g["fe_2d_pentagon"] = polyline(regular((BM, BM + 0.4), 5.4, 5))
    g["fe_2d_hexagon"] = polyline(regular((BM, BM), 5.4, 6, -90))
    g["fe_2d_octagon"] = polyline(regular((BM, BM), 5.4, 8, -67.5))
    star = []
    for i in range(10):
        r = 5.6 if i % 2 == 0 else 2.4
        a = math.radians(-90 + 36 * i)
        star.append((BM + r * math.cos(a), BM + 0.4 + r * math.sin(a)))
    g["fe_2d_star"] = polyline(star)
    # Solids, drawn as line drawings.
    f, d = 7.0, 3.0
    front = [(B0, B0 + d), (B0 + f, B0 + d), (B0 + f, B0 + d + f), (B0, B0 + d + f)]
    back = [(x + d, y - d) for (x, y) in front]
    g["fe_3d_cube"] = (polyline(front) + polyline(back)
                       + [Line(front[i], back[i]) for i in range(4)])
    g["fe_3d_cone"] = [Arc((BM, B1 - 1.6), 5.0, 1.6), Line((BM, B0), (BM - 5.0, B1 - 1.6)),
                       Line((BM, B0), (BM + 5.0, B1 - 1.6))]
    g["fe_3d_cylinder"] = [Arc((BM, B0 + 1.6), 4.6, 1.6), Arc((BM, B1 - 1.6), 4.6, 1.6, 0, 180),
                           Line((BM - 4.6, B0 + 1.6), (BM - 4.6, B1 - 1.6)),
                           Line((BM + 4.6, B0 + 1.6), (BM + 4.6, B1 - 1.6))]
    g["fe_3d_dihedral"] = polyline([(B0, B1 - 3), (B0 + 5, B1), (B1, B1 - 3), (B1 - 5, B1 - 6)]) + \
        polyline([(B0 + 5, B1), (B0 + 5, B0 + 1), (B0, B0 + 4), (B0, B1 - 3)], closed=False)
    g["fe_3d_hemispheres"] = [Arc((BM, BM + 2), 5.2, 5.2, 180, 180), Arc((BM, BM + 2), 5.2, 1.6)]
    g["fe_3d_triangularpyramid"] = (polyline([(BM - 0.5, B0), (B0, B1 - 2), (BM + 1, B1), (B1, B1 - 3)],
                                             closed=False)
                                    + [Line((BM - 0.5, B0), (BM + 1, B1)), Line((BM - 0.5, B0), (B1, B1 - 3))]
                                    + dashed((B0, B1 - 2), (B1, B1 - 3), 1.6, 1.4))
    g["fe_3d_ball"] = [Arc((BM, BM), 5.4, 5.4), Arc((BM, BM), 5.4, 1.8, 0, 180)]
    return g


def move():
    """The text frame's move cursor: a cross of four arrows around the hot spot."""
    cx, cy = CENTRE
    r = 9.0
    shapes = [Line((cx - r, cy), (cx + r, cy), 1.6), Line((cx, cy - r), (cx, cy + r), 1.6)]
    for tip in ((cx - r, cy), (cx + r, cy), (cx, cy - r), (cx, cy + r)):
        shapes += arrow_head(tip, (cx, cy), 3.6, 1.6)
    return shapes


def rotate():
    """The element frame's rotation cursor: an open ring about the hot spot, an arrow head at
    its clockwise end and a dot on the hot spot."""
    cx, cy = CENTRE
    r = 8.0
    start, span = -60.0, 300.0
    shapes = [Arc((cx, cy), r, r, start, span, 1.6)]
    end = math.radians(start + span)
    tip = (cx + r * math.cos(end), cy + r * math.sin(end))
    # The head points along the ring, clockwise on the screen (y down).
    back = math.radians(start + span - 25.0)
    frm = (cx + r * math.cos(back), cy + r * math.sin(back))
    shapes += arrow_head(tip, frm, 4.2, 1.6)
    shapes.append(Arc((cx, cy), 0.6, 0.6, width=1.4, steps=16))
    return shapes


def render(shapes, rim=1.0, samples=4, ink=(0, 0, 0), rim_colour=(255, 255, 255)):
    pixels = []
    for y in range(SIZE):
        for x in range(SIZE):
            ink_cov = rim_cov = 0.0
            for sy in range(samples):
                for sx in range(samples):
                    px, py = x + (sx + 0.5) / samples, y + (sy + 0.5) / samples
                    dist = min(s.dist(px, py) for s in shapes)
                    if dist <= 0:
                        ink_cov += 1
                    elif dist <= rim:
                        rim_cov += 1
            n = samples * samples
            a = (ink_cov + rim_cov) / n
            if a <= 0:
                pixels.append((0, 0, 0, 0))
                continue
            t = ink_cov / (ink_cov + rim_cov)
            colour = tuple(int(round(ink[i] * t + rim_colour[i] * (1 - t))) for i in range(3))
            pixels.append(colour + (int(round(a * 255)),))
    return pixels


class Filled:
    """A convex polygon, filled."""

    def __init__(self, points):
        self.points = points

    def dist(self, x, y):
        inside = True
        n = len(self.points)
        for i in range(n):
            ax, ay = self.points[i]
            bx, by = self.points[(i + 1) % n]
            if (bx - ax) * (y - ay) - (by - ay) * (x - ax) < 0:
                inside = False
                break
        if inside:
            return -1.0
        return min(seg_dist(x, y, self.points[i], self.points[(i + 1) % n]) for i in range(n))


def eraser():
    """A tilted eraser block centred on the hot spot: a light body with a red sleeve."""
    cx, cy = CENTRE
    a = math.radians(-35)
    ux, uy = math.cos(a), math.sin(a)
    nx, ny = -uy, ux

    def box(u0, u1, hw):
        return [(cx + ux * u0 + nx * -hw, cy + uy * u0 + ny * -hw), (cx + ux * u1 + nx * -hw, cy + uy * u1 + ny * -hw),
                (cx + ux * u1 + nx * hw, cy + uy * u1 + ny * hw), (cx + ux * u0 + nx * hw, cy + uy * u0 + ny * hw)]

    whole = box(-9, 9, 5)
    sleeve = Filled(box(1, 9, 5))
    outline = polyline(whole, 1.2) + [Line(box(1, 9, 5)[0], box(1, 9, 5)[3], 1.2)]
    body = Filled(whole)
    pixels = []
    samples = 4
    for y in range(SIZE):
        for x in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    px, py = x + (sx + 0.5) / samples, y + (sy + 0.5) / samples
                    if min(l.dist(px, py) for l in outline) <= 0:
                        c = (0, 0, 0)
                    elif sleeve.dist(px, py) <= 0:
                        c = (200, 40, 40)
                    elif body.dist(px, py) <= 0:
                        c = (245, 245, 245)
                    elif min(l.dist(px, py) for l in outline) <= 1.0:
                        c = (255, 255, 255)
                    else:
                        continue
                    for i in range(3):
                        acc[i] += c[i]
                    acc[3] += 1
            if acc[3] == 0:
                pixels.append((0, 0, 0, 0))
            else:
                pixels.append(tuple(int(round(acc[i] / acc[3])) for i in range(3))
                              + (int(round(255 * acc[3] / (samples * samples))),))
    return pixels


if __name__ == "__main__":
    w, h, px = pencil()
    write_png("pencil_red.png", w, h, px)
    for name, shapes in glyphs().items():
        write_png(name + ".png", SIZE, SIZE, render(crosshair() + shapes))
    write_png("eraser.png", SIZE, SIZE, eraser())
    write_png("move.png", SIZE, SIZE, render(move()))
    write_png("rotateCursor.png", SIZE, SIZE, render(rotate()))
