#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the engine and runs every test:
# first the normal build, then every test again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the thread tests under ThreadSanitizer, and the
# fuzz targets for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."

bash Tools/install-deps.sh

jobs=$(nproc)

# A CI machine's disk need not hold every build at once: on CI (a clean clone,
# thrown away afterwards) a phase's programs, libraries and objects go once
# the phase has passed. The normal build's data stays: the fuzz corpus starts
# from it.
free_build() {
  if [ "${CI:-}" = true ]; then
    find "$1" -type f \( -name '*.o' -o -name '*.a' -o -name '*.so' -o -perm -u+x \) -delete
  fi
}

# Where ccache is installed the builds go through it (paths taken relative to
# the checkout, so another clone of the same sources hits the same entries);
# a machine without it compiles everything.
launcher=()
if command -v ccache > /dev/null; then
  export CCACHE_BASEDIR="$PWD"
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
cmake --build build --parallel "$jobs"
ctest --test-dir build --output-on-failure --parallel "$jobs" --timeout 600

# The README's player command: it plays the whole game from the title menu
# to its end, every step of which must hold, and writes a frame picture of
# each level.
bash Tools/run-player.sh
for level in room room-e-done room-f-done outer-shell-done station-done orrery-done observatory-done game-over; do
  frame=build/frames/$level.png
  if [ "$(head -c 8 "$frame" 2>/dev/null | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]; then
    echo "test.sh: the player did not write its frame $frame" >&2
    exit 1
  fi
done

# Every benchmark program runs for a moment.
bash Tools/bench.sh build
free_build build

# The sanitizer build skips the benchmarks. Tests that embed the managed
# runtime run here too: its collector scans the native stack for managed
# references, so AddressSanitizer keeps every frame on that stack (no fake
# stacks for use-after-return). The corruption sweep runs a third of its
# variants under the sanitizers, and of each walkthrough's restored runs only
# the one from its first checkpoint (the normal phase above played them all).
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORDEL_SANITIZE=ON -DORDEL_BUILD_BENCH=OFF "${launcher[@]}"
cmake --build build-asan --parallel "$jobs"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:detect_stack_use_after_return=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ORDEL_SWEEP_LIMIT=100 ctest --test-dir build-asan --output-on-failure --parallel "$jobs" --timeout 900 \
  --label-exclude restored-later
free_build build-asan

# ThreadSanitizer over the thread, job, loading and peer-layer tests, built alone.
tsan_tests="Runtime/Threads/ThreadsTests Runtime/SerializedFile/SerializedFileTests Runtime/Misc/MiscTests
  Runtime/Misc/MiscPlayerTests Runtime/Misc/MiscLevelOrderTests External/peerkit/PeerKitTests
  Runtime/Network/NetworkLoopbackTests External/natservices/NatServicesTests External/webcam/WebCamKitTests"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORDEL_SANITIZE_THREAD=ON -DORDEL_BUILD_BENCH=OFF \
  "${launcher[@]}"
cmake --build build-tsan --parallel "$jobs" --target $(for t in $tsan_tests; do basename "$t"; done)
for t in $tsan_tests; do
  (cd "build-tsan/$(dirname "$t")" && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "./$(basename "$t")" --gtest_brief=1)
done
free_build build-tsan

# The fuzz targets (ShaderLang parser, serialized file reader, the player's
# life cycle) run for a bounded time each.
bash Tools/fuzz.sh "${ORDEL_FUZZ_SECONDS:-60}"
