#!/usr/bin/env bash
# Check Links in a real window against a web server on 127.0.0.1: real keys
# start the check through the Edit menu and answer its question; a screen
# reader hears each tag's mark (OK, Moved, Dead, Skipped) and the summary;
# Update Moved Links and a save leave the moved tag's new address in the
# file and every other byte as it was. A second run on slow links is stopped
# with Esc. Skips (77) when the bus or the Python bindings are missing.
binary=$1
. "$(dirname "$0")/screen_reader_bus.sh"
here=$(dirname "$0")
. "$here/x_session.sh"

unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY ALL_PROXY all_proxy

"$python" "$here/link_server.py" "$work/port" 2>"$work/server.log" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null; cleanup' EXIT
for _ in $(seq 1 100); do
  [ -s "$work/port" ] && break
  sleep 0.1
done
[ -s "$work/port" ] || fail "the link server did not start"
site="http://127.0.0.1:$(cat "$work/port")"

probe() {
  "$python" "$here/link_marks_probe.py" 'Tivora V 1.3' "$@" || fail "the screen reader's view of the check is wrong"
}

# Writes a quick list of (title, URL) pairs: tags FILE TITLE URL ...
tags() {
  local file=$1
  shift
  {
    printf '%s\r\n' '[main]' 'home=http://www.example.org/' '[quicklist]'
    while [ $# -gt 0 ]; do
      printf 'quicklist= %s\r\n%s\r\n' "$1" "$2"
      shift 2
    done
  } >"$file"
}

tags "$work/links.ini" Fine "$site/ok" Old "$site/moved" Gone "$site/gone" Mail mailto:someone@example.org
start_editor "$work/links.ini"
keys alt+e l c
answer_question "" Return >/dev/null
probe marks "OK: 200" "Moved: 301 to $site/ok" "Dead: 404" "Skipped: not a web link"
probe message "Checked 4 links: 1 dead, 1 moved, 0 failing, 1 skipped"
if [ -n "${TIVORA_SHOTS:-}" ] && command -v import >/dev/null; then
  import -window root "$TIVORA_SHOTS/check_links.png"
fi

# The moved tag gets its new address, and the save writes exactly that.
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 0.3
keys alt+e l u
probe message "1 link updated"
keys ctrl+s
answer_with_return
sleep 1
if xdotool search --onlyvisible --name '^Program - Notification$' >/dev/null 2>&1; then
  answer_with_return
fi
tags "$work/expected.ini" Fine "$site/ok" Old "$site/ok" Gone "$site/gone" Mail mailto:someone@example.org
wait_for_bytes "$work/expected.ini" "$work/etc/explore.ini" "the saved file is not the loaded one with the new address"
quit_from_the_menu
answer_with_return
expect_exit 0

# Links that do not answer: Esc stops the check, and the window says so.
tags "$work/slow.ini" Slow "$site/slow" Slower "$site/slow?2"
start_editor "$work/slow.ini"
keys alt+e l c
answer_question "" Return >/dev/null
probe message "Checking links: 0 of 2"
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 0.3
keys Escape
probe message "Check stopped after 0 of 2 links"
quit_from_the_menu
answer_with_return
expect_exit 0
echo "PASS"
