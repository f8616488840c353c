#!/usr/bin/env bash
# The menu, a match, the level-complete panel, the upgrade panel, the settings screen and
# the language chooser in every language the game speaks (and the pseudo-language), each
# taken in a real window under a virtual display: OUT_DIR/CODE-menu.png, CODE-match.png,
# CODE-result.png, CODE-upgrades.png, CODE-settings.png, CODE-languages.png.
#   bash scripts/language-screenshots.sh [BUILD_DIR] [OUT_DIR] [CODE...]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
out="${2:-$build/screenshots/languages}"
shift $(( $# > 2 ? 2 : $# ))
codes=("$@")
if [ ${#codes[@]} -eq 0 ]; then
    codes=(en es pt-BR fr de it tr pl ru uk id vi ja ko zh-Hans hi ar en-XA)
fi
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

play='until shown mainPanel 10
press openCareer
press resumeCareer
until scene 1 10
until shown tossPanel 15
press clickonplayMatch'
# name, stored settings to start from, script
scenarios=(
    menu '"character":1' 'until shown mainPanel 10
frames 30'
    match '"character":1,"level":4' "$play
until ready 20
until marker<=40 6
tap
wait 0.75"
    result '"character":1' "$play
autoplay 1.0
until shown levelcompletePanel 12
wait 1.5"
    upgrades '"character":1,"level":3,"coins":500' "$play
until shown upgradeButton 5
press onupgradebuttonClick
until shown upgradePanel 1
frames 10"
    settings '"character":1' 'until shown mainPanel 10
press openSettings
frames 10'
    languages '"character":1' 'until shown mainPanel 10
press openSettings
press chooseLanguage
frames 10'
)

for code in "${codes[@]}"; do
    lang=(--lang "$code")
    [ "$code" = en ] && lang=()
    for ((i = 0; i < ${#scenarios[@]}; i += 3)); do
        name="${scenarios[i]}"
        printf '%s\n' "${scenarios[i + 2]}" > "$work/$name.script"
        printf '{"version": 1, "ints": {%s}, "reals": {}}\n' "${scenarios[i + 1]}" > "$work/$name.json"
        if ! xvfb-run -a -s "-screen 0 1080x1920x24" "$build/bin/slapduel" --seed 3 "${lang[@]}" \
            --settings "$work/$name.json" --script "$work/$name.script" --trace "$work/$name.trace" \
            --screenshot "$out/$code-$name.png"; then
            echo "FAIL: $code $name did not run cleanly:" >&2
            grep '"error"' "$work/$name.trace" >&2 || true
            exit 1
        fi
        grep '"text":"language:' "$work/$name.trace" | sed "s/^/$code $name: /" || true
    done
done
echo "screenshots in $out"
