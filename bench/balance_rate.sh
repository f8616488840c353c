#!/usr/bin/env bash
# The balance tool's rate against the headless match bench, measured side by side in one run.
#
#   bench/balance_rate.sh [BUILD_DIR] [ROUNDS] [profile]
#   BEFORE=OLDER_BUILD_DIR bench/balance_rate.sh [BUILD_DIR] [ROUNDS]
#
# With BEFORE, each round also runs that build's slapduel-balance on the same careers
# (the aiming player, which both builds have) and prints the rates' ratio, and whether the
# two CSVs' first fourteen columns are the same byte for byte.
#
# Each round runs balance_bench (BM_HeadlessMatch/30, as match_bench plays it, and
# BM_BalanceCareer, careers as the tool plays them on one core), anim_bench's steady match
# frame (the game logic of a match frame alone) and slapduel-balance itself with one
# worker; a change of load on the machine weighs on all of them alike. Prints the median of
# each figure and the ratios. With `profile`, also plays two careers under callgrind and
# prints where their instructions go: the world's frame (the game logic), its animation
# pass, and everything else (the driver, the player model, the CSV).
set -euo pipefail

build=${1:-build}
rounds=${2:-3}
profile=${3:-}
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
    if [[ -n ${BEFORE:-} ]]; then
        "$bin/slapduel-balance" --careers 12 --levels 10 --skills 0.9 --policies any --jobs 1 --player aim \
            --out "$work/aim" 2>"$work/aim.$r.txt"
        "$BEFORE/bin/slapduel-balance" --careers 12 --levels 10 --skills 0.9 --policies any --jobs 1 \
            --out "$work/before" 2>"$work/before.$r.txt"
    fi
done
if [[ -n ${BEFORE:-} ]]; then
    if cut -d, -f1-14 "$work/aim/matches.csv" | cmp -s - <(cut -d, -f1-14 "$work/before/matches.csv"); then
        echo "CSV, first 14 columns, against $BEFORE: the same byte for byte"
    else
        echo "CSV, first 14 columns, against $BEFORE: DIFFERENT"
    fi
fi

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

def tool_rate(name="tool"):
    rates = []
    for r in range(1, rounds + 1):
        try:
            text = open(f"{work}/{name}.{r}.txt").read()
        except OSError:
            return None
        rates.append(float(re.findall(r"([0-9.]+) matches/s", text)[-1]))
    return statistics.median(rates), min(rates), max(rates)

bench = counter("balance", "BM_HeadlessMatch/30", "matches/s")
career = counter("balance", "BM_BalanceCareer/timed:1", "matches/s")
aim_career = counter("balance", "BM_BalanceCareer/timed:0", "matches/s")
tool = tool_rate()[0]
bench_frame = 1e6 / counter("balance", "BM_HeadlessMatch/30", "frames/s")
career_frame = 1e6 / counter("balance", "BM_BalanceCareer/timed:1", "frames/s")
logic_frame = counter("anim", "BM_SteadyMatchFrame", "us/frame")
rows = [
    ("match bench, whole matches/s (1/30 s)", bench),
    ("balance careers, whole matches/s (1 core)", career),
    ("  the same with the aiming player", aim_career),
    ("slapduel-balance --jobs 1, matches/s", tool),
    ("balance careers / match bench", career / bench),
    ("slapduel-balance / match bench", tool / bench),
    ("frames per match, match bench", counter("balance", "BM_HeadlessMatch/30", "frames/match")),
    ("frames per match, balance careers", counter("balance", "BM_BalanceCareer/timed:1", "frames/match")),
    ("us per frame, match bench", bench_frame),
    ("us per frame, balance careers", career_frame),
    ("us per frame, a steady match frame (game logic only)", logic_frame),
    ("balance frame / steady match frame", career_frame / logic_frame),
]
after, before = tool_rate("aim"), tool_rate("before")
if after and before:
    rows += [
        ("slapduel-balance --player aim, matches/s (1 core)", after[0]),
        ("  the build before, matches/s (1 core)", before[0]),
        ("  after / before", after[0] / before[0]),
    ]
for name, v in rows:
    print(f"{name:<54} {v:>10.3g}")
if after and before:
    print(f"{'  spread of the rounds, after':<54} {after[1]:.0f} to {after[2]:.0f}")
    print(f"{'  spread of the rounds, before':<54} {before[1]:.0f} to {before[2]:.0f}")
PY

[[ $profile == profile ]] || exit 0
command -v valgrind >/dev/null || { echo "balance_rate.sh: profile needs valgrind" >&2; exit 2; }
echo "profiling two careers under callgrind..." >&2
valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$bin/slapduel-balance" --careers 2 --levels 10 \
    --skills 0.9 --policies any --jobs 1 --out "$work/profiled" >/dev/null 2>&1
callgrind_annotate --inclusive=yes "$work/callgrind.out" >"$work/callgrind.txt" 2>/dev/null
python3 - "$work/callgrind.txt" <<'PY'
import re, sys
frame = "sd::World::frame(float)"
names = {frame: "the world's frame (the game logic)",
         "sd::World::runAnimation()": "  of which the animation pass",
         "sd::Animator::evaluate(sd::SceneObject&, float)": "  of which the animators"}
total, parts = None, {}
for line in open(sys.argv[1]):
    m = re.match(r"\s*([0-9,]+) \(\s*[0-9.]+%\)\s+(\S.*)", line)
    if not m:
        continue
    n, what = int(m.group(1).replace(",", "")), m.group(2).split(" [")[0]
    if what.startswith("PROGRAM TOTALS"):
        total = n
    for key in names:
        if what.endswith(":" + key):
            parts[key] = max(parts.get(key, 0), n)
for key, label in names.items():
    print(f"{label + ', share of instructions':<54} {100 * parts.get(key, 0) / total:>9.1f} %")
print(f"{'everything else (driver, player model, CSV)':<54} {100 * (total - parts.get(frame, 0)) / total:>9.1f} %")
PY
