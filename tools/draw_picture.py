#!/usr/bin/env python3
"""Draws the picture of the main window's picture box: a snowman pointing at a wooden arrow sign
in a snowy landscape at night, with falling snow. Writes a 519 x 300 baseline JFIF JPEG.

The scene is written as an ImageMagick drawing (MVG) and rendered by `convert`; the snowflakes
come from a seeded generator, so every run gives the same picture.

    python3 tools/draw_picture.py [output.jpg]    (default: resources/snowman.jpg)
"""
import os
import random
import subprocess
import sys

WIDTH, HEIGHT = 519, 300
SKY_TOP, SKY_HORIZON = "#041d24", "#1f5863"
SNOW, SNOW_SHADE, SNOW_DEEP = "#f5f9fb", "#d3e1e9", "#b4c9d5"
COAL, WOOD, WOOD_DARK, WOOD_LIGHT = "#1b1b1e", "#93602f", "#5a3717", "#b07a43"
HAT, HAT_DARK, HAT_LIGHT, BAND = "#6e737b", "#4b4f56", "#8d939b", "#cc1530"


def far_hills():
    return f"""
fill '#2c6470' stroke none
path 'M 0,176 C 70,150 150,158 230,172 C 300,184 360,150 440,156 C 480,159 505,166 519,170 L 519,300 L 0,300 Z'
fill '{SNOW_DEEP}'
path 'M 0,192 C 90,170 170,178 250,190 C 330,202 400,176 519,186 L 519,300 L 0,300 Z'
"""


def near_snow():
    return f"""
fill '{SNOW_SHADE}' stroke none
path 'M 0,214 C 80,200 160,206 240,214 C 330,222 420,204 519,210 L 519,300 L 0,300 Z'
fill '{SNOW}'
path 'M 0,232 C 110,218 210,226 300,232 C 390,238 450,224 519,228 L 519,300 L 0,300 Z'
fill '{SNOW_SHADE}'
path 'M 250,262 C 300,252 360,256 420,266 C 360,262 300,260 250,262 Z'
path 'M 20,276 C 60,268 110,270 150,280 C 100,276 60,274 20,276 Z'
"""


def pine(x, base, height):
    """A dark pine on the far hills, its branches edged with snow."""
    half = height * 0.34
    tiers = []
    for i, share in enumerate((1.0, 0.78, 0.56)):
        top = base - height + i * height * 0.22
        bottom = base - height * (0.45 - i * 0.18) + height * 0.2
        w = half * share
        tiers.append(f"fill '#0d3439' polygon {x},{top:.1f} {x + w:.1f},{bottom:.1f} {x - w:.1f},{bottom:.1f}")
        tiers.append(f"fill '#dfeaf0' polygon {x},{top:.1f} {x + w * 0.55:.1f},{top + (bottom - top) * 0.55:.1f} "
                     f"{x},{top + (bottom - top) * 0.42:.1f} {x - w * 0.55:.1f},{top + (bottom - top) * 0.55:.1f}")
    trunk = f"fill '#3a2a1c' rectangle {x - 2},{base - height * 0.25 + height * 0.2:.1f} {x + 2},{base}"
    return "\n".join([trunk] + list(reversed(tiers)) + [""])


def ball(cx, cy, r):
    """A snow ball: shaded lower right, lit upper left, with a soft outline."""
    return f"""
fill '{SNOW_DEEP}' stroke none circle {cx},{cy} {cx + r},{cy}
fill '{SNOW_SHADE}' circle {cx - r * 0.06:.1f},{cy - r * 0.06:.1f} {cx + r * 0.86:.1f},{cy}
fill '{SNOW}' circle {cx - r * 0.16:.1f},{cy - r * 0.16:.1f} {cx + r * 0.6:.1f},{cy}
fill none stroke '#8aa3b1' stroke-width 1.5 circle {cx},{cy} {cx + r},{cy}
stroke none
"""


