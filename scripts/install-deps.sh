#!/usr/bin/env bash
# Installs every Debian package the build, the app and the tests need.
# Idempotent and silent when everything is present; never prompts.
#   scripts/install-deps.sh            what the build and the tests need
#   scripts/install-deps.sh --measure  that, the X server scripts/measure-startup runs under and
#                                      the sox that scripts/measure-sound measures with
set -euo pipefail

packages=(
  build-essential cmake ninja-build lld pkg-config clang-format clang-tidy
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 libegl1
  libglm-dev nlohmann-json3-dev libstb-dev
  libbullet-dev libturbojpeg0-dev
  libsqlite3-dev libsodium-dev libtinygltf-dev
  librsvg2-bin
  clang libclang-rt-14-dev
  libcurl4-openssl-dev
  libvorbis-dev libspng-dev
  libfreetype-dev libharfbuzz-dev fonts-comfortaa
  googletest libgtest-dev libgmock-dev libbenchmark-dev
)
if [ "${1:-}" = "--measure" ]; then
  packages+=(xvfb)
  packages+=(sox libsox-fmt-base)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo -n"
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq </dev/null
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null >/dev/null
