#!/bin/sh
# The coverage tours: the program driven through its own modes (not the unit
# tests) in a -DLUMIDOC_COVERAGE=ON build, then the functions they never ran
# listed by folder (tools/coverage-unrun.py).
# Usage: tools/coverage-tours.sh [BUILD] [OUT] [SAMPLES]
#   BUILD    the coverage build (build-coverage; `make coverage` makes it)
#   OUT      where the results go (BUILD/tours)
#   SAMPLES  the public SOR traces (../shared/testdata/sor)
# The traces are prepared first (relabelled as the maker's with their key
# events kept, emptied and dropped, and with a foreign special block; the
# simulated link; an event-map set),
# then the counters start from zero and run:
#   tools/tours/serve_tour.py   `lumidoc --serve`: every command, the jobs,
#                               keys through the menus, and beside them a
#                               loaded trace's scenes and keys from the top
#                               menu's other entries (beside the window tour)
#   lumidoc-window-tour         the window offscreen, walked by its script
#   tools/tours/batch_tour.py   batch mode: every trace kind (and the files
#                               the instrument saved, traces shaped from the
#                               public ones), presets, languages, refusals
# OUT then holds coverage-summary.txt (by folder), coverage-functions.tsv
# (every function: file, line, runs, name), coverage-unrun.txt,
# coverage-files.tsv (per file, those never entered first), the tours' logs
# and faults, command-tree.tsv and screens/ (PNG). Exit status 1 when a
# tour found a fault (a crash, a hang, a sanitizer report ...).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-coverage}" && pwd)
out=${2:-$build/tours}
samples=${3:-$root/../shared/testdata/sor}
lumidoc=$build/src/shell/lumidoc
for program in "$lumidoc" "$build/tools/tours/lumidoc-window-tour" "$build/tools/tours/lumidoc-command-tree"; do
    [ -x "$program" ] || { echo "coverage-tours: $program is missing (make coverage builds it)"; exit 2; }
done
[ -d "$samples" ] || { echo "coverage-tours: no sample traces in $samples"; exit 2; }
# The build makes the screen fonts (lumidoc_fonts) in BUILD/res, where the
# programs inside the build tree find them.
[ -d "$build/res" ] || { echo "coverage-tours: no screen fonts in $build/res (make coverage makes them)"; exit 2; }
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -rf "$out/screens" "$out/saved" "$out"/*.tsv "$out"/*.txt "$out"/*.log
mkdir -p "$out/screens"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/traces/keyed" "$work/traces/empty" "$work/traces/nokey" "$work/traces/tavo" "$work/traces/foreign" \
         "$work/traces/saved" "$work/pack" "$work/documents"
tick() { date +%s; }
began=$(tick)

for trace in "$samples"/*.SOR; do
    name=$(basename "$trace")
    cp "$trace" "$work/traces/foreign/$name"
    "$build/src/fileio/lumidoc-relabel" "$trace" "$work/traces/keyed/$name" >/dev/null
    "$build/tools/tours/lumidoc-tour-trace" empty "$work/traces/keyed/$name" "$work/traces/empty/$name"
    "$build/tools/tours/lumidoc-tour-trace" drop "$work/traces/keyed/$name" "$work/traces/nokey/$name"
    "$build/tools/tours/lumidoc-tour-trace" tavo "$work/traces/keyed/$name" "$work/traces/tavo/$name"
done
"$build/src/fileio/lumidoc-sample-trace" "$work/traces/SAMPLE.SOR" >/dev/null
set -- "$work"/traces/keyed/*.SOR
cp "$1" "$work/pack/PW01.SOR"
cp "$2" "$work/pack/PW02.SOR"
printf 'Company,QUENTARA PHOTONIC MEASUREMENT SYSTEMS, INC.\nModel,KM5510\nFunction,Fibrograph\nNumber, 2\nPulse Width, Divide Point, Shift Value\n1000,0,0\n1000,0,0\nNumber Of Splitter, 0\nDirection, 0\nNumber Of Splitter1 Branch, 0\nNumber Of Splitter2 Branch, 0\nSimple Multi Wavelneght State, 0\n' \
    >"$work/pack/Header.CSV"
(cd "$work/pack" && python3 -c 'import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    [z.write(n) for n in ("Header.CSV", "PW01.SOR", "PW02.SOR")]' "$work/traces/SET.FGM")
cp "$work"/traces/keyed/*.SOR "$work/traces/SAMPLE.SOR" "$work/traces/SET.FGM" "$work/documents/"
"$build/tools/tours/lumidoc-command-tree" >"$out/command-tree.tsv"

# The tours' own counts only.
find "$build" -name '*.gcda' -delete
prepared=$(tick)
failed=0
LUMIDOC_HOME="$work/window-home" XDG_DOCUMENTS_DIR="$work/documents" QT_QPA_PLATFORM=offscreen \
    timeout 600 "$build/tools/tours/lumidoc-window-tour" >"$out/window.log" 2>&1 &
window=$!
python3 "$root/tools/tours/serve_tour.py" "$lumidoc" "$out/command-tree.tsv" "$out" \
    "$work"/traces/keyed/*.SOR "$work/traces/SAMPLE.SOR" "$work/traces/SET.FGM" || failed=1
served=$(tick)
status=0
wait "$window" || status=$?
echo "window tour: status $status" >>"$out/window.log"
if [ "$status" -ne 0 ] || grep -q "window tour: stalled" "$out/window.log"; then
    echo "FAULT window: status $status (see window.log)"
    failed=1
fi
windowed=$(tick)
[ ! -d "$out/saved" ] || cp "$out"/saved/* "$work/traces/saved/" 2>/dev/null || true
python3 "$root/tools/tours/batch_tour.py" "$lumidoc" "$work/traces" "$out" || failed=1
batched=$(tick)

python3 "$root/tools/coverage-unrun.py" --build "$build" --summary "$out/coverage-summary.txt" \
    --table "$out/coverage-functions.tsv" --unrun "$out/coverage-unrun.txt" --files "$out/coverage-files.tsv"
{
    echo "traces prepared in $((prepared - began)) s; serve tour $((served - prepared)) s (window tour beside it," \
         "done $((windowed - prepared)) s); batch tour $((batched - windowed)) s; listing $(($(tick) - batched)) s"
} >"$out/times.txt"
cat "$out/times.txt" "$out/coverage-summary.txt"
exit "$failed"
