"""Paths of the serve tour through the analysis gram's cursor: an averaged
measurement with two free markers set and the cursor link switched on
(ANALysis:CURSor:LINK), so the knob's cursor steps carry the markers along;
then the trace shown in a narrow window, where the knob's steps scroll the
page and the level scale follows. Two wavelengths measured together with
the macrobending display on: the analysis after the measurement compares
the longer wavelength's events with the shorter one's."""


def linked_cursor(tour):
    """Free markers M1 and M2 set a step apart, the cursor link on, the knob
    turned with the panel taken back (Local, F1): the markers move with the
    cursor; then 100 m a division and the knob turned past the window's
    edge; the link off and the markers deleted again."""
    measured = ["MENU:FUNC OTDR", "ACQ:AVER:STAR", "@sleep 6", "ACQ:AVER:STOP", "@sleep 1"]
    markers = ["MENU:MARK LINE", "ANAL:FMAR:SET:M1", "KEYC JOG_P10", "ANAL:FMAR:SET:M2"]
    linked = ["ANAL:CURS:LINK ON", "ANAL:CURS:LINK?", "@sleep 1"] + tour.pressed("F1", "JOG_P10", "JOG_P10") + \
        ["@screen path-h4-linked-cursor"]
    scrolled = ["DISP:DIV:DIST 0.1", "DISP:DIST:LEFT 1", "@sleep 1"] + tour.pressed("F1", *["JOG_P10"] * 6) + \
        ["@screen path-h4-linked-scrolled"]
    return measured + markers + linked + scrolled + ["ANAL:CURS:LINK OFF", "ANAL:FMAR:DEL", "DISP:INIT:SCAL"]


def two_wavelength_macrobends(tour):
    """The macrobending display on (ANALysis:MACRobending:DISPlay), the
    simple setup's second wavelength taken (SETUP, ENTER, the list's third
    row), both measured by AVERAGE; the display switched off and on again
    after the measurement, then off."""
    return ["MENU:FUNC OTDR", "@sleep 1", "ANAL:MACR:DISP ON"] + tour.pressed("F1", "SETUP", "ENTER") + \
        ["@sleep 1"] + tour.pressed("DOWN", "DOWN", "ENTER", "ESC") + ["@sleep 1"] + tour.pressed("AVERAGE") + \
        ["@sleep 30", "@screen path-h4-two-wavelength-macrobends", "ANAL:MACR:DISP OFF", "@sleep 2",
         "ANAL:MACR:DISP ON", "@sleep 3", "ANAL:MACR:DISP OFF"]


def paths(tour):
    return [("h4-linked-cursor", linked_cursor(tour)),
            ("h4-two-wavelength-macrobends", two_wavelength_macrobends(tour))]
