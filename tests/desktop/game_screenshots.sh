#!/usr/bin/env bash
# Plays four moments of the game in a real window under a virtual display (the menu, the
# toss panel, a slap landing, the level-complete panel), saves a screenshot of each and
# checks that none is blank and that they differ from one another.
#   game_screenshots.sh path/to/slapduel OUTDIR
set -euo pipefail
bin="$1"
out="$2"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Every run starts from a fresh settings file: a first run.
start='until shown mainPanel 10
press openCareer
press resumeCareer
until shown characterselectionPanel 5
press chooseCharacters
until scene 1 10'

cat > "$work/menu.script" <<'S'
until shown mainPanel 10
frames 30
S
printf '%s\n%s\n' "$start" 'until shown tossPanel 15
frames 20' > "$work/toss.script"
printf '%s\n%s\n' "$start" 'until shown tossPanel 15
press clickonplayMatch
until ready 20
until marker<=40 6
tap
wait 0.75' > "$work/slap.script"
printf '%s\n%s\n' "$start" 'autoplay 1.0
until shown levelcompletePanel 12
wait 1.5' > "$work/levelcomplete.script"

shots=()
for name in menu toss slap levelcomplete; do
    rm -f "$work/$name.json"
    if ! xvfb-run -a -s "-screen 0 1080x1920x24" "$bin" --seed 3 --settings "$work/$name.json" \
        --script "$work/$name.script" --trace "$work/$name.trace" --screenshot "$out/$name.png"; then
        echo "FAIL: the $name script did not run cleanly:" >&2
        grep '"error"' "$work/$name.trace" >&2 || true
        exit 1
    fi
    shots+=("$out/$name.png")
done

python3 "$(dirname "$0")/check_screenshots.py" --differ "${shots[@]}"
