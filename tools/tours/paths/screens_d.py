"""Paths to screen keys whose answer depends on the instrument's state: the
function-key area of the OTDR screen tapped during a real-time measurement
arms the menu's "key not valid" message instead of posting the key; the
file report's fourth key turns to Select/Clear All once a file is marked."""


def shot(name):
    """A screen picture, then the panel taken back."""
    return ["@sleep 1", f"@screen {name}", "@sleep 0.5", "KEYC F1", "@sleep 0.5"]


def tap(x, y):
    return [f"REM:MOUS LEFT,DOWN,{x},{y}", "@sleep 0.3", f"REM:MOUS LEFT,UP,{x},{y}", "@sleep 1"]


# The function-key area of the OTDR screen (left of the menu key area).
FUNCTION_KEY_AREA = (710, 476)


def paths(tour):
    pressed = tour.pressed
    found = []
    if tour.TRACES:
        # The top menu's File Report (fourth page, F3) over a written trace:
        # the DATA folder opened (the line below the drive's), its trace
        # marked (ENTER), then the fourth key, now Clear All, pressed.
        found.append(("file-report-clear-all",
                      ["@sleep 1.2", "@upload 0", "MENU:FUNC TOP", "@sleep 1", *shot("path-report-top")] +
                      pressed("F5", "F5", "F5", "F3") + ["@sleep 2"] + pressed("DOWN", "ENTER") + ["@sleep 1"] +
                      pressed("DOWN", "ENTER") + ["@sleep 1"] + pressed("F4") +
                      ["@sleep 1", "@screen path-report-cleared"]))
    # The OTDR screen, a real-time measurement started by its key, the
    # function-key area tapped while it runs, then the run stopped.
    found.append(("otdr-function-area-busy",
                  ["MENU:FUNC OTDR", "@sleep 1", *shot("path-busy-otdr")] + pressed("REALTIME") + ["@sleep 3"] +
                  tap(*FUNCTION_KEY_AREA) + shot("path-busy-key-not-valid") + pressed("REALTIME") + ["@sleep 1"]))
    return found
