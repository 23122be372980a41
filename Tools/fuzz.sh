#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) in one build directory and runs each for a
# bounded time: the ShaderLang parser, the serialized file reader, the
# streamed web container reader, the player's life cycle (start-up, first level, a frame, quit) on a data file
# and the network manager's packet handling as server and as client.
# When a fuzzer stops on a finding, its input is kept in the artefact folder
# (ORDEL_FUZZ_ARTIFACTS, default artifacts/fuzz: CI keeps it), printed (size,
# hex dump, base64 to paste back into a file) and the script exits non-zero.
#   Tools/fuzz.sh [seconds per target]     (default 60)
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORDEL_FUZZ_BUILD_DIR:-$root/build-fuzz}"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DORDEL_BUILD_FUZZ=ON -DORDEL_BUILD_TESTS=OFF -DORDEL_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)" --target ShaderLangFuzz SerializedFileFuzz WebStreamFuzz PlayerLifeCycleFuzz NetworkPacketFuzz \
  ordel-databuilder

# Each fuzzer works on a copy of its seeds; nothing binary is kept in the
# repository: the serialized-file seeds are made by the data builder.
shader_corpus="$build/shaderlang-corpus"
mkdir -p "$shader_corpus"
cp "$root"/External/shaderlang/Fuzz/corpus/* "$shader_corpus"/

file_corpus="$build/serialize-corpus"
mkdir -p "$file_corpus"
for seed in "$root"/Runtime/SerializedFile/Fuzz/seeds/*.json; do
  ASAN_OPTIONS=detect_leaks=0 "$build/Tools/DataBuilder/ordel-databuilder" "$seed" "$file_corpus/$(basename "$seed" .json)"
done

web_corpus="$build/webstream-corpus"
mkdir -p "$web_corpus"
for seed in "$root"/Runtime/Web/Fuzz/seeds/*.json; do
  ASAN_OPTIONS=detect_leaks=0 "$build/Tools/DataBuilder/ordel-databuilder" "$seed" "$web_corpus/$(basename "$seed" .json)"
done

# The life cycle starts from the serialized-file and web container seeds and,
# when the normal build made it, the player's default data.
cycle_corpus="$build/lifecycle-corpus"
mkdir -p "$cycle_corpus"
find "$file_corpus" "$web_corpus" -maxdepth 1 -type f -exec cp {} "$cycle_corpus"/ \;
if [ -f "$root/build/Classes/Bundle/Data/mainData" ]; then
  cp "$root/build/Classes/Bundle/Data/mainData" "$cycle_corpus/default-mainData"
fi

# The packet handling starts from a join on each side: records of [flags]
# [length][packet], flags bit 0 the client, bits 1-2 the sender, bit 3 a
# peer-layer event (Runtime/Network/Fuzz/NetworkPacketFuzz.cpp).
packet_corpus="$build/network-corpus"
mkdir -p "$packet_corpus"
# The server: a connection, a client init, a removal of buffered calls, a leaving.
printf '\x0a\x01\x11\x02\x05\x83\x00\x00\x00\x01\x02\x0b\x82\xff\xff\xff\xff\x00\x00\x00\x00\xff\xff\x0a\x01\x13' \
  > "$packet_corpus/server-join"
# The client: accepted, its player ID with one batch, a state update, the server gone.
printf '\x09\x01\x0e\x01\x19\x81\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x32\x00\x00\x00\x01\x00\x00\x00\x02\x01\x04\x7f\x80\x01\x00\x09\x01\x14' \
  > "$packet_corpus/client-join"

artifacts="${ORDEL_FUZZ_ARTIFACTS:-$root/artifacts/fuzz}"
mkdir -p "$artifacts"

# Prints every input a fuzzer left in the artefact folder.
print_findings() {
  for finding in "$artifacts"/*; do
    [ -f "$finding" ] || continue
    echo "---- fuzz finding: $finding ($(stat -c %s "$finding") bytes)"
    od -A x -t x1z -v "$finding" | head -n 64
    echo "---- base64:"
    base64 "$finding"
  done
}

# Starts one fuzzer in the background; its output goes to its own log, its
# findings to the artefact folder, named after it. The fuzzers run side by
# side, each for its whole time (a fifth of the wall time they took one after
# another), and are waited for below.
names=()
pids=()
run_fuzzer() {
  local name="$1"
  shift
  "$@" -artifact_prefix="$artifacts/$name-" > "$build/$name.log" 2>&1 &
  names+=("$name")
  pids+=("$!")
}

cd "$build"
run_fuzzer ShaderLangFuzz "$build/External/shaderlang/Fuzz/ShaderLangFuzz" -max_total_time="$seconds" \
  -max_len=16384 -timeout=10 -rss_limit_mb=2048 -dict="$root/External/shaderlang/Fuzz/shaderlang.dict" "$shader_corpus"
run_fuzzer SerializedFileFuzz "$build/Runtime/SerializedFile/Fuzz/SerializedFileFuzz" -max_total_time="$seconds" \
  -max_len=65536 -timeout=10 -rss_limit_mb=2048 "$file_corpus"
run_fuzzer WebStreamFuzz "$build/Runtime/Web/Fuzz/WebStreamFuzz" -max_total_time="$seconds" \
  -max_len=65536 -timeout=10 -rss_limit_mb=2048 "$web_corpus"
run_fuzzer PlayerLifeCycleFuzz "$build/Runtime/PlayerClasses/Fuzz/PlayerLifeCycleFuzz" -max_total_time="$seconds" \
  -max_len=65536 -timeout=10 -rss_limit_mb=2048 "$cycle_corpus"
run_fuzzer NetworkPacketFuzz "$build/Runtime/Network/Fuzz/NetworkPacketFuzz" -max_total_time="$seconds" \
  -max_len=4096 -timeout=10 -rss_limit_mb=2048 "$packet_corpus"

stopped=()
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    stopped+=("${names[$i]}")
  fi
  echo "==== ${names[$i]}"
  tail -n 5 "$build/${names[$i]}.log"
done
if [ ${#stopped[@]} -ne 0 ]; then
  for name in "${stopped[@]}"; do
    echo "---- $name's log:"
    tail -n 60 "$build/$name.log"
    echo "fuzz.sh: $name stopped on a finding; reproduce with its program and the finding below" >&2
  done
  print_findings
  exit 1
fi
