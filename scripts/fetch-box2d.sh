#!/usr/bin/env bash
# Fetches Box2D 2.4.1 from Debian's source package into build/box2d (never
# committed) and sets its linear slop to 0.001 m.
set -euo pipefail
cd "$(dirname "$0")/.."
dest=build/box2d
[ -f "$dest/.ready" ] && exit 0
rm -rf "$dest" build/box2d-fetch
mkdir -p build/box2d-fetch
( cd build/box2d-fetch && apt-get source --download-only box2d=2.4.1\* >/dev/null 2>&1 || apt-get source --download-only box2d >/dev/null )
tarball=$(ls build/box2d-fetch/box2d_*.orig.tar.* | head -n 1)
mkdir -p "$dest"
tar -xf "$tarball" -C "$dest" --strip-components=1
common="$dest/include/box2d/b2_common.h"
sed -i 's/^#define b2_linearSlop[[:space:]].*$/#define b2_linearSlop			(0.001f * b2_lengthUnitsPerMeter)/' "$common"
grep -q '^#define b2_linearSlop.*0\.001f' "$common" || { echo "fetch-box2d: could not set the linear slop in $common" >&2; exit 1; }
rm -rf build/box2d-fetch
touch "$dest/.ready"
