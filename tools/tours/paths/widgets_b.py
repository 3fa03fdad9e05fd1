"""More paths of the widget toolkit: the file screen's operation panel and the
list its sort pop-up opens (the sort texts' popped list drawn focused,
stepped with the arrows and the knob, then chosen) and the panel's focus
moved; the PON setup's two-stage ratio places tapped while one stage is set
(their switchers show hidden controls, which the dialog asks whether they
are enabled); the comment keyboard opened on its Latin page in the Japanese
region and its input mode set to Japanese (the Latin keyboard asked to end a
conversion first); the file screen's delete confirmation answered by a tap
on its Cancel button; the PON form's file setup dialog drawn under its drive
list; the fault locator's setup drawn under its wavelength list (its
fibre-end picture drawn in the dialog's selected state); the system setup's
file list setup drawn under its Display list (its preview drawn selected);
the power meter's reference opened with the keys, then tapped (its value not
in touch mode)."""


def tap(x, y):
    """A press and release of the remote pointer at (x, y)."""
    return [f"REM:MOUS LEFT,DOWN,{x},{y}", f"REM:MOUS LEFT,UP,{x},{y}", "@sleep 0.5"]


def paths(tour):
    local = ["MENU:FUNC OTDR", "@sleep 1", "KEYC F1", "@sleep 1"]
    return [
        # The file screen: its list's folder row tapped twice opens the
        # operation panel on the left; its "Sort To" value tapped opens the
        # sort texts' list, which is walked with the arrows and the knob and
        # chosen with ENTER; the panel's focus moved along its operations
        # with the knob and the arrows, then the screen is left.
        ("widgets-b-file-sort-list", local + ["KEYC FILE", "@sleep 2"] + tap(60, 174) + tap(60, 174) +
         ["@sleep 1", "@screen widgets-b-file-panel"] + tap(70, 133) + ["@sleep 1", "@screen widgets-b-sort-list"] +
         tour.pressed("DOWN", "JOG_P1", "UP", "JOG_M1", "DOWN") + ["@screen widgets-b-sort-stepped"] +
         tour.pressed("ENTER") + ["@sleep 1", "@screen widgets-b-sort-chosen"] +
         tour.pressed("JOG_P1", "RIGHT", "LEFT", "JOG_M1") + ["@screen widgets-b-panel-focus-moved"] +
         tour.pressed("ESC", "ESC")),
        # The PON setup (Mode: PON) with one splitter stage: the places of
        # the two-stage ratios, left and right of the single ratio, tapped.
        ("widgets-b-pon-hidden-ratios", local + ["KEYC SETUP", "@sleep 1"] + tour.pressed("F1", "F3", "F2") +
         ["@sleep 1", "@screen widgets-b-pon-one-stage"] + tap(195, 190) + tap(420, 190) +
         ["@screen widgets-b-pon-ratios-tapped"] + tour.pressed("ESC", "ESC", "ESC")),
        # The comment keyboard (opened while averaging) on its Latin page in
        # the Japanese region: Input Mode (F4), Japanese (F2).
        ("widgets-b-latin-input-mode", tour.in_region("HJ", "JAPANESE") + tour.KEYBOARD[:1] + ["@sleep 1"] +
         tour.KEYBOARD[1:] + ["@sleep 6", "@screen widgets-b-latin-keyboard"] + tour.pressed("F4", "F2") +
         ["@sleep 1", "@screen widgets-b-input-mode-japanese"] + tour.pressed("ESC", "ESC")),
        # A measured trace saved by command; the file screen's Delete
        # operation on it (the list of operations taken to its top, then to
        # Delete), F5: the confirmation's Cancel tapped.
        ("widgets-b-delete-confirm-tap", ["MENU:FUNC OTDR", "ACQ:AVER:STAR", "@sleep 6", "ACQ:AVER:STOP",
                                          "FILE:TYPE SOR", "FILE:SAVE:ID 91", "FILE:SAVE:EXEC", "@sleep 1"] +
         tour.pressed("F1", "FILE", "F1", *["UP"] * 13, "DOWN", "DOWN", "DOWN", "ENTER", "DOWN", "DOWN", "DOWN",
                      "F5") + ["@sleep 1", "@screen widgets-b-delete-confirm"] + tap(307, 253) +
         ["@sleep 1", "@screen widgets-b-delete-cancelled"] + tour.pressed("ESC", "ESC")),
        # The PON setup's detail form: its Auto Save value tapped opens the
        # file setup dialog; Auto Save turned on (ENTER), the drive tapped:
        # its list opens over the dialog, which is drawn under it with its
        # folder frame.
        ("widgets-b-file-setup-drive-list", local + ["KEYC SETUP", "@sleep 1"] + tour.pressed("F1", "F3", "F2") +
         ["@sleep 1"] + tap(632, 257) + ["@sleep 1"] + tap(580, 340) + ["@sleep 1"] + tour.pressed("ENTER") +
         tap(330, 125) + ["@sleep 1", "@screen widgets-b-file-setup-drive-list"] +
         tour.pressed("ESC", "ESC", "ESC", "ESC", "ESC")),
        # The fault locator from the top menu's tile (tapped twice, the first
        # tap may only take the remote panel away): its route taken (ENTER),
        # SETUP, then ENTER on the wavelength: the list opens over the setup.
        ("widgets-b-locator-setup-list", ["MENU:FUNC TOP", "@sleep 1"] + tap(255, 238) + ["@sleep 1"] +
         tap(255, 238) + ["@sleep 1"] + tour.pressed("ENTER", "SETUP") + ["@sleep 1"] + tour.pressed("ENTER") +
         ["@sleep 1", "@screen widgets-b-locator-wavelength-list"] + tour.pressed("ESC", "ESC")),
        # The system setup (F5 of the setup keys): its file list setup tapped
        # open, ENTER on Display: the list opens over the dialog.
        ("widgets-b-file-list-setup-list", local + ["KEYC SETUP", "@sleep 1"] + tour.pressed("F5") + ["@sleep 1"] +
         tap(527, 411) + ["@sleep 1"] + tour.pressed("ENTER") + ["@sleep 1", "@screen widgets-b-file-list-display"] +
         tour.pressed("ESC", "ESC", "ESC", "ESC")),
        # The power meter in dB, its setup: the reference opened with the
        # arrows and ENTER (not by a touch), then tapped.
        ("widgets-b-pm-reference-tapped", ["MENU:FUNC PMETER", "PMET:UNIT DB", "@sleep 3"] +
         tour.pressed("F1", "SETUP") + ["@sleep 1"] + tour.pressed("DOWN", "DOWN", "DOWN", "DOWN", "ENTER") +
         ["@sleep 1", "@screen widgets-b-pm-reference-open"] + tap(525, 222) +
         ["@sleep 1", "@screen widgets-b-pm-reference-tapped"] + tour.pressed("ESC", "ESC", "ESC")),
    ]
