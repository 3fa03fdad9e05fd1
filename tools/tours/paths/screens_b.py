"""Paths to the event-map function's opened trace and its waveform edit
keys, and to screen events that reach the shown root screens: each path
shows the screen first, then brings about the change it reacts to."""


def paths(tour):
    pressed = tour.pressed
    found = []
    if tour.SETS:
        # The Fibrograph tile of the top menu (second column, first row),
        # then its File screen: Action "Load" (two below Save), the DATA
        # folder opened and the set under the cursor loaded. Each key is
        # given a second: a key that reaches a busy menu task may be dropped.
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
        found.append(("fibrograph-set-edit", ["@upload-set"] + tile + load +
                      ["ANAL:ASE:EXEC", "@sleep 3", "@screen path-fibrograph-set-analysed", "KEYC F1", "@sleep 0.5"] +
                      pressed("F5") + ["@sleep 1"] + pressed("F1") + ["@sleep 0.5"] +
                      pressed("F2", "F3", "F4", "F1") + ["@sleep 0.5", "@screen path-fibrograph-set-edit",
                                                         "KEYC F1", "@sleep 0.5"] +
                      pressed("ESC", "F5") + ["@sleep 1", "@screen path-fibrograph-set-back"]))
    return found
