#!/usr/bin/env bash
# Runs every libFuzzer program of a fuzz build for the given seconds from a
# fixed seed, starting from the seeds the test suite makes with its fixture
# builders. A finding (crash, hang, sanitizer report) is saved below
# BUILD/fuzz-findings and makes the status 1; each program's log is
# BUILD/fuzz-NAME.log.
# Arguments: fuzz-build-folder seconds
set -euo pipefail
build=$(cd "$1" && pwd) seconds=$2
corpus="$build/fuzz-corpus"
findings="$build/fuzz-findings"
mkdir -p "$findings"
# The scratch files of the inputs go to memory when it can hold them.
if [[ -w /dev/shm ]]; then
    export TMPDIR=/dev/shm
fi
LUMIDOC_FUZZ_CORPUS="$corpus/seeds" "$build/tests/fuzz_tests" --gtest_filter='FuzzSeedsTest.*' >/dev/null
status=0
for program in "$build"/fuzz/fuzz_*; do
    name=${program##*/fuzz_}
    mkdir -p "$corpus/work/$name"
    echo "== fuzz $name: $seconds s"
    if "$program" -seed=1 -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
        -artifact_prefix="$findings/$name-" "$corpus/work/$name" "$corpus/seeds/$name" \
        >"$build/fuzz-$name.log" 2>&1; then
        grep -h "^Done\|stat::number_of_executed_units" "$build/fuzz-$name.log" | tail -1 || true
    else
        echo "finding in $name: see $build/fuzz-$name.log"
        status=1
    fi
done
exit "$status"
