#!/usr/bin/env bash
# Debian's checker on the .deb, at its most demanding: pedantic, informational and
# experimental tags included (lintian --pedantic -I -E), and it must find nothing to say.
#   lintian_test.sh DEB
set -euo pipefail
deb="$1"
command -v lintian >/dev/null || { echo "lintian_test: no lintian (bash scripts/deps.sh test)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$deb" "$work/"
mkdir "$work/home"
chmod -R a+rwX "$work"
# As root lintian warns about itself, which says nothing of the package: it runs as nobody.
run=(env HOME="$work/home")
[ "$(id -u)" -eq 0 ] && run=(runuser -u nobody -- "${run[@]}")
# From a folder the nobody user can enter: a checkout under /root is not one.
said="$(cd "$work" && "${run[@]}" lintian --pedantic -I -E "$work/$(basename "$deb")" 2>&1)" || true
if [ -n "$said" ]; then
    printf '%s\n' "$said" >&2
    echo "lintian_test: lintian has something to say about $(basename "$deb")" >&2
    exit 1
fi
echo "lintian_test: lintian --pedantic -I -E finds nothing in $(basename "$deb")"
