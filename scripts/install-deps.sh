#!/bin/sh
# Installs the Debian packages the build, the tests and the application need.
# Only missing packages are fetched, so a second run is quick.
set -e
PKGS="cmake ninja-build g++ pkg-config git lld time
qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-svg-dev
qt6-httpserver-dev qt6-websockets-dev qt6-networkauth-dev qtkeychain-qt6-dev
libqrencode-dev libzbar-dev libfontconfig-dev libpng-dev libglib2.0-dev libbenchmark-dev libgl-dev fonts-noto-cjk fonts-noto-color-emoji
qt6-translations-l10n
xvfb xauth xdg-utils libxcb1-dev"
MISSING=""
for p in $PKGS; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        MISSING="$MISSING $p"
    fi
done
if [ -n "$MISSING" ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $MISSING
fi
