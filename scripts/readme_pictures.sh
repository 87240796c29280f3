#!/usr/bin/env bash
# Makes the README's pictures from the screenshots the test run saves (build/screenshots), kept small.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
shots="${KORVANTA_BUILD_DIR:-$here/build}/screenshots"
out="$here/docs/images"
mkdir -p "$out"
for name in dashboard-light-wide dashboard-dark-wide sensor-detail-light-wide sensor-detail-dark-wide; do
  convert "$shots/$name.png" -resize 640x -strip -colors 128 -define png:exclude-chunks=date,time "$out/$name.png"
done
ls -l "$out"
