#!/usr/bin/env bash
# The editor is killed (SIGKILL, as by kill -9) in the middle of writing a
# file with a second name in place, which leaves half of the new bytes in
# it. In a real X server, with real keys: a tag is moved, Ctrl+S is
# answered Yes, and the write kills the editor. The copy of the previous
# version is beside the file. The next start says so; Yes takes the
# previous version back, byte for byte, into both names of the file.
binary=$1
preload=$2
. "$(dirname "$0")/x_session.sh"

mkdir -p "$work/etc" "$work/cwd"
ini="$work/etc/explore.ini"
write_quicklist "$ini" 3000 "Tag"
ln "$ini" "$work/etc/second-name.ini"
cp "$ini" "$work/before.ini"
cd "$work/cwd" || fail "no scratch folder"

# The sanitizers' runtime need not come first where a test preloads.
ETC="$work/etc" LD_PRELOAD="$preload" TIVORA_KILL_IN_WRITE_OF="$ini" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$binary" >"$work/app.log" 2>&1 &
app_pid=$!
window=$(wait_for_window '^Tivora V 1.3$') || exit 1
xdotool windowfocus --sync "$window"
sleep 0.5
keys alt+Down
keys ctrl+s
answer_with_return
expect_exit 137

cmp -s "$work/before.ini" "$ini" && fail "the file holds its old bytes: the editor was not killed while writing it"
copy="$work/etc/explore.ini.tivora-previous"
[ -f "$copy" ] || fail "no copy of the previous version beside the file: $(ls -A "$work/etc")"
cmp -s "$work/before.ini" "$copy" || fail "the copy does not hold the previous version"

ETC="$work/etc" "$binary" >"$work/app.log" 2>&1 &
app_pid=$!
# The question names the copy; No is its default: Yes is chosen by its key.
answer_with_return '^Program - Notification$' alt+y
window=$(wait_for_window '^Tivora V 1.3$') || exit 1
wait_for_bytes "$work/before.ini" "$ini" "the previous version was not taken back"
cmp -s "$work/before.ini" "$work/etc/second-name.ini" || fail "the second name of the file holds other bytes"
[ ! -e "$copy" ] || fail "the copy of the previous version is still there"
quit_from_the_menu
answer_with_return
expect_exit 0
echo "PASS"
