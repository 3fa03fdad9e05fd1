#!/usr/bin/env python3
"""Drives `lumidoc --serve` with several clients at once for a while, as a
controller does.

Usage: serve-clients.py LUMIDOC [CLIENTS] [SECONDS] [SEED] [SOR]

Starts the program with a fresh user folder (one account). CLIENTS (4)
threads each log in by CRAM-MD5, run a short session and go, again and
again for SECONDS (60); the server serves one client at a time, the others
wait in its backlog (a refused connection is tried again). A session is one
of the controller's jobs: keys and pointer presses, menu functions and
marker modes, the screen pictures, files of up to 300 KB written, read back
(the answer checked) and deleted, a trace loaded and sent back, a trace
saved, an averaged or real-time measurement with the trace sent back while
it runs, a reset or a setup initialisation. Only commands the server defines are sent: each session
ends by reading the error queue, and an undefined header (113) is a fault.
SOR (a trace file) is written to /INTERNAL/DATA first for the loads; without
it the loads find no file. Ends the server with SIGTERM and fails when it
died, did not end with 0, an answer took longer than 5 s, an answer or the
error queue held -306, a file read back differs, the error queue held 113, a
failed transfer (250 to 258) or 420 (unless keys took the instrument into
function 7, where every remote request is refused with 420), or it printed a
sanitizer report.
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
SAMPLE = "SAMPLE.SOR"
KEYS = [b"ESC", b"ENTER", b"UP", b"DOWN", b"LEFT", b"RIGHT", b"F1", b"F2", b"F3", b"F4", b"F5", b"MENU",
        b"SCALE", b"FILE", b"SETUP", b"JOG_P1", b"JOG_M1", b"JOG_P10", b"JOG_M10", b"ROTARY"]
FUNCTIONS = [b"OTDR", b"OTDR", b"OTDR", b"TOP", b"OPC", b"PMETER", b"LIGH", b"VLS"]
QUERIES = [b"*IDN?", b"MENU:FUNC?", b"MENU:MARK?", b"ACQ:AVER:COUN?", b"WAV:LENG?", b"FILE:TYPE?",
           b"FILE:FOLD:PATH?", b"*ESR?", b"*STB?"]
# Errors that tell the soak itself is wrong (a command the server does not
# define) or that the server failed (a file transfer of the soak's own file
# fails only then).
FAULT_CODES = (b"113,", b"-306", b"250,", b"254,", b"256,", b"257,", b"258,")
# 420 is a fault too, unless the instrument refuses every remote request
# because its keys took it into function 7, which only keys leave.
REFUSED = b"420,"
LOCAL_INPUT = (b"KEYC ", b"REM:MOUS ")


def definite_block(data):
    count = str(len(data)).encode()
    return b"#" + str(len(count)).encode() + count + data


def keys(rng, _client=0):
    return [b"KEYC " + rng.choice(KEYS) for _ in range(rng.randint(1, 4))]


def pointer(rng, _client=0):
    x, y = rng.randint(0, 639), rng.randint(0, 479)
    press = b"REM:MOUS LEFT,DOWN,%d,%d" % (x, y)
    return [press, b"REM:MOUS LEFT,UP,%d,%d" % (x, y)] if rng.random() < 0.8 else [press]


def menus(rng, _client=0):
    return [b"MENU:FUNC " + rng.choice(FUNCTIONS), b"MENU:MARK " + rng.choice([b"LINE", b"MARKER"]),
            b"MENU:MARK?", b"MENU:FUNC?"]


def screens(rng, _client=0):
    return [rng.choice([b"REM:SCR?", b"REM:ZSCR?"])]


def files(rng, client):
    """Written, read back (the answer must be the file) and deleted; uploads
    up to 300 KB, longer than one receive piece of the server."""
    name = b'"/INTERNAL/DATA/C%d.BIN"' % client
    data = rng.randbytes(rng.choice([0, 1, 100, 4096, 20000, 40000, 65536, 150000, 300000]))
    return [b"FILE:DIR:WRIT:NAME " + name + b";:FILE:DIR:WRIT:EXEC " + definite_block(data),
            b"FILE:DIR:READ:NAME " + name, (b"FILE:DIR:READ:EXEC?", definite_block(data) + b"\n"),
            b"FILE:DIR:DEL " + name]


def load(rng, _client=0):
    return [b"MENU:FUNC OTDR;:FILE:TYPE SOR;:FILE:FOLD:PATH \"DATA\"",
            b"FILE:LOAD:EXEC \"" + SAMPLE.encode() + b"\"", b"WAV:LENG?", b"FILE:SOR:GET?"]


def save(rng, _client=0):
    return [b"MENU:FUNC OTDR;:FILE:TYPE SOR", b"FILE:SAVE:ID " + str(rng.randint(1, 9999)).encode(),
            b"FILE:SAVE:EXEC", b"FILE:SOR:GET?"]


def measure(rng, _client=0):
    start, stop = rng.choice([(b"ACQ:AVER:STAR", b"ACQ:AVER:STOP"), (b"ACQ:REAL:STAR", b"ACQ:REAL:STOP")])
    during = [rng.choice([b"FILE:SOR:GET?", b"REM:SCR?", b"REM:ZSCR?", b"MENU:MARK LINE",
                          b"MENU:MARK MARKER", b"ACQ:AVER:COUN?"] + keys(rng) + pointer(rng))
              for _ in range(rng.randint(1, 5))]
    ending = [stop] if rng.random() < 0.85 else []
    return [b"MENU:FUNC OTDR", start] + during + ending


def reset(rng, _client=0):
    return [rng.choice([b"*RST", b"*RST", b"SETup:INITialize"]), b"MENU:FUNC?"]


SESSIONS = [
    (keys, 3), (pointer, 3), (menus, 3), (screens, 2), (files, 2), (load, 3), (save, 1), (measure, 4),
    (reset, 1),
]


def session(rng, client):
    job = rng.choices([job for job, _ in SESSIONS], [weight for _, weight in SESSIONS])[0]
    messages = job(rng, client)
    if rng.random() < 0.2:
        messages += files(rng, client)
    if rng.random() < 0.3:
        messages.append(rng.choice(QUERIES))
    return messages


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
        self.sessions = self.commands = 0
        self.longest = 0.0
        self.faults = []

    def add(self, commands, longest, faults):
        with self.lock:
            self.sessions += 1
            self.commands += commands
            self.longest = max(self.longest, longest)
            self.faults.extend(faults)


def exchange(sock, message, faults):
    """Sends one message, reads its answer; (answer, seconds taken)."""
    start = time.monotonic()
    send(sock, message)
    answer = recv_message(sock)
    took = time.monotonic() - start
    shown = message[:40].decode(errors="replace")
    if took > STALL_LIMIT_S:
        faults.append(f"{shown} answered after {took:.1f} s")
    if b"-306" in answer:
        faults.append(f"{shown} -> {answer[:80]!r}")
    return answer, took


def in_function_7(sock, faults):
    """Whether the instrument refuses remote requests because it is in
    function 7: a remote query then answers nothing and queues 420."""
    answer, _ = exchange(sock, b"MENU:FUNC?", faults)
    error, _ = exchange(sock, b"STAT:ERR?", faults)
    return answer == b"" and error.startswith(REFUSED)


def client(port, deadline, seed, number, totals):
    rng = random.Random(seed)
    while time.monotonic() < deadline:
        sock = connect(port, deadline)
        if sock is None:
            return
        commands, longest, faults = 0, 0.0, []
        # Answers and errors that are faults unless function 7 refused them.
        refused = []
        try:
            messages = session(rng, number)
            # Only keys and pointer presses take the instrument into function
            # 7 or out of it: a session with them looks before it starts too.
            was_in_7 = any(not isinstance(item, tuple) and item.startswith(LOCAL_INPUT) for item in messages) \
                and in_function_7(sock, faults)
            for item in messages:
                message, expected = item if isinstance(item, tuple) else (item, None)
                answer, took = exchange(sock, message, faults)
                if expected is not None and answer != expected:
                    refused.append(f"{message[:40].decode(errors='replace')} answered {len(answer)} bytes, "
                                   f"not the {len(expected)} expected")
                commands += 1
                longest = max(longest, took)
            for _ in range(20):
                error, _ = exchange(sock, b"STAT:ERR?", faults)
                if error.startswith(b"0,"):
                    break
                if error.startswith(FAULT_CODES):
                    faults.append(f"error queue: {error[:80]!r}")
                elif error.startswith(REFUSED):
                    refused.append(f"error queue: {error[:80]!r}")
            if refused and not was_in_7 and not in_function_7(sock, faults):
                faults.extend(refused)
        except (ConnectionError, OSError) as error:
            faults.append(f"session broken: {error}")
        finally:
            sock.close()
        totals.add(commands, longest, faults)


def place_sample(port, path):
    """Writes the trace file the loads read into /INTERNAL/DATA."""
    with open(path, "rb") as trace:
        data = trace.read()
    sock = connect(port, time.monotonic() + 60)
    if sock is None:
        raise ConnectionError("no login for the sample")
    try:
        faults = []
        exchange(sock, b"FILE:DIR:MDIR \"/INTERNAL/DATA\"", faults)
        exchange(sock, b"FILE:DIR:WRIT:NAME \"/INTERNAL/DATA/" + SAMPLE.encode() + b"\";:FILE:DIR:WRIT:EXEC "
                 + definite_block(data), faults)
        exchange(sock, b"*CLS", faults)
    finally:
        sock.close()


def main():
    program = sys.argv[1]
    clients = int(sys.argv[2]) if len(sys.argv) > 2 else 4
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 60.0
    seed = int(sys.argv[4]) if len(sys.argv) > 4 else 1
    sample = sys.argv[5] if len(sys.argv) > 5 else None
    served = ServedProgram(program, USER, PASSWORD, "lumidoc-serve-clients-")
    totals = Totals()
    alive, stopped = False, 0.0
    try:
        if sample is not None:
            place_sample(served.port, sample)
        deadline = time.monotonic() + seconds
        threads = [threading.Thread(target=client, args=(served.port, deadline, seed * 100 + i, i, totals))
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
