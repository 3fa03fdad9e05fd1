#!/usr/bin/env python3
"""Drives `lumidoc --serve` with several clients at once for a while.

Usage: serve-clients.py LUMIDOC [CLIENTS] [SECONDS] [SEED]

Starts the program with a fresh user folder (one account). CLIENTS (4)
threads each log in by CRAM-MD5, send a short session of valid commands,
read every answer and go, again and again for SECONDS (60); the server
serves one client at a time, the others wait in its backlog (a refused
connection is tried again). Ends the server with SIGTERM and fails when it
died, did not end with 0, an answer took longer than 5 s, an answer or the
error queue held -306 or 420, or it printed a sanitizer report.
"""
import random
import socket
import sys
import threading
import time

from serve_link import ServedProgram, login, recv_message, send

USER = "load"
PASSWORD = "l0ad-pa55"
STALL_LIMIT_S = 5.0
QUERIES = [
    b"*IDN?", b"SYST:ERR?", b"MENU:FUNC?", b"SENS:WAV?", b"SENS:IOR?", b"*OPC?", b":DISP:MODE?",
    b"TRAC:EVEN:COUN?", b"MEAS:STAT?", b"SYST:LANG?", b"*ESR?", b"*STB?",
]
SETTINGS = [b"SENS:IOR 1.4650", b"SENS:RANG 10", b"SENS:PULS 100", b"UNIT:DIST KM", b"*CLS"]


def connect(port, deadline):
    """A logged-in socket, or None when the run ends first."""
    while time.monotonic() < deadline:
        try:
            sock = socket.create_connection(("127.0.0.1", port), timeout=120)
        except ConnectionRefusedError:
            time.sleep(0.05)
            continue
        try:
            return login(sock, USER, PASSWORD)
        except (ConnectionError, OSError):
            sock.close()
            time.sleep(0.05)
    return None


class Totals:
    def __init__(self):
        self.lock = threading.Lock()
        self.sessions = self.commands = self.refused = 0
        self.longest = 0.0
        self.faults = []

    def add(self, commands, longest, faults):
        with self.lock:
            self.sessions += 1
            self.commands += commands
            self.longest = max(self.longest, longest)
            self.faults.extend(faults)


def client(port, deadline, seed, totals):
    rng = random.Random(seed)
    while time.monotonic() < deadline:
        sock = connect(port, deadline)
        if sock is None:
            return
        commands, longest, faults = 0, 0.0, []
        try:
            for _ in range(rng.randint(2, 8)):
                if rng.random() < 0.3:
                    send(sock, rng.choice(SETTINGS))
                    commands += 1
                query = rng.choice(QUERIES) if rng.random() < 0.7 else b"SYST:ERR?"
                start = time.monotonic()
                send(sock, query)
                answer = recv_message(sock)
                took = time.monotonic() - start
                commands += 1
                longest = max(longest, took)
                if took > STALL_LIMIT_S:
                    faults.append(f"{query.decode()} answered after {took:.1f} s")
                if b"-306" in answer or b"420,\"Query" in answer:
                    faults.append(f"{query.decode()} -> {answer[:80]!r}")
        except (ConnectionError, OSError) as error:
            faults.append(f"session broken: {error}")
        finally:
            sock.close()
        totals.add(commands, longest, faults)


def main():
    program = sys.argv[1]
    clients = int(sys.argv[2]) if len(sys.argv) > 2 else 4
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 60.0
    seed = int(sys.argv[4]) if len(sys.argv) > 4 else 1
    served = ServedProgram(program, USER, PASSWORD, "lumidoc-serve-clients-")
    totals = Totals()
    alive, stopped = False, 0.0
    try:
        deadline = time.monotonic() + seconds
        threads = [threading.Thread(target=client, args=(served.port, deadline, seed * 100 + i, totals))
                   for i in range(clients)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        alive = served.alive()
    finally:
        stop = time.monotonic()
        status, text, reports = served.stop()
        stopped = time.monotonic() - stop
    if b"-306" in text:
        totals.faults.append("-306 on stderr")
    print(f"clients={clients} sessions={totals.sessions} commands={totals.commands} "
          f"longest={totals.longest:.2f}s alive={alive} status={status} stop={stopped:.1f}s "
          f"faults={len(totals.faults)} reports={len(reports)}")
    for fault in totals.faults[:20]:
        print("  " + fault)
    if reports:
        sys.stdout.write(text.decode(errors="replace"))
    return 0 if alive and status == 0 and not reports and not totals.faults else 1


if __name__ == "__main__":
    sys.exit(main())
