#!/usr/bin/env bash
# Configures and builds Korvanta into build/ (after scripts/setup.sh). Uses ccache when it is
# installed and CCACHE_DISABLE is not set; nothing needs it (without it, headers are precompiled).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KORVANTA_BUILD_DIR:-$here/build}"
fonts_dir="${KORVANTA_FONTS_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/korvanta/icon-fonts}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  launcher=()
  if command -v ccache >/dev/null && [ -z "${CCACHE_DISABLE:-}" ]; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$here" -B "$build" -G Ninja "${launcher[@]}" -DKORVANTA_FONTS_DIR="$fonts_dir" >/dev/null
fi
cmake --build "$build" -j"$(nproc)" "$@"
