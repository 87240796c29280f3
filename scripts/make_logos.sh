#!/usr/bin/env bash
# Draws the two logo images (our own artwork) with ImageMagick, at 3x the largest height shown (72).
#   assets/images/logo_mark.png  square mark
#   assets/images/logo_full.png  mark + the word "Korvanta"
#   assets/icons/hicolor/NxN/apps/app.korvanta.Korvanta.png  the desktop icons, from the mark
# With --icons only the desktop icons are made again, from the mark as it is.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$here/assets/images"
font="${ROBOTO_BLACK:-/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Black.ttf}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

make_icons() {
  for n in 16 22 24 32 48 64 128; do
    dir="$here/assets/icons/hicolor/${n}x${n}/apps"
    mkdir -p "$dir"
    # No time stamps in the files, so that making them again changes nothing.
    convert "$out/logo_mark.png" -resize ${n}x${n} -strip -define png:exclude-chunks=date,time \
      -depth 8 "$dir/app.korvanta.Korvanta.png"
  done
}
if [ "${1:-}" = "--icons" ]; then
  make_icons
  exit 0
fi

S=216 # mark side

# Rounded square with a diagonal brand gradient.
convert -size ${S}x${S} -define gradient:angle=135 gradient:'#0B2180'-'#7C6FF5' "$tmp/grad.png"
convert -size ${S}x${S} xc:none -fill white -draw "roundrectangle 0,0 $((S-1)),$((S-1)) 54,54" "$tmp/mask.png"
convert "$tmp/grad.png" "$tmp/mask.png" -alpha off -compose CopyOpacity -composite "$tmp/base.png"

# A "K" drawn as a machine reading: the stem, a rising pulse as the upper arm, a sensor dot at its tip.
convert "$tmp/base.png" \
  -stroke white -strokewidth 22 -fill none -draw "stroke-linecap round line 66,56 66,160" \
  -draw "stroke-linecap round stroke-linejoin round polyline 66,112 100,112 120,78 146,62" \
  -draw "stroke-linecap round line 100,112 150,160" \
  -stroke none -fill '#54C6EE' -draw "circle 158,56 158,70" \
  -depth 8 "$out/logo_mark.png"

# Word mark: Roboto Black with a brand gradient that reads on light and on dark backgrounds.
convert -background none -font "$font" -pointsize 150 label:"Korvanta" -trim +repage "$tmp/word_mask.png"
read -r ww wh < <(identify -format '%w %h\n' "$tmp/word_mask.png")
convert -size ${ww}x${wh} -define gradient:angle=90 gradient:'#2B48D6'-'#7C6FF5' "$tmp/word_grad.png"
convert "$tmp/word_grad.png" "$tmp/word_mask.png" -compose CopyOpacity -composite "$tmp/word.png"

gap=40
W=$((S + gap + ww + 8))
convert -size ${W}x${S} xc:none \
  "$out/logo_mark.png" -geometry +0+0 -composite \
  "$tmp/word.png" -geometry +$((S + gap))+$(((S - wh) / 2 + 4)) -composite \
  -depth 8 "$out/logo_full.png"

make_icons
identify "$out/logo_mark.png" "$out/logo_full.png"
