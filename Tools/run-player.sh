#!/usr/bin/env bash
# Builds the player and the game's data and plays the game.
#
#   Tools/run-player.sh [OrdelPlayer options...]   headless: the whole game,
#                                                  title menu to its end
#                                                  (Data/Game/Levels.walk), on
#                                                  a fresh user folder, a frame
#                                                  picture of each level in
#                                                  build/frames
#   Tools/run-player.sh --window [options...]      the game in a window (needs
#                                                  a display; progress is kept
#                                                  in the user folder)
#   Tools/run-player.sh --cube [FRAMES] [options...]  the engine's sample cube
#                                                  (Data/Default) headless for
#                                                  FRAMES frames (60), the last
#                                                  one's picture in
#                                                  build/frames/cube
#
# It also builds the samples the README names: the item gallery, the widget
# menu, the effects sample, the master server and the data builder.
# --gles1 draws with the OpenGL ES 1.1 device instead of the 2.0 one.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=game
case "${1:-}" in
  --window) mode=window; shift ;;
  --cube) mode=cube; shift ;;
esac

bash Tools/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target OrdelPlayer OrdelGameData ItemGalleryData WidgetMenuData OrdelEffectsSampleData \
  ordel-masterserver ordel-databuilder --parallel "${ORDEL_JOBS:-$(nproc)}"

game=build/Managed/Game/GameData
mkdir -p build/frames
case "$mode" in
  window)
    exec build/Classes/OrdelPlayer "$game" --window "$@"
    ;;
  cube)
    frames=60
    if [[ "${1:-}" =~ ^[0-9]+$ ]]; then
      frames=$1
      shift
    fi
    # The cube's frame goes to a folder of its own: the game's pictures stay.
    rm -rf build/frames/cube
    build/Classes/OrdelPlayer --headless --frames "$frames" --write-frames build/frames/cube --every "$frames" "$@"
    echo "Frame pictures: $(ls build/frames/cube/*.png | tr '\n' ' ')"
    exit 0
    ;;
  game)
    rm -f build/frames/*.png
    user=$(mktemp -d)
    trap 'rm -rf "$user"' EXIT
    ORDEL_USER_FOLDER="$user" build/Classes/OrdelPlayer "$game" --headless --walkthrough Data/Game/Levels.walk \
      --captures build/frames "$@"
    ;;
esac
echo "Frame pictures: $(ls build/frames/*.png | tr '\n' ' ')"
