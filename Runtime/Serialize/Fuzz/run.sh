#!/bin/sh
# Builds the serialized file fuzzer with clang in a build directory of its own,
# makes the seed corpus with the data builder from seeds/*.json and runs the
# fuzzer for a bounded time.
#   Runtime/Serialize/Fuzz/run.sh [seconds]     (default 60)
# Findings are written to the build directory (crash-*, leak-*, ...), and the
# script exits non-zero when the fuzzer stops on one.
set -eu

SECONDS_TO_RUN="${1:-60}"
HERE="$(cd "$(dirname "$0")" && pwd)"
ROOT="$(cd "$HERE/../../.." && pwd)"
BUILD="${ORDEL_FUZZ_BUILD_DIR:-$ROOT/build-fuzz-serialize}"

cmake -S "$ROOT" -B "$BUILD" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
  -DORDEL_BUILD_FUZZ=ON -DORDEL_BUILD_TESTS=OFF -DORDEL_BUILD_BENCH=OFF
cmake --build "$BUILD" --target SerializedFileFuzz ordel-databuilder -j3

# The corpus starts from builder output; nothing binary is kept in the repository.
CORPUS="$BUILD/serialize-corpus"
mkdir -p "$CORPUS"
for seed in "$HERE"/seeds/*.json; do
  ASAN_OPTIONS=detect_leaks=0 "$BUILD/Tools/DataBuilder/ordel-databuilder" "$seed" "$CORPUS/$(basename "$seed" .json)"
done

cd "$BUILD"
"$BUILD/Runtime/Serialize/Fuzz/SerializedFileFuzz" -max_total_time="$SECONDS_TO_RUN" -max_len=65536 -timeout=10 -rss_limit_mb=2048 "$CORPUS"
