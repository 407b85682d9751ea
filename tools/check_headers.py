#!/usr/bin/env python3
"""Compiles every header of the tree on its own (a source that includes only
it), with the flags of a source of its folder from compile_commands.json, so
that no header relies on what its includers happen to include before it.

Usage: check_headers.py SOURCE_DIR BUILD_DIR
Headers that passed are remembered by their content in BUILD_DIR, so a second
run checks only what changed.
"""
import concurrent.futures
import hashlib
import json
import os
import shlex
import subprocess
import sys
import tempfile


def tracked_headers(top):
    out = subprocess.check_output(["git", "-C", top, "ls-files", "-co", "--exclude-standard", "*.h"])
    return [h for h in out.decode().split() if os.path.exists(os.path.join(top, h))]


def folder_flags(top, build):
    """Compiler command (without source and output) for each source folder."""
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    flags = {}
    for entry in entries:
        source = os.path.relpath(entry["file"], top)
        if source.startswith(".."):
            continue
        args = shlex.split(entry["command"])
        kept, skip = [], False
        for arg in args:
            if skip:
                skip = False
                continue
            if arg in ("-o", "-c"):
                skip = True
                continue
            if arg.startswith("-MF") or arg in ("-MD", "-MMD"):
                continue
            kept.append(arg)
        flags.setdefault(os.path.dirname(source), kept)
    return flags


def flags_for(header, flags):
    folder = os.path.dirname(header)
    while True:
        if folder in flags:
            return flags[folder]
        if not folder:
            break
        folder = os.path.dirname(folder)
    # A folder of its own build (the fuzz targets): the widest set of flags.
    return flags.get("shell/tests") or next(iter(flags.values()))


def digest(top, header, command):
    with open(os.path.join(top, header), "rb") as f:
        return hashlib.sha1(f.read() + " ".join(command).encode()).hexdigest()


def check(top, header, command, scratch):
    stub = os.path.join(scratch, hashlib.sha1(header.encode()).hexdigest() + ".cpp")
    with open(stub, "w") as f:
        f.write('#include "%s"\n' % header)
    result = subprocess.run(command + ["-fsyntax-only", "-x", "c++", stub], cwd=top,
                            capture_output=True, text=True)
    return header, result.returncode == 0, result.stderr


def main():
    top, build = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    flags = folder_flags(top, build)
    passed_file = os.path.join(build, "header-check.passed")
    passed = set()
    if os.path.exists(passed_file):
        with open(passed_file) as f:
            passed = set(f.read().split())
    todo = []
    for header in tracked_headers(top):
        command = flags_for(header, flags)
        key = digest(top, header, command)
        if key not in passed:
            todo.append((header, command, key))
    failures = []
    with tempfile.TemporaryDirectory() as scratch, \
            concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 4) as pool:
        results = pool.map(lambda t: check(top, t[0], t[1], scratch) + (t[2],), todo)
        for header, ok, errors, key in results:
            if ok:
                passed.add(key)
            else:
                failures.append((header, errors))
    with open(passed_file, "w") as f:
        f.write("\n".join(sorted(passed)))
    for header, errors in failures:
        print("%s does not compile on its own:\n%s" % (header, errors), file=sys.stderr)
    print("headers: %d checked, %d do not compile on their own" % (len(todo), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
