"""Paths into the trace's drawing: an averaged measurement with its three
free markers set a step apart, reported (REPOrt:EXECute) with the trace
section on, so the report's trace graph draws the markers' letters; a loaded
trace shown in a window of 1 m a division from 0.82 m on, so the screen's
trace rows join the point left of the window."""


def paths(tour):
    sections = [f"REPO:SET:{name} ON" for name in ("EVEN:COND", "EVEN:LIST", "JUDG", "MEAS:COND", "MEAS:INFO",
                                                   "MEAS:RESU", "OVER", "WAVE")]
    markers = ["MENU:FUNC OTDR", "ACQ:AVER:STAR", "@sleep 6", "ACQ:AVER:STOP", "@sleep 1", "MENU:MARK LINE",
               "ANAL:FMAR:SET:M1", "KEYC JOG_P10", "ANAL:FMAR:SET:M2", "KEYC JOG_P10", "ANAL:FMAR:SET:M3",
               "ANAL:FMAR:LOSS?", "@sleep 1", "@screen path-analysis-b-free-markers"] + sections + \
        ["REPO:EXEC", "@sleep 3", "STAT:COND?", "ANAL:FMAR:DEL"]
    loaded = ["@upload 1", tour.load_command(tour.TRACES[1]), "@sleep 2"] if len(tour.TRACES) > 1 else \
        ["MENU:FUNC OTDR", "ACQ:AVER:STAR", "@sleep 6", "ACQ:AVER:STOP", "@sleep 1"]
    window = loaded + ["DISP:DIV:DIST 0.1", "DISP:DIST:LEFT 1", "@sleep 1", "DISP:DIV:DIST?", "DISP:DIST:LEFT?",
                       "@screen path-analysis-b-window", "DISP:INIT:SCAL"]
    return [("report-free-markers", markers), ("trace-window-inside", window)]
