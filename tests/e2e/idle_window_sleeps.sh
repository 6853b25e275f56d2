#!/usr/bin/env bash
# A window nobody touches sleeps: in a real X server, the editor is left
# alone for a while, and then its threads' wake-ups over a few seconds are
# counted from /proc. Its own timers ask for about 20 a second (the 50 ms
# tick and a ten-second one); a window that repaints itself without end
# wakes thousands of times a second. This counts events, not time: a slow or
# busy machine can only lower the count.
binary=$1
fixture=$2
. "$(dirname "$0")/x_session.sh"

# Voluntary context switches so far, summed over the editor's threads: each
# is a sleep that something ended.
wake_ups() {
  local total=0 count
  for status in /proc/"$app_pid"/task/*/status; do
    count=$(awk '/^voluntary_ctxt_switches:/ {print $2}' "$status" 2>/dev/null)
    total=$((total + ${count:-0}))
  done
  echo "$total"
}

start_editor "$fixture"
sleep 3
seconds=4
before=$(wake_ups)
sleep "$seconds"
after=$(wake_ups)
per_second=$(((after - before) / seconds))
echo "wake-ups while idle: $per_second a second"
[ "$per_second" -lt 100 ] || fail "the idle editor woke $per_second times a second"

quit_from_the_menu
answer_with_return
expect_exit 0
echo "PASS"
