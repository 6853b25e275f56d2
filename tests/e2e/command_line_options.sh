#!/usr/bin/env bash
# The commands that run without a window, as a script runs them: no
# display at all, the bytes printed and written, and the exit statuses.
set -u
binary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export XDG_CONFIG_HOME="$work/config"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the editor; its output goes to out, its complaints to err, its exit
# status to $status.
run() {
  "$binary" "$@" >"$work/out" 2>"$work/err"
  status=$?
}

expect_status() {
  [ "$status" -eq "$1" ] || { sed 's/^/  stderr: /' "$work/err" >&2; fail "$2: exit status $status, expected $1"; }
}

# A title in code page 850 (not UTF-8) and one with a tab stay bytes.
cp850=$(printf 'Gr\x81\xe1e aus K\x94ln')
printf '[main]\r\nhome=http://www.example.org/\r\nautoload=1\r\n[quicklist]\r\nquicklist= zeta\r\nhttp://z.example/\r\nquicklist= %s\r\nhttp://k.example/?a=1&b=2\r\nquicklist= Alpha\tone\r\nhttp://a.example/\r\n' "$cp850" >explore.ini
cp explore.ini loaded.ini

run --list
expect_status 0 "--list without a display"
printf 'zeta\thttp://z.example/\n%s\thttp://k.example/?a=1&b=2\nAlpha\tone\thttp://a.example/\n' "$cp850" >expected
cmp -s expected out || { od -c out >&2; fail "--list printed other bytes"; }
[ -s err ] && fail "--list complained: $(cat err)"
cmp -s loaded.ini explore.ini || fail "--list changed the file"

# The file named, from another folder.
mkdir elsewhere
(cd elsewhere && "$binary" --list ../explore.ini >"$work/out2" 2>/dev/null) || fail "--list FILE failed"
cmp -s expected out2 || fail "--list FILE printed other bytes"

run --sort=ascending
expect_status 0 "--sort=ascending"
printf '[main]\r\nhome=http://www.example.org/\r\nautoload=1\r\n[quicklist]\r\nquicklist= Alpha\tone\r\nhttp://a.example/\r\nquicklist= %s\r\nhttp://k.example/?a=1&b=2\r\nquicklist= zeta\r\nhttp://z.example/\r\n' "$cp850" >ascending
cmp -s ascending explore.ini || { od -c explore.ini >&2; fail "--sort=ascending wrote other bytes"; }
cmp -s loaded.ini explore.tvb || fail "--sort made no backup of the file as it was"

run --sort=descending explore.ini
expect_status 0 "--sort=descending"
printf '[main]\r\nhome=http://www.example.org/\r\nautoload=1\r\n[quicklist]\r\nquicklist= zeta\r\nhttp://z.example/\r\nquicklist= %s\r\nhttp://k.example/?a=1&b=2\r\nquicklist= Alpha\tone\r\nhttp://a.example/\r\n' "$cp850" >descending
cmp -s descending explore.ini || { od -c explore.ini >&2; fail "--sort=descending wrote other bytes"; }
cmp -s ascending explore.tvb || fail "the second sort's backup is not the file as it was before it"

# Failures: a usage error is 2, a failed command 1, and neither writes.
cp explore.ini before.ini
for usage in "--sort" "--sort=up" "--list=1" "--bogus" "--list --sort=ascending" "a.ini b.ini" "--export-html" "--import-html"; do
  # shellcheck disable=SC2086
  run $usage
  expect_status 2 "tivora $usage"
  grep -q '^Usage: tivora' err || fail "tivora $usage printed no usage"
done
run --list missing.ini
expect_status 1 "--list of a missing file"
grep -q 'missing.ini: file not found' err || fail "a missing file was not named: $(cat err)"
printf '[main]\r\nhome=x\r\nautoload=1\r\n[quicklist]\r\nquicklist= a\0b\r\nhttp://a/\r\n' >nul.ini
cp nul.ini nul-before.ini
run --sort=ascending nul.ini
expect_status 1 "--sort of a file with NUL bytes"
cmp -s nul-before.ini nul.ini || fail "a refused file was written"
[ -e nul.tvb ] && fail "a refused file got a backup"
cmp -s before.ini explore.ini || fail "a failed command changed explore.ini"
# A line that belongs to no tag: the file is refused, named with the line.
printf '[quicklist]\nquicklist= A\nhttp://a/\n\n[other]\nkey=1\n' >stray.ini
cp stray.ini stray-before.ini
for command in --list --sort=ascending; do
  run $command stray.ini
  expect_status 1 "$command of a file with a line of no tag"
  grep -qF 'stray.ini: Line 5 of the File is not part of a Tag: [other]' err ||
    fail "$command did not name the file and the line: $(cat err)"
done
cmp -s stray-before.ini stray.ini || fail "a refused file was written"
[ -e stray.tvb ] && fail "a refused file got a backup"

# A bookmark file of the tags, read back into a file of no tags: the texts
# come back as the window shows them, in UTF-8, a title's tab a blank.
run --export-html tags.html explore.ini
expect_status 0 "--export-html"
grep -q '<!DOCTYPE NETSCAPE-Bookmark-file-1>' tags.html || fail "the export is no bookmark file"
grep -q 'HREF="http://k.example/?a=1&amp;b=2"' tags.html || fail "the export did not escape a URL's &"
cmp -s before.ini explore.ini || fail "--export-html changed the file"
printf '[main]\r\nhome=x\r\nautoload=1\r\n[quicklist]\r\n' >fresh.ini
run --import-html tags.html fresh.ini
expect_status 0 "--import-html"
run --list fresh.ini
printf 'zeta\thttp://z.example/\nGr\xc3\xbc\xc3\x9fe aus K\xc3\xb6ln\thttp://k.example/?a=1&b=2\nAlpha one\thttp://a.example/\n' >imported
cmp -s imported out || { od -c out >&2; fail "the tags imported are not those exported"; }
cp fresh.ini fresh-before.ini
run --import-html missing.html fresh.ini
expect_status 1 "--import-html of a missing file"
grep -q 'missing.html: file not found' err || fail "a missing bookmark file was not named: $(cat err)"
printf '<html><body><p>no links here</p></body></html>' >empty.html
run --import-html empty.html fresh.ini
expect_status 1 "--import-html of a file without links"
cmp -s fresh-before.ini fresh.ini || fail "a failed import changed the file"

run --help
expect_status 0 "--help"
for option in --list --sort= --export-html --import-html; do
  grep -q -- "$option" out || fail "--help does not list $option"
done
echo "PASS"
