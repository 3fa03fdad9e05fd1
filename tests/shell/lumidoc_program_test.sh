#!/bin/sh
# The program over relabelled samples, as a user runs it: no display, a bare
# name, a relative and an absolute path, reports in the documents folder,
# status 0; a fresh home without a documents folder; then a foreign file
# gives a line on stderr and status 1; then the window start. Neither batch
# mode nor the window opens a listening port (remote control is --serve's).
# Arguments: lumidoc lumidoc-relabel samples-folder
set -eu
lumidoc=$1 relabel=$2 samples=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/docs" "$work/cwd/dir" "$work/abs"
"$relabel" "$samples/trace-a.SOR" "$work/cwd/a.SOR" >/dev/null
"$relabel" "$samples/trace-b.SOR" "$work/cwd/dir/b.sor" >/dev/null
"$relabel" "$samples/trace-c.SOR" "$work/abs/c.SOR" >/dev/null
cp "$samples/trace-a.SOR" "$work/cwd/foreign.SOR"
cd "$work/cwd"
# Whether process $1 holds a listening TCP socket.
listens() {
    for inode in $(ls -l "/proc/$1/fd" 2>/dev/null | sed -n 's/.*socket:\[\([0-9]*\)\]$/\1/p'); do
        awk -v inode="$inode" '$4 == "0A" && $10 == inode { found = 1 } END { exit !found }' \
            /proc/net/tcp /proc/net/tcp6 2>/dev/null && return 0
    done
    return 1
}
export LUMIDOC_HOME="$work/home" XDG_DOCUMENTS_DIR="$work/docs"
unset DISPLAY WAYLAND_DISPLAY
"$lumidoc" a.SOR dir/b.sor "$work/abs/c.SOR"
for pdf in a.PDF b.PDF c.PDF; do
    test -s "$work/docs/$pdf" || { echo "missing $pdf"; exit 1; }
done
test -f "$work/home/LUMIDOC.INI" || { echo "LUMIDOC.INI not written"; exit 1; }
# With the network switched on.
network_on() {
    mkdir -p "$1/BACKUP"
    printf '[Header]\nCompany=QUENTARA\nModel=UNKNOWN_MODEL\n[Network]\nState=1\n' >"$1/BACKUP/CONFIG.INI"
}
network_on "$work/home"
"$lumidoc" a.SOR >/dev/null &
pid=$!
while kill -0 "$pid" 2>/dev/null; do
    ! listens "$pid" || { kill "$pid"; echo "batch mode listens"; exit 1; }
    sleep 0.05
done
wait "$pid"
# A fresh account has no documents folder yet: the default one is made.
mkdir "$work/fresh"
env -u XDG_DOCUMENTS_DIR -u XDG_DATA_HOME -u LUMIDOC_HOME HOME="$work/fresh" "$lumidoc" a.SOR >/dev/null
test -s "$work/fresh/Documents/a.PDF" || { echo "no report in a fresh home's documents folder"; exit 1; }
test "$(stat -c %a "$work/fresh/Documents")" = 700 || { echo "the documents folder is not the owner's only"; exit 1; }
status=0
"$lumidoc" foreign.SOR a.SOR 2>"$work/errors" >/dev/null || status=$?
test "$status" -ne 0 || { echo "a failed argument gave status 0"; exit 1; }
grep -qx "lumidoc: foreign.SOR: error 703: Invalid SOR/FGM File: the trace was written by another maker's instrument (supplier \"Hewlett Packard\"); only QUENTARA traces are reported" "$work/errors" ||
    { cat "$work/errors"; exit 1; }
test "$(wc -l <"$work/errors")" -eq 1 || { cat "$work/errors"; exit 1; }
# Two traces of one name in one call: two reports, two paths.
mkdir -p "$work/cwd/other" "$work/same"
"$relabel" "$samples/trace-b.SOR" "$work/cwd/other/a.SOR" >/dev/null
XDG_DOCUMENTS_DIR="$work/same" "$lumidoc" a.SOR other/a.SOR >"$work/printed"
printf '%s\n' "$work/same/a.PDF" "$work/same/a_2.PDF" | cmp -s - "$work/printed" || { cat "$work/printed"; exit 1; }
test -s "$work/same/a_2.PDF" || { echo "the second report of one name is missing"; exit 1; }
# Names that differ only in letter case are one name too (a case-blind
# file system holds them as one file): every printed path is a report.
mkdir -p "$work/cwd/c1" "$work/cwd/c2" "$work/case"
"$relabel" "$samples/trace-b.SOR" "$work/cwd/c1/LINK.SOR" >/dev/null
"$relabel" "$samples/trace-c.SOR" "$work/cwd/c2/link.SOR" >/dev/null
XDG_DOCUMENTS_DIR="$work/case" "$lumidoc" c1/LINK.SOR c2/link.SOR >"$work/printed"
printf '%s\n' "$work/case/LINK.PDF" "$work/case/link_2.PDF" | cmp -s - "$work/printed" || { cat "$work/printed"; exit 1; }
while read -r pdf; do
    test -s "$pdf" || { echo "the printed $pdf is missing"; exit 1; }
