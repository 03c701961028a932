#!/usr/bin/env bash
# Formats the C++ sources with .clang-format; with --check, only reports files that differ.
# Test fixtures are data (some are deliberately oddly written) and are left as they are.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
mapfile -t files < <(git ls-files -co --exclude-standard -- '*.h' '*.cpp' ':!:tests/fixtures/*' | while read -r f; do [ -f "$f" ] && echo "$f"; done)
[ ${#files[@]} -eq 0 ] && exit 0
if [ "${1:-}" = "--check" ]; then
    clang-format --dry-run --Werror "${files[@]}"
else
    clang-format -i "${files[@]}"
fi
