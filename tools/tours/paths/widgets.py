"""Paths of the widget toolkit: the on-screen keyboards' own keys tapped with
the remote pointer, the measurement setup dialogs (the detail form's touch
list, the PON form's grid, structure picture, open/close button and check
boxes), the system setup's sub-dialogs, the power meter's reference set
with the knob and with the keypad; the screens of the trace and tool
functions: the measurement conditions view, the roots' own defaults on the
top menu, the fault locator and the power meter's log graph touched, a
schedule measurement's first result; a loaded trace's Scale menu keys and
its marker box on the expanded trace, the fibrograph's event map and the
multi-fibre project's arrow panel tapped; the file screen's list tapped,
the simple setup's analysis page, the Cyrillic keyboard, the touch
panel tests, the PON form's auto-save dialog and the kana candidates
tapped."""

# The top menu's tiles (centres), tapped once the remote panel is up.
TILES = {"fibrograph": (255, 95), "multifiber": (85, 238), "faultlocator": (255, 238), "powermeter": (425, 238),
         "schedule": (85, 382), "vls": (425, 526)}
# The function-key box ("F") and the menu-key box of a root's touch keys.
FUNCTION_KEY_BOX = (710, 476)
MENU_KEY_BOX = (776, 476)


def tap(x, y):
    """A press and release of the remote pointer at (x, y)."""
    return [f"REM:MOUS LEFT,DOWN,{x},{y}", f"REM:MOUS LEFT,UP,{x},{y}", "@sleep 0.5"]


def tile(name):
    """A top menu tile opened: the first tap may only take the remote panel
    away, so the tile is tapped again once it has gone (on the opened screen
    the second tap lands on its picture)."""
    x, y = TILES[name]
    return tap(x, y) + ["@sleep 1"] + tap(x, y) + ["@sleep 1"]


def paths(tour):
    return earlier(tour) + screens(tour) + views(tour) + lists(tour)


def earlier(tour):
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


def screens(tour):
    loaded = ["@upload 0", tour.load_command(tour.TRACES[0])] if tour.TRACES else []
    # A short averaging duration for the measurements started from the tiles.
    short = ["MENU:FUNC OTDR", "@sleep 1", "ACQ:SETT DETAIL", "ACQ:AVER:TYPE DURATION", "@sleep 1", "ACQ:AVER:TIME 5"]
    top = ["MENU:FUNC TOP", "@sleep 1"]
    settings = ["ANAL:IOR 1.4700", "ANAL:BCO -80.00", "DISP:CURS:DBV ON", "DISP:CURS:SEC ON", "DISP:ALIN ON",
                "DISP:ALIN OFF"]
    judgement = ["ANAL:FED ON", "ANAL:THR:FESL 1.50", "ANAL:FED OFF", "ANAL:THR:FESL 1.00"]
    return [
        # The loaded trace's marker mode switched (marker, line), then its
        # Event Analysis view: its Display list set to the event list alone
        # (the lists scrolled to the top), Measurement Conditions (F4 of the
        # list's page), back, and the menu-key box tapped (the tool bar
        # opened).
        ("widgets-measure-conditions", loaded + ["MENU:MARK MARKER", "MENU:MARK LINE", "KEYC ESC", "KEYC F1",
                                                 "@sleep 0.5", "KEYC F2", "@sleep 1"] +
         tour.pressed("F1", "DOWN", "DOWN", "ENTER") + ["@sleep 1", "@screen widgets-event-list"] +
         tour.pressed("F4") + ["@sleep 1", "@screen widgets-measure-conditions"] + tour.pressed("ESC") +
         tap(*MENU_KEY_BOX) + ["@screen widgets-tool-bar"]),
        # The top menu, which keeps the roots' default screen events: the
        # visible light source's tile tapped (it shows the menu's own soft
        # keys on this unit), the function-key box tapped, the index of
        # refraction and backscatter level set, then the pass/fail judgement
        # and a threshold changed, each sent while the top menu shows.
        ("widgets-top-root-events", top + tap(*TILES["vls"]) + ["@sleep 1"] + tap(*FUNCTION_KEY_BOX) +
         ["@screen widgets-top-root"] +
         [step for command in settings[:2] + judgement for step in ("MENU:FUNC TOP", command)] +
         ["@screen widgets-judged-on-top"]),
        # The fault locator: its route chosen, a measurement, the trace and
        # both touch-key boxes tapped, its keys and the cursor settings.
        ("widgets-fault-locator-touch", short + top + tile("faultlocator") +
         tour.pressed("ENTER") + ["@sleep 1"] + tour.pressed("AVERAGE") + ["@sleep 15", "@screen widgets-locator-run"] +
         tap(300, 200) + tap(*FUNCTION_KEY_BOX) + tap(*MENU_KEY_BOX) + ["@screen widgets-locator-tapped"] +
         tour.pressed("F1", "F2", "JOG_P1") + settings + ["@screen widgets-locator-set"]),
        # The power meter's log graph: a logging run, Auto Zoom, the graph
        # tapped and dragged (its cursor placed and drawn), the knob.
        ("widgets-pm-log-cursor", tour.PM_LOGGING[:-4] + tour.pressed("F2") + ["@sleep 2"] + tap(300, 250) +
         ["REM:MOUS LEFT,DOWN,200,250", "@sleep 0.3", "REM:MOUS LEFT,UP,300,250", "@sleep 0.5",
          "@screen widgets-pm-log-cursor"] + tour.pressed("JOG_P1", "JOG_P10", "F4", "F5")),
        # The top menu's soft keys after its power meter tile is tapped twice
        # (on a served unit the taps leave the top menu showing): F1 (OTDR),
        # F2, F3 and F4 each after ESC, then the settings. On the way the
        # power meter memory's channel and PON views are set.
        ("widgets-top-keys", top + tile("powermeter") + ["@sleep 1"] + tap(*FUNCTION_KEY_BOX) +
         tour.pressed("F1") + ["@screen widgets-top-f1"] + tour.pressed("F2") + ["@screen widgets-top-f2"] +
         tour.pressed("ESC", "F3") + ["@screen widgets-top-f3"] + tour.pressed("ESC", "F4") +
         ["@screen widgets-top-f4"] + tour.pressed("ESC", "ESC") + settings),
        # A schedule measurement started from the top menu on a 5 s averaging:
        # its first measurement (after the first interval's wait) adds a
        # result to the schedule screen.
        ("widgets-schedule-result", short + top + tile("schedule") +
         tour.pressed("F5", "ENTER") + ["@sleep 70", "@screen widgets-schedule-result"] + tour.pressed("F5", "ENTER")),
    ]


