#!/usr/bin/env python3
"""The tour of `lumidoc` batch mode: every kind of trace, the report presets
and languages, and the arguments it refuses.

Usage: batch_tour.py LUMIDOC TRACES OUT

TRACES holds the prepared files (tools/coverage-tours.sh makes them):
keyed/, empty/ and nokey/ (the public traces relabelled, with their key
events kept, emptied and dropped), tavo/ (the keyed traces with a foreign
"TAVO_Special" block whose points ask for the noise step), foreign/ (as published: another
maker's), SAMPLE.SOR (the simulated link), SET.FGM (an event-map set) and
saved/ (the files the instrument saved in the serve tour); shaped/ is made
here from nokey/ (tools/tours/shaped_traces.py: traces of shapes the public
ones lack, for the event search's rarer branches). Each run has a
fresh user folder; its preset (setting1.dat) is written first where a run
asks for one. Runs: every file with the default preset; the keyed traces,
the sample and the set under presets with every section on, two traces a
page, integrated into one file, both, and with every option changed; traces
with fibre-surface pictures (BMP and JPEG) and inspection results beside
them (surface/), with a JPEG logo; preset 2 in use; Japanese, Chinese and
Korean; then the refusals (missing file, folder, not a SOR file, truncated,
options, a missing PDF folder, names that clash). The shaped traces run on
their own, with the default preset. OUT/batch-runs.tsv: run, status, seconds, reports, stderr's first
line. A status above 2, a run over 300 s or a sanitizer report is a fault
(OUT/batch-faults.txt, exit status 1). A page of a few reports goes to OUT
as PNG.
"""
import glob
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

import shaped_traces

RECORD_SIZE = 1131
MARKS = ("ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer")


def preset(**fields):
    """A preset record (setting1.dat) with the given fields, the rest as the
    program's defaults."""
    record = bytearray(RECORD_SIZE)
    values = {"format": 0, "order": 1, "idPosition": 1, "sortOrder": 0, "useFileData": 1,
              "eventColumns": bytes([1, 1, 1, 1, 0, 0, 0, 0]), "sectionIorColumn": 0,
              "sections": bytes([1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1]), "integrateReports": 0,
              "integratedFileName": b"", "useMakerLogo": 1, "logoPath": b"", "pdfFolder": b"",
              "texts": b"", "fiberType": 0, "currentDataFlag": 0}
    values.update(fields)
    struct.pack_into("<iiii", record, 0, values["format"], values["order"], values["idPosition"],
                     values["sortOrder"])
    record[16] = values["useFileData"]
    for index in range(4):  # label, company, name, fibre id
        record[17 + 37 * index:17 + 37 * index + len(values["texts"])] = values["texts"]
    struct.pack_into("<i", record, 165, values["fiberType"])
    for at, size in ((169, 37), (206, 37), (243, 20), (263, 37), (300, 37)):
        record[at:at + min(size - 1, len(values["texts"]))] = values["texts"][:size - 1]
    struct.pack_into("<i", record, 337, values["currentDataFlag"])
    record[341:349] = values["eventColumns"]
    record[349] = values["sectionIorColumn"]
    record[350:361] = values["sections"]
    record[361:361 + len(values["pdfFolder"])] = values["pdfFolder"]
    record[617] = values["integrateReports"]
    record[618:618 + len(values["integratedFileName"])] = values["integratedFileName"]
    record[874] = values["useMakerLogo"]
    record[875:875 + len(values["logoPath"])] = values["logoPath"]
    return bytes(record)


def write_bmp(path, width=64, height=32):
    """A 24-bit BMP (the 64 x 32 logo by default)."""
    row = b"".join(bytes([x * 4 % 256, 80, 200]) for x in range(width))
    pixels = row * height
    header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as bmp:
        bmp.write(header + info + pixels)


