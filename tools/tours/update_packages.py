"""Update packages for the serve tour's firmware update: ZIP archives as the
instrument takes them (members encrypted with the traditional ZIP cipher,
a description INI in a sub-folder, the program image "KM5510_MAIN.MIF"
beside it as a system-file container), built without any tool beside
Python. The program's own archive password is read from its source (its
default), never written here.

`package(kind, password)` gives the archive's bytes; the kinds are in KINDS.
"""
import os
import re
import struct
import zlib

MODEL = "KM5510"
IMAGE = "KM5510_MAIN.MIF"
FOLDER = "UPDATE"
PASSWORD_SOURCE = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                               "src", "platform", "util", "ZipExtractor.cpp")


def program_password():
    """The archive password the program uses by default (from its source)."""
    with open(PASSWORD_SOURCE) as source:
        return re.search(r'kDefaultUpdatePassword\[\] = "([^"]*)"', source.read()).group(1)


def container(body):
    """A system-file container: a 52-byte big-endian header ("QNTR", entry and
    load address 0, the body's length and CRC-32, body offset 52, kind
    "SYSTEM", version "0.00"), then the body."""
    header = b"QNTR" + struct.pack(">IIIIII", 0, 0, len(body), zlib.crc32(body), 0, 52) + \
        b"SYSTEM".ljust(8, b"\0") + b"0.00".ljust(16, b"\0")
    return header + body


def description(model, sources="a.bin," + IMAGE, checked=1):
    return (f"[Title]\r\nModel={model}\r\nVersion=9.99\r\n[TargetNum]\r\nNum=1\r\n[CheckData]\r\ncheck1={checked}\r\n"
            f"[SourceName]\r\nFileName1={sources}\r\n[SaveName]\r\nFileName1=MAIN\r\n").encode()


class _Cipher:
    """The traditional PKWARE cipher's three keys."""

    def __init__(self, password):
        self.keys = [0x12345678, 0x23456789, 0x34567890]
        for byte in password.encode():
            self.update(byte)

    @staticmethod
    def crc(value, byte):
        return zlib.crc32(bytes([byte]), value ^ 0xFFFFFFFF) ^ 0xFFFFFFFF

    def update(self, byte):
        k0, k1, k2 = self.keys
        k0 = self.crc(k0, byte)
        k1 = ((k1 + (k0 & 0xFF)) * 134775813 + 1) & 0xFFFFFFFF
        k2 = self.crc(k2, k1 >> 24)
        self.keys = [k0, k1, k2]

    def encrypt(self, data):
        out = bytearray()
        for byte in data:
            temp = (self.keys[2] | 2) & 0xFFFF
            out.append(byte ^ (((temp * (temp ^ 1)) >> 8) & 0xFF))
            self.update(byte)
        return bytes(out)


def archive(members, password):
    """A ZIP archive of (name, data) members, deflated and encrypted."""
    local, central = b"", b""
    for name, data in members:
        crc = zlib.crc32(data)
        squeeze = zlib.compressobj(9, zlib.DEFLATED, -15)
        packed = squeeze.compress(data) + squeeze.flush()
        # The 12-byte encryption header ends with the CRC's top byte.
        packed = _Cipher(password).encrypt(os.urandom(11) + bytes([crc >> 24]) + packed)
        encoded = name.encode()
        fields = struct.pack("<HHHHHIIIHH", 20, 1, 8, 0, 0x21, crc, len(packed), len(data), len(encoded), 0)
        central += b"PK\1\2" + struct.pack("<H", 20) + fields + struct.pack("<HHHII", 0, 0, 0, 0, len(local)) + encoded
        local += b"PK\3\4" + fields + encoded + packed
    count = len(members)
    return local + central + b"PK\5\6" + struct.pack("<HHHHIIH", 0, 0, count, count, len(central), len(local), 0)


# What each package holds and why the instrument takes or refuses it.
KINDS = {
    "accepted": "the instrument's model, the listed files and a sound image",
    "other-model": "a description for another model (1006)",
    "missing-file": "a listed file missing (1001)",
    "damaged-image": "an image whose body does not match its CRC (10009)",
    "other-password": "members encrypted with another password (a CRC or inflate error)",
}


def package(kind, password=None):
    password = password or program_password()
    image = container(bytes((i * 131 >> 3) & 0xFF for i in range(4096)))
    model, members = MODEL, []
    if kind == "other-model":
        model = "KM5500"
    if kind == "damaged-image":
        image = image[:-1] + bytes([image[-1] ^ 0xFF])
    members.append((f"{FOLDER}/update.ini", description(model)))
    members.append((f"{FOLDER}/{IMAGE}", image))
    if kind != "missing-file":
        members.append((f"{FOLDER}/a.bin", b"listed file\n"))
    if kind == "other-password":
        password = password[::-1]
    return archive(members, password)
