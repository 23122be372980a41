#!/usr/bin/env bash
# Installs the Debian 12 packages the engine builds and tests with, when any
# of them is missing. Safe to run again: it does nothing when all are present.
set -euo pipefail

packages=(
  # toolchain and test frameworks
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # images, compression, video
  libpng-dev libjpeg-dev zlib1g-dev liblzma-dev libogg-dev libtheora-dev
  # web requests (libcurl over OpenSSL, TLS verified against the system store)
  libcurl4-openssl-dev ca-certificates
  # graphics: OpenGL ES 1.1/2.0 through EGL, software rendered by Mesa
  libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0 libsdl2-dev
  # audio kit: decoders (WAV and AIFF, MP3, Ogg Vorbis) and the tools that
  # make the test media
  libsndfile1-dev libmpg123-dev libvorbis-dev sox vorbis-tools lame
  # physics and navigation kits
  libbullet-dev librecast-dev
  # networking: our peer layer runs over ENet
  libenet-dev
  # managed runtime (Boehm collector build), its ahead-of-time compiler and
  # the C# compiler
  mono-mcs mono-runtime mono-runtime-boehm libmonoboehm-2.0-dev libmono-2.0-dev libmono-system-core4.0-cil
  # data builder: description format, and OBJ/glTF import
  nlohmann-json3-dev libassimp-dev
  # the built-in font: glyphs rendered at build time from a Debian font
  libfreetype-dev fonts-dejavu-core
  # the windowed player's tests: a virtual X server, and a mouse and keyboard
  # that move in it
  xvfb xauth xdotool
  # the stacks of a stuck test run's threads (Tools/run-watched.sh)
  gdb
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
