#!/usr/bin/env bash
# Start-up and peak memory of Korvanta against a bare Qt Quick Controls window, side by side under Xvfb.
#   bench/startup.sh [--rounds N] [--hold SECONDS] [--verbose]
# Needs the targets korvanta, korvanta_bare_window and korvanta_seed_returning_user in the build folder
# ($KORVANTA_BUILD_DIR, default build/).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KORVANTA_BUILD_DIR:-$here/build}"
app="$build/korvanta"
bare="$build/bench/korvanta_bare_window"
seeder="$build/bench/korvanta_seed_returning_user"
for f in "$app" "$bare" "$seeder"; do
  [ -x "$f" ] || { echo "missing $f: build it first (scripts/build.sh --target $(basename "$f"))" >&2; exit 1; }
done

seed="$(mktemp -d)"
trap 'rm -rf "$seed"' EXIT
# A returning user: signed in once with the demo account, the demo plant seeded.
XDG_DATA_HOME="$seed/data" QT_QPA_PLATFORM=offscreen "$seeder" >/dev/null

xvfb-run -a -s '-screen 0 1280x800x24' \
  python3 "$here/bench/startup/measure.py" --app "$app" --bare "$bare" --seed-data "$seed/data" "$@"
