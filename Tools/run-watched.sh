#!/usr/bin/env bash
# Runs a command with a time limit, for the test runs of the player: a run
# that has not ended by then is stuck, and the stacks of its processes'
# threads (the native ones through gdb where it is installed, the managed
# ones from the runtime's own dump) say where, before it is killed.
#   run-watched.sh SECONDS COMMAND [ARGUMENT ...]
# Exits with the command's status, or 124 when the limit was reached.
set -u
limit=$1
shift

"$@" &
run=$!
sleep "$limit" > /dev/null 2>&1 < /dev/null &
clock=$!
wait -n -p ended "$run" "$clock"
status=$?
if [ "${ended:-}" = "$run" ]; then
  kill "$clock" 2> /dev/null
  exit "$status"
fi

# The run and the processes under it (a launcher's player, a virtual X server).
processes() {
  echo "$1"
  for child in $(pgrep -P "$1"); do
    processes "$child"
  done
}
stuck=$(processes "$run")

exec 1>&2
echo "run-watched.sh: $1 has not ended in $limit s; the stacks of its threads:"
for pid in $stuck; do
  echo "--- process $pid: $(tr '\0' ' ' < "/proc/$pid/cmdline" 2> /dev/null)"
  if command -v gdb > /dev/null; then
    timeout 60 gdb -p "$pid" -batch -nx -ex "thread apply all bt" < /dev/null 2>&1 | grep -v "^\[New LWP"
  fi
done
# The managed runtime prints every managed thread's stack on a quit signal.
kill -QUIT $stuck 2> /dev/null
sleep 2
kill -KILL $stuck 2> /dev/null
wait "$run" 2> /dev/null
exit 124
