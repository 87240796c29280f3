#!/usr/bin/env bash
# Sets everything up, builds and runs every test (no display needed).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
cd "${KORVANTA_BUILD_DIR:-$here/build}"
# The Qt Quick tests spend most of their time waiting for frames and timers, so twice as many run
# side by side as there are cores.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "${KORVANTA_TEST_JOBS:-$(($(nproc) * 2))}"
