#!/usr/bin/env python3
"""Runs clang-tidy with the root .clang-tidy over every C++ source of the engine, the game, the app, the tests
and the benchmarks (or the files given); any finding fails the run.

A file whose last run was clean is skipped while nothing it compiles from has changed: the result is kept
in build/lint-cache under a hash of clang-tidy's version, .clang-tidy, the file's compile command and every
file its last build read (the build's dependency list), so an edited header re-checks each file including it.
Files the build has not compiled yet are always checked.

Each file is checked on its own: the build's precompiled headers are left out of the commands clang-tidy
runs, so a file that lacks an include fails here even where the build's header hid it. Test files, which all
read the test framework, get it precompiled by the clang of clang-tidy's own version, once per set of compile
flags: that saves parsing it for every file. Nothing of ours goes in, so each of our headers is still
parsed and checked with the files including it.
Usage: tools/lint.py [--build build/asan] [--jobs N] [files...]"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import threading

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


def without_build_pch(entry):
    """The entry with the build's precompiled header (CMake's cmake_pch.hxx) left out of its command."""
    argv = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    kept, skip = [], False
    for i, arg in enumerate(argv):
        if skip:
            skip = False
        elif arg == "-Winvalid-pch":
            continue
        elif arg == "-include" and i + 1 < len(argv) and argv[i + 1].endswith("cmake_pch.hxx"):
            skip = True
        else:
            kept.append(arg)
    return {"directory": entry["directory"], "file": entry["file"], "arguments": kept}


# The one header precompiled for the static checks; every file of a group reads it anyway.
TEST_FRAMEWORK = "gtest/gtest.h"
# Building the header costs about what it saves a file.
MIN_GROUP = 3


class FrameworkHeader:
    """The test framework precompiled once per set of compile flags, for the files that read it."""

    def __init__(self, version, folder):
        major = re.search(r"version (\d+)\.", version)
        self.clang = f"clang++-{major.group(1)}" if major else "clang++"
        self.folder = folder
        self.members = {}  # flags -> how many files to check share them
        self.lock = threading.Lock()
        self.built = {}

    @staticmethod
    def flags(entry):
        """The compile flags of an entry without its input and output, which files of one target share."""
        argv, flags, skip = entry["arguments"], [], False
        for arg in argv[1:]:
            if skip:
                skip = False
            elif arg in ("-o", "-MF", "-MT", "-MQ"):
                skip = True
            elif arg not in ("-c", entry["file"]):
                flags.append(arg)
        return tuple(flags)

    def add(self, entry, read):
        if any(dep.endswith("/include/" + TEST_FRAMEWORK) for dep in read):
            flags = self.flags(entry)
            self.members[flags] = self.members.get(flags, 0) + 1

    def get(self, entry):
        """The precompiled header for the entry, or None when it reads no framework or clang cannot build it."""
        flags = self.flags(entry)
        if self.members.get(flags, 0) < MIN_GROUP:
            return None
        with self.lock:
            slot = self.built.setdefault(flags, [threading.Lock(), None, False])
        with slot[0]:
            if not slot[2]:
                slot[2] = True
                slot[1] = self.build(flags, entry["directory"])
            return slot[1]

    def build(self, flags, directory):
        header = os.path.join(self.folder, hashlib.sha256("\0".join(flags).encode()).hexdigest()[:16] + ".h")
        with open(header, "w", encoding="utf-8") as f:
            f.write(f"#include <{TEST_FRAMEWORK}>\n")
        try:
            run = subprocess.run([self.clang, *flags, "-Wno-unknown-warning-option", "-x", "c++-header", header,
                                  "-o", header + ".pch"], cwd=directory, capture_output=True, text=True)
        except OSError:
            return None
        return header + ".pch" if run.returncode == 0 else None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "asan"))
    # One clang-tidy per core this process may run on (a pinned or containerised run has fewer than the host).
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    parser.add_argument("files", nargs="*")
    args = parser.parse_args()
    build = os.path.abspath(args.build)

    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        commands = {os.path.normpath(e["file"]): without_build_pch(e) for e in json.load(f)}
    database = os.path.join(build, "lint")
    os.makedirs(database, exist_ok=True)
    with open(os.path.join(database, "compile_commands.json"), "w", encoding="utf-8") as f:
        json.dump(list(commands.values()), f, indent=1)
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

    def read_by(path):
        argv = commands[path]["arguments"]
        return deps.get(argv[argv.index("-o") + 1] if "-o" in argv else None)

    framework = FrameworkHeader(version, tempfile.mkdtemp(prefix="lint-pch-", dir=build))
    for path in files:
        framework.add(commands[path], read_by(path) or ())

    def key(path):
        entry = commands[path]
        argv = entry["arguments"]
        read = read_by(path)
        if read is None:
            return None
        digest = hashlib.sha256((settings + " ".join(argv)).encode())
        for dep in sorted(set(read) | {path}):
            digest.update(f"{dep}\0{hasher.file(dep)}\0".encode())
        return digest.hexdigest()

    def check(path):
        stamp = key(path)
        if stamp and os.path.exists(os.path.join(cache, stamp)):
            return path, True, ""
        extra = ["--extra-arg=-Wno-unknown-warning-option"]
        pch = framework.get(commands[path]) if read_by(path) else None
        if pch:
            extra += ["--extra-arg=-include-pch", f"--extra-arg={pch}"]
        run = subprocess.run(["clang-tidy", "-p", database, "--quiet", "--warnings-as-errors=*", *extra, path],
                             capture_output=True, text=True)
        ok = run.returncode == 0
        if ok and stamp:
            open(os.path.join(cache, stamp), "w").close()
        report = "\n".join(l for l in run.stdout.splitlines() + run.stderr.splitlines()
                           if not l.endswith(" generated.") and "Use -header-filter" not in l
                           and "Suppressed " not in l)
        return path, ok, report

    # The files that read the most headers take longest: start them first, so that no long check is left
    # running alone at the end.
    def cost(path):
        return len(read_by(path) or ())

    failed = 0
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            for path, ok, report in pool.map(check, sorted(files, key=cost, reverse=True)):
                if not ok:
                    failed += 1
                    print(report or f"{path}: clang-tidy failed", flush=True)
    finally:
        shutil.rmtree(framework.folder, ignore_errors=True)
    print(f"lint: {len(files)} files, {failed} with findings", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
