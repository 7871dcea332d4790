#!/usr/bin/env python3
"""Draws the board's cursor pictures (plain Python, no imaging library needed).

pencil_red.png: a 20 x 20 red pencil with its tip at (4, 16), the cursor's hot spot. The body is
pure red so that the pencil tools can recolour it to the pen colour; tip, wood and ferrule are
grey and the outline black, so that they stay neutral.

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


if __name__ == "__main__":
    w, h, px = pencil()
    write_png("pencil_red.png", w, h, px)
