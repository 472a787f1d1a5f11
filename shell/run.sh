#!/usr/bin/env bash
# Opens the desktop application on a scene, when there is a display for it.
set -euo pipefail
app=$1
shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: the desktop application needs a graphical session."
  echo "Run 'make serve' instead and open the page in a browser."
  exit 1
fi
if [ ! -x "$app" ]; then
  echo "$app was not built: the page folder has no index.html (run 'make page')."
  exit 1
fi
exec "$app" "$@"
