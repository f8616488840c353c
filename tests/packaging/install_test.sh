#!/usr/bin/env bash
# The desktop install and the .deb, checked as a packager would: `cmake --install` into a
# temporary prefix puts the executables, the menu entry, the icons and the AppStream
# metainfo where desktops look, and they validate; `cpack -G DEB` makes a package of the
# same files under /usr with the libraries it needs.
#   install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
id=org.slapduel.SlapDuel
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "install_test: $*" >&2; exit 1; }

# Checks an installed tree: ROOT, the PREFIX the files name, where the executables are.
check_tree() {
  local root="$1" prefix="$2"
  local share="$root$prefix/share"
  for f in "$root$prefix/bin/slapduel" "$root$prefix/bin/slapduel-headless" "$share/applications/$id.desktop" \
           "$share/metainfo/$id.metainfo.xml"; do
    [ -e "$f" ] || fail "missing $f"
  done
  for size in 32 48 64 128 256 512; do
    local icon="$share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -e "$icon" ] || fail "missing $icon"
    # A PNG whose header says the size of its folder.
    [ "$(od -An -tx1 -j12 -N4 "$icon" | tr -d ' ')" = "49484452" ] || fail "$icon is no PNG"
    [ "$(od -An -tu1 -j16 -N4 "$icon" | awk '{print $3 * 256 + $4}')" = "$size" ] || fail "$icon is not $size px"
  done
  grep -qx "Exec=$prefix/bin/slapduel" "$share/applications/$id.desktop" || fail "the menu entry runs something else"
  grep -qx "Icon=$id" "$share/applications/$id.desktop" || fail "the menu entry names another icon"
  desktop-file-validate "$share/applications/$id.desktop"
  appstreamcli validate --no-net --strict "$share/metainfo/$id.metainfo.xml" >/dev/null
  appstreamcli validate-tree --no-net "$root$prefix" >/dev/null
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
check_tree "" "$work/prefix"
"$work/prefix/bin/slapduel" --version | grep -q '^slapduel ' || fail "the installed game does not start"
echo "until shown mainPanel 5" | "$work/prefix/bin/slapduel-headless" --script - >/dev/null 2>&1 ||
  fail "the installed driver does not play"

(cd "$build" && cpack -G DEB -B "$work/deb" >/dev/null)
deb="$(ls "$work"/deb/slapduel_*.deb)"
[ "$(dpkg-deb -f "$deb" Package)" = slapduel ] || fail "the package is not named slapduel"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in games"
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libglfw3 libopenal1 libgles2 libstdc++6; do
  [[ "$depends" == *"$lib"* ]] || fail "the package does not depend on $lib: $depends"
done
dpkg-deb -x "$deb" "$work/root"
check_tree "$work/root" /usr
echo "install_test: the install and $(basename "$deb") are whole and valid"
