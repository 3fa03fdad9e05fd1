"""Paths to the screens, soft-key callbacks and touch handling of the
instrument's own screens that the other walks leave out: the top menu's tool
keys, taps and drags on the trace screen and its panels (the remote pointer,
REM:MOUS, stands in for a finger), the utility launcher, the power meter's
panel and keys, the measurement modes and the setup and service dialogs."""


def tap(x, y):
    """A finger put down and lifted at one point of the screen."""
    return [f"REM:MOUS LEFT,DOWN,{x},{y}", "@sleep 0.3", f"REM:MOUS LEFT,UP,{x},{y}", "@sleep 0.5"]


def drag(x1, y1, x2, y2):
    """A finger put down at one point and lifted at another."""
    return [f"REM:MOUS LEFT,DOWN,{x1},{y1}", "@sleep 0.3", f"REM:MOUS LEFT,UP,{x2},{y2}", "@sleep 0.5"]


# The remote mode each command enters (a screen picture too) shows its
# panel over the soft keys; F1 (Local) takes it back. Keys and the remote
# pointer do not enter it. The panel is drawn by the next screen refresh:
# a picture taken first makes sure F1 meets it.
def shot(name):
    """A screen picture, then the panel taken back."""
    return ["@sleep 1", f"@screen {name}", "@sleep 0.5", "KEYC F1", "@sleep 0.5"]


LOCAL = shot("path-local")


