"""The file screen's folder operations and rename driven by the instrument's
keys: the knob moves the list's cursor, EXEC opens a folder, the soft keys
run the operation and the folder-name and rename keyboards are typed on."""


def paths(tour):
    pressed = tour.pressed

    def look(name):
        return ["@sleep 1", f"@screen {name}"]

    # The remote mode of the load command shows its panel over the soft
    # keys: a picture makes sure it is drawn, F1 (Local) takes it back.
    local = look("path-filekeys-local") + ["@sleep 0.5", "KEYC F1", "@sleep 0.5"]
    loaded = ([tour.load_command(tour.TRACES[0]), "@sleep 6"] + pressed("ESC") if tour.TRACES else
              ["MENU:FUNC OTDR", "@sleep 1"]) + local
    # The Action list's cursor starts on the current action (Save, Report,
    # Load, Delete, Copy, Rename, Make Folder, Delete Folder, Copy Folder, ...).
    def action(*steps):
        return pressed("F1", *steps, "ENTER") + ["@sleep 0.5"]

    # On a fresh keyboard the focus is on its top-left key: two steps down
    # to Q, typed twice, then down to the bottom row and right to its Enter.
    # A picture of the keyboard before and after typing: keys sent at once
    # after it opened were seen to go astray.
    typed = look("path-filekeys-keyboard") + pressed("DOWN", "DOWN", "ENTER", "ENTER") + \
        look("path-filekeys-typed") + pressed("DOWN", "DOWN", "DOWN", "RIGHT", "RIGHT", "RIGHT", "RIGHT", "ENTER")

    # The n-th entry below the drive's line (newest first).
    def entry(n):
        return pressed("JOG_M10", *["JOG_P1"] * n)

    upload = ["@sleep 1.2", "@upload 0"] if tour.TRACES else []
    steps = upload + loaded + pressed("FILE") + \
        action(*["DOWN"] * 6) + pressed("F5") + typed + look("path-filekeys-made") + \
        action("DOWN", "DOWN") + entry(1) + pressed("F5") + look("path-filekeys-copy-dest") + entry(3) + \
        pressed("ENTER", "F5") + look("path-filekeys-copy-ask") + pressed("LEFT", "ENTER") + \
        look("path-filekeys-copied") + pressed("ESC") + \
        action("UP") + entry(1) + pressed("F5") + look("path-filekeys-delete-ask") + pressed("LEFT", "ENTER") + \
        look("path-filekeys-deleted") + \
        action("UP", "UP") + entry(2) + pressed("ENTER", "JOG_P1", "F5") + ["@sleep 1"] + look("path-filekeys-rename") + \
        pressed("ENTER") + look("path-filekeys-renamed") + pressed("ENTER")
    return [("file-folder-keys", steps)]
