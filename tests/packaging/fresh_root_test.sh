#!/usr/bin/env bash
# The .deb on a machine that has nothing else: a fresh minimal root of this Debian release
# (made with mmdebstrap from the archive apt uses here), the package installed into it by
# apt with its own Depends and nothing recommended, and the game started there under a
# virtual display until its menu is drawn and saved. Skipped, saying why, only where such
# a root cannot be made (no mmdebstrap, not root, no archive to fetch from).
#   fresh_root_test.sh DEB CHECK_SCREENSHOTS_PY
set -euo pipefail
deb="$(realpath "$1")"
check_screenshots="$2"
skip() { echo "fresh_root_test: SKIPPED: $*"; exit 77; }
fail() { echo "fresh_root_test: $*" >&2; exit 1; }

command -v mmdebstrap >/dev/null || skip "no mmdebstrap to make a root with (bash scripts/deps.sh test installs it)"
[ "$(id -u)" -eq 0 ] || skip "making a root and starting a program in it takes root"
command -v xvfb-run >/dev/null || fail "no xvfb-run (bash scripts/deps.sh test installs xvfb)"
suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
[ -n "$suite" ] || skip "this machine's Debian release has no code name to make a root of"

work="$(mktemp -d /tmp/slapduel-root-XXXXXX)"
trap 'rm -rf "$work"' EXIT
root="$work/root"
started=$SECONDS

# Essential packages and apt, and the package lists kept for the install below.
if ! mmdebstrap --variant=apt --skip=cleanup/apt/lists "$suite" "$root" >"$work/mmdebstrap.log" 2>&1; then
    tail -n 5 "$work/mmdebstrap.log"
    skip "cannot make a fresh $suite root here (mmdebstrap's last lines above)"
fi
made=$((SECONDS - started))

cp "$deb" "$root/tmp/slapduel.deb"
[ -e /etc/resolv.conf ] && cp -L /etc/resolv.conf "$root/etc/resolv.conf"
if ! chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        /tmp/slapduel.deb >"$work/install.log" 2>&1; then
    tail -n 20 "$work/install.log" >&2
    fail "apt cannot install the package with its Depends"
fi
installed=$((SECONDS - started))

# A player's home, and the game in a window on a display of the host's: the X server's
# abstract socket is reached from inside the root as from outside.
mkdir -p "$root/home/player"
xvfb-run -a -s "-screen 0 1080x1920x24" bash -c '
    cp "$XAUTHORITY" "$0/tmp/xauthority"
    exec chroot "$0" env -i PATH=/usr/bin:/bin:/usr/games HOME=/home/player DISPLAY="$DISPLAY" \
        XAUTHORITY=/tmp/xauthority /usr/games/slapduel --screenshot /tmp/menu.png' "$root" \
    >"$work/stdout" 2>"$work/stderr" || {
    cat "$work/stderr" >&2
    fail "the installed game did not start and draw its menu"
}
python3 "$check_screenshots" "$root/tmp/menu.png" >/dev/null || fail "the menu it drew is blank"

# Its files are where the manual page says, and its log is not on stderr.
log="$root/home/player/.local/state/slapduel/slapduel.log"
[ -s "$root/home/player/.local/share/slapduel/settings.json" ] || fail "no settings in the data folder"
grep -q '^slapduel .* started at ' "$log" || fail "no log in the state folder"
while IFS= read -r line; do
    grep -qxF -- "$line" "$work/stderr" && fail "a log line reached stderr: $line"
done <"$log"
echo "fresh_root_test: the package installs into a fresh $suite root with its own Depends and draws the menu" \
     "(root ${made} s, install $((installed - made)) s, all $((SECONDS - started)) s)"