def write_jpg(bmp, path):
    """The BMP as a JPEG file (cjpeg reads BMP); False without cjpeg."""
    cjpeg = shutil.which("cjpeg")
    return cjpeg is not None and subprocess.run([cjpeg, "-outfile", path, bmp], capture_output=True).returncode == 0


def write_inspection(path, picture, result):
    """A fibre-scope inspection result beside its picture: the picture's
    name, the verdict, the header rows and one line per zone and kind."""
    lines = [f"BMP File,{picture}", f"Result,{result}", "Fiber Type,SM", "Standard,IEC SM UPC",
             "Area,Type,Size,Limit,Count,Result", "Core,Scratch,0-2um,0,0,P", "Core,Defect,2-5um,0,1,F",
             "Cladding,Scratch,0-3um,5,2,P", "Cladding,Defect,5-10um,5,3,P", "Contact,Defect,10um-,-,4,P"]
    with open(path, "w", newline="") as out:
        out.write("\n".join(lines) + "\n")


def companion_pictures(folder, keyed):
    """Traces with a fibre-surface picture beside them: a BMP (passed) and a
    JPEG (failed) of the trace's own stem, each with its inspection result,
    and one named after the trace without its wavelength label; a 320 x 240
    picture for one trace, 640 x 480 for the others."""
    os.makedirs(folder, exist_ok=True)
    traces = []
    for number, (stem, picture, source) in enumerate((("SURFACE1", "SURFACE1.BMP", keyed[0]),
                                                      ("SURFACE2", "SURFACE2.JPG", keyed[1 % len(keyed)]),
                                                      ("ROUTE_1310nm", "ROUTE.BMP", keyed[2 % len(keyed)]))):
        trace = os.path.join(folder, stem + ".SOR")
        shutil.copyfile(source, trace)
        traces.append(trace)
        size = (320, 240) if number == 0 else (640, 480)
        bmp = os.path.join(folder, os.path.splitext(picture)[0] + ".BMP")
        write_bmp(bmp, *size)
        if picture.endswith(".JPG"):
            if not write_jpg(bmp, os.path.join(folder, picture)):
                continue
            os.remove(bmp)
        write_inspection(os.path.join(folder, os.path.splitext(picture)[0] + ".CSV"), picture,
                         "F" if picture.endswith(".JPG") else "P")
    return traces


class Tour:
    def __init__(self, program, traces, out):
        self.program, self.traces, self.out = program, traces, out
        self.faults = []
        self.scratch = tempfile.mkdtemp(prefix="lumidoc-batch-tour-")
        self.log = open(os.path.join(out, "batch-runs.tsv"), "w")
        self.log.write("run\tstatus\tseconds\treports\tstderr\n")

    def run(self, name, arguments, setting=None, ini=None, system=None, pdf=None, expect_ok=True):
        home = tempfile.mkdtemp(dir=self.scratch)
        pdf = pdf or os.path.join(home, "pdf")
        os.makedirs(pdf, exist_ok=True)
        if setting is not None:
            if not setting[361:617].strip(b"\0"):  # the run's PDF folder where the preset names none
                setting = setting[:361] + pdf.encode().ljust(256, b"\0")[:256] + setting[617:]
            with open(os.path.join(home, "setting1.dat"), "wb") as out:
                out.write(setting)
        if ini is not None:
            with open(os.path.join(home, "LUMIDOC.INI"), "w") as out:
                out.write(ini)
        if system is not None:
            shutil.copyfile(os.path.join(os.path.dirname(self.program), "SYSTEM.INI"),
                            os.path.join(home, "SYSTEM.INI"))
            with open(os.path.join(home, "SYSTEM.INI")) as source:
                text = source.read()
            with open(os.path.join(home, "SYSTEM.INI"), "w") as target:
                target.write(text.replace("LANGUAGE=HE", f"LANGUAGE={system}"))
        env = dict(os.environ, LUMIDOC_HOME=home, XDG_DOCUMENTS_DIR=pdf)
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        started = time.monotonic()
        try:
            done = subprocess.run([self.program] + arguments, capture_output=True, env=env, timeout=300,
                                  cwd=self.traces)
            status, stdout, stderr = done.returncode, done.stdout, done.stderr.decode(errors="replace")
        except subprocess.TimeoutExpired as expired:
            status, stdout, stderr = "timeout", expired.stdout or b"", (expired.stderr or b"").decode(errors="replace")
        took = time.monotonic() - started
        reports = [line for line in stdout.decode(errors="replace").splitlines() if line.endswith(".PDF")]
        first = stderr.strip().splitlines()[0] if stderr.strip() else ""
        self.log.write(f"{name}\t{status}\t{took:.1f}\t{len(reports)}\t{first[:200]}\n")
        self.log.flush()
        if status == "timeout" or (isinstance(status, int) and (status < 0 or status > 2)):
            self.faults.append(f"{name}: status {status}: {stderr[-400:]}")
        if expect_ok and status != 0:
            self.faults.append(f"{name}: status {status} where every file should report: {stderr[:600]}")
        if any(mark in stderr for mark in MARKS):
            self.faults.append(f"{name}: sanitizer report")
        with open(os.path.join(self.out, "batch-stderr.log"), "a") as log:
            log.write(f"==== {name}: status {status}\n{stderr}")
        return home, pdf, reports

    def page(self, reports, name):
        """The first page of the first report as PNG in OUT."""
        if reports and shutil.which("pdftoppm"):
            subprocess.run(["pdftoppm", "-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", reports[0],
                            os.path.join(self.out, "screens", name)], capture_output=True)


