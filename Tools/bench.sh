#!/usr/bin/env bash
# Runs every benchmark program of the build for a moment, so none rots: each
# must start, run all its cases briefly and exit 0. At the end it prints one
# table of every program's comparisons, in two columns: "same work" (a
# "ratio" line: a cost against a baseline doing the same work in the same
# run, with its goal, marked "missed" where it falls on the wrong side of it)
# and "yardstick" (a "yardstick" line: against a baseline doing less work,
# such as a plain copy of the same bytes; it holds no goal). Every program
# must print at least one of either, and every ratio line a goal; a
# program may also print "figure" lines (an amount: a time, a count per
# frame, with its goal), listed after the table. The timings of a short run are rough;
# ORDEL_BENCH_MIN_TIME=0.1 (seconds per repetition, passed to every program)
# gives steadier ratios.
#   Tools/bench.sh [build folder]     (default: build)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
min_time="${ORDEL_BENCH_MIN_TIME:-0.01}"

if [ ! -d "$build/bench" ]; then
  echo "bench.sh: no benchmark programs under $build/bench (configure with -DORDEL_BUILD_BENCH=ON)" >&2
  exit 1
fi

# Benchmarks that start the player keep their preferences out of the user's.
user_folder="$(mktemp -d)"
trap 'rm -rf "$user_folder"' EXIT

output="$user_folder/output.txt"
table="$user_folder/ratios.txt"
: > "$table"
failed=()
silent=()
count=0
while IFS= read -r program; do
  count=$((count + 1))
  name="$(basename "$program")"
  echo "== $name"
  if ! (cd "$(dirname "$program")" && ORDEL_USER_FOLDER="$user_folder" \
        timeout -k 10 300 "$program" --benchmark_min_time="$min_time" --benchmark_color=false) > "$output" 2>&1; then
    failed+=("$name")
  fi
  cat "$output"
  # The programs' own reporters colour their tables: colours are dropped first.
  ratios="$(sed -e 's/\x1b\[[0-9;]*m//g' "$output" | sed -n -e "s/^ratio /ratio $name: /p" -e "s/^yardstick /yardstick $name: /p" \
    -e "s/^figure /figure $name: /p")"
  if [ -n "$ratios" ]; then
    printf '%s\n' "$ratios" >> "$table"
  else
    # Every program compares itself with a baseline: one that printed no
    # ratio has lost its comparison.
    echo "ratio $name: no ratio line" >> "$table"
    silent+=("$name")
  fi
done < <(find "$build/bench" -type f -executable -name '*Bench' | sort)

echo
echo "== ratios: same work = measured / a baseline doing the same work in the same run, with its goal;"
echo "   yardstick = measured / a baseline doing less work (how far from a floor; no goal)"
# "ratio P: what: 1.23x (goal <= 1.30x)" becomes a row with the figure in its
# column, the goal beside it, "missed" where the figure is on the wrong side
# of its goal, and the program's row after them; the same-work rows first,
# then the yardsticks. A same-work row without a goal cannot fail, so it
# fails the run: its comparison wants a goal or belongs among the yardsticks.
goalless="$user_folder/goalless.txt"
awk -v goalless="$goalless" '{
  kind = $1; sub(/^[a-z]+ /, "")
  value = ""; goal = ""; mark = ""
  if (match($0, /: -?[0-9.]+x?( \(goal ([<>]= )?[0-9.]+x\))?$/)) {
    tail = substr($0, RSTART + 2); sub(/: -?[0-9.]+x?( \(goal ([<>]= )?[0-9.]+x\))?$/, "")
    value = tail; sub(/ .*/, "", value)
    if (match(tail, /goal ([<>]= )?[0-9.]+x/)) goal = substr(tail, RSTART + 5, RLENGTH - 5)
  }
  if (goal != "") {
    limit = goal; sub(/^[<>]= /, "", limit); sub(/x$/, "", limit)
    v = value; sub(/x$/, "", v)
    if (goal ~ /^>=/) { if (v + 0 < limit + 0) mark = "missed" }
    else if (goal ~ /^<=/) { if (v + 0 > limit + 0) mark = "missed" }
    else if (v + 0 != limit + 0) mark = "missed"
  }
  if (kind == "ratio") {
    if (goal == "" && value != "") print $0 >> goalless
    printf "%10s  %10s  %-9s  %-6s  %s\n", value, "", goal, mark, $0
  }
  else printf "%10s  %10s  %-9s  %-6s  %s\n", "", value, goal, mark, $0
}
BEGIN { printf "%10s  %10s  %-9s  %-6s  %s\n", "same work", "yardstick", "goal", "", "program: what is compared" }' \
  <(grep '^ratio ' "$table") <(grep '^yardstick ' "$table")
echo
echo "== figures: amounts measured (times, counts per frame), with their goals"
sed -n 's/^figure //p' "$table"

if [ "$count" -eq 0 ]; then
  echo "bench.sh: no benchmark programs found under $build/bench" >&2
  exit 1
fi
if [ ${#failed[@]} -ne 0 ]; then
  echo "bench.sh: ${#failed[@]} of $count benchmark programs failed: ${failed[*]}" >&2
  exit 1
fi
if [ ${#silent[@]} -ne 0 ]; then
  echo "bench.sh: ${#silent[@]} of $count benchmark programs printed no ratio: ${silent[*]}" >&2
  exit 1
fi
if [ -s "$goalless" ]; then
  echo "bench.sh: $(wc -l < "$goalless") same-work rows have no goal:" >&2
  sed 's/^/  /' "$goalless" >&2
  exit 1
fi
echo "bench.sh: all $count benchmark programs ran"
