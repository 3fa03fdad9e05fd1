"""Further paths of the widget toolkit: the file screen's error dialog opened
first on a fresh server (Delete Folder with the list's cursor on the drive),
whose message line is drawn from its static text's message number."""


def paths(tour):
    pressed = tour.pressed
    local = ["@sleep 1", "@screen widgets-d-local", "@sleep 0.5", "KEYC F1", "@sleep 0.5"]
    loaded = [tour.load_command(tour.TRACES[0]), "@sleep 6"] + pressed("ESC") + local if tour.TRACES else []
    upload = ["@upload 0"] if tour.TRACES else []

    def operation(index):
        """The file menu's operation at this place of its list, run on the list's cursor."""
        return pressed("FILE", "F1", *["UP"] * 13, *["DOWN"] * index, "ENTER") + ["@sleep 0.5"] + pressed("F5")

    return [
        # The refusal is the server's first error: the dialog holds no message
        # text of its own yet, so it draws its static text's message.
        ("widgets-d-first-error", upload + loaded + operation(7) + ["@sleep 1", "@screen widgets-d-first-error"] +
         pressed("ESC")),
    ]
