"""Paths into the acquisition filter's service settings: the filter
adjustment and the two-pass (mura) filter switched on in the OTDR menu's
Adjustment dialog, the median length set by command, then averaged
measurements with a short pulse on fine sampling and a long pulse, so the
epsilon filter takes its two-pass window and the median stage its
three-point form."""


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
    mura_on = ["MENU:FUNC OTDR", "@sleep 1", *LOCAL] + pressed("F5") + ["@sleep 1", "@screen path-filter-adjust"] + pages + tap(613, 157) + \
        ["@sleep 0.5", "@screen path-filter-mura-on"] + pressed("ESC")
    service = ["CAL:OTDR:FILT:STAT ON", "CAL:OTDR:FILT:MED 2"]
    return [("filter-two-pass", mura_on + service + measured("100E-9", "1000", "HI") + measured("10E-6", "50000", "NORMAL") +
             ["ACQ:SETT SIMPLE", "CAL:OTDR:FILT:MED -1", "CAL:OTDR:FILT:STAT OFF"])]
