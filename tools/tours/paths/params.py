"""Paths through the settings areas' own bodies: the schedule measurement
started (its start and end date and time set from the clock) and stopped,
its display items chosen, its monitoring points stored and deleted, its
trend graph zoomed and its interval, duration and start time set; the power
meter's logging interval and count set; the file name configuration chosen
in the power meter's and the top menu's file menus; the power meter's log
taken and its display keys used; the self test run from the product information;
the marker presets of a loaded trace registered, deleted and set again; a
multi-fibre project allowed over 100 fibres, its fibre count and start
number stepped; the power meter's readings saved and its memory cursor moved;
a loaded trace's event type changed in the List Edit dialog and its event
note typed; the fibre probe's end-face criteria put back to a standard's
defaults."""

# A fixed averaging duration (the schedule refuses automatic averaging), then
# the Schedule Measurement function (top menu, page 1, F3).
SCHEDULE = ["MENU:FUNC OTDR", "@sleep 1", ":ACQ:SETT DETAIL", ":ACQ:AVER:TYPE DURATION", ":ACQ:AVER:TIME 10",
            "MENU:FUNC TOP", "@sleep 1", "@top 1", "KEYC F3", "@sleep 1"]


def tap(x, y):
    """A touch on the screen at (x, y), given time to open what it opens."""
    return [f"REM:MOUS LEFT,DOWN,{x},{y}", f"REM:MOUS LEFT,UP,{x},{y}", "@sleep 0.7"]


# The numeric pad a touched number value opens: its BS, 5 and ENT keys.
PAD_BACKSPACE, PAD_FIVE, PAD_ENTER = (713, 376), (613, 436), (713, 525)
# The Default button of the schedule's setup dialog (SETUP, F1).
SETUP_DEFAULT = (410, 540)
# The values of Interval(min), Duration(days) and Start Time Set.
INTERVAL, DURATION, START_TIME_SET = (600, 445), (600, 475), (600, 505)


# The Product Information tile of the top menu.
PRODUCT_INFORMATION = (593, 530)
# The file menu's File Name Setup (FILE, F4), its Name Configuration list
# opened and the next entry taken.
NAME_CONFIGURATION = ["KEYC FILE", "@sleep 1", "KEYC F4", "@sleep 1", "KEYC ENTER", "@sleep 0.5", "KEYC DOWN",
                      "KEYC ENTER", "@sleep 1"]


def typed_five(value):
    return tap(*value) + tap(*PAD_BACKSPACE) + tap(*PAD_BACKSPACE) + tap(*PAD_FIVE) + tap(*PAD_ENTER)


# The fibre inspection probe tile of the top menu, and the Default button its
# end-face setup (SETUP) shows for multi-mode fibre.
PROBE, PROBE_DEFAULT = (593, 100), (567, 560)

# The Event Type value of the List Edit dialog.
EVENT_TYPE_VALUE = (470, 171)


def loaded_trace_paths(tour):
    """Paths over a loaded trace (its remote panel taken back with Local, F1).
    The marker menu (F1) and its Preset keys (F4): the free marker registered
    as preset 1 and 2 (F2, F3), preset 1 deleted, then preset 2 set again,
    each action chosen in the Action list (F1)."""
    pressed = tour.pressed
    if not tour.TRACES:
        return []
    def loaded(name):
        return (["@upload 0", tour.load_command(tour.TRACES[0]), "@sleep 6"] + pressed("ESC") +
                ["@sleep 1", f"@screen {name}", "@sleep 0.5", "KEYC F1", "@sleep 0.5"])

    action = pressed("F1") + ["@sleep 0.5"] + pressed("DOWN", "ENTER") + ["@sleep 0.5"]
    steps = (loaded("path-preset-loaded") + pressed("F1") + ["@sleep 0.5", "@screen path-preset-marker"] + pressed("F4") +
             ["@sleep 0.5", "@screen path-preset-keys"] + pressed("F2") + ["@sleep 0.5"] + pressed("F3") +
             ["@sleep 0.5", "@screen path-preset-registered"] + action + pressed("F2") +
             ["@sleep 0.5", "@screen path-preset-deleted"] + action + pressed("F3") +
             ["@sleep 0.5", "@screen path-preset-set"] + pressed("ESC", "ESC"))
    # Event Analysis (F2) shown as the list (Display, F1: third entry): List
    # Edit (F2) with its Event Type value tapped and the next type taken;
    # then Event Note Edit (F3) with "QQ" typed on its keyboard and entered.
    events = (loaded("path-event-loaded") + pressed("F2") + ["@sleep 0.5"] + pressed("F1", "DOWN", "DOWN", "ENTER") + ["@sleep 1"] +
              pressed("F2") + ["@sleep 1"] + tap(*EVENT_TYPE_VALUE) + ["@screen path-event-type-list", "KEYC F1",
              "@sleep 0.5"] + pressed("DOWN", "ENTER") + ["@sleep 1", "@screen path-event-type-changed"] +
              pressed("ESC") + ["@sleep 0.5"] + pressed("F3") + ["@sleep 1", "@screen path-event-note-keyboard"] +
              pressed("DOWN", "DOWN", "ENTER", "ENTER") + ["@sleep 0.5"] +
              pressed("DOWN", "DOWN", "DOWN", "RIGHT", "RIGHT", "RIGHT", "RIGHT", "ENTER") +
              ["@sleep 1", "@screen path-event-note-entered"])
    return [("marker-presets", steps), ("event-list-edit", events)]


