#!/usr/bin/env bash
# Installs what building, running and testing Korvanta needs on Debian 12.
# Idempotent and quiet when everything is already present.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools qml6-module-qtquick qml6-module-qtqml
  qml6-module-qtqml-models qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtqml-workerscript
  qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel qml6-module-qttest
  qml6-module-qt5compat-graphicaleffects
  qt6-multimedia-dev qml6-module-qtmultimedia
  qt6-websockets-dev qcoro-qt6-dev rapidjson-dev libsimdjson-dev libsqlite3-dev libsodium-dev
  libmodbus-dev socat
  libgtest-dev libgmock-dev libbenchmark-dev
  libmosquitto-dev mosquitto mosquitto-clients qtkeychain-qt6-dev dbus-daemon gnome-keyring
  fonts-roboto woff2 xvfb xauth imagemagick libgl1-mesa-dri desktop-file-utils appstream qt6-translations-l10n
  qt6-l10n-tools qt6-tools-dev
)
# npm comes with some Node.js builds; the Debian package only when the command is missing.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Instalando pacotes: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Icon fonts from the npm registry, pinned and integrity-checked by the lock file,
# installed outside the source tree; the build embeds them.
fonts_src="$here/third_party/icon-fonts"
fonts_dir="${KORVANTA_FONTS_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/korvanta/icon-fonts}"
if ! cmp -s "$fonts_src/package-lock.json" "$fonts_dir/node_modules/.korvanta-lock" 2>/dev/null; then
  mkdir -p "$fonts_dir"
  cp "$fonts_src/package.json" "$fonts_src/package-lock.json" "$fonts_dir/"
  (cd "$fonts_dir" && npm ci --silent --no-audit --no-fund --ignore-scripts >/dev/null)
  cp "$fonts_src/package-lock.json" "$fonts_dir/node_modules/.korvanta-lock"
fi
echo "$fonts_dir"  > /dev/null
