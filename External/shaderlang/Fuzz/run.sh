#!/bin/sh
# Builds the ShaderLang parser fuzzer with clang in a build directory of its
# own and runs it for a bounded time.
#   External/shaderlang/Fuzz/run.sh [seconds]     (default 60)
# Findings are written to the build directory (crash-*, leak-*, ...), and the
# script exits non-zero when the fuzzer stops on one.
set -eu

SECONDS_TO_RUN="${1:-60}"
HERE="$(cd "$(dirname "$0")" && pwd)"
ROOT="$(cd "$HERE/../../.." && pwd)"
BUILD="${ORDEL_FUZZ_BUILD_DIR:-$ROOT/build-fuzz-shaderlang}"

cmake -S "$ROOT" -B "$BUILD" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
  -DORDEL_BUILD_FUZZ=ON -DORDEL_BUILD_TESTS=OFF -DORDEL_BUILD_BENCH=OFF
cmake --build "$BUILD" --target ShaderLangFuzz -j3

# The fuzzer adds what it finds to a working copy; the seed corpus stays as committed.
CORPUS="$BUILD/shaderlang-corpus"
mkdir -p "$CORPUS"
cp "$HERE"/corpus/* "$CORPUS"/

cd "$BUILD"
"$BUILD/External/shaderlang/Fuzz/ShaderLangFuzz" -max_total_time="$SECONDS_TO_RUN" -max_len=16384 -timeout=10 -rss_limit_mb=2048 -dict="$HERE/shaderlang.dict" "$CORPUS"
