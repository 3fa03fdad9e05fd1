#!/usr/bin/env python3
"""The tour of `lumidoc --serve`: every command of the remote command tree,
the instrument's jobs, and keys through its menus.

Usage: serve_tour.py LUMIDOC COMMAND-TREE OUT [TRACE.SOR ...]

COMMAND-TREE is the list `lumidoc-command-tree` prints. Each part runs on a
fresh server (user folder with one account that has the administrator
right); a server that dies is started again and the tour goes on.

1. Commands: every leaf (in the instrument function its group asks for,
   with the unit options its guard needs) in its query form (with the
   arguments below for queries that take some), then its set form with what
   the query answered (an answer is a command), each keyword it takes, the
   ends of its range and the arguments below for leaves that parse their
   own; the error queue is read after each. The key presses run on a server
   of their own; the leaves that end the program or reset it come last.
   OUT/serve-commands.tsv: command, seconds, answer, errors queued. A leaf
   whose every value form was accepted while its query kept answering the
   same goes to OUT/serve-unstored.tsv (a setting that may not be stored, or
   stored in another container than the one its query reads: worth a look,
   not a fault).
2. Jobs: the TRACE files written to /INTERNAL/DATA, each loaded in the OTDR
   function and read back (wave data, events, screen, its events judged in
   the Event Analysis list); measurements averaged and in real time on each
   wavelength, and with the range found by the splitter search; a save in
   each file type
   (the saved files are copied to OUT/saved for the batch tour); every
   instrument function's screen.
3. Keys: in each function of MENU:FUNC and in the multi-fibre project (from
   the top menu's keys), a walk through the screens the keys
   lead to (breadth-first, each screen told by its picture; ESC, else the
   function chosen again and the path pressed once more, leads back),
   up to a number of screens and a time per function.
Beside these, on servers of their own: 4. Scenes: the first TRACE loaded and
labelled, judged with other thresholds, its macrobends marked; a print while
idle; the detail settings; the file name setup and a comment typed in each
language with a keyboard of its own (OUT/serve-scenes.tsv). 5. Routes: the same key walk
from the top menu's other entries (its soft-key pages told by their
pictures), from a loaded trace's markers, events and advanced analyses and
from the file name setup and a comment's keyboard in English and those
languages (OUT/serve-routes.tsv). 6. Sets: a two-wavelength set measured
(its second wavelength chosen with the pointer) and its macrobends marked;
update packages in the data folder (tools/tours/update_packages.py), each
refused for its own reason, then one the checks accept
(OUT/serve-sets.tsv). 7. Paths (OUT/serve-paths.tsv): keys to the Chinese and
Japanese candidates, Hangul composition, the power meter's logging saved and
the multi-fibre project's text result saved; then the paths of the modules
in tools/tours/paths (TOUR_PATHS=name,... runs only the paths named), four
at a time (TOUR_PATH_JOBS).
TOUR_PARTS (commands,jobs,keys,scenes,sets,paths,routes) chooses the parts to run.
Screens are saved as PNG in OUT/screens (a picture per new screen). Faults
(a dead server, an answer after 5 s, -306, 420, a sanitizer report, a
server that did not end with 0) go to OUT/serve-faults.txt and stderr; the
exit status is 1 when there are any.
"""
import concurrent.futures
import glob
import hashlib
import io
import os
import re
import runpy
import shutil
import socket
import subprocess
import sys
import threading
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import screens  # noqa: E402
import update_packages  # noqa: E402
from serve_link import ServedProgram, login, recv_message, send  # noqa: E402

USER = "tour"
# The traces the tour was given (keyed public traces, then the sample) and
# the event-map sets (.FGM).
TRACES = []
SETS = []
PASSWORD = "t0ur-pa55"
NETWORK = "RemoteAdmin=1\n"
SLOW_S = 5.0
KEY_SETTLE_S = 0.15
# At most this many pictures are taken for the soft keys to settle.
SOFT_KEY_PICTURES = 20
KEY_SCREENS = int(os.environ.get("TOUR_KEY_SCREENS", "60"))
KEY_SECONDS = float(os.environ.get("TOUR_KEY_SECONDS", "150"))
KEY_DEPTH = int(os.environ.get("TOUR_KEY_DEPTH", "4"))
# The parts to run (all by default; TOUR_PARTS=scenes,routes for the newer ones alone).
PARTS = os.environ.get("TOUR_PARTS", "commands,jobs,keys,scenes,sets,paths,routes").split(",")

# Leaves that end the program, reset it or change the login: last.
LAST = re.compile(r"^(\*RST|:SETup:(INITialize|ALLinit)|:SYSTem:(REBoot|SHUTdown)|:REBOOT|:NETWork:CONTrol|"
                  r":DUMP|:DEBUG|:FILE:FORMat)", re.I)
# Leaves that wait for an event by design (up to the remote wait limit).
SLOW_ALLOWED = re.compile(r"^:?COMM(unicate)?:WAIT", re.I)
# A file transfer that failed (no such file) answers 420 by design.
TRANSFER = re.compile(r"FILE:DIR(ECTORY)?:(READ|WRIT)", re.I)
# Leaves the sweep leaves alone: the firmware update runs with its media in
# the sets part.
SKIP = re.compile(r"^:FILE:VERUp", re.I)

# Arguments for leaves that parse their own (tried after the generic ones).
ARGUMENTS = {
    ":REMote:MOUSe": ["LEFT,DOWN,400,300", "LEFT,UP,400,300", "RIGHT,DOWN,10,10", "RIGHT,UP,10,10"],
    ":NETWork:CONTrol:USERname": [f'"{USER}"'],
    ":NETWork:CONTrol:PASSword": [f'"{PASSWORD}"'],
    ":NETWork:CONTrol:TIMeout": ["900", "INFinite", "900"],
    ":FILE:LOAD:EXECute": ['"TOUR.SOR"'],
    ":FILE:DIRectory:MDIRectory": ['"/INTERNAL/DATA/TOURDIR"'],
    ":FILE:DIRectory:CDIRectory": ['"/INTERNAL/DATA"'],
    ":FILE:DIRectory:REName": ['"/INTERNAL/DATA/TOURDIR","/INTERNAL/DATA/TOURDIR2"'],
    ":FILE:DIRectory:RMDirectory": ['"/INTERNAL/DATA/TOURDIR2"'],
    ":FILE:DIRectory:READ:NAME": ['"/INTERNAL/DATA/TOUR.SOR"'],
    ":FILE:DIRectory:WRITe:NAME": ['"/INTERNAL/DATA/TOURW.BIN"'],
    ":FILE:DIRectory:WRITe:EXECute": ["#15HELLO"],
    ":FILE:DIRectory:DELete": ['"/INTERNAL/DATA/TOURW.BIN"'],
    ":FILE:FOLDer:PATH": ['"DATA"'],
    ":FILE:FOLDer:MAKE": ['"TOURF"'],
    ":FILE:SAVE:EXECute": [""],
    ":WAVedata:LENGth": ["0"],
    ":DUMP": ["8,2,BYTE,0,170,187", "16,4,FLONg,0,#HFFFFFFFF"],
    ":DUMPBIN": ["0,4,BYTE,0,#14ABCD"],
    ":DEBUG:LOG:SAVE": ['"TOUR.LOG"'],
    ":CALibrate:DIAGnosis:TEMPerature:CPU": ["12.5"],
    ":CALibrate:DIAGnosis:TEMPerature:FUNCtion": ["12.5"],
}

