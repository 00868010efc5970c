#!/usr/bin/env python3
"""Draws the taskbar button's three action icons and writes each as a one-image .ico file.

    overlay_shutdown.ico  the power symbol in white on a red disc: the armed countdown shuts down
    overlay_sleep.ico     a pale yellow crescent moon on a dark blue disc: the countdown puts the
                          machine to sleep
    postpone.ico          a clock face with the ten minutes ahead of its minute hand shaded, and a
                          green plus at its lower right: the thumbnail button that postpones the
                          countdown by ten minutes; the background is transparent

Each image is 16 x 16 pixels, 32 bits per pixel (blue, green, red, alpha), with the AND mask that
.ico images carry: a pixel is masked out exactly where its alpha is 0. Each pixel is sampled 8 x 8
times; its alpha is the share of samples that the motif covers and its colour the mean of theirs,
so the edges are smooth over any background. The discs have a thin dark rim, and the plus is cut
free of the clock, so that the shapes stay apart on light and dark taskbars alike.

    python3 tools/draw_action_icons.py [output-directory]      (default: resources/)
"""
import math
import os
import struct
import sys

sys.dont_write_bytecode = True  # importing draw_icon leaves no __pycache__ in tools/
from draw_icon import distance_to_segment  # noqa: E402

SIZE = 16
SUBSAMPLES = 8
CENTRE = SIZE / 2
TRANSPARENT = None

# The overlays: a disc with a dark rim, the symbol drawn on it.
DISC_RADIUS, RIM_WIDTH = 7.9, 0.9

WHITE = (255, 255, 255)
SHUTDOWN_RED, SHUTDOWN_RIM = (212, 32, 32), (84, 0, 0)
POWER_RING_RADIUS, POWER_GAP_DEGREES = 4.1, 42.0
POWER_HALF_STROKE = 1.0
POWER_BAR_TOP, POWER_BAR_BOTTOM = 3.1, 7.6

SLEEP_BLUE, SLEEP_RIM = (28, 52, 140), (6, 14, 52)
MOON_YELLOW = (255, 236, 150)
MOON_CENTRE, MOON_RADIUS = (7.4, 8.6), 5.0
BITE_CENTRE, BITE_RADIUS = (10.2, 5.8), 4.2

# The clock of the postpone button, and the plus at its lower right.
CLOCK_CENTRE, CLOCK_RADIUS, CLOCK_RIM_WIDTH = (6.5, 6.5), 6.2, 1.0
CLOCK_FACE, CLOCK_RIM, HAND_COLOUR = (242, 242, 242), (48, 48, 48), (32, 32, 32)
TEN_MINUTES_COLOUR = (120, 190, 245)
MINUTE_HAND_LENGTH, HOUR_HAND_LENGTH, HAND_HALF_WIDTH = 4.2, 3.0, 0.6
PLUS_CENTRE, PLUS_ARM, PLUS_HALF_WIDTH, PLUS_CUT = (12.0, 12.0), 4.0, 1.0, 0.9
PLUS_GREEN = (60, 200, 70)


def clock_direction(minutes):
    """Unit vector (x right, y down) from a clock's centre towards a minute mark."""
    angle = math.radians(minutes * 6.0)
    return math.sin(angle), -math.cos(angle)


def degrees_from_top(dx, dy):
    """Angle in degrees from straight up to a point's direction, clockwise (-180..180)."""
    return math.degrees(math.atan2(dx, -dy))


def on_stroke(x, y, ax, ay, bx, by, half_width):
    """Whether a point lies on a stroke with round ends from (ax, ay) to (bx, by)."""
    return distance_to_segment(x, y, ax, ay, bx, by)[0] <= half_width


def rimmed_disc(x, y, centre, radius, rim_width, rim, inside):
    """A disc with a rim; inside gives the colour of a point within the rim, relative to the centre."""
    dx, dy = x - centre[0], y - centre[1]
    r = math.hypot(dx, dy)
    if r > radius:
        return TRANSPARENT
    if r > radius - rim_width:
        return rim
    return inside(dx, dy)


def overlay(x, y, fill, rim, symbol_colour, in_symbol):
    """An overlay's disc with its dark rim and a symbol on it."""
    return rimmed_disc(x, y, (CENTRE, CENTRE), DISC_RADIUS, RIM_WIDTH, rim,
                       lambda dx, dy: symbol_colour if in_symbol(dx, dy) else fill)


