#!/usr/bin/env python3
"""Draw Quendra's window background and application icon.

Writes background.bmp and quendra.ico next to this script. Standard library
only, so anyone can regenerate the pictures without installing anything.
"""

import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

BG_W, BG_H = 850, 612
PELS_PER_METRE = 11811  # 300 dpi


def clamp01(a):
    return 0.0 if a <= 0.0 else 1.0 if a >= 1.0 else a


def mix(c0, c1, a):
    return (c0[0] + (c1[0] - c0[0]) * a,
            c0[1] + (c1[1] - c0[1]) * a,
            c0[2] + (c1[2] - c0[2]) * a)


# ---------------------------------------------------------------- background

# Wave crests, from the one nearest the white corner outwards: base distance
# below the diagonal, then (amplitude, wavelength, phase) pairs. The first
# crest never reaches the diagonal, which keeps the input area pure white.
WAVES = [
    (22, ((9, 310, 0.4), (4, 130, 1.9))),
    (72, ((13, 360, 1.3), (5, 150, 0.2))),
    (132, ((16, 400, 2.4), (6, 170, 3.1))),
    (202, ((18, 440, 0.9), (7, 190, 1.4))),
    (282, ((20, 480, 2.0), (7, 210, 4.0))),
    (370, ((22, 520, 3.3), (8, 230, 0.7))),
]

# Each wave is shaded from the upper right end (first colour) to the lower
# left end (second), so the band drifts from sea green to a calm blue.
WAVE_COLOURS = [
    ((226, 244, 236), (226, 238, 250)),
    ((196, 232, 218), (196, 220, 244)),
    ((160, 214, 200), (162, 196, 234)),
    ((120, 190, 182), (126, 168, 220)),
    ((92, 168, 170), (102, 146, 208)),
    ((68, 144, 156), (80, 120, 190)),
]
FOAM = (255, 255, 255)


def wave_edge(base, terms, u):
    """Distance of a crest below the diagonal at position u, and its slope."""
    b, db = float(base), 0.0
    for amp, length, phase in terms:
        k = 2.0 * math.pi / length
        b += amp * math.sin(k * u + phase)
        db += amp * k * math.cos(k * u + phase)
    return b, db


def draw_background():
    norm = math.hypot(BG_W, BG_H)
    # Tabulate the crests along the diagonal once; per-pixel trig is too slow.
    steps = 8
    n = int(norm * steps) + 2
    tables = []
    for base, terms in WAVES:
        edge = [0.0] * n
        scale = [0.0] * n
        for i in range(n):
            b, db = wave_edge(base, terms, i / steps)
            edge[i] = b
            # Divide by the gradient length to get a true pixel distance.
            scale[i] = 1.0 / math.sqrt(1.0 + db * db)
        tables.append((edge, scale))

    row_bytes = (BG_W * 3 + 3) & ~3
    pad = b"\0" * (row_bytes - BG_W * 3)
    white_row = b"\xff" * (BG_W * 3) + pad
    rows = []
    for y in range(BG_H):
        py = y + 0.5
        # Everything left of this x lies above the diagonal: plain white.
        x_start = max(0, int(BG_W * (1.0 - py / BG_H)) - 2)
        if x_start >= BG_W:
            rows.append(white_row)
            continue
        line = bytearray(b"\xff" * (BG_W * 3))
        for x in range(x_start, BG_W):
            px = x + 0.5
            v = (BG_H * px + BG_W * py - BG_W * BG_H) / norm
            if v <= 0.0:
                continue
            u = ((BG_W - px) * BG_W + py * BG_H) / norm
            t = u / norm
            i = int(u * steps)
            col = (255.0, 255.0, 255.0)
            for (edge, scale), (c_hi, c_lo) in zip(tables, WAVE_COLOURS):
                dist = (v - edge[i]) * scale[i]
                if dist <= -0.5:
                    break
                c = mix(c_hi, c_lo, t)
                # A thin light rim along each crest reads as foam.
                if dist < 3.5:
                    c = mix(c, FOAM, 0.55 * clamp01(1.0 - (dist - 1.0) / 2.5))
                col = mix(col, c, clamp01(dist + 0.5))
            r, g, b = col
            o = x * 3
            line[o] = int(b + 0.5)
            line[o + 1] = int(g + 0.5)
            line[o + 2] = int(r + 0.5)
        rows.append(bytes(line) + pad)

    image = b"".join(reversed(rows))  # BMP rows run bottom-up
    info = struct.pack("<IiiHHIIiiII", 40, BG_W, BG_H, 1, 24, 0, len(image),
                       PELS_PER_METRE, PELS_PER_METRE, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(image), 0, 0,
                       14 + len(info))
    return head + info + image


