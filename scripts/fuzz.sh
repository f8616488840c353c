#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang under the address and undefined-behaviour
# sanitizers (build-fuzz/) and runs each for a given time, at most JOBS at once.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]      (default: 60 s each, every target)
# SLAPDUEL_FUZZ_JOBS caps the targets run side by side (default 4). Each target grows its
# corpus in build-fuzz/corpus/NAME (seeded from fuzz/corpus/NAME) and leaves any input that
# crashed it in build-fuzz/crashes/NAME/; the last lines say, per target, the executions,
# the coverage and the crashes. Exit 1 when any target crashed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh build fuzz
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(settings_file web_storage script command_lines)
jobs=${SLAPDUEL_FUZZ_JOBS:-4}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSLAPDUEL_FUZZ=ON \
    -DSLAPDUEL_SANITIZE=ON -DSLAPDUEL_DESKTOP=OFF -DSLAPDUEL_TESTS=OFF -DSLAPDUEL_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target $(printf 'fuzz_%s ' "${targets[@]}")

run() {  # run NAME
    local name=$1 corpus=build-fuzz/corpus/$1 crashes=build-fuzz/crashes/$1
    mkdir -p "$corpus" "$crashes"
    cp -n fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1 \
        build-fuzz/bin/fuzz_"$name" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$crashes"/ "$corpus" >build-fuzz/"$name".log 2>&1 || true
}

running=0
for t in "${targets[@]}"; do
    run "$t" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait

crashed=0
for t in "${targets[@]}"; do
    log=build-fuzz/$t.log
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    found=$(find build-fuzz/crashes/"$t" -type f | wc -l)
    [ "$found" -gt 0 ] && crashed=1
    printf '%-14s %12s executions  cov %-6s ft %-6s crashes %s\n' "$t" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$found"
done
exit $crashed
