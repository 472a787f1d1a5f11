#!/usr/bin/env bash
# Runs the shell over the fixture page under its own Xvfb display, with a
# stand-in web service on a free loopback port: scene files on the command
# line, a screenshot when the page asks, and the self-test report on standard
# output. Bounded by timeout; passes when the report shows the fixture's
# checks passed and the self-test saw what the fixture did.
set -euo pipefail
app=$(realpath "$1")
shot=$(realpath -m "$2")
here=$(dirname "$(realpath "$0")")
home=$(mktemp -d)
python3 "$here/fixture-service/serve.py" "$home/port" &
service=$!
trap 'kill $service 2>/dev/null; rm -rf "$home"' EXIT
for _ in $(seq 1 100); do [ -f "$home/port" ] && break; sleep 0.1; done
port=$(cat "$home/port")
cd "$home"
printf '{"scene":{}}\n' > a.PSIM
printf 'not a scene' > b.txt
printf '\xff\xfe{}' > bad.psim

export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share
# The fixture page reads the service's port from its "template" parameter.
export XDG_CACHE_HOME=$home/.cache TESSARY_SELFTEST=$port NO_AT_BRIDGE=1 TMPDIR=$home/tmp
mkdir -p "$home/tmp"
export TESSARY_FIXTURE_SERVICE=http://127.0.0.1:$port
# The system's data without its desktop entries: addresses handed to the
# system open nothing.
mkdir -p "$home/share"
for entry in /usr/share/*; do
  [ "${entry##*/}" = applications ] || ln -s "$entry" "$home/share/"
done
export XDG_DATA_DIRS=$home/share
export APP=$app SHOT=$shot
set +e
timeout -k 5 90 xvfb-run -a -s '-screen 0 1400x900x24' bash -c '
  "$APP" a.PSIM b.txt bad.psim > "$HOME/stdout.txt" 2> "$HOME/stderr.txt" &
  pid=$!
  for _ in $(seq 1 400); do
    [ -f "$HOME/ready.psim" ] || ! kill -0 $pid 2>/dev/null && break; sleep 0.1
  done
  import -window root "$SHOT"
  : > "$HOME/shot.psim"
  wait $pid'
status=$?
set -e
if [ "$status" != 0 ] ||
   ! python3 "$here/check_self_test.py" "$home/stdout.txt" "$home/tmp/tessary-selftest.json" "$port"; then
  echo "shell exit status $status"
  echo "--- stdout"; cat "$home/stdout.txt"
  echo "--- stderr"; tail -n 40 "$home/stderr.txt"
  exit 1
fi
echo "screenshot: $shot"