# Arguments of queries that take some (each asked with every one).
QUERY_ARGUMENTS = {
    ":DUMP": ["0,1,BYTE", "1,3,BYTE", "0,1,WORD,1", "16,4,LONG"],
    ":DUMPBIN": ["0,8,BYTE"],
    ":CALibrate:OTDR:E2Rom:DATA": ["3"],
    ":FILE:DIRectory:EXISt": ['"/INTERNAL/DATA"'],
    ":FILE:DIRectory:FILE:EXIST": ['"/INTERNAL/DATA/TOUR.SOR"'],
    ":FILE:DIRectory:LNAMe": ["1"],
    ":FILE:DIRectory:MNAMe": ["1", "2"],
}


# What puts the instrument back after a leaf's forms: the keys' menus closed
# and the measurements they started stopped.
AFTER = {
    # The keys leave menus, dialogs and measurements open: the sweep goes on
    # with a fresh server.
    ":KEYCode": ["@restart"],
    # Every request is refused (221) until the zero set has ended.
    ":CALibrate:OPM:ZERoset:STARt": ["@settle CAL:OPM:RANG?"],
    ":ACQuire:AVERage:STARt": ["ACQ:AVER:STOP"],
    ":ACQuire:REALtime:STARt": ["ACQ:REAL:STOP"],
}


def definite_block(data):
    count = str(len(data)).encode()
    return b"#" + str(len(count)).encode() + count + data


class Server:
    """A served program and its logged-in link; faults are collected."""

    def __init__(self, program, out, faults):
        self.program, self.out, self.faults = program, out, faults
        self.served = self.sock = None
        self.start()

    def start(self):
        self.served = ServedProgram(self.program, USER, PASSWORD, "lumidoc-tour-", NETWORK)
        if self.served.port is None:
            self.fault("server", "no port line")
            return
        self.connect()

    def connect(self):
        self.sock = login(socket.create_connection(("127.0.0.1", self.served.port), timeout=90), USER, PASSWORD)

    def fault(self, where, what):
        line = f"{where}: {what}"
        self.faults.append(line)
        print("FAULT " + line, file=sys.stderr)

    def ex(self, command, where="command"):
        """(answer, seconds); None as the answer when the link broke."""
        data = command.encode() if isinstance(command, str) else command
        started = time.monotonic()
        try:
            send(self.sock, data)
            answer = recv_message(self.sock)
        except (ConnectionError, OSError) as error:
            took = time.monotonic() - started
            if not self.served.alive():
                self.fault(where, f"{data[:60]!r}: the server died ({error})")
            else:
                self.fault(where, f"{data[:60]!r}: link broken ({error})")
            return None, took
        took = time.monotonic() - started
        if took > SLOW_S and not SLOW_ALLOWED.match(data.decode(errors="replace")):
            self.fault(where, f"{data[:60]!r}: answered after {took:.1f} s")
        if b"-306" in answer or (answer.startswith(b"420,") and not TRANSFER.search(answer.decode(errors="replace"))):
            self.fault(where, f"{data[:60]!r} -> {answer[:80]!r}")
        return answer, took

    def errors(self, where="command"):
        queued = []
        for _ in range(20):
            answer, _ = self.ex("STAT:ERR?", where)
            if answer is None or answer.startswith(b"0,"):
                break
            text = answer.decode(errors="replace").strip()
            queued.append(text)
            if text.startswith("-306") or (text.startswith("420,") and not TRANSFER.search(text)):
                self.fault(where, f"error queue: {text}")
        return queued

    def revive(self, where):
        """A fresh server when this one died; a new link when only the link broke."""
        if self.served.alive():
            try:
                self.sock.close()
                self.connect()
                return
            except (ConnectionError, OSError):
                pass
        self.stop(where, expect_end=True)
        self.start()

    def reboot(self, where):
        """The program switched off and on over the same user folder."""
        if self.sock is not None:
            self.sock.close()
        status = self.served.restart()
        if status != 0:
            self.fault(where, f"server ended with {status} on SIGTERM before its restart")
        if self.served.port is None:
            self.fault(where, "no port line after the restart")
            return
        self.connect()

    def stop(self, where, expect_end=False):
        if self.sock is not None:
            self.sock.close()
        alive = self.served.alive()
        status, text, reports = self.served.stop()
        if reports:
            self.fault(where, f"sanitizer report: {reports}")
        if alive and status != 0:
            self.fault(where, f"server ended with {status} on SIGTERM")
        if not alive and not expect_end:
            self.fault(where, f"server had ended with {status}")
        if b"-306" in text:
            self.fault(where, "-306 on stderr")
        with open(os.path.join(self.out, "serve-stderr.log"), "ab") as log:
            log.write(f"==== {where}: status {status}\n".encode() + text)

    def screen(self, name=None):
        """The screen's picture (bytes) and, with a name, its PNG."""
        answer, _ = self.ex("REM:SCR?", "screen")
        pixels = screens.decode(screens.block(answer) or b"") if answer else None
        if pixels is None:
            if answer is not None:
                self.fault("screen", f"REM:SCR? gave no picture: {answer[:40]!r}")
            return None
        if name:
            palette, _ = self.ex("REM:PAL?", "screen")
            folder = os.path.join(self.out, "screens")
            os.makedirs(folder, exist_ok=True)
            screens.write_png(os.path.join(folder, name + ".png"), pixels, screens.block(palette or b"") or b"")
        return pixels


