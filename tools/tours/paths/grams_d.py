"""Paths of the serve tour through the power meter's saved readings: a
reading saved from the power meter's panel, then one slot's and every
slot's reading of the current fibre deleted (Delete Data)."""


def paths(tour):
    pressed = tour.pressed
    # The power meter (its panel taken back with F1), Save Data (F4): a
    # reading saved (F5); Delete Data (F3) with No.1 (F1), then again with
    # No.1-3 (F4).
    delete_readings = ["MENU:FUNC PMETER", "@sleep 3"] + pressed("F1", "F4") + ["@sleep 1"] + pressed("F5") + \
        ["@sleep 1"] + pressed("F3") + ["@sleep 1"] + pressed("F1") + ["@sleep 1", "@screen path-h4-pm-deleted"] + \
        pressed("F3") + ["@sleep 1"] + pressed("F4") + ["@sleep 1", "@screen path-h4-pm-deleted-all"]
    return [("h4-pm-delete-readings", delete_readings)]
