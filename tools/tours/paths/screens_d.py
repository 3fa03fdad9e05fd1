"""Paths to root touch keys that answer differently while the instrument
is busy: the function-key area of the OTDR screen tapped during a
real-time measurement arms the menu's "key not valid" message instead of
posting the key."""


def shot(name):
    """A screen picture, then the panel taken back."""
    return ["@sleep 1", f"@screen {name}", "@sleep 0.5", "KEYC F1", "@sleep 0.5"]


def tap(x, y):
    return [f"REM:MOUS LEFT,DOWN,{x},{y}", "@sleep 0.3", f"REM:MOUS LEFT,UP,{x},{y}", "@sleep 1"]


# The function-key area of the OTDR screen (left of the menu key area).
FUNCTION_KEY_AREA = (710, 476)


def paths(tour):
    pressed = tour.pressed
    # The OTDR screen, a real-time measurement started by its key, the
    # function-key area tapped while it runs, then the run stopped.
    return [("otdr-function-area-busy",
             ["MENU:FUNC OTDR", "@sleep 1", *shot("path-busy-otdr")] + pressed("REALTIME") + ["@sleep 3"] +
             tap(*FUNCTION_KEY_AREA) + shot("path-busy-key-not-valid") + pressed("REALTIME") + ["@sleep 1"])]
