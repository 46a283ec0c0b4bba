#!/usr/bin/env bash
# Fails when a C++ source of the project is not in the project's clang-format style.
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format}
mapfile -t files < <(git ls-files '*.cpp' '*.h')
"$format" --dry-run -Werror --style=file "${files[@]}"
echo "clang-format: ${#files[@]} files in style"
