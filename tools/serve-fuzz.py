#!/usr/bin/env python3
"""Fuzzes `lumidoc --serve` over its remote control after login.

Usage: serve-fuzz.py LUMIDOC [MESSAGES] [SEED]

Starts the program with a fresh user folder (one account), logs in, sends
MESSAGES (2000) messages mutated from valid commands and reads each answer.
A closed connection is logged into again. Ends the server with SIGTERM and
fails when it died, did not end with 0, or printed a sanitizer report.
"""
import random
import socket
import sys

from serve_link import ServedProgram, login, recv_message, send

USER = "fuzz"
PASSWORD = "fuzz-pa55"
SEEDS = [
    b"*IDN?", b"STATus:ERRor?", b"SYST:ERR?", b"MENU:FUNC OTDR", b"MENU:FUNC?", b":FILE:TYPE SOR",
    b":FILE:FOLD:PATH \"DATA\"", b":FILE:LOAD:EXEC \"A.SOR\"", b"SENS:WAV 1310", b"SENS:WAV?",
    b"SENS:RANG 10", b"SENS:PULS 100", b"SENS:AVER:TIME 10", b"SENS:IOR 1.4650", b"SENS:IOR?",
    b":DISP:MODE?", b"TRAC:EVEN:COUN?", b"TRAC:EVEN:DATA? 1", b"MEAS:STAT?", b"*RST", b"*OPC?",
    b":FILE:NAME \"X\"", b":FILE:SAVE:EXEC", b"SYST:LANG?", b"UNIT:DIST KM",
]


def connect(port):
    return login(socket.create_connection(("127.0.0.1", port), timeout=60), USER, PASSWORD)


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
    served = ServedProgram(program, USER, PASSWORD, "lumidoc-serve-fuzz-")
    answered = relogins = 0
    alive = False
    try:
        sock = connect(served.port)
        for _ in range(count):
            try:
                send(sock, mutate(rng))
                recv_message(sock)
                answered += 1
            except (ConnectionError, socket.timeout, OSError):
                if not served.alive():
                    break
                sock.close()
                sock = connect(served.port)
                relogins += 1
        sock.close()
        alive = served.alive()
    finally:
        status, text, reports = served.stop()
    print(f"messages={count} answered={answered} relogins={relogins} alive={alive} status={status} "
          f"reports={len(reports)}")
    if reports:
        sys.stdout.write(text.decode(errors="replace"))
    return 0 if alive and status == 0 and not reports else 1


if __name__ == "__main__":
    sys.exit(main())
