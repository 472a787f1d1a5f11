#!/usr/bin/env bash
# Runs the real shell and page under their own Xvfb display with the MCP
# endpoint on a free loopback port (TESSARY_MCP), then the SDK client of
# mcp_end_to_end.mjs against it. A fresh home folder keeps the user's
# settings and storage out of it.
set -euo pipefail
app=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
home=$(mktemp -d)
# The web processes may still be writing their cache as they end.
trap 'rm -rf "$home" 2>/dev/null || true' EXIT
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache
export NO_AT_BRIDGE=1 TESSARY_MCP=$port APP=$app HERE=$here PORT=$port
timeout -k 5 100 xvfb-run -a -s '-screen 0 1400x900x24' bash -c '
  # The client polls before the shell starts (it loads the SDK first).
  node "$HERE/mcp_end_to_end.mjs" "$PORT" "$HOME/polling" &
  client=$!
  until [ -e "$HOME/polling" ] || ! kill -0 $client 2>/dev/null; do sleep 0.1; done
  "$APP" > "$HOME/stdout.txt" 2> "$HOME/stderr.txt" &
  app=$!
  wait $client
  status=$?
  kill $app 2>/dev/null; wait $app 2>/dev/null
  exit $status' || { echo "--- shell stderr"; tail -n 30 "$home/stderr.txt"; exit 1; }
