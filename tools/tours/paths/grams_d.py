"""Paths of the serve tour through saved power meter readings: a reading
saved from the power meter's panel, then one slot's and every slot's reading
of the current fibre deleted (Delete Data); the same for a fibre of the
multi-fibre project (its operate panel's power meter)."""


def paths(tour):
    pressed = tour.pressed
    # The power meter (its panel taken back with F1), Save Data (F4): a
    # reading saved (F5); Delete Data (F3) with No.1 (F1), then again with
    # No.1-3 (F4).
    delete_readings = ["MENU:FUNC PMETER", "@sleep 3"] + pressed("F1", "F4") + ["@sleep 1"] + pressed("F5") + \
        ["@sleep 1"] + pressed("F3") + ["@sleep 1"] + pressed("F1") + ["@sleep 1", "@screen path-h4-pm-deleted"] + \
        pressed("F3") + ["@sleep 1"] + pressed("F4") + ["@sleep 1", "@screen path-h4-pm-deleted-all"]
    # A fibre of the multi-fibre project (top menu, page 1, F2; its cell
    # touched, the operate panel's power meter by RIGHT): a reading saved
    # (F4), then Delete Data (F3) with No.1 (F1) and again with all (F4).
    cell = ["REM:MOUS LEFT,DOWN,363,177", "REM:MOUS LEFT,UP,363,177", "@sleep 1"]
    project_delete = ["MENU:FUNC TOP", "@top 1"] + pressed("F2") + ["@sleep 1.5"] + cell + pressed("RIGHT") + \
        ["@sleep 2"] + pressed("F4") + ["@sleep 1"] + pressed("F3") + ["@sleep 1"] + pressed("F1") + \
        ["@sleep 1", "@screen path-h4-project-pm-deleted"] + pressed("F3") + ["@sleep 1"] + pressed("F4") + \
        ["@sleep 1", "@screen path-h4-project-pm-deleted-all"]
    return [("h4-pm-delete-readings", delete_readings), ("h4-project-pm-delete", project_delete)]
