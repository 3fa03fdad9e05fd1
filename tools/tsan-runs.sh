#!/bin/sh
# The program under ThreadSanitizer as users run it: batch mode on the five
# public traces (relabelled), `lumidoc --serve` with four clients of
# tools/serve-clients.py for two minutes (trace a written to the instrument
# for its loads), the window offscreen for 20 s then SIGTERM. Any report, a stall
# over 5 s, -306 or an exit status other than 0 fails the run.
# Usage: tools/tsan-runs.sh TSAN-LUMIDOC RELABEL SAMPLES [BATCH-RUNS] [SERVE-RUNS] [WINDOW-RUNS]
set -eu
lumidoc=$1 relabel=$2 samples=$3
batch_runs=${4:-20} serve_runs=${5:-3} window_runs=${6:-1}
tools=$(cd "$(dirname "$0")" && pwd)
export TSAN_OPTIONS="suppressions=$tools/tsan.supp second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/docs"
for name in a b c d e; do
    "$relabel" "$samples/trace-$name.SOR" "$work/$name.SOR" >/dev/null
done
unset DISPLAY WAYLAND_DISPLAY
failed=0
fail() { echo "$1"; cat "$work/errors"; failed=$((failed + 1)); }

run=0 longest=0
while [ "$run" -lt "$batch_runs" ]; do
    run=$((run + 1))
    rm -f "$work"/docs/*.PDF
    status=0 start=$(date +%s)
    LUMIDOC_HOME="$work/home" XDG_DOCUMENTS_DIR="$work/docs" \
        "$lumidoc" "$work"/a.SOR "$work"/b.SOR "$work"/c.SOR "$work"/d.SOR "$work"/e.SOR \
        >"$work/out" 2>"$work/errors" || status=$?
    took=$(($(date +%s) - start))
    [ "$took" -le "$longest" ] || longest=$took
    if [ "$status" -ne 0 ] || grep -q -e "-306" -e "ThreadSanitizer" "$work/errors"; then
        fail "batch $run: status $status"
    fi
    for name in a b c d e; do
        grep -qx "$work/docs/$name.PDF" "$work/out" || echo "batch $run: $name.PDF not printed"
    done
done
echo "batch: $batch_runs runs, $failed failed, longest run ${longest} s"

run=0
while [ "$run" -lt "$serve_runs" ]; do
    run=$((run + 1))
    python3 "$tools/serve-clients.py" "$lumidoc" 4 120 "$run" "$work/a.SOR" || failed=$((failed + 1))
done

run=0
while [ "$run" -lt "$window_runs" ]; do
    run=$((run + 1))
    rm -rf "$work/home" && mkdir -p "$work/home"
    LUMIDOC_HOME="$work/home" XDG_DOCUMENTS_DIR="$work/docs" QT_QPA_PLATFORM=offscreen \
        "$lumidoc" >"$work/out" 2>"$work/errors" &
    pid=$!
    sleep 20
    kill -TERM "$pid"
    start=$(date +%s)
    status=0
    wait "$pid" || status=$?
    took=$(($(date +%s) - start))
    echo "window $run: status $status, ended ${took} s after SIGTERM"
    if [ "$status" -ne 0 ] || [ "$took" -gt 5 ] || grep -q -e "-306" -e "ThreadSanitizer" "$work/errors"; then
        fail "window $run failed"
    fi
done
echo "failed runs: $failed"
[ "$failed" -eq 0 ]