def views(tour):
    # A loaded trace, the remote panel taken away (F1, Local).
    loaded = ["@upload 0", tour.load_command(tour.TRACES[0]), "@sleep 5", "KEYC F1", "@sleep 1"] if tour.TRACES else []
    top = ["MENU:FUNC TOP", "@sleep 1"]
    return [
        # The loaded trace's Scale menu: Zoom, Shift, Fine, Auto Zoom, then
        # the knob and the arrows (the trace zoomed out a step about the
        # cursor), then Default.
        ("widgets-scale-keys", loaded + tour.pressed("SCALE") + ["@sleep 1", "@screen widgets-scale-menu"] +
         tour.pressed("F1", "F2", "F3", "F4", "JOG_P1", "JOG_M1", "UP", "DOWN", "LEFT", "RIGHT") +
         ["@sleep 1", "@screen widgets-scale-zoomed"] + tour.pressed("F5") + ["@sleep 1", "@screen widgets-scale-default"]),
        # The loaded trace with the waveform expand mode on: the cursor
        # placed by a tap, the 2 Point Markers keys set markers 1 and 2 (the
        # marker box drawn on the trace), a marker tapped, then the marker
        # kind dialog.
        ("widgets-marker-box", loaded + ["DISP:WAVE:EXPA ON", "ANAL:FED ON", "@sleep 1", "KEYC F1", "@sleep 0.5"] +
         tap(300, 200) + ["@sleep 1", "KEYC F1", "KEYC ENTER", "@sleep 1", "KEYC F1", "@sleep 0.5"] + tap(450, 200) +
         ["@sleep 0.5", "KEYC F2", "@sleep 1", "@screen widgets-marker-box"] + tap(300, 125) + tap(450, 170) +
         ["@sleep 1", "@screen widgets-marker-tapped", "KEYC F1", "@sleep 0.5", "KEYC ESC", "@sleep 0.5", "KEYC F2",
          "@sleep 1", "@screen widgets-marker-kinds"] + tour.pressed("ESC")),
        # The fibrograph's event map (from its top menu tile) tapped.
        ("widgets-fibrograph-map", top + tile("fibrograph") + ["@screen widgets-fibrograph"] + tap(400, 120) +
         tap(200, 270) + ["@screen widgets-fibrograph-tapped"]),
        # The multi-fibre project: the tile's second tap lands on fibre 49 of
        # its list, which has no data and opens the arrow panel around it;
        # its upper arrow tapped starts that fibre's real-time measurement.
        ("widgets-multifiber-operate", top + tile("multifiber") + ["@screen widgets-multifiber-panel"] +
         tap(112, 190) + ["@sleep 1", "@screen widgets-multifiber-arrow"] + tap(300, 300) + tap(112, 300) +
         ["@sleep 1", "@screen widgets-multifiber-realtime"]),
    ]


