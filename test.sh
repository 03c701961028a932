#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, checks the format,
# the layering and the static checks (clang-tidy), and runs every test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/setup.sh
if [ ! -f build/asan/build.ninja ]; then
    cmake --preset asan >/dev/null
fi
cmake --build --preset asan
tools/format.sh --check
tools/check_layers.sh
# A shard per core and two more: more only crowd the cores (the shards hardly wait), and a crowded core
# slows every shard's own clock.
ctest --preset asan -j "$(($(nproc) + 2))"
tools/lint.sh
