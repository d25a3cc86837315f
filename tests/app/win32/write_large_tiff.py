"""Writes a TIFF of any size row by row, never holding it whole: 8-bit RGB
in Deflate strips of 16 rows, two gradients over a checkerboard, so that it
compresses about as a scan does.

    python3 write_large_tiff.py FILE WIDTH HEIGHT
"""
import struct
import sys
import zlib

ROWS_PER_STRIP = 16
SHORT, LONG = 3, 4


def rows(width, height):
    red = bytes(x * 240 // width for x in range(width))
    bases = []
    for phase in (0, 1):
        base = bytearray(3 * width)
        base[0::3] = red
        base[2::3] = bytes(((x // 64 + phase) & 1) * 120 for x in range(width))
        bases.append(base)
    for y in range(height):
        row = bytearray(bases[(y // 64) & 1])
        row[1::3] = bytes([y * 240 // height]) * width
        yield row


def main():
    path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    offsets, counts = [], []
    with open(path, "wb") as out:
        out.write(b"II*\0" + struct.pack("<I", 0))  # the directory's offset comes last
        strip = bytearray()
        for y, row in enumerate(rows(width, height)):
            strip += row
            if (y + 1) % ROWS_PER_STRIP == 0 or y + 1 == height:
                data = zlib.compress(bytes(strip), 1)
                offsets.append(out.tell())
                counts.append(len(data))
                out.write(data)
                strip.clear()
        if out.tell() % 2:
            out.write(b"\0")  # a directory starts on a word
        directory = out.tell()
        entries = [
            (256, LONG, [width]), (257, LONG, [height]), (258, SHORT, [8, 8, 8]),
            (259, SHORT, [8]),  # Deflate
            (262, SHORT, [2]),  # RGB
            (273, LONG, offsets), (277, SHORT, [3]), (278, LONG, [ROWS_PER_STRIP]),
            (279, LONG, counts), (284, SHORT, [1]),
        ]
        outside = directory + 2 + 12 * len(entries) + 4
        table, later = b"", b""
        for tag, kind, values in entries:
            packed = struct.pack("<%d%s" % (len(values), "H" if kind == SHORT else "I"), *values)
            if len(packed) <= 4:
                table += struct.pack("<HHI", tag, kind, len(values)) + packed.ljust(4, b"\0")
            else:
                table += struct.pack("<HHII", tag, kind, len(values), outside + len(later))
                later += packed
        out.write(struct.pack("<H", len(entries)) + table + struct.pack("<I", 0) + later)
        out.seek(4)
        out.write(struct.pack("<I", directory))


if __name__ == "__main__":
    main()
