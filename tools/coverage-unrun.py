#!/usr/bin/env python3
"""Lists the functions of the program that the coverage tours never ran.

Usage: coverage-unrun.py [--build DIR] [--table FILE] [--summary FILE] [--unrun FILE] [--files FILE]
                         [--reasons DIR] [FOLDER ...]

Reads every .gcno of a -DLUMIDOC_COVERAGE=ON build (DIR, build-coverage)
with the counters its runs left (.gcda) through `gcov --json-format`. A
function counts once however many objects hold it (an inline function of a
header, a template's instances, a class's constructor and destructor
variants are added up at their first line). Only the sources under src/
count. Writes:
  the summary   one line per folder (src/<library>/<family>): functions, run,
                not run, the share run; printed when no FILE is named
  --table FILE  one line per function: file, line, run count, name (tab-separated,
                sorted by file and line), for grep
  --unrun FILE  the functions never run, under a heading per folder, each
                with the reason the tours cannot run it where one is known,
                then those without a reason apart
  --files FILE  one line per source file: functions, run, not run, file;
                the files the tours never entered first
FOLDER ... limits the listing to folders starting so (e.g. src/remote).

The reasons (--reasons, tools/tours/unrun-reasons/*.tsv) say why a function
cannot run on this PC: one line per pattern, tab-separated
  PATTERN  REASON  WHY
PATTERN is FILE:NAME with shell wildcards, NAME the function's qualified
name without its parameters (src/platform/kernel/*:Os*Mutex*); REASON one of
device (hardware the PC lacks), unit (a unit the simulated instrument is
not), failure (runs only when a lower layer fails), offered (a service of
its library that no entry of the program reaches: nothing calls it, or only
other functions so reached), overridden (a default that
every installed class replaces). The first matching line holds. Lines
starting with # are comments.
"""
import argparse
import collections
import concurrent.futures
import fnmatch
import glob
import json
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def gcov_documents(gcno_files):
    """The JSON documents gcov writes for a batch of notes files."""
    result = subprocess.run(["gcov", "--json-format", "--stdout"] + gcno_files, capture_output=True, text=True,
                            cwd="/tmp")
    return [json.loads(line) for line in result.stdout.splitlines() if line.startswith("{")]


def collect(build):
    notes = []
    for folder, _, names in os.walk(build):
        notes += [os.path.join(folder, name) for name in names if name.endswith(".gcno")]
    if not notes:
        sys.exit(f"coverage-unrun: no .gcno under {build}: build it with -DLUMIDOC_COVERAGE=ON")
    batches = [notes[i:i + 8] for i in range(0, len(notes), 8)]
    functions = {}
    src = os.path.join(ROOT, "src") + os.sep
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        for documents in pool.map(gcov_documents, batches):
            for document in documents:
                for record in document["files"]:
                    path = os.path.normpath(os.path.join(document.get("current_working_directory", ""),
                                                         record["file"]))
                    if not path.startswith(src):
                        continue
                    relative = os.path.relpath(path, ROOT)
                    for function in record["functions"]:
                        key = (relative, function["start_line"], function["start_column"])
                        name = function["demangled_name"]
                        count, known = functions.get(key, (0, name))
                        functions[key] = (count + function["execution_count"], min(known, name, key=len))
    return functions


REASONS = ("device", "unit", "failure", "offered", "overridden")


def read_reasons(folder):
    """The (pattern, reason, why) lines of every reasons file in FOLDER."""
    reasons = []
    for path in sorted(glob.glob(os.path.join(folder, "*.tsv"))):
        with open(path, encoding="utf-8") as lines:
            for number, line in enumerate(lines, 1):
                if not line.strip() or line.startswith("#"):
                    continue
                fields = line.rstrip("\n").split("\t")
                if len(fields) != 3 or fields[1] not in REASONS or ":" not in fields[0]:
                    sys.exit(f"coverage-unrun: {path}:{number}: expected PATTERN<tab>REASON<tab>WHY "
                             f"with REASON one of {', '.join(REASONS)}")
                reasons.append((re.compile(fnmatch.translate(fields[0])), fields[1], fields[2]))
    return reasons


