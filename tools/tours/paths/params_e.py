"""A path over a stepped set in the event-map function (OTDR Fibrograph): the
set loaded from the function's file screen and analysed, its trace opened,
and Waveform Edit's Non Current Wave Display switched on and back off."""


def paths(tour):
    pressed = tour.pressed
    if not tour.SETS:
        return []

    # Each key is given a second: a key that reaches a busy menu task may
    # be dropped.
    def slowly(*keys):
        return [step for key in keys for step in (f"KEYC {key}", "@sleep 1")]

    # The Fibrograph tile of the top menu (second column, first row), then
    # its File screen: Action "Load", the DATA folder opened and the set
    # under the cursor loaded; the event search gives the map its events
    # and enables Open Trace (Local takes the panel back).
    tile = ["MENU:FUNC TOP", "@sleep 1", "REM:MOUS LEFT,DOWN,255,94", "REM:MOUS LEFT,UP,255,94", "@sleep 2",
            "KEYC F1", "@sleep 0.5"]
    load = slowly("FILE", "F1", "DOWN", "DOWN", "ENTER", "JOG_P1", "ENTER", "JOG_P1", "F5") + ["@sleep 2"] + \
        pressed("ESC") + ["ANAL:ASE:EXEC", "@sleep 3", "KEYC F1", "@sleep 0.5"]
    # Open Trace (F5), Waveform Edit (F1): Non Current Wave Display (F5)
    # switched on and back off, then Back to the map.
    noncurrent = ["@sleep 1.2", "@upload-set"] + tile + load + pressed("F5") + ["@sleep 1"] + pressed("F1") + \
        ["@sleep 0.5"] + pressed("F5") + ["@sleep 1", "@screen path-paramsE-noncurrent-on", "KEYC F1",
                                          "@sleep 0.5"] + pressed("F5") + ["@sleep 1"] + pressed("ESC", "F5")
    return [("paramsE-set-noncurrent", noncurrent)]
