#!/usr/bin/env bash
# Runs every benchmark program of the build for a moment, so none rots: each
# must start, run all its cases briefly and exit 0. At the end it prints one
# table of every program's comparisons, in two columns: "same work" (a
# "ratio" line: a cost against a baseline doing the same work in the same
# run, with its goal, marked "missed" where it falls on the wrong side of it)
# and "yardstick" (a "yardstick" line: against a baseline doing less work,
# such as a plain copy of the same bytes; it holds no goal). Then the
# "figure" lines (an amount: a time, a count per frame, with its goal), each
# marked "missed" where it is on the wrong side of its goal.
#
# Every row a program prints is listed in bench/Rows.txt ("kind program:
# what", the row without its value): a listed row that no program printed
# (a benchmark that did not run, a comparison skipped) fails the run, and so
# does a printed row the list lacks, so that the list stays the table's. A
# same-work row without a goal fails the run too. The timings of a short
# run are rough, so a missed goal is marked, not failed;
# ORDEL_BENCH_MIN_TIME=0.1 (seconds per repetition, passed to every program)
# gives steadier ratios.
#   Tools/bench.sh [build folder]     (default: build)
# ORDEL_BENCH_ROWS names another row list (the script's own test).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
min_time="${ORDEL_BENCH_MIN_TIME:-0.01}"
rows="${ORDEL_BENCH_ROWS:-$root/bench/Rows.txt}"

if [ ! -d "$build/bench" ]; then
  echo "bench.sh: no benchmark programs under $build/bench (configure with -DORDEL_BUILD_BENCH=ON)" >&2
  exit 1
fi
if [ ! -s "$rows" ]; then
  echo "bench.sh: no row list at $rows" >&2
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
    silent+=("$name")
  fi
done < <(find "$build/bench" -type f -executable -name '*Bench' | sort)

# "ratio P: what: 1.23x (goal <= 1.30x)" and "figure P: what: 12.3 ms (goal
# <= 16.7 ms)" become a row with the value in its column, the goal beside it,
# "missed" where the value is on the wrong side of its goal, and the row's
# name after them. A same-work row without a goal cannot fail, so it fails
# the run: its comparison wants a goal or belongs among the yardsticks.
goalless="$user_folder/goalless.txt"
: > "$goalless"
format_rows() {
  awk -v goalless="$goalless" '{
    kind = $1; sub(/^[a-z]+ /, "")
    value = ""; goal = ""; mark = ""
    if (match($0, /: -?[0-9.]+( ?[a-zA-Z]+)?( \(goal ([<>]= )?-?[0-9.]+( ?[a-zA-Z]+)?\))?$/)) {
      value = substr($0, RSTART + 2); sub(/ \(goal .*$/, "", value)
      if (match($0, /\(goal ([<>]= )?-?[0-9.]+( ?[a-zA-Z]+)?\)$/)) goal = substr($0, RSTART + 6, RLENGTH - 7)
    }
    if (goal != "") {
      limit = goal; sub(/^[<>]= /, "", limit); sub(/ ?[a-zA-Z]+$/, "", limit)
      v = value; sub(/ ?[a-zA-Z]+$/, "", v)
      if (goal ~ /^>=/) { if (v + 0 < limit + 0) mark = "missed" }
      else if (goal ~ /^<=/) { if (v + 0 > limit + 0) mark = "missed" }
      else if (v + 0 != limit + 0) mark = "missed"
    }
    if (kind == "ratio") {
      if (goal == "" && value != "") print $0 >> goalless
      printf "%10s  %10s  %-10s  %-6s  %s\n", value, "", goal, mark, $0
    }
    else if (kind == "yardstick") printf "%10s  %10s  %-10s  %-6s  %s\n", "", value, goal, mark, $0
    else printf "%10s  %-10s  %-6s  %s\n", value, goal, mark, $0
  }'
}

echo
echo "== ratios: same work = measured / a baseline doing the same work in the same run, with its goal;"
echo "   yardstick = measured / a baseline doing less work (how far from a floor; no goal)."
echo "   Each from the median CPU times of the thread that ran it, unless the row says wall clock;"
echo "   a \"modelled\" speed-up is computed from the jobs' CPU times, not timed."
printf "%10s  %10s  %-10s  %-6s  %s\n" "same work" "yardstick" "goal" "" "program: what is compared"
{ grep '^ratio ' "$table" || true; grep '^yardstick ' "$table" || true; } | format_rows
echo
echo "== figures: amounts measured (times, counts per frame), with their goals"
printf "%10s  %-10s  %-6s  %s\n" "figure" "goal" "" "program: what is measured"
{ grep '^figure ' "$table" || true; } | format_rows

# The rows printed, each without its value, against the list.
printed="$user_folder/printed.txt"
expected="$user_folder/expected.txt"
sed -E 's/: -?[0-9.]+( ?[a-zA-Z]+)?( \(goal [^)]*\))?$//' "$table" | sort > "$printed"
{ grep -v -e '^#' -e '^[[:space:]]*$' "$rows" || true; } | sort > "$expected"
missing="$(comm -23 "$expected" "$printed")"
unlisted="$(comm -13 "$expected" "$printed")"
status=0
if [ "$count" -eq 0 ]; then
  echo "bench.sh: no benchmark programs found under $build/bench" >&2
  exit 1
fi
if [ ${#failed[@]} -ne 0 ]; then
  echo "bench.sh: ${#failed[@]} of $count benchmark programs failed: ${failed[*]}" >&2
  status=1
fi
if [ ${#silent[@]} -ne 0 ]; then
  # Every program compares itself with a baseline: one that printed no row
  # has lost its comparisons.
  echo "bench.sh: ${#silent[@]} of $count benchmark programs printed no row: ${silent[*]}" >&2
  status=1
fi
if [ -n "$missing" ]; then
  echo "bench.sh: $(printf '%s\n' "$missing" | wc -l) rows of $rows were not printed:" >&2
  printf '%s\n' "$missing" | sed 's/^/  /' >&2
  status=1
fi
if [ -n "$unlisted" ]; then
  echo "bench.sh: $(printf '%s\n' "$unlisted" | wc -l) rows printed are not in $rows (add them there):" >&2
  printf '%s\n' "$unlisted" | sed 's/^/  /' >&2
  status=1
fi
if [ -s "$goalless" ]; then
  echo "bench.sh: $(wc -l < "$goalless") same-work rows have no goal:" >&2
  sed 's/^/  /' "$goalless" >&2
  status=1
fi
if [ "$status" -ne 0 ]; then
  exit "$status"
fi
echo "bench.sh: all $count benchmark programs ran and printed every row of $(basename "$rows")"