def in_power_symbol(dx, dy):
    """The power symbol: a ring open at the top with round ends, and a bar down through the gap."""
    if on_stroke(dx, dy, 0.0, POWER_BAR_TOP - CENTRE, 0.0, POWER_BAR_BOTTOM - CENTRE, POWER_HALF_STROKE):
        return True
    if abs(degrees_from_top(dx, dy)) >= POWER_GAP_DEGREES:
        return abs(math.hypot(dx, dy) - POWER_RING_RADIUS) <= POWER_HALF_STROKE
    gap = math.radians(POWER_GAP_DEGREES)
    end_x, end_y = POWER_RING_RADIUS * math.sin(gap), -POWER_RING_RADIUS * math.cos(gap)
    return math.hypot(abs(dx) - end_x, dy - end_y) <= POWER_HALF_STROKE


def in_crescent(dx, dy):
    """A crescent moon: a disc with a smaller disc bitten out of its upper right."""
    x, y = dx + CENTRE, dy + CENTRE
    return (math.hypot(x - MOON_CENTRE[0], y - MOON_CENTRE[1]) <= MOON_RADIUS
            and math.hypot(x - BITE_CENTRE[0], y - BITE_CENTRE[1]) > BITE_RADIUS)


def shutdown_overlay(x, y):
    return overlay(x, y, SHUTDOWN_RED, SHUTDOWN_RIM, WHITE, in_power_symbol)


def sleep_overlay(x, y):
    return overlay(x, y, SLEEP_BLUE, SLEEP_RIM, MOON_YELLOW, in_crescent)


def plus_distance(x, y):
    """How far a point lies outside the plus's two bars (0 or less: on the plus)."""
    px, py = abs(x - PLUS_CENTRE[0]), abs(y - PLUS_CENTRE[1])
    across, along = min(px, py), max(px, py)
    return max(across - PLUS_HALF_WIDTH, along - PLUS_ARM)


def clock_face(dx, dy):
    """The face within the rim: the minute hand at twelve, the hour hand at nine, the next ten
    minutes shaded."""
    for minutes, length in ((0, MINUTE_HAND_LENGTH), (45, HOUR_HAND_LENGTH)):
        ux, uy = clock_direction(minutes)
        if on_stroke(dx, dy, 0.0, 0.0, ux * length, uy * length, HAND_HALF_WIDTH):
            return HAND_COLOUR
    if 0.0 <= degrees_from_top(dx, dy) <= 60.0:
        return TEN_MINUTES_COLOUR
    return CLOCK_FACE


def postpone(x, y):
    """The clock, and the plus at its lower right with a transparent cut around it."""
    beyond_plus = plus_distance(x, y)
    if beyond_plus <= 0:
        return PLUS_GREEN
    if beyond_plus <= PLUS_CUT:
        return TRANSPARENT
    return rimmed_disc(x, y, CLOCK_CENTRE, CLOCK_RADIUS, CLOCK_RIM_WIDTH, CLOCK_RIM, clock_face)


ICONS = [("overlay_shutdown.ico", shutdown_overlay), ("overlay_sleep.ico", sleep_overlay),
         ("postpone.ico", postpone)]


def pixel(colour_at, column, row):
    """(red, green, blue, alpha) of a pixel: the covered share as alpha, the mean colour of the cover."""
    sums, covered = [0, 0, 0], 0
    for sy in range(SUBSAMPLES):
        for sx in range(SUBSAMPLES):
            colour = colour_at(column + (sx + 0.5) / SUBSAMPLES, row + (sy + 0.5) / SUBSAMPLES)
            if colour is not TRANSPARENT:
                covered += 1
                sums = [s + c for s, c in zip(sums, colour)]
    if covered == 0:
        return 0, 0, 0, 0
    red, green, blue = (round(s / covered) for s in sums)
    return red, green, blue, round(255 * covered / (SUBSAMPLES * SUBSAMPLES))


def ico_bytes(pixels):
    """A .ico file with one 32-bpp image: header, directory entry, DIB, colour rows, AND mask."""
    mask_row_bytes = (SIZE + 31) // 32 * 4
    colour_rows, mask_rows = [], []
    for row in reversed(range(SIZE)):  # DIB rows run bottom-up
        line = pixels[row]
        colour_rows.append(b"".join(struct.pack("<BBBB", b, g, r, a) for r, g, b, a in line))
        mask = 0
        for column, (_, _, _, alpha) in enumerate(line):
            if alpha == 0:
                mask |= 1 << (mask_row_bytes * 8 - 1 - column)
        mask_rows.append(mask.to_bytes(mask_row_bytes, "big"))
    colour, and_mask = b"".join(colour_rows), b"".join(mask_rows)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(colour) + len(and_mask), 0, 0, 0, 0)
    image = header + colour + and_mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "resources")
    for name, colour_at in ICONS:
        pixels = [[pixel(colour_at, c, r) for c in range(SIZE)] for r in range(SIZE)]
        with open(os.path.join(out, name), "wb") as f:
            f.write(ico_bytes(pixels))


if __name__ == "__main__":
    main()
