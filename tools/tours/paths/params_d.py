"""Paths through further settings-area bodies: the multi-fibre preview's
title switched between file name and label by its mode icon; a project of
over 100 fibres made as fibre-group projects, one of them loaded so that the
project screen asks for its neighbouring groups; the power meter's logging
run left to reach its point count."""


def tap(x, y):
    """A touch on the screen at (x, y), given time to open what it opens."""
    return [f"REM:MOUS LEFT,DOWN,{x},{y}", f"REM:MOUS LEFT,UP,{x},{y}", "@sleep 0.7"]


# The Multi Fiber Project function: top menu, page 1, F2.
PROJECT = ["MENU:FUNC TOP", "@sleep 1", "@top 1", "KEYC F2", "@sleep 2"]
# The preview's mode icon (file name or label as its title).
MODE_ICON = (500, 415)
# The arrow right of the fibre grid: the next fibre group's project.
NEXT_GROUP = (655, 220)


def paths(tour):
    pressed = tour.pressed
    # The preview's mode icon tapped twice: the title shows the fibre's
    # label, then the file name again.
    label_mode = PROJECT + ["@screen path-project-mode-before"] + tap(*MODE_ICON) + \
        ["@sleep 1", "@screen path-project-mode-label"] + tap(*MODE_ICON) + \
        ["@sleep 1", "@screen path-project-mode-name"]
    # Project Setup (SETUP): Num of Units (seventh row) set to 10 cores, so
    # that groups of 100 fibres follow; "Enable to create over 100 fibers"
    # ticked (two rows up) and Num Of Fibers (the row above it) stepped to
    # 101; leaving the setup asks to create the project (OK has the focus):
    # the group projects NewProject_1_100 and NewProject_101_200 are made
    # in DATA/MPJ/NewProject. The function opened again, its file screen
    # (FILE): DATA, MPJ, NewProject opened, NewProject_1_100.MPJ loaded
    # (F5); the grid now shows the arrows to the existing neighbour group,
    # and the right one is tapped.
    groups = PROJECT + pressed("SETUP") + ["@sleep 1"] + pressed(*["DOWN"] * 6) + \
        pressed("ENTER", "DOWN", "ENTER") + ["@sleep 1"] + pressed("UP", "UP", "ENTER") + ["@sleep 1"] + \
        pressed("UP", "ENTER", "UP", "ENTER") + ["@sleep 1", "@screen path-project-groups-setup"] + \
        pressed("ESC") + ["@sleep 1", "@screen path-project-groups-ask"] + pressed("ENTER") + \
        ["@sleep 5", "@screen path-project-groups-made"] + pressed("ESC") + ["@sleep 2"] + pressed("F2") + \
        ["@sleep 3"] + pressed("FILE") + ["@sleep 1"] + pressed("JOG_M10", "JOG_P1", "ENTER") + ["@sleep 1"] + \
        pressed("JOG_P1", "ENTER") + ["@sleep 1"] + pressed("JOG_P1", "ENTER") + ["@sleep 1"] + \
        pressed("JOG_P1", "JOG_P1", "JOG_P1") + ["@sleep 1", "@screen path-project-groups-file"] + \
        pressed("F5") + ["@sleep 8"] + pressed("ESC") + ["@sleep 2", "@screen path-project-groups-loaded"] + \
        tap(*NEXT_GROUP) + ["@sleep 5", "@screen path-project-groups-next"]
    # The power meter (its panel taken back with F1), Logging (F5): the log
    # display (F1), a logging run started (F5, confirmed) and left to take
    # its ten points a second apart.
    logging = ["MENU:FUNC PMETER", "@sleep 3"] + pressed("F1", "F5") + ["@sleep 1"] + pressed("F1") + \
        ["@sleep 1"] + pressed("F5") + ["@sleep 1"] + pressed("ENTER") + \
        ["@sleep 16", "@screen path-pm-logging-complete"]
    return [("paramsD-project-label-mode", label_mode), ("paramsD-project-groups", groups),
            ("paramsD-pm-logging-complete", logging)]
