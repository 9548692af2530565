#!/usr/bin/env bash
# Regenerates every picture, sound and the font of assets/ from the sources listed in
# assets/LICENSES.md, and the contact sheet docs/contact_sheet.png.
# The outputs are committed, so building and CI never need to run this; run it after
# changing a baker in tools/art/ or tools/sound/ and commit what it writes.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(python3 python3-pil python3-numpy fonts-noto-color-emoji fonts-droid-fallback fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Debian's interpreter, which sees Debian's python3-pil and python3-numpy.
py=/usr/bin/python3

echo "== pictures"
$py tools/art/bake_art.py
echo "== contact sheet"
$py tools/art/contact_sheet.py docs/contact_sheet.png
echo "== sounds"
$py tools/sound/bake_sounds.py
echo "== font"
install -m 644 /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf assets/fonts/DroidSansFallbackFull.ttf
install -m 644 /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf assets/fonts/DejaVuSans.ttf
echo "done"