def paths(tour):
    pressed = tour.pressed
    # The first key after a load is refused: ESC spends it.
    loaded = [tour.load_command(tour.TRACES[0]), "@sleep 6"] + pressed("ESC") + LOCAL if tour.TRACES else []
    upload = ["@upload 0"] if tour.TRACES else []
    found = []
    # The top menu's Light Source and Visible Light Source keys (page 3).
    found.append(("top-tool-keys", ["MENU:FUNC TOP", "@top 3"] + pressed("F1") + ["@sleep 1", *shot("path-top-ls")] +
                  pressed("SLS") + ["@sleep 1", *shot("path-top-ls-on")] + pressed("SLS") +
                  ["MENU:FUNC TOP", "@top 3"] + pressed("F4") + ["@sleep 1", *shot("path-top-vls")] +
                  pressed("VLS") + ["@sleep 1", *shot("path-top-vls-on")] + pressed("VLS")))
    # Taps and drags on the trace screen with a trace loaded: the wave, its
    # cursor, the panels under it, the overview, the utility key.
    found.append(("trace-touch", upload + loaded + [*shot("path-trace-local")] +
                  tap(300, 200) + [*shot("path-trace-tap-wave")] + drag(300, 200, 450, 200) +
                  [*shot("path-trace-drag")] + tap(160, 450) + [*shot("path-trace-tap-panel")] +
                  tap(410, 450) + tap(580, 450) + [*shot("path-trace-tap-mid")] + tap(740, 535) +
                  [*shot("path-trace-tap-overview")] + tap(90, 38) + tap(90, 383) + [*shot("path-trace-tap-scales")] +
                  tap(755, 590) + [*shot("path-trace-utility")]))
    # The marker menus of the loaded trace: 2, 4 and 6 point markers, the
    # presets, and the 5 point markers of the 4 point menu.
    found.append(("marker-menus", upload + loaded + pressed("F1") + ["@sleep 1", *shot("path-marker")] +
                  pressed("F2") + [*shot("path-marker-4")] + pressed("F1", "F2", "F3", "F4", "F5") +
                  [*shot("path-marker-4-keys")] + pressed("ESC", "ESC", "F3") + [*shot("path-marker-6")] +
                  pressed("ESC", "F4") + [*shot("path-marker-preset")] + pressed("DOWN", "ENTER") +
                  [*shot("path-marker-preset-set")] + pressed("ESC", "ESC")))
    # The Event Analysis view of the loaded trace (the pass/fail judgement
    # on): its list rows tapped (the second tap opens the value keypad), the
    # event symbols on the trace tapped, a drag along it. Plain pictures
    # here: F1 would open the view's Display list.
    found.append(("events-touch", upload + loaded + ["ANAL:FED ON", *LOCAL] + pressed("F2") +
                  ["@sleep 1", "@screen path-events"] + tap(300, 470) + tap(300, 490) +
                  ["@screen path-events-rows"] + tap(296, 147) + tap(433, 171) + ["@screen path-events-symbols"] +
                  drag(200, 250, 350, 250) + ["@screen path-events-drag"] + pressed("ESC")))
    rows = [63 + 42 * row + 17 for row in range(5)]
    launcher = []
    for row in rows:
        # Each tool shown, its panel's layout arrow tapped, then hidden.
        launcher += tap(20, row) + ["@sleep 0.5", *shot(f"path-launcher-{row}")] + tap(250, 118) + \
            [*shot(f"path-launcher-{row}-large")] + tap(250, 118) + tap(20, row)
    found.append(("launcher-touch", ["MENU:FUNC OTDR", "@sleep 1", *LOCAL] + tap(18, 285) +
                  [*shot("path-launcher-open")] + launcher + tap(20, 325) + [*shot("path-launcher-layout")] +
                  tap(20, 325) + tap(18, 285)))
    # The power meter's panel rows tapped.
    found.append(("pmeter-touch", ["MENU:FUNC PMETER", "@sleep 2", *LOCAL] + [*shot("path-pm-local")] +
                  tap(340, 290) + [*shot("path-pm-wavelength")] + pressed("ESC") + tap(340, 350) +
                  [*shot("path-pm-unit")] + pressed("ESC") + tap(340, 412) + [*shot("path-pm-zero")] +
                  tap(340, 440) + [*shot("path-pm-adjust")] + pressed("ESC")))
    # The power meter's keys: reference taken, hold on and off, its save
    # data menu (readings saved, the views, the delete keys and the
    # all-core question answered OK: LEFT leaves the preselected Cancel).
    # Plain pictures in the delete menu: F1 there is "No.1".
    found.append(("pmeter-savedata", ["MENU:FUNC PMETER", "@sleep 2", *LOCAL] + pressed("F1", "F2", "F2") +
                  [*shot("path-pm-dref")] + pressed("F4") + ["@sleep 1", *shot("path-pm-save")] +
                  pressed("F5") + ["@sleep 1"] + pressed("F5") + ["@sleep 1"] + pressed("F1") +
                  [*shot("path-pm-save-list")] + pressed("F1", "F3") + ["@sleep 1", "@screen path-pm-delete"] +
                  pressed("F5") + ["@sleep 1", "@screen path-pm-delete-all"] + pressed("LEFT", "ENTER") +
                  ["@sleep 1", "@screen path-pm-deleted"] + pressed("ESC", "ESC")))
    # The file menu's operations on the uploaded trace: the operation list
    # (F1) turned to Load, Delete (all marked, OK) and Copy (all marked, to
    # the destination folder, OK).
    # The list's cursor starts on the current operation (Save, Report, Load,
    # Delete, Copy, ...): each step counts from there.
    def operation(downs):
        return pressed("F1", *["DOWN"] * downs, "ENTER") + ["@sleep 0.5"]
    # The knob to DATA (below the drive's line: newest first, and the upload a
    # second after start made it newer than IMAGE), EXEC into it, the knob to
    # its first file.
    into_data = pressed("JOG_P1", "ENTER", "JOG_P1")
    # Pictures inside the file screen: its keys stay the File keys there (no
    # remote panel to take back).
    def look(name):
        return ["@sleep 1", f"@screen {name}"]
    found.append(("file-load-delete", ["@sleep 1.2"] + upload + loaded + pressed("FILE") + look("path-file") +
                  operation(2) + into_data + pressed("F5") + ["@sleep 2", *look("path-file-loaded")] +
                  # Copy (two below Load): the file marked, the destination
                  # list's knob to IMAGE (below DATA), EXEC into it, Copy, OK.
                  operation(2) + pressed("F4") + look("path-file-marked") + pressed("F5") +
                  look("path-file-copy-dest") + pressed("JOG_P1", "JOG_P1", "ENTER", "F5") +
                  look("path-file-copy-ask") + pressed("LEFT", "ENTER") + look("path-file-copied") +
                  # Delete (one above Copy): marked, Delete, OK.
                  pressed("ESC", "F1", "UP", "ENTER") + ["@sleep 0.5"] + pressed("F4", "F5") +
                  look("path-file-delete-ask") + pressed("LEFT", "ENTER") + look("path-file-deleted")))
    # The measurement mode chosen on the setup's Mode key (PON, its setup
    # rows, then Detail), then the real-time keys in the detailed mode:
    # wavelength, range, pulse width, the second page's attenuation and
    # completion check.
    found.append(("mode-realtime-keys", ["MENU:FUNC OTDR", "@sleep 1", *LOCAL] + pressed("SETUP", "F1", "F3") +
                  ["@sleep 1", *shot("path-mode-pon")] + pressed(*["DOWN"] * 6) + [*shot("path-mode-pon-rows")] +
                  pressed("F1", "F2") + ["@sleep 1", *shot("path-mode-detail")] + pressed("ESC", "ESC") +
                  pressed("REALTIME") + ["@sleep 2", *shot("path-rt")] + pressed("F1", "DOWN", "ENTER") +
                  ["@sleep 1"] + pressed("F2", "DOWN", "ENTER") + ["@sleep 1"] + pressed("F3", "DOWN", "ENTER") +
                  ["@sleep 1", *shot("path-rt-set")] + pressed("F5", "F1", "DOWN", "ENTER") + ["@sleep 1"] +
                  pressed("F2") + [*shot("path-rt-page2")] + pressed("F5", "REALTIME") + ["@sleep 1"]))
    # Product information with the production-test flag set (its service
    # keys shown): the screen picture saved, the firmware update, the
    # battery menus, the OTDR
    # adjustment dialog, the self-test dialog.
    found.append(("service-info", ["CAL:SYST:PZRF ON", "MENU:FUNC TOP", *LOCAL] + tap(593, 530) + ["@sleep 1"] +
                  [*shot("path-info")] + pressed("F1") + ["@sleep 1"] + pressed("F2") + ["@sleep 1", *shot("path-info-firmware")] +
                  pressed("ESC", "F3") + [*shot("path-info-battery")] +
                  pressed("F1") + ["@sleep 1"] + pressed("ESC", "F4") + [*shot("path-info-adjust")] +
                  pressed("ESC", "F5") + [*shot("path-info-selftest")] + pressed("DOWN", "ENTER") +
                  ["@sleep 1", *shot("path-info-touchtest")] + pressed("ESC", "ESC")))
    # The File Report's setup: its Report Format page (format lists with
    # their previews, event-list columns), then the fibre surface image row
    # set to Auto and the report saved (the picture selection first).
    found.append(("report-format", ["MENU:FUNC TOP", "@top 4"] + pressed("F3") + ["@sleep 1"] + pressed("SETUP") +
                  [*shot("path-report-setup")] + pressed("UP", "ENTER") + ["@sleep 1", *shot("path-report-format")] +
                  pressed("ENTER", "DOWN", "ENTER") + [*shot("path-report-format-2")] + pressed("DOWN", "ENTER") +
                  pressed("DOWN", "DOWN", "ENTER") + [*shot("path-report-format-cols")] + pressed("ESC") +
                  pressed("DOWN", "DOWN", "DOWN", "ENTER") + [*shot("path-report-image")] + pressed("DOWN", "ENTER", "ESC") +
                  pressed("F5") + ["@sleep 1", *shot("path-report-save")] + pressed("F5") +
                  ["@sleep 1", *shot("path-report-image-files")] + pressed("F5") + ["@sleep 2", *shot("path-report-out")]))
    # The OTDR menu's Adjustment dialog: each row's list opened and the next
    # item taken (wavelength, range, pulse width, attenuation, unit name),
    # its switches (QWJ mode, auto offset, filter) turned, its pages.
    adjust = []
    for _ in range(12):
        adjust += pressed("ENTER", "DOWN", "ENTER", "DOWN")
    found.append(("otdr-adjustment", ["MENU:FUNC OTDR", "@sleep 1", *LOCAL] + pressed("F5") + ["@sleep 1"] +
                  [*shot("path-adjust")] + adjust + [*shot("path-adjust-rows")] + pressed("RIGHT", "ENTER") +
                  [*shot("path-adjust-page2")] + pressed("ESC", "ESC")))
    # The setup dialogs: system setup.
    # System Setup: the screen colour list, the file list setup, the
    # operation lock setup, the factory setting dialog (the measurement
    # default question answered Cancel).
    found.append(("system-setup", ["MENU:FUNC OTDR", "@sleep 1", *LOCAL] + pressed("SETUP", "F5") +
                  pressed("DOWN", "DOWN", "DOWN", "DOWN", "ENTER", "DOWN", "ENTER") + [*shot("path-sys-colour")] +
                  pressed("DOWN", "DOWN", "DOWN", "DOWN", "ENTER") + ["@sleep 1", *shot("path-sys-filelist")] +
                  pressed("ESC", "DOWN", "ENTER") + ["@sleep 1", *shot("path-sys-lock")] + pressed("ESC") +
                  pressed("UP", "UP", "UP", "UP", "UP", "UP", "UP", "UP", "UP", "UP", "UP", "ENTER") +
                  ["@sleep 1", *shot("path-sys-factory")] + pressed("ENTER") + ["@sleep 1", *shot("path-sys-default")] +
                  pressed("RIGHT", "ENTER", "ESC", "ESC")))
    # The macro-bending comparison of the loaded trace (Advanced Analysis,
    # Macro Bending), its Setup: the event search rows edited (return loss,
    # end of fibre, splitter search, splitter loss).
    found.append(("macro-bending-setup", upload + loaded + pressed("F4") + ["@sleep 1"] + pressed("F5") +
                  ["@sleep 1"] + pressed("SETUP") + ["@sleep 1", *shot("path-macro-setup")] +
                  pressed("DOWN", "ENTER", "UP", "ENTER", "DOWN", "ENTER", "UP", "ENTER", "DOWN", "ENTER", "DOWN",
                          "ENTER", "UP", "ENTER") + ["@sleep 0.5", "@screen path-macro-setup-edited"] +
                  pressed("ESC", "ESC")))
    # The file menu's other operations, with the list's cursor on the drive
    # (the list is not moved): Delete (refused on the drive), Load's type
    # list, Rename (a letter typed, the keyboard's Enter tapped), Delete
    # Folder, Copy Folder to its destination; on a second server Print,
    # Format (answered Cancel), the trace's PDF report saved, then with the
    # fibre surface image row set to Auto (its picture type list, Save).
    # The list of operations starts on the current one: it is taken to its
    # top (Save) first, then down to the one wanted.
    def operation_at(index):
        return pressed("F1", *["UP"] * 13, *["DOWN"] * index, "ENTER") + ["@sleep 0.5"]
    # An error dialog's ESC closes the file menu too.
    again = pressed("ESC", "FILE")
    found.append(("file-operations", upload + loaded + pressed("FILE") + operation_at(3) + pressed("F5") +
                  [*shot("path-fileop-delete")] + again + operation_at(2) + pressed("F2", "DOWN", "ENTER") +
                  operation_at(5) + pressed("F5") + ["@sleep 1"] + tap(90, 432) + tap(695, 498) +
                  ["@sleep 1", "@screen path-fileop-rename"] + again + operation_at(7) + pressed("F5") +
                  ["@sleep 0.5", "@screen path-fileop-delete-folder"] + again + operation_at(8) + pressed("F5") +
                  ["@sleep 0.5"] + pressed("F5") + ["@sleep 0.5", "@screen path-fileop-copy-folder"]))
    found.append(("file-print-format-report", upload + loaded + pressed("FILE") + operation_at(9) + pressed("F5") +
                  ["@sleep 1", "@screen path-fileop-print"] + again + operation_at(12) + pressed("F5") +
                  ["@sleep 0.5", "@screen path-fileop-format"] + pressed("ENTER", "ESC", "FILE") + operation_at(1) +
                  pressed("F5") + ["@sleep 0.5"] + pressed("F5") + ["@sleep 2", "@screen path-fileop-report"] +
                  pressed("F4", "DOWN", "DOWN", "ENTER", "DOWN", "ENTER", "ESC", "F5") +
                  ["@sleep 1", "@screen path-fileop-report-image"] + pressed("F2", "DOWN", "ENTER", "F5") +
                  ["@sleep 1", "@screen path-fileop-report-image-save"] + pressed("ESC")))
    # A save whose name is taken (a settings file; its number set back with
    # FILE:SAVE:ID): the overwrite question answered Cancel, then OK (its
    # focus stays where it was left).
    numbered = ["FILE:TYPE SET", "FILE:SAVE:ID 5", *shot("path-overwrite-number")]
    found.append(("file-overwrite", ["MENU:FUNC OTDR"] + numbered + pressed("FILE") + operation_at(0) +
                  pressed("F5") + ["@sleep 2"] + numbered + pressed("FILE", "F5") +
                  ["@sleep 2", "@screen path-overwrite-ask"] + pressed("RIGHT", "ENTER") + ["@sleep 1"] + numbered +
                  pressed("FILE", "F5") + ["@sleep 2"] + pressed("LEFT", "ENTER") + ["@sleep 2", "@screen path-overwrite-done"]))
    # The marker pictures beside the Marker keys tapped: 4 and 6 point; with
    # the marker mode on lines (MENU:MARK LINE), 5 point and the 2 point
    # lines.
    marker_pictures = []
    for mode, pictures in (("MARKER", ((524, 173), (266, 383))), ("LINE", ((524, 173), (266, 173)))):
        for x, y in pictures:
            marker_pictures += [f"MENU:MARK {mode}", *LOCAL] + pressed("F1") + ["@sleep 1"] + tap(x, y) + \
                ["@sleep 1", f"@screen path-marker-picture-{mode.lower()}-{x}-{y}"] + pressed("ESC", "ESC")
    found.append(("marker-pictures", upload + loaded + marker_pictures))
    # The Advanced Analysis pictures tapped, each on a server of its own (a
    # comparison menu keeps the function's keys): 2-way, difference and
    # section analysis.
    for name, x, y in (("two-way", 520, 155), ("difference", 270, 335), ("section", 520, 335)):
        found.append((f"advanced-picture-{name}", upload + loaded + pressed("F4") + ["@sleep 1"] + tap(x, y) +
                      ["@sleep 1", *shot(f"path-advanced-picture-{name}")]))
    # The service dialogs of Product Information (production-test flag on):
    # the self test run, touch panel tests 2 and 3 (their buttons tapped; the
    # first ESC closes the guide, the second the test); the battery register
    # view's picture saved.
    info = ["CAL:SYST:PZRF ON", "MENU:FUNC TOP", *LOCAL] + tap(593, 530) + ["@sleep 1"]
    found.append(("service-tests", info + pressed("F5") + ["@sleep 1"] + tap(424, 208) +
                  ["@sleep 3", "@screen path-selftest-run"] + pressed("ESC") + info + pressed("F5") + ["@sleep 1"] +
                  tap(424, 327) + ["@sleep 1", "@screen path-touch-test-2"] + pressed("ESC", "ESC") + ["@sleep 1"] +
                  tap(424, 364) + ["@sleep 1", "@screen path-touch-test-3"] + pressed("ESC", "ESC", "ESC") + info +
                  pressed("F3") + ["@sleep 1"] + pressed("ENTER") + ["@sleep 1"] + pressed("F1") +
                  ["@sleep 1", "@screen path-battery-register"]))
    # System Setup from the top menu: its Product Information key; the
    # Factory Setting button tapped: Setup (measurement defaults) executed,
    # then All (factory state) executed.
    system = ["MENU:FUNC TOP", *LOCAL] + pressed("SETUP") + ["@sleep 1"]
    found.append(("factory-setting", system + pressed("F1") + ["@sleep 1", "@screen path-system-product"] +
                  system + tap(408, 543) + ["@sleep 1", "@screen path-factory"] + tap(402, 280) + ["@sleep 1"] +
                  tap(328, 340) + ["@sleep 2", "@screen path-factory-setup-done"] + pressed("ESC") + system +
                  tap(408, 543) + ["@sleep 1"] + tap(402, 330) + ["@sleep 1", "@screen path-factory-all"] +
                  tap(328, 340) + ["@sleep 3", "@screen path-factory-all-done", "*IDN?"]))
    # Operation Lock Setup (its row tapped): the Change Administrator PIN
    # dialog's SET (refused: the tour's instrument keeps no PIN).
    found.append(("operation-lock-pin", system + tap(565, 444) + ["@sleep 1", "@screen path-lock-admin"] +
                  tap(490, 298) + ["@sleep 1", "@screen path-lock-change"] + tap(522, 335) +
                  ["@sleep 1", "@screen path-lock-refused"]))
    # The power meter's VLS key: the visible light source turned on and off.
    found.append(("pmeter-vls-key", ["MENU:FUNC PMETER", "@sleep 2", *LOCAL] + pressed("VLS") +
                  ["@sleep 1", "@screen path-pm-vls-on"] + pressed("VLS") + ["@sleep 1", "@screen path-pm-vls-off"]))
    # The multi-fibre project: a fibre's cell tapped opens its operate
    # panel, whose buttons the arrow keys press (up real time, down
    # averaging, right power meter, left fibre inspection), each on a server
    # of its own.
    project = ["MENU:FUNC TOP", "@top 1"] + pressed("F2") + ["@sleep 1.5"] + tap(363, 177) + ["@sleep 1"]
    for name, key, then in (("realtime", "UP", ["@sleep 2"] + pressed("REALTIME")), ("average", "DOWN", ["@sleep 12"]),
                            ("power-meter", "RIGHT", ["@sleep 2"]), ("probe", "LEFT", ["@sleep 2"])):
        found.append((f"project-panel-{name}", project + [f"@screen path-project-panel-{name}"] + pressed(key) +
                      then + [f"@screen path-project-panel-{name}-run"] + pressed("F5") + ["@sleep 1"]))
    # The panel's power-meter picture (right of the fibre number) tapped.
    found.append(("project-panel-tap", project + ["@screen path-project-panel-tap"] + tap(443, 177) +
                  ["@sleep 2", "@screen path-project-panel-tap-run"] + pressed("F5") + ["@sleep 1"]))
    # The loaded trace's distance scale line tapped (its list, the next
    # value taken), then the SCALE keys in Shift mode: the arrows step the
    # distance per division.
    found.append(("trace-scales", upload + loaded + tap(95, 383) + ["@sleep 1", "@screen path-scale-list"] +
                  pressed("DOWN", "ENTER") + ["@sleep 1"] + pressed("SCALE", "F2", "RIGHT", "LEFT") +
                  ["@sleep 0.5", "@screen path-scale-shift"] + pressed("F1", "ESC")))
    # The launcher's power checker panel (large layout): its unit row (dB),
    # then its reference row typed on the keypad (ENT tapped).
    found.append(("opc-panel-rows", ["MENU:FUNC OTDR", "@sleep 1", *LOCAL] + tap(18, 285) + ["@sleep 1"] +
                  tap(20, 122) + ["@sleep 1"] + tap(250, 118) + ["@sleep 1"] + tap(150, 167) + ["@sleep 1"] +
                  pressed("UP", "UP", "ENTER") + ["@sleep 1", "@screen path-opc-unit-db"] + tap(150, 194) +
                  ["@sleep 1"] + pressed("UP") + tap(315, 430) + ["@sleep 1", "@screen path-opc-reference"]))
    # The OTDR Adjustment dialog's switches tapped: QWJ mode on page 1, the
    # filter adjustment and the mura filter on page 6 (on, then off).
    # Its page tabs are tapped one after the other up to page 6.
    pages = []
    for x in (398, 454, 510, 566, 622):
        pages += tap(x, 50) + ["@sleep 0.7"]
    found.append(("adjustment-switches", ["MENU:FUNC OTDR", "@sleep 1", *LOCAL] + pressed("F5") + ["@sleep 1"] +
                  tap(614, 208) + ["@sleep 0.5", "@screen path-adjust-qwj"] + tap(531, 208) + pages + tap(613, 84) + tap(613, 157) + ["@sleep 0.5", "@screen path-adjust-filters"] +
                  tap(531, 84) + tap(531, 157) + pressed("ESC")))
    # The multi-fibre project's setup (SETUP): the drive set to the SD card,
    # the start number stepped, the label setup opened and cancelled, then
    # opened and committed.
    found.append(("project-setup", ["MENU:FUNC TOP", "@top 1"] + pressed("F2") + ["@sleep 1.5"] + pressed("SETUP") +
                  ["@sleep 1", "@screen path-project-setup"] + pressed("DOWN", "ENTER", "DOWN", "ENTER") +
                  ["@sleep 1.5"] + pressed("DOWN", "ENTER", "UP", "ENTER") + ["@sleep 1", "@screen path-project-setup-set"] +
                  tap(628, 349) + ["@sleep 1", "@screen path-project-labels"] + tap(484, 448) + ["@sleep 1"] +
                  tap(628, 349) + ["@sleep 1"] + tap(212, 448) + ["@sleep 1.5", "@screen path-project-labels-done"]))
    # The trace screen's user key (bottom right, "Utility" by default).
    found.append(("user-key", ["MENU:FUNC OTDR", "@sleep 1", *LOCAL] + tap(755, 590) +
                  ["@sleep 1", "@screen path-user-key"] + tap(755, 590)))
    # The top menu's Power Meter key (page 3).
    found.append(("top-power-meter", ["MENU:FUNC TOP", "@top 3"] + pressed("F2") +
                  ["@sleep 1.5", "@screen path-top-power-meter"]))
    # Real time running in the OTDR function: its Next key to the second
    # page (attenuation, completion check) and back.
    found.append(("realtime-next", ["MENU:FUNC OTDR", "@sleep 1", *LOCAL] + pressed("REALTIME") +
                  ["@sleep 3"] + pressed("F5") + ["@sleep 1", "@screen path-realtime-page2"] + pressed("F5") +
                  ["@sleep 1"] + pressed("REALTIME")))
    # The file name setup with a tape number range (FILE:SAVE:SUB AC): its
    # Tape No. line tapped, the next letter taken.
    found.append(("file-name-tape", ["FILE:SAVE:SUB AC", "MENU:FUNC OTDR", *LOCAL] + pressed("FILE", "F4") +
                  ["@sleep 1"] + tap(500, 493) + ["@sleep 1"] + pressed("DOWN", "ENTER") +
                  ["@sleep 1", "@screen path-file-name-tape"] + pressed("ESC", "ESC")))
    # The OTDR Setup dialog scrolled to its OTDR rows: the backscatter level
    # base list (1 ns taken, then 1 us again).
    found.append(("otdr-setup-backscatter", ["MENU:FUNC OTDR", "@sleep 1", *LOCAL] + pressed("SETUP", "F4") +
                  ["@sleep 1"] + pressed(*["DOWN"] * 16) + tap(535, 491) + ["@sleep 1"] + pressed("DOWN", "ENTER") +
                  ["@sleep 1", "@screen path-otdr-setup-backscatter"] + tap(535, 491) + ["@sleep 1"] +
                  pressed("UP", "ENTER", "ESC")))
    # Both wavelengths measured (the simple setup's "Multi WL"): the Event
    # Analysis view's Current Trace key, the OTDR menu's two pages (Next, and
    # Next again back to the first), the reference trace set and shifted up
    # and down, the Work Completion Notice switched on from the Advanced
    # Measurement key, then real time's second page: its completion check.
    found.append(("two-wavelength-results", ["MENU:FUNC OTDR", "@sleep 1", *LOCAL] + pressed("SETUP", "ENTER") +
                  ["@sleep 1"] + pressed("DOWN", "DOWN", "ENTER", "ESC") + ["@sleep 1"] + pressed("AVERAGE") +
                  ["@sleep 30", "@screen path-two-measured"] + pressed("F2") + ["@sleep 1", "@screen path-two-current"] +
                  pressed("ESC", "MENU", "F1") + ["@sleep 1"] + pressed("F5") + ["@sleep 1", "@screen path-two-page2"] +
                  pressed("F5") + ["@sleep 1", "@screen path-two-page1"] + pressed("F3", "F4") + ["@sleep 1"] +
                  pressed("F1", "F1", "F2") + ["@sleep 1", "@screen path-two-shifted"] + pressed("ESC", "ESC") +
                  ["@sleep 1", "@screen path-two-back"] + pressed("F5", "F2", "F1") + ["@sleep 1", "@screen path-two-notice"] +
                  pressed("ENTER") + ["@sleep 0.5", "@screen path-two-notice-on"] + pressed("ESC", "ESC") +
                  pressed("REALTIME") + ["@sleep 2"] + pressed("F5", "F2") + ["@sleep 1", "@screen path-two-completion"] +
                  pressed("F2", "REALTIME")))
    # Real time with a chosen pulse width and the high-speed averaging (the
    # attenuation can then be chosen): its second page's attenuation list.
    found.append(("realtime-attenuation", ["MENU:FUNC OTDR", "ACQ:SETT DETAIL", "ACQ:DRAN 5000", "ACQ:PWID 10E-09",
                                            "ACQ:AVER:MODE HISPEED", "@sleep 1", *LOCAL] +
                  pressed("REALTIME") + ["@sleep 2"] + pressed("F5", "F1") + ["@sleep 1"] + pressed("DOWN", "ENTER") +
                  ["@sleep 1", "@screen path-realtime-attenuation"] + pressed("REALTIME")))
    # The PON mode's setup dialogs with their detail rows opened (the line's
    # arrow tapped once: both dialogs keep it open): the measurement rows
    # (automatic range and pulse width), the analysis rows (IOR and
    # backscatter level headers).
    detail = tap(603, 261) + ["@sleep 1"]
    found.append(("pon-setup-detail", ["MENU:FUNC OTDR", "@sleep 1", *LOCAL] + pressed("SETUP", "F1", "F3") +
                  ["@sleep 1"] + pressed("SETUP") + ["@sleep 1"] + detail + ["@screen path-pon-meas-detail"] +
                  pressed("F3") + ["@sleep 1", "@screen path-pon-analysis-detail"] + pressed("ESC", "ESC")))
    # The trace screen's icon bar (tapped cells; 50 pixels each from x 223;
    # the first tap, on Initialize Scale, opens the bar): averaging asked
    # and confirmed, then the Save and Quick Save cells (each shrinks the bar
    # away), then real time asked and confirmed.
    def cell(index):
        return tap(223 + 50 * index + 25, 592) + ["@sleep 1"]
    found.append(("icon-bar-cells", ["MENU:FUNC OTDR", "@sleep 1", *LOCAL] + cell(4) +
                  cell(3) + pressed("ENTER") + ["@sleep 15", "@screen path-icon-bar-averaged"] + cell(7) +
                  ["@sleep 3"] + cell(8) + ["@sleep 3", "@screen path-icon-bar-saved"] + cell(2) + pressed("ENTER") +
                  ["@sleep 3", "@screen path-icon-bar-realtime", "KEYC F1", "@sleep 0.5"] + pressed("REALTIME")))
    # The multi-fibre project's setup: its "Enable to create over 100
    # fibers" box ticked (the project's fibre count and tape rows follow).
    found.append(("project-over-100", ["MENU:FUNC TOP", "@top 1"] + pressed("F2") + ["@sleep 1.5"] + pressed("SETUP") +
                  ["@sleep 1"] + tap(622, 217) + ["@sleep 1", "@screen path-project-over-100"]))
    # The OTDR Adjustment dialog's UNIT Name row tapped: its list of unit
    # types, one taken.
    found.append(("adjustment-unit-name", ["MENU:FUNC OTDR", "@sleep 1", *LOCAL] + pressed("F5") + ["@sleep 1"] +
                  tap(610, 184) + ["@sleep 1", "@screen path-adjust-unit-list", "KEYC F1", "@sleep 0.5"] +
                  pressed("ENTER") + ["@sleep 1", "@screen path-adjust-unit-set"]))
    # Product Information's self-test dialog (production-test flag on):
    # touch panel test 3 started from its button.
    found.append(("touch-panel-test-3", ["CAL:SYST:PZRF ON", "MENU:FUNC TOP", *LOCAL] + tap(593, 530) + ["@sleep 1"] +
                  pressed("F5") + ["@sleep 1"] + tap(424, 364) + ["@sleep 1", "@screen path-touch-panel-test-3"]))
    # The loaded trace's macro-bending comparison: its Event Analysis key
    # shows the trace-slot key (the loaded slots marked in its list).
    found.append(("macro-bending-event-analysis", upload + loaded + pressed("F4") + ["@sleep 1"] + pressed("F5") +
                  ["@sleep 1"] + pressed("F5") + ["@sleep 1", "@screen path-macro-event-analysis"]))
    # The marker menu's Preset keys: the Action list (Register, Delete,
    # SetMarker) opened and the next action taken.
    found.append(("marker-preset-action", upload + loaded + pressed("F1") + ["@sleep 1"] + pressed("F4") + ["@sleep 1"] +
                  pressed("F1") + ["@sleep 1"] + pressed("DOWN", "ENTER") + ["@sleep 1", "@screen path-marker-preset-action"]))
    # The detailed mode's Meas Setup rows tapped, the next item of each list
    # taken: sample interval, average duration, average unit, then the
    # average row again in the unit chosen.
    found.append(("detail-setup-rows", ["MENU:FUNC OTDR", "@sleep 1", *LOCAL] + pressed("SETUP", "F1", "F2") +
                  ["@sleep 1"] + tap(620, 303) + pressed("DOWN", "ENTER") + tap(620, 468) + pressed("DOWN", "ENTER") +
                  tap(530, 435) + pressed("DOWN", "ENTER") + ["@sleep 0.5", "@screen path-detail-unit"] +
                  tap(620, 468) + pressed("DOWN", "ENTER") + ["@sleep 0.5", "@screen path-detail-average"]))
    # The light source function's panel rows tapped (wavelength list left,
    # modulation list: the next item taken; a plain picture, as F1 there
    # would turn the light on), the visible light source's
    # Modulation key turned twice, then the status bar's pull-down handle
    # tapped.
    found.append(("light-source-panels", ["MENU:FUNC LIGHT", *LOCAL] + tap(400, 290) + pressed("ESC") +
                  tap(400, 320) + pressed("DOWN", "ENTER") + ["@sleep 0.5", "@screen path-ls-modulation"] +
                  ["MENU:FUNC VLS", *LOCAL] + pressed("F3") + ["@sleep 1"] + pressed("F3") +
                  ["@sleep 0.5", *shot("path-vls-modulation")] + tap(370, 8) + ["@sleep 0.5", "@screen path-status-handle"]))
    # The Fibrograph function (top menu page 2) without a measured trace:
    # its keys pressed in turn (AVERAGE is refused there), a picture taken,
    # then SETUP, which asks the fault locator's setup page choice and
    # opens its analysis setup (the locator's rows). The keys
    # are given the same times as when the path was checked.
    fibrograph = ["MENU:FUNC TOP", "@top 2", "KEYC F1", "@sleep 2", "@screen path-fibrograph", "KEYC F1", "@sleep 0.5",
                  "KEYC AVERAGE", "@sleep 20", "KEYC F4", "@sleep 1", "KEYC ENTER", "@sleep 1", "KEYC F3", "@sleep 1",
                  "KEYC ENTER", "@sleep 1", "KEYC F5", "@sleep 2", "@screen path-fibrograph-f5", "KEYC F1", "@sleep 1",
                  "@screen path-fibrograph-f1", "KEYC F1", "KEYC F2", "KEYC F3", "KEYC F4", "@sleep 1", "KEYC ESC",
                  "@sleep 1", "KEYC F5", "@sleep 2", "@screen path-fibrograph-keys", "KEYC SETUP", "@sleep 2",
                  "@screen path-fibrograph-setup"]
    # In the setup: the detail line's arrow tapped, the next page (F3), its
    # rows walked down, then the pages of F2 and F4.
    fibrograph += tap(603, 261) + ["@sleep 0.5", "@screen path-fibrograph-setup-detail", "KEYC F3", "@sleep 1",
                                   "@screen path-fibrograph-setup-page"] + pressed(*["DOWN"] * 8) + \
        ["@screen path-fibrograph-setup-rows", "KEYC F2", "@sleep 1", "KEYC F4", "@sleep 1",
         "@screen path-fibrograph-setup-f4"]
    found.append(("fibrograph-setup-page", fibrograph))
    return found
