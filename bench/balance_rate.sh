#!/usr/bin/env bash
# The balance tool's rate against the headless match bench, measured side by side in one run.
#
#   bench/balance_rate.sh [BUILD_DIR] [ROUNDS]
#
# Each round runs balance_bench (BM_HeadlessMatch/30, as match_bench plays it, and
# BM_BalanceCareer, careers as the tool plays them on one core), anim_bench's steady match
# frame (the game logic alone) and slapduel-balance itself with one worker; a change of
# load on the machine weighs on all of them alike. Prints the median of each figure and
# the ratios.
set -euo pipefail

build=${1:-build}
rounds=${2:-3}
bin=$build/bin
for b in balance_bench anim_bench slapduel-balance; do
    [[ -x $bin/$b ]] || { echo "balance_rate.sh: no $bin/$b; build first" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for ((r = 1; r <= rounds; ++r)); do
    echo "round $r of $rounds..." >&2
    "$bin/balance_bench" --benchmark_min_time=2 --benchmark_format=json >"$work/balance.$r.json" 2>/dev/null
    "$bin/anim_bench" --benchmark_filter=BM_SteadyMatchFrame --benchmark_format=json >"$work/anim.$r.json" 2>/dev/null
    "$bin/slapduel-balance" --careers 12 --levels 10 --skills 0.9 --policies any --jobs 1 --out "$work/tool" \
        2>"$work/tool.$r.txt"
done

python3 - "$work" "$rounds" <<'PY'
import json, re, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])

def counter(file, name, key):
    out = []
    for r in range(1, rounds + 1):
        for b in json.load(open(f"{work}/{file}.{r}.json"))["benchmarks"]:
            if b["name"] == name and key in b:
                out.append(b[key])
    return statistics.median(out)

def tool_rate():
    rates = []
    for r in range(1, rounds + 1):
        text = open(f"{work}/tool.{r}.txt").read()
        rates.append(float(re.findall(r"([0-9.]+) matches/s", text)[-1]))
    return statistics.median(rates)

bench = counter("balance", "BM_HeadlessMatch/30", "matches/s")
career = counter("balance", "BM_BalanceCareer", "matches/s")
tool = tool_rate()
bench_frame = 1e6 / counter("balance", "BM_HeadlessMatch/30", "frames/s")
career_frame = 1e6 / counter("balance", "BM_BalanceCareer", "frames/s")
logic_frame = counter("anim", "BM_SteadyMatchFrame", "us/frame")
rows = [
    ("match bench, whole matches/s (1/30 s)", bench),
    ("balance careers, whole matches/s (1 core)", career),
    ("slapduel-balance --jobs 1, matches/s", tool),
    ("balance careers / match bench", career / bench),
    ("slapduel-balance / match bench", tool / bench),
    ("frames per match, match bench", counter("balance", "BM_HeadlessMatch/30", "frames/match")),
    ("frames per match, balance careers", counter("balance", "BM_BalanceCareer", "frames/match")),
    ("us per frame, match bench", bench_frame),
    ("us per frame, balance careers", career_frame),
    ("us per frame, game logic alone (steady match frame)", logic_frame),
    ("balance frame / game logic frame", career_frame / logic_frame),
]
for name, v in rows:
    print(f"{name:<54} {v:>10.3g}")
PY
