#!/usr/bin/env python3
"""Runs clang-tidy with the root .clang-tidy over every C++ source of the engine, the game, the app, the tests
and the benchmarks (or the files given); any finding fails the run.

A file whose last run was clean is skipped while nothing it compiles from has changed: the result is kept
in build/lint-cache under a hash of clang-tidy's version, .clang-tidy, the file's compile command and every
file its last build read (the build's dependency list), so an edited header re-checks each file including it.
Files the build has not compiled yet are always checked.
Usage: tools/lint.py [--build build/asan] [--jobs N] [files...]"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import shlex
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
FOLDERS = ("engine/", "game/", "app/", "tests/", "bench/")


def dependencies(build):
    """Object file -> the files its last compile read, from the build's own records."""
    try:
        out = subprocess.run(["ninja", "-C", build, "-t", "deps"],
                             capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return {}
    deps, current = {}, None
    for line in out.splitlines():
        if not line.strip():
            current = None
        elif not line.startswith(" "):
            target, _, status = line.partition(":")
            current = [] if "(VALID)" in status else None
            if current is not None:
                deps[target] = current
        elif current is not None:
            current.append(os.path.normpath(os.path.join(build, line.strip())))
    return deps


class Hasher:
    def __init__(self):
        self.seen = {}

    def file(self, path):
        if path not in self.seen:
            try:
                with open(path, "rb") as f:
                    self.seen[path] = hashlib.sha256(f.read()).hexdigest()
            except OSError:
                self.seen[path] = "missing"
        return self.seen[path]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "asan"))
    # One clang-tidy per core this process may run on (a pinned or containerised run has fewer than the host).
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    parser.add_argument("files", nargs="*")
    args = parser.parse_args()
    build = os.path.abspath(args.build)

    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        commands = {os.path.normpath(e["file"]): e for e in json.load(f)}
    if args.files:
        files = [os.path.abspath(p) for p in args.files]
    else:
        listed = subprocess.run(["git", "-C", ROOT, "ls-files", "--", *(d + "*.cpp" for d in FOLDERS)],
                                capture_output=True, text=True, check=True).stdout.split()
        # Empty.cpp only stands in for a module without sources; fixtures are data.
        files = [os.path.join(ROOT, p) for p in listed
                 if not p.startswith("tests/fixtures/") and os.path.basename(p) != "Empty.cpp"]
    unbuilt = [p for p in files if p not in commands]
    if unbuilt:
        print("not in the build, so not checked:", *unbuilt, sep="\n  ", file=sys.stderr)
        return 1

    version = subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True).stdout
    hasher = Hasher()
    settings = version + hasher.file(os.path.join(ROOT, ".clang-tidy"))
    deps = dependencies(build)
    cache = os.path.join(ROOT, "build", "lint-cache")
    os.makedirs(cache, exist_ok=True)

    def key(path):
        entry = commands[path]
        argv = shlex.split(entry["command"]) if "command" in entry else entry["arguments"]
        output = argv[argv.index("-o") + 1] if "-o" in argv else None
        read = deps.get(output)
        if read is None:
            return None
        digest = hashlib.sha256((settings + entry.get("command", " ".join(argv))).encode())
        for dep in sorted(set(read) | {path}):
            digest.update(f"{dep}\0{hasher.file(dep)}\0".encode())
        return digest.hexdigest()

    def check(path):
        stamp = key(path)
        if stamp and os.path.exists(os.path.join(cache, stamp)):
            return path, True, ""
        run = subprocess.run(["clang-tidy", "-p", build, "--quiet", "--warnings-as-errors=*",
                              "--extra-arg=-Wno-unknown-warning-option", path],
                             capture_output=True, text=True)
        ok = run.returncode == 0
        if ok and stamp:
            open(os.path.join(cache, stamp), "w").close()
        report = "\n".join(l for l in run.stdout.splitlines() + run.stderr.splitlines()
                           if not l.endswith(" generated.") and "Use -header-filter" not in l
                           and "Suppressed " not in l)
        return path, ok, report

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for path, ok, report in pool.map(check, files):
            if not ok:
                failed += 1
                print(report or f"{path}: clang-tidy failed", flush=True)
    print(f"lint: {len(files)} files, {failed} with findings", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
