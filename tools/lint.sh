#!/usr/bin/env bash
# Runs clang-tidy with the root .clang-tidy over the engine, game and app sources (or the files given).
# Uses the compile commands of the debug preset, configuring it when needed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
if [ ! -f build/debug/compile_commands.json ]; then
    cmake --preset debug >/dev/null
fi
if [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(git ls-files -- 'engine/*.cpp' 'game/*.cpp' 'app/*.cpp')
fi
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 8 clang-tidy -p build/debug --quiet --extra-arg=-Wno-unknown-warning-option
