"""Paths of the widget toolkit: the on-screen keyboards' own keys tapped with
the remote pointer, the measurement setup dialogs (the detail form's touch
list, the PON form's grid, structure picture, open/close button and check
boxes), the system setup's sub-dialogs and the power meter's reference set
with the knob and with the keypad."""


def tap(x, y):
    """A press and release of the remote pointer at (x, y)."""
    return [f"REM:MOUS LEFT,DOWN,{x},{y}", f"REM:MOUS LEFT,UP,{x},{y}", "@sleep 0.5"]


def paths(tour):
    # The comment keyboard, opened while averaging, once the measurement ends.
    keyboard = tour.KEYBOARD[:1] + ["@sleep 1"] + tour.KEYBOARD[1:] + ["@sleep 6"]
    setup = ["MENU:FUNC OTDR", "KEYC F1", "@sleep 1", "KEYC SETUP", "@sleep 1"]
    return [
        # Keys tapped on the Latin page: 1, Q, Caps, W, the cursor keys, BS,
        # the symbols page (!) and back to letters, Enter.
        ("widgets-keyboard-taps", keyboard + tap(65, 237) + tap(65, 302) + tap(575, 497) +
         ["@screen widgets-keyboard-caps"] + tap(125, 302) + tap(65, 172) + tap(725, 172) + tap(665, 237) +
         tap(215, 497) + ["@screen widgets-keyboard-symbols"] + tap(65, 237) + tap(95, 497) +
         ["@screen widgets-keyboard-letters"] + tap(695, 497) + ["@sleep 1", "@screen widgets-keyboard-entered"] +
         tour.pressed("ESC", "ESC")),
        # The detail setup: the range's touch list opened by a tap on its
        # value and 1 km tapped in it, the list again in its grid style (the
        # style put back), the high SNR row, the scroll bar's arrow and the
        # Default button tapped.
        ("widgets-detail-setup", ["ACQ:SETT DETAIL"] + setup + ["@screen widgets-detail-open"] +
         tap(520, 204) + ["@screen widgets-detail-list"] + tap(524, 424) + tap(520, 204) + tap(478, 205) +
         ["@screen widgets-detail-grid"] + tap(478, 205) + tour.pressed("ESC") + tap(620, 270) +
         ["@screen widgets-detail-snr"] + tap(620, 270) + tap(655, 505) +
         tap(655, 505) + ["@screen widgets-detail-scrolled"] + tap(410, 540) + ["@screen widgets-detail-default"] +
         tour.pressed("ESC", "ESC")),
        # The PON setup (Mode: PON): its grid walked with the arrows, the
        # splitter picture, Open Detail tapped (the open form), walked, an
        # item of the list it opens tapped, two check boxes ticked and
        # cleared, the form closed again.
        ("widgets-pon-setup", setup + tour.pressed("F1", "F3", "F2") + ["@sleep 1", "@screen widgets-pon-dialog"] +
         tour.pressed("DOWN", "RIGHT", "LEFT", "UP") + tap(632, 257) + ["@sleep 1", "@screen widgets-pon-open"] +
         tour.pressed("DOWN", "DOWN", "DOWN", "RIGHT", "DOWN", "ENTER") + ["@screen widgets-pon-open-walked"] +
         tap(548, 367) + tap(632, 373) + tap(632, 406) + ["@screen widgets-pon-ticked"] + tap(632, 373) +
         tap(632, 406) + tap(632, 257) + ["@sleep 1", "@screen widgets-pon-closed"] +
         tour.pressed("ESC", "ESC", "ESC")),
        # The system setup's sub-dialogs opened by taps: the file list setup
        # (with its preview), date and time, the operation lock.
        ("widgets-system-setup", setup + tour.pressed("F5") + ["@sleep 1"] + tap(527, 411) +
         ["@sleep 1", "@screen widgets-system-file-list"] + tour.pressed("DOWN", "JOG_P1") +
         ["@screen widgets-system-file-list-changed"] + tour.pressed("JOG_M1", "ESC") + tap(527, 147) +
         ["@sleep 1", "@screen widgets-system-date"] + tour.pressed("ESC") + tap(527, 444) +
         ["@sleep 1", "@screen widgets-system-lock"] + tour.pressed("ESC", "ESC", "ESC")),
        # The power meter in dB: its reference set with the knob.
        ("widgets-pm-reference", ["MENU:FUNC PMETER", "PMET:UNIT DB", "@sleep 3"] + tour.pressed("F1") +
         ["@screen widgets-pm-db"] + tour.pressed("SETUP") + ["@sleep 1", "@screen widgets-pm-setup"] +
         tour.pressed("DOWN", "DOWN", "DOWN", "DOWN", "ENTER") + ["@screen widgets-pm-ref"] +
         tour.pressed("JOG_P1", "JOG_P10") + ["@screen widgets-pm-ref-turned"] + tour.pressed("ENTER") +
         ["@sleep 1", "@screen widgets-pm-ref-set"] + tour.pressed("ESC", "ESC")),
        # The same reference typed on the keypad the value opens when tapped:
        # 1, 2, BS, the sign, ".", 5, ENT.
        ("widgets-pm-keypad", ["MENU:FUNC PMETER", "PMET:UNIT DB", "@sleep 3"] + tour.pressed("F1", "SETUP") +
         ["@sleep 1"] + tap(525, 222) + ["@sleep 1", "@screen widgets-pm-keypad"] + tap(449, 420) + tap(499, 420) +
         tap(599, 300) + tap(549, 480) + tap(499, 480) + tap(499, 360) + ["@screen widgets-pm-keypad-typed"] +
         tap(599, 450) + ["@sleep 1", "@screen widgets-pm-keypad-entered"] + tour.pressed("ESC", "ESC")),
        # The kana page: a kana with its voiced and semi-voiced marks, the
        # cursor keys, the input mode chosen (F4), then F5.
        ("widgets-kana-taps", tour.in_region("HJ", "JAPANESE") + tour.NATIVE_KEYBOARD + tap(125, 237) +
         tap(485, 432) + ["@screen widgets-kana-voiced"] + tap(485, 497) + tap(65, 172) + tap(725, 172) +
         ["@screen widgets-kana-cursor"] + tour.pressed("F4", "F2") + ["@screen widgets-kana-mode"] +
         tour.pressed("F5") + ["@sleep 1", "@screen widgets-kana-committed"] + tour.pressed("ESC", "ESC")),
        # The Hangul page: two jamo, the cursor keys, the input mode chosen
        # (F4), then F5.
        ("widgets-hangul-taps", tour.in_region("HK", "KOREAN") + tour.NATIVE_KEYBOARD + tap(65, 237) +
         tap(515, 237) + tap(65, 172) + ["@screen widgets-hangul-left"] + tap(725, 172) +
         ["@screen widgets-hangul-right"] + tour.pressed("F4", "F2") + ["@screen widgets-hangul-mode"] +
         tap(65, 237) + tour.pressed("F5") + ["@sleep 1", "@screen widgets-hangul-committed"] +
         tour.pressed("ESC", "ESC")),
    ]
