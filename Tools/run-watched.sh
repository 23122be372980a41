#!/usr/bin/env bash
# Runs a command under a watchdog, for the test runs of the player: a run
# that shows no progress for SECONDS is stuck, and the stacks of its
# processes' threads (the native ones through gdb where it is installed, the
# managed ones from the runtime's own dump) say where, before it is killed.
# A player marks its progress on every display tick (at most once a second)
# on the file ORDEL_PROGRESS_FILE names, so a slow run on a busy machine goes
# on as long as it draws frames; a command that marks nothing has SECONDS in
# all.
#   run-watched.sh SECONDS COMMAND [ARGUMENT ...]
# Exits with the command's status, or 124 when it was stuck.
set -u
limit=$1
shift

progress=$(mktemp "${TMPDIR:-/tmp}/ordel-progress.XXXXXX")
trap 'rm -f "$progress"' EXIT
export ORDEL_PROGRESS_FILE=$progress

"$@" &
run=$!
while true; do
  # Woken when the run ends or when the mark is due to be looked at again.
  idle=$(( $(date +%s) - $(stat -c %Y "$progress") ))
  if [ "$idle" -ge "$limit" ]; then
    break
  fi
  sleep $(( limit - idle )) > /dev/null 2>&1 < /dev/null &
  clock=$!
  wait -n -p ended "$run" "$clock"
  status=$?
  if [ "${ended:-}" = "$run" ]; then
    kill "$clock" 2> /dev/null
    exit "$status"
  fi
done

# The run and the processes under it (a launcher's player, a virtual X server).
processes() {
  echo "$1"
  for child in $(pgrep -P "$1"); do
    processes "$child"
  done
}
stuck=$(processes "$run")

exec 1>&2
echo "run-watched.sh: $1 has shown no progress for $limit s; the stacks of its threads:"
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
