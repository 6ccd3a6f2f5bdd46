#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only those that are missing.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libepoxy-dev libpng-dev zlib1g-dev libfreetype-dev libvorbis-dev libogg-dev
  # The game's sin, cos, atan2 and pow, the same bits on every machine.
  libsleef-dev
  libgl1-mesa-dri
  fonts-ipafont-gothic fonts-dejavu-core
  # SDL's X11 message boxes draw with the X core fonts; without them every box goes to stderr.
  xfonts-base
)
if [ "${1:-}" = "--tests" ]; then
  # The real-backend tests talk to the X server through Xlib themselves, press keys through XTest
  # and count the game's frames by the damage they do to its window.
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth libx11-dev libxtst-dev
             libxdamage-dev clang libclang-rt-14-dev)
fi
if [ "${1:-}" = "--aarch64" ]; then
  # A replay checker for 64-bit ARM: Debian's cross compilers, the arm64 builds of the libraries
  # the headless game links, and the emulator that runs it here. The checker runs on the arm64
  # C library and its loader, as on an arm64 machine, so it needs the arm64 C++ library beside
  # them: the cross compilers' own copies are for linking only (their loader with the newer arm64
  # C library never finishes starting a thread).
  packages=(qemu-user g++-aarch64-linux-gnu libpng-dev:arm64 zlib1g-dev:arm64
            libfreetype-dev:arm64 libvorbis-dev:arm64 libogg-dev:arm64 libsleef-dev:arm64
            libstdc++6:arm64)
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    dpkg --add-architecture arm64
  fi
fi
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