def paths(tour):
    pressed = tour.pressed
    # Display Item Setup (F4), its note closed: Display Item (F2) lists each
    # trace's wavelength and item; each of the eight values opened and its
    # next choice taken. Point Setup (F3): the four points stored (F1 to F4),
    # then deleted (F5).
    items = []
    for _ in range(8):
        items += pressed("ENTER", "DOWN", "ENTER", "DOWN")
    return [
        # Start Schedule Measurement (F5), confirmed: the schedule's start and
        # end are set from the clock; then stopped again.
        ("schedule-start", SCHEDULE + ["@screen path-schedule"] + pressed("F5") + ["@sleep 1",
         "@screen path-schedule-confirm"] + pressed("ENTER") + ["@sleep 3", "@screen path-schedule-running"] +
         pressed("F5") + ["@sleep 1", "@screen path-schedule-stop"] + pressed("ENTER") + ["@sleep 1",
         "@screen path-schedule-stopped"]),
        ("schedule-items", SCHEDULE + pressed("F4") + ["@sleep 0.5"] + pressed("ENTER", "F2") + ["@sleep 0.5"] +
         items + ["@screen path-schedule-items"] + pressed("ESC") + ["@sleep 0.5"] + pressed("F3") +
         ["@sleep 0.5"] + pressed("F1", "F2", "F3", "F4") + ["@screen path-schedule-points"] + pressed("F5") +
         ["@sleep 0.5", "@screen path-schedule-points-deleted"]),
        # The trend graph's zoom and cursor keys; interval and duration typed
        # on the numeric pad (5 minutes, 5 days); the start time set's
        # choices opened and the next one taken; then the schedule's setup
        # dialog (SETUP, F1) put back to its defaults.
        ("schedule-settings", SCHEDULE + pressed("DOWN", "RIGHT", "LEFT", "JOG_P1", "JOG_M1") +
         ["@screen path-schedule-graph-keys"] + typed_five(INTERVAL) + typed_five(DURATION) +
         ["@screen path-schedule-settings"] + tap(*START_TIME_SET) + ["@screen path-schedule-start-time"] +
         pressed("DOWN", "ENTER") + ["@sleep 0.5", "@screen path-schedule-start-time-set"] + pressed("ESC") +
         ["@sleep 0.5"] + pressed("SETUP") + ["@sleep 1"] + pressed("F1") + ["@sleep 1", "@screen path-schedule-setup"] +
         tap(*SETUP_DEFAULT) + ["@screen path-schedule-setup-default"]),
        # The power meter's logging (F1, F5), its Setup (F3): the interval's
        # next choice taken, the count's last digit stepped up.
        ("pm-logging-setup", ["MENU:FUNC PMETER", "@sleep 3"] + pressed("F1", "F5", "F3") + ["@sleep 0.5"] +
         pressed("ENTER", "DOWN", "ENTER", "DOWN", "ENTER", "UP", "ENTER") + ["@sleep 0.5",
         "@screen path-pm-logging-setup"] + pressed("ESC", "ESC")),
        # The power meter's logging (F1 the panel back, F5): its display turned
        # to the log (F1), a log taken for a few seconds (F5, ENTER, F5) and
        # its save dialog left; the other cursor chosen (F2) and moved; the
        # auxiliary display keys (F3): auto zoom, zoom initialize, threshold
        # display.
        ("pm-logging-display", ["MENU:FUNC PMETER", "@sleep 3"] + pressed("F1", "F5") + ["@sleep 1"] + pressed("F1") +
         ["@sleep 1"] + pressed("F5") + ["@sleep 1"] + pressed("ENTER") + ["@sleep 5"] + pressed("F5") + ["@sleep 1"] +
         pressed("ESC") + ["@sleep 1", "@screen path-pm-log-taken"] + pressed("F2", "JOG_P1", "JOG_P1", "JOG_M1", "F3") +
         ["@sleep 1"] + pressed("F2") + ["@sleep 1"] + pressed("F3") + ["@sleep 1"] + pressed("F5") +
         ["@sleep 1", "@screen path-pm-log-display"] + pressed("ESC")),
        # The Product Information tile (tapped once the panel is taken back),
        # Self Test (F5), its Self Test button: the self test runs and reports.
        ("self-test", ["MENU:FUNC TOP", "@sleep 1", "@top 0"] + tap(*PRODUCT_INFORMATION) + ["@sleep 1"] +
         pressed("F5") + ["@sleep 1"] + pressed("ENTER") + ["@sleep 3", "@screen path-self-test"] +
         pressed("ENTER", "ESC", "ESC")),
        # The name configuration is kept per instrument function: the power
        # meter's (the panel taken back with F1 first) and the top menu's.
        ("file-name-configuration", ["MENU:FUNC PMETER", "@sleep 3", "KEYC F1", "@sleep 0.5"] + NAME_CONFIGURATION +
         ["@screen path-pm-name-configuration"] + pressed("ESC", "ESC") + ["MENU:FUNC TOP", "@sleep 1", "@top 0"] +
         NAME_CONFIGURATION + ["@screen path-top-name-configuration"] + pressed("ESC", "ESC")),
        # The Multi Fiber Project function (top menu, page 1, F2) and its
        # Project Setup (SETUP): "Enable to create over 100 fibers" ticked
        # (four rows down), then Num Of Fibers and Start No (the rows above
        # it) opened and their next value taken: both now kept as the whole
        # project's numbers.
        ("multifiber-over-hundred", ["MENU:FUNC TOP", "@sleep 1", "@top 1", "KEYC F2", "@sleep 2", "KEYC SETUP",
         "@sleep 1"] + pressed("DOWN", "DOWN", "DOWN", "DOWN", "ENTER") +
         ["@sleep 1", "@screen path-multifiber-over-hundred"] + pressed("UP", "ENTER", "UP", "ENTER") +
         ["@sleep 1", "@screen path-multifiber-count", "KEYC ESC", "@sleep 1"] + pressed("UP", "ENTER", "UP", "ENTER") +
         ["@sleep 1", "@screen path-multifiber-start"]),
        # The power meter (its panel taken back with F1), Save Data (F4):
        # two readings saved (F5), the memory list's cursor moved by knob and
        # arrows, its display turned (F1) and Delete Data opened (F3).
        ("pm-save-data", ["MENU:FUNC PMETER", "@sleep 3"] + pressed("F1", "F4") + ["@sleep 1"] + pressed("F5") +
         ["@sleep 1"] + pressed("F5") + ["@sleep 1", "@screen path-pm-saved"] +
         pressed("JOG_P1", "JOG_P1", "JOG_M1", "DOWN", "UP", "F1") + ["@sleep 1", "@screen path-pm-save-cursor"] +
         pressed("F3") + ["@sleep 1", "@screen path-pm-delete-data"] + pressed("ESC", "ESC")),
        # The fibre probe's end-face setup (SETUP): the fibre type's list
        # opened and multi-mode taken, then Default: the standard's preset
        # sets every criterion's check and limit.
        ("probe-criteria-default", ["MENU:FUNC TOP", "@sleep 1", "@top 0"] + tap(*PROBE) + ["@sleep 3"] +
         pressed("SETUP") + ["@sleep 2"] + pressed("ENTER") + ["@sleep 1"] + pressed("DOWN", "ENTER") +
         ["@sleep 2", "@screen path-probe-multimode"] + tap(*PROBE_DEFAULT) + ["@sleep 2",
         "@screen path-probe-default-criteria"] + pressed("ESC")),
    ] + loaded_trace_paths(tour)
