"""Paths into the measurement engines, the trace managers and the command
server: the two-way (with a distance reference too) and difference trace
analyses over the keys, the reference trace kept while a distance reference
is placed, each tour trace searched again at other thresholds, the wave
data commands with a transfer window, averaging with the plug check and the
other averaging modes (the total average too), the power meter's settings by
command and the fibre probe's end-face thresholds."""

# A short averaged measurement in the OTDR function, ended by its timer.
MEASURE = ["MENU:FUNC OTDR", "ACQ:AVER:TYPE DURATION", "ACQ:AVER:TIME 5", "ACQ:AVER:STAR", "@sleep 9",
           "STAT:COND?"]

# The measurement saved twice into DATA (the two ends of one fibre agree in
# wavelength and length), then back to the OTDR menu.
SAVED_TWICE = ['FILE:TYPE SOR;:FILE:FOLD:PATH "DATA";:FILE:SAVE:ID 1;:FILE:SAVE:EXEC', "FILE:SAVE:ID 2;:FILE:SAVE:EXEC",
               "MENU:FUNC OTDR", "@sleep 1"]


def choose_file(tour):
    """The first file of DATA chosen in a trace key's file list."""
    return tour.pressed("DOWN", "ENTER") + ["@sleep 1"] + tour.pressed("DOWN")


def two_way(tour):
    """One measurement saved twice into DATA, both chosen with the two-way
    trace keys (Local, Advanced Analysis, 2-WayTrace), merged by the analysis
    key, its display type and list screen stepped, then left."""
    choose = choose_file(tour)
    return MEASURE + SAVED_TWICE + \
        tour.pressed("F1", "F4", "F2") + ["@screen path-two-way-keys"] + \
        tour.pressed("F1") + ["@sleep 1"] + choose + ["@screen path-two-way-trace1"] + tour.pressed("F5") + \
        ["@sleep 2"] + tour.pressed("F2") + ["@sleep 1"] + choose + tour.pressed("DOWN") + \
        ["@screen path-two-way-trace2"] + tour.pressed("F5") + ["@sleep 2"] + tour.pressed("F5") + \
        ["@sleep 2", "@screen path-two-way-merged"] + tour.pressed("F2") + ["@sleep 1", "@screen path-two-way-reverse"] + \
        tour.pressed("F2", "F1") + ["@sleep 1", "@screen path-two-way-list"] + tour.pressed("F1", "ESC", "ESC", "ESC")


def wave_data(tour):
    """A loaded trace sent from a start distance and for a point count, in
    each of the wave data forms (the displayed part and the old type too)."""
    steps = ["@upload 0", tour.load_command(tour.TRACES[0]), "@sleep 2"]
    for start, size in (("1.0E+03", "500"), ("0", "0"), ("2.5E+04", "100000")):
        steps += [f"WAV:SEND:STAR {start}", f"WAV:SEND:SIZE {size}", "WAV:SEND:STAR?", "WAV:SEND:SIZE?",
                  "WAV:SEND:BIN?", "WAV:SEND:ASC?", "WAV:DISP:SEND:ASC?", "WAV:DISP:SEND:BIN?", "WAV:OLDT:SEND?",
                  "WAV:OLDT:DISP:SEND?"]
    # A level with its unit suffix (and a wrong one), and the status enables.
    steps += ["DISP:DEC:UPP 20.0DB", "DISP:DEC:UPP?", "DISP:DEC:UPP 30.0MHZ", "DISP:DEC:UPP 25.0",
              "*SRE 32", "*SRE?", "*ESE 60", "*ESE?", "*TRG", "*SRE 0", "*ESE 0"]
    return steps


def averaging_modes(tour):
    """Averaging in each averaging mode, a stopped run started again, and the
    detailed setting's plug check before its measurement."""
    steps = ["MENU:FUNC OTDR", "ACQ:AVER:TYPE DURATION", "ACQ:AVER:TIME 5"]
    for mode in ("HIRETURN", "HISPEED"):
        steps += [f"ACQ:AVER:MODE {mode}", "ACQ:AVER:MODE?", "ACQ:AVER:STAR", "@sleep 3", "ACQ:AVER:STOP",
                  "@sleep 1", "ACQ:AVER:STAR", "@sleep 8", "STAT:COND?", f"@screen path-averaged-{mode.lower()}"]
    steps += ["ACQ:AVER:MODE HIREFLECTION", "ACQ:SETT DETAIL", "ACQ:PLUG ON", "ACQ:PLUG?", "ACQ:AVER:STAR",
              "@sleep 10", "STAT:COND?", "@screen path-plug-checked", "ACQ:AVER:STOP", "ACQ:PLUG OFF",
              "ACQ:SETT SIMPLE"]
    return steps


