#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the engine and runs every test:
# first the normal build, then the native tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash Tools/install-deps.sh

jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$jobs"
ctest --test-dir build --output-on-failure --parallel "$jobs" --timeout 600

# The README's player command, briefly: it must write its last frame.
ORDEL_USER_FOLDER="$(mktemp -d)" bash Tools/run-player.sh 5
frame=build/frames/frame-00005.png
if [ "$(head -c 8 "$frame" 2>/dev/null | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]; then
  echo "test.sh: the player did not write its frame $frame" >&2
  exit 1
fi

# Every benchmark program runs for a moment.
bash Tools/bench.sh build

# The sanitizer build skips the benchmarks. Tests that embed the managed
# runtime carry the label "mono" and are left out here: the runtime's own
# collector scans the stack conservatively and trips AddressSanitizer.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORDEL_SANITIZE=ON -DORDEL_BUILD_BENCH=OFF
cmake --build build-asan --parallel "$jobs"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure --parallel "$jobs" --timeout 900 -LE mono

# The fuzz targets (ShaderLang parser, serialized file reader) run for a
# bounded time each.
bash Tools/fuzz.sh "${ORDEL_FUZZ_SECONDS:-60}"