def bare_name(name):
    """A demangled name without its parameters, template arguments or
    anonymous namespace: CFoo::Bar(int) const -> CFoo::Bar."""
    name = name.replace("(anonymous namespace)::", "")
    depth = 0
    out = []
    for ch in name:
        if ch == "(" and depth == 0:
            break
        depth += ch == "<"
        if depth == 0:
            out.append(ch)
        depth -= ch == ">" and depth > 0
    return "".join(out).strip()


def reason_for(reasons, path, name):
    key = f"{path}:{bare_name(name)}"
    return next(((reason, why) for pattern, reason, why in reasons if pattern.match(key)), None)


def folder_of(path):
    parts = path.split("/")
    return "/".join(parts[:3]) if len(parts) > 3 else "/".join(parts[:2])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", type=os.path.abspath, default=os.path.join(ROOT, "build-coverage"))
    parser.add_argument("--table")
    parser.add_argument("--summary")
    parser.add_argument("--unrun")
    parser.add_argument("--files")
    parser.add_argument("--reasons", default=os.path.join(ROOT, "tools", "tours", "unrun-reasons"))
    parser.add_argument("folders", nargs="*")
    args = parser.parse_args()
    functions = {key: value for key, value in collect(args.build).items()
                 if not args.folders or any(key[0].startswith(folder) for folder in args.folders)}
    rows = sorted((path, line, count, name) for (path, line, _), (count, name) in functions.items())
    by_folder = collections.defaultdict(lambda: [0, 0])
    for path, _, count, _ in rows:
        by_folder[folder_of(path)][0 if count else 1] += 1
    total_run = sum(run for run, _ in by_folder.values())
    total_unrun = sum(unrun for _, unrun in by_folder.values())
    lines = [f"{'folder':40} {'functions':>9} {'run':>7} {'not run':>7} {'run %':>6}"]
    for folder in sorted(by_folder):
        run, unrun = by_folder[folder]
        lines.append(f"{folder:40} {run + unrun:9} {run:7} {unrun:7} {100.0 * run / (run + unrun):6.1f}")
    lines.append(f"{'all':40} {total_run + total_unrun:9} {total_run:7} {total_unrun:7} "
                 f"{100.0 * total_run / max(1, total_run + total_unrun):6.1f}")
    summary = "\n".join(lines) + "\n"
    if args.summary:
        with open(args.summary, "w") as out:
            out.write(summary)
    if args.table:
        with open(args.table, "w") as out:
            out.write("file\tline\truns\tfunction\n")
            for path, line, count, name in rows:
                out.write(f"{path}\t{line}\t{count}\t{name}\n")
    if args.unrun:
        reasons = read_reasons(args.reasons)
        unexplained = []
        with open(args.unrun, "w") as out:
            current = None
            for path, line, count, name in rows:
                if count:
                    continue
                if folder_of(path) != current:
                    current = folder_of(path)
                    out.write(f"\n## {current} ({by_folder[current][1]} not run)\n")
                known = reason_for(reasons, path, name)
                out.write(f"{path}:{line}\t{name}" + (f"\t[{known[0]}] {known[1]}" if known else "") + "\n")
                if not known:
                    unexplained.append(f"{path}:{line}\t{name}")
            out.write(f"\n## not run and without a reason ({len(unexplained)})\n")
            out.write("".join(line + "\n" for line in unexplained))
    if args.files:
        by_file = collections.defaultdict(lambda: [0, 0])
        for path, _, count, _ in rows:
            by_file[path][0 if count else 1] += 1
        with open(args.files, "w") as out:
            out.write("functions\trun\tnot run\tfile\n")
            for path, (run, unrun) in sorted(by_file.items(), key=lambda item: (item[1][0] > 0, -item[1][1])):
                out.write(f"{run + unrun}\t{run}\t{unrun}\t{path}\n")
    if not (args.summary or args.table or args.unrun or args.files):
        sys.stdout.write(summary)


if __name__ == "__main__":
    main()
