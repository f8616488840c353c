#!/usr/bin/env bash
# The desktop install and the .deb, checked as a packager would: `cmake --install` into a
# temporary prefix puts the game, its menu entry, icons, manual page, copyright and
# AppStream metainfo where desktops and Debian look, and they validate; the .deb holds the
# same files under /usr, stripped, with the libraries it needs as Depends.
#   install_test.sh BUILD_DIR SOURCE_DIR DEB
set -euo pipefail
build="$1"
source="$2"
deb="$3"
id=org.slapduel.SlapDuel
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "install_test: $*" >&2; exit 1; }

# Checks an installed tree: ROOT, the PREFIX the files name.
check_tree() {
  local root="$1" prefix="$2"
  local share="$root$prefix/share" game="$root$prefix/games/slapduel"
  for f in "$game" "$share/applications/$id.desktop" "$share/metainfo/$id.metainfo.xml" \
           "$share/man/man6/slapduel.6.gz" "$share/doc/slapduel/copyright" "$share/doc/slapduel/changelog.gz" \
           "$share/icons/hicolor/scalable/apps/$id.svg"; do
    [ -e "$f" ] || fail "missing $f"
  done
  # The tools are for developers, and stay in the build tree.
  [ -z "$(find "$root$prefix" -name 'slapduel-*' -type f)" ] || fail "a tool is installed: $(find "$root$prefix" -name 'slapduel-*')"
  for size in 16 22 24 32 48 64 128 256 512; do
    local icon="$share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -e "$icon" ] || fail "missing $icon"
    # A PNG whose header says the size of its folder.
    [ "$(od -An -tx1 -j12 -N4 "$icon" | tr -d ' ')" = "49484452" ] || fail "$icon is no PNG"
    [ "$(od -An -tu1 -j16 -N4 "$icon" | awk '{print $3 * 256 + $4}')" = "$size" ] || fail "$icon is not $size px"
  done
  local entry="$share/applications/$id.desktop"
  grep -qx "Exec=$prefix/games/slapduel" "$entry" || fail "the menu entry runs something else"
  grep -qx "Icon=$id" "$entry" || fail "the menu entry names another icon"
  grep -qx "StartupWMClass=$id" "$entry" || fail "the menu entry expects another window class"
  desktop-file-validate "$entry"
  appstreamcli validate --no-net --strict "$share/metainfo/$id.metainfo.xml" >/dev/null
  appstreamcli validate-tree --no-net "$root$prefix" >/dev/null
  # The manual page is the help: an option the help has is in the page.
  zcat "$share/man/man6/slapduel.6.gz" | grep -q -- '\\-\\-verbose' || fail "the manual page is not the help"
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
check_tree "" "$work/prefix"
version="$("$work/prefix/games/slapduel" --version)" || fail "the installed game does not start"
version="${version#slapduel }"

# The metainfo's newest release is the changelog's, and each screenshot it names is one the
# screenshot script takes, kept for the home page in docs/screenshots/.
metainfo="$work/prefix/share/metainfo/$id.metainfo.xml"
grep -q "<release version=\"$version\" date=\"$(date -u -d "$(sed -n 's/^ -- .*>  //p' "$source/packaging/changelog" | head -1)" +%Y-%m-%d)\">" \
  "$metainfo" || fail "the metainfo's release is not the changelog's $version"
shots="$(sed -n 's#.*/screenshots/\([a-z]*\)\.png</image>#\1#p' "$metainfo")"
[ -n "$shots" ] || fail "the metainfo shows no screenshot"
for shot in $shots; do
  [ -e "$source/docs/screenshots/$shot.png" ] || fail "docs/screenshots/$shot.png is not there"
  grep -q "^    $shot " "$source/tests/hosts/desktop/game_screenshots.sh" || fail "the screenshot script takes no $shot"
done

[ "$(dpkg-deb -f "$deb" Package)" = slapduel ] || fail "the package is not named slapduel"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in games"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not the game's"
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libglfw3 libopenal1 libgles2 libstdc++6; do
  [[ "$depends" == *"$lib"* ]] || fail "the package does not depend on $lib: $depends"
done
dpkg-deb -x "$deb" "$work/root"
check_tree "$work/root" /usr
readelf -S "$work/root/usr/games/slapduel" | grep -q '\.symtab' && fail "the packaged game is not stripped"
echo "install_test: the install and $(basename "$deb") are whole and valid"
