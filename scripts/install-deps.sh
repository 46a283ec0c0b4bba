#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config googletest libgtest-dev libgmock-dev
    libbenchmark-dev qt6-base-dev qt6-svg-dev libxcb1-dev qt6-translations-l10n libgl-dev libuemf-dev
    fonts-liberation2
    libfreetype-dev libfontconfig-dev
    emf2svg poppler-utils xdg-utils python3)
if [ "${1:-}" = "--tests" ]; then
    packages+=(cups printer-driver-cups-pdf clang-format)
fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
