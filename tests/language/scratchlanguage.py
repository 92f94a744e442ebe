#!/usr/bin/env python3
"""A language with no texts at all, compiled: every place a new language must reach has to stop
the build with an error there, and nothing else may.

Configures a scratch tree with PILKAR_SCRATCH_LANGUAGE, then compiles every source file of the
program (syntax and constant evaluation only, with the project's warnings as errors) from the
tree's compile commands, and compares the files the compiler names with PLACES.
Usage: scratchlanguage.py SOURCE_DIR SCRATCH_DIR
"""
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

# Every place a language has to reach, and what it holds there. A place that the compiler stops
# naming has lost its check; a file it names beyond these is a place nobody listed.
PLACES = {
    "src/language/texts.cpp": "the text table: a column for the language",
    "src/settings/settingstexts.h": "the text the settings store keeps for it",
    "src/mainwindow/form1design.h": "its entry in the language menu",
    "src/settings/form3design.h": "its option in the preferences dialog",
    "src/help/documents.h": "its rules and information documents, the windows that show them",
}
# Named only once the places above have the language's values, since those values are what they
# look up: the information window's row for the view that documents.h names (form2.cpp).

# Where the check that stops the build at each place stands.
CHECK = "src/language/language.h"

DIAGNOSTIC = re.compile(r"^(?P<file>[^:\s]+):\d+:\d+:\s+(?:error|warning|required from here)")


def Compile(entry):
    args = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    kept = []
    skip = False
    for arg in args:
        if skip:
            skip = False
            continue
        if arg in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if arg in ("-MD", "-MMD", "-c"):
            continue
        kept.append(arg)
    run = subprocess.run(kept + ["-fsyntax-only"], cwd=entry["directory"],
                         capture_output=True, text=True)
    return entry["file"], run.returncode, run.stderr


def main():
    source, scratch = (os.path.realpath(p) for p in sys.argv[1:3])
    configure = subprocess.run(
        ["cmake", "-S", source, "-B", scratch, "-G", "Ninja", "-DPILKAR_SCRATCH_LANGUAGE=ON",
         "-DPILKAR_WERROR=ON", "-DCMAKE_BUILD_TYPE=Debug", "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON"],
        capture_output=True, text=True)
    if configure.returncode != 0:
        print(configure.stdout + configure.stderr)
        print("FAIL: the scratch tree does not configure")
        return 1

    with open(os.path.join(scratch, "compile_commands.json")) as f:
        entries = [e for e in json.load(f)
                   if os.path.realpath(e["file"]).startswith(os.path.join(source, "src") + os.sep)]
    if not entries:
        print("FAIL: no source file of the program among the compile commands")
        return 1

    with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        results = list(pool.map(Compile, entries))

    named = {}
    failed = 0
    for file, code, stderr in results:
        failed += code != 0
        for line in stderr.splitlines():
            m = DIAGNOSTIC.match(line.strip())
            if m:
                path = os.path.relpath(os.path.realpath(os.path.join(scratch, m["file"])), source)
                # A system header is never a place: the error there follows one in the program.
                if not path.startswith(".."):
                    named.setdefault(path, line.strip())

    missing = sorted(set(PLACES) - set(named))
    unlisted = sorted(set(named) - set(PLACES) - {CHECK})
    print(f"{len(entries)} source files compiled, {failed} stopped; places named:")
    for path in sorted(named):
        print(f"  {path}: {PLACES.get(path, 'the check' if path == CHECK else '(not listed)')}\n      {named[path]}")
    for path in missing:
        print(f"FAIL: {path} ({PLACES[path]}) compiles with a language it does not know")
    for path in unlisted:
        print(f"FAIL: {path} stops the build but is not a listed place")
    return 1 if missing or unlisted else 0


if __name__ == "__main__":
    sys.exit(main())
