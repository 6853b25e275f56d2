#!/usr/bin/env bash
# The window follows the desktop's light or dark theme and its texts stay
# readable in both. In a real X server, the editor runs once with the
# desktop's own (light) palette and once with a dark colour scheme chosen
# through the qt6ct platform theme; the probe grabs the window and measures
# the contrast of the menu bar's texts and of the title list's texts against
# their backgrounds.
binary=$1
probe=$2
. "$(dirname "$0")/x_session.sh"

# 30 tags, enough to fill the list from top to bottom.
fixture="$work/tags.ini"
write_quicklist "$fixture" 30 "Readable tag"

plugin=$(find /usr/lib -path '*/qt6/plugins/platformthemes/libqt6ct.so' 2>/dev/null | head -n 1)
[ -n "$plugin" ] && [ -f /usr/share/qt6ct/colors/darker.conf ] || {
  echo "the qt6ct platform theme is not installed; skipping" >&2
  exit 77
}

# The window's size is fixed, so that the rectangles below hold text: the
# menu bar's first items at the top left, and rows of the title list well
# inside its edges.
menu_bar="4 3 150 14"
title_list="12 190 280 180"

# Measures both rectangles and checks them: each text's contrast is at least
# 4.5:1 (the usual minimum for body text), and each background is as dark or
# as light as the theme.
check_theme() {
  local theme=$1
  xdotool windowmove --sync "$window" 0 0
  xdotool windowsize --sync "$window" 780 520
  sleep 1
  local measured
  measured=$("$probe" "$window" $menu_bar $title_list 2>"$work/probe.log") ||
    fail "the window could not be measured: $(cat "$work/probe.log")"
  local name
  local -a names=("menu bar" "title list")
  local i=0
  while read -r luminance contrast; do
    name=${names[$i]}
    echo "$theme: $name: background luminance $luminance, text contrast $contrast:1"
    awk -v c="$contrast" 'BEGIN { exit !(c >= 4.5) }' ||
      fail "$theme theme: the $name's text has a contrast of only $contrast:1"
    if [ "$theme" = dark ]; then
      awk -v l="$luminance" 'BEGIN { exit !(l < 0.2) }' ||
        fail "dark theme: the $name's background is not dark (luminance $luminance)"
    else
      awk -v l="$luminance" 'BEGIN { exit !(l > 0.4) }' ||
        fail "light theme: the $name's background is not light (luminance $luminance)"
    fi
    i=$((i + 1))
  done <<<"$measured"
  [ "$i" -eq 2 ] || fail "the probe measured $i rectangles, not 2"
}

start_editor "$fixture"
check_theme light
quit_from_the_menu
answer_with_return
expect_exit 0

mkdir -p "$XDG_CONFIG_HOME/qt6ct"
printf '[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\nstyle=Fusion\n' \
  >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
export QT_QPA_PLATFORMTHEME=qt6ct
start_editor "$fixture"
check_theme dark
quit_from_the_menu
answer_with_return
expect_exit 0
echo "PASS"
