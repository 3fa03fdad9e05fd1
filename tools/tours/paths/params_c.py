"""Paths through settings-area bodies: the power meter's adjustment panel
(production-test flag on) and its head type; the fibre probe's save drive;
the work completion notice's message switch; the file type of the
two-way trace analysis's trace load."""


def tap(x, y):
    """A touch on the screen at (x, y), given time to open what it opens."""
    return [f"REM:MOUS LEFT,DOWN,{x},{y}", f"REM:MOUS LEFT,UP,{x},{y}", "@sleep 1"]


# The power meter panel's Adjustment row (shown with the production-test
# flag on); in the Adjustment dialog, the Type value and its second choice.
PM_ADJUSTMENT = (340, 439)
PM_TYPE = (615, 122)
PM_TYPE_SECOND = (618, 222)


def paths(tour):
    # The power meter (its panel taken back with F1): Adjustment, its Type
    # opened and the second head chosen.
    head_type = (["CAL:SYST:PZRF ON", "MENU:FUNC PMETER", "@sleep 3", "KEYC F1", "@sleep 1"] + tap(*PM_ADJUSTMENT) +
                 ["@screen path-pm-adjustment"] + tap(*PM_TYPE) + tap(*PM_TYPE_SECOND) +
                 ["@screen path-pm-adjustment-type"])
    # The fibre probe (top menu, page 4, F1): FILE, Drive (F3) and the next
    # drive taken.
    probe_drive = (["MENU:FUNC TOP", "@top 4", "KEYC F1", "@sleep 3"] + tour.pressed("FILE") + ["@sleep 1"] +
                   tour.pressed("F3") + ["@sleep 1", "@screen path-probe-drive"] + tour.pressed("DOWN", "ENTER") +
                   ["@sleep 1", "@screen path-probe-drive-set"])
    # The work completion notice (the OTDR menu's Advanced Measurement,
    # shown with several wavelengths): notification on, then its message.
    notice_message = (["MENU:FUNC OTDR", "@sleep 2", "ACQ:SETT MULTI"] + tour.pressed("F1", "SETUP") + ["@sleep 1"] +
                      tour.pressed("DOWN", "ENTER", "UP", "ENTER") + ["@sleep 1"] + tour.pressed("ESC", "MENU", "F1") +
                      ["@sleep 1"] + tour.pressed("F5", "F2", "F1") + ["@sleep 1"] +
                      tour.pressed("ENTER", "DOWN", "ENTER") + ["@sleep 1", "@screen path-notice-message"] +
                      tour.pressed("ESC", "ESC", "ESC"))
    # A loaded trace, the panel taken back (F1): Advanced Analysis (F4), the
    # two-way trace (F2), its first trace's load keys (F1) and their File
    # Type list (F1) taken.
    twoway_type = (["@upload 0", tour.load_command(tour.TRACES[0]), "@sleep 3", "MENU:FUNC OTDR"] +
                   tour.pressed("F1", "F4", "F2", "F1", "F1") + ["@sleep 1", "@screen path-twoway-file-type"] +
                   tour.pressed("ENTER") + ["@sleep 1", "@screen path-twoway-file-type-set"])
    return [("pm-adjustment-type", head_type), ("probe-save-drive", probe_drive),
            ("notice-message", notice_message), ("twoway-file-type", twoway_type)]
