"""Paths of the file accessors and exports: the remote file commands on a
folder tree (make, write, rename, delete, remove a folder with what it
holds), a file's size asked of the instrument's current folder, and a loaded
trace's event table and points exported as CSV; the top menu's configuration
file saved and loaded; a power meter CSV with readings loaded; the screen's
report with the judgement on in Polish, Russian and Turkish; a trace averaged
by count saved and listed with the file list's title lines; free markers
saved and loaded back; a print with the event list on the direct printer;
the overwrite questions; a schedule measurement's result file; the self test;
a multi-fibre project's file loaded from its file screen (with a power meter
reading and an end-face picture, and a damaged one), a new project with its
settings initialised, its pass/fail counters; a trace copied alone and marked
on the file screen; the firmware update run on the cursor's entry; the
project's second wavelength set."""
import os

DATA = "/INTERNAL/DATA"


def written(path, text):
    """A small file written through the remote file commands."""
    return [f'FILE:DIR:WRIT:NAME "{path}"', f"FILE:DIR:WRIT:EXEC #{len(str(len(text)))}{len(text)}{text}"]


# A power meter CSV with readings in every wavelength slot of its one fibre
# (dBm, mW and dB, continuous and modulated light, a date and time each).
PM_CSV = "\n".join([
    "Company,QUENTARA PHOTONIC MEASUREMENT SYSTEMS, INC.", "Model,KP551", "Function,PowerMeter", "Start No,1",
    "Tape No Type,off", "Number Of Fibers,1", "", "Data,Ver1.00",
    "Core,No,nm,Data,Unit,Modulation,Reference(dBm),Offset(dB),Date",
    "1,1,1310,-10.000,dBm,CW,-10.000,0.00,2026/12/17 08:00:00",
    "1,2,1550,0.100,mw,270Hz,-10.000,0.00,2026/12/17 08:00:10",
    "1,3,1625,-3.000,dB,1kHz,-10.000,0.00,2026/12/17 08:00:20", ""])


def config_and_pm_csv(tour):
    """The top menu's file save (the instrument's configuration file, type
    CFG) and its load; the power meter's CSV with readings loaded."""
    config = ["MENU:FUNC TOP", "@sleep 1", "FILE:TYPE?", "FILE:SAVE:ID 51", "FILE:SAVE:EXEC", "@sleep 1",
              'FILE:DIR:FILE:EXIST? "/INTERNAL/0051.CFG"', 'FILE:LOAD:EXEC "0051.CFG"', "@sleep 1"]
    pm_csv = written("/INTERNAL/PMREAD.CSV", PM_CSV) + \
        ["MENU:FUNC PMETER", "@sleep 2", "FILE:TYPE CSV_WAVE", 'FILE:LOAD:EXEC "PMREAD.CSV"', "@sleep 2",
         "@screen path-files-pm-csv", "FILE:TYPE SOR"]
    return config + pm_csv


def reports_in_languages(tour):
    """The screen's report (REPOrt:EXECute) of a loaded trace with the
    pass/fail judgement on, written in Polish, Russian and Turkish (the
    report fonts of their code pages)."""
    steps = ["@upload 1", tour.load_command(tour.TRACES[1]) if len(tour.TRACES) > 1 else "MENU:FUNC OTDR",
             "ANAL:FED ON", "REPO:SET:JUDG ON", "ANAL:EVEN?"]
    for region, language in (("HE", "POLISH"), ("HR", "RUSSIAN"), ("HE", "TURKEY")):
        steps += tour.in_region(region, language) + ["REPO:EXEC", "@sleep 3", "STAT:COND?"]
    return steps + tour.in_region("HE", "ENGLISH")


# A configuration file holding one setting: the file list shows each trace's
# title line.
TITLES_CFG = "[Header]\nCompany=QUENTARA\nModel=UNKNOWN_MODEL\n[Misc]\nFileListLabelDisplay=1\n"


