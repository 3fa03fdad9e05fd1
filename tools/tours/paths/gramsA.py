"""Paths of the setting, sequence and notice grams: the settings a user sets
by command in the function that accepts them (the command sweep asks them
wherever it happens to stand, where the guard refuses them), and the key
walks of the screens that reach the rest."""
import os
import runpy

# Each setting with every word it takes, its query after.
MISC_WORDS = [
    ("MISC:ALAR", ["ON", "OFF"]),
    ("MISC:BACK", ["ON", "OFF"]),
    ("MISC:BRIG:AC", ["DARK", "BRIGHT", "NORMAL"]),
    ("MISC:BRIG:BATT", ["DARK", "BRIGHT", "NORMAL"]),
    ("MISC:POW:BATT", ["A1MIN", "A30MIN", "OFF"]),
    ("MISC:TOUC", ["ON", "OFF"]),
    ("MISC:DATE:MODE", ["TYPE1", "TYPE2", "TYPE3", "OFF", "TYPE1"]),
]
# The date entered field by field and set.
MISC_DATE = ["MISC:DATE:YEAR 2030", "MISC:DATE:MONT 6", "MISC:DATE:DAY 15", "MISC:DATE:HOUR 12",
             "MISC:DATE:MIN 30", "MISC:DATE:SEC 10", "MISC:DATE:SET", "MISC:DATE:GET?", "MISC?"]

PMETER_WORDS = [
    ("PMET:AVER:TIM", ["T10", "T50", "T100", "T1"]),
    ("PMET:MAXM:STAT", ["ON", "OFF"]),
    ("PMET:MOD", ["MOD_270HZ", "MOD_1KHZ", "MOD_2KHZ", "MOD_CW"]),
    ("PMET:LINK:STAT", ["ON", "OFF"]),
    ("PMET:UNIT", ["DB", "W", "DBM"]),
    ("PMET:OFFS", ["1.5", "0"]),
    ("PMET:REF", ["-10.0", "-3.0"]),
    ("PMET:THR:LOW", ["-30.0", "-28.0"]),
    ("PMET:THR:UPP", ["-4.0", "-5.0"]),
    ("PMET:WAV:DET", ["1550E-09", "1310E-09"]),
]
PMETER_RUNS = ["PMET:MAXM:STAT ON", "@sleep 2", "PMET:MAXM:MAX?", "PMET:MAXM:MIN?", "PMET:MAXM:STAT OFF",
               "PMET:DREF", "PMET:ZER", "@sleep 2", "PMET:MEAS:DATA?", "PMET?"]
PON_WORDS = [
    ("PON:AVER:TIM", ["T10", "T1"]),
    ("PON:UNIT", ["DB", "W", "DBM"]),
    ("PON:DIR", ["ONU2OLT", "OLT2ONU"]),
]

PMON_WORDS = [
    ("PMON:UNIT", ["DB", "W", "DBM"]),
    ("PMON:OFFS", ["1.0", "0"]),
    ("PMON:REF", ["-20.0", "-30.0"]),
    ("PMON:THR:LOW", ["-45.0", "-50.0"]),
    ("PMON:THR:UPP", ["-6.0", "-5.0"]),
    ("PMON:WAV", ["1550E-09", "1310E-09"]),
]
PMON_RUNS = ["PMON:DREF", "PMON:ZER", "@sleep 2", "PMON:MAX?", "PMON:MIN?", "PMON?"]


def settings(words):
    steps = []
    for header, values in words:
        steps += [f"{header} {value}" for value in values] + [f"{header}?"]
    return steps