def difference(tour):
    """The same two traces in the difference trace analysis (Local, Advanced
    Analysis, Diff.Trace): each chosen, the analysis run, the current trace
    key stepped, then left."""
    choose = choose_file(tour)
    return MEASURE + SAVED_TWICE + \
        tour.pressed("F1", "F4", "F3") + ["@screen path-difference-keys"] + \
        tour.pressed("F1") + ["@sleep 1"] + choose + tour.pressed("F5") + ["@sleep 2"] + \
        tour.pressed("F2") + ["@sleep 1"] + choose + tour.pressed("DOWN", "F5") + ["@sleep 2"] + \
        tour.pressed("F3") + ["@sleep 1"] + tour.pressed("F3") + ["@screen path-difference-current"] + \
        tour.pressed("F5") + ["@sleep 2", "@screen path-difference-analysed"] + tour.pressed("ESC", "ESC", "ESC")


def power_meter(tour):
    """The power meter's settings by command in its own function: averaging,
    unit, modulation, wavelength, reference and thresholds, the held maximum
    and minimum, a reference taken from the reading, and the link switch."""
    steps = ["MENU:FUNC PMETER", "@sleep 2"]
    for word in ("T10", "T1"):
        steps += [f"PMET:AVER:TIM {word}"]
    for unit in ("DB", "W", "DBM"):
        steps += [f"PMET:UNIT {unit}", "PMET:MEAS:DATA?", "@sleep 1"]
    for modulation in ("MOD_270HZ", "MOD_1KHZ", "MOD_2KHZ", "MOD_CW"):
        steps += [f"PMET:MOD {modulation}", "PMET:MOD?"]
    steps += ["PMET:WAV:DET 1550", "PMET:WAV:DET?", "PMET:WAV:DET 1310", "PMET:REF -10.00", "PMET:REF?",
              "PMET:OFFS 0.50", "PMET:OFFS?", "PMET:THR:LOW -40.00", "PMET:THR:UPP 0.00", "PMET:THR:LOW?",
              "PMET:UNIT DB", "@sleep 1", "PMET:MEAS:DATA?", "PMET:DREF", "PMET:REF?",
              "PMET:MAXM:STAT ON", "@sleep 3", "PMET:MAXM:MAX?", "PMET:MAXM:MIN?", "@screen path-pm-maxmin",
              "PMET:MAXM:STAT OFF", "PMET:LINK:STAT ON", "@sleep 2", "PMET:LINK:STAT?", "@screen path-pm-link",
              "PMET:LINK:STAT OFF", "PMET:UNIT DBM", "PMET?"]
    return steps


def total_average(tour):
    """High-speed averaging (the total average) in the detail setting, on the
    shortest range, whose short pulse takes the module's smoothing table: a
    run stopped early, then one more."""
    return ["MENU:FUNC OTDR", "ACQ:SETT DETAIL", "ACQ:AVER:MODE HISPEED", "ACQ:AVER:MODE?", "ACQ:DRAN 200",
            "ACQ:DRAN?", "ACQ:PWID?", "ACQ:AVER:STAR", "@sleep 3", "ACQ:AVER:STOP", "@sleep 1", "ACQ:AVER:STAR",
            "@sleep 8", "STAT:COND?", "@screen path-total-average", "ACQ:AVER:STOP", "ACQ:DRAN AUTO",
            "ACQ:AVER:MODE HIREFLECTION", "ACQ:SETT SIMPLE"]


def probe_thresholds(tour):
    """The fibre probe's end-face thresholds (Setup, Adjustment, shown with
    the service information on): the first one raised by a step and entered."""
    return ["CAL:SYST:PZRF ON", "MENU:FUNC TOP", "@top 4"] + tour.pressed("F1") + ["@sleep 2"] + \
        tour.pressed("SETUP") + ["@sleep 1"] + tour.pressed("F4") + ["@sleep 1"] + tour.pressed("ENTER") + \
        ["@sleep 1"] + tour.pressed("UP", "ENTER") + ["@sleep 1", "@screen path-probe-thresholds"] + \
        tour.pressed("ESC", "ESC", "ESC") + ["CAL:SYST:PZRF OFF"]


def long_span(tour):
    """A 512 km, 20 us measurement in the detail setting on a unit of module
    type 4 (set by the calibration command, then set back)."""
    return ["CAL:OTDR:MOD:TYPE TYPE_15A_0", "CAL:OTDR:MOD:TYPE?", "MENU:FUNC OTDR", "ACQ:SETT DETAIL",
            "ACQ:DRAN 512000", "ACQ:PWID 20000E-09", "ACQ:PWID?", "ACQ:AVER:STAR", "@sleep 20", "STAT:COND?",
            "@screen path-long-span", "ACQ:AVER:STOP", "ACQ:SETT SIMPLE", "CAL:OTDR:MOD:TYPE TYPE_12A_0"]