def count_averaged_titles(tour):
    """A trace averaged by count (2^10) saved as SOR in the medium's top
    folder, then the file screen listing it with the title lines on (set by
    loading a configuration file in the top menu)."""
    return written("/INTERNAL/TITLES.CFG", TITLES_CFG) + \
        ["MENU:FUNC TOP", "@sleep 1", 'FILE:LOAD:EXEC "TITLES.CFG"', "@sleep 1",
         "MENU:FUNC OTDR", "ACQ:SETT DETAIL", "ACQ:AVER:TYPE TIMES", "ACQ:AVER:IND E2_10", "ACQ:AVER:STAR",
         "@sleep 6", "ACQ:AVER:STOP", "FILE:TYPE SOR", "FILE:SAVE:ID 71", "FILE:SAVE:EXEC", "@sleep 1",
         "@screen path-files-count-averaged", "@sleep 0.5"] + tour.pressed("F1", "FILE") + \
        ["@sleep 1", "@screen path-files-titles"] + tour.pressed("ESC") + ["ACQ:SETT SIMPLE"]


def free_markers_saved(tour):
    """A measured trace with its three free markers set at the cursor, saved
    as SOR (the markers' points kept in the file) and loaded back."""
    return ["MENU:FUNC OTDR", "ACQ:AVER:STAR", "@sleep 6", "ACQ:AVER:STOP", "ANAL:FMAR:SET:M1", "KEYC JOG_P10",
            "ANAL:FMAR:SET:M2", "KEYC JOG_P10", "ANAL:FMAR:SET:M3", "FILE:TYPE SOR", "FILE:SAVE:ID 72",
            "FILE:SAVE:EXEC", "@sleep 1", 'FILE:LOAD:EXEC "1310nm0072.SOR"', "@sleep 1",
            "@screen path-files-free-markers", "ANAL:FMAR:DEL"]


def print_with_event_list(tour):
    """A measured trace printed from the file screen's Print action on the
    direct (SEIKO) printer with the event list and the measured date on in
    its Print Setup: the title, panel and table pictures drawn on the print
    plane."""
    return ["MENU:FUNC OTDR", "PRIN:MAK SEIKO", "ACQ:AVER:STAR", "@sleep 6", "ACQ:AVER:STOP", "@sleep 1"] + \
        tour.pressed("F1", "FILE", "F1", *["DOWN"] * 9, "ENTER", "F2", "DOWN", "ENTER", "DOWN", "ENTER") + \
        ["@screen path-files-print-setup"] + tour.pressed("ESC") + ["@screen path-files-print-ready"] + \
        tour.pressed("F5") + ["@sleep 4", "@screen path-files-printed"] + \
        tour.pressed("ESC", "ESC")


def overwrite_and_report(tour):
    """A measured trace saved by command, then saved again under its name
    from the file screen (F5): the overwrite question answered OK. Then the
    file screen's Report action run, and again under the first report's
    number (its overwrite question answered OK too)."""
    return ["MENU:FUNC OTDR", "ACQ:AVER:STAR", "@sleep 6", "ACQ:AVER:STOP", "FILE:TYPE SOR", "FILE:SAVE:ID 91",
            "FILE:SAVE:EXEC", "@sleep 1", "FILE:SAVE:ID 91", "@sleep 1"] + tour.pressed("F1", "FILE", "F5") + \
        ["@sleep 1", "@screen path-files-overwrite"] + tour.pressed("ENTER") + ["@sleep 1"] + \
        tour.pressed("F1", "DOWN", "ENTER") + ["@sleep 1", "@screen path-files-report-action"] + \
        tour.pressed("F5") + ["@sleep 3", "@screen path-files-report-first"] + tour.pressed("ENTER") + \
        ["@sleep 3", "FILE:SAVE:ID 92", "@sleep 1"] + tour.pressed("F1", "FILE", "F5") + \
        ["@sleep 3", "@screen path-files-report-again"] + \
        tour.pressed("ENTER") + ["@sleep 3", "@screen path-files-report-overwritten"] + tour.pressed("ESC", "ESC")


def schedule_file(tour):
    """The schedule measurement (a fixed 10 s averaging, the top menu's
    page 1, F3) started, left to take its first measurement at the next whole
    minute, then stopped: the schedule's result file written."""
    return ["MENU:FUNC OTDR", "@sleep 1", "ACQ:SETT DETAIL", "ACQ:AVER:TYPE DURATION", "ACQ:AVER:TIME 10",
            "MENU:FUNC TOP", "@sleep 1", "@top 1"] + tour.pressed("F3") + ["@sleep 1"] + tour.pressed("F5") + \
        ["@sleep 1"] + tour.pressed("ENTER") + ["@sleep 75", "@screen path-files-schedule-measured"] + \
        tour.pressed("F5") + ["@sleep 1"] + tour.pressed("ENTER") + ["@sleep 2", "@screen path-files-schedule-stopped"]


