#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it: ./run.sh [project.zkp]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DQAZVEL_TESTS=OFF -DQAZVEL_BENCH=OFF >/dev/null
cmake --build "$here/build/release" --target qazvel tools templates -j"$(nproc)"
args=()
for a in "$@"; do
    if [ -e "$a" ]; then args+=("$(realpath "$a")"); else args+=("$a"); fi
done
exec "$here/build/release/bin/qazvel" "${args[@]}"