def two_way_reference(tour):
    """The two-way trace analysis of one measurement saved twice with a
    distance reference placed at the cursor on its front reflection and the
    pass/fail judgement on: the merged table then starts with the reference
    row of each side, shown and judged in the list screen."""
    choose = choose_file(tour)
    return MEASURE + ["ANAL:FED ON", "ANAL:CURS:DIST 0", "ANAL:REF:DIST", "ANAL:REF:DIST?"] + SAVED_TWICE + \
        tour.pressed("F1", "F4", "F2", "F1") + ["@sleep 1"] + choose + tour.pressed("F5") + ["@sleep 2"] + \
        tour.pressed("F2") + ["@sleep 1"] + choose + tour.pressed("DOWN", "F5") + ["@sleep 2"] + \
        tour.pressed("F5") + ["@sleep 2", "@screen path-two-way-reference"] + tour.pressed("F2", "F1") + \
        ["@sleep 1", "@screen path-two-way-reference-list"] + tour.pressed("F1", "ESC", "ESC", "ESC")


# Event search thresholds from the most to the fewest events: splice loss,
# return loss and end of fibre.
SEARCH_THRESHOLDS = (("0.01", "20.0", "1.0"), ("0.50", "50.0", "5.0"), ("5.00", "70.0", "25.0"))


def analysis_sweep(tour):
    """Each tour trace loaded and searched again for events at the lowest,
    middle and highest thresholds (more events found, fewer, the far end
    taken at a small or a big drop)."""
    steps = ["MENU:FUNC OTDR"]
    for n, trace in enumerate(tour.TRACES):
        steps += [f"@upload {n}", tour.load_command(trace), "@sleep 1"]
        for splice, reflection, end in SEARCH_THRESHOLDS:
            steps += [f"ANAL:THR:SLOS {splice}", f"ANAL:THR:RLOS {reflection}", f"ANAL:THR:EOF {end}",
                      "ANAL:ASE:EXEC", "@sleep 1"]
    return steps + ["ANAL:THR:SLOS 0.10", "ANAL:THR:RLOS 70.0", "ANAL:THR:EOF 3.0"]


def reference_trace(tour):
    """A measurement set as the reference trace (Local, Reference Trace, Set
    Reference Trace) and compared, then a distance reference placed at the
    cursor and deleted: the shown reference trace is redrawn each time."""
    return MEASURE + tour.pressed("F1", "F3", "F4") + ["@sleep 1", "@screen path-reference-trace-set"] + \
        tour.pressed("F2") + ["@sleep 1", "@screen path-reference-trace-compared", "ANAL:CURS:DIST 1.0E+03",
                              "ANAL:REF:DIST", "@sleep 1", "@screen path-reference-trace-distance", "ANAL:REF:DEL",
                              "@sleep 1"]


def tap(x, y):
    """A touch: the pointer pressed and let go at one point."""
    return [f"REM:MOUS LEFT,DOWN,{x},{y}", "@sleep 0.3", f"REM:MOUS LEFT,UP,{x},{y}", "@sleep 0.5"]


def project_labels_all(tour):
    """The multi-fibre project (top menu, page 1, F2) with its first fibre
    measured, then its label setup (SETUP) opened and committed: the labels
    go to every fibre, and each measured trace is saved again with them."""
    return ["MENU:FUNC TOP", "@top 1"] + tour.pressed("F2") + ["@sleep 1.5"] + tour.pressed("AVERAGE") + \
        ["@sleep 15", "@screen path-project-measured"] + tour.pressed("SETUP") + ["@sleep 1"] + tap(628, 349) + \
        ["@sleep 1"] + tour.pressed(*["DOWN"] * 10, "ENTER") + ["@sleep 1"] + tour.pressed("DOWN", "ENTER") + \
        ["@sleep 1", "@screen path-project-label-changed"] + tap(212, 448) + \
        ["@sleep 1", "@screen path-project-label-confirm"] + tour.pressed("ENTER") + \
        ["@sleep 3", "@screen path-project-labels-applied"] + tour.pressed("ESC", "ESC")


def backup_restored(tour):
    """The settings changed, the instrument switched off and on: the backup
    image saved at the power-off is read back at the start."""
    return ["MENU:FUNC OTDR", "@sleep 1", "ACQ:AVER:TIME 5", "@reboot", "@sleep 2", "ACQ:AVER:TIME?"]


def paths(tour):
    return [("engines-backup-restored", backup_restored(tour)),
            ("engines-project-labels-all", project_labels_all(tour)),
            ("engines-reference-trace", reference_trace(tour)),
            ("engines-analysis-sweep", analysis_sweep(tour)),
            ("engines-two-way-reference", two_way_reference(tour)),
            ("engines-total-average", total_average(tour)),
            ("engines-probe-thresholds", probe_thresholds(tour)),
            ("engines-long-span", long_span(tour)),
            ("engines-two-way", two_way(tour)),
            ("engines-difference", difference(tour)),
            ("engines-wave-data", wave_data(tour)),
            ("engines-averaging", averaging_modes(tour)),
            ("engines-power-meter", power_meter(tour))]
