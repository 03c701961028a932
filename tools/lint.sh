#!/usr/bin/env bash
# Runs clang-tidy with the root .clang-tidy over every source of engine, game, app, tests and bench (or the
# files given), on the compile commands of the sanitizer build, configuring it when needed. Any finding
# fails. Files already found clean are skipped until they or anything they include change (tools/lint.py).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
if [ ! -f build/asan/compile_commands.json ]; then
    cmake --preset asan >/dev/null
fi
exec python3 tools/lint.py --build build/asan "$@"
