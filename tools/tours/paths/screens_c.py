"""Paths to root screen events that reach a root which keeps the base's
whole-root redraw: the event-map function's list view, shown while a set is
loaded again, takes the trace-loaded event itself."""

import os


def paths(tour):
    found = []
    if tour.SETS:
        # The Fibrograph tile of the top menu (second column, first row),
        # the remote panel taken back; the set loaded by command (file
        # commands keep the function on show) and its events searched, so
        # the Display key is live. A tap on the soft keys and the Display
        # key (F1) turn the view to List: the event list root is now on
        # show, and the set loaded again tells it the trace-loaded event.
        tile = ["MENU:FUNC TOP", "@sleep 1", "REM:MOUS LEFT,DOWN,255,94", "REM:MOUS LEFT,UP,255,94", "@sleep 2",
                "KEYC F1", "@sleep 0.5"]
        again = f'FILE:LOAD:EXEC "{os.path.basename(tour.SETS[0])}"'
        load = 'FILE:TYPE SET;:FILE:FOLD:PATH "DATA";:' + again
        found.append(("event-map-list-reload",
                      ["@sleep 1.2", "@upload-set"] + tile + [load, "@sleep 3", "ANAL:ASE:EXEC", "@sleep 3",
                                                               "KEYC F1", "@sleep 0.5",
                                                               "REM:MOUS LEFT,DOWN,740,100", "@sleep 0.3",
                                                               "REM:MOUS LEFT,UP,740,100", "@sleep 1", "KEYC F1",
                                                               "@sleep 1", "@screen path-event-map-list",
                                                               again, "@sleep 3",
                                                               "@screen path-event-map-list-reloaded"]))
    return found