def self_test(tour):
    """Product Information (the top menu's tile), its Self Test key (F5) and
    the dialog's Self Test button: the instrument's self test run."""
    return ["MENU:FUNC OTDR", "@sleep 1", "MENU:FUNC TOP", "@sleep 1", "@top 0", "REM:MOUS LEFT,DOWN,593,520",
            "REM:MOUS LEFT,UP,593,520", "@sleep 2"] + tour.pressed("F5") + ["@sleep 1", "@screen path-files-self-test"] + \
        tour.pressed("ENTER") + ["@sleep 3", "@screen path-files-self-tested"] + tour.pressed("ESC", "ESC")


def project_file_load(tour, above=0):
    """The project's file screen (FILE, its action Load) with the cursor on
    the project file DATA/MPJ/NewProject.MPJ, loaded (F5); `above`: the
    folders listed above DATA in the medium's top folder (newest first)."""
    return tour.pressed("FILE") + ["@sleep 1"] + tour.pressed("JOG_M10", *["JOG_P1"] * (above + 1), "ENTER") + \
        ["@sleep 1"] + \
        tour.pressed("JOG_P1", "ENTER") + ["@sleep 1"] + tour.pressed("JOG_P1", "JOG_P1") + ["@sleep 1"] + \
        tour.pressed("F5") + ["@sleep 4"]


def project_loaded(tour):
    """The multi-fibre project (top menu, page 1, F2) with its first fibre
    measured (its project file written in DATA/MPJ, the day's folder made
    above DATA), then loaded from the project's file screen."""
    return ["MENU:FUNC TOP", "@top 1"] + tour.pressed("F2") + ["@sleep 1"] + tour.pressed("AVERAGE") + \
        ["@sleep 15"] + project_file_load(tour, above=1) + ["@sleep 1", "@screen path-files-project-loaded"]


def project_readings(tour):
    """A fibre of the multi-fibre project given a power meter reading (its
    operate panel's power meter, Save) and an end-face picture (fibre
    inspection: still image, judged, saved, saved again over the first
    after the overwrite question), then the project file loaded
    back with both; then a damaged project file written beside it (the
    newest, listed first) and loaded (its read refused)."""
    pressed = tour.pressed
    cell = ["REM:MOUS LEFT,DOWN,363,177", "REM:MOUS LEFT,UP,363,177", "@sleep 1"]

    def look(name):
        return ["@sleep 1", f"@screen path-files-readings-{name}"]
    return ["MENU:FUNC TOP", "@top 1"] + pressed("F2") + ["@sleep 1.5"] + cell + pressed("RIGHT") + ["@sleep 2"] + \
        pressed("F4") + look("pm-saved") + pressed("F5") + ["@sleep 1"] + cell + pressed("LEFT") + ["@sleep 4"] + \
        look("probe") + pressed("F2") + ["@sleep 2"] + look("still") + pressed("F3") + ["@sleep 2"] + look("judged") + \
        pressed("ESC") + pressed("F4") + look("probe-saved") + pressed("F4") + look("probe-again") + \
        pressed("ENTER") + look("probe-replaced") + \
        pressed("F5") + look("back") + project_file_load(tour) + look("loaded") + \
        written("/INTERNAL/DATA/MPJ/BROKEN.MPJ", "QUENTARA MULTICORE PROJECT, cut short") + ["@sleep 1"] + \
        pressed("ESC") + project_file_load(tour) + look("broken")


