"""Paths into the acquisition engine's data buffer and the file list: the
long-span trace of a module of type 4 built with the noise dither of its
calibration, and a trace renamed in the file menu's list."""


def noise_dither(tour):
    """A 512 km, 20 us measurement on a unit of module type 4 with the
    calibration's noise correction on: its divisions are converted with the
    noise dither, then the finished trace is built again as the noise state
    is set once more (each setting set back)."""
    return ["CAL:OTDR:MOD:TYPE TYPE_15A_0", "CAL:OTDR:NOI:STAT ON", "CAL:OTDR:NOI:STAT?", "MENU:FUNC OTDR",
            "ACQ:SETT DETAIL", "ACQ:AVER:MODE HIREFLECTION", "ACQ:DRAN 512000", "ACQ:PWID 20000E-09",
            "ACQ:AVER:TYPE DURATION", "ACQ:AVER:TIME 10", "ACQ:AVER:STAR", "@sleep 16", "@screen path-noise-dither",
            "CAL:OTDR:NOI:STAT ON", "@sleep 2", "ACQ:AVER:STOP", "CAL:OTDR:NOI:STAT OFF", "ACQ:DRAN AUTO",
            "ACQ:PWID AUTO", "ACQ:SETT SIMPLE", "CAL:OTDR:MOD:TYPE TYPE_12A_0"]


def tap(x, y):
    """A touch: the pointer pressed and let go at one point."""
    return [f"REM:MOUS LEFT,DOWN,{x},{y}", "@sleep 0.3", f"REM:MOUS LEFT,UP,{x},{y}", "@sleep 0.5"]


def file_rename(tour):
    """A loaded trace renamed in the file menu (FILE, Action Rename): the
    DATA folder opened, the cursor on the trace, a letter added on the
    keyboard (Z) and its Enter tapped; the list shows the new name."""
    # The list of operations starts on the current one: taken to its top
    # (Save), then down to Rename.
    rename = tour.pressed("F1", *["UP"] * 13, *["DOWN"] * 5, "ENTER") + ["@sleep 0.5"]
    # Local (F1) first: the load leaves the panel under remote control.
    return ["@upload 0", tour.load_command(tour.TRACES[0]), "@sleep 2"] + tour.pressed("F1", "FILE") + \
        ["@sleep 1"] + rename + tour.pressed("DOWN", "ENTER") + ["@sleep 1"] + tour.pressed("DOWN") + ["@sleep 0.5"] + \
        tour.pressed("F5") + ["@sleep 1"] + tap(125, 432) + tap(695, 498) + \
        ["@sleep 1.5", "@screen path-file-renamed", 'FILE:DIR:LLIS? "/INTERNAL/DATA"'] + tour.pressed("ESC", "ESC")


def paths(tour):
    return [("engines-b-noise-dither", noise_dither(tour)),
            ("engines-b-file-rename", file_rename(tour))]
