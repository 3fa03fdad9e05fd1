"""The instrument's screen as `REMote:SCReen?` and `REMote:PALette?` send it:
an 800 x 600 picture of palette bytes, run-length coded row by row (a pair
n, v: n copies of v; 0, k: the k bytes that follow; 0, 0 ends), turned into
a PNG file without any imaging library."""
import struct
import zlib

WIDTH = 800
HEIGHT = 600


def block(answer):
    """The bytes of the definite block (#<digits><length><bytes>) in an answer."""
    start = answer.find(b"#")
    if start < 0 or start + 2 > len(answer):
        return None
    digits = int(answer[start + 1:start + 2])
    length = int(answer[start + 2:start + 2 + digits])
    body = start + 2 + digits
    return answer[body:body + length]


def decode(code):
    """The picture's bytes, or None when the code is damaged."""
    image = bytearray()
    i = 0
    while i + 1 < len(code):
        count, value = code[i], code[i + 1]
        i += 2
        if count:
            image += bytes([value]) * count
        elif value == 0:
            return bytes(image) if len(image) == WIDTH * HEIGHT else None
        else:
            image += code[i:i + value]
            i += value
    return None


def write_png(path, pixels, palette):
    """An indexed-colour PNG of the picture with the 256 RGB triplets."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    rows = b"".join(b"\0" + pixels[r * WIDTH:(r + 1) * WIDTH] for r in range(HEIGHT))
    with open(path, "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n")
        png.write(chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 3, 0, 0, 0)))
        png.write(chunk(b"PLTE", palette[:768].ljust(768, b"\0")))
        png.write(chunk(b"IDAT", zlib.compress(rows, 6)))
        png.write(chunk(b"IEND", b""))
