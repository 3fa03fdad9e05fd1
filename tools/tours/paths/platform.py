"""Paths of the instrument's own services: the network settings read back
while DHCP is on (the addresses then come from the network interface) and
UPnP's status and address once it is switched on, by command and on the
Network Setup screen; the clock set from the Misc settings; the backlight
switched off and on again on the adapter and on battery; SYSTEM.INI written
by the calibration command; a multi-fibre project saved packed; the two-way
trace analysis of judged traces with the traces swapped; the automatic zoom of
the Scale keys; empty message units of the command server; the configuration
file saved and loaded; the touch panel test touched; the work completion
notice with its alarm checked in real time; the OTDR tool bar's save cells;
the power meter's log graphs with more points than columns; the markers
placed all at once around the cursor; a multi-fibre project analysed again
after its index of refraction changed."""

# DHCP on: the address queries read the interface's addresses; UPnP on: its
# task reports the status, and the URL query reads the address.
NETWORK = ["NETW:STAT ON", "NETW:DHCP ON", "NETW:IPAD?", "NETW:NETM?", "NETW:GAT?", "NETW:STAT?",
           "NETW:UPNP:ENAB ON", "@sleep 1", "NETW:UPNP:STAT?", "NETW:UPNP:URL?",
           "NETW:UPNP:ENAB OFF", "NETW:DHCP OFF"]

# The clock: each field, then the set (the PC's clock is not set: the set is
# refused with 922, after the system manager was asked); read back.
CLOCK = ["MENU:FUNC TOP", "MISC:DATE:YEAR 2025", "MISC:DATE:MONT 6", "MISC:DATE:DAY 15", "MISC:DATE:HOUR 12",
         "MISC:DATE:MIN 30", "MISC:DATE:SEC 0", "MISC:DATE:SET", "MISC:DATE:GET?"]

# The backlight off (the LCD's standby) and back (the LCD on again), on the
# adapter and on battery.
BACKLIGHT = ["MENU:FUNC TOP", "MISC:BRIG:AC OFF", "@sleep 1", "@screen path-backlight-off", "MISC:BRIG:AC NORMAL",
             "@sleep 1", "MISC:BRIG:BATT OFF", "@sleep 1", "MISC:BRIG:BATT NORMAL", "MISC:BRIG:AC?"]

# SYSTEM.INI written whole by the calibration command, with the text the
# served program starts with, then read back.
SYSTEM_INI_TEXT = "[SPEC]\nLANGUAGE=HE\n\n"
SYSTEM_INI = ["CAL:SYST:BIN?", f"CAL:SYST:BIN #{len(str(len(SYSTEM_INI_TEXT)))}{len(SYSTEM_INI_TEXT)}{SYSTEM_INI_TEXT}",
              "CAL:SYST:BIN?"]


def system_setup(tour):
    """The System Setup list of the setup menu (the panel taken back by the
    Local key first)."""
    return ["MENU:FUNC OTDR", "@sleep 1"] + tour.pressed("F1", "SETUP") + ["@sleep 1"] + tour.pressed("F5") + \
        ["@sleep 1"]


def project_archive(tour):
    """The multi-fibre project (top menu, page 1, F2) with its first fibre
    measured, saved packed (file type "*.MPZ", the list's first): the
    archive written with its members' dates and times."""
    return ["MENU:FUNC TOP", "@top 1"] + tour.pressed("F2") + ["@sleep 1"] + tour.pressed("AVERAGE") + \
        ["@sleep 15"] + tour.pressed("FILE") + ["@sleep 1"] + tour.pressed("F1", "UP", "ENTER", "F2", "ENTER") + \
        ["@screen path-project-archive"] + tour.pressed("F5") + ["@sleep 3", "@screen path-project-archive-saved"] + \
        tour.pressed("ESC", "ESC")


def two_way_judged(tour):
    """One measurement judged (fail event detection on) and saved twice, both
    chosen with the two-way trace keys (Local, Advanced Analysis,
    2-WayTrace), the current trace key turned to the second (the traces
    swap), then merged: the merged list takes the primary's thresholds and
    judges its rows; its list screen shown."""
    choose = tour.pressed("DOWN", "ENTER") + ["@sleep 1"] + tour.pressed("DOWN")
    return ["MENU:FUNC OTDR", "ACQ:AVER:TYPE DURATION", "ACQ:AVER:TIME 5", "ACQ:AVER:STAR", "@sleep 9",
            "STAT:COND?", "ANAL:FED ON", 'FILE:TYPE SOR;:FILE:FOLD:PATH "DATA";:FILE:SAVE:ID 1;:FILE:SAVE:EXEC',
            "FILE:SAVE:ID 2;:FILE:SAVE:EXEC", "MENU:FUNC OTDR", "@sleep 1"] + \
        tour.pressed("F1", "F4", "F2") + ["@sleep 1"] + tour.pressed("F1") + ["@sleep 1"] + choose + tour.pressed("F5") + ["@sleep 2"] + \
        tour.pressed("F2") + ["@sleep 1"] + choose + tour.pressed("DOWN", "F5") + ["@sleep 2"] + \
        tour.pressed("F3") + ["@sleep 1", "@screen path-two-way-swapped"] + tour.pressed("F5") + \
        ["@sleep 2", "@screen path-two-way-judged"] + tour.pressed("F2", "F1") + \
        ["@sleep 1", "@screen path-two-way-judged-list"] + tour.pressed("F1", "ESC", "ESC", "ESC")