def project_fresh(tour):
    """A new multi-fibre project named on the project menu's New Project
    keyboard and made with its settings initialised (the project's former
    records kept aside while the defaults are applied); then its setup's
    Tape No set to its first tape (the project saved with its core range)."""
    pressed = tour.pressed

    def look(name):
        return ["@sleep 1", f"@screen path-files-fresh-{name}"]
    return ["MENU:FUNC TOP", "@top 1"] + pressed("F2") + ["@sleep 1.5"] + pressed("F1") + look("keyboard") + \
        pressed("DOWN", "DOWN", "ENTER", "ENTER") + look("typed") + \
        pressed("DOWN", "DOWN", "DOWN", "RIGHT", "RIGHT", "RIGHT", "RIGHT", "ENTER") + look("asked") + \
        pressed("ENTER") + ["@sleep 2"] + look("made") + pressed("SETUP") + ["@sleep 1"] + pressed(*["DOWN"] * 5) + \
        pressed("ENTER", "DOWN", "ENTER") + ["@sleep 2"] + look("taped") + pressed("ESC", "ESC")


def file_copied_and_marked(tour):
    """The OTDR file screen by keys: the uploaded trace in DATA copied alone
    (Copy, the cursor on it, the destination IMAGE, OK), then in Delete
    its entry marked and unmarked by EXEC and the screen left."""
    pressed = tour.pressed

    def look(name):
        return ["@sleep 1", f"@screen path-files-copy-{name}"]

    def action(*steps):
        return pressed("F1", *steps, "ENTER") + ["@sleep 0.5"]
    loaded = [tour.load_command(tour.TRACES[0]), "@sleep 6"] + pressed("ESC") if tour.TRACES else \
        ["MENU:FUNC OTDR", "@sleep 1"]
    local = ["@sleep 1", "@screen path-files-copy-local", "@sleep 0.5", "KEYC F1", "@sleep 0.5"]
    return ["@sleep 1.2", "@upload 0"] + loaded + local + pressed("FILE") + ["@sleep 1"] + \
        action("DOWN", "DOWN", "DOWN", "DOWN") + pressed("JOG_M10", "JOG_P1", "ENTER") + look("data") + \
        pressed("JOG_P1") + look("source") + pressed("F5") + look("dest") + \
        pressed("JOG_M10", "JOG_P1", "JOG_P1") + look("dest-cursor") + pressed("ENTER", "F5") + look("ask") + \
        pressed("LEFT", "ENTER") + look("copied") + pressed("ESC") + action("UP") + look("delete") + \
        pressed("ENTER") + look("marked") + pressed("ENTER") + look("unmarked") + pressed("ESC")


def update_from_file(tour):
    """Product Information (the top menu's tile), Firmware Update (F2): the
    cursor in DATA (its list shows update files alone), Execute (F5) and the
    question's Execute: the entry under the cursor is refused as an update."""
    pressed = tour.pressed

    def look(name):
        return ["@sleep 1", f"@screen path-files-update-{name}"]
    return ["@upload 0", "MENU:FUNC OTDR", "@sleep 1", "MENU:FUNC TOP", "@sleep 1", "@top 0",
            "REM:MOUS LEFT,DOWN,593,520", "REM:MOUS LEFT,UP,593,520", "@sleep 2"] + pressed("F2") + look("list") + \
        pressed("JOG_M10", "JOG_P1", "ENTER") + ["@sleep 1"] + pressed("JOG_P1") + look("cursor") + pressed("F5") + \
        look("ask") + pressed("ENTER") + ["@sleep 3"] + look("refused") + pressed("ESC", "ESC")


def project_judgement(tour):
    """The multi-fibre project's Analysis Setup: Pass Fail Judgement opened
    and its Display turned on, so that the project screen counts its
    passed, failed and unjudged fibres."""
    pressed = tour.pressed
    return ["MENU:FUNC TOP", "@top 1"] + pressed("F2") + ["@sleep 1.5"] + pressed("SETUP") + ["@sleep 1"] + \
        pressed("F3") + ["@sleep 1"] + pressed(*["DOWN"] * 7, "ENTER") + ["@sleep 1"] + pressed("ENTER") + \
        ["@sleep 1", "@screen path-files-project-judged"] + pressed("ESC", "ESC", "ESC") + \
        ["@sleep 1", "@screen path-files-project-counted"]


def project_second_wavelength(tour):
    """The multi-fibre project's Meas Setup: Wavelength 2 set from Off to a
    wavelength (every fibre's second trace takes the first one's settings)."""
    pressed = tour.pressed
    return ["MENU:FUNC TOP", "@top 1"] + pressed("F2") + ["@sleep 1.5"] + pressed("SETUP") + ["@sleep 1"] + \
        pressed("F2") + ["@sleep 1"] + pressed("DOWN", "ENTER") + ["@sleep 1", "@screen path-files-project-wl2-list"] + \
        pressed("UP", "ENTER") + ["@sleep 2", "@screen path-files-project-wl2"] + pressed("ESC", "ESC")


