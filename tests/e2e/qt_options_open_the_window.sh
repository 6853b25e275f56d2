#!/usr/bin/env bash
# Qt's own options on the command line: the editor takes them as every Qt
# program does, shows its window and quits as ever; a wrong option is still
# a usage error.
binary=$1
fixture=$2
. "$(dirname "$0")/x_session.sh"

mkdir -p "$work/etc" "$work/cwd"
cp "$fixture" "$work/etc/explore.ini"
cd "$work/cwd" || fail "no scratch folder"
ETC="$work/etc" "$binary" -style Fusion -reverse -platform xcb >"$work/app.log" 2>&1 &
app_pid=$!
window=$(wait_for_window '^Tivora V 1.3$') || exit 1
grep -q 'unknown option' "$work/app.log" && fail "Qt's options were refused"
quit_from_the_menu
answer_with_return
expect_exit 0

ETC="$work/etc" "$binary" -style >"$work/app.log" 2>&1
status=$?
[ "$status" -eq 2 ] || fail "-style without a style ended with $status, expected 2"
grep -q '^Usage: tivora' "$work/app.log" || fail "-style without a style printed no usage"
echo "PASS"
