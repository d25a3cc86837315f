"""Writes one colourful picture as PNG, BMP and GIF into a folder, so that
both editions can be given the same pixels in each format.

    python3 make_test_pictures.py FOLDER [WIDTH HEIGHT]
"""
import struct
import sys
import zlib
from pathlib import Path


def pixel(x, y, width, height):
    # Two gradients and a fine pattern: every stretch weight shows.
    return (x * 255 // (width - 1), y * 255 // (height - 1), ((x ^ y) * 7) & 255)


def png(rows, width, height):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def bmp(rows, width, height):
    stride = (width * 3 + 3) & ~3
    data = b"".join(bytes(v for r, g, b in row for v in (b, g, r)).ljust(stride, b"\0")
                    for row in reversed(rows))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + 40 + len(data), 0, 0, 54) + info + data


LEVELS = (6, 7, 6)  # 252 colours


def palette_index(r, g, b):
    levels = [round(v * (n - 1) / 255) for v, n in zip((r, g, b), LEVELS)]
    return (levels[0] * LEVELS[1] + levels[1]) * LEVELS[2] + levels[2]


def gif(rows, width, height):
    colours = bytearray(256 * 3)
    for index in range(LEVELS[0] * LEVELS[1] * LEVELS[2]):
        r, rest = divmod(index, LEVELS[1] * LEVELS[2])
        g, b = divmod(rest, LEVELS[2])
        colours[index * 3:index * 3 + 3] = bytes(
            round(level * 255 / (n - 1)) for level, n in zip((r, g, b), LEVELS))
    # LZW without compression: literal 9-bit codes, a clear code before the
    # table would need a tenth bit.
    clear, end = 256, 257
    codes = []
    indexes = [palette_index(*p) for row in rows for p in row]
    for at in range(0, len(indexes), 254):
        codes.append(clear)
        codes.extend(indexes[at:at + 254])
    codes.append(end)
    bits = 0
    count = 0
    packed = bytearray()
    for code in codes:
        bits |= code << count
        count += 9
        while count >= 8:
            packed.append(bits & 255)
            bits >>= 8
            count -= 8
    if count:
        packed.append(bits & 255)
    blocks = b"".join(bytes([len(packed[i:i + 255])]) + packed[i:i + 255]
                      for i in range(0, len(packed), 255))
    screen = struct.pack("<6sHHBBB", b"GIF89a", width, height, 0xF7, 0, 0)
    image = struct.pack("<BHHHHB", 0x2C, 0, 0, width, height, 0)
    return screen + bytes(colours) + image + b"\x08" + blocks + b"\x00\x3B"


def main():
    folder = Path(sys.argv[1])
    width, height = (int(v) for v in sys.argv[2:4]) if len(sys.argv) > 3 else (333, 222)
    rows = [[pixel(x, y, width, height) for x in range(width)] for y in range(height)]
    folder.mkdir(parents=True, exist_ok=True)
    # One name each: a.png and a.bmp would share their output.
    (folder / "png_colours.png").write_bytes(png(rows, width, height))
    (folder / "bmp_colours.bmp").write_bytes(bmp(rows, width, height))
    (folder / "gif_colours.gif").write_bytes(gif(rows, width, height))


if __name__ == "__main__":
    main()
