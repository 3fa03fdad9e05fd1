"""Further paths of the widget toolkit: the file screen's thumbnail view over
a folder that holds a file (its picture sought in the image cache, and the
file remembered as one no picture can be made for); the comment keyboard's
clear key chosen with the arrows; the kana keyboard's cursor key tapped while
a reading is being converted; the Hangul keyboard's Enter key tapped while a
syllable is composed, then again."""


def tap(x, y):
    """A press and release of the remote pointer at (x, y)."""
    return [f"REM:MOUS LEFT,DOWN,{x},{y}", f"REM:MOUS LEFT,UP,{x},{y}", "@sleep 0.5"]


def keyboard(tour, region=None):
    """The comment keyboard opened while averaging: its Latin page, or with a
    region its native page."""
    if region is None:
        return tour.KEYBOARD[:1] + ["@sleep 1"] + tour.KEYBOARD[1:] + ["@sleep 6"]
    return tour.in_region(*region) + tour.NATIVE_KEYBOARD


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
        # The Latin page: "1" tapped, the cursor moved along the digit row to
        # its last key (clear) and ENTER pressed: the text field is emptied.
        ("widgets-c-keyboard-clear", keyboard(tour) + tap(65, 237) + tour.pressed(*["RIGHT"] * 11) +
         ["@screen widgets-c-clear-key"] + tour.pressed("ENTER") + ["@screen widgets-c-cleared"] +
         tour.pressed("ESC", "ESC")),
        # The kana page: two kana tapped (a reading being converted), then
        # the cursor-left key at the top left tapped: the cursor moves inside
        # the reading.
        ("widgets-c-kana-cursor-left", keyboard(tour, ("HJ", "JAPANESE")) + tap(65, 237) + tap(125, 237) +
         tap(72, 167) + ["@sleep 1", "@screen widgets-c-kana-cursor-left"] + tour.pressed("ESC", "ESC")),
        # The Hangul page: a jamo tapped, then the Enter key twice: the first
        # resolves the syllable being composed, the second ends the edit.
        ("widgets-c-hangul-enter", keyboard(tour, ("HK", "KOREAN")) + tap(65, 237) + tap(695, 497) +
         ["@sleep 1", "@screen widgets-c-hangul-resolved"] + tap(695, 497) +
         ["@sleep 1", "@screen widgets-c-hangul-entered"]),
    ]
