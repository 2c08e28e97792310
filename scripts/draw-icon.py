#!/usr/bin/env python3
"""Draws slotwright.exe's icon: the phone's media toolbar, a dark bar holding five coloured slots.

Writes app/resources/slotwright.ico (or the path given as the first argument) with 16, 24, 32, 48,
64 and 256 pixel images, all stored as PNG (which Windows Vista and later read at every size) to
keep the program small. Uses the
Python standard library only; the output is the same byte for byte on every run, so the icon is
kept in the repository and this script is run again only when the drawing changes.
"""

import pathlib
import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 64, 256)
PNG_FROM = 0  # every image is stored as PNG: a tenth of the size of bitmaps

# Colours as (red, green, blue), 0 to 255.
BAR_TOP = (0x3C, 0x42, 0x4C)
BAR_BOTTOM = (0x1E, 0x21, 0x27)
BAR_EDGE = (0x8A, 0x93, 0xA1)  # keeps the bar visible on a dark taskbar
SLOT_COLOURS = (
    (0xE5, 0x48, 0x3E),  # red
    (0xF2, 0xA5, 0x1E),  # amber
    (0x3F, 0xB9, 0x50),  # green
    (0x34, 0x8C, 0xE8),  # blue
    (0xA2, 0x5C, 0xD6),  # violet
)


class RoundedRect:
    """A filled rectangle with round corners, in pixel coordinates (right and bottom exclusive)."""

    def __init__(self, left, top, right, bottom, radius):
        self.left, self.top, self.right, self.bottom = left, top, right, bottom
        self.radius = min(radius, (right - left) / 2, (bottom - top) / 2)

    def contains(self, x, y):
        if not (self.left <= x < self.right and self.top <= y < self.bottom):
            return False
        r = self.radius
        if r <= 0:
            return True
        nearest_x = min(max(x, self.left + r), self.right - r)
        nearest_y = min(max(y, self.top + r), self.bottom - r)
        return (x - nearest_x) ** 2 + (y - nearest_y) ** 2 <= r * r

    def shade(self, top_colour, bottom_colour, y):
        """The colour of a vertical gradient across this rectangle at height y."""
        t = (y - self.top) / max(self.bottom - self.top, 1)
        t = min(max(t, 0.0), 1.0)
        return tuple(a + (b - a) * t for a, b in zip(top_colour, bottom_colour))


def lighter(colour, amount):
    return tuple(c + (255 - c) * amount for c in colour)


def darker(colour, amount):
    return tuple(c * (1 - amount) for c in colour)


def layout(size):
    """The shapes of one image, each a (rectangle, top colour, bottom colour), back to front.

    Lengths are whole pixels at every size so that the small images stay sharp: a slot is an
    eighth of the image, the gap between slots a sixteenth (at least one pixel).
    """
    slot = size // 8
    gap = max(1, size // 16)
    pad_x = gap
    pad_y = 2 * gap
    bar_width = 5 * slot + 4 * gap + 2 * pad_x
    bar_height = slot + 2 * pad_y
    bar_left = (size - bar_width) // 2
    bar_top = (size - bar_height) // 2
    radius = pad_y

    shapes = []
    bar = RoundedRect(bar_left, bar_top, bar_left + bar_width, bar_top + bar_height, radius)
    if size >= 24:
        edge = max(1, size // 32)
        shapes.append((bar, BAR_EDGE, darker(BAR_EDGE, 0.25)))
        bar = RoundedRect(bar.left + edge, bar.top + edge, bar.right - edge, bar.bottom - edge,
                          radius - edge)
    shapes.append((bar, BAR_TOP, BAR_BOTTOM))

    slot_radius = slot / 6 if size >= 48 else 0
    slot_top = bar_top + pad_y
    for index, colour in enumerate(SLOT_COLOURS):
        left = bar_left + pad_x + index * (slot + gap)
        rect = RoundedRect(left, slot_top, left + slot, slot_top + slot, slot_radius)
        if size >= 32:
            shapes.append((rect, lighter(colour, 0.25), darker(colour, 0.15)))
        else:
            shapes.append((rect, colour, colour))
    return shapes


def render(size):
    """Rows of straight (not premultiplied) RGBA pixels, top row first."""
    shapes = layout(size)
    samples = 4 if size >= 128 else 8  # per pixel side, for smooth round corners
    offsets = [(i + 0.5) / samples for i in range(samples)]
    weight = 1.0 / (samples * samples)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            red = green = blue = alpha = 0.0
            for dy in offsets:
                for dx in offsets:
                    sx, sy = x + dx, y + dy
                    for rect, top, bottom in reversed(shapes):
                        if rect.contains(sx, sy):
                            r, g, b = rect.shade(top, bottom, sy)
                            red += r * weight
                            green += g * weight
                            blue += b * weight
                            alpha += weight
                            break
            if alpha > 0:
                pixel = (red / alpha, green / alpha, blue / alpha, alpha * 255)
            else:
                pixel = (0, 0, 0, 0)
            row.append(tuple(int(round(min(max(c, 0), 255))) for c in pixel))
        rows.append(row)
    return rows


def bitmap_image(rows):
    """An icon image as Windows stores it: a BITMAPINFOHEADER of double height, the BGRA pixels
    bottom row first, then the 1-bit AND mask (set where the image is fully transparent)."""
    size = len(rows)
    pixels = bytearray()
    mask = bytearray()
    mask_stride = ((size + 31) // 32) * 4
    for row in reversed(rows):
        mask_row = bytearray(mask_stride)
        for x, (r, g, b, a) in enumerate(row):
            pixels += bytes((b, g, r, a))
            if a == 0:
                mask_row[x // 8] |= 0x80 >> (x % 8)
        mask += mask_row
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(pixels) + len(mask), 0,
                         0, 0, 0)
    return header + bytes(pixels) + bytes(mask)


def png_image(rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    size = len(rows)
    raw = bytearray()
    for row in rows:
        raw.append(0)  # no filter
        for pixel in row:
            raw += bytes(pixel)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def icon_file(sizes):
    images = []
    for size in sizes:
        rows = render(size)
        images.append((size, png_image(rows) if size >= PNG_FROM else bitmap_image(rows)))

    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, data in images:
        side = size if size < 256 else 0  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return directory + entries + b"".join(data for _, data in images)


def main():
    repository = pathlib.Path(__file__).resolve().parent.parent
    default = repository / "app" / "resources" / "slotwright.ico"
    target = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else default
    target.write_bytes(icon_file(SIZES))
    print(f"wrote {target}")


if __name__ == "__main__":
    main()
