#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian 12 machine, and fetches
# Box2D's sources. Safe to run again: each step checks before it acts.
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian packages, grouped by what needs them.
PKGS_ENGINE="g++ cmake make pkg-config dpkg-dev clang-14 lld-14 wasi-libc libc++-14-dev-wasm32 \
libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32 libclang-rt-14-dev nlohmann-json3-dev \
googletest libgtest-dev libbenchmark-dev"
PKGS_SHELL="libgtk-3-dev libwebkit2gtk-4.1-dev xvfb xauth xdotool imagemagick poppler-utils fonts-dejavu-core locales python3"
PKGS_PAGE="chromium"
PKGS="$PKGS_ENGINE $PKGS_SHELL $PKGS_PAGE"
command -v node >/dev/null 2>&1 || PKGS="$PKGS nodejs"
command -v npm >/dev/null 2>&1 || PKGS="$PKGS npm"

missing=()
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

need_src=0
grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ || grep -qs '^deb-src' /etc/apt/sources.list || need_src=1

if [ "${#missing[@]}" -gt 0 ] || [ "$need_src" = 1 ]; then
  if [ "$(id -u)" != 0 ]; then
    [ "$need_src" = 1 ] && echo "Enable Debian source packages (add deb-src to /etc/apt/sources.list.d/debian.sources)."
    [ "${#missing[@]}" -gt 0 ] && echo "Run: sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
  if [ "$need_src" = 1 ]; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed -i 's/^Types: deb$/Types: deb deb-src/' /etc/apt/sources.list.d/debian.sources
    else
      sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >> /etc/apt/sources.list
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  [ "${#missing[@]}" -gt 0 ] && apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The node scripts and tests need node 18.19 or later (Debian 12 ships it).
if ! node -e 'const [a, b] = process.versions.node.split(".").map(Number); process.exit(a > 18 || (a === 18 && b >= 19) ? 0 : 1)'; then
  echo "node $(node --version) is older than 18.19: install Debian's nodejs or a newer node."
  exit 1
fi

scripts/fetch-box2d.sh

# The page's npm packages (KaTeX, playwright-core), from the lockfile, when
# node_modules is missing or older than the lockfile.
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