def auto_zoom(tour):
    """A loaded trace's Scale keys (taken straight after the load, while the
    remote panel still hands keys on): Auto Zoom fits the vertical scale to
    the analysis range, then the knob steps the zoom both ways."""
    return ["@upload 0", tour.load_command(tour.TRACES[0]), "@sleep 2", "DISP:EVEN:AZO ON"] + \
        tour.pressed("SCALE") + tour.pressed("F4") + ["@sleep 1", "@screen path-auto-zoom"] + \
        tour.pressed("F2", "JOG_P1", "JOG_M1", "F1") + tour.pressed(*["JOG_P10"] * 6) + \
        tour.pressed(*["JOG_M10"] * 6) + ["@screen path-auto-zoom-stepped", "KEYC ESC"]


# The instrument's configuration file (type CFG, offered in the top menu):
# written into DATA, listed, then read back.
CONFIG_FILE = ["MENU:FUNC TOP", "FILE:TYPE CFG", 'FILE:FOLD:PATH "DATA"', "FILE:SAVE:ID 5", "FILE:SAVE:EXEC",
               "@sleep 1", "FILE:FOLD:LIST?", 'FILE:LOAD:EXEC "0005.CFG"', "@sleep 1", "FILE:TYPE?"]

# Empty message units (between two semicolons, and a lone one): the parser
# finishes them without a header.
EMPTY_UNITS = ["*IDN?;;*IDN?", "*IDN?;", ";", "*CLS"]


def tap(x, y):
    """A touch: the pointer pressed and let go at one point."""
    return [f"REM:MOUS LEFT,DOWN,{x},{y}", "@sleep 0.3", f"REM:MOUS LEFT,UP,{x},{y}", "@sleep 0.5"]


def touch_panel_test(tour):
    """Touch operation on, Product Information (the top menu's tile), its
    Self Test key (F5) and the dialog's first touch panel test: the pointer
    stands in for the finger (after the Local key), each touch handed to the
    gesture task and on to the menu task as a touch message."""
    return ["MISC:TOUC ON", "MENU:FUNC OTDR", "@sleep 1", "MENU:FUNC TOP", "@sleep 1", "@top 0"] + tap(593, 520) + \
        ["@sleep 1.5"] + tour.pressed("F5") + ["@sleep 1"] + tour.pressed("DOWN", "ENTER") + ["@sleep 1"] + \
        tap(100, 100) + ["@screen path-touch-panel-test"] + tour.pressed("F1") + tap(300, 300) + tap(700, 500) + \
        ["@screen path-touch-panel-touched"] + tour.pressed("ESC", "ESC", "ESC")


def notice_alarm(tour):
    """The work completion notice (Advanced Measurement, shown with several
    wavelengths): notification and its alarm on, confirmation once; then
    (the top menu's OTDR key) in real time the Completion Check key (page 2) asks whether the alarm is
    due, and the timer's fiber-end check sounds it."""
    return ["MENU:FUNC OTDR", "@sleep 2", "ACQ:SETT MULTI"] + tour.pressed("F1", "SETUP") + ["@sleep 1"] + \
        tour.pressed("DOWN", "ENTER", "UP", "ENTER") + ["@sleep 1"] + tour.pressed("ESC", "MENU", "F1") + \
        ["@sleep 1"] + tour.pressed("F5", "F2", "F1") + ["@sleep 1"] + \
        tour.pressed("ENTER", "DOWN", "DOWN", "ENTER", "DOWN", "ENTER", "DOWN", "ENTER") + ["@sleep 1"] + \
        tour.pressed("ESC", "ESC", "ESC", "F1") + ["@sleep 1"] + tour.pressed("REALTIME") + ["@sleep 3"] + \
        tour.pressed("F5", "F2") + \
        ["@sleep 3"] + tour.pressed("F2") + ["@sleep 1"] + tour.pressed("F2") + ["@sleep 3"] + \
        ["@screen path-notice-alarm-realtime"] + tour.pressed("F1", "REALTIME") + ["@sleep 1"]