done <"$work/printed"
# A name beyond ASCII is written on the page as the file system holds it,
# in an embedded font.
if command -v pdftotext >/dev/null && command -v pdffonts >/dev/null; then
    cp "$work/cwd/a.SOR" "$work/cwd/Göteborg.SOR"
    XDG_DOCUMENTS_DIR="$work/same" "$lumidoc" Göteborg.SOR >/dev/null
    pdftotext "$work/same/Göteborg.PDF" - 2>/dev/null | grep -q "File Name : Göteborg.SOR" ||
        { echo "the name is not written as it is"; exit 1; }
    pdffonts "$work/same/Göteborg.PDF" 2>/dev/null | grep -q "DejaVuSans.* yes " ||
        { echo "the name's font is not embedded"; exit 1; }
fi
# The options: the usage and the version on stdout with 0, any other
# option the usage on stderr with 2, no report either way.
"$lumidoc" --help | grep -q "^usage: lumidoc" || { echo "--help gave no usage"; exit 1; }
"$lumidoc" -h | grep -q "^usage: lumidoc" || { echo "-h gave no usage"; exit 1; }
"$lumidoc" --version | grep -qx "lumidoc [0-9][0-9.]*" || { echo "--version gave no version"; exit 1; }
status=0
"$lumidoc" --bogus a.SOR 2>"$work/errors" >/dev/null || status=$?
test "$status" -eq 2 && grep -q "^usage: lumidoc" "$work/errors" || { echo "a bad option gave $status"; exit 1; }
grep -qx "lumidoc: unknown option --bogus" "$work/errors" || { cat "$work/errors"; echo "the bad option is not named"; exit 1; }
# A PDF folder the user cannot write. Root writes anywhere through its
# capabilities, so as root the program runs without them (setpriv clears
# them): root owns the folder and has no write bit on it, and the program
# stays reachable wherever the clone lives (a folder others cannot enter).
mkdir -p "$work/locked/home" "$work/locked/pdf"
cp "$work/cwd/a.SOR" "$work/locked/a.SOR"
as_user=""
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null &&
    setpriv --bounding-set=-all --inh-caps=-all true 2>/dev/null; then
    as_user="setpriv --bounding-set=-all --inh-caps=-all"
fi
if [ "$(id -u)" -ne 0 ] || [ -n "$as_user" ]; then
    chmod 555 "$work/locked/pdf"
    status=0
    (cd "$work/locked" && $as_user env LUMIDOC_HOME="$work/locked/home" XDG_DOCUMENTS_DIR="$work/locked/pdf" \
        "$lumidoc" a.SOR) 2>"$work/errors" >/dev/null || status=$?
    test "$status" -eq 1 || { cat "$work/errors"; echo "an unwritable folder gave status $status"; exit 1; }
    grep -qx "lumidoc: a.SOR: error 629: The report can not be written: the folder is not writable ($work/locked/pdf)" \
        "$work/errors" || { cat "$work/errors"; exit 1; }
else
    echo "skipped: an unwritable folder (running as root without setpriv)"
fi
status=0
"$lumidoc" 2>/dev/null || status=$?
test "$status" -eq 2 || { echo "no argument gave status $status"; exit 1; }
# Without arguments on Qt's offscreen platform the window opens; SIGTERM
# closes it as the close box does, and a first start leaves the shell's files.
mkdir -p "$work/window"
network_on "$work/window"
LUMIDOC_HOME="$work/window" QT_QPA_PLATFORM=offscreen "$lumidoc" 2>/dev/null &
pid=$!
tries=0
until grep -q ApplicationLook "$work/window/LUMIDOC.INI" 2>/dev/null; do
    tries=$((tries + 1))
    test "$tries" -lt 900 || { kill "$pid"; echo "the window did not come up"; exit 1; }
    sleep 0.1
done
! listens "$pid" || { kill "$pid"; echo "the window listens"; exit 1; }
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
test "$status" -eq 0 || { echo "the window ended with status $status"; exit 1; }
for preset in setting1.dat setting2.dat; do
    test "$(wc -c <"$work/window/$preset")" -eq 1131 || { echo "$preset is not 1131 bytes"; exit 1; }
done
grep -q "PRESET=1" "$work/window/LUMIDOC.INI" || { echo "PRESET not written"; exit 1; }
grep -q "AUTO_DISPLAY=1" "$work/window/LUMIDOC.INI" || { echo "AUTO_DISPLAY not written"; exit 1; }
test -s "$work/window/filetree.xml" || { echo "filetree.xml not written"; exit 1; }
# A SIGTERM while the window is still being built (the instrument starting
# under it) waits for the window, which then closes as the close box does.
mkdir -p "$work/early"
LUMIDOC_HOME="$work/early" QT_QPA_PLATFORM=offscreen "$lumidoc" 2>/dev/null &
pid=$!
tries=0
until test -d "$work/early/BACKUP"; do
    tries=$((tries + 1))
    test "$tries" -lt 900 || { kill "$pid"; echo "the start made no BACKUP folder"; exit 1; }
    sleep 0.01
done
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
test "$status" -eq 0 || { echo "a SIGTERM during the start ended the window with status $status"; exit 1; }
grep -q "PRESET=1" "$work/early/LUMIDOC.INI" || { echo "PRESET not written after an early SIGTERM"; exit 1; }
echo "lumidoc program ok"
