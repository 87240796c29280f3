#!/usr/bin/env bash
# Sets everything up, builds and starts Korvanta.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/build.sh" --target korvanta
exec "${KORVANTA_BUILD_DIR:-$here/build}/korvanta"
