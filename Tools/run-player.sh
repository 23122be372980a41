#!/usr/bin/env bash
# Builds the player and runs it on its default data: headless (no display
# needed) for a fixed number of frames, writing the last frame as a picture.
#
#   Tools/run-player.sh [FRAMES] [extra OrdelPlayer options...]
#
# The picture lands in build/frames/. On a machine with a display,
# build/Classes/OrdelPlayer --window opens a window instead; --gles1 draws
# with the OpenGL ES 1.1 device instead of the 2.0 one.
set -euo pipefail
cd "$(dirname "$0")/.."

frames=${1:-60}
shift || true

bash Tools/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target OrdelPlayer --parallel "${ORDEL_JOBS:-$(nproc)}"

rm -rf build/frames
build/Classes/OrdelPlayer --headless --frames "$frames" --write-frames build/frames --every "$frames" "$@"
echo "Frame pictures: $(ls build/frames/*.png | tr '\n' ' ')"
