#!/usr/bin/env bash
# `cmake --install` of the build folder BUILD into a temporary root, with
# the prefix of the Debian package, then the checks of check_installed.sh.
#   install_into_root.sh CMAKE BUILD
set -euo pipefail
cmake=$1
build=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root "$cmake" --install "$build" --prefix /usr >/dev/null
bash "$(dirname "$0")/check_installed.sh" "$root" /usr
