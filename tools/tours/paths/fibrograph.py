"""The event-map function (OTDR Fibrograph) with a stepped set loaded: the set
written to the instrument, opened from the function's own file screen by
keys, then its map and list views, the opened trace, its setup and the
measurement keys over the loaded set."""


def paths(tour):
    pressed = tour.pressed
    if not tour.SETS:
        return []

    # A picture switches the program to remote control: Local (F1) after
    # it gives the keys back (the picture makes sure the panel is drawn).
    def look(name):
        return ["@sleep 1", f"@screen {name}", "@sleep 0.5", "KEYC F1", "@sleep 0.5"]

    # The Fibrograph tile of the top menu (second column, first row).
    tile = ["MENU:FUNC TOP", "@sleep 1", "REM:MOUS LEFT,DOWN,255,94", "REM:MOUS LEFT,UP,255,94", "@sleep 2",
            "KEYC F1", "@sleep 0.5"]
    # FILE, Action "Load" (two below Save), the DATA folder (second entry
    # below the drive's line) opened and its set loaded.
    # Each key is given a second: a key that reaches a busy menu task may
    # be dropped, and a dropped step here leaves the list elsewhere.
    def slowly(*keys):
        return [step for key in keys for step in (f"KEYC {key}", "@sleep 1")]

    load = slowly("FILE", "F1", "DOWN", "DOWN", "ENTER", "JOG_M10", "JOG_P1", "JOG_P1", "ENTER", "JOG_P1") + \
        ["@screen path-fibrograph-set-chosen"] + slowly("F5") + ["@sleep 3"] + pressed("ESC") + \
        look("path-fibrograph-set-map")
    views = pressed("F1") + look("path-fibrograph-set-list") + pressed("F1") + look("path-fibrograph-set-map-again") + \
        pressed("JOG_P1", "JOG_P1") + look("path-fibrograph-set-event") + \
        pressed("F5") + look("path-fibrograph-set-trace") + pressed("F1", "F2", "F3", "F4") + \
        look("path-fibrograph-set-trace-keys") + pressed("ESC", "ESC") + \
        pressed("SETUP") + look("path-fibrograph-set-setup") + pressed("DOWN", "DOWN", "ENTER") + \
        look("path-fibrograph-set-setup-row") + pressed("ESC", "ESC") + \
        pressed("SCALE") + look("path-fibrograph-set-scale") + pressed("F5", "ESC") + \
        pressed("AVERAGE") + ["@sleep 10"] + look("path-fibrograph-set-average") + pressed("AVERAGE") + \
        ["@sleep 2"] + pressed("REALTIME") + ["@sleep 3"] + look("path-fibrograph-set-realtime") + pressed("REALTIME")
    return [("fibrograph-set", ["@upload-set"] + tile + load + views)]
