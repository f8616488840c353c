#!/usr/bin/env bash
# Plays moments of the game in a real window under a virtual display (the menu, the toss
# panel, the meter, a slap landing, a purchase on the upgrade panel and just after it
# closes, the level-complete, championship-won and level-failed panels, a claimed bonus),
# saves a screenshot of each and checks that none is blank, that they differ from one
# another, and that the player sees what the rules compute: the effects of the panels'
# buttons over the panels, the count and the offer on both winning cards.
#   game_screenshots.sh path/to/slapduel OUTDIR
set -euo pipefail
bin="$1"
out="$2"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

menu='until shown mainPanel 10'
career="$menu
press openCareer
press resumeCareer"
first="$career
until shown characterselectionPanel 5
press chooseCharacters
until scene 1 10"
upgrade="$career
until scene 1 10
until shown tossPanel 15
press clickonplayMatch
until shown upgradeButton 5
press onupgradebuttonClick
until shown upgradePanel 1
press upgradeplayerHealth"
won='autoplay 1.0
until shown levelcompletePanel 12
wait 1.5'

# name, stored settings to start from (none: a first run), script
scenarios=(
    menu '' "$menu
frames 30"
    toss '' "$first
until shown tossPanel 15
frames 20"
    meter '' "$first
until shown tossPanel 15
press clickonplayMatch
until ready 20
wait 0.5"
    slap '' "$first
until shown tossPanel 15
press clickonplayMatch
until ready 20
until marker<=40 6
tap
wait 0.75"
    purchase '"character":1,"level":3,"coins":500' "$upgrade
frames 10"
    purchaseclosed '"character":1,"level":3,"coins":500' "$upgrade
press oncloseupgradebuttonClick
frames 8"
    levelcomplete '' "$first
$won"
    champion '"character":1,"levelchampionship":10' "$menu
press openchampionshipPanel
press resumeChampionship
until scene 1 10
autoplay 1.0
until shown youwinchampionshipPanel 12
wait 1.5"
    levelfail '"character":1,"level":3' "$career
until scene 1 10
autoplay 0.0
until shown levelfailPanel 12
wait 1.5"
    claim '' "$first
$won
wait 1.5
until shown callrewardedAds 1
press callrewardedAds
until shown adSkip 2
wait 5.2
press adClose
until shown claimrReward 2
press claimrReward
frames 12"
)

shots=()
for ((i = 0; i < ${#scenarios[@]}; i += 3)); do
    name="${scenarios[i]}"
    printf '%s\n' "${scenarios[i + 2]}" > "$work/$name.script"
    rm -f "$work/$name.json"
    if [ -n "${scenarios[i + 1]}" ]; then
        printf '{"version": 1, "ints": {%s}, "reals": {}}\n' "${scenarios[i + 1]}" > "$work/$name.json"
    fi
    if ! xvfb-run -a -s "-screen 0 1080x1920x24" "$bin" --seed 3 --settings "$work/$name.json" \
        --script "$work/$name.script" --trace "$work/$name.trace" --screenshot "$out/$name.png"; then
        echo "FAIL: the $name script did not run cleanly:" >&2
        grep '"error"' "$work/$name.trace" >&2 || true
        exit 1
    fi
    shots+=("$out/$name.png")
done

# Regions are fractions of the 540 x 960 window, which is the 1080 x 1920 reference frame.
above_card='0.30 0.02 0.70 0.16'   # above the upgrade card, where a purchase pops
stars='0.30 0.25 0.70 0.40'        # the result card's stars, where a claimed bonus pops
count='0.25 0.44 0.75 0.50'        # the winning cards' coin count
offer='0.25 0.55 0.75 0.61'        # and their watch-ad button
d="$out"
python3 "$(dirname "$0")/check_screenshots.py" --differ "${shots[@]}" \
    --colour "$d/purchase.png" $above_card 80e08c 30 0.02 \
    --colour "$d/purchaseclosed.png" $above_card 80e08c 30 0.02 \
    --colour "$d/meter.png" $above_card 80e08c 30 -0.001 \
    --colour "$d/claim.png" $stars ffe27f 30 0.02 \
    --colour "$d/levelcomplete.png" $stars ffe27f 30 -0.001 \
    --colour "$d/champion.png" $offer 8a4fff 40 0.3 \
    --same "$d/levelcomplete.png" "$d/champion.png" $count 0.02 \
    --same "$d/levelcomplete.png" "$d/champion.png" $offer 0.02