def paths(tour):
    return [
        # The MISC group answers in the OTDR function alone.
        ("gramsA-misc", ["MENU:FUNC OTDR", "@sleep 1"] + settings(MISC_WORDS) + MISC_DATE +
         ["@screen gramsA-misc"]),
        # The power meter's settings and runs in its own function, the PON
        # meter's beside them.
        ("gramsA-pmeter", ["MENU:FUNC PMETER", "@sleep 2"] + settings(PMETER_WORDS) + PMETER_RUNS +
         settings(PON_WORDS) + ["@screen gramsA-pmeter"]),
        # The OTDR's power monitor (OPC function).
        ("gramsA-pmon", ["MENU:FUNC OPC", "@sleep 2"] + settings(PMON_WORDS) + PMON_RUNS +
         ["@screen gramsA-pmon"]),
        ("gramsA-schedule", schedule(tour)),
        ("gramsA-pm-setup", pm_setup(tour)),
        ("gramsA-multi-wavelength", multi_wavelength(tour)),
        ("gramsA-pon-judge", pon_judge()),
        ("gramsA-work-notice", work_notice(tour)),
        ("gramsA-event-edit", event_edit(tour)),
        ("gramsA-range-shift", range_shift(tour)),
        ("gramsA-pon-splitters", pon_splitters(tour)),
        ("gramsA-log-display", log_display(tour)),
        ("gramsA-cursor-distance", cursor_distance(tour)),
        ("gramsA-project-units", project_units(tour)),
        ("gramsA-otdr-display-setup", otdr_display_setup(tour)),
        ("gramsA-slot-load", slot_load(tour)),
        ("gramsA-two-way-knob", two_way_knob(tour)),
        ("gramsA-probe-judge", probe_judge(tour)),
        ("gramsA-start-menu", start_menu(tour)),
        ("gramsA-project-naming", project_naming(tour)),
    ]


# A number entry of a setup list opened, raised one step and taken.
ENTRY = ["ENTER", "UP", "ENTER"]


def schedule(tour):
    """The schedule measurement (its top menu tile, tapped): its setup's
    interval, duration and start time entered, the defaults restored, then a
    run started on an averaging duration, its logging display (start and
    end times) shown, and the run stopped."""
    return ["MENU:FUNC OTDR", "@sleep 2", "ACQ:SETT DETAIL", "ACQ:AVER:TYPE DURATION", "@sleep 1", "ACQ:AVER:TIME 5",
            "MENU:FUNC TOP", "@sleep 1", "@top 0", "REM:MOUS LEFT,DOWN,86,381", "REM:MOUS LEFT,UP,86,381", "@sleep 1"] + \
        tour.pressed("SETUP") + ["@sleep 1"] + tour.pressed("F1") + ["@sleep 1"] + \
        tour.pressed(*ENTRY, "DOWN", *ENTRY, "DOWN", "DOWN", "ENTER", "DOWN", *ENTRY) + \
        tour.pressed("DOWN", *ENTRY, "DOWN", *ENTRY, "DOWN", *ENTRY, "DOWN", *ENTRY) + \
        ["@screen gramsA-schedule-start-time"] + tour.pressed("DOWN", "ENTER") + ["@sleep 1"] + tour.pressed("ESC") + \
        ["@sleep 1"] + tour.pressed("F5", "ENTER") + ["@sleep 30", "@screen gramsA-schedule-running"] + \
        tour.pressed("F1") + ["@sleep 2", "@screen gramsA-schedule-logging"] + tour.pressed("F1") + \
        tour.pressed("F5") + ["@sleep 1"] + tour.pressed("ENTER") + ["@sleep 2", "@screen gramsA-schedule-stopped"]


def pm_setup(tour):
    """The power meter's setup (Local taken, SETUP): the logging interval
    picked and its count entered, the save data's start number, tape type
    and count of tapes."""
    return ["MENU:FUNC PMETER", "@sleep 2"] + tour.pressed("F1", "SETUP") + ["@sleep 1"] + \
        tour.pressed("F3", "ENTER", "DOWN", "ENTER", "DOWN", *ENTRY) + ["@screen gramsA-pm-logging-setup"] + \
        tour.pressed("F2", *ENTRY, "DOWN", "ENTER", "DOWN", "ENTER", "DOWN", *ENTRY) + \
        ["@screen gramsA-pm-save-setup"] + tour.pressed("ESC")


def multi_wavelength(tour):
    """The OTDR's multi-wavelength setting with a second wavelength chosen in
    the measurement setup: the second wavelength's index of refraction and
    backscatter level entered in the analysis setup, the pass/fail
    judgement's loss thresholds of the second wavelength, and the OTDR setup
    page."""
    return ["MENU:FUNC OTDR", "@sleep 2", "ACQ:SETT MULTI", "ANAL:FED ON"] + tour.pressed("F1", "SETUP") + \
        ["@sleep 1"] + tour.pressed("DOWN", "ENTER", "UP", "ENTER") + ["@sleep 1"] + \
        tour.pressed("F3", "DOWN", *ENTRY, "DOWN", "DOWN", *ENTRY) + ["@screen gramsA-second-wavelength"] + \
        tour.pressed(*["DOWN"] * 6, "ENTER") + ["@sleep 2"] + tour.pressed(*["DOWN"] * 6, *ENTRY, "DOWN", "DOWN", *ENTRY) + \
        tour.pressed("DOWN", "ENTER", "DOWN", "ENTER") + ["@sleep 1", "@screen gramsA-pass-fail"] + \
        tour.pressed("ESC", "ESC") + ["@sleep 1"] + tour.pressed("F4") + ["@sleep 1", "@screen gramsA-otdr-setup"] + \
        tour.pressed("ESC") + ["ANAL:FED OFF", "ACQ:SETT SIMPLE"]


