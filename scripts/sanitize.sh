#!/usr/bin/env bash
# Builds both test suites with AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of
# their own, and runs them. Any sanitizer report, from the suites or from a program they start,
# fails the run and is printed.
#   scripts/sanitize.sh          GCC, into build-asan/
#   scripts/sanitize.sh clang    Clang, into build-asan-clang/
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
case "${1:-gcc}" in
  gcc) cc=gcc; cxx=g++; build="$here/build-asan" ;;
  clang) cc=clang; cxx=clang++; build="$here/build-asan-clang" ;;
  *) echo "usage: $0 [gcc|clang]" >&2; exit 2 ;;
esac
fonts_dir="${KORVANTA_FONTS_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/korvanta/icon-fonts}"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# Clang 14's function-type check cannot be emitted for split coroutines ("Cannot represent a
# difference across sections"); every other check of -fsanitize=undefined stays on.
[ "$cc" = clang ] && sanitizers="$sanitizers -fno-sanitize=function"
launcher=()
if command -v ccache >/dev/null && [ -z "${CCACHE_DISABLE:-}" ]; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -G Ninja "${launcher[@]}" \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_C_FLAGS="$sanitizers" -DCMAKE_CXX_FLAGS="$sanitizers" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers" \
    -DKORVANTA_FONTS_DIR="$fonts_dir" >/dev/null
fi
cmake --build "$build" -j"${KORVANTA_JOBS:-$(nproc)}" --target korvanta_tests korvanta_qml_tests

# Reports go to files, one per process, so that those of child processes are not lost in a
# test's captured output. Leak checking is off: Qt, fontconfig and Mesa keep caches for the
# life of the process, which it would list as leaks.
reports="$build/sanitizer-reports"
rm -rf "$reports" && mkdir -p "$reports"
export ASAN_OPTIONS="detect_leaks=0:log_path=$reports/asan"
export UBSAN_OPTIONS="print_stacktrace=1:log_path=$reports/ubsan"
export QT_QPA_PLATFORM=offscreen KORVANTA_SHOT_DIR="$build/screenshots"
mkdir -p "$KORVANTA_SHOT_DIR"
status=0
"$build/tests/korvanta_tests" || status=$?
"$build/tests/korvanta_qml_tests" -input "$here/tests/qml" || status=$?
if compgen -G "$reports/*" >/dev/null; then
  cat "$reports"/*
  echo "sanitize: reports above (${1:-gcc})" >&2
  exit 1
fi
[ "$status" -eq 0 ] || { echo "sanitize: a suite failed (${1:-gcc})" >&2; exit "$status"; }
echo "sanitize: both suites passed with no sanitizer report (${1:-gcc})"
