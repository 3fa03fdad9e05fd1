"""Paths of the serve tour through the display, file and analysis grams that
the other parts of the tour leave alone: the event markers, section, fixed
events and launch fibre set by command on a loaded trace, the fibre probe's
picture saved, a measurement with the connection check, the power meter's
settings, readings file and logging cursor, the schedule measurement's setup
page, the pass/fail thresholds of two wavelengths, the multi-trace slots, the
scale keys, the range shift while measuring in real time, a refused save
of another instrument's trace, a trace loaded with the adjustment's filter
switched on, the total loss measured between the trace's start and end,
fixed events searched again, the tool bar's marker sets recalled, the level
shifted by a drag, the free marker placed by its All key, an event's note
and type edited in the event list, a second trace loaded into the two-way
view, and the level scale fitted after a zoom."""


def tap(x, y):
    """A touch on the screen at (x, y), given time to open what it opens."""
    return [f"REM:MOUS LEFT,DOWN,{x},{y}", "@sleep 0.3", f"REM:MOUS LEFT,UP,{x},{y}", "@sleep 0.7"]


def drag(x1, y1, x2, y2):
    """A finger put down at one point, moved to another (a second press
    there, then one a little further on) and lifted."""
    return [f"REM:MOUS LEFT,DOWN,{x1},{y1}", "@sleep 0.3", f"REM:MOUS LEFT,DOWN,{x2},{y2}", "@sleep 0.3",
            f"REM:MOUS LEFT,DOWN,{x2},{y2 + 20}", "@sleep 0.3", f"REM:MOUS LEFT,UP,{x2},{y2 + 20}", "@sleep 0.5"]


# A number entry of a setup list opened, raised one step and taken.
ENTRY = ["ENTER", "UP", "ENTER"]


