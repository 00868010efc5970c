#!/usr/bin/env python3
"""Draws the application icon, a dial gauge, and writes it as a one-image .ico file.

The image is 32 x 32 pixels in the 16-colour (4 bits per pixel) Windows palette with an AND mask
that makes the corners outside the dial transparent. Each pixel is sampled 8 x 8 times; a thin
feature (tick, pointer) keeps its pixel when it covers a fair part of it, so the small details
survive without anti-aliasing, which a 16-colour palette cannot show anyway.

    python3 tools/draw_icon.py [output.ico]      (default: resources/app.ico)
"""
import math
import os
import struct
import sys

SIZE = 32
SUBSAMPLES = 8

# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, SILVER, GREY, RED, GREEN, YELLOW, CYAN, WHITE = 0, 7, 8, 9, 10, 11, 14, 15
OUTSIDE = -1

CENTRE = SIZE / 2
OUTER_RADIUS = 15.8
FACE_RADIUS = 13.4
ARC_OUTER, ARC_INNER = 12.2, 9.6
TICK_OUTER, TICK_INNER, TICK_HALF_WIDTH = 8.7, 6.2, 0.65
POINTER_LENGTH, POINTER_BASE_HALF_WIDTH = 11.0, 1.5
HUB_RADIUS = 2.3

# The scale runs clockwise over 270 degrees, from lower left (225 degrees, mathematical sense with
# y up) over the top to lower right (-45 degrees). Scale positions are fractions 0..1 of that sweep.
SCALE_START, SCALE_SWEEP = 225.0, 270.0
SEGMENTS = [(0.0, 0.5, GREEN), (0.5, 0.75, YELLOW), (0.75, 1.0, RED)]
SEGMENT_GAP = 0.012
TICKS = [i / 6 for i in range(7)]
POINTER_AT = 0.62


def direction(scale_position):
    """Unit vector (x right, y down) of a scale position."""
    angle = math.radians(SCALE_START - SCALE_SWEEP * scale_position)
    return math.cos(angle), -math.sin(angle)


def scale_position(dx, dy):
    """Scale position of a point relative to the centre, or None in the gap at the bottom."""
    angle = math.degrees(math.atan2(-dy, dx))
    if angle < SCALE_START - 360:
        angle += 360
    position = (SCALE_START - angle) / SCALE_SWEEP
    return position if 0.0 <= position <= 1.0 else None


def distance_to_segment(px, py, ax, ay, bx, by):
    """Distance from a point to a line segment, and how far along the segment (0..1) it lies."""
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)))
    return math.hypot(px - ax - t * vx, py - ay - t * vy), t


def colour_at(x, y):
    """The palette index of a point of the picture (x right, y down), or OUTSIDE."""
    dx, dy = x - CENTRE, y - CENTRE
    r = math.hypot(dx, dy)
    if r > OUTER_RADIUS:
        return OUTSIDE
    if r <= HUB_RADIUS:
        return SILVER
    ux, uy = direction(POINTER_AT)
    off, along = distance_to_segment(x, y, CENTRE, CENTRE,
                                     CENTRE + ux * POINTER_LENGTH, CENTRE + uy * POINTER_LENGTH)
    if off <= POINTER_BASE_HALF_WIDTH * (1.0 - 0.75 * along):
        return WHITE
    if r > FACE_RADIUS:
        # Rim lit from the upper left: its light half is silver, the rest grey.
        return SILVER if (-dx - dy) / r > 0.35 else GREY
    position = scale_position(dx, dy)
    if position is not None and ARC_INNER <= r <= ARC_OUTER:
        for start, end, colour in SEGMENTS:
            first = start + (SEGMENT_GAP if start > 0 else 0)
            last = end - (SEGMENT_GAP if end < 1 else 0)
            if first <= position <= last:
                return colour
        return BLACK
    if TICK_INNER <= r <= TICK_OUTER:
        for tick in TICKS:
            tx, ty = direction(tick)
            if abs(dx * ty - dy * tx) <= TICK_HALF_WIDTH and dx * tx + dy * ty > 0:
                return CYAN
    return BLACK


# Details that keep a pixel when they cover at least this share of it, most important first.
DETAIL_SHARE = [(WHITE, 0.3), (CYAN, 0.3), (RED, 0.4), (YELLOW, 0.4), (GREEN, 0.4)]


def pixel(column, row):
    counts = {}
    for sy in range(SUBSAMPLES):
        for sx in range(SUBSAMPLES):
            c = colour_at(column + (sx + 0.5) / SUBSAMPLES, row + (sy + 0.5) / SUBSAMPLES)
            counts[c] = counts.get(c, 0) + 1
    total = SUBSAMPLES * SUBSAMPLES
    if counts.get(OUTSIDE, 0) * 2 > total:
        return OUTSIDE
    for colour, share in DETAIL_SHARE:
        if counts.get(colour, 0) >= share * total:
            return colour
    counts.pop(OUTSIDE, None)
    return max(counts, key=counts.get)


def ico_bytes(pixels):
    """A .ico file with one 32 x 32, 4-bpp image: header, directory entry, DIB, XOR and AND masks."""
    xor_rows, and_rows = [], []
    for row in reversed(range(SIZE)):  # DIB rows run bottom-up
        line = [pixels[row][c] for c in range(SIZE)]
        xor_rows.append(bytes(((0 if a == OUTSIDE else a) << 4) | (0 if b == OUTSIDE else b)
                              for a, b in zip(line[0::2], line[1::2])))
        mask = 0
        for c, value in enumerate(line):
            if value == OUTSIDE:
                mask |= 1 << (SIZE - 1 - c)
        and_rows.append(struct.pack(">I", mask))
    xor_mask, and_mask = b"".join(xor_rows), b"".join(and_rows)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0,
                         len(xor_mask) + len(and_mask), 0, 0, 16, 0)
    image = header + palette + xor_mask + and_mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "resources", "app.ico")
    pixels = [[pixel(c, r) for c in range(SIZE)] for r in range(SIZE)]
    with open(out, "wb") as f:
        f.write(ico_bytes(pixels))


if __name__ == "__main__":
    main()
