"""Paths of the serve tour through the power meter's notices, the fibre
probe's stop and a project's second fibre: a power-meter error (the
detector type set to none, so the meter has no range entry to measure
with) shown by the display and raised to the sequences, a logging run that
reaches its point count, the probe's live picture stopped by a key, and the
second fibre of a multi-fibre project measured with the range its first
fibre took."""


def paths(tour):
    pressed = tour.pressed
    # The detector type none: the meter's next start finds no range entry
    # and reports error 500 (the error sequence, the display's error
    # notice); the type set back to the standard one after it.
    meter_error = ["MENU:FUNC PMETER", "@sleep 2", "CAL:PMET1:TYPE NONE", "@sleep 1", "MENU:FUNC OTDR", "@sleep 1",
                   "MENU:FUNC PMETER", "@sleep 3", "PMET:MEAS:DATA?", "@screen path-h4-meter-error",
                   "CAL:PMET1:TYPE SPM", "MENU:FUNC OTDR", "@sleep 1"]
    # The logging view (F1, F5, F1), a run started (F5) with the default
    # ten points a second apart, left to reach its count.
    logging_done = ["MENU:FUNC PMETER", "@sleep 3"] + pressed("F1", "F5", "F1") + pressed("F5") + \
        ["@sleep 16", "@screen path-h4-logging-done"]
    # The fibre probe (top menu, page 4, F1): a key pressed while its live
    # picture is shown stops the picture first.
    probe_stop = ["MENU:FUNC TOP", "@top 4"] + pressed("F1") + ["@sleep 4"] + pressed("F2") + \
        ["@sleep 2", "@screen path-h4-probe-stopped"]
    # The multi-fibre project (top menu, page 1, F2): its first fibre
    # averaged, then the second fibre's cell touched and averaged too: the
    # automatic range takes the range of the fibre already measured.
    second_fibre = ["MENU:FUNC TOP", "@top 1"] + pressed("F2") + ["@sleep 1"] + pressed("AVERAGE") + ["@sleep 15"] + \
        ["REM:MOUS LEFT,DOWN,140,65", "REM:MOUS LEFT,UP,140,65", "@sleep 1"] + pressed("AVERAGE") + \
        ["@sleep 15", "@screen path-h4-second-fibre"]
    return [("h4-meter-error", meter_error), ("h4-second-fibre", second_fibre), ("h4-logging-done", logging_done), ("h4-probe-stop", probe_stop)]