def snowman():
    cx = 168
    parts = [f"fill '{SNOW_DEEP}' ellipse {cx + 12},283 78,11 0,360"]
    parts += [ball(cx, 236, 50), ball(cx, 168, 38), ball(cx, 111, 29)]
    # Stick arms: the right one points at the sign.
    parts.append(f"""
fill none stroke '{WOOD_DARK}' stroke-width 4.5 stroke-linecap round stroke-linejoin round
polyline 200,164 258,148 314,131
polyline 314,131 325,119
polyline 314,131 328,133
polyline 272,144 279,130
polyline 137,168 104,146 76,124
polyline 76,124 72,108
polyline 76,124 60,122
polyline 98,142 86,148
stroke none
""")
    # Coal buttons, eyes and smile; carrot nose.
    parts.append(f"fill '{COAL}'")
    for x, y, r in [(cx, 166, 4), (cx + 1, 186, 4), (cx + 2, 222, 4.5),
                    (cx - 11, 103, 3.6), (cx + 11, 103, 3.6)]:
        parts.append(f"circle {x},{y} {x + r},{y}")
    for x, y in [(cx - 13, 121), (cx - 7, 126), (cx, 128), (cx + 7, 126), (cx + 13, 121)]:
        parts.append(f"circle {x},{y} {x + 2},{y}")
    parts.append("fill '#ee7a12' polygon 166,109 202,116 166,118")
    parts.append("fill '#c25a08' polygon 166,115 202,116 166,118")
    # Bow tie under the chin.
    parts.append(f"""
fill '{BAND}' polygon {cx},141 {cx - 23},129 {cx - 21},154
fill '{BAND}' polygon {cx},141 {cx + 23},129 {cx + 21},154
fill '#8f0b1f' polygon {cx},141 {cx - 21},154 {cx - 12},147
fill '#8f0b1f' polygon {cx},141 {cx + 21},154 {cx + 12},147
fill '#a10e24' circle {cx},141 {cx + 5.5},141
""")
    # Top hat, tilted a little.
    parts.append(f"""
push graphic-context
translate {cx + 3},86
rotate -9
fill '{HAT_DARK}' roundrectangle -40,-5 40,5 4,4
fill '{HAT}' rectangle -24,-50 24,-3
fill '{HAT_LIGHT}' rectangle -18,-50 -11,-3
fill '{BAND}' rectangle -24,-16 24,-5
fill '#e8435a' rectangle -18,-16 -11,-5
fill '{HAT_DARK}' ellipse 0,-50 24,4 0,360
fill '{SNOW}' ellipse -6,-52 16,3 0,360
pop graphic-context
""")
    return "\n".join(parts)


def sign():
    return f"""
fill '{WOOD}' stroke '{WOOD_DARK}' stroke-width 2
rectangle 393,132 409,262
fill '{WOOD}'
polygon 330,112 440,112 440,98 484,140 440,182 440,168 330,168
stroke none fill '{WOOD_LIGHT}'
rectangle 334,116 436,124
fill none stroke '{WOOD_DARK}' stroke-width 1.5
line 332,140 460,140
line 366,114 366,166
line 414,114 414,166
stroke none fill '{WOOD_DARK}'
circle 349,127 351,127
circle 349,153 351,153
circle 428,127 430,127
circle 428,153 430,153
fill '{SNOW}' stroke '#9db4c1' stroke-width 1
path 'M 325,113 C 326,100 350,101 362,104 C 380,97 400,103 412,100 C 426,98 438,101 442,99 L 440,112 L 330,113 Z'
path 'M 438,100 C 446,92 452,98 458,108 C 468,116 478,126 486,139 L 480,136 L 440,99 Z'
path 'M 330,168 C 350,172 380,166 402,171 C 420,173 432,168 440,170 L 440,166 L 330,166 Z'
stroke none fill '{SNOW}'
ellipse 401,264 40,12 0,360
fill '{SNOW_SHADE}'
ellipse 410,268 30,6 0,360
"""


def snowfall(rng):
    flakes = []
    for _ in range(230):
        x, y = rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT)
        r = rng.choice((0.9, 1.2, 1.5, 1.8, 2.2, 2.8))
        flakes.append(f"fill-opacity {rng.uniform(0.55, 0.95):.2f} circle {x:.1f},{y:.1f} {x + r:.1f},{y:.1f}")
    return "fill white stroke none\n" + "\n".join(flakes) + "\nfill-opacity 1\n"


def scene():
    rng = random.Random(20240117)
    pines = "".join(pine(x, base, height) for x, base, height in
                    [(28, 196, 46), (58, 192, 34), (292, 194, 26), (468, 190, 42), (500, 194, 52)])
    return far_hills() + pines + near_snow() + sign() + snowman() + snowfall(rng)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "resources", "snowman.jpg")
    # The drawing goes on the command line: the usual security policy forbids reading it from a file.
    subprocess.run(["convert", "-size", f"{WIDTH}x{HEIGHT}",
                    f"gradient:{SKY_TOP}-{SKY_HORIZON}", "-draw", scene(),
                    "-colorspace", "sRGB", "-type", "TrueColor", "-sampling-factor", "2x2",
                    "-interlace", "none", "-quality", "86", "-strip",
                    f"jpeg:{out}"], check=True)


if __name__ == "__main__":
    main()
