#!/usr/bin/env bash
# Draws the template button pictures again into templates/pictures.
#   scripts/make-template-pictures.sh
# Needs qt6-base-dev and fonts-liberation (scripts/install-deps.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
cmake -S "$root/scripts/template-pictures" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" >/dev/null
QT_QPA_PLATFORM=offscreen "$build/template-pictures" "$root/templates/pictures"
ls -l "$root/templates/pictures"
