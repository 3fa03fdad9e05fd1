"""Paths of the file accessors and exports: the remote file commands on a
folder tree (make, write, rename, delete, remove a folder with what it
holds), a file's size asked of the instrument's current folder, and a loaded
trace's event table and points exported as CSV."""
import os

DATA = "/INTERNAL/DATA"


def written(path, text):
    """A small file written through the remote file commands."""
    return [f'FILE:DIR:WRIT:NAME "{path}"', f"FILE:DIR:WRIT:EXEC #{len(str(len(text)))}{len(text)}{text}"]


def paths(tour):
    trace = os.path.basename(tour.TRACES[0]) if tour.TRACES else "TRACE.SOR"
    tree = [f'FILE:DIR:MDIR "{DATA}/TOURF"', f'FILE:DIR:MDIR "{DATA}/TOURF/SUB"'] + \
        written(f"{DATA}/TOURF/A.TXT", "first") + written(f"{DATA}/TOURF/SUB/B.TXT", "second") + \
        written(f"{DATA}/TOURF/SUB/C.TXT", "third")
    # A file renamed and deleted, the folder renamed, then removed with
    # what it holds (its sub-folder and files).
    remote = tree + [f'FILE:DIR:REN "{DATA}/TOURF/A.TXT","D.TXT"', f'FILE:DIR:FILE:EXIST? "{DATA}/TOURF/D.TXT"',
                     f'FILE:DIR:DEL "{DATA}/TOURF/D.TXT"', f'FILE:DIR:REN "{DATA}/TOURF","TOURG"',
                     f'FILE:DIR:EXIS? "{DATA}/TOURG/SUB"', f'FILE:DIR:RMD "{DATA}/TOURG"',
                     f'FILE:DIR:EXIS? "{DATA}/TOURG"']
    # The size of a trace in the instrument's current folder.
    size = ["@upload 0", tour.load_command(tour.TRACES[0]) if tour.TRACES else "MENU:FUNC OTDR",
            f'FILE:FILE:NAME "{trace}"', "FILE:FILE:SIZE?", 'FILE:FILE:NAME "NONE.SOR"', "FILE:FILE:SIZE?"]
    # A loaded trace's event table exported as CSV (the jobs save it before
    # any trace has events).
    csv_event = ["@upload 1", tour.load_command(tour.TRACES[1]) if len(tour.TRACES) > 1 else "MENU:FUNC OTDR",
                 "ANAL:EVEN?", "FILE:TYPE CSV_EVENT", "FILE:SAVE:ID 187", "FILE:SAVE:EXEC", "@sleep 1",
                 "FILE:TYPE CSV_WAVE", "FILE:SAVE:ID 188", "FILE:SAVE:EXEC", "@sleep 1", "FILE:TYPE SOR"]
    return [("files-remote", remote + size), ("files-csv-event", csv_event)]