def read_tree(path):
    leaves = []
    with open(path) as tree:
        for line in tree:
            header, suffixes, flags, executor, kind, values = line.rstrip("\n").split("\t")
            leaves.append({"header": header, "executor": executor, "kind": kind, "values": values})
    return leaves


def set_forms(leaf, answer):
    header = leaf["header"]
    forms = []
    answered = None
    if answer and not answer.startswith(b"#") and b"\n" in answer and len(answer) < 400:
        text = answer.decode(errors="replace").strip()
        if text.startswith(":") or text.startswith(header.split(":")[-1][:3].upper()):
            answered = text
            forms.append(text)
    values = leaf["values"]
    if "|" in values:
        forms += [f"{header} {word}" for word in values.split("|") if word != "UNKNOWN"]
    elif ".." in values:
        low, high = values.split("..")
        forms += [f"{header} {low}", f"{header} {high}"]
    forms += [f"{header} {argument}".rstrip() for argument in ARGUMENTS.get(header, [])]
    if not forms and "QueryOnly" not in leaf["executor"]:
        forms.append(header + (' "TOUR"' if "String" in leaf["kind"] or "Filename" in leaf["kind"] else ""))
    if SLOW_ALLOWED.match(header):
        forms = forms[:1]  # each form waits up to the remote wait limit
    if answered is not None and forms[-1] != answered:
        forms.append(answered)  # the setting as it was
    return forms + AFTER.get(header, [])


# The instrument function (and mode) a group's guard asks for; the OTDR
# function for the rest of the tree.
SETUPS = [
    (re.compile(r"^:PMETer", re.I), ["MENU:FUNC PMETER"]),
    (re.compile(r"^:PMONitor", re.I), ["MENU:FUNC OPC"]),
    # The light sources answer only where the unit has their port.
    (re.compile(r"^:LIGHtsource", re.I), ["CAL:OTDR:OPT:SLS ON", "MENU:FUNC LIGHtsource"]),
    (re.compile(r"^:VLS", re.I), ["CAL:VLS:ENAB ON", "MENU:FUNC VLS"]),
    (re.compile(r"^:DUMP(BIN)?$", re.I), ["DUMPENABLE"]),
    (re.compile(r"^:CALibrate:OPM:(?!STARt|STOP)", re.I), ["MENU:FUNC OPC", "CAL:OPM:STAR"]),
    (re.compile(r"^:(CALibrate|STATus|COMMunicate|SYSTem|NETWork|MISC|MENU|KEYCode|REMote|\*)", re.I), []),
]


def setup_for(header):
    for pattern, commands in SETUPS:
        if pattern.match(header):
            return commands
    return ["MENU:FUNC OTDR"]


def unstored(leaf, answer, results):
    """The line for serve-unstored.tsv when two or more different values of a
    leaf were accepted (no error queued) and its query still answered what it
    answered before each, so nothing stored them; None otherwise."""
    accepted = [(form, after) for form, errors, after in results if not errors]
    if len({form for form, _ in accepted}) < 2 or any(after != answer for _, after in accepted):
        return None
    shown = answer.decode(errors="replace").strip()
    return f"{leaf['header']}\t{shown}\t{' | '.join(form.split(' ', 1)[1] for form, _ in accepted)}\n"


def command_sweep(server, leaves, log, readback):
    ordered = [leaf for leaf in leaves if not LAST.match(leaf["header"])] + \
              [leaf for leaf in leaves if LAST.match(leaf["header"])]
    current = None
    for leaf in ordered:
        header = leaf["header"]
        if SKIP.match(header):
            continue
        setup = setup_for(header)
        if setup and setup != current:
            if current and current[-1] == "CAL:OPM:STAR":
                server.ex("CAL:OPM:STOP")
            for command in setup:
                answer, took = server.ex(command)
                log_line(log, command, took, answer, server.errors() if answer is not None else ["(link ended)"])
            current = setup
        answer = None
        if "ExecOnly" not in leaf["executor"] and "ExecuteOnly" not in leaf["executor"]:
            for query in [header + "?"] + [f"{header}? {argument}" for argument in QUERY_ARGUMENTS.get(header, [])]:
                reply, took = server.ex(query)
                log_line(log, query, took, reply, server.errors() if reply is not None else [])
                if reply is None:
                    server.revive(header)
                answer = reply if answer is None else answer
        if "QueryOnly" in leaf["executor"]:
            continue
        results = []
        for form in set_forms(leaf, answer):
            if form == "@restart":
                server.stop(header)
                server.start()
                current = None
                continue
            if form.startswith("@settle "):
                settle(server, form.split(" ", 1)[1])
                continue
            reply, took = server.ex(form)
            ended = reply is None
            errors = server.errors() if not ended else ["(link ended)"]
            log_line(log, form, took, reply, errors)
            if ended:
                if not re.match(r"^:(SYSTem:(REBoot|SHUTdown)|REBOOT)", header, re.I):
                    server.fault("command", f"{form}: the link ended")
                server.revive(header)
                break
            if answer is not None and form.startswith(header + " ") and not LAST.match(header):
                after, _ = server.ex(header + "?")
                server.errors()
                results.append((form, errors, after))
        line = unstored(leaf, answer, results) if answer is not None else None
        if line:
            readback.write(line)
            readback.flush()