def pon_judge():
    """The PON meter's pass/fail of each channel in the power meter function:
    1310 nm answers in the upstream direction, 1490 and 1550 nm in the
    downstream one."""
    steps = ["MENU:FUNC PMETER", "@sleep 2"]
    for direction in ("OLT2ONU", "ONU2OLT"):
        steps += [f"PON:DIR {direction}", "PON:DIR?", "@sleep 1"]
        steps += [f"PON:{channel}:THR:JUDG?" for channel in ("M1310", "M1490", "M1550")]
    return steps


def work_notice(tour):
    """The OTDR menu's Advanced Measurement key (its page 3, shown with two
    wavelengths measured): the work completion notice dialog, its
    notification switched on and its confirmation list set to each check."""
    return ["MENU:FUNC OTDR", "@sleep 2", "ACQ:SETT MULTI"] + tour.pressed("F1", "SETUP") + ["@sleep 1"] + \
        tour.pressed("DOWN", "ENTER", "UP", "ENTER") + ["@sleep 1"] + tour.pressed("ESC", "MENU", "F1") + ["@sleep 1", "@screen gramsA-wn-1"] + \
        tour.pressed("F5") + ["@screen gramsA-wn-2"] + tour.pressed("F2", "F1") + ["@sleep 1", "@screen gramsA-wn-3"] + \
        tour.pressed("ENTER") + ["@screen gramsA-wn-4"] + tour.pressed("DOWN", "DOWN", "DOWN") + \
        ["@screen gramsA-wn-5"] + tour.pressed("ENTER") + ["@screen gramsA-wn-6"] + tour.pressed("DOWN", "ENTER") + \
        ["@sleep 1", "@screen gramsA-wn-7"] + tour.pressed("ESC", "ESC")



def event_edit(tour):
    """The Event Analysis view of a loaded trace: its Event Edit keys with the
    knob turned to the cursor and the cursor moved off the events (Insert
    Event shown), the event fix turned to append and back (the list's new
    mark column), the Trace+Summary view (the failed event count), then the
    List view's page: List Edit (the current event's distance entered) and
    the event note keyboard."""
    return ["@upload 0", tour.load_command(tour.TRACES[0]), "@sleep 6"] + tour.pressed("ESC") + \
        ["@sleep 1", "@screen gramsA-ea-0"] + tour.pressed("F1", "F2") + ["@sleep 1", "@screen gramsA-ea-1"] + \
        tour.pressed("F3", "F5") + ["@screen gramsA-ea-2"] + tour.pressed("JOG_P10", "JOG_P10", "JOG_P10") + \
        ["@screen gramsA-ea-3"] + tour.pressed("F4", "DOWN", "ENTER") + ["@sleep 1", "@screen gramsA-ea-3b"] + \
        tour.pressed("F4", "UP", "ENTER", "ESC", "F1", "DOWN", "ENTER") + ["@sleep 1", "@screen gramsA-ea-4"] + \
        tour.pressed("F1", "DOWN", "ENTER") + ["@sleep 1", "@screen gramsA-ea-5"] + tour.pressed("F2") + \
        ["@screen gramsA-ea-6"] + tour.pressed("ENTER", "UP", "ENTER") + ["@sleep 1", "@screen gramsA-ea-6b"] + \
        tour.pressed("ESC", "F3") + ["@screen gramsA-ea-7"] + tour.pressed("ESC", "ESC")


