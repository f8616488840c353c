#!/usr/bin/env bash
# Makes the build's .deb with cpack, for the tests that read it, as DEB.
#   make_deb.sh BUILD_DIR DEB
set -euo pipefail
build="$1"
deb="$2"
out="$(dirname "$deb")"
rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out/cpack" >"$out/cpack.log" 2>&1) || {
    cat "$out/cpack.log" >&2
    echo "make_deb: cpack made no package" >&2
    exit 1
}
mv "$out"/cpack/slapduel_*.deb "$deb"
rm -rf "$out/cpack"
echo "make_deb: $deb"
