#!/usr/bin/env bash
# Builds Lamina and starts it from its program folder build/bin/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLM_BUILD_TESTS=OFF >/dev/null
cmake --build build
exec build/bin/lamina