def range_shift(tour):
    """The real-time measurement's second key page: Meas. Range Change and
    its keys shifting the measured range right and left."""
    return ["MENU:FUNC OTDR", "@sleep 1"] + tour.pressed("F1", "REALTIME") + ["@sleep 2"] + tour.pressed("F5") + \
        ["@screen gramsA-rs-1"] + tour.pressed("F4") + ["@screen gramsA-rs-2"] + tour.pressed("F3") + ["@sleep 1"] + \
        tour.pressed("F4") + ["@sleep 1", "@screen gramsA-rs-3"] + tour.pressed("ESC", "REALTIME") + ["@sleep 1"]


def pon_splitters(tour):
    """The PON measurement setup with two splitter stages: the second
    stage's split ratio (tapped under the second splitter) set to the next
    ratio."""
    return ["MENU:FUNC OTDR", "@sleep 1"] + tour.pressed("F1", "SETUP", "F1", "F3") + ["@sleep 1"] + \
        tour.pressed("ENTER", "DOWN", "ENTER") + ["@screen gramsA-pon-stages", "REM:MOUS LEFT,DOWN,470,224",
                                                   "@sleep 0.3", "REM:MOUS LEFT,UP,470,224", "@sleep 1",
                                                   "@screen gramsA-pon-ratio"] + \
        tour.pressed("DOWN", "ENTER") + ["@sleep 1", "@screen gramsA-pon-ratio-set"] + tour.pressed("ESC", "ESC")


def log_display(tour):
    """The power meter's logging view: the graph tapped, the selected cursor
    moved there."""
    return ["MENU:FUNC PMETER", "@sleep 3"] + tour.pressed("F1", "F5", "F1") + ["@screen gramsA-log-0"] + \
        ["REM:MOUS LEFT,DOWN,300,250", "@sleep 0.3", "REM:MOUS LEFT,UP,300,250", "@sleep 1",
         "@screen gramsA-log-1"] + tour.pressed("ESC", "ESC")


def cursor_distance(tour):
    """A loaded trace's cursor placed by distance (ANAL:CURS:DIST) and read
    back."""
    return ["@upload 0", tour.load_command(tour.TRACES[0]), "@sleep 6", "ANAL:CURS:DIST 12.5", "ANAL:CURS:DIST?",
            "ANAL:CURS:DIST 30", "ANAL:CURS:DIST?", "@sleep 1", "@screen gramsA-cursor-distance"]


def project_units(tour):
    """The multi-fibre project's setup (top menu tile): the count of cores per
    unit, editable with tape type 0, set to its next value."""
    return ["MENU:FUNC TOP", "@top 1"] + tour.pressed("F2") + ["@sleep 2", "@screen gramsA-prj-0"] + \
        tour.pressed("SETUP") + ["@sleep 1", "@screen gramsA-prj-1"] + tour.pressed(*["DOWN"] * 6) + \
        ["@screen gramsA-prj-2"] + tour.pressed("ENTER", "DOWN", "ENTER") + ["@sleep 1", "@screen gramsA-prj-3"] + \
        tour.pressed("ESC", "ESC")


def otdr_display_setup(tour):
    """The OTDR setup page: Marker Info. and Label Display switched on, the
    file list's display contents changed; then a labelled trace loaded and
    its Event Analysis view shown, with the event marker edit keys."""
    return ["MENU:FUNC OTDR", "@sleep 1"] + tour.pressed("F1", "SETUP", "F4") + ["@sleep 1"] + \
        tour.pressed(*["DOWN"] * 5, "ENTER", *["DOWN"] * 5, "ENTER", "DOWN", "ENTER", "DOWN", "ENTER") + \
        ["@sleep 1", "@screen gramsA-disp-0"] + tour.pressed("ESC", "ESC") + \
        ["@upload 0", tour.load_command(tour.TRACES[0]), "@sleep 6", 'LAB:LAB "ROUTE 7"'] + tour.pressed("ESC") + \
        ["@sleep 1"] + tour.pressed("F1", "F2") + ["@sleep 1", "@screen gramsA-disp-1"] + tour.pressed("F3", "F3") + \
        ["@sleep 1", "@screen gramsA-disp-2"] + tour.pressed("F1", "F2") + ["@sleep 1", "@screen gramsA-disp-3"] + \
        tour.pressed("ESC", "ESC", "ESC")


def loaded_local(tour):
    """A trace loaded, its information notice closed and the panel taken
    back from the remote control."""
    return ["@upload 0", tour.load_command(tour.TRACES[0]), "@sleep 8"] + tour.pressed("ESC") + ["@sleep 1"] + \
        tour.pressed("F1") + ["@sleep 1"]


