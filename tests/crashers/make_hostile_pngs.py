#!/usr/bin/env python3
"""Writes the hostile PNGs of this folder. Each once cost a reader seconds
and gigabytes: a 1 x 1 picture whose image data inflates to a gibibyte of
zeros after its only row, and 57-byte pictures whose metadata chunk claims a
gibibyte that is not there. Pass a size in GiB for a larger surplus (16 makes
the 16 MB file the benchmark figures quote)."""
import struct
import sys
import zlib


def chunk(kind, data, length=None):
    head = struct.pack(">I", len(data) if length is None else length) + kind
    return head + data + struct.pack(">I", zlib.crc32(kind + data))


def png(*chunks):
    return b"\x89PNG\r\n\x1a\n" + b"".join(chunks)


one_grey_pixel = chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 0, 0, 0, 0))
gib = int(sys.argv[1]) if len(sys.argv) > 1 else 1

deflate = zlib.compressobj(9)
stream = [deflate.compress(b"\x00\x80")]  # the row: filter none, mid grey
zeros = bytes(1 << 26)
for _ in range(gib << 4):
    stream.append(deflate.compress(zeros))
stream.append(deflate.flush())
with open(f"png_idat_inflates_to_{gib}gib_of_zeros_after_the_last_row.png", "wb") as f:
    f.write(png(one_grey_pixel, chunk(b"IDAT", b"".join(stream)), chunk(b"IEND", b"")))

if gib == 1:
    for kind in (b"tEXt", b"zTXt", b"iTXt", b"pCAL", b"sCAL", b"sPLT"):
        # 16 bytes of the claimed gibibyte, then the file ends: 57 bytes.
        claim = struct.pack(">I", 1 << 30) + kind + b"Comment\0abcdefgh"
        with open(f"png_{kind.decode()}_chunk_claims_1gib.png", "wb") as f:
            f.write(png(one_grey_pixel, claim))
