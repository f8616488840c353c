#!/usr/bin/env bash
# The runtime's speed figures before and after a change, measured side by side in one run.
#
#   bench/before_after.sh BASE [ROUNDS]
#
# Builds the benchmarks of revision BASE (with today's benchmark sources, so both sides run
# the same measurement) in a temporary folder, builds those of the working tree in
# build-bench/, then runs the two in turn ROUNDS times (default 3): a change of load on the
# machine weighs on both alike. Prints the median of each figure and after / before.
set -euo pipefail

base=${1:?usage: bench/before_after.sh BASE [ROUNDS]}
rounds=${2:-3}
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-2}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

benches=(match_bench anim_bench runtime_bench)
configure() {
    cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSLAPDUEL_TESTS=OFF -DSLAPDUEL_DESKTOP=OFF \
        -DSLAPDUEL_WERROR=OFF >/dev/null
    cmake --build "$2" -j "$jobs" --target "${benches[@]}" >/dev/null
}

echo "building $base and the working tree..." >&2
mkdir -p "$work/base"
git -C "$root" archive "$base" | tar -x -C "$work/base"
cp "$root"/bench/*_bench.cpp "$root"/bench/*.h "$work/base/bench/"
configure "$work/base" "$work/base/build"
configure "$root" "$root/build-bench"

# name of the benchmark run : counter
figures=(
    "match_bench BM_HeadlessMatch/30 matches/s"
    "match_bench BM_HeadlessMatch/60 matches/s"
    "anim_bench BM_SteadyMatchFrame us/frame"
    "anim_bench BM_SteadyMatchFrame allocs/frame"
    "anim_bench BM_MatchFrames us/frame"
    "anim_bench BM_MatchFrames allocs/frame"
    "anim_bench BM_FighterEvaluate allocs/eval"
    "runtime_bench BM_FrameLoopScaling ns/object@1k"
    "runtime_bench BM_FrameLoopScaling ns/object@10k"
    "runtime_bench BM_FrameLoopScaling 10k/1k"
)
filter='BM_HeadlessMatch|BM_SteadyMatchFrame|BM_MatchFrames|BM_FighterEvaluate|BM_FrameLoopScaling'

for ((r = 1; r <= rounds; ++r)); do
    echo "round $r of $rounds..." >&2
    for side in base after; do
        dir=$work/base/build/bin
        [[ $side == after ]] && dir=$root/build-bench/bin
        for b in "${benches[@]}"; do
            "$dir/$b" --benchmark_filter="$filter" --benchmark_min_time=1 --benchmark_format=json \
                >"$work/$side.$b.$r.json" 2>/dev/null
        done
    done
done

python3 - "$work" "$rounds" "$base" "${figures[@]}" <<'EOF'
import json, statistics, sys
work, rounds, base, figures = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]

def values(side, bench, run, counter):
    out = []
    for r in range(1, rounds + 1):
        with open(f"{work}/{side}.{bench}.{r}.json") as f:
            for b in json.load(f)["benchmarks"]:
                if b["name"] == run and counter in b:
                    out.append(b[counter])
    return out

print(f"{'figure':<52} {'before (' + base[:10] + ')':>18} {'after':>12} {'after/before':>13}")
for line in figures:
    bench, run, counter = line.split()
    before, after = values("base", bench, run, counter), values("after", bench, run, counter)
    if not before or not after:
        print(f"{run + ' ' + counter:<52} {'(missing)':>18}")
        continue
    b, a = statistics.median(before), statistics.median(after)
    ratio = f"{a / b:.3f}" if b else "-"
    print(f"{run + ' ' + counter:<52} {b:>18.4g} {a:>12.4g} {ratio:>13}")
EOF