def slot_load(tour):
    """The multi-trace view of a loaded trace (Advanced Analysis, Multi
    Trace): the second slot's load keys, the DATA folder opened, a second
    trace picked and loaded into the slot; the load ends with the file
    task's trace-loaded notice. The empty IMAGE folder is removed first, so
    DATA is the drive's only folder (the two are listed in no fixed order)."""
    return ["@upload 1", 'FILE:DIR:RMD "/INTERNAL/IMAGE"'] + loaded_local(tour) + tour.pressed("F4") + ["@sleep 1"] + tour.pressed("F1") + \
        ["@sleep 1"] + tour.pressed("F2") + ["@sleep 1"] + tour.pressed("F1") + ["@sleep 3", "@screen gramsA-slot-open"] + \
        tour.pressed("JOG_P1", "ENTER") + ["@sleep 2", "@screen gramsA-slot-folder"] + tour.pressed("JOG_P1") + \
        ["@sleep 2", "@screen gramsA-slot-list"] + tour.pressed("F5") + ["@sleep 4", "@screen gramsA-slot-loaded"] + \
        tour.pressed("ESC", "ESC")


def two_way_knob(tour):
    """One measurement saved twice, both chosen with the two-way trace keys
    and merged (as in the engines group's two-way path, with the drive's
    DATA folder alone); in the two-way analysis keys the knob and the arrows
    step the merged list's current event, then the knob is switched to the
    cursor and turned."""
    engines = runpy.run_path(os.path.join(os.path.dirname(os.path.abspath(__file__)), "engines.py"))
    choose = engines["choose_file"](tour)
    return ['FILE:DIR:RMD "/INTERNAL/IMAGE"'] + engines["MEASURE"] + engines["SAVED_TWICE"] + \
        tour.pressed("F1", "F4", "F2") + tour.pressed("F1") + ["@sleep 1"] + choose + tour.pressed("F5") + \
        ["@sleep 2"] + tour.pressed("F2") + ["@sleep 1"] + choose + tour.pressed("DOWN", "F5") + ["@sleep 2"] + \
        tour.pressed("F5") + ["@sleep 2", "@screen gramsA-two-way-merged"] + \
        tour.pressed("JOG_P1", "JOG_M1", "UP", "DOWN") + ["@sleep 1", "@screen gramsA-two-way-event-knob"] + \
        tour.pressed("F5", "JOG_P1", "JOG_M1") + ["@sleep 1", "@screen gramsA-two-way-cursor-knob"] + \
        tour.pressed("F5", "ESC", "ESC", "ESC")


def probe_judge(tour):
    """The fibre probe (top menu, page 4, F1): a still picture taken and
    judged (a key pressed over the picture stops the probe), then left."""
    return ["MENU:FUNC TOP", "@top 4"] + tour.pressed("F1") + ["@sleep 3"] + tour.pressed("F2") + \
        ["@sleep 3", "@screen gramsA-probe-still"] + tour.pressed("F3") + ["@sleep 5", "@screen gramsA-probe-judged"] + \
        tour.pressed("ESC", "ESC")


def start_menu(tour):
    """The system setup (OTDR, SETUP, F5): its Start Menu row (the fourth)
    turned to the next item and back."""
    return ["MENU:FUNC OTDR"] + tour.pressed("F1") + ["@sleep 1"] + tour.pressed("SETUP") + ["@sleep 1"] + \
        tour.pressed("F5") + ["@sleep 1"] + tour.pressed("DOWN", "DOWN", "DOWN", "ENTER", "DOWN", "ENTER") + \
        ["@sleep 1", "@screen gramsA-start-menu"] + tour.pressed("ENTER", "UP", "ENTER") + ["@sleep 1"] + \
        tour.pressed("ESC", "ESC")


def project_naming(tour):
    """The multi-fibre project's setup (top menu tile): its Name
    Configuration row (the eighth) turned to its next rule."""
    return ["MENU:FUNC TOP", "@top 1"] + tour.pressed("F2") + ["@sleep 2"] + tour.pressed("SETUP") + ["@sleep 1"] + \
        tour.pressed(*["DOWN"] * 7, "ENTER", "DOWN", "ENTER") + ["@sleep 1", "@screen gramsA-prj-naming"] + \
        tour.pressed("ESC", "ESC")

