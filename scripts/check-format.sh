#!/usr/bin/env bash
# Checks (or, with --fix, applies) the house format on every tracked C++ file.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(--dry-run --Werror)
[ "${1:-}" = "--fix" ] && mode=(-i)
git ls-files -z '*.cpp' '*.h' | xargs -0 -r clang-format "${mode[@]}"
