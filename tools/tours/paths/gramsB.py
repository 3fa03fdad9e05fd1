"""Paths of the serve tour through the display, file and analysis grams and
the menu engine that the other parts of the tour leave alone: the event
markers and section set by command on a loaded trace, the multi-trace slots
(load, shift, clear), the two-way and differential loads, the saves of the
file types the sweep only selects, the fibre probe's picture saved, and the
schedule measurement's setup and trend graphs."""


def paths(tour):
    loaded = ["@upload 0", tour.load_command(tour.TRACES[0]), "@sleep 2"] if tour.TRACES else []
    # The panel taken back from the remote control (its first soft key).
    local = tour.pressed("F1") + ["@sleep 1"]
    # The loaded trace's event markers and section set where the viewer's
    # current point is (the forms without a value), with the event list's
    # first event current.
    event_markers = loaded + local + ["@sleep 1", "ANAL:EVEN:CURR:IND 1", "ANAL:EMAR:SET:M1", "ANAL:EMAR:SET:M2",
                              "ANAL:EMAR:SET:M3", "ANAL:EMAR:SET:Y2", "ANAL:EMAR?", "ANAL:SECT:STAR",
                              "ANAL:SECT:END", "ANAL:SECT?", "ANAL:FMAR:SET:M1", "ANAL:FMAR:SET:Y1", "@sleep 1",
                              "@screen path-gramsb-event-markers",
                              # The events fixed, then searched again in both fixing modes.
                              "ANAL:EVEN:FIX:STAT ON", "ANAL:EVEN:FIX:MODE MODE1", "ANAL:ASE:EXEC", "@sleep 2",
                              "ANAL:EVEN?", "ANAL:EVEN:FIX:MODE MODE2", "ANAL:ASE:EXEC", "@sleep 2", "ANAL:EVEN?",
                              "@screen path-gramsb-fixed-events", "ANAL:EVEN:FIX:STAT OFF",
                              # A launch and a receive fibre declared, the events searched again.
                              "ANAL:DUMM:STAR 1", "ANAL:DUMM:END 1", "ANAL:ASE:EXEC", "@sleep 2", "ANAL:EVEN?",
                              "@screen path-gramsb-launch-fibre", "ANAL:DUMM:STAR 0", "ANAL:DUMM:END 0"]
    # The multi-trace menu (Analysis, then its fourth key): the first trace
    # slot's keys load the uploaded trace from the file list, shift it up
    # and down, and clear it.
    multi_trace = loaded + local + tour.pressed("F4", "F1", "F1") + ["@sleep 1", "@screen path-gramsb-slot"] + \
        tour.pressed("F1") + ["@sleep 1", "@screen path-gramsb-slot-load"] + tour.pressed("DOWN", "DOWN") + \
        ["@screen path-gramsb-slot-list"] + tour.pressed("F5") + ["@sleep 2", "@screen path-gramsb-slot-loaded"] + \
        tour.pressed("ESC") + ["@sleep 1"] + tour.pressed("F4", "F4", "F5") + \
        ["@sleep 1", "@screen path-gramsb-slot-shifted"] + tour.pressed("F3") + \
        ["@sleep 1", "@screen path-gramsb-slot-cleared"] + tour.pressed("ESC", "ESC", "ESC")
    # The two-way trace menu of the advanced analyses: the file list of its
    # trace key, the uploaded trace loaded as the second trace.
    two_way = loaded + local + tour.pressed("F4", "F2") + ["@sleep 1", "@screen path-gramsb-twoway"] + \
        tour.pressed("F1") + ["@sleep 1", "@screen path-gramsb-twoway-list"] + tour.pressed("F5") + \
        ["@sleep 2", "@screen path-gramsb-twoway-loaded"] + tour.pressed("ESC", "ESC", "ESC")
    # Saves of the file types the sweep only selects: the configuration and
    # the event list as CSV, with the trace loaded.
    save_types = loaded + ['FILE:FILE:NAME "GRAMSB"', "FILE:TYPE CFG", "FILE:SAVE:EXEC", "@sleep 2",
                           "FILE:TYPE CSV_EVENT", "FILE:SAVE:EXEC", "@sleep 2", "FILE:TYPE CSV_WAVE",
                           "FILE:SAVE:EXEC", "@sleep 2", "FILE:TYPE SOR", "@screen path-gramsb-saved"]
    # The fibre probe (top menu, page 4, F1): a still picture saved twice.
    probe = ["MENU:FUNC TOP", "@top 4"] + tour.pressed("F1") + ["@sleep 2"] + tour.pressed("F2") + \
        ["@sleep 1"] + tour.pressed("F5") + ["@sleep 2", "@screen path-gramsb-probe-saved"] + \
        tour.pressed("F5") + ["@sleep 2", "@screen path-gramsb-probe-saved-again"] + tour.pressed("ENTER") + \
        ["@sleep 1"] + tour.pressed("ESC", "ESC")
    # The schedule measurement (top menu, page 1, F3): its logging view's
    # display-item setup (the item dialog, the point presets and their
    # deletion), then the schedule started at once, its first measurement
    # awaited and the trend graph's knobs turned.
    schedule = ["MENU:FUNC TOP", "@top 1"] + tour.pressed("F3") + ["@sleep 1"] + tour.pressed("F1") + \
        ["@screen path-gramsb-schedule-logging"] + tour.pressed("F4") + ["@screen path-gramsb-schedule-items"] + \
        tour.pressed("F2") + ["@sleep 1", "@screen path-gramsb-schedule-item-dialog"] + \
        tour.pressed("DOWN", "ENTER", "DOWN", "ENTER", "ESC") + tour.pressed("F3") + \
        ["@screen path-gramsb-schedule-points"] + tour.pressed("F1", "F2", "F5", "ESC", "F5") + \
        ["@screen path-gramsb-schedule-back"] + tour.pressed("F1", "F5") + \
        ["@sleep 20", "MENU:SCH:STAT?", "MENU:SCH:MEAS?", "@screen path-gramsb-schedule-running"] + \
        tour.pressed("JOG_P1", "JOG_P10", "JOG_M1", "SCALE", "JOG_P1", "SCALE", "JOG_M1", "SCALE") + \
        ["@screen path-gramsb-schedule-knobs"] + tour.pressed("F5", "ENTER") + ["@sleep 2"] + \
        ["FILE:TYPE CSV_WAVE", "FILE:SAVE:EXEC", "@sleep 2", "FILE:TYPE SOR"]
    # The power meter's readings saved as CSV and loaded back.
    pm_csv = ["MENU:FUNC PMETER", "@sleep 2", 'FILE:FILE:NAME "GRAMSBPM"', "FILE:TYPE CSV_WAVE", "FILE:SAVE:EXEC",
              "@sleep 2", "FILE:DIR:LLIS?", 'FILE:LOAD:EXEC "0000.CSV"', "@sleep 2",
              "@screen path-gramsb-pm-csv", "FILE:TYPE SOR"]
    # The schedule setup page (SETUP, then its first key): each row's value
    # opened, turned one step with the knob and taken, row by row, so the
    # start time set to a date shows the date and time rows that follow.
    schedule_setup = ["MENU:FUNC TOP", "@top 1"] + tour.pressed("F3") + ["@sleep 1"] + tour.pressed("SETUP", "F1") + \
        ["@sleep 1", "@screen path-gramsb-schedule-setup"]
    for row in range(16):
        schedule_setup += tour.pressed("ENTER", "JOG_P1", "ENTER")
        if row in (3, 9, 15):
            schedule_setup += [f"@screen path-gramsb-schedule-setup-{row}"]
        schedule_setup += tour.pressed("DOWN")
    schedule_setup += tour.pressed("ESC", "ESC")
    # A measurement with the connection check before it: the check's end,
    # and the answer to its alert, if one is shown.
    plug_check = ["MENU:FUNC OTDR", "ACQ:SETT DETAIL", "ACQ:PLUG ON", "ACQ:AVER:TYPE DURATION", "ACQ:AVER:TIME 5", "ACQ:AVER:STAR",
                  "@sleep 4", "@screen path-gramsb-plug-check"] + tour.pressed("ENTER") + \
        ["@sleep 10", "@screen path-gramsb-plug-checked", "ACQ:AVER:STOP", "ACQ:PLUG OFF",
                                                         "ACQ:SETT SIMPLE"]
    # The rerouting function chosen by its number.
    rerouting = ["MENU:FUNC 10", "@sleep 1", "MENU:FUNC?", "@screen path-gramsb-rerouting", "MENU:FUNC TOP"]
    # The file screen of the OTDR function on the DATA folder: the action
    # list's Delete (the cursor's file), Delete Folder (a folder made for
    # it) and Copy (to the second drive), each run with F5 and confirmed.
    data_folder = ["@upload 0", "@upload 1", 'FILE:DIR:MDIR "/INTERNAL/DATA/GRAMSBDIR"', "MENU:FUNC OTDR"] + \
        tour.pressed("FILE") + ["@sleep 1"] + tour.pressed("DOWN", "ENTER") + ["@sleep 1"]
    def action(downs):
        return tour.pressed("F1") + tour.pressed(*["UP"] * 8) + tour.pressed(*["DOWN"] * downs, "ENTER")
    file_ops = data_folder + ["@screen path-gramsb-file-data"] + action(3) + tour.pressed("DOWN", "DOWN") + \
        ["@screen path-gramsb-file-delete"] + tour.pressed("F5") + ["@sleep 1", "@screen path-gramsb-file-delete-ask"] + \
        tour.pressed("ENTER") + ["@sleep 2"] + action(7) + tour.pressed("UP", "UP", "UP", "DOWN") + \
        ["@screen path-gramsb-folder-delete"] + tour.pressed("F5") + ["@sleep 1"] + tour.pressed("ENTER") + \
        ["@sleep 2"] + action(4) + tour.pressed("DOWN") + ["@screen path-gramsb-file-copy"] + tour.pressed("F5") + \
        ["@sleep 2", "@screen path-gramsb-file-copied"] + tour.pressed("ENTER") + ["@sleep 2", "FILE:DIR:LLIS?"] + \
        tour.pressed("ESC", "ESC", "ESC")
    # The power meter's settings by command inside its own function (the
    # sweep meets them outside it): detail wavelength, reference, max/min,
    # modulation, unit, thresholds, offset, averaging, link, reference by
    # the current reading.
    pm_settings = ["MENU:FUNC PMETER", "@sleep 2", "PMET:WAV:DET?", "PMET:WAV:DET 1550", "PMET:WAV:DET 1310",
                   "PMET:REF -10.0", "PMET:REF?", "PMET:DREF", "PMET:MAXM:STAT ON", "@sleep 2", "PMET:MAXM:MAX?",
                   "PMET:MAXM:MIN?", "PMET:MAXM:STAT OFF", "PMET:MOD MOD_270HZ", "PMET:MOD MOD_CW", "PMET:UNIT DB",
                   "PMET:UNIT W", "PMET:UNIT DBM", "PMET:THR:LOW -30.0", "PMET:THR:UPP 0.0", "PMET:OFFS 0.5",
                   "PMET:OFFS 0.0", "PMET:AVER:TIM T10", "PMET:LINK:STAT ON", "PMET:LINK:STAT OFF",
                   "PMET:MEAS:DATA?", "@screen path-gramsb-pm-settings"]
    return [("gramsb-event-markers", event_markers), ("gramsb-multitrace", multi_trace),
            ("gramsb-twoway", two_way), ("gramsb-save-types", save_types), ("gramsb-probe", probe),
            ("gramsb-schedule", schedule), ("gramsb-plug-check", plug_check),
            ("gramsb-rerouting", rerouting), ("gramsb-pm-csv", pm_csv),
            ("gramsb-file-ops", file_ops), ("gramsb-pm-settings", pm_settings),
            ("gramsb-schedule-setup", schedule_setup)]
