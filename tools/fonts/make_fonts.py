#!/usr/bin/env python3
"""Builds the instrument's screen fonts (BDF) from Debian's PCF fonts.

Each output glyph: ENCODING is the character's UTF-8 bytes packed big-endian
(U+3042 -> 0xE38182), the bitmap is font-height rows placed by the source
glyph's BBX on the font's baseline, left-aligned, with the source DWIDTH.
Codes ascend; at most 15,800 glyphs (the first source to give a character
wins). Run: make_fonts.py OUTPUT_DIR [FONT_DIR ...]
"""

import gzip
import os
import subprocess
import sys

MAX_GLYPHS = 15800
FONT_DIRS = ["/usr/share/fonts/X11/misc", "/usr/share/fonts/X11/75dpi"]


def find_pcf(name, dirs):
    for folder in dirs:
        path = os.path.join(folder, name + ".pcf.gz")
        if os.path.exists(path):
            return path
    raise SystemExit("missing font source %s.pcf.gz (make deps installs it)" % name)


_parsed = {}


def read_source(name, dirs):
    """The source font: (registry, {encoding: (dwidth, bbx, rows)}, ascent, descent)."""
    if name in _parsed:
        return _parsed[name]
    with gzip.open(find_pcf(name, dirs)) as packed:
        pcf = packed.read()
    bdf = subprocess.run(["pcf2bdf"], input=pcf, stdout=subprocess.PIPE, check=True).stdout
    glyphs = {}
    registry = ""
    ascent = descent = 0
    encoding = dwidth = None
    bbx = None
    rows = None
    for raw in bdf.decode("latin-1").splitlines():
        line = raw.strip()
        if rows is not None:
            if line == "ENDCHAR":
                if encoding is not None and encoding >= 0 and dwidth and bbx:
                    glyphs[encoding] = (dwidth, bbx, rows)
                rows = None
            else:
                rows.append(line)
            continue
        key, _, value = line.partition(" ")
        if key == "CHARSET_REGISTRY":
            registry = value.strip('"').upper()
        elif key == "FONT_ASCENT":
            ascent = int(value)
        elif key == "FONT_DESCENT":
            descent = int(value)
        elif key == "STARTCHAR":
            encoding, dwidth, bbx = None, None, None
        elif key == "ENCODING":
            encoding = int(value.split()[0])
        elif key == "DWIDTH":
            dwidth = int(value.split()[0])
        elif key == "BBX":
            bbx = [int(v) for v in value.split()]
        elif key == "BITMAP":
            rows = []
    _parsed[name] = (registry, glyphs, ascent, descent)
    return _parsed[name]


def to_char(registry, encoding):
    """The Unicode character of a source encoding, or None."""
    if registry.startswith("ISO10646") or registry.startswith("ISO8859"):
        return chr(encoding) if encoding < 0x110000 else None
    if registry.startswith("JISX0201"):
        return chr(0xFF61 + encoding - 0xA1) if 0xA1 <= encoding <= 0xDF else None
    codecs = {"JISX0208": "euc_jp", "KSC5601": "euc_kr", "GB2312": "gb2312"}
    for prefix, codec in codecs.items():
        if registry.startswith(prefix):
            two = bytes([(encoding >> 8) | 0x80, (encoding & 0xFF) | 0x80])
            try:
                text = two.decode(codec)
            except UnicodeDecodeError:
                return None
            return text if len(text) == 1 else None
    return None


def packed_code(char):
    return int.from_bytes(char.encode("utf-8"), "big")


def place_glyph(dwidth, bbx, rows, height, ascent):
    """Font-height rows of hex, the glyph on the baseline, left-aligned."""
    width, glyph_height, x_offset, y_offset = bbx
    row_bytes = (dwidth + 7) // 8
    top = ascent - (y_offset + glyph_height)
    source_bytes = (width + 7) // 8
    out = [0] * height
    shift = max(x_offset, 0)
    for index, text in enumerate(rows[:glyph_height]):
        y = top + index
        if y < 0 or y >= height:
            continue
        value = int(text[: source_bytes * 2] or "0", 16)
        # Source bits left-aligned in source_bytes; move into row_bytes.
        bits = (value << (row_bytes * 8)) >> (source_bytes * 8)
        bits >>= shift
        out[y] = bits & ((1 << (row_bytes * 8)) - 1)
        # Bits past the advance are cut.
        out[y] &= ((1 << dwidth) - 1) << (row_bytes * 8 - dwidth)
    return ["%0*X" % (row_bytes * 2, value) for value in out]


def in_ranges(char, ranges):
    code = ord(char)
    return any(low <= code <= high for low, high in ranges)


UNIFONT_RANGES = [(0x20, 0x52F), (0x2000, 0x25FF)]
# The set of the European and Russian regions (set codes 1 and 10): the same
# Latin, Greek, Cyrillic and symbols without the phonetic letters
# (U+0250-U+02AF), which leaves room within 15,800 glyphs for the Big5 hanzi
# of traditional Chinese, one of the European region's languages.
EUROPEAN_RANGES = [(0x20, 0x24F), (0x2B0, 0x52F), (0x2000, 0x25FF)]
HANGUL = [(0x1100, 0x11FF), (0x3130, 0x318F), (0xAC00, 0xD7AF)]
KANA_ONLY = [(0xFF61, 0xFF9F)]


