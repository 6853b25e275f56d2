#!/usr/bin/env bash
# What the editor costs while nobody touches it: starts it in a private X
# server (Xvfb) on a quick list file, leaves it alone for a while, and then
# reads from /proc how much processor time it used over a further idle
# interval and how often its threads went to sleep and woke again. It prints
# the numbers of each run and their minimum and median; it passes or fails
# nothing.
#
#   bench/idle_cpu.sh [options] BINARY [FILE]
#     --runs N       runs, each with a fresh editor (default 3)
#     --settle S     seconds left alone before measuring (default 5)
#     --interval S   seconds measured (default 10)
#     --wm PROGRAM   a window manager to run in the X server (e.g. openbox)
#
# FILE defaults to examples/explore.ini. Wake-ups are the voluntary context
# switches of all the editor's threads: each is a sleep that something ended.
set -u

runs=3
settle=5
interval=10
wm=""
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --settle) settle=$2; shift 2 ;;
    --interval) interval=$2; shift 2 ;;
    --wm) wm=$2; shift 2 ;;
    -*) echo "idle_cpu: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
binary=${1:?usage: idle_cpu.sh [--runs N] [--settle S] [--interval S] [--wm PROGRAM] BINARY [FILE]}
file=${2:-$(dirname "$0")/../examples/explore.ini}
binary=$(realpath "$binary")
file=$(realpath "$file")

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "idle_cpu: $tool is not installed" >&2; exit 1; }
done
if [ -n "$wm" ] && ! command -v "$wm" >/dev/null; then
  echo "idle_cpu: window manager $wm is not installed" >&2
  exit 1
fi

ticks_per_second=$(getconf CLK_TCK)
work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
app_pid=""
stop_all() {
  for pid in "$app_pid" "$wm_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  app_pid=""
  wm_pid=""
  xvfb_pid=""
}
trap 'stop_all; rm -rf "$work"' EXIT

# Processor time used so far by all threads of a process, in clock ticks
# (utime + stime of /proc/PID/stat; the command name may hold spaces).
cpu_ticks() {
  local stat
  stat=$(cat "/proc/$1/stat") || return 1
  stat=${stat##*) }
  # shellcheck disable=SC2086
  set -- $stat
  echo $((${12} + ${13}))
}

# Voluntary context switches so far, summed over the threads alive now.
wake_ups() {
  local total=0 count
  for status in /proc/"$1"/task/*/status; do
    count=$(awk '/^voluntary_ctxt_switches:/ {print $2}' "$status" 2>/dev/null)
    total=$((total + ${count:-0}))
  done
  echo "$total"
}

start_x() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local number=""
  for _ in $(seq 1 100); do
    number=$(tr -dc '0-9' <"$work/display" 2>/dev/null)
    [ -n "$number" ] && [ -e "/tmp/.X11-unix/X$number" ] && break
    sleep 0.1
  done
  [ -n "$number" ] || { echo "idle_cpu: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$number"
  if [ -n "$wm" ]; then
    "$wm" >"$work/wm.log" 2>&1 &
    wm_pid=$!
    sleep 1
  fi
}

# One run: prints "cpu_percent wake_ups_per_second x_server_percent".
measure() {
  start_x
  mkdir -p "$work/config"
  XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb "$binary" "$file" >"$work/app.log" 2>&1 &
  app_pid=$!
  if ! timeout 20 xdotool search --sync --onlyvisible --pid "$app_pid" >/dev/null 2>&1; then
    echo "idle_cpu: the editor showed no window" >&2
    sed 's/^/  app: /' "$work/app.log" >&2
    exit 1
  fi
  sleep "$settle"
  local cpu0 wake0 x0 start end cpu1 wake1 x1
  start=$(date +%s.%N)
  cpu0=$(cpu_ticks "$app_pid")
  wake0=$(wake_ups "$app_pid")
  x0=$(cpu_ticks "$xvfb_pid")
  sleep "$interval"
  cpu1=$(cpu_ticks "$app_pid")
  wake1=$(wake_ups "$app_pid")
  x1=$(cpu_ticks "$xvfb_pid")
  end=$(date +%s.%N)
  kill -0 "$app_pid" 2>/dev/null || { echo "idle_cpu: the editor ended early" >&2; exit 1; }
  stop_all
  awk -v c="$((cpu1 - cpu0))" -v w="$((wake1 - wake0))" -v x="$((x1 - x0))" -v hz="$ticks_per_second" \
      -v s="$start" -v e="$end" \
      'BEGIN { t = e - s; printf "%.2f %.1f %.2f\n", 100 * c / hz / t, w / t, 100 * x / hz / t }'
}

echo "idle cost of $(basename "$binary") on $file, ${settle} s left alone, then ${interval} s measured," \
     "window manager: ${wm:-none}"
results=()
for run in $(seq 1 "$runs"); do
  line=$(measure) || exit 1
  results+=("$line")
  read -r cpu wake x <<<"$line"
  printf 'run %d: %6.2f %% of a core  %7.1f wake-ups/s  (X server %.2f %% of a core)\n' "$run" "$cpu" "$wake" "$x"
done

# Minimum and median of each column.
printf '%s\n' "${results[@]}" | awk '
  { cpu[NR] = $1; wake[NR] = $2; x[NR] = $3 }
  function sort(a, n,   i, j, v) { for (i = 2; i <= n; i++) { v = a[i]; for (j = i - 1; j > 0 && a[j] > v; j--) a[j + 1] = a[j]; a[j + 1] = v } }
  function median(a, n) { return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
  END {
    sort(cpu, NR); sort(wake, NR); sort(x, NR)
    printf "min:    %6.2f %% of a core  %7.1f wake-ups/s  (X server %.2f %%)\n", cpu[1], wake[1], x[1]
    printf "median: %6.2f %% of a core  %7.1f wake-ups/s  (X server %.2f %%)\n", median(cpu, NR), median(wake, NR), median(x, NR)
  }'
