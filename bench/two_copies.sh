#!/usr/bin/env bash
# Two copies of the game on one settings file at once, round after round: each plays
# MATCHES matches of its career from the file it finds, and every coin a copy that ran to
# its end earned must be in the file afterwards. Prints the rounds, the copies refused
# (the file held by the other), and the coins lost.
#   bench/two_copies.sh [ROUNDS] [MATCHES]      (default 20 rounds of 10 matches)
# Builds nothing: build/bin/slapduel-headless must exist.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${SLAPDUEL_HEADLESS:-$here/build/bin/slapduel-headless}"
rounds="${1:-20}"
matches="${2:-10}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

script="$work/play.script"
for ((m = 0; m < matches; m++)); do
  printf 'until shown mainPanel 10\npress openCareer\npress resumeCareer\nuntil scene 1 5\nautoplay 1.0\n'
  printf 'until shown goHome 8\nwait 3\npress goHome\nuntil scene 0 3\n'
done > "$script"

# A copy's earnings from its trace: 100 coins a level number for a win, 50 for a loss.
earned() {
  node -e '
    const lines = require("fs").readFileSync(process.argv[1], "utf8").split("\n").filter(Boolean);
    let level = 0, coins = 0;
    for (const l of lines) {
      const e = JSON.parse(l);
      if (e.kind !== "analytics") continue;
      const m = /^career_level_(\d+)_reached$/.exec(e.event);
      if (m) level = Number(m[1]);
      if (e.event === "level_complete") coins += 100 * level;
      if (e.event === "level_failed") coins += 50 * level;
    }
    console.log(coins);' "$1"
}

refused=0 ran=0 lost=0 earnedAll=0
for ((r = 1; r <= rounds; r++)); do
  dir="$work/round$r"
  mkdir -p "$dir"
  echo '{"version":1,"ints":{"character":1},"reals":{}}' > "$dir/settings.json"
  pids=()
  for copy in a b; do
    "$bin" --script "$script" --settings "$dir/settings.json" --seed "$r$([ $copy = a ] && echo 1 || echo 2)" --trace "$dir/$copy.ndjson" \
      >/dev/null 2>"$dir/$copy.err" &
    pids+=($!)
  done
  total=0
  for i in 0 1; do
    copy=$([ $i = 0 ] && echo a || echo b)
    code=0
    wait "${pids[$i]}" || code=$?
    if [ $code = 0 ]; then
      ran=$((ran + 1))
      total=$((total + $(earned "$dir/$copy.ndjson")))
    elif [ $code = 2 ] && grep -q "in use by another copy" "$dir/$copy.err"; then
      refused=$((refused + 1))
    else
      echo "round $r copy $copy: exit $code: $(cat "$dir/$copy.err")" >&2
      exit 1
    fi
  done
  stored=$(node -e 'const s=JSON.parse(require("fs").readFileSync(process.argv[1],"utf8"));console.log(s.ints.coins||0)' "$dir/settings.json")
  earnedAll=$((earnedAll + total))
  lost=$((lost + total - stored))
done
echo "two copies on one settings file: $rounds rounds of $matches matches each; $ran copies ran, $refused refused (the file in use); $earnedAll coins earned by the copies that ran, $lost lost"
[ "$lost" = 0 ]
