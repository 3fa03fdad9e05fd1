#!/bin/sh
# A folder of 600 traces, more than the instrument's file listing holds:
# lumidoc with every one of them on its command line (bare names in the
# current directory) writes 600 reports, prints 600 paths, says nothing on
# stderr and ends with 0.
# Arguments: lumidoc lumidoc-sample-trace
set -eu
lumidoc=$1 sample=$2 traces=600
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/docs" "$work/traces"
"$sample" "$work/traces/T000.SOR" >/dev/null
n=1
while [ "$n" -lt "$traces" ]; do
    cp "$work/traces/T000.SOR" "$work/traces/$(printf 'T%03d' "$n").SOR"
    n=$((n + 1))
done
export LUMIDOC_HOME="$work/home" XDG_DOCUMENTS_DIR="$work/docs"
unset DISPLAY WAYLAND_DISPLAY
cd "$work/traces"
status=0
"$lumidoc" ./*.SOR >"$work/out" 2>"$work/errors" || status=$?
pdfs=$(find "$work/docs" -name '*.PDF' | wc -l)
printed=$(wc -l <"$work/out")
if [ "$status" -ne 0 ] || [ "$pdfs" -ne "$traces" ] || [ "$printed" -ne "$traces" ] || [ -s "$work/errors" ]; then
    echo "status $status, $pdfs PDFs, $printed paths printed"
    head -5 "$work/errors"
    exit 1
fi
echo "lumidoc big folder ok ($pdfs of $traces)"
