#!/usr/bin/env bash
# Installs the Debian packages the build needs, but only those that are missing.
# Usage: scripts/deps.sh [--tests] [--fuzz]   (--fuzz adds clang 14 and its libFuzzer runtime)
set -euo pipefail
pkgs=(build-essential cmake pkg-config git lld clang-format
      libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
      libsqlite3-dev nlohmann-json3-dev libcurl4-openssl-dev libssl-dev libbox2d-dev
      libcairo2-dev libpng-dev libsndfile1-dev libjpeg-dev libgtest-dev libbenchmark-dev libcpp-httplib-dev
      fonts-bebas-neue fonts-roboto-unhinted fonts-wqy-microhei xvfb xauth ca-certificates)
for arg in "$@"; do
  if [ "$arg" = "--fuzz" ]; then pkgs+=(clang-14 libclang-rt-14-dev); fi
done
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi
