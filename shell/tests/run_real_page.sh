#!/usr/bin/env bash
# Runs the shell over the application's own page (the test build that
# bundles tests/real-page/probe) under its own Xvfb display, twice:
# - started with one file that is not UTF-8: the failure must stay on the
#   status line and in the opened-files log after the fallback scene opens
#   (screenshot SHOTS/shell-broken-start.png);
# - started with a scene whose title is Greek with an accent, an emoji and a
#   "/": File, then Save, pressed with the pointer; the platform layer's test
#   hook records the save dialog's request instead of showing it and answers
#   a path in the test's folder (screenshot SHOTS/shell-saved.png); then
#   File and the report's button: the hook prints the report to a PDF there;
# - started with the first scene: Add, its circle tool and a point of the
#   canvas pressed with the pointer, then Ctrl+Z (screenshot
#   SHOTS/shell-bench.png).
# check_real_page.py then reads what the probe, the hook and the save wrote.
set -euo pipefail
app=$(realpath "$1")
shots=$(realpath -m "$2")
here=$(dirname "$(realpath "$0")")
root=$(realpath "$here/../..")
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$shots" "$home/tmp" "$home/dialogs" "$home/scenes"
python3 - "$root/content/scenes/falling-ball.psim" "$home/scenes/titled.psim" <<'PY'
import json, sys
document = json.load(open(sys.argv[1], encoding='utf-8'))
document['scene']['metadata']['title'] = 'Πτώση/σφαίρας café 🚀'
json.dump(document, open(sys.argv[2], 'w', encoding='utf-8'), ensure_ascii=False)
PY
printf '\xff\xfe{}' > "$home/scenes/broken.psim"

export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share
export XDG_CACHE_HOME=$home/.cache NO_AT_BRIDGE=1 TMPDIR=$home/tmp
export TESSARY_TEST_DIALOGS=$home/dialogs APP=$app SHOTS=$shots
cd "$home"
set +e
timeout -k 5 100 xvfb-run -a -s '-screen 0 1400x900x24' bash -c '
  set -u
  fail() { echo "$1"; kill $pid 2>/dev/null; exit 1; }
  # Waits for a file the probe writes while the shell runs.
  await() {
    for _ in $(seq 1 300); do
      [ -s "$HOME/$1" ] && return 0
      kill -0 $pid 2>/dev/null || fail "the shell ended before $1"
      sleep 0.1
    done
    fail "no $1"
  }
  # Waits for the PDF the print hook writes to be whole (its end marker).
  await_pdf() {
    for _ in $(seq 1 300); do
      [ -s "$HOME/$1" ] && tail -c 8 "$HOME/$1" | grep -q "%%EOF" && return 0
      kill -0 $pid 2>/dev/null || fail "the shell ended before $1"
      sleep 0.1
    done
    fail "no whole $1"
  }
  click() {  # the point the probe reported under a key of a file
    set -- $(python3 -c "import json,sys; p=json.load(open(sys.argv[1]))[sys.argv[2]]; print(p[\"x\"], p[\"y\"])" "$HOME/$1" "$2")
    xdotool mousemove "$1" "$2" click 1
  }
  run() { "$APP" "$@" > "$HOME/$label.stdout" 2> "$HOME/$label.stderr" & pid=$!; }

  label=broken; run "$HOME/scenes/broken.psim"
  await probe-ready.json
  import -window root "$SHOTS/shell-broken-start.png"
  mv "$HOME/probe-ready.json" "$HOME/broken-ready.json"
  kill $pid; wait $pid 2>/dev/null

  label=save; run "$HOME/scenes/titled.psim"
  await probe-ready.json
  click probe-ready.json fileMenu
  await probe-menu.json
  click probe-menu.json save
  await probe-saved.json
  import -window root "$SHOTS/shell-saved.png"
  click probe-ready.json fileMenu
  await probe-report-menu.json
  click probe-report-menu.json report
  await_pdf dialogs/report.pdf
  mv "$HOME/probe-ready.json" "$HOME/titled-ready.json"
  kill $pid; wait $pid 2>/dev/null

  label=bench; run
  await probe-ready.json
  click probe-ready.json addMenu
  await probe-toolbox.json
  click probe-toolbox.json circle
  await probe-placing.json
  click probe-placing.json point
  await probe-added.json
  import -window root "$SHOTS/shell-bench.png"
  xdotool key ctrl+z
  await probe-undone.json
  kill $pid; wait $pid 2>/dev/null
  exit 0'
status=$?
set -e
if [ "$status" != 0 ] || ! python3 "$here/check_real_page.py" "$home"; then
  echo "status $status"
  for f in "$home"/*.stderr; do [ -f "$f" ] && { echo "--- $f"; tail -n 20 "$f"; }; done
  exit 1
fi
echo "screenshots: $shots/shell-broken-start.png $shots/shell-saved.png $shots/shell-bench.png"
