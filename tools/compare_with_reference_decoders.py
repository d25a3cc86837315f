#!/usr/bin/python3
"""Converts other projects' test pictures with quadrafit and checks each
output against what the reference decoders make of the same picture.

    compare_with_reference_decoders.py PROGRAM FOLDER...

The folders are, for instance, the test pictures in Debian's source packages
of libpng1.6 (contrib/pngsuite, contrib/testpngs), libjpeg-turbo
(testimages), giflib (pic, tests) and tiff (test/images). Needs Debian's
python3-pil, python3-numpy, imagemagick, netpbm (pngtopam),
libjpeg-turbo-progs (djpeg), libtiff-tools (tiff2rgba, tiffinfo) and time.

Every picture file under the folders (PNG, JPEG, GIF, BMP, TIFF, ICO) is
decoded, first frame only, by Pillow, ImageMagick and, where there is one,
the format's own library tool. When they decode alike, the picture is fitted
into an 800x600 box the way the program does it and compared with the
program's output. The exit status is 1 when a picture the references decode
alike comes out wrong or is refused for a reason not listed as allowed.
"""
import io
import math
import os
import shutil
import subprocess
import sys
import tempfile
from fractions import Fraction
from pathlib import Path

import numpy as np
from PIL import Image

BOX_WIDTH, BOX_HEIGHT = 800, 600
SETTINGS = "[1]\r\nPower=0\r\nH=600\r\nW=800\r\nColor=0\r\n"  # white padding
PADDING = 255.0
ALIKE_DB = 40.0   # references closer than this decode alike
MATCH_DB = 30.0   # our output closer than this to theirs matches
TIME_LIMIT_S = 5
MEMORY_SLACK = 100 << 20  # peak memory allowed beyond the decoded picture
EXTENSIONS = {".png", ".jpg", ".jpeg", ".gif", ".bmp", ".tif", ".tiff", ".ico"}


# --- Reference decoders ------------------------------------------------------
# Each returns the first frame as (premultiplied RGB, alpha), float arrays in
# 0..255. Premultiplied colour is the picture composed over black; over
# white it is that plus 255 * (1 - alpha).

def premultiplied(rgba):
    rgba = rgba.astype(np.float64)
    alpha = rgba[..., 3] / 255.0
    return rgba[..., :3] * alpha[..., None], alpha


def run(command):
    return subprocess.run(command, capture_output=True, timeout=60, check=True).stdout


def with_pillow(path):
    with Image.open(path) as picture:
        picture.seek(0)
        picture.load()
        # Pillow opens 16-bit grey as I or I;16 and clips it on the way to
        # RGBA; the high byte is kept instead, as Pillow does for 16-bit colour.
        if picture.mode in ("I;16", "I;16B", "I;16L", "I"):
            grey = np.asarray(picture, dtype=np.uint32) >> 8
            return premultiplied(np.dstack([grey, grey, grey, np.full_like(grey, 255)]))
        if picture.mode == "F":
            raise ValueError("floating-point samples")
        return premultiplied(np.asarray(picture.convert("RGBA")))


def imagemagick():
    for name in ("magick", "convert-im6.q16", "convert"):
        if shutil.which(name):
            return name
    raise SystemExit("ImageMagick not found")


def with_imagemagick(path):
    # Q16 ImageMagick rounds 16-bit samples to 8 bits: (v + 128) / 257. It
    # would turn samples it takes for linear (a PNG with gAMA 1.0) into sRGB;
    # the program applies no gamma or colour profile, so it is told that the
    # samples are sRGB as stored.
    source = f"{path}[0]"
    size = run([imagemagick(), source, "-format", "%w %h", "info:"]).split()
    width, height = int(size[0]), int(size[1])
    raw = run([imagemagick(), source, "-set", "colorspace", "sRGB", "-depth", "8", "rgba:-"])
    return premultiplied(np.frombuffer(raw, np.uint8)[: width * height * 4].reshape(height, width, 4))


