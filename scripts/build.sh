#!/usr/bin/env bash
# Configures and builds Korvanta into build/ (after scripts/setup.sh).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KORVANTA_BUILD_DIR:-$here/build}"
fonts_dir="${KORVANTA_FONTS_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/korvanta/icon-fonts}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DKORVANTA_FONTS_DIR="$fonts_dir" >/dev/null
fi
cmake --build "$build" -j"$(nproc)" "$@"
