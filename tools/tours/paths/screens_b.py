"""Paths to the event-map function's opened trace and its waveform edit
keys, and to screen events that reach the shown root screens: each path
shows the screen first, then brings about the change it reacts to."""


def tap(x, y):
    """A finger put down and lifted at one point of the screen."""
    return [f"REM:MOUS LEFT,DOWN,{x},{y}", "@sleep 0.3", f"REM:MOUS LEFT,UP,{x},{y}", "@sleep 0.5"]


def paths(tour):
    pressed = tour.pressed
    found = []
    if tour.SETS:
        # The Fibrograph tile of the top menu (second column, first row),
        # then its File screen: Action "Load" (two below Save), the DATA
        # folder opened (the list puts the newest first: the upload a second
        # after start makes DATA newer than IMAGE) and the set under the
        # cursor loaded. Each key is given a second: a key that reaches a
        # busy menu task may be dropped.
        def slowly(*keys):
            return [step for key in keys for step in (f"KEYC {key}", "@sleep 1")]
        tile = ["MENU:FUNC TOP", "@sleep 1", "REM:MOUS LEFT,DOWN,255,94", "REM:MOUS LEFT,UP,255,94", "@sleep 2",
                "KEYC F1", "@sleep 0.5"]
        load = slowly("FILE", "F1", "DOWN", "DOWN", "ENTER", "JOG_P1", "ENTER", "JOG_P1", "F5") + ["@sleep 2"] + \
            pressed("ESC")
        # A loaded set is shown unanalysed: the event search (a command,
        # whose remote panel Local takes back) gives the map its events and
        # enables Open Trace. The opened trace's Waveform Edit keys (a set
        # is a stepped measurement): the partition line moved right, left,
        # set back, the next line chosen; then Back to the map.
        found.append(("fibrograph-set-edit", ["@sleep 1.2", "@upload-set"] + tile + load +
                      ["ANAL:ASE:EXEC", "@sleep 3", "@screen path-fibrograph-set-analysed", "KEYC F1", "@sleep 0.5"] +
                      pressed("F5") + ["@sleep 1"] + pressed("F1") + ["@sleep 0.5"] +
                      pressed("F2", "F3", "F4", "F1") + ["@sleep 0.5", "@screen path-fibrograph-set-edit",
                                                         "KEYC F1", "@sleep 0.5"] +
                      pressed("ESC", "F5") + ["@sleep 1", "@screen path-fibrograph-set-back"]))
    # The screen events of a shown root: System Setup opened over it (keys
    # given as the screen's own setup opens it), its language and then its
    # screen colours turned to the next item and back (commands would bring
    # their own function's screen).
    def changes(opening):
        return pressed(*opening) + ["@sleep 1"] + pressed("ENTER", "DOWN", "ENTER") + ["@sleep 1"] + \
            pressed("ENTER", "UP", "ENTER") + ["@sleep 1"] + pressed("DOWN", "DOWN", "DOWN", "DOWN", "ENTER", "DOWN", "ENTER") + \
            ["@sleep 1"] + pressed("ENTER", "UP", "ENTER") + ["@sleep 1"]

    # A tile of the top screen tapped (columns 170 pixels apart from x 85,
    # rows 144 apart from y 94), the remote panel taken back.
    def tile(column, row):
        x, y = 85 + 170 * column, 94 + 144 * row
        return ["MENU:FUNC TOP", "@sleep 1", "KEYC F1", "@sleep 0.5", f"REM:MOUS LEFT,DOWN,{x},{y}",
                f"REM:MOUS LEFT,UP,{x},{y}", "@sleep 2"]
    local = ["@sleep 2", "KEYC F1", "@sleep 0.5"]
    found.append(("events-light-source", ["CAL:OTDR:OPT:SLS ON", "MENU:FUNC LIGH"] + local + changes(["SETUP"]) +
                  ["@screen path-events-light-source"]))
    found.append(("events-power-meter", ["MENU:FUNC PMETER"] + local + changes(["SETUP", "F5"]) +
                  ["@screen path-events-power-meter"]))
    # The multi-fibre project's fibre inspection (a fibre's cell tapped, its
    # operate panel's left arrow): the fibre-scope screen.
    found.append(("events-fiber-scope", ["MENU:FUNC TOP", "@top 1"] + pressed("F2") + ["@sleep 1.5"] + tap(363, 177) +
                  ["@sleep 1"] + pressed("LEFT") + ["@sleep 2"] + changes(["SETUP", "F5"]) +
                  ["@screen path-events-fiber-scope"]))
    # The fault locator, its first route taken.
    found.append(("events-fault-locator", tile(1, 1) + pressed("ENTER") + ["@sleep 2"] + changes(["SETUP", "F5"]) +
                  ["@screen path-events-fault-locator"]))
    # The schedule measurement's screen.
    found.append(("events-schedule", tile(0, 2) + changes(["SETUP", "F5"]) + ["@screen path-events-schedule"]))
    # The schedule measurement's Auxiliary Function keys: Auto Zoom, then
    # (opened again) Zoom Initialize, then the knob on the trend graph.
    found.append(("schedule-zoom", tile(0, 2) + pressed("F3") + ["@sleep 1"] + pressed("F2") + ["@sleep 1"] +
                  pressed("F3") + ["@sleep 1"] + pressed("F3") + ["@sleep 1"] +
                  pressed("JOG_P1", "JOG_P1", "JOG_M1") + ["@sleep 1", "@screen path-schedule-zoom"]))
    # The detailed mode's Meas Setup: the Average Unit row tapped and the
    # item above Duration taken (the count of averages), then the average
    # row tapped and its next count taken.
    found.append(("detail-average-count", ["MENU:FUNC OTDR", "@sleep 1", "KEYC F1", "@sleep 0.5"] +
                  pressed("SETUP", "F1", "F2") + ["@sleep 1"] + tap(530, 435) + pressed("UP", "ENTER") +
                  ["@sleep 0.5"] + tap(620, 468) + pressed("DOWN", "ENTER") +
                  ["@sleep 0.5", "@screen path-detail-average-count"]))
    # Real time on the schedule screen: a fixed distance range taken, then
    # the second page's Meas. Range Change keys shift the range right and
    # left (the schedule screen gets the step-setting event).
    found.append(("schedule-range-shift", tile(0, 2) + pressed("REALTIME") + ["@sleep 3"] + pressed("F2") +
                  ["@sleep 1"] + pressed("DOWN", "ENTER") + ["@sleep 1"] + pressed("F5") + ["@sleep 1"] +
                  pressed("F4") + ["@sleep 1"] + pressed("F3") + ["@sleep 1"] + pressed("F4") +
                  ["@sleep 1", "@screen path-schedule-range-shift"] + pressed("REALTIME")))
    # Real time in the momentary-disconnection mode (CAL:MDOC:MODE MDOC):
    # the display task redraws the momentary-disconnection screen over the
    # trace and clears the warm-up plane with each real-time picture.
    found.append(("momentary-disconnection", ["MENU:FUNC OTDR", "@sleep 1", "CAL:MDOC:MODE MDOC", "ACQ:REAL:STAR",
                                              "@sleep 3", "@screen path-momentary-disconnection", "ACQ:REAL:STOP",
                                              "CAL:MDOC:MODE OFF"]))
    return found