def main():
    program, traces, out = (os.path.abspath(argument) for argument in sys.argv[1:4])
    os.makedirs(os.path.join(out, "screens"), exist_ok=True)
    tour = Tour(program, traces, out)
    keyed = sorted(glob.glob(os.path.join(traces, "keyed", "*.SOR")))
    every = keyed + sorted(glob.glob(os.path.join(traces, "empty", "*.SOR"))) + \
        sorted(glob.glob(os.path.join(traces, "nokey", "*.SOR"))) + \
        sorted(glob.glob(os.path.join(traces, "tavo", "*.SOR"))) + \
        [os.path.join(traces, "SAMPLE.SOR"), os.path.join(traces, "SET.FGM")]
    saved = sorted(glob.glob(os.path.join(traces, "saved", "*")))
    foreign = sorted(glob.glob(os.path.join(traces, "foreign", "*.SOR")))
    started = time.monotonic()

    _, _, reports = tour.run("every trace, default preset", every)
    tour.page(reports, "batch-default")
    tour.run("the instrument's saved files", saved, expect_ok=False) if saved else None
    tour.run("other makers' traces as published", foreign, expect_ok=False)
    shaped_folder = os.path.join(traces, "shaped")
    shaped_traces.make(os.path.join(traces, "nokey"), shaped_folder)
    shaped = sorted(glob.glob(os.path.join(shaped_folder, "*.SOR")))
    tour.run("shaped traces", shaped) if shaped else None

    main_set = keyed + [os.path.join(traces, "SAMPLE.SOR"), os.path.join(traces, "SET.FGM")]
    all_on = dict(sections=bytes([1] * 11), eventColumns=bytes([1] * 8), sectionIorColumn=1)
    logo = os.path.join(traces, "LOGO.BMP")
    write_bmp(logo)
    presets = [
        ("every section", preset(**all_on)),
        ("two traces a page", preset(format=1, **all_on)),
        ("two traces, default sections", preset(format=1)),
        ("integrated", preset(integrateReports=1, integratedFileName=b"TOUR-ALL", **all_on)),
        ("integrated, two traces", preset(format=1, integrateReports=1, integratedFileName=b"TOUR-TWO", **all_on)),
        ("every option changed", preset(order=0, idPosition=0, sortOrder=1, useFileData=0, texts=b"TOUR 12",
                                        fiberType=2, currentDataFlag=1, useMakerLogo=0,
                                        logoPath=logo.encode(), **all_on)),
        ("order 2, id position 2", preset(order=2, idPosition=2, sortOrder=1, fiberType=1)),
        ("no section", preset(sections=bytes(11), eventColumns=bytes(8))),
    ]
    for name, setting in presets:
        _, _, reports = tour.run(f"preset: {name}", main_set, setting=setting)
        tour.page(reports, "batch-" + name.replace(" ", "-").replace(",", ""))
    # The fibre-surface pictures and their inspection results beside the
    # traces, one and two traces a page, with a JPEG logo.
    surfaces = companion_pictures(os.path.join(traces, "surface"), keyed)
    logo_jpg = os.path.join(traces, "LOGO.JPG")
    jpeg_logo = {"logoPath": logo_jpg.encode(), "useMakerLogo": 0} if write_jpg(logo, logo_jpg) else {}
    for name, setting in (("pictures", preset(**all_on, **jpeg_logo)),
                          ("pictures, two traces a page", preset(format=1, **all_on, **jpeg_logo)),
                          ("pictures, no link summary", preset(sections=bytes([1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1])))):
        _, _, reports = tour.run(f"preset: {name}", surfaces, setting=setting)
        tour.page(reports, "batch-" + name.replace(" ", "-").replace(",", ""))
    tour.run("preset 2 in use", keyed[:2], ini="[CONFIG]\nPRESET=2\n")
    for language in ("HJ", "HC", "HK"):
        _, _, reports = tour.run(f"language {language}", keyed[:2] + [os.path.join(traces, "SET.FGM")],
                                 system=language)
        tour.page(reports, f"batch-language-{language}")

    work = tempfile.mkdtemp(dir=tour.scratch)
    os.makedirs(os.path.join(work, "FOLDER.SOR"))
    with open(os.path.join(work, "TEXT.SOR"), "w") as text:
        text.write("not a trace\n")
    with open(keyed[0], "rb") as whole, open(os.path.join(work, "CUT.SOR"), "wb") as cut:
        cut.write(whole.read()[:400])
    os.makedirs(os.path.join(work, "B"))
    shutil.copyfile(keyed[0], os.path.join(work, "A.SOR"))
    shutil.copyfile(keyed[0], os.path.join(work, "B", "a.sor"))
    shutil.copyfile(keyed[1], os.path.join(work, "B", "A.SOR"))
    refusals = [os.path.join(work, name) for name in ("MISSING.SOR", "FOLDER.SOR", "TEXT.SOR", "CUT.SOR")]
    tour.run("refusals", refusals, expect_ok=False)
    tour.run("names that clash", [os.path.join(work, "A.SOR"), os.path.join(work, "B", "a.sor"),
                                  os.path.join(work, "B", "A.SOR")])
    tour.run("relative name", [os.path.relpath(keyed[0], traces)])
    tour.run("--help", ["--help"])
    tour.run("--version", ["--version"])
    tour.run("unknown option", ["--bogus"], expect_ok=False)
    tour.run("after --", ["--", keyed[0]])
    tour.run("missing PDF folder", keyed[:1], setting=preset(pdfFolder=b"/nonexistent/lumidoc-tour"),
             expect_ok=False)
    tour.run("no window without a display", [], expect_ok=False)
    shutil.rmtree(tour.scratch, ignore_errors=True)
    with open(os.path.join(out, "batch-faults.txt"), "w") as report:
        report.write("".join(fault + "\n" for fault in tour.faults))
    for fault in tour.faults:
        print("FAULT batch: " + fault[:300], file=sys.stderr)
    print(f"batch tour: {len(tour.faults)} faults in {time.monotonic() - started:.0f} s", file=sys.stderr)
    return 1 if tour.faults else 0


if __name__ == "__main__":
    sys.exit(main())