def paths(tour):
    loaded = ["@upload 0", tour.load_command(tour.TRACES[0]), "@sleep 2"] if tour.TRACES else []
    # The panel taken back from the remote control (its first soft key).
    local = tour.pressed("F1") + ["@sleep 1"]
    # The loaded trace's event markers and section set where the viewer's
    # current point is (the forms without a value), the free marker's
    # points, the events fixed and searched again in both fixing modes, and
    # a launch and a receive fibre declared before a search.
    event_markers = loaded + local + [
        "ANAL:EVEN:CURR:IND 1", "ANAL:EMAR:SET:M1", "ANAL:EMAR:SET:M2", "ANAL:EMAR:SET:M3", "ANAL:EMAR:SET:Y2",
        "ANAL:EMAR?", "ANAL:SECT:STAR", "ANAL:SECT:END", "ANAL:SECT?", "ANAL:FMAR:SET:M1", "ANAL:FMAR:SET:Y1",
        "@sleep 1", "@screen path-gramsb-event-markers",
        "ANAL:EVEN:FIX:STAT ON", "ANAL:EVEN:FIX:MODE MODE1", "ANAL:ASE:EXEC", "@sleep 2", "ANAL:EVEN?",
        "ANAL:EVEN:FIX:MODE MODE2", "ANAL:ASE:EXEC", "@sleep 2", "ANAL:EVEN?", "@screen path-gramsb-fixed-events",
        "ANAL:EVEN:FIX:STAT OFF",
        "ANAL:DUMM:STAR 1", "ANAL:DUMM:END 1", "ANAL:ASE:EXEC", "@sleep 2", "ANAL:EVEN?",
        "@screen path-gramsb-launch-fibre", "ANAL:DUMM:STAR 0", "ANAL:DUMM:END 0"]
    # The fibre probe (top menu, page 4, F1): a still picture saved twice.
    probe = ["MENU:FUNC TOP", "@top 4"] + tour.pressed("F1") + ["@sleep 2"] + tour.pressed("F2") + \
        ["@sleep 1"] + tour.pressed("F5") + ["@sleep 2", "@screen path-gramsb-probe-saved"] + \
        tour.pressed("F5") + ["@sleep 2", "@screen path-gramsb-probe-saved-again"] + tour.pressed("ENTER") + \
        ["@sleep 1"] + tour.pressed("ESC", "ESC")
    # A measurement with the connection check before it (detail mode): the
    # check's end, and the answer to its alert, if one is shown.
    plug_check = ["MENU:FUNC OTDR", "ACQ:SETT DETAIL", "ACQ:PLUG ON", "ACQ:AVER:TYPE DURATION", "ACQ:AVER:TIME 5",
                  "ACQ:AVER:STAR", "@sleep 4", "@screen path-gramsb-plug-check"] + tour.pressed("ENTER") + \
        ["@sleep 10", "@screen path-gramsb-plug-checked", "ACQ:AVER:STOP", "ACQ:PLUG OFF", "ACQ:SETT SIMPLE"]
    # The power meter's readings saved as CSV (written as 0000.CSV) and
    # loaded back.
    pm_csv = ["MENU:FUNC PMETER", "@sleep 2", "FILE:TYPE CSV_WAVE", "FILE:SAVE:EXEC", "@sleep 2",
              'FILE:LOAD:EXEC "0000.CSV"', "@sleep 2", "@screen path-gramsb-pm-csv", "FILE:TYPE SOR"]
    # The power meter's settings by command inside its own function (the
    # sweep meets them outside it, where they are refused).
    pm_settings = ["MENU:FUNC PMETER", "@sleep 2", "PMET:WAV:DET?", "PMET:WAV:DET 1550", "PMET:WAV:DET 1310",
                   "PMET:REF -10.0", "PMET:REF?", "PMET:DREF", "PMET:MAXM:STAT ON", "@sleep 2", "PMET:MAXM:MAX?",
                   "PMET:MAXM:MIN?", "PMET:MAXM:STAT OFF", "PMET:MOD MOD_270HZ", "PMET:MOD MOD_CW", "PMET:UNIT DB",
                   "PMET:UNIT W", "PMET:UNIT DBM", "PMET:THR:LOW -30.0", "PMET:THR:UPP 0.0", "PMET:OFFS 0.5",
                   "PMET:OFFS 0.0", "PMET:AVER:TIM T10", "PMET:LINK:STAT ON", "PMET:LINK:STAT OFF",
                   "PMET:MEAS:DATA?", "@screen path-gramsb-pm-settings"]
    # The schedule setup page (SETUP, then its first key): each row's value
    # opened, turned one step with the knob and taken, row by row, so the
    # start time set to a date shows the date and time rows that follow.
    schedule_setup = ["MENU:FUNC TOP", "@top 1"] + tour.pressed("F3") + ["@sleep 1"] + \
        tour.pressed("SETUP", "F1") + ["@sleep 1", "@screen path-gramsb-schedule-setup"]
    for row in range(16):
        schedule_setup += tour.pressed("ENTER", "JOG_P1", "ENTER")
        if row in (3, 9, 15):
            schedule_setup += [f"@screen path-gramsb-schedule-setup-{row}"]
        schedule_setup += tour.pressed("DOWN")
    schedule_setup += tour.pressed("ESC", "ESC")
    # The pass/fail judgement of two wavelengths measured together (detail
    # mode, a second wavelength chosen in the measurement setup): the second
    # wavelength's total-loss threshold raised, then a threshold preset
    # picked, which sets every threshold of the list.
    pass_fail = ["MENU:FUNC OTDR", "@sleep 2", "ACQ:SETT MULTI", "ANAL:FED ON"] + tour.pressed("F1", "SETUP") + \
        ["@sleep 1"] + tour.pressed("DOWN", "ENTER", "UP", "ENTER") + ["@sleep 1"] + \
        tour.pressed("F3", "DOWN", *ENTRY, "DOWN", "DOWN", *ENTRY, *["DOWN"] * 6, "ENTER") + ["@sleep 2"] + \
        tour.pressed(*["DOWN"] * 6, *ENTRY, "DOWN", "DOWN", *ENTRY, "DOWN", "ENTER", "DOWN", "ENTER") + ["@sleep 1"] + \
        tour.pressed("UP", "ENTER", "DOWN", "ENTER") + ["@sleep 1"] + tour.pressed("DOWN", "ENTER", "UP", "ENTER") + \
        ["@sleep 1", "@screen path-gramsb-total-loss"] + tour.pressed("DOWN", "ENTER", "DOWN", "ENTER") + \
        ["@sleep 2", "@screen path-gramsb-threshold-preset"] + tour.pressed("ESC", "ESC") + \
        ["ANAL:FED OFF", "ACQ:SETT SIMPLE"]
    # A loaded trace with the panel taken back: the information notice shown
    # after the load closed first (it takes the keys until ESC).
    loaded_local = loaded + ["@sleep 8"] + tour.pressed("ESC") + ["@sleep 1"] + local
    # The multi-trace view of a loaded trace (Advanced Analysis, Multi
    # Trace): the second slot's load keys opened and Load pressed with no
    # file chosen (the display task takes the load; the file task refuses
    # it with 614, shown and closed).
    multi_trace = loaded_local + tour.pressed("F4") + ["@sleep 1"] + tour.pressed("F1") + ["@sleep 1"] + \
        tour.pressed("F2") + ["@sleep 1"] + tour.pressed("F1") + ["@sleep 1", "@screen path-gramsb-trace-slot"] + \
        tour.pressed("F5") + ["@sleep 2", "@screen path-gramsb-trace-slot-load"] + \
        tour.pressed("ESC", "ESC", "ESC", "ESC")
    # The first slot of the multi-trace view: its trace shifted up and down
    # and cleared, the current trace stepped; then the two-way, differential
    # and section views, the section set from the free marker.
    trace_slots = loaded_local + tour.pressed("F4") + ["@sleep 1"] + tour.pressed("F1") + ["@sleep 1"] + \
        tour.pressed("F1") + ["@sleep 1"] + tour.pressed("F4") + ["@sleep 1"] + tour.pressed("F5") + ["@sleep 1"] + \
        tour.pressed("F3") + ["@sleep 1", "@screen path-gramsb-trace-cleared"] + tour.pressed("ESC") + ["@sleep 1"] + \
        tour.pressed("F5", "F5") + ["@sleep 1"] + tour.pressed("ESC", "ESC") + ["@sleep 1"] + tour.pressed("F4") + \
        ["@sleep 1"] + tour.pressed("F2") + ["@sleep 1"] + tour.pressed("ESC") + ["@sleep 1"] + tour.pressed("F3") + \
        ["@sleep 1"] + tour.pressed("ESC") + ["@sleep 1"] + tour.pressed("F4") + ["@sleep 1"] + \
        tour.pressed("F3", "F4") + ["@sleep 1", "@screen path-gramsb-section-more"] + tour.pressed("F5") + ["@sleep 1"]
    # The SCALE keys on a loaded trace: Auto Zoom fits the level scale
    # around the current point, Default sets the whole trace back.
    scale = loaded_local + tour.pressed("SCALE") + ["@sleep 1"] + tour.pressed("F4") + \
        ["@sleep 1", "@screen path-gramsb-auto-zoom"] + tour.pressed("F5") + ["@sleep 1"] + tour.pressed("ESC")
    # The measurement range moved right and left while measuring in real
    # time (REALTIME, next key page, Meas. Range Change).
    range_shift = ["MENU:FUNC OTDR", "@sleep 4"] + local + tour.pressed("REALTIME") + ["@sleep 3"] + \
        tour.pressed("F5", "F4") + ["@sleep 1"] + tour.pressed("F3") + ["@sleep 2"] + tour.pressed("F4") + \
        ["@sleep 2", "@screen path-gramsb-range-shifted"] + tour.pressed("ESC") + ["@sleep 1"] + \
        tour.pressed("REALTIME") + ["@sleep 2"]
    # The power meter's logging graph (its Logging keys, the graph shown):
    # the knob's cursor switched to C2 and back.
    log_cursor = ["MENU:FUNC PMETER", "@sleep 4"] + local + tour.pressed("F5", "F1") + ["@sleep 1"] + \
        tour.pressed("F2") + ["@sleep 1", "@screen path-gramsb-log-cursor"] + tour.pressed("F2", "ESC")
    # A loaded trace of another instrument saved from the file screen: the
    # save is refused (708) and given up.
    foreign_save = loaded_local + tour.pressed("FILE") + ["@sleep 1"] + tour.pressed("F5") + ["@sleep 2"] + \
        tour.pressed("F5") + ["@sleep 2", "@screen path-gramsb-foreign-save"] + tour.pressed("ESC") + ["@sleep 2"]
    # The OTDR Adjustment dialog (F5 of the OTDR keys): its page tabs tapped
    # up to the filter page, the filter adjustment switched on, then a trace
    # loaded: the load smooths the trace in use.
    filter_pages = [step for x in (398, 454, 510, 566, 622) for step in tap(x, 50)]
    smoothing = ["MENU:FUNC OTDR", "@sleep 1"] + local + tour.pressed("F5") + ["@sleep 1"] + filter_pages + \
        tap(613, 84) + ["@screen path-gramsb-filter-adjust"] + tour.pressed("ESC") + ["@sleep 1"] + loaded + \
        ["@sleep 4", "@screen path-gramsb-smoothed"]
    # The OTDR setup page's last rows (total loss and total return loss
    # modes) turned to their second item, then a trace loaded and searched
    # again: the free marker is placed from the first to the last event.
    total_loss_mode = ["MENU:FUNC OTDR", "@sleep 1"] + local + tour.pressed("SETUP", "F4") + ["@sleep 1"] + \
        tour.pressed(*["DOWN"] * 16, "ENTER", "DOWN", "ENTER") + ["@sleep 1"] + \
        tour.pressed("UP", "ENTER", "DOWN", "ENTER") + ["@sleep 1", "@screen path-gramsb-total-loss-mode"] + \
        tour.pressed("ESC", "ESC") + ["@sleep 1"] + loaded_local + \
        ["ANAL:ASE:EXEC", "@sleep 2", "@screen path-gramsb-total-loss-marker"]
    # The events of a loaded trace searched, fixed, and searched again after a
    # threshold change in each fixing mode: the fixed events matched to the
    # new search (mode 1) or kept as they are (mode 2).
    fixed_search = loaded_local + ["ANAL:ASE:EXEC", "@sleep 3", "ANAL:EVEN:FIX:STAT ON", "@sleep 1",
                                   "ANAL:EVEN:FIX:MODE MODE1", "ANAL:THR:SLOS 0.1", "ANAL:ASE:EXEC", "@sleep 3",
                                   "ANAL:EVEN:FIX:STAT?", "@screen path-gramsb-fixed-matched",
                                   "ANAL:EVEN:FIX:MODE MODE2", "ANAL:THR:SLOS 0.2", "ANAL:ASE:EXEC", "@sleep 3",
                                   "@screen path-gramsb-fixed-kept", "ANAL:EVEN:FIX:MODE MODE1", "ANAL:EVEN:FIX:STAT OFF"]
    # The trace screen's tool bar (bottom middle) on a loaded trace: its first
    # two cells recall the free marker's saved sets; then the trace dragged
    # upwards and downwards, which shifts the level scale.
    recall_sets = loaded_local + tap(248, 585) + tap(248, 585) + tap(298, 585) + \
        ["@screen path-gramsb-marker-set-recalled"] + drag(300, 150, 300, 250) + drag(300, 250, 300, 150) + \
        ["@screen path-gramsb-level-shifted"]
    # The four-point marker keys of a loaded trace (Marker, then its second
    # key): All places the free marker's points around the cursor.
    marker_auto = loaded_local + tour.pressed("F1") + ["@sleep 1"] + tour.pressed("F2") + ["@sleep 1"] + \
        tour.pressed("F5") + ["@sleep 1", "@screen path-gramsb-marker-all"] + tour.pressed("ESC", "ESC", "ESC")
    # The Event Analysis list of a loaded trace (its event edit keys and
    # list view reached as in the event-edit path of the files group), then
    # the event note keyboard: two letters typed and taken.
    event_list = ["@upload 0", tour.load_command(tour.TRACES[0]), "@sleep 6"] + tour.pressed("ESC") + ["@sleep 1"] + \
        tour.pressed("F1", "F2") + ["@sleep 1"] + tour.pressed("F3", "F5", "JOG_P10", "JOG_P10", "JOG_P10") + \
        tour.pressed("F4", "DOWN", "ENTER") + ["@sleep 1"] + tour.pressed("F4", "UP", "ENTER", "ESC", "F1", "DOWN", "ENTER") + \
        ["@sleep 1"] + tour.pressed("F1", "DOWN", "ENTER") + ["@sleep 1"]
    event_note = event_list + tour.pressed("F3") + tap(95, 367) + tap(155, 367) + \
        ["@screen path-gramsb-event-note"] + tap(695, 494) + ["@sleep 1", "@screen path-gramsb-event-note-taken"]
    # In the same list, the knob steps the current event back by two; List
    # Edit: the section index of refraction raised, the event type changed.
    event_type = event_list + tour.pressed("JOG_M1", "JOG_M1") + ["@sleep 1"] + tour.pressed("F2") + ["@sleep 1"] + \
        tour.pressed("DOWN", *ENTRY) + ["@sleep 1"] + tour.pressed("DOWN", "ENTER") + ["@sleep 1"] + \
        tour.pressed("DOWN", "ENTER") + ["@sleep 1", "@screen path-gramsb-event-type"]
    # The two-way view of a loaded trace (Advanced Analysis, 2-Way Trace):
    # the second trace's load keys, the DATA folder opened, a second trace
    # picked and Load pressed; the load ends with the file task's notice.
    two_way_load = ["@upload 1"] + loaded_local + tour.pressed("F4") + ["@sleep 1"] + tour.pressed("F2") + \
        ["@sleep 1"] + tour.pressed("F2") + ["@sleep 1"] + tour.pressed("F1") + ["@sleep 1"] + \
        tour.pressed("JOG_P1", "ENTER") + ["@sleep 1"] + tour.pressed("JOG_P1") + \
        ["@sleep 1", "@screen path-gramsb-two-way-list"] + tour.pressed("F5") + \
        ["@sleep 3", "@screen path-gramsb-two-way-loaded"] + tour.pressed("ESC", "ESC")
    # The SCALE keys' Zoom of a loaded trace: the arrows and the knob zoom in
    # and out, then Auto Zoom fits the level scale to the next scale step.
    zoom = loaded_local + tour.pressed("SCALE") + ["@sleep 1"] + tour.pressed("F1") + ["@sleep 1"] + \
        tour.pressed(*["LEFT"] * 6, *["RIGHT"] * 14, *["UP"] * 4, *["DOWN"] * 8, "JOG_P10", "JOG_M10") + \
        ["@sleep 1", "@screen path-gramsb-zoomed"] + tour.pressed("F4") + ["@sleep 1", "@screen path-gramsb-zoom-fit"] + \
        tour.pressed("ESC")
    return [("gramsb-event-markers", event_markers), ("gramsb-probe", probe), ("gramsb-plug-check", plug_check),
            ("gramsb-pm-csv", pm_csv), ("gramsb-pm-settings", pm_settings), ("gramsb-schedule-setup", schedule_setup),
            ("gramsb-pass-fail", pass_fail), ("gramsb-multi-trace", multi_trace), ("gramsb-trace-slots", trace_slots),
            ("gramsb-scale", scale), ("gramsb-range-shift", range_shift), ("gramsb-log-cursor", log_cursor),
            ("gramsb-foreign-save", foreign_save), ("gramsb-smoothing", smoothing),
            ("gramsb-total-loss-mode", total_loss_mode), ("gramsb-fixed-search", fixed_search),
            ("gramsb-recall-sets", recall_sets), ("gramsb-marker-auto", marker_auto),
            ("gramsb-event-note", event_note), ("gramsb-event-type", event_type),
            ("gramsb-two-way-load", two_way_load), ("gramsb-zoom", zoom)]
