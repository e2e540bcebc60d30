#!/usr/bin/env bash
# Installs the Debian packages that building and running need, when any is missing; with --test also the
# test and benchmark tools.
set -euo pipefail
packages=(cmake ninja-build g++ qt6-base-dev qt6-translations-l10n fonts-arphic-uming fonts-noto-cjk libgl-dev
          pkg-config)
if [ "${1:-}" = "--test" ]; then
  packages+=(libgtest-dev libbenchmark-dev poppler-utils)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
