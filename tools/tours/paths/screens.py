"""Paths to the screens, soft-key callbacks and touch handling of the
instrument's own screens that the other walks leave out: the top menu's tool
keys, taps and drags on the trace screen and its panels (the remote pointer,
REM:MOUS, stands in for a finger), the utility launcher, the power meter's
panel, the file menu's operations and the setup dialogs."""


def tap(x, y):
    """A finger put down and lifted at one point of the screen."""
    return [f"REM:MOUS LEFT,DOWN,{x},{y}", "@sleep 0.3", f"REM:MOUS LEFT,UP,{x},{y}", "@sleep 0.5"]


def drag(x1, y1, x2, y2):
    """A finger put down at one point and lifted at another."""
    return [f"REM:MOUS LEFT,DOWN,{x1},{y1}", "@sleep 0.3", f"REM:MOUS LEFT,UP,{x2},{y2}", "@sleep 0.5"]


def paths(tour):
    pressed = tour.pressed
    # "@top 0" takes the panel back from the remote mode each command enters.
    loaded = [tour.load_command(tour.TRACES[0]), "@sleep 2", "@top 0"] if tour.TRACES else []
    upload = ["@upload 0"] if tour.TRACES else []
    found = []
    # The top menu's Light Source and Visible Light Source keys (page 3).
    found.append(("top-tool-keys", ["MENU:FUNC TOP", "@top 3"] + pressed("F1") + ["@sleep 1", "@screen x-top-ls"] +
                  pressed("SLS") + ["@sleep 1", "@screen x-top-ls-on"] + pressed("SLS") +
                  ["MENU:FUNC TOP", "@top 3"] + pressed("F4") + ["@sleep 1", "@screen x-top-vls"] +
                  pressed("VLS") + ["@sleep 1", "@screen x-top-vls-on"] + pressed("VLS")))
    # Taps and drags on the trace screen with a trace loaded: the wave, its
    # cursor, the panels under it, the overview, the utility key.
    found.append(("trace-touch", upload + loaded + ["@screen x-trace-local"] +
                  tap(300, 200) + ["@screen x-trace-tap-wave"] + drag(300, 200, 450, 200) +
                  ["@screen x-trace-drag"] + tap(160, 450) + ["@screen x-trace-tap-panel"] +
                  tap(410, 450) + tap(580, 450) + ["@screen x-trace-tap-mid"] + tap(740, 535) +
                  ["@screen x-trace-tap-overview"] + tap(90, 38) + tap(90, 383) + ["@screen x-trace-tap-scales"] +
                  tap(755, 590) + ["@screen x-trace-utility"]))
    # The utility launcher's tab on the left, folded out and its rows tapped.
    rows = [63 + 42 * row + 17 for row in range(5)]
    launcher = []
    for row in rows:
        # Each tool shown, its panel's layout arrow tapped, then hidden.
        launcher += tap(20, row) + ["@sleep 0.5", f"@screen x-launcher-{row}"] + tap(250, 118) + \
            [f"@screen x-launcher-{row}-large"] + tap(250, 118) + tap(20, row)
    found.append(("launcher-touch", ["MENU:FUNC OTDR", "@sleep 1", "@top 0"] + tap(18, 285) +
                  ["@screen x-launcher-open"] + launcher + tap(20, 325) + ["@screen x-launcher-layout"] +
                  tap(20, 325) + tap(18, 285)))
    # The power meter's panel rows tapped.
    found.append(("pmeter-touch", ["MENU:FUNC PMETER", "@sleep 2", "@top 0"] + ["@screen x-pm-local"] +
                  tap(340, 290) + ["@screen x-pm-wavelength"] + pressed("ESC") + tap(340, 350) +
                  ["@screen x-pm-unit"] + pressed("ESC") + tap(340, 412) + ["@screen x-pm-zero"] +
                  tap(340, 440) + ["@screen x-pm-adjust"] + pressed("ESC")))
    # The power meter's keys: reference taken, hold on and off, its save
    # data menu (readings saved, the views, the delete keys and the
    # all-core question).
    found.append(("pmeter-savedata", ["MENU:FUNC PMETER", "@sleep 2", "@top 0"] + pressed("F1", "F2", "F2") +
                  ["@screen x-pm-dref"] + pressed("F4") + ["@sleep 1", "@screen x-pm-save"] +
                  pressed("F5") + ["@sleep 1"] + pressed("F5") + ["@sleep 1"] + pressed("F1") +
                  ["@screen x-pm-save-list"] + pressed("F1", "F3") + ["@screen x-pm-delete"] + pressed("F5") +
                  ["@screen x-pm-delete-all"] + pressed("ENTER") + ["@sleep 1"] + pressed("ESC", "ESC")))
    # The file menu's operations on the uploaded trace in DATA: the
    # operation list (F1) turned to Load, Delete, Copy, Rename, the folder
    # operations, Print and Format.
    def operation(downs):
        return pressed("F1", *["DOWN"] * downs, "ENTER") + ["@sleep 0.5"]
    # The list holds IMAGE, then DATA with the trace.
    into_data = pressed("DOWN", "DOWN", "ENTER", "DOWN")
    found.append(("file-load-delete", upload + loaded + pressed("FILE") + operation(2) + into_data +
                  pressed("F5") + ["@sleep 2", "@screen x-file-loaded"] + pressed("ENTER", "ESC") + operation(3) +
                  into_data + pressed("F4") + ["@screen x-file-marked"] + pressed("F4", "F5") +
                  ["@screen x-file-delete-ask"] + pressed("LEFT", "ENTER") + ["@sleep 1", "@screen x-file-deleted"]))
    # Each confirmation is answered: OK (left of the focused Cancel) for the
    # copy, Cancel for the folder deletion and the format.
    found.append(("file-copy-rename", upload + loaded + pressed("FILE") +
                  operation(4) + into_data + pressed("F4") + ["@screen x-file-copy"] + pressed("F5") +
                  ["@screen x-file-copy-dest"] + pressed("F5") + ["@screen x-file-copy-ask"] +
                  pressed("LEFT", "ENTER") + ["@sleep 2", "@screen x-file-copied"] + pressed("ESC") +
                  operation(5) + into_data + pressed("F5") + ["@screen x-file-rename-kb"] + pressed("ESC") +
                  operation(8) + pressed("F5") + ["@screen x-file-copyfolder-dest"] + pressed("ESC") +
                  operation(7) + into_data + pressed("F5") + ["@screen x-file-delfolder-ask"] + pressed("ENTER") +
                  operation(9) + pressed("F5") + ["@sleep 1", "@screen x-file-printed"] + pressed("ESC") +
                  operation(12) + pressed("F5") + ["@screen x-file-format-ask"] + pressed("ENTER")))
    # With an averaging time set (a schedule refuses to start without one),
    # the function's tile tapped on the top screen.
    # The schedule measurement: started (its dialog's OK), one round
    # measured, then stopped (its dialog's OK).
    averaged = ["MENU:FUNC OTDR", "ACQ:AVER:TYPE DURATION", "ACQ:AVER:TIME 5"]
    found.append(("schedule-run", averaged + ["MENU:FUNC TOP", "@sleep 1", "@top 0"] + tap(83, 380) + ["@sleep 1"] +
                  pressed("AVERAGE") + ["@screen x-sched-ask"] + pressed("ENTER") + ["@sleep 20"] +
                  ["@screen x-sched-running"] + pressed("AVERAGE") + ["@screen x-sched-stop-ask"] +
                  pressed("ENTER") + ["@sleep 1", "@screen x-sched-stopped"]))
    # The fibrograph: measured, its trace opened, the partition lines of
    # the waveform edit moved and reset, then back to the fibrograph.
    found.append(("fibrograph-trace", averaged + ["MENU:FUNC TOP", "@sleep 1", "@top 0"] + tap(253, 95) + ["@sleep 1"] +
                  pressed("AVERAGE") + ["@sleep 25", "@screen x-fib-measured"] + pressed("F5") +
                  ["@sleep 1", "@screen x-fib-open"] + pressed("F1") + ["@screen x-fib-edit"] +
                  pressed("F2", "F2", "F3", "F1", "F2", "F4") + ["@screen x-fib-lines"] + pressed("ESC", "F5") +
                  ["@sleep 1", "@screen x-fib-back"] + pressed("F4", "F3") + ["@screen x-fib-traces"]))
    # The measurement mode chosen on the setup's Mode key (PON, its setup
    # rows, then Detail), then the real-time keys in the detailed mode:
    # wavelength, range, pulse width, the second page's attenuation and
    # completion check.
    found.append(("mode-realtime-keys", ["MENU:FUNC OTDR", "@sleep 1", "@top 0"] + pressed("SETUP", "F1", "F3") +
                  ["@sleep 1", "@screen x-mode-pon"] + pressed(*["DOWN"] * 6) + ["@screen x-mode-pon-rows"] +
                  pressed("F1", "F2") + ["@sleep 1", "@screen x-mode-detail"] + pressed("ESC", "ESC") +
                  pressed("REALTIME") + ["@sleep 2", "@screen x-rt"] + pressed("F1", "DOWN", "ENTER") +
                  ["@sleep 1"] + pressed("F2", "DOWN", "ENTER") + ["@sleep 1"] + pressed("F3", "DOWN", "ENTER") +
                  ["@sleep 1", "@screen x-rt-set"] + pressed("F5", "F1", "DOWN", "ENTER") + ["@sleep 1"] +
                  pressed("F2") + ["@screen x-rt-page2"] + pressed("F5", "REALTIME") + ["@sleep 1"]))
    # Product information with the production-test flag set (its service
    # keys shown): the screen picture saved, the battery menus, the OTDR
    # adjustment dialog, the self-test dialog.
    found.append(("service-info", ["CAL:SYST:PZRF ON", "MENU:FUNC TOP", "@top 0"] + tap(593, 530) + ["@sleep 1"] +
                  ["@screen x-info"] + pressed("F1") + ["@sleep 1"] + pressed("F3") + ["@screen x-info-battery"] +
                  pressed("F1") + ["@sleep 1"] + pressed("ESC", "F4") + ["@screen x-info-adjust"] +
                  pressed("ESC", "F5") + ["@screen x-info-selftest"] + pressed("DOWN", "ENTER") +
                  ["@sleep 1", "@screen x-info-touchtest"] + pressed("ESC", "ESC")))
    # The File Report's setup: its Report Format page (format lists with
    # their previews, event-list columns), then the fibre surface image row
    # set to Auto and the report saved (the picture selection first).
    found.append(("report-format", ["MENU:FUNC TOP", "@top 4"] + pressed("F3") + ["@sleep 1"] + pressed("SETUP") +
                  ["@screen x-report-setup"] + pressed("UP", "ENTER") + ["@sleep 1", "@screen x-report-format"] +
                  pressed("ENTER", "DOWN", "ENTER") + ["@screen x-report-format-2"] + pressed("DOWN", "ENTER") +
                  pressed("DOWN", "DOWN", "ENTER") + ["@screen x-report-format-cols"] + pressed("ESC") +
                  pressed("DOWN", "DOWN", "DOWN", "ENTER") + ["@screen x-report-image"] + pressed("DOWN", "ENTER", "ESC") +
                  pressed("F5") + ["@sleep 1", "@screen x-report-save"] + pressed("F5") +
                  ["@sleep 1", "@screen x-report-image-files"] + pressed("F5") + ["@sleep 2", "@screen x-report-out"]))
    # The OTDR menu's Adjustment dialog: each row's list opened and the next
    # item taken (wavelength, range, pulse width, attenuation, unit name),
    # its switches (QWJ mode, auto offset, filter) turned, its pages.
    adjust = []
    for _ in range(12):
        adjust += pressed("ENTER", "DOWN", "ENTER", "DOWN")
    found.append(("otdr-adjustment", ["MENU:FUNC OTDR", "@sleep 1", "@top 0"] + pressed("F5") + ["@sleep 1"] +
                  ["@screen x-adjust"] + adjust + ["@screen x-adjust-rows"] + pressed("RIGHT", "ENTER") +
                  ["@screen x-adjust-page2"] + pressed("ESC", "ESC")))
    # The setup dialogs: system setup.
    found.append(("system-setup", ["MENU:FUNC OTDR", "@sleep 1", "@top 0"] + pressed("SETUP", "F5") +
                  ["@screen x-sys"] + pressed(*["DOWN"] * 8) + ["@screen x-sys-down8"] +
                  pressed(*["DOWN"] * 8) + ["@screen x-sys-down16"]))
    return found