def project_check_mark_deleted(tour):
    """The multi-fibre project (top menu, page 1, F2) with its first fibre
    measured, then its Delete Check Mark key (F4) answered with OK (left of
    Cancel, which has the focus): the fibre's trace files are deleted and
    its results cleared."""
    return ["MENU:FUNC TOP", "@top 1"] + tour.pressed("F2") + ["@sleep 1.5"] + tour.pressed("AVERAGE") + \
        ["@sleep 15"] + tour.pressed("F4") + ["@sleep 1", "@screen path-project-delete-mark"] + \
        tour.pressed("LEFT", "ENTER") + ["@sleep 2", "@screen path-project-mark-deleted"] + tour.pressed("ESC")


def paths(tour):
    trace = os.path.basename(tour.TRACES[0]) if tour.TRACES else "TRACE.SOR"
    tree = [f'FILE:DIR:MDIR "{DATA}/TOURF"', f'FILE:DIR:MDIR "{DATA}/TOURF/SUB"'] + \
        written(f"{DATA}/TOURF/A.TXT", "first") + written(f"{DATA}/TOURF/SUB/B.TXT", "second") + \
        written(f"{DATA}/TOURF/SUB/C.TXT", "third")
    # A file renamed and deleted, the folder renamed, then removed with
    # what it holds (its sub-folder and files).
    remote = tree + [f'FILE:DIR:REN "{DATA}/TOURF/A.TXT","D.TXT"', f'FILE:DIR:FILE:EXIST? "{DATA}/TOURF/D.TXT"',
                     f'FILE:DIR:DEL "{DATA}/TOURF/D.TXT"', f'FILE:DIR:REN "{DATA}/TOURF","TOURG"',
                     f'FILE:DIR:EXIS? "{DATA}/TOURG/SUB"', f'FILE:DIR:RMD "{DATA}/TOURG"',
                     f'FILE:DIR:EXIS? "{DATA}/TOURG"']
    # The size of a trace in the instrument's current folder.
    size = ["@upload 0", tour.load_command(tour.TRACES[0]) if tour.TRACES else "MENU:FUNC OTDR",
            f'FILE:FILE:NAME "{trace}"', "FILE:FILE:SIZE?", 'FILE:FILE:NAME "NONE.SOR"', "FILE:FILE:SIZE?"]
    # A loaded trace's event table exported as CSV (the jobs save it before
    # any trace has events).
    csv_event = ["@upload 1", tour.load_command(tour.TRACES[1]) if len(tour.TRACES) > 1 else "MENU:FUNC OTDR",
                 "ANAL:EVEN?", "FILE:TYPE CSV_EVENT", "FILE:SAVE:ID 187", "FILE:SAVE:EXEC", "@sleep 1",
                 "FILE:TYPE CSV_WAVE", "FILE:SAVE:ID 188", "FILE:SAVE:EXEC", "@sleep 1", "FILE:TYPE SOR"]
    return [("files-remote", remote + size), ("files-csv-event", csv_event),
            ("files-config-pm-csv", config_and_pm_csv(tour)),
            ("files-report-languages", reports_in_languages(tour)),
            ("files-count-averaged-titles", count_averaged_titles(tour)),
            ("files-free-markers", free_markers_saved(tour)),
            ("files-print-event-list", print_with_event_list(tour)),
            ("files-overwrite-report", overwrite_and_report(tour)),
            ("files-schedule-file", schedule_file(tour)),
            ("files-self-test", self_test(tour)),
            ("files-project-load", project_loaded(tour)),
            ("files-project-readings", project_readings(tour)),
            ("files-project-fresh", project_fresh(tour)), ("files-project-judgement", project_judgement(tour)), 
            ("files-project-wavelength-2", project_second_wavelength(tour)),
            ("files-update-from-file", update_from_file(tour)),
            ("files-copy-marked", file_copied_and_marked(tour)),
            ("files-project-check-mark-deleted", project_check_mark_deleted(tour))]
