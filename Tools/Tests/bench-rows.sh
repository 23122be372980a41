#!/usr/bin/env bash
# Tools/bench.sh against a build folder of stand-in programs and a row list
# of its own: a run passes only when every listed row was printed and every
# printed row is listed, and a figure over its goal is marked.
#   bench-rows.sh            (exit status 0 when every case holds)
set -uo pipefail

script="$(cd "$(dirname "$0")/.." && pwd)/bench.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/build/bench/Stand"
program="$work/build/bench/Stand/StandBench"
# Prints the rows named in STAND_ROWS (one a line) and exits with
# STAND_STATUS (0 by default).
cat > "$program" <<'STAND'
#!/usr/bin/env bash
printf '%s\n' "$STAND_ROWS"
exit "${STAND_STATUS:-0}"
STAND
chmod +x "$program"
cat > "$work/Rows.txt" <<'LIST'
# kind program: what
ratio StandBench: a call / a bare call
yardstick StandBench: a parse / a byte scan
figure StandBench: a frame
LIST

all='ratio a call / a bare call: 1.10x (goal <= 1.30x)
yardstick a parse / a byte scan: 4.00x
figure a frame: 12.0 ms (goal <= 16.7 ms)'
failures=0
cases=0

# run NAME EXPECTED-STATUS PATTERN ROWS [PROGRAM-STATUS]: bench.sh's output
# must hold PATTERN.
run() {
  local name="$1" want="$2" pattern="$3"
  local got=0
  cases=$((cases + 1))
  STAND_ROWS="$4" STAND_STATUS="${5:-0}" ORDEL_BENCH_ROWS="$work/Rows.txt" bash "$script" "$work/build" \
    > "$work/out.txt" 2>&1 || got=$?
  if [ "$got" -ne "$want" ] || ! grep -q -E -- "$pattern" "$work/out.txt"; then
    echo "FAILED $name: exit status $got (wanted $want), output without /$pattern/:"
    sed 's/^/    /' "$work/out.txt"
    failures=$((failures + 1))
  else
    echo "ok $name"
  fi
}

run "every row printed" 0 "printed every row" "$all"
run "a listed row missing" 1 "^  ratio StandBench: a call / a bare call$" \
  "$(printf '%s\n' "$all" | grep -v '^ratio')"
run "a row the list lacks" 1 "^  figure StandBench: a new frame$" "$all
figure a new frame: 3.0 ms (goal <= 16.7 ms)"
run "a same-work row without a goal" 1 "same-work rows have no goal" \
  "$(printf '%s\n' "$all" | sed 's/ (goal <= 1.30x)//')"
run "a figure over its goal" 0 "20.0 ms +<= 16.7 ms +missed +StandBench: a frame" \
  "$(printf '%s\n' "$all" | sed 's/12.0 ms/20.0 ms/')"
run "a ratio over its goal" 0 "1.50x +<= 1.30x +missed +StandBench: a call" \
  "$(printf '%s\n' "$all" | sed 's/1.10x/1.50x/')"
run "a figure with an equal goal" 0 "2 +0 +missed +StandBench: a frame" \
  "$(printf '%s\n' "$all" | sed 's/12.0 ms (goal <= 16.7 ms)/2 (goal 0)/')"

run "a program that failed" 1 "benchmark programs failed: StandBench" "$all" 3
run "a program that printed nothing" 1 "printed no row: StandBench" ""

echo "$((cases - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
