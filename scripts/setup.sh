#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang clang-format libclang-rt-14-dev lld
  zlib1g-dev libpng-dev libjpeg-dev libogg-dev libvorbis-dev libvpx-dev libwebm-dev
  libsquish-dev libavcodec-dev libglew-dev libcurl4-openssl-dev libsdl2-dev libx11-dev libxtst-dev
  libgtest-dev libgmock-dev libbenchmark-dev rapidjson-dev libturbojpeg0-dev
  libglm-dev libtinyobjloader-dev libmimalloc-dev openssl libssl-dev
  xvfb xauth libgl1-mesa-dri libglx-mesa0 mesa-utils
  libfreetype-dev fonts-dejavu-core fonts-vlgothic
  libenet-dev libhiredis-dev redis-server python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