def tool_bar_save(tour):
    """The OTDR screen's tool bar (bottom, nine cells of 50 pixels from x
    223): its save and quick save cells touched while nothing is measured."""
    return ["MENU:FUNC OTDR", "@sleep 1"] + tour.pressed("F1") + tap(598, 590) + ["@sleep 1"] + tap(598, 590) + \
        ["@sleep 1", "@screen path-tool-bar-save"] + tour.pressed("ESC") + tap(648, 590) + ["@sleep 1"] + \
        tap(648, 590) + ["@sleep 1", "@screen path-tool-bar-quick-save"] + tour.pressed("ESC", "ESC")


def long_log(tour):
    """The power meter's logging count raised to 310 (Setup, Logging, Times:
    the knob by tens), then its log view (F5, F1) and a short run (F5): the
    overview graph gets more points than twice its width and plots them by
    columns."""
    return ["MENU:FUNC PMETER", "@sleep 2"] + tour.pressed("F1", "SETUP") + ["@sleep 1"] + \
        tour.pressed("F3", "DOWN", "ENTER") + tour.pressed(*["JOG_P10"] * 30) + tour.pressed("ENTER") + \
        ["@sleep 0.5"] + tour.pressed("ESC") + ["@sleep 1", "MENU:FUNC PMETER", "@sleep 3"] + \
        tour.pressed("F1", "F5") + ["@sleep 1"] + tour.pressed("F1") + ["@sleep 1"] + tour.pressed("F5") + \
        ["@sleep 5", "@screen path-long-log"] + tour.pressed("F1", "F5") + ["@sleep 1"] + tour.pressed("ESC", "ESC")


def markers_all(tour):
    """A loaded trace (its remote panel taken back with Local after a
    picture), the cursor put on the wave by a touch, then the 4 point
    markers' More keys: ALL places the markers around the cursor in the
    search window of its event."""
    return ["@upload 0", tour.load_command(tour.TRACES[0]), "@sleep 6"] + tour.pressed("ESC") + \
        ["@sleep 1", "@screen path-markers-loaded", "@sleep 0.5", "KEYC F1", "@sleep 0.5"] + tap(300, 200) + \
        ["@sleep 1"] + tour.pressed("F1") + ["@sleep 1"] + tour.pressed("F2") + ["@sleep 1"] + \
        tour.pressed("F5") + ["@sleep 1"] + tour.pressed("F2") + ["@sleep 1", "@screen path-markers-all"] + \
        tour.pressed("F1", "ESC", "ESC")


def project_reanalysis(tour):
    """The multi-fibre project (top menu, page 1, F2) with its first fibre
    measured, then its Analysis Setup (SETUP, F3): the index of refraction
    stepped down; the measured fibres are analysed again, the file list
    marked as being updated meanwhile."""
    return ["MENU:FUNC TOP", "@top 1"] + tour.pressed("F2") + ["@sleep 1"] + tour.pressed("AVERAGE") + \
        ["@sleep 15"] + tour.pressed("SETUP") + ["@sleep 1"] + tour.pressed("F3") + ["@sleep 1"] + \
        tour.pressed("ENTER", "DOWN", "ENTER") + ["@sleep 2", "@screen path-project-reanalysed"] + \
        tour.pressed("ESC")


def paths(tour):
    # Network Setup, the list's twelfth entry, with DHCP and UPnP on: the
    # stored password (shown masked), the interface's addresses and UPnP's
    # status and address.
    network_setup = ["NETW:DHCP ON", "NETW:UPNP:ENAB ON"] + system_setup(tour) + tour.pressed(*["DOWN"] * 11) + \
        tour.pressed("ENTER") + ["@sleep 1", "@screen path-network-setup"] + tour.pressed("ESC", "ESC", "ESC")
    return [
        ("platform-network", NETWORK),
        ("platform-network-setup", network_setup),
        ("platform-clock", CLOCK),
        ("platform-backlight", BACKLIGHT),
        ("platform-system-ini", SYSTEM_INI),
        ("platform-project-archive", project_archive(tour)),
        ("platform-two-way-judged", two_way_judged(tour)),
        ("platform-auto-zoom", auto_zoom(tour)),
        ("platform-empty-units", EMPTY_UNITS),
        ("platform-config-file", CONFIG_FILE),
        ("platform-touch-panel-test", touch_panel_test(tour)),
        ("platform-notice-alarm", notice_alarm(tour)),
        ("platform-tool-bar-save", tool_bar_save(tour)),
        ("platform-long-log", long_log(tour)),
        ("platform-markers-all", markers_all(tour)),
        ("platform-project-reanalysis", project_reanalysis(tour)),
    ]
