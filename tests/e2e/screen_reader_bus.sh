# Sourced first by the process tests that listen as a screen reader: skips
# (77) when the session bus, the AT-SPI bus or the Python bindings are
# missing, then runs the test again on a session bus of its own. $python is
# the Python that has the bindings.
python=/usr/bin/python3
[ -x "$python" ] || python=$(command -v python3)
if ! command -v dbus-run-session >/dev/null || [ -z "$python" ] ||
  ! "$python" -c 'import pyatspi' >/dev/null 2>&1 ||
  [ ! -e /usr/share/dbus-1/services/org.a11y.Bus.service ]; then
  echo "dbus-run-session, the AT-SPI bus or pyatspi is not installed; skipping" >&2
  exit 77
fi
# The accessibility bus keeps its socket in the runtime folder (or in the
# home's cache without one): a folder of its own, so that tests running side
# by side never share or remove each other's.
if [ -z "${TIVORA_PRIVATE_BUS:-}" ]; then
  runtime=$(mktemp -d)
  chmod 700 "$runtime"
  TIVORA_PRIVATE_BUS=1 TIVORA_PRIVATE_RUNTIME=$runtime XDG_RUNTIME_DIR=$runtime \
    exec dbus-run-session -- bash "$0" "$@"
fi
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_ACCESSIBILITY=1
