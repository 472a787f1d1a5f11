#!/usr/bin/env bash
# Fetches Box2D 2.4.1 from Debian's source package into build/box2d (never
# committed), sets its linear slop to 0.001 m and mends b2Joint::Destroy.
set -euo pipefail
cd "$(dirname "$0")/.."
dest=build/box2d
if [ ! -f "$dest/.ready" ]; then
  rm -rf "$dest" build/box2d-fetch
  mkdir -p build/box2d-fetch
  ( cd build/box2d-fetch && apt-get source --download-only box2d=2.4.1\* >/dev/null 2>&1 || apt-get source --download-only box2d >/dev/null )
  tarball=$(ls build/box2d-fetch/box2d_*.orig.tar.* | head -n 1)
  mkdir -p "$dest"
  tar -xf "$tarball" -C "$dest" --strip-components=1
  rm -rf build/box2d-fetch
  touch "$dest/.ready"
fi

# The edits, each made only where it is missing, so that a folder fetched
# before an edit was added gets it too.
common="$dest/include/box2d/b2_common.h"
grep -q '^#define b2_linearSlop.*0\.001f' "$common" ||
  sed -i 's/^#define b2_linearSlop[[:space:]].*$/#define b2_linearSlop			(0.001f * b2_lengthUnitsPerMeter)/' "$common"
grep -q '^#define b2_linearSlop.*0\.001f' "$common" || { echo "fetch-box2d: could not set the linear slop in $common" >&2; exit 1; }
# b2Joint::Destroy read the joint's type after running its destructor, to
# pick the block size to free: undefined behaviour that the sanitizers
# report on every joint destroyed (a broken joint, a removed body). The type
# is read first.
joint="$dest/src/dynamics/b2_joint.cpp"
grep -q 'const b2JointType type = joint->m_type;' "$joint" ||
  perl -0pi -e 's/\tjoint->~b2Joint\(\);\n\tswitch \(joint->m_type\)/\tconst b2JointType type = joint->m_type;\n\tjoint->~b2Joint();\n\tswitch (type)/' "$joint"
grep -q 'const b2JointType type = joint->m_type;' "$joint" || { echo "fetch-box2d: could not mend b2Joint::Destroy in $joint" >&2; exit 1; }
