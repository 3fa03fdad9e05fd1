"""Paths into the report of the screen's trace (REPOrt:EXECute): an averaged
measurement with its three free markers set a step apart, reported with the
trace section on, so the report's trace graph draws the markers' letters."""


def paths(tour):
    sections = [f"REPO:SET:{name} ON" for name in ("EVEN:COND", "EVEN:LIST", "JUDG", "MEAS:COND", "MEAS:INFO",
                                                   "MEAS:RESU", "OVER", "WAVE")]
    markers = ["MENU:FUNC OTDR", "ACQ:AVER:STAR", "@sleep 6", "ACQ:AVER:STOP", "@sleep 1", "MENU:MARK LINE",
               "ANAL:FMAR:SET:M1", "KEYC JOG_P10", "ANAL:FMAR:SET:M2", "KEYC JOG_P10", "ANAL:FMAR:SET:M3",
               "ANAL:FMAR:LOSS?", "@sleep 1", "@screen path-analysis-b-free-markers"] + sections + \
        ["REPO:EXEC", "@sleep 3", "STAT:COND?", "ANAL:FMAR:DEL"]
    return [("report-free-markers", markers)]
