#!/usr/bin/env bash
# Fails when a hand-written C++ file differs from the project's .clang-format.
# Generated tables (*.inc) are not checked. Fix a file with: clang-format -i FILE
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check_format: clang-format is not installed" >&2; exit 1; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list() { git ls-files -z '*.cpp' '*.h'; }
else
  list() { find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0; }
fi
bad=$(list | xargs -0 -P"$(nproc)" -n 16 sh -c 'for f; do clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"; done' sh)
if [ -n "$bad" ]; then
  echo "check_format: these files differ from .clang-format (fix: clang-format -i FILE):" >&2
  echo "$bad" >&2
  exit 1
fi
echo "check_format: every C++ file follows .clang-format"
