# Shared by the process tests: a private X server, a scratch folder, and
# helpers to wait for windows. Source it; it exits 77 (skipped) when Xvfb or
# xdotool is missing.
set -u

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "Xvfb or xdotool is not installed; skipping" >&2
  exit 77
fi

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
  if [ -n "${TIVORA_PRIVATE_RUNTIME:-}" ]; then rm -rf "$TIVORA_PRIVATE_RUNTIME"; fi
}
trap cleanup EXIT

# Xvfb picks a free display itself and reports its number, so that process
# tests running side by side never share a server.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display_number=""
for _ in $(seq 1 100); do
  display_number=$(tr -dc '0-9' <"$work/display" 2>/dev/null)
  [ -n "$display_number" ] && [ -e "/tmp/.X11-unix/X$display_number" ] && break
  sleep 0.1
done
[ -n "$display_number" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display_number"
export XDG_CONFIG_HOME="$work/config"
unset QT_QPA_PLATFORM

fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/app.log" ] && sed 's/^/  app: /' "$work/app.log" >&2
  exit 1
}

# Writes a quick list file of COUNT tags, "TITLE 01" with
# http://tag01.example/ and so on: write_quicklist FILE COUNT TITLE.
write_quicklist() {
  {
    printf '%s\r\n' '[main]' 'home=http://www.example.org/' 'autoload=1' '[quicklist]'
    for i in $(seq -w 1 "$2"); do
      printf 'quicklist= %s %s\r\nhttp://tag%s.example/\r\n' "$3" "$i" "$i"
    done
  } >"$1"
}

# Waits for a window whose title matches; prints its id.
wait_for_window() {
  local id
  id=$(timeout 20 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1)
  [ -n "$id" ] || fail "no window titled '$1' appeared"
  echo "$id"
}

# Types keys into the focused window, one at a time.
keys() {
  for key in "$@"; do
    xdotool key --clearmodifiers "$key"
    sleep 0.15
  done
}

# Waits until a file holds exactly the expected bytes:
# wait_for_bytes EXPECTED FILE [what it means when it does not].
wait_for_bytes() {
  for _ in $(seq 1 100); do
    cmp -s "$1" "$2" && return 0
    sleep 0.1
  done
  echo "$2 holds:" >&2
  od -c "$2" | sed 's/^/  /' >&2
  fail "${3:-$2 does not hold the expected bytes}"
}

# Gives the main window the focus back and chooses Quit, the File menu's
# last item.
quit_from_the_menu() {
  xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 0.3
  keys alt+f Up Return
}

# Waits for the editor to end; fails unless it ends with the expected code.
expect_exit() {
  local code
  for _ in $(seq 1 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null && fail "the editor did not end"
  wait "$app_pid"
  code=$?
  app_pid=""
  [ "$code" -eq "$1" ] || fail "the editor ended with $code, expected $1"
}

# Starts the editor in a scratch folder on a copy of a fixture found along
# ETC, waits for its window and gives it the focus; the window id goes to
# $window.
start_editor() {
  mkdir -p "$work/etc" "$work/cwd"
  cp "$1" "$work/etc/explore.ini"
  cd "$work/cwd" || fail "no scratch folder"
  ETC="$work/etc" "$binary" >"$work/app.log" 2>&1 &
  app_pid=$!
  window=$(wait_for_window '^Tivora V 1.3$') || exit 1
  xdotool windowfocus --sync "$window"
  sleep 0.5
}

# Waits until no window with a matching title is shown any more.
wait_until_gone() {
  for _ in $(seq 1 100); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the window titled '$1' did not close"
}

# Answers the message box with a matching title with Return (its default
# button), or with the key given; without a title, the program's question.
answer_with_return() {
  local title=${1:-'^Program - Notification$'}
  local box
  box=$(wait_for_window "$title") || exit 1
  xdotool windowfocus --sync "$box" 2>/dev/null
  sleep 0.3
  keys "${2:-Return}"
  # Another box of the same title may follow at once: this one is waited for.
  for _ in $(seq 1 100); do
    xdotool search --onlyvisible --name "$title" 2>/dev/null | grep -qx "$box" || return 0
    sleep 0.1
  done
  fail "the window titled '$title' did not close"
}

# Waits for a question of the program other than the box with the id given
# (or any, for "") and prints its id.
wait_for_question() {
  local previous=$1 box=""
  for _ in $(seq 1 200); do
    box=$(xdotool search --onlyvisible --name '^Program - Notification$' 2>/dev/null |
      grep -vx "${previous:-none}" | head -n 1)
    [ -n "$box" ] && { echo "$box"; return 0; }
    sleep 0.1
  done
  fail "no question was asked"
}

# Answers a question of the program other than the box with the id given
# (or any, for ""): gives it the focus, presses the key, waits until it is
# gone and prints its id. Questions asked one after the other share their
# title, so each box is told from the next by its id.
answer_question() {
  local previous=$1 key=$2 box
  box=$(wait_for_question "$previous") || exit 1
  xdotool windowfocus --sync "$box" 2>/dev/null
  sleep 0.5
  keys "$key"
  for _ in $(seq 1 200); do
    xdotool search --onlyvisible --name '^Program - Notification$' 2>/dev/null | grep -qx "$box" || {
      echo "$box"
      return 0
    }
    sleep 0.1
  done
  fail "the question box did not close"
}
