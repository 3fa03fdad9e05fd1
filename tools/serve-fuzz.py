#!/usr/bin/env python3
"""Fuzzes `lumidoc --serve` over its remote control after login.

Usage: serve-fuzz.py LUMIDOC [MESSAGES] [SEED]

Starts the program with a fresh user folder (one account), logs in, sends
MESSAGES (2000) messages mutated from valid commands and reads each answer.
A closed connection is logged into again. Ends the server with SIGTERM and
fails when it died, did not end with 0, or printed a sanitizer report.
"""
import base64
import hmac
import os
import random
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile

USER = "fuzz"
PASSWORD = "fuzz-pa55"
SEEDS = [
    b"*IDN?", b"STATus:ERRor?", b"SYST:ERR?", b"MENU:FUNC OTDR", b"MENU:FUNC?", b":FILE:TYPE SOR",
    b":FILE:FOLD:PATH \"DATA\"", b":FILE:LOAD:EXEC \"A.SOR\"", b"SENS:WAV 1310", b"SENS:WAV?",
    b"SENS:RANG 10", b"SENS:PULS 100", b"SENS:AVER:TIME 10", b"SENS:IOR 1.4650", b"SENS:IOR?",
    b":DISP:MODE?", b"TRAC:EVEN:COUN?", b"TRAC:EVEN:DATA? 1", b"MEAS:STAT?", b"*RST", b"*OPC?",
    b":FILE:NAME \"X\"", b":FILE:SAVE:EXEC", b"SYST:LANG?", b"UNIT:DIST KM",
]
REPORT_MARKS = (b"ERROR: AddressSanitizer", b"ERROR: LeakSanitizer", b"runtime error:",
                b"ERROR: UndefinedBehaviorSanitizer")


def send(sock, data):
    sock.sendall(struct.pack(">I", 0x80000000 | len(data)) + data)


def recv_exact(sock, size):
    data = b""
    while len(data) < size:
        chunk = sock.recv(size - len(data))
        if not chunk:
            raise ConnectionError("closed")
        data += chunk
    return data


def recv_message(sock):
    blocks = []
    while True:
        (header,) = struct.unpack(">I", recv_exact(sock, 4))
        blocks.append(recv_exact(sock, header & 0x7FFFFFFF))
        if header & 0x80000000:
            return blocks


def login(port):
    """The CRAM-MD5 login (the only one the server takes by default)."""
    sock = socket.create_connection(("127.0.0.1", port), timeout=60)
    recv_message(sock)  # username:
    send(sock, USER.encode())
    recv_message(sock)  # AUTHENTICATE CRAM-MD5.
    send(sock, b"AUTHENTICATE CRAM-MD5 OK.")
    challenge = b""
    while not challenge:
        challenge = b"".join(recv_message(sock))
    digest = hmac.new(PASSWORD.encode(), base64.b64decode(challenge), "md5").hexdigest()
    send(sock, base64.b64encode(f"{USER} {digest}".encode()))
    text = b""
    while b"Ctl server is ready." not in text:
        text += b"".join(recv_message(sock))
    return sock


def mutate(rng):
    data = bytearray(b";".join(rng.choice(SEEDS) for _ in range(rng.randint(1, 3))))
    for _ in range(rng.randint(0, 6)):
        kind = rng.randint(0, 4)
        pos = rng.randint(0, len(data))
        if kind == 0 and data:
            data[min(pos, len(data) - 1)] = rng.randint(0, 255)
        elif kind == 1:
            data[pos:pos] = bytes(rng.randint(0, 255) for _ in range(rng.randint(1, 8)))
        elif kind == 2:
            del data[pos:pos + rng.randint(1, 8)]
        elif kind == 3:
            data[pos:pos] = rng.choice([b";", b":", b"?", b",", b"\"", b" 99999999999", b" -1", b"\n"])
        else:
            data[pos:pos] = b"A" * rng.choice([64, 300, 1100, 5000])
    return bytes(data)


def main():
    program = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    home = tempfile.mkdtemp(prefix="lumidoc-serve-fuzz-")
    os.makedirs(os.path.join(home, "BACKUP"))
    with open(os.path.join(home, "BACKUP", "CONFIG.INI"), "w") as ini:
        ini.write("[Header]\nCompany=QUENTARA\nModel=UNKNOWN_MODEL\nSerial=TEMP01\nVersion=1.07\n"
                  f"[Network]\nUsername={USER}\nPassword={PASSWORD}\n")
    env = dict(os.environ, LUMIDOC_HOME=home, XDG_DOCUMENTS_DIR=home)
    log = open(os.path.join(home, "stderr.log"), "wb")
    server = subprocess.Popen([program, "--serve", "--port", "0"], stdout=subprocess.PIPE, stderr=log, env=env)
    try:
        line = server.stdout.readline().decode()
        port = int(line.rsplit(":", 1)[1])
        sock = login(port)
        answered = relogins = 0
        for _ in range(count):
            try:
                send(sock, mutate(rng))
                recv_message(sock)
                answered += 1
            except (ConnectionError, socket.timeout, OSError):
                if server.poll() is not None:
                    break
                sock.close()
                sock = login(port)
                relogins += 1
        sock.close()
        alive = server.poll() is None
        server.send_signal(signal.SIGTERM)
        status = server.wait(timeout=120)
    finally:
        if server.poll() is None:
            server.kill()
            server.wait()
        log.close()
    with open(os.path.join(home, "stderr.log"), "rb") as errors:
        text = errors.read()
    reports = [mark.decode() for mark in REPORT_MARKS if mark in text]
    print(f"messages={count} answered={answered} relogins={relogins} alive={alive} status={status} "
          f"reports={len(reports)}")
    if reports:
        sys.stdout.write(text.decode(errors="replace"))
    shutil.rmtree(home, ignore_errors=True)
    return 0 if alive and status == 0 and not reports else 1


if __name__ == "__main__":
    sys.exit(main())
