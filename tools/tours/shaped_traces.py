#!/usr/bin/env python3
"""Traces of shapes the public traces lack, derived from them for the batch
tour, so its event searches take the branches only such traces take.

Usage: shaped_traces.py SOURCES OUT

SOURCES holds the public traces as version-2 SOR files without key events
(the batch tour's nokey/: the program searches their events); OUT gets one
file per entry of SHAPES, a copy of its source with the data points or the
nominal wavelength changed and the checksum renewed (every other byte
stays). A shape whose source is missing or of another form is left out.

Data points are levels below the launch (1/1000 dB with the scale factor
1000; larger is weaker): a reflection lowers a few points, a loss raises
every point behind it, 65535 is no signal.

  SHAPED-LONG.SOR  trace-d at 1650 nm: the long-wavelength search, whose end
                   search steps over a dip shorter than a pulse and which
                   adds a strong reflection only behind another one.
  SHAPED-STEP.SOR  trace-c with a reflection at 4923, a gain of 4 dB at 9062
                   and no signal from 15928 on: the candidate before the
                   cut end has a steep left line and gives the end its
                   place.
  SHAPED-FLOOR.SOR trace-c at 1650 nm with a reflection at 7236, noise of
                   0.7 dB from 9027 on and a flat floor 28.4 dB down from
                   13064: the last candidate's right line stays too steep
                   and the end takes its place.
  SHAPED-NOISY.SOR trace-b at 850 nm with noise of 0.5 dB from 407 on and no
                   signal from 2973 on: some 80 events, whose map leaves no
                   room for the trace on the report's first page (the
                   sections beside it give way).
  SHAPED-NOISY-LONG.SOR
                   trace-e at 1650 nm with noise of 3.1 dB from 2831 on and
                   1.7 dB more from 16309: a reflection both passes find on
                   one peak, the stronger replacing the weaker and taking
                   what it shadows with it.
"""
import os
import random
import struct
import sys


def blocks(data):
    """The blocks of a version-2 file: name -> (offset, size)."""
    if data[:4] != b"Map\0":
        raise ValueError("no version-2 SOR file")
    size, count = struct.unpack_from("<IH", data, 6)
    at, offset, found = 12, size, {}
    for _ in range(count - 1):
        end = data.index(b"\0", at)
        _, block_size = struct.unpack_from("<HI", data, end + 1)
        found[data[at:end].decode("latin-1")] = (offset, block_size)
        offset += block_size
        at = end + 7
    return found


def checksum(data):
    """CRC-16, polynomial 0x1021, initial 0xFFFF, most significant bit first."""
    crc = 0xFFFF
    for byte in data:
        crc ^= byte << 8
        for _ in range(8):
            crc = ((crc << 1) ^ 0x1021 if crc & 0x8000 else crc << 1) & 0xFFFF
    return crc


def sealed(out):
    """The file's bytes with the checksum at its end renewed."""
    struct.pack_into("<H", out, len(out) - 2, checksum(out[:-2]))
    return bytes(out)


def with_points(data, edit):
    """The file with its one trace's points passed through edit (a list,
    changed in place)."""
    offset, _ = blocks(data)["DataPts"]
    at = offset + len(b"DataPts\0")
    _, traces = struct.unpack_from("<IH", data, at)
    count, _ = struct.unpack_from("<IH", data, at + 6)
    if traces != 1:
        raise ValueError("not one trace of points")
    first = at + 12
    levels = list(struct.unpack_from(f"<{count}H", data, first))
    edit(levels)
    out = bytearray(data)
    struct.pack_into(f"<{count}H", out, first, *(max(0, min(65535, v)) for v in levels))
    return sealed(out)


def with_wavelength(data, nanometres):
    """The file with another nominal wavelength (general parameters: after
    the language, the cable and fibre names and the fibre type)."""
    offset, _ = blocks(data)["GenParams"]
    at = offset + len(b"GenParams\0") + 2
    for _ in range(2):
        at = data.index(b"\0", at) + 1
    out = bytearray(data)
    struct.pack_into("<H", out, at + 2, nanometres)
    return sealed(out)


def reflection(levels, at, height, width):
    """A reflection of height (1/1000 dB) over width points from at."""
    for k in range(at, min(at + width, len(levels))):
        levels[k] -= height


def loss(levels, at, size):
    """A step of size (1/1000 dB; negative for a gain) from at on."""
    for k in range(at, len(levels)):
        levels[k] += size


def level_from(levels, at, level):
    """The same level from at on (65535: no signal)."""
    for k in range(at, len(levels)):
        levels[k] = level


def noise(levels, at, amplitude, seed):
    """Noise of the given peak amplitude from at on, the same on every run."""
    draw = random.Random(seed)
    for k in range(at, len(levels)):
        levels[k] += draw.randint(-amplitude, amplitude)


def step_and_cut(levels):
    reflection(levels, 4923, 13459, 5)
    loss(levels, 9062, -4022)
    level_from(levels, 15928, 65535)


def noisy_short(levels):
    noise(levels, 407, 475, 61)
    level_from(levels, 2973, 65535)


def noisy_long(levels):
    noise(levels, 2831, 3091, 78)
    noise(levels, 16309, 1741, 78)


def noisy_floor(levels):
    level_from(levels, 13064, 28398)
    reflection(levels, 7236, 10018, 15)
    noise(levels, 9027, 681, 16)


SHAPES = [
    ("SHAPED-LONG.SOR", "trace-d.SOR", lambda data: with_wavelength(data, 1650)),
    ("SHAPED-STEP.SOR", "trace-c.SOR", lambda data: with_points(data, step_and_cut)),
    ("SHAPED-FLOOR.SOR", "trace-c.SOR", lambda data: with_points(with_wavelength(data, 1650), noisy_floor)),
    ("SHAPED-NOISY.SOR", "trace-b.SOR", lambda data: with_points(with_wavelength(data, 850), noisy_short)),
    ("SHAPED-NOISY-LONG.SOR", "trace-e.SOR", lambda data: with_points(with_wavelength(data, 1650), noisy_long)),
]


def make(sources, out):
    """Each shape of SHAPES whose source is in sources, written to out."""
    os.makedirs(out, exist_ok=True)
    for name, source, shape in SHAPES:
        path = os.path.join(sources, source)
        if not os.path.exists(path):
            continue
        with open(path, "rb") as trace:
            data = trace.read()
        try:
            shaped = shape(data)
        except (ValueError, struct.error):
            continue
        with open(os.path.join(out, name), "wb") as target:
            target.write(shaped)


if __name__ == "__main__":
    make(*sys.argv[1:3])