def lists(tour):
    local = ["MENU:FUNC OTDR", "@sleep 1", "KEYC F1", "@sleep 1"]
    return [
        # The file screen's list tapped: a folder row twice (into it), the
        # Size and Date headings (sorted), the view-mode option (thumbnails),
        # the knob and arrows, then the close box.
        ("widgets-file-list-taps", local + ["KEYC FILE", "@sleep 2"] + tap(60, 174) + tap(60, 174) +
         ["@sleep 1", "@screen widgets-file-folder"] + tap(350, 110) + tap(450, 110) +
         ["@screen widgets-file-sorted"] + tap(596, 110) + ["@sleep 1", "@screen widgets-file-view-mode"] +
         tour.pressed("JOG_P1", "LEFT", "RIGHT", "UP", "DOWN", "JOG_M1") + tap(646, 33) +
         ["@sleep 1", "@screen widgets-file-closed"]),
        # The simple setup's analysis page (F3): its read-only index of
        # refraction and backscatter level drawn and tapped, the arrows and
        # the knob, then the measurement page (F2).
        ("widgets-simple-analysis", local + ["KEYC SETUP", "@sleep 1"] + tour.pressed("F3") +
         ["@sleep 1", "@screen widgets-simple-analysis"] + tap(365, 123) + tap(365, 153) +
         tour.pressed("DOWN", "DOWN", "JOG_P1", "UP", "F2") + ["@sleep 1", "@screen widgets-simple-measure"] +
         tour.pressed("ESC", "ESC")),
        # The Cyrillic keyboard (region HR): keys tapped on its letter page,
        # its BS, cursor keys and the knob, the symbols page, then Enter and
        # F5.
        ("widgets-cyrillic-taps", tour.in_region("HR", "RUSSIAN") + tour.NATIVE_KEYBOARD + tap(65, 237) +
         tap(125, 237) + tap(185, 302) + ["@screen widgets-cyrillic-typed"] +
         tour.pressed("F3", "F1", "F2", "JOG_P1", "JOG_M1") + tap(65, 172) + tap(725, 172) + tap(575, 497) +
         tap(215, 497) + ["@screen widgets-cyrillic-symbols"] + tour.pressed("ENTER") + ["@sleep 1"] +
         tour.pressed("F5") + ["@sleep 1", "@screen widgets-cyrillic-entered"] + tour.pressed("ESC", "ESC")),
        # The touch panel tests (production-test flag on, Product
        # Information's self-test dialog): each test's panel tapped, dragged
        # over and cleared with ENTER, then left with ESC.
        ("widgets-touch-panel-tests", touch_tests(tour)),
        # The PON setup's detail form: its Auto Save value tapped opens the
        # file setup dialog (its folder frame drawn), walked and entered.
        ("widgets-pon-auto-save", local + ["KEYC SETUP", "@sleep 1"] + tour.pressed("F1", "F3", "F2") +
         ["@sleep 1"] + tap(632, 257) + ["@sleep 1"] + tap(580, 340) + ["@sleep 1", "@screen widgets-auto-save"] +
         tour.pressed("DOWN", "DOWN", "ENTER") + ["@sleep 1", "@screen widgets-auto-save-entered"] +
         tour.pressed("ESC", "ESC", "ESC", "ESC")),
        # The kana keyboard's candidate list (two kana typed and converted):
        # two candidates tapped, then ENTER.
        ("widgets-kana-candidate-taps", tour.in_region("HJ", "JAPANESE") + tour.NATIVE_KEYBOARD +
         tour.KANA[:tour.KANA.index("@screen path-kana-candidates")] + ["@screen widgets-kana-candidates"] +
         tap(240, 328) + ["@sleep 1"] + tap(240, 352) + ["@sleep 1", "@screen widgets-kana-candidate-tapped"] +
         tour.pressed("ENTER") + ["@sleep 1"] + tour.pressed("ESC", "ESC")),
    ]


def touch_tests(tour):
    start = ["CAL:SYST:PZRF ON", "MENU:FUNC TOP", "@sleep 1", "KEYC F1", "@sleep 1"] + tap(593, 530) + \
        ["@sleep 1"] + tour.pressed("F5") + ["@sleep 1"]
    used = (tap(300, 200) + ["REM:MOUS LEFT,DOWN,100,100", "@sleep 0.3", "REM:MOUS LEFT,UP,500,400", "@sleep 1"] +
            tour.pressed("ENTER") + ["@sleep 1"] + tap(30, 30) + tap(770, 570))
    steps = start
    for name, y in (("raw", 288), ("targets", 364), ("start-end", 326)):
        steps += tap(424, y) + ["@sleep 1"] + tour.pressed("ENTER") + used + [f"@screen widgets-touch-{name}"] + \
            tour.pressed("ESC") + ["@sleep 1"]
    return steps