def settle(server, query, seconds=10.0):
    """Asks the query until it is answered without an error (at most the time)."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        answer, _ = server.ex(query)
        if answer is None or not server.errors():
            return
        time.sleep(0.2)


def one_line(text):
    """Text for a log cell: newlines shown as \\n, tabs as blanks."""
    return text.replace("\n", "\\n").replace("\t", " ")


def log_line(log, command, took, answer, errors):
    shown = "" if answer is None else one_line(answer[:100].decode(errors="replace"))
    command = one_line(command if isinstance(command, str) else command[:100].decode(errors="replace"))
    log.write(f"{command}\t{took:.3f}\t{shown}\t{' | '.join(errors)}\n")
    log.flush()


def upload(server, traces, where):
    """The traces written to /INTERNAL/DATA (made when absent: making a
    folder that is there is an error (200), shown in a dialog on the screen)."""
    answer, _ = server.ex("FILE:DIR:EXIS? \"/INTERNAL/DATA\"", where)
    if answer is not None and answer.strip().endswith(b" 0"):
        server.ex("FILE:DIR:MDIR \"/INTERNAL/DATA\"", where)
    for trace in traces:
        name = os.path.basename(trace)
        with open(trace, "rb") as data:
            server.ex(b"FILE:DIR:WRIT:NAME \"/INTERNAL/DATA/" + name.encode() + b"\";:FILE:DIR:WRIT:EXEC "
                      + definite_block(data.read()), where)
    server.errors(where)


def run_steps(server, steps, log, where):
    """Commands, "@screen NAME" (a PNG), "@sleep S", "@top PAGE",
    "@upload N" (the tour's N-th trace written to /INTERNAL/DATA), "@upload-set"
    (the tour's event-map sets written there) and "@reboot" (the program
    switched off and on over its user folder), each command's answer and
    queued errors logged."""
    for step in steps:
        if step.startswith("@upload "):
            upload(server, TRACES[int(step.split(" ", 1)[1]):][:1], where)
        elif step == "@upload-set":
            upload(server, SETS, where)
        elif step == "@reboot":
            server.reboot(where)
        elif step.startswith("@screen "):
            server.screen(step.split(" ", 1)[1])
        elif step.startswith("@sleep "):
            time.sleep(float(step.split(" ", 1)[1]))
        elif step.startswith("@top "):
            top_page(server, int(step.split(" ", 1)[1]))
        else:
            answer, took = server.ex(step, where)
            log_line(log, step, took, answer, server.errors(where) if answer is not None else ["(link ended)"])
            if answer is None:
                server.revive(where)


def jobs(server, traces, log):
    upload(server, traces, "jobs")
    steps = []
    for number, trace in enumerate(traces):
        name = os.path.basename(trace)
        steps += [load_command(trace) if number == 0 else f'MENU:FUNC OTDR;:FILE:LOAD:EXEC "{name}"',
                  "WAV:LENG?", "WAV:SEND:BIN?", "WAV:SEND:ASC?", "ANAL?", "ANAL:EVEN?", "WAV?", "LAB?",
                  "FILE:SOR:GET?", f"@screen loaded-{os.path.splitext(name)[0]}"]
        steps += [f"KEYC {key}" for key in ("F1", "F2", "ESC", "DOWN", "UP", "SCALE", "JOG_P10", "JOG_M10", "ESC")]
        if number == 0:
            # The pass/fail judgement of the loaded events, in the event list
            # of the Event Analysis view (a load sets the switch back, so it
            # is switched on after it): Local, then Event Analysis, as the
            # first trace leaves the keys.
            steps += ["ANAL:FED ON", "KEYC F1", "KEYC F2", "@sleep 1", f"@screen judged-{os.path.splitext(name)[0]}",
                      "KEYC ESC", "KEYC ESC", "ANAL:FED OFF"]
    steps += ["MENU:FUNC OTDR", "ACQ:SEL:WAV?", "ACQ:SEL:DRAN?", "ACQ:SEL:PWID?"]
    for wavelength in ("1310E-09", "1550E-09", "1625E-09"):
        steps += [f"ACQ:WAV {wavelength}", "ACQ:AVER:TYPE DURATION", "ACQ:AVER:TIME 5", "STAT:COND?",
                  "ACQ:AVER:STAR", "STAT:COND?", "@sleep 8", "STAT:COND?", f"@screen averaged-{wavelength[:4]}",
                  "ACQ:AVER:STOP", "WAV:LENG?", "ANAL?",
                  "ACQ:REAL:STAR", "@sleep 2", f"@screen realtime-{wavelength[:4]}", "WAV:SEND:BIN?",
                  "ACQ:REAL:STOP"]
    steps += ["ACQ:AUTO:DRAN?", "ACQ:SETT MULTI", "ACQ:AVER:STAR", "@sleep 8", "ACQ:AVER:STOP", "ACQ:SETT SIMPLE"]
    # The automatic range by the event analysis: with the splitter search on,
    # the range search runs the search without executors (the extremum
    # segments and slope classes) on each step's trace.
    steps += ["ANAL:SPL:STAT ON", "ACQ:DRAN AUTO", "ACQ:PWID AUTO", "ACQ:AVER:STAR", "@sleep 8", "ACQ:AVER:STOP",
              "ACQ:AUTO:DRAN?", "@screen averaged-splitter-search", "ANAL:SPL:STAT OFF"]
    types = [leaf for leaf in TREE if leaf["header"].upper().startswith(":FILE:TYPE")]
    for word in (types[0]["values"].split("|") if types else ["SOR"]):
        steps += ["MENU:FUNC OTDR", f"FILE:TYPE {word}", f"FILE:SAVE:ID {len(steps)}", "FILE:SAVE:EXEC"]
    # Each function's screen and its own group's settings (a group's header
    # brings its own function, so each is asked in its function).
    steps += ["CAL:OTDR:OPT:SLS ON", "CAL:VLS:ENAB ON"]
    for function, group in (("TOP", None), ("OPC", "PMON?"), ("PMETER", "PMET?"), ("LIGHtsource", "LIGH?"),
                            ("VLS", "VLS:STAT?"), ("OTDR", "ACQ?")):
        steps += [f"MENU:FUNC {function}", "@sleep 1", f"@screen function-{function.lower()}"]
        steps += [group] if group else []
    steps += ["PRIN?", "MISC?", "DISP?", "*LRN?", "FILE:DIR:LLIS? \"/INTERNAL/DATA\""]
    run_steps(server, steps, log, "jobs")
    saved = os.path.join(server.out, "saved")
    os.makedirs(saved, exist_ok=True)
    for folder, _, names in os.walk(server.served.home):
        for name in names:
            if folder != server.served.home and not name.endswith((".log", ".INI", ".ini", ".bin", ".dat")):
                target = os.path.join(saved, name)
                if not os.path.exists(target) and name not in map(os.path.basename, traces):
                    shutil.copyfile(os.path.join(folder, name), target)


# The file name setup of the OTDR function (its text and number entries).
FILE_NAME_SETUP = ["MENU:FUNC OTDR", "KEYC F1", "KEYC FILE", "KEYC F4", "KEYC ENTER"]
# The languages with keyboards of their own, with a region that offers each.
LANGUAGES = [("HK", "KOREAN"), ("HC", "CHINESE"), ("HE", "TCHINESE"), ("HJ", "JAPANESE")]
# The keyboard of the first comment, from the soft keys shown while averaging.
KEYBOARD = ["MENU:FUNC OTDR", "KEYC F1", "KEYC AVERAGE", "KEYC F2", "KEYC ENTER"]
# On the keyboard: its language key (bottom left) and a few letters typed.
TYPING = ["KEYC DOWN"] * 5 + ["KEYC ENTER", "KEYC UP", "KEYC UP", "KEYC ENTER", "KEYC RIGHT", "KEYC ENTER",
                              "KEYC UP", "KEYC ENTER", "KEYC DOWN", "KEYC ENTER"]


def in_region(region, language):
    return [f'CAL:SYST:LANG "{region}"', f"MISC:LANG {language}"]


# What a loaded trace is put through by command, and the idle instrument's
# print, schedule and screen languages: each a list of steps for run_steps.
def load_command(trace):
    """The trace (written to /INTERNAL/DATA) loaded in the OTDR function; once
    per server: choosing "DATA" again from inside it fails (612)."""
    return f'MENU:FUNC OTDR;:FILE:TYPE SOR;:FILE:FOLD:PATH "DATA";:FILE:LOAD:EXEC "{os.path.basename(trace)}"'


def scenes(trace):
    steps = [load_command(trace), "KEYC F1",
             # The label of the loaded trace, set and shown.
             'LAB:LAB "TOUR LABEL"', 'LAB:OPER "TOUR"', 'LAB:COMP "TOUR CO"', "LAB:FIB:TYPE DSF",
             'LAB:LOC:ORIG "A END"', 'LAB:LOC:TERM "B END"', "LAB?", "@screen scene-label",
             # Thresholds changed with the trace loaded: its events judged again.
             "ANAL:THR:SLOS 0.05", "ANAL:THR:RLOS 60", "ANAL:THR:EOF 5", "ANAL:THR:SPLO 2",
             "ANAL:FED ON", "ANAL:EVEN?", "ANAL?", "@screen scene-threshold",
             # Macrobends marked on the loaded trace, in its event list.
             "ANAL:MACR:DISP ON", "ANAL:MACR:THR 0.05", "ANAL:EVEN?", "KEYC F1", "KEYC F2", "@sleep 1",
             "@screen scene-macrobend", "KEYC ESC", "KEYC ESC", "ANAL:MACR:DISP OFF", "ANAL:FED OFF",
             # A print while nothing is measured (no printer: its error shown).
             "MENU:FUNC OTDR", "PRIN:MAK EPSON", "PRIN:COL COLOR", "PRIN:EXEC", "@sleep 1",
             "@screen scene-print-idle", "KEYC F1", "KEYC ESC",
             # The detail and multi-wavelength settings of the OTDR function.
             "ACQ:SETT DETAIL", "KEYC F1", "KEYC SETUP", "@sleep 1", "@screen scene-setup-detail", "KEYC ESC",
             "ACQ:SETT SIMPLE"]
    # The file name setup in the languages with keyboards of their own, each
    # in a region that offers it.
    for region, language in LANGUAGES + [("HE", "ENGLISH")]:
        steps += in_region(region, language) + FILE_NAME_SETUP + \
                 ["@sleep 1", f"@screen scene-language-{language.lower()}", "KEYC ESC", "KEYC ESC", "KEYC ESC"]
        # A comment typed on the language's keyboard.
        steps += KEYBOARD[:1] + ["@sleep 1"] + KEYBOARD[1:] + TYPING + [f"@screen scene-keyboard-{language.lower()}", "KEYC ESC", "KEYC ESC",
                                      "KEYC ESC", "ACQ:AVER:STOP"]
    return steps


KEYS = ["F1", "F2", "F3", "F4", "F5", "ENTER", "UP", "DOWN", "LEFT", "RIGHT", "JOG_P1", "JOG_M1", "JOG_P10",
        "ROTARY", "SCALE", "FILE", "SETUP", "MENU", "SLS", "VLS", "AVERAGE", "REALTIME", "ESC"]


class KeyWalk:
    """Through the screens keys lead to, from one function."""

    def __init__(self, server, function, seen, log, start=None, seconds=KEY_SECONDS, screens=KEY_SCREENS):
        self.server, self.function, self.seen, self.log = server, function, seen, log
        self.start = start or START_KEYS.get(function, [f"MENU:FUNC {function}"])
        self.found = 0
        self.limit = screens
        self.deadline = time.monotonic() + seconds

    def settle(self):
        """The picture once two in a row agree (at most about a second)."""
        time.sleep(KEY_SETTLE_S)
        last = self.server.screen()
        for _ in range(6):
            time.sleep(KEY_SETTLE_S)
            now = self.server.screen()
            if now == last:
                break
            last = now
        return last

    def press(self, key):
        answer, took = self.server.ex(f"KEYC {key}", "keys")
        errors = self.server.errors("keys") if answer is not None else ["(link ended)"]
        if answer is None:
            self.server.revive("keys")
        return errors

    def home(self, path):
        """The function chosen afresh and the path pressed again. The MENU
        key first: the multi-fibre project refuses remote requests until it
        takes the panel back to the top menu."""
        took = 0.0
        for command in ["KEYC ESC", "KEYC ESC", "KEYC MENU", "@settle", "MENU:FUNC TOP"] + self.start:
            if command == "@settle":
                self.settle()
                continue
            if command.startswith("@top "):
                took += top_page(self.server, int(command.split()[1]))
                continue
            answer, seconds = self.server.ex(command, f"keys {self.function} {' '.join(path)}")
            took += seconds
            if answer is None:
                self.server.revive("keys")
        errors = self.server.errors("keys")
        self.log.write(f"{self.function}\t(back to {' '.join(path) or 'the start'}, {took:.1f} s)\t-\t"
                       f"{' | '.join(errors)}\n")
        for key in path:
            self.press(key)
        return self.settle()

    def walk(self):
        """Breadth first: every key on a screen before the screens it leads to."""
        queue = [[]]
        while queue and time.monotonic() < self.deadline and self.found < self.limit:
            path = queue.pop(0)
            picture = self.home(path)
            for key in KEYS:
                if time.monotonic() > self.deadline or self.found >= self.limit:
                    break
                errors = self.press(key)
                now = self.settle()
                if now is None:
                    picture = self.home(path)
                    continue
                digest = hashlib.sha1(now).hexdigest()
                self.log.write(f"{self.function}\t{' '.join(path + [key])}\t{digest[:12]}\t{' | '.join(errors)}\n")
                self.log.flush()
                if now == picture:
                    continue
                if digest not in self.seen:
                    self.seen.add(digest)
                    self.found += 1
                    name = f"keys-{self.function.lower()}-{len(self.seen):03d}-{'-'.join(path + [key]).lower()}"
                    self.server.screen(name)
                    if len(path) + 1 < KEY_DEPTH:
                        queue.append(path + [key])
                # Back to this screen: ESC, else from the function's start.
                if key != "ESC":
                    self.press("ESC")
                    if self.settle() == picture:
                        continue
                picture = self.home(path)
        return self.found


# The top menu's soft keys: F1 (Local) takes the panel back from the remote
# control and shows the page last used; F5 turns to the next of its pages.
# Each page is told by the soft-key column's picture, learnt on a fresh server.
SOFT_KEYS = (680, 800, 20, 470)
TOP_PAGES = {}


def soft_keys(pixels):
    left, right, top, bottom = SOFT_KEYS
    return b"".join(pixels[row * screens.WIDTH + left:row * screens.WIDTH + right] for row in range(top, bottom))


def soft_key_picture(server):
    """The soft keys once two pictures in a row agree: a busy screen draws a
    page's keys one by one."""
    time.sleep(KEY_SETTLE_S)
    last = None
    for _ in range(SOFT_KEY_PICTURES):
        pixels = server.screen()
        now = soft_keys(pixels) if pixels else None
        if now is not None and now == last:
            return now
        last = now
        time.sleep(KEY_SETTLE_S)
    return last


def learn_top_pages(server):
    server.ex("MENU:FUNC TOP", "top menu")
    TOP_PAGES["remote"] = soft_key_picture(server)
    server.ex("KEYC F1", "top menu")
    for page in range(1, 5):
        TOP_PAGES[page] = soft_key_picture(server)
        server.ex("KEYC F5", "top menu")
    server.errors("top menu")


def top_page(server, page):
    """The top menu's soft keys turned to the page (from MENU:FUNC TOP), or
    for page 0 the panel taken back only; the seconds taken."""
    started = time.monotonic()
    now = soft_key_picture(server)
    if now is not None and now == TOP_PAGES.get("remote"):
        server.ex("KEYC F1", "top menu")
        now = soft_key_picture(server)
    if page == 0:
        return time.monotonic() - started
    for _ in range(4):
        if now is None or now == TOP_PAGES.get(page) or now not in TOP_PAGES.values():
            break
        server.ex("KEYC F5", "top menu")
        now = soft_key_picture(server)
    if now != TOP_PAGES.get(page):
        server.fault("top menu", f"page {page} of the top menu not reached")
    return time.monotonic() - started


TREE = []

# Functions MENU:FUNC does not offer, opened from the top menu's soft keys.
START_KEYS = {"MULTIFIBER": ["@top 1", "KEYC F2"]}

# Further walks, beside the functions': the top menu's other entries, and
# the file name setup and a comment's keyboard in English and in the
# languages with keyboards of their own.
ROUTES = [
    ("SCHEDULE", ["@top 1", "KEYC F3"]),
    ("FIBROGRAPH", ["@top 2", "KEYC F1"]),
    ("FAULTLOCATOR", ["@top 2", "KEYC F2"]),
    ("POWERCHECKER", ["@top 3", "KEYC F3"]),
    ("PROBE", ["@top 4", "KEYC F1"]),
    ("FILEPRINT", ["@top 4", "KEYC F2"]),
    ("FILEREPORT", ["@top 4", "KEYC F3"]),
    ("FILENAME", FILE_NAME_SETUP),
    # The Product Information tile of the top menu (no soft key opens it),
    # tapped once the panel is taken back, on whichever page.
    ("PRODUCTINFO", ["@top 0", "REM:MOUS LEFT,DOWN,593,530", "REM:MOUS LEFT,UP,593,530"]),
    # With a trace loaded (each route's server has one): its markers, its
    # event list and its advanced analyses (two-way trace, differences).
    ("TRACE-MARKER", ["MENU:FUNC OTDR", "KEYC F1", "KEYC F1"]),
    ("TRACE-EVENTS", ["MENU:FUNC OTDR", "KEYC F1", "KEYC F2"]),
    ("TRACE-ADVANCED", ["MENU:FUNC OTDR", "KEYC F1", "KEYC F4"]),
    # The two-way trace menu of the advanced analyses: its trace keys open
    # the load keys and file list, its last key merges the two traces.
    ("TRACE-TWOWAY", ["MENU:FUNC OTDR", "KEYC F1", "KEYC F4", "KEYC F2"]),
] + [(f"FILENAME-{language}", in_region(region, language) + FILE_NAME_SETUP) for region, language in LANGUAGES] \
  + [(f"KEYBOARD-{language}", in_region(region, language) + KEYBOARD)
     for region, language in LANGUAGES + [("HE", "ENGLISH")]]
ROUTE_SECONDS = float(os.environ.get("TOUR_ROUTE_SECONDS", "75"))
ROUTE_SCREENS = int(os.environ.get("TOUR_ROUTE_SCREENS", "40"))


# ---- Paths that need a set of traces or update media ----
# The measurement setup's second wavelength, chosen with the pointer as on
# the touch screen (its value opens the list; the list's first item is the
# unit's other wavelength): a two-wavelength set measured on the simulated
# fibre, then the macrobend display switched on, which compares the set.
SECOND_WAVELENGTH = ["REM:MOUS LEFT,DOWN,520,138", "REM:MOUS LEFT,UP,520,138", "@sleep 1",
                     "REM:MOUS LEFT,DOWN,85,83", "REM:MOUS LEFT,UP,85,83", "@sleep 1"]


def two_wavelength_macrobend():
    return ["MENU:FUNC OTDR", "ACQ:SETT MULTI", "ACQ:AVER:TYPE DURATION", "ACQ:AVER:TIME 5", "KEYC F1",
            "KEYC SETUP", "@sleep 1"] + SECOND_WAVELENGTH + \
           ["@screen set-second-wavelength", "KEYC ESC", "ACQ:AVER:STAR", "@sleep 20", "@screen set-measured",
            "ANAL:MACR:THR 0.01", "ANAL:MACR:DISP ON", "@sleep 1", "ANAL:EVEN?", "KEYC F1", "KEYC F2", "@sleep 1",
            "@screen set-macrobend", "KEYC ESC", "KEYC ESC", "ANAL:MACR:DISP OFF", "ACQ:SETT SIMPLE"]


def update_media(server, log):
    """Update packages put where the update looks for them (the data folder's
    "KM5510.QVX"), each replacing the last, and the update run on each: the
    refused ones first (error 721 shown), the one the checks accept last: its
    success restarts the program, which a served program does by saving and
    ending (status 0). The image goes into the flash driver's memory image
    only."""
    for kind in list(update_packages.KINDS)[1:] + ["accepted"]:
        run_steps(server, ['FILE:DIR:DEL "/INTERNAL/DATA/KM5510.QVX"'], log, "update")
        data = update_packages.package(kind)
        server.ex(b'FILE:DIR:WRIT:NAME "/INTERNAL/DATA/KM5510.QVX";:FILE:DIR:WRIT:EXEC ' + definite_block(data),
                  "update")
        server.errors("update")
        if kind != "accepted":
            run_steps(server, ["FILE:VERU:EXEC", "@sleep 2", f"@screen update-{kind}", "KEYC ESC"], log,
                      f"update {kind}")
            continue
        # A served program ends on the restart the update asks for, as on
        # SYSTem:REBoot: its settings saved, status 0.
        answer, took = server.ex("FILE:VERU:EXEC", "update accepted")
        log_line(log, "FILE:VERU:EXEC", took, answer, [])
        waited = time.monotonic()
        try:
            status = server.served.server.wait(timeout=120)
        except subprocess.TimeoutExpired:
            server.fault("update accepted", "the program did not restart after the update")
            return
        log_line(log, "(restart)", time.monotonic() - waited, f"status {status}".encode(), [])
        if status != 0:
            server.fault("update accepted", f"the program ended with {status} on the restart")


def trace_sets(program, out, faults):
    """The two-wavelength set and its macrobends, and the update media, on
    servers of their own (OUT/serve-sets.tsv)."""
    with open(os.path.join(out, "serve-sets.tsv"), "w") as log:
        log.write("command\tseconds\tanswer\terrors\n")
        server = Server(program, out, faults)
        run_steps(server, two_wavelength_macrobend(), log, "sets")
        server.stop("sets")
        server = Server(program, out, faults)
        update_media(server, log)
        server.stop("update", expect_end=True)


# Paths a user takes by keys to what the walks do not reach (each path on a
# server of its own): candidates of the Chinese and Japanese keyboards looked
# up, paged and picked, Hangul syllables composed and taken apart again, the
# power meter's logging run and saved, and the multi-fibre project's text
# result saved after its first fibre is measured (OUT/serve-paths.tsv; the
# files they save in OUT/paths-saved).
PATH_KEY_SETTLE_S = 0.3


def pressed(*keys):
    """Key presses, each given time to reach its screen before the next."""
    steps = []
    for key in keys:
        steps += [f"KEYC {key}", f"@sleep {PATH_KEY_SETTLE_S}"]
    return steps


# From a comment's keyboard (opened while averaging: the keys wait for the
# measurement's end, at which one press was seen to go astray), the
# language key (bottom left) turns to the native page, whose focus starts on
# its top-left key.
NATIVE_KEYBOARD = KEYBOARD[:1] + ["@sleep 1"] + KEYBOARD[1:] + ["@sleep 6"] + pressed("DOWN", "DOWN", "DOWN", "DOWN",
                                                                                       "DOWN", "ENTER")
# On the pinyin page: "ni" typed, the Convert key (bottom row) opens the
# candidates, the list paged down and one picked, then Enter.
PINYIN = pressed("DOWN", "DOWN", "DOWN", "DOWN", "RIGHT", "RIGHT", "RIGHT", "RIGHT", "RIGHT", "ENTER",
                 "UP", "UP", "RIGHT", "ENTER", "DOWN", "DOWN", "DOWN", "RIGHT", "ENTER") + \
    ["@screen path-pinyin-candidates"] + pressed("JOG_P10", "JOG_P10", "JOG_M1", "DOWN", "ENTER") + \
    ["@screen path-pinyin-picked"] + pressed("RIGHT", "ENTER")
# On the kana page: two kana typed, converted, a candidate paged to and picked.
KANA = pressed("DOWN", "ENTER", "DOWN", "ENTER", "DOWN", "DOWN", "DOWN", "DOWN", "RIGHT", "RIGHT", "RIGHT", "ENTER") + \
    ["@screen path-kana-candidates"] + pressed("JOG_P10", "DOWN", "DOWN", "ENTER") + \
    ["@screen path-kana-picked"] + pressed("RIGHT", "ENTER")
# On the Hangul page: b a n a (a final consonant moving on to the next
# syllable), l g (a double final), o (splitting it), i (a double vowel), then
# backspaces inside the syllable being composed.
HANGUL = pressed("DOWN", "DOWN", "ENTER", "DOWN") + pressed(*["RIGHT"] * 7, "ENTER") + \
    pressed(*["LEFT"] * 6, "ENTER") + pressed(*["RIGHT"] * 6, "ENTER") + ["@screen path-hangul-bana"] + \
    pressed(*["LEFT"] * 4, "ENTER", "UP", "ENTER", "DOWN", "RIGHT", "RIGHT", "ENTER", "RIGHT", "RIGHT", "RIGHT",
            "ENTER") + ["@screen path-hangul-composed"] + \
    pressed("UP", "UP", "RIGHT", "RIGHT", "ENTER", "ENTER") + ["@screen path-hangul-backspace"]
# The power meter's logging: its graph view, a run started and stopped (the
# save screen follows) and saved, saved again from its key, the view's
# display keys.
PM_LOGGING = ["MENU:FUNC PMETER", "@sleep 3"] + pressed("F1", "F5", "F1") + ["@screen path-logging-view"] + \
    pressed("F5") + ["@sleep 5", "@screen path-logging-run"] + pressed("F5") + ["@sleep 1"] + \
    ["@screen path-logging-save"] + pressed("F5") + ["@sleep 2"] + pressed("F4") + ["@sleep 1"] + pressed("F5") + \
    ["@sleep 2"] + pressed("F3", "F2", "F3", "F4", "F5", "F5") + ["@screen path-logging-display"] + \
    pressed("ESC", "ESC")
# The multi-fibre project (top menu, page 1, F2): its first fibre averaged,
# then the project's file screen: Save, file type "*.TXT", Save.
PROJECT_TEXT = ["MENU:FUNC TOP", "@top 1"] + pressed("F2") + ["@sleep 1"] + pressed("AVERAGE") + \
    ["@sleep 15", "@screen path-project-measured"] + pressed("FILE") + ["@sleep 1"] + \
    pressed("F1", "UP", "ENTER", "F2", "DOWN", "ENTER") + ["@screen path-project-text"] + pressed("F5") + \
    ["@sleep 2", "@screen path-project-text-saved"] + pressed("ESC", "ESC")
USER_PATHS = [
    ("pinyin", in_region("HC", "CHINESE") + NATIVE_KEYBOARD + PINYIN),
    ("kana", in_region("HJ", "JAPANESE") + NATIVE_KEYBOARD + KANA),
    ("hangul", in_region("HK", "KOREAN") + NATIVE_KEYBOARD + HANGUL),
    ("pm-logging", PM_LOGGING),
    ("project-text", PROJECT_TEXT),
]


def further_paths():
    """USER_PATHS and the paths of the modules in tools/tours/paths: each
    module's paths(tour) returns (name, steps) pairs built with this module's
    helpers (pressed, in_region, load_command, ...). TOUR_PATHS (names,
    comma-separated) runs only those."""
    found = list(USER_PATHS)
    here = os.path.dirname(os.path.abspath(__file__))
    for path in sorted(glob.glob(os.path.join(here, "paths", "*.py"))):
        found += runpy.run_path(path)["paths"](sys.modules[__name__])
    chosen = os.environ.get("TOUR_PATHS")
    return [(name, steps) for name, steps in found if not chosen or name in chosen.split(",")]


# Paths run side by side, each on its own server.
PATH_JOBS = int(os.environ.get("TOUR_PATH_JOBS", "4"))


def one_path(program, out, faults, started, name, steps):
    """One path on a fresh server; its log lines, to be written together."""
    log = io.StringIO()
    server = Server(program, out, faults)
    log.write(f"# {name}\n")
    run_steps(server, steps, log, f"path {name}")
    saved = sorted(os.path.relpath(os.path.join(folder, file), server.served.home)
                   for folder, _, files in os.walk(server.served.home) for file in files
                   if file.upper().endswith((".CSV", ".TXT")))
    log.write(f"# {name}: files {' '.join(saved) or '-'}\n")
    kept = os.path.join(out, "paths-saved", name)
    os.makedirs(kept, exist_ok=True)
    for file in saved:
        shutil.copyfile(os.path.join(server.served.home, file), os.path.join(kept, os.path.basename(file)))
    server.stop(f"path {name}")
    print(f"serve tour: path {name} done in {time.monotonic() - started:.0f} s", file=sys.stderr)
    return log.getvalue()


def user_paths(program, out, faults, started):
    with open(os.path.join(out, "serve-paths.tsv"), "w") as log, \
            concurrent.futures.ThreadPoolExecutor(max_workers=PATH_JOBS) as pool:
        log.write("command\tseconds\tanswer\terrors\n")
        runs = [pool.submit(one_path, program, out, faults, started, name, steps) for name, steps in further_paths()]
        for run in runs:
            log.write(run.result())
            log.flush()


def beside(program, out, faults, traces, started):
    """The scenes and the further walks, on servers of their own beside the rest."""
    if "scenes" in PARTS and traces:
        with open(os.path.join(out, "serve-scenes.tsv"), "w") as log:
            log.write("command\tseconds\tanswer\terrors\n")
            server = Server(program, out, faults)
            upload(server, traces[:1], "scenes")
            run_steps(server, scenes(traces[0]), log, "scenes")
            server.stop("scenes")
        print(f"serve tour: scenes done in {time.monotonic() - started:.0f} s", file=sys.stderr)
    if "sets" in PARTS:
        trace_sets(program, out, faults)
        print(f"serve tour: trace sets and update media done in {time.monotonic() - started:.0f} s", file=sys.stderr)
    if "paths" in PARTS:
        user_paths(program, out, faults, started)
    if "routes" not in PARTS:
        return
    with open(os.path.join(out, "serve-routes.tsv"), "w") as log:
        log.write("route\tkeys\tscreen\terrors\n")
        seen = set()
        for name, start in ROUTES:
            server = Server(program, out, faults)
            if traces:
                upload(server, traces[:1], f"keys {name}")
                run_steps(server, [load_command(traces[0])], log, f"keys {name}")
            found = KeyWalk(server, name, seen, log, start, ROUTE_SECONDS, ROUTE_SCREENS).walk()
            server.stop(f"keys {name}")
            print(f"serve tour: keys from {name}: {found} new screens "
                  f"({time.monotonic() - started:.0f} s)", file=sys.stderr)


def main():
    program, tree_file, out = sys.argv[1:4]
    traces = [name for name in sys.argv[4:] if not name.upper().endswith(".FGM")]
    TRACES.extend(traces)
    SETS.extend(name for name in sys.argv[4:] if name.upper().endswith(".FGM"))
    os.makedirs(out, exist_ok=True)
    TREE.extend(read_tree(tree_file))
    faults = []
    started = time.monotonic()
    # The top menu's pages are learnt before any walk or path turns to one,
    # on a server of their own: Local taken there would change what a
    # path's first soft keys do.
    server = Server(program, out, faults)
    learn_top_pages(server)
    server.stop("top menu")
    side = threading.Thread(target=beside, args=(program, out, faults, traces, started))
    side.start()
    if "commands" in PARTS or "jobs" in PARTS:
        with open(os.path.join(out, "serve-commands.tsv"), "w") as log, \
                open(os.path.join(out, "serve-unstored.tsv"), "w") as readback:
            log.write("command\tseconds\tanswer\terrors\n")
            readback.write("leaf\tanswer before and after\tvalues accepted\n")
            if "commands" in PARTS:
                server = Server(program, out, faults)
                command_sweep(server, TREE, log, readback)
                server.stop("commands", expect_end=not server.served.alive())
                print(f"serve tour: commands done in {time.monotonic() - started:.0f} s", file=sys.stderr)
            if "jobs" in PARTS:
                server = Server(program, out, faults)
                jobs(server, traces, log)
                server.stop("jobs")
                print(f"serve tour: jobs done in {time.monotonic() - started:.0f} s", file=sys.stderr)
    if "keys" in PARTS:
        with open(os.path.join(out, "serve-keys.tsv"), "w") as log:
            log.write("function\tkeys\tscreen\terrors\n")
            seen = set()
            for function in ("TOP", "OTDR", "OPC", "PMETER", "LIGHtsource", "VLS", "MULTIFIBER"):
                server = Server(program, out, faults)
                found = KeyWalk(server, function, seen, log).walk()
                server.stop(f"keys {function}")
                print(f"serve tour: keys in {function}: {found} new screens "
                      f"({time.monotonic() - started:.0f} s)", file=sys.stderr)
    side.join()
    with open(os.path.join(out, "serve-faults.txt"), "w") as report:
        report.write("".join(fault + "\n" for fault in faults))
    print(f"serve tour: {len(faults)} faults in {time.monotonic() - started:.0f} s", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
