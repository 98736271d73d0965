#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quendra need; with --bench,
# also those its benchmarks need.
# Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  g++ make cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  fonts-dejavu-core
  xvfb x11-utils xauth openbox xdotool wmctrl
)
if [ "${1:-}" = "--bench" ]; then
  packages+=(libbenchmark-dev libxcb1-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
  echo "Quendra needs these Debian packages, and this system has no apt-get to install them:" >&2
  printf '  %s\n' "${missing[@]}" >&2
  echo "Install them (or their equivalents) by hand, then run make again." >&2
  exit 1
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Installing ${missing[*]} needs root, and sudo is not available." >&2
    exit 1
  fi
  sudo=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
