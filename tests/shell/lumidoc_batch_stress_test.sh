#!/bin/sh
# The batch road again and again beside a busy CPU: every run ends with
# status 0 and prints each report's path, and no run reports that the
# instrument application did not answer in time (-306).
# Arguments: lumidoc lumidoc-relabel samples-folder [runs]; without the
# fourth, LUMIDOC_STRESS_RUNS sets the number of runs (5 by default).
set -eu
lumidoc=$1 relabel=$2 samples=$3 runs=${4:-${LUMIDOC_STRESS_RUNS:-5}}
work=$(mktemp -d)
busy=
cleanup() {
    [ -z "$busy" ] || kill "$busy" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/home" "$work/docs"
for name in a b c d e; do
    "$relabel" "$samples/trace-$name.SOR" "$work/$name.SOR" >/dev/null
done
export LUMIDOC_HOME="$work/home" XDG_DOCUMENTS_DIR="$work/docs"
unset DISPLAY WAYLAND_DISPLAY
# The load: one busy loop, ended at the latest by its own time limit.
timeout $((runs * 60 + 60)) sh -c 'while :; do :; done' &
busy=$!
run=0
while [ "$run" -lt "$runs" ]; do
    run=$((run + 1))
    rm -f "$work"/docs/*.PDF
    status=0
    "$lumidoc" "$work"/a.SOR "$work"/b.SOR "$work"/c.SOR "$work"/d.SOR "$work"/e.SOR \
        >"$work/out" 2>"$work/errors" || status=$?
    if [ "$status" -ne 0 ] || grep -q -- "-306" "$work/errors"; then
        echo "run $run: status $status"; cat "$work/errors"; exit 1
    fi
    for name in a b c d e; do
        grep -qx "$work/docs/$name.PDF" "$work/out" || { echo "run $run: $name.PDF not printed"; cat "$work/out"; exit 1; }
        test -s "$work/docs/$name.PDF" || { echo "run $run: $name.PDF missing"; exit 1; }
    done
done
echo "lumidoc batch stress ok ($runs runs)"
