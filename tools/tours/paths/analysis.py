"""Paths into the acquisition filter and the event search: the filter
adjustment and the two-pass (mura) filter switched on in the OTDR menu's
Adjustment dialog, the median length set by command, then averaged
measurements with a short pulse on fine sampling and a long pulse, so the
epsilon filter takes its two-pass window and the median stage its
three-point form; the automatic range with the splitter search, whose
extrema search evaluates the far end by its steep sections; a report
written in Arabic, whose code page has no report font of its own."""


def tap(x, y):
    """A finger put down and lifted at one point of the screen."""
    return [f"REM:MOUS LEFT,DOWN,{x},{y}", "@sleep 0.3", f"REM:MOUS LEFT,UP,{x},{y}", "@sleep 0.5"]


# A command shows the remote panel over the soft keys; a picture makes sure
# it is drawn, then F1 (Local) takes it back.
LOCAL = ["@sleep 1", "@screen path-analysis-local", "@sleep 0.5", "KEYC F1", "@sleep 0.5"]


def measured(pulse, distance_range, sampling):
    """A short averaged measurement with the given pulse, range and sampling."""
    return ["MENU:FUNC OTDR", "ACQ:SETT DETAIL", "ACQ:WAV 1550E-09", f"ACQ:DRAN {distance_range}", f"ACQ:PWID {pulse}",
            f"ACQ:SMP:DATA {sampling}", "ACQ:AVER:TYPE DURATION", "ACQ:AVER:TIME 5", "ACQ:AVER:STAR", "@sleep 9",
            "STAT:COND?", "ACQ:AVER:STOP", "@sleep 1"]


def paths(tour):
    pressed = tour.pressed
    # The Adjustment dialog (OTDR menu, F5): its page tabs tapped up to
    # page 6, where the mura filter switch is turned on.
    pages = []
    for x in (398, 454, 510, 566, 622):
        pages += tap(x, 50) + ["@sleep 0.7"]
    mura_on = ["MENU:FUNC OTDR", "@sleep 1", *LOCAL] + pressed("F5") + \
        ["@sleep 1", "@screen path-filter-adjust"] + pages + tap(613, 157) + \
        ["@sleep 0.5", "@screen path-filter-mura-on"] + pressed("ESC")
    # The filter adjustment (service mode) on and a median length of 2.
    service = ["CAL:OTDR:FILT:STAT ON", "CAL:OTDR:FILT:MED 2"]
    two_pass = mura_on + service + measured("100E-9", "1000", "HI") + measured("10E-6", "50000", "NORMAL") + \
        ["ACQ:SETT SIMPLE", "CAL:OTDR:FILT:MED -1", "CAL:OTDR:FILT:STAT OFF"]
    # The automatic range with the splitter search on: each range step's
    # trace is searched by its extrema, whose far-end evaluation meets the
    # reflective end of the simulated link and looks for a steep section
    # (the end found is reflective on about half of the runs: the link's
    # noise decides).
    steep = ["MENU:FUNC OTDR", "ACQ:SETT DETAIL", "ACQ:WAV 1310E-09", "ACQ:SMP:DATA NORMAL", "ANAL:SPL:STAT ON"]
    for _ in range(5):
        steep += ["ACQ:DRAN AUTO", "ACQ:PWID AUTO", "ACQ:AVER:TYPE DURATION", "ACQ:AVER:TIME 5", "ACQ:AVER:STAR",
                  "@sleep 12", "ACQ:AVER:STOP", "@sleep 1", "ACQ:AUTO:DRAN?"]
    steep += ["ACQ:SETT MULTI", "ACQ:AVER:STAR", "@sleep 15", "ACQ:AVER:STOP", "@sleep 1", "ANAL:SPL:STAT OFF",
              "ACQ:SETT SIMPLE"]
    # The screen's report (REPOrt:EXECute) of a loaded trace written in
    # Arabic, whose code page has no report font of its own: the list
    # panels' cells take the default font. Its sections are switched on
    # (the fibre picture aside: the trace has none).
    sections = [f"REPO:SET:{name} ON" for name in ("EVEN:COND", "EVEN:LIST", "JUDG", "MEAS:COND", "MEAS:INFO",
                                                   "MEAS:RESU", "OVER", "WAVE")]
    loaded = [tour.load_command(tour.TRACES[1])] if len(tour.TRACES) > 1 else ["MENU:FUNC OTDR"]
    arabic = ["@upload 1", *loaded, "@sleep 2", "ANAL:FED ON", "ANAL:EVEN?"] + sections + \
        tour.in_region("HE", "ARABIC") + ["REPO:EXEC", "@sleep 3", "STAT:COND?"] + tour.in_region("HE", "ENGLISH")
    return [("filter-two-pass", two_pass), ("far-end-steep-section", steep), ("report-arabic", arabic)]
