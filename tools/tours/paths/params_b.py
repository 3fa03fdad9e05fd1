"""Paths through further settings-area bodies: the operation lock's two
modes (the light source's start lock and the measurement-mode change lock)
chosen in the Operation Lock settings, once the factory setup has given the
administrator PIN its default; a schedule measurement whose first trend
graph shows a point value; a multi-fibre project's name configuration; the
power meter's wavelength; the start menu chosen in System Setup."""

import os
import runpy

# The Schedule Measurement function with a fixed averaging duration.
SCHEDULE = runpy.run_path(os.path.join(os.path.dirname(os.path.abspath(__file__)), "params.py"))["SCHEDULE"]


def tap(x, y):
    """A touch on the screen at (x, y), given time to open what it opens."""
    return [f"REM:MOUS LEFT,DOWN,{x},{y}", f"REM:MOUS LEFT,UP,{x},{y}", "@sleep 0.7"]


def shot(name):
    """A screen picture, then the panel taken back."""
    return ["@sleep 1", f"@screen {name}", "@sleep 0.5", "KEYC F1", "@sleep 0.5"]


# The numeric pad a touched PIN entry opens: its digit keys and ENT.
PAD = {7: (470, 287), 8: (520, 287), 9: (570, 287), 4: (470, 346), 5: (520, 346), 6: (570, 346), 1: (470, 406),
       2: (520, 406), 3: (570, 406), 0: (470, 466)}
PAD_ENTER = (620, 436)
# The administrator PIN the factory setup restores.
FACTORY_PIN = "7259"
# The Operation Lock settings dialog's two lock values: the light source's
# start lock and the measurement-mode change lock.
START_LOCK, MODE_LOCK = (537, 151), (537, 184)
# System Setup's Start Menu value.
START_MENU = (520, 248)
# The power meter screen's Wavelength value.
PM_WAVELENGTH = (400, 289)


def typed(digits):
    return [step for digit in digits for step in tap(*PAD[int(digit)])]


def paths(tour):
    pressed = tour.pressed
    # System Setup (SETUP on the top menu, its panel taken back first):
    # Factory Setting, Setup executed; then Operation Lock Setup, the
    # administrator PIN typed on the numeric pad and SET: in the settings
    # each lock value opened and its next choice taken.
    system = ["MENU:FUNC TOP", *shot("path-lock-modes-local")] + pressed("SETUP") + ["@sleep 1"]
    factory = (system + tap(408, 543) + ["@sleep 1"] + tap(402, 280) + ["@sleep 2"] + tap(328, 340) +
               ["@sleep 5", "@screen path-lock-modes-factory-done"] + pressed("ESC") + ["@sleep 1"])
    admin = (system + tap(565, 444) + ["@sleep 1"] + tap(507, 208) + ["@sleep 1"] + typed(FACTORY_PIN) +
             tap(*PAD_ENTER) + ["@sleep 3", "@screen path-lock-modes-admin"] + tap(510, 252) +
             ["@sleep 2", "@screen path-lock-modes-settings"])
    modes = (tap(*START_LOCK) + ["@sleep 1"] + pressed("DOWN", "ENTER") +
             ["@sleep 2", "@screen path-lock-modes-start"] + tap(*MODE_LOCK) + ["@sleep 1"] +
             pressed("DOWN", "ENTER") + ["@sleep 2", "@screen path-lock-modes-mode"])
    # Display Item Setup (F4), its note closed, Display Item (F2): the first
    # trace's item (the second row) taken from the end of its list, a point
    # value; back to the trend graph (F5), the schedule started (F5,
    # confirmed) and left to take its first measurement at the next whole
    # minute.
    point = (SCHEDULE + pressed("F4") + ["@sleep 0.5"] + pressed("ENTER", "F2") + ["@sleep 0.5"] +
             pressed("DOWN", "ENTER") + ["@sleep 0.5"] + pressed(*["DOWN"] * 10) + pressed("ENTER") +
             ["@sleep 0.5", "@screen path-schedule-point-item"] + pressed("ESC") + ["@sleep 0.5"] +
             pressed("F5") + ["@sleep 1"] + pressed("F5") + ["@sleep 1"] + pressed("ENTER") +
             ["@sleep 75", "@screen path-schedule-point-measured"])
    # The Multi Fiber Project function (top menu, page 1, F2), its Project
    # Setup (SETUP): Name Configuration (the eighth row) opened and its next
    # choice taken.
    naming = (["MENU:FUNC TOP", "@sleep 1", "@top 1", "KEYC F2", "@sleep 2", "KEYC SETUP", "@sleep 1"] +
              pressed(*["DOWN"] * 7, "ENTER") + ["@sleep 0.5", "@screen path-project-naming-list"] +
              pressed("DOWN", "ENTER") + ["@sleep 1", "@screen path-project-naming-set"])
    # The power meter (its panel taken back with F1): the Wavelength value
    # tapped and the next wavelength taken.
    wavelength = (["MENU:FUNC PMETER", "@sleep 3", "KEYC F1", "@sleep 1"] + tap(*PM_WAVELENGTH) +
                  pressed("DOWN", "ENTER") + ["@sleep 1", "@screen path-pm-wavelength-set"])
    # System Setup: Start Menu's value opened and its next choice taken.
    start_menu = (system + tap(*START_MENU) + ["@sleep 1"] + pressed("DOWN", "ENTER") +
                  ["@sleep 1", "@screen path-start-menu-set"])
    return [("operation-lock-modes", factory + admin + modes), ("system-start-menu", start_menu),
            ("schedule-point-item", point), ("project-naming-rule", naming), ("pm-wavelength", wavelength)]