def jis_rows_1_to_5(char):
    try:
        jis = char.encode("euc_jp")
    except UnicodeEncodeError:
        return False
    return len(jis) == 2 and 0xA1 <= jis[0] <= 0xA5 or char in "中文"


def big5_hanzi(char):
    if not 0x4E00 <= ord(char) <= 0x9FFF:
        return False
    try:
        char.encode("big5")
        return True
    except UnicodeEncodeError:
        return False


# Sources of each font, in order: (PCF name, filter of characters or None).
SIXTEEN_LATIN = [("unifont", lambda c: in_ranges(c, UNIFONT_RANGES))]
FONTS = {
    "shnm_pj16": (16, [("shnm8x16a", None), ("shnm8x16r", lambda c: in_ranges(c, KANA_ONLY)), ("shnmk16", None)]),
    "shnm_p16": (16, SIXTEEN_LATIN),
    "shnm_pca16": (16, [("unifont", lambda c: in_ranges(c, EUROPEAN_RANGES)), ("unifont", big5_hanzi)]),
    "shnm_pk16": (16, SIXTEEN_LATIN + [("hanglm16", lambda c: in_ranges(c, HANGUL))]),
    "shnm_pc16": (16, SIXTEEN_LATIN + [("gb16st", None), ("unifont", big5_hanzi)]),
    "shnm_f12": (12, [("6x12", None), ("shnm6x12r", lambda c: in_ranges(c, KANA_ONLY)), ("shnmk12", None),
                      ("gulim12", lambda c: in_ranges(c, HANGUL))]),
    "shnm_p14": (14, [("7x14", None), ("shnm7x14r", lambda c: in_ranges(c, KANA_ONLY)), ("shnmk14", None),
                      ("gulim14", lambda c: in_ranges(c, HANGUL))]),
    "softKeyboard": (24, [("10x20", None), ("jiskan24", jis_rows_1_to_5), ("hanglm24", lambda c: in_ranges(c, HANGUL))]),
}
# Fixed-width fonts only: the proportional and fixed slots share glyphs.
SAME_AS = {"shnm_fj16": "shnm_pj16", "shnm_f16": "shnm_p16", "shnm_fca16": "shnm_pca16",
           "shnm_fk16": "shnm_pk16", "shnm_fc16": "shnm_pc16"}


def build_font(name, height, sources, dirs):
    chosen = {}
    descent = 0
    for source, _ in sources:
        descent = max(descent, read_source(source, dirs)[3])
    ascent = height - descent
    for source, keep in sources:
        registry, glyphs, _, _ = read_source(source, dirs)
        for encoding in sorted(glyphs):
            if len(chosen) >= MAX_GLYPHS:
                break
            char = to_char(registry, encoding)
            if char is None or char in chosen or (keep is not None and not keep(char)):
                continue
            if ord(char) < 0x20 or 0x7F <= ord(char) < 0xA0:
                continue
            chosen[char] = glyphs[encoding]
    for needed in "0?":
        if needed not in chosen:
            raise SystemExit("%s has no glyph for %r" % (name, needed))
    lines = ["STARTFONT 2.1", "FONT %s" % name, "SIZE %d 75 75" % height,
             "FONTBOUNDINGBOX %d %d 0 %d" % (max(g[0] for g in chosen.values()), height, -descent),
             "STARTPROPERTIES 2", "FONT_ASCENT %d" % ascent, "FONT_DESCENT %d" % descent, "ENDPROPERTIES",
             "CHARS %d" % len(chosen)]
    for char in sorted(chosen, key=packed_code):
        dwidth, bbx, rows = chosen[char]
        code = packed_code(char)
        lines += ["STARTCHAR U+%04X" % ord(char), "ENCODING %d" % code, "SWIDTH %d 0" % (dwidth * 1000 // height),
                  "DWIDTH %d 0" % dwidth, "BBX %d %d 0 %d" % (dwidth, height, -descent), "BITMAP"]
        lines += place_glyph(dwidth, bbx, rows, height, ascent)
        lines.append("ENDCHAR")
    lines.append("ENDFONT")
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    out_dir = sys.argv[1]
    dirs = sys.argv[2:] or FONT_DIRS
    os.makedirs(out_dir, exist_ok=True)
    texts = {}
    for name, (height, sources) in FONTS.items():
        texts[name] = build_font(name, height, sources, dirs)
    for name, same in SAME_AS.items():
        texts[name] = texts[same].replace("FONT %s\n" % same, "FONT %s\n" % name, 1)
    for name, text in texts.items():
        path = os.path.join(out_dir, name + ".bdf")
        with open(path + ".tmp", "w", encoding="ascii") as out:
            out.write(text)
        os.replace(path + ".tmp", path)
        # The program reads a font's cache file in place of its BDF file: a
        # cache made from the last build would hide the new glyphs.
        try:
            os.remove(os.path.join(out_dir, name + ".mlf"))
        except FileNotFoundError:
            pass


if __name__ == "__main__":
    main()
