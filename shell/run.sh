#!/usr/bin/env bash
# Opens the desktop application on a scene, when there is a display for it.
# With --display-only it only checks that there is a display.
set -euo pipefail
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: the desktop application needs a graphical session."
  echo "Run 'make serve' instead and open the page in a browser."
  exit 1
fi
[ "$1" = --display-only ] && exit 0
app=$1
shift
if [ ! -x "$app" ]; then
  echo "$app was not built: the page folder has no index.html (run 'make page')."
  exit 1
fi
exec "$app" "$@"