def with_pngtopam(path):
    # libpng through netpbm; 16-bit samples come as 16 bits and are rounded.
    data = run(["pngtopam", "-alphapam", str(path)])
    header, _, body = data.partition(b"ENDHDR\n")
    fields = dict(line.split(b" ", 1) for line in header.splitlines()[1:] if b" " in line)
    width, height = int(fields[b"WIDTH"]), int(fields[b"HEIGHT"])
    depth, maxval = int(fields[b"DEPTH"]), int(fields[b"MAXVAL"])
    samples = np.frombuffer(body, ">u2" if maxval > 255 else np.uint8)[: width * height * depth]
    samples = samples.reshape(height, width, depth).astype(np.uint32)
    samples = (samples * 255 + maxval // 2) // maxval
    if depth in (1, 2):
        samples = np.concatenate([samples[..., :1]] * 3 + [samples[..., 1:]], axis=2)
    if samples.shape[2] == 3:
        samples = np.dstack([samples, np.full(samples.shape[:2], 255, np.uint32)])
    return premultiplied(samples)


def with_djpeg(path):
    with Image.open(io.BytesIO(run(["djpeg", "-pnm", str(path)]))) as picture:
        return premultiplied(np.asarray(picture.convert("RGBA")))


def with_tiff2rgba(path):
    # TIFFReadRGBAImage: orientation applied, alpha written premultiplied
    # (associated), which the array keeps as stored.
    with tempfile.TemporaryDirectory() as folder:
        out = Path(folder) / "out.tif"
        run(["tiff2rgba", str(path), str(out)])
        with Image.open(out) as picture:
            rgba = np.asarray(picture).astype(np.float64)
    return rgba[..., :3], rgba[..., 3] / 255.0


OWN_TOOL = {"png": ("pngtopam", with_pngtopam), "jpeg": ("djpeg", with_djpeg),
            "tiff": ("tiff2rgba", with_tiff2rgba)}


def sniff(data):
    if data.startswith(b"\x89PNG"):
        return "png"
    if data.startswith(b"\xff\xd8\xff"):
        return "jpeg"
    if data.startswith((b"II*\0", b"MM\0*")):
        return "tiff"
    if data.startswith((b"GIF87a", b"GIF89a")):
        return "gif"
    if data.startswith(b"BM"):
        return "bmp"
    return "ico"


# --- Refusals allowed by name ------------------------------------------------

def jpeg_precision(data):
    i = 2
    while i + 9 < len(data):
        if data[i] != 0xFF:
            return None
        marker = data[i + 1]
        if marker in (0xC0, 0xC1, 0xC2, 0xC3, 0xC5, 0xC6, 0xC7, 0xC9, 0xCA, 0xCB, 0xCD, 0xCE, 0xCF):
            return data[i + 4]
        i += 2 + int.from_bytes(data[i + 2:i + 4], "big")
    return None


def allowed_refusal(path, kind, data):
    if kind == "jpeg" and jpeg_precision(data) == 12:
        return "12-bit JPEG"
    if kind == "tiff":
        info = subprocess.run(["tiffinfo", "-0", str(path)], capture_output=True, text=True).stdout
        if "IEEE floating point" in info:
            return "floating-point TIFF"
    return None


def allowed_note(path, kind, data):
    allowed = allowed_refusal(path, kind, data)
    return f" ({allowed}, allowed)" if allowed else ""


# --- What the program should make of a picture -------------------------------

def place(width, height):
    """Left, top, width, height of the picture in the box (conversion/placement.cpp)."""
    if Fraction(width, height) >= Fraction(BOX_WIDTH, BOX_HEIGHT):
        placed = math.ceil(Fraction(BOX_WIDTH, width) * height)
        return 0, (BOX_HEIGHT - placed) // 2, BOX_WIDTH, placed
    placed = math.ceil(Fraction(BOX_HEIGHT, height) * width)
    return (BOX_WIDTH - placed) // 2, 0, placed, BOX_HEIGHT


def area_average(samples, dest, axis):
    """Resizes one axis to `dest` pixels, output i averaging the source span
    [i*s/d, (i+1)*s/d), each pixel weighted by overlap. The running sum is
    piecewise linear between pixel edges, so reading it at the span ends by
    linear interpolation gives those averages exactly."""
    samples = np.moveaxis(samples, axis, 0)
    source = samples.shape[0]
    running = np.concatenate([np.zeros((1,) + samples.shape[1:]), np.cumsum(samples, axis=0)])
    edges = np.arange(dest + 1) * source / dest
    whole = np.minimum(np.floor(edges).astype(int), source - 1)
    fraction = (edges - whole).reshape((-1,) + (1,) * (samples.ndim - 1))
    at_edges = running[whole] + fraction * (running[whole + 1] - running[whole])
    return np.moveaxis((at_edges[1:] - at_edges[:-1]) * dest / source, 0, axis)


def expected_box(colour):
    """The box the program draws: translucent pixels darkened by their alpha
    (conversion/premultiply.h: transparent parts come out black whatever the
    padding), stretched by area average, centred on the padding."""
    height, width = colour.shape[:2]
    left, top, placed_width, placed_height = place(width, height)
    stretched = area_average(area_average(colour, placed_height, 0), placed_width, 1)
    box = np.full((BOX_HEIGHT, BOX_WIDTH, 3), PADDING)
    rows = slice(max(top, 0), min(top + placed_height, BOX_HEIGHT))
    columns = slice(max(left, 0), min(left + placed_width, BOX_WIDTH))
    box[rows, columns] = stretched[rows.start - top:rows.stop - top, columns.start - left:columns.stop - left]
    return box, (rows, columns)


def as_written(box):
    """The box through a quality-100 4:2:0 JPEG, as the program writes it
    (conversion/jpeg_writer.h): saturated edges lose colour to the halved
    chroma, and that loss is the output format's, not a fault."""
    encoded = io.BytesIO()
    Image.fromarray(np.clip(np.rint(box), 0, 255).astype(np.uint8)).save(
        encoded, "JPEG", quality=100, subsampling=2)
    with Image.open(encoded) as jpeg:
        return np.asarray(jpeg.convert("RGB")).astype(np.float64)


def psnr(a, b):
    mse = np.mean((np.asarray(a, np.float64) - np.asarray(b, np.float64)) ** 2)
    return 99.0 if mse == 0 else min(99.0, 10 * math.log10(255.0 ** 2 / mse))


def score_against(ours, decode, written=True):
    """PSNR of our box against the one expected from a reference's decode,
    over the picture's part only: the padding would flatter it."""
    box, (rows, columns) = expected_box(decode[0])
    if written:
        box = as_written(box)
    return psnr(ours[rows, columns], box[rows, columns])


def disagreement(decodes):
    """None when every pair decodes alike, else which reference stands out."""
    names = list(decodes)
    apart = {}
    for i, first in enumerate(names):
        for second in names[i + 1:]:
            (a, alpha_a), (b, alpha_b) = decodes[first], decodes[second]
            if a.shape != b.shape:
                apart[first, second] = f"{a.shape[1]}x{a.shape[0]} and {b.shape[1]}x{b.shape[0]}"
                continue
            # Over black and over white, so that both colour and alpha count.
            on_white = psnr(a + PADDING * (1 - alpha_a[..., None]), b + PADDING * (1 - alpha_b[..., None]))
            score = min(psnr(a, b), on_white)
            if score < ALIKE_DB:
                apart[first, second] = f"{score:.1f} dB"
    if not apart:
        return None
    odd = [n for n in names if all((n in pair) for pair in apart)]
    who = f"{odd[0]} alone differs" if len(odd) == 1 and len(names) > 2 else "references differ"
    return who + " (" + ", ".join(f"{a}/{b} {why}" for (a, b), why in apart.items()) + ")"


# --- Running the program -----------------------------------------------------

def peak_memory_of(command, cwd, stderr):
    """Runs a command; returns (exit status, or None on time-out, and peak
    bytes). GNU time measures it: a child of this script would count this
    script's own peak as its own."""
    with tempfile.NamedTemporaryFile() as report:
        timed = ["/usr/bin/time", "-q", "-f", "%M", "-o", report.name] + command
        try:
            status = subprocess.run(timed, cwd=cwd, stdout=subprocess.DEVNULL, stderr=stderr,
                                    env=dict(os.environ, QT_QPA_PLATFORM="offscreen"),
                                    timeout=TIME_LIMIT_S).returncode
        except subprocess.TimeoutExpired:
            return None, 0
        peak = int(Path(report.name).read_text().split()[-1]) * 1024
    # GNU time gives a command killed by a signal the status 128 + signal.
    return (128 - status if status > 128 else status), peak


class Program:
    def __init__(self, program, folder):
        self.folder = Path(folder)
        shutil.copy(program, self.folder / "quadrafit")
        (self.folder / "QF.ini").write_bytes(SETTINGS.encode())
        self.count = 0
        # What starting the program costs, measured on a picture of its own.
        self.baseline = 0
        self.baseline = self.convert(Path(__file__).resolve().parent.parent / "docs" / "settings-window.png")[3]

    def convert(self, path):
        """(exit status, stderr text, output picture or None, peak bytes)."""
        self.count += 1
        copy = self.folder / f"p{self.count}{path.suffix}"
        shutil.copy(path, copy)
        with tempfile.TemporaryFile() as errors:
            status, peak = peak_memory_of(["./quadrafit", "-1", copy.name], self.folder, errors)
            errors.seek(0)
            message = errors.read().decode(errors="replace")
        message = " ".join(line for line in message.splitlines() if "XDG_RUNTIME_DIR" not in line)
        output = copy.with_name(f"{copy.stem}_{BOX_HEIGHT}-{BOX_WIDTH}.jpg")
        picture = None
        if output.exists():
            with Image.open(output) as jpeg:
                picture = np.asarray(jpeg.convert("RGB")).astype(np.float64)
            output.unlink()
        copy.unlink()
        return status, message, picture, max(0, peak - self.baseline)


# --- One picture, all pictures ----------------------------------------------

def check(path, program):
    """(group, detail) for one picture."""
    data = path.read_bytes()
    kind = sniff(data)
    decoders = {"Pillow": with_pillow, "ImageMagick": with_imagemagick}
    if kind in OWN_TOOL:
        decoders[OWN_TOOL[kind][0]] = OWN_TOOL[kind][1]
    decodes, refusals = {}, []
    for name, decode in decoders.items():
        try:
            decodes[name] = decode(path)
        except Exception:  # a refusal, whatever its form, is that reference's answer
            refusals.append(name)

    status, message, ours, extra = program.convert(path)
    if status is None:
        return "CRASH/HANG", f"over {TIME_LIMIT_S} s"
    if status < 0:
        return "CRASH/HANG", f"signal {-status}"
    pixels = max((d[0].shape[0] * d[0].shape[1] for d in decodes.values()), default=0)
    if extra > pixels * 4 + MEMORY_SLACK:
        return "CRASH/HANG", f"{extra >> 20} MB beyond the picture"

    def ours_against():
        # Where the references part, how close we come to each says whose
        # reading we share.
        return "; ours against " + ", ".join(
            f"{name} {score_against(ours, decode):.1f} dB" for name, decode in decodes.items())

    if refusals:
        return "refs disagree/skip", " and ".join(refusals) + (" refuses" if len(refusals) == 1 else " refuse") + (
            f"; we refuse too: {message}{allowed_note(path, kind, data)}" if ours is None else ours_against())
    why_not = disagreement(decodes)
    if why_not:
        return "refs disagree/skip", why_not + (
            f"; we refuse: {message}{allowed_note(path, kind, data)}" if ours is None else ours_against())
    if ours is None:
        allowed = allowed_refusal(path, kind, data)
        if allowed:
            return "refused, allowed", f"{allowed}: {message}"
        return "REFUSED", message or f"exit {status}, no output"
    score = score_against(ours, decodes["Pillow"])
    if score < MATCH_DB:
        return "WRONG", f"{score:.1f} dB"
    unwritten = score_against(ours, decodes["Pillow"], written=False)
    if unwritten < MATCH_DB:
        return "match", f"{score:.1f} dB ({unwritten:.1f} dB before the JPEG's 4:2:0 chroma)"
    return "match", f"{score:.1f} dB"


def main(arguments):
    if len(arguments) < 2:
        print(__doc__)
        return 2
    pictures = sorted(p for folder in arguments[1:] for p in Path(folder).rglob("*")
                      if p.is_file() and p.suffix.lower() in EXTENSIONS)
    groups = {}
    with tempfile.TemporaryDirectory() as scratch:
        program = Program(arguments[0], scratch)
        for path in pictures:
            group, detail = check(path, program)
            groups.setdefault(group, []).append((path, detail))
            print(f"{group:18} {path}: {detail}", flush=True)

    print("\nSummary")
    for group in ("match", "WRONG", "REFUSED", "refused, allowed", "refs disagree/skip", "CRASH/HANG"):
        print(f"  {group:18} {len(groups.get(group, [])):4}")
    print(f"  {'total':18} {len(pictures):4}")
    faults = [(g, p, d) for g in ("WRONG", "REFUSED", "CRASH/HANG") for p, d in groups.get(g, [])]
    if faults:
        print("\nTo look into")
        for group, path, detail in faults:
            print(f"  {group:10} {path}: {detail}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
