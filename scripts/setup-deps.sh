#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the editor need,
# only when something is missing.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-image-formats-plugins qt6-wayland libgl-dev libfontconfig-dev
  libwmf-dev libpng-dev libjpeg62-turbo-dev libgif-dev liblz4-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth adwaita-icon-theme hicolor-icon-theme fonts-liberation2 fonts-dejavu-core
  icoutils qt6-translations-l10n libxcursor-dev libxcb1-dev xclip
  desktop-file-utils shared-mime-info libglib2.0-bin man-db appstream x11-apps
  dbus dconf-gsettings-backend dconf-service gsettings-desktop-schemas
  imagemagick python3-pil
  sway grim wl-clipboard
)
# Further packages a caller needs (the packaging tools) come as arguments.
PACKAGES+=("$@")
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
