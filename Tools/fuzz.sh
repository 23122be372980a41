#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) in one build directory and runs each for a
# bounded time: the ShaderLang parser, the serialized file reader, the
# streamed web container reader, the player's life cycle (start-up, first level, a frame, quit) on a data file,
# the network manager's packet handling as server and as client, and the
# audio kit's decoders (WAV, AIFF, Ogg Vorbis and its chains, MP3). Each
# starts from the project's own files where it reads files: every shader of
# the tree, the data the normal build made (the default data, the game's
# levels and assets), a web container of the default data, and the sounds
# the build makes for the kit's tests. First the
# player of the same build plays the default level and the one-room level
# headless: nothing it does may be undefined behaviour.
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
  SoundDecoderFuzz ordel-databuilder OrdelPlayer OrdelDefaultData OrdelGameData

# The player under the sanitizers: the default level for a few frames, and
# the one-room level played by its walkthrough; undefined behaviour stops it.
player_user="$(mktemp -d)"
trap 'rm -rf "$player_user"' EXIT
play() {
  ASAN_OPTIONS=detect_leaks=0:detect_stack_use_after_return=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ORDEL_USER_FOLDER="$player_user" "$build/Classes/OrdelPlayer" "$@" --headless
}
play "$build/Classes/Bundle/Data" --frames 30
play "$build/Managed/Game/GameData" --walkthrough "$root/Data/Game/OneRoom.walk" --captures "$player_user/captures"

# Longest inputs: a serialized file takes the largest level the game has
# whole (its asset files are cut to it), a data file the game's mainData;
# the web containers are smaller.
file_max_len=393216
cycle_max_len=131072

# Each fuzzer works on a copy of its seeds; nothing binary is kept in the
# repository: the serialized-file seeds are made by the data builder.
shader_corpus="$build/shaderlang-corpus"
mkdir -p "$shader_corpus"
cp "$root"/External/shaderlang/Fuzz/corpus/* "$shader_corpus"/
# Every shader of the tree, named by its path.
while IFS= read -r -d '' shader; do
  cp "$root/$shader" "$shader_corpus/$(echo "$shader" | tr '/' '_')"
done < <(git -C "$root" ls-files -z '*.shader')

# The data folders the normal build made (they stay on CI) or, without one,
# this build's.
default_data="$root/build/Classes/Bundle/Data"
[ -f "$default_data/mainData" ] || default_data="$build/Classes/Bundle/Data"
game_data="$root/build/Managed/Game/GameData"
[ -f "$game_data/mainData" ] || game_data="$build/Managed/Game/GameData"

file_corpus="$build/serialize-corpus"
mkdir -p "$file_corpus"
for seed in "$root"/Runtime/SerializedFile/Fuzz/seeds/*.json; do
  ASAN_OPTIONS=detect_leaks=0 "$build/Tools/DataBuilder/ordel-databuilder" "$seed" "$file_corpus/$(basename "$seed" .json)"
done
for file in "$default_data"/* "$game_data"/*; do
  [ -f "$file" ] || continue
  # Under a name of its own, cut to the target's longest input.
  head -c "$file_max_len" "$file" > "$file_corpus/$(basename "$(dirname "$file")")-$(basename "$file" | tr ' ' '_')"
done

web_corpus="$build/webstream-corpus"
mkdir -p "$web_corpus"
for seed in "$root"/Runtime/Web/Fuzz/seeds/*.json; do
  ASAN_OPTIONS=detect_leaks=0 "$build/Tools/DataBuilder/ordel-databuilder" "$seed" "$web_corpus/$(basename "$seed" .json)"
done
# The default data as a web container: its first level and its assets, as built.
printf '{"webStream": {"compressed": true, "levels": [[%s, %s]]}}\n' \
  "{\"name\": \"mainData\", \"copy\": \"$default_data/mainData\"}" \
  "{\"name\": \"sharedassets0.assets\", \"copy\": \"$default_data/sharedassets0.assets\"}" \
  > "$build/default-web.json"
ASAN_OPTIONS=detect_leaks=0 "$build/Tools/DataBuilder/ordel-databuilder" "$build/default-web.json" "$web_corpus/default-data"

# The life cycle starts from the serialized-file and web container seeds,
# among them the default data's and the game's first files.
cycle_corpus="$build/lifecycle-corpus"
mkdir -p "$cycle_corpus"
find "$file_corpus" "$web_corpus" -maxdepth 1 -type f -exec cp {} "$cycle_corpus"/ \;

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

# The decoders start from every sound the build made: one PCM as WAV, AIFF,
# Ogg Vorbis and MP3, and the chained Ogg files with their links.
sound_corpus="$build/sound-corpus"
mkdir -p "$sound_corpus"
cp "$build"/External/audiokit/TestMedia/*.wav "$build"/External/audiokit/TestMedia/*.aiff \
  "$build"/External/audiokit/TestMedia/*.ogg "$build"/External/audiokit/TestMedia/*.mp3 "$sound_corpus"/

artifacts="${ORDEL_FUZZ_ARTIFACTS:-$root/artifacts/fuzz}"
mkdir -p "$artifacts"

# Prints every input a fuzzer left in the artefact folder.
print_findings() {
  for finding in "$artifacts"/*; do
    [ -f "$finding" ] || continue
    echo "---- fuzz finding: $finding ($(stat -c %s "$finding") bytes)"
    # The first kilobyte: a pipe into head would end od early, which pipefail takes for a failure.
    head -c 1024 "$finding" | od -A x -t x1z -v
    echo "---- base64:"
    base64 "$finding"
  done
}

# Starts one fuzzer in the background; its output goes to its own log, its
# findings to the artefact folder, named after it. The fuzzers run side by
# side, each for its whole time (a sixth of the wall time they took one after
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
  -max_len="$file_max_len" -timeout=10 -rss_limit_mb=2048 "$file_corpus"
run_fuzzer WebStreamFuzz "$build/Runtime/Web/Fuzz/WebStreamFuzz" -max_total_time="$seconds" \
  -max_len=65536 -timeout=10 -rss_limit_mb=2048 "$web_corpus"
run_fuzzer PlayerLifeCycleFuzz "$build/Runtime/PlayerClasses/Fuzz/PlayerLifeCycleFuzz" -max_total_time="$seconds" \
  -max_len="$cycle_max_len" -timeout=10 -rss_limit_mb=2048 "$cycle_corpus"
run_fuzzer NetworkPacketFuzz "$build/Runtime/Network/Fuzz/NetworkPacketFuzz" -max_total_time="$seconds" \
  -max_len=4096 -timeout=10 -rss_limit_mb=2048 "$packet_corpus"
# Its suppressions name the library the leak is in, which only a stack
# unwound through the decoders' own frames shows (they keep no frame pointer).
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0" \
  LSAN_OPTIONS="suppressions=$root/External/audiokit/Fuzz/library-leaks.supp" \
  run_fuzzer SoundDecoderFuzz "$build/External/audiokit/Fuzz/SoundDecoderFuzz" -max_total_time="$seconds" \
  -max_len=262144 -timeout=10 -rss_limit_mb=2048 "$sound_corpus"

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
  # The error lines again last: a log read from its end shows them first.
  for name in "${stopped[@]}"; do
    echo "---- $name stopped on:"
    grep -E "ERROR:|runtime error:|SUMMARY:|Test unit written" "$build/$name.log" | head -n 8 || true
  done
  exit 1
fi
