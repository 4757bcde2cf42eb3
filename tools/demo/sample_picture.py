#!/usr/bin/python3
"""Paints the landscape the README's picture game plays: a sky at dusk, a sun, three ranges of
hills, a lake that mirrors them and a few spruces, the same every time.

  sample_picture.py OUT.png [WIDTH HEIGHT]
"""
import math
import sys

from PIL import Image, ImageDraw


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def ridge(width, base, height, waves, phase):
    """The top edge of a range of hills: a few sines laid over each other."""
    return [base - height * sum(math.sin(x / width * math.pi * w + phase * i) / (i + 1)
                                for i, w in enumerate(waves)) for x in range(width)]


def paint(width, height):
    picture = Image.new("RGB", (width, height))
    pixels = picture.load()
    horizon = int(height * 0.62)
    sky_top, sky_low = (28, 36, 92), (250, 170, 110)
    for y in range(horizon):
        colour = mix(sky_top, sky_low, (y / horizon) ** 1.6)
        for x in range(width):
            pixels[x, y] = colour
    draw = ImageDraw.Draw(picture)
    sun_x, sun_y, sun_r = width * 0.64, horizon * 0.72, height * 0.09
    for ring in range(12, 0, -1):
        r = sun_r * (1 + ring * 0.12)
        draw.ellipse((sun_x - r, sun_y - r, sun_x + r, sun_y + r),
                     fill=mix(sky_low, (255, 214, 150), 1 - ring / 13))
    draw.ellipse((sun_x - sun_r, sun_y - sun_r, sun_x + sun_r, sun_y + sun_r),
                 fill=(255, 236, 190))
    ranges = [((120, 86, 120), horizon - height * 0.16, height * 0.10, (1.3, 3.1, 7.0), 0.4),
              ((74, 64, 102), horizon - height * 0.08, height * 0.08, (2.2, 4.5, 9.0), 1.7),
              ((36, 52, 60), horizon - height * 0.01, height * 0.06, (3.0, 6.0, 13.0), 2.9)]
    for colour, base, rise, waves, phase in ranges:
        top = ridge(width, base, rise, waves, phase)
        for x in range(width):
            draw.line((x, top[x], x, horizon), fill=colour)
    # The lake: the sky and the hills upside down, darker, with ripples.
    for y in range(horizon, height):
        depth = (y - horizon) / (height - horizon)
        mirrored = max(0, 2 * horizon - y - 1)
        shift = int(3 * math.sin(y * 0.9))
        for x in range(width):
            above = pixels[min(width - 1, max(0, x + shift)), mirrored]
            pixels[x, y] = mix(above, (12, 24, 40), 0.35 + 0.4 * depth)
    # Spruces on the near shore, left.
    for i, (tx, tall) in enumerate([(0.08, 0.30), (0.15, 0.22), (0.21, 0.34), (0.29, 0.18)]):
        x, top = width * tx, horizon - height * tall
        for layer in range(7):
            y = top + (horizon - top) * layer / 7
            half = width * 0.012 * (layer + 1.5)
            draw.polygon([(x, y), (x - half, y + height * 0.07), (x + half, y + height * 0.07)],
                         fill=mix((18, 40, 30), (30, 70, 44), (i % 2) * 0.5))
        draw.rectangle((x - width * 0.004, horizon - height * 0.02, x + width * 0.004, horizon),
                       fill=(40, 30, 24))
    return picture


def main():
    out = sys.argv[1]
    width, height = (int(sys.argv[2]), int(sys.argv[3])) if len(sys.argv) > 3 else (960, 720)
    paint(width, height).save(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
