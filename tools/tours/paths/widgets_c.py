"""Further paths of the widget toolkit: the file screen's thumbnail view over
a folder that holds a file (its picture sought in the image cache, and the
file remembered as one no picture can be made for)."""


def tap(x, y):
    """A press and release of the remote pointer at (x, y)."""
    return [f"REM:MOUS LEFT,DOWN,{x},{y}", f"REM:MOUS LEFT,UP,{x},{y}", "@sleep 0.5"]


def paths(tour):
    local = ["MENU:FUNC OTDR", "@sleep 1", "KEYC F1", "@sleep 1"]
    return [
        # A small file written to the top of the internal memory; the file
        # screen's list tapped twice opens its operation panel, whose view
        # mode is set to thumbnails (the right one of its two choices): the
        # file's tile is drawn again and again, its picture sought each time
        # and remembered as missing the first time; then the screen is left.
        ("widgets-c-file-thumbnails", ['FILE:DIR:WRIT:NAME "/INTERNAL/TILE.SOR";:FILE:DIR:WRIT:EXEC #14tile'] +
         local + ["KEYC FILE", "@sleep 2"] + tap(60, 174) + tap(60, 174) + ["@sleep 1"] + tap(97, 177) +
         ["@sleep 1", "@screen widgets-c-file-thumbnails"] + tour.pressed("ESC", "ESC")),
    ]