# ---------------------------------------------------------------------- icon

VGA = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, DARK_GREY, CYAN, WHITE = 0, 8, 14, 15

# The window per icon size, in pixels: left and right column, then the top
# edge, the rule under the title bar and the bottom edge, each given at the
# left and the right column. The right side is shorter, so the window seems
# turned slightly away from the viewer. Drawn per size: scaling the big one
# down leaves ragged steps at 16 pixels.
WINDOWS = {
    32: dict(left=2, right=26, top=(4, 7), rule=(10, 12), bottom=(27, 24),
             shadow=3),
    16: dict(left=1, right=12, top=(1, 2), rule=(4, 5), bottom=(13, 11),
             shadow=2),
}


def icon_layout(size):
    """Classify each pixel: 'out', 'shadow', 'edge', 'title' or 'body'."""
    w = WINDOWS[size]
    left, right = w["left"], w["right"]

    def at(pair, x):
        # One pixel per column in runs of equal length: a tidy staircase.
        rise = pair[1] - pair[0]
        runs = abs(rise) + 1
        step = (x - left) * runs // (right - left + 1)
        return pair[0] + (step if rise >= 0 else -step)

    def part(x, y):
        if not left <= x <= right:
            return None
        top, rule, bottom = at(w["top"], x), at(w["rule"], x), at(w["bottom"], x)
        if not top <= y <= bottom:
            return None
        if x in (left, right) or y in (top, rule, bottom):
            return "edge"
        return "title" if y < rule else "body"

    s = w["shadow"]
    return [[part(x, y) or ("shadow" if part(x - s, y - s) else "out")
             for x in range(size)] for y in range(size)]


def mono_pixel(kind, px, py):
    """Colour index (0 black, 1 white) and transparency for the 1-bpp image."""
    if kind == "out":
        return 0, True
    if kind == "shadow":
        # Every other pixel lets the desktop through: a dithered grey.
        return (0, False) if (px + py) % 2 == 0 else (0, True)
    if kind == "body":
        return 1, False
    return 0, False


def colour_pixel(kind, px, py):
    index = {"out": BLACK, "shadow": DARK_GREY, "edge": BLACK,
             "title": CYAN, "body": WHITE}[kind]
    return index, kind == "out"


def dib(size, bpp, palette, pixel):
    grid = icon_layout(size)
    xor_stride = ((size * bpp + 31) // 32) * 4
    and_stride = ((size + 31) // 32) * 4
    xor_rows, and_rows = [], []
    for py in range(size):
        xor_row = bytearray(xor_stride)
        and_row = bytearray(and_stride)
        for px in range(size):
            index, clear = pixel(grid[py][px], px, py)
            bit = px * bpp
            xor_row[bit // 8] |= index << (8 - bpp - bit % 8)
            if clear:
                and_row[px // 8] |= 0x80 >> (px % 8)
        xor_rows.append(bytes(xor_row))
        and_rows.append(bytes(and_row))
    xor = b"".join(reversed(xor_rows))
    mask = b"".join(reversed(and_rows))
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bpp, 0,
                         len(xor) + len(mask), 0, 0, 0, 0)
    quads = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return header + quads + xor + mask


def draw_icon():
    images = [
        (32, 1, dib(32, 1, [(0, 0, 0), (255, 255, 255)], mono_pixel)),
        (32, 4, dib(32, 4, VGA, colour_pixel)),
        (16, 4, dib(16, 4, VGA, colour_pixel)),
    ]
    out = [struct.pack("<HHH", 0, 1, len(images))]
    offset = 6 + 16 * len(images)
    for size, bpp, data in images:
        out.append(struct.pack("<BBBBHHII", size, size, 1 << bpp, 0, 1, bpp,
                               len(data), offset))
        offset += len(data)
    out.extend(data for _, _, data in images)
    return b"".join(out)


def main():
    with open(os.path.join(HERE, "background.bmp"), "wb") as f:
        f.write(draw_background())
    with open(os.path.join(HERE, "quendra.ico"), "wb") as f:
        f.write(draw_icon())


if __name__ == "__main__":
    main()
