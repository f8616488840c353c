#!/usr/bin/env bash
# The balance tool's memory at two run sizes, and its report's on the larger file:
#
#   bench/balance_memory.sh [BUILD_DIR] [SMALL] [LARGE] [JOBS]
#
# plays SMALL and LARGE careers in all (default 10,000 and 100,000: 25 skill and policy
# groups, 30 levels) and prints the peak resident memory of the tool's own process (its
# workers each hold one career), then the report's peak on the larger run's CSV.
set -euo pipefail
build=${1:-build}
small=${2:-10000}
large=${3:-100000}
jobs=${4:-$(nproc)}
bin=$build/bin/slapduel-balance
[[ -x $bin ]] || { echo "balance_memory.sh: no $bin; build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

peak() {  # peak OUT CAREERS: the parent's VmHWM, sampled until it ends
    "$bin" --careers $(($2 / 25)) --jobs "$jobs" --out "$1" 2>"$1.err" &
    local pid=$! hwm=0 now
    while kill -0 "$pid" 2>/dev/null; do
        now=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
        ((now > hwm)) && hwm=$now
        sleep 0.2
    done
    wait "$pid"
    echo "$hwm"
}

a=$(peak "$work/small" "$small")
b=$(peak "$work/large" "$large")
rows=$(($(wc -l <"$work/large/matches.csv") - 1))
printf '%-52s %10s\n' "careers $small, tool process peak (MB)" "$(awk "BEGIN {print $a / 1024}")"
printf '%-52s %10s\n' "careers $large, tool process peak (MB)" "$(awk "BEGIN {print $b / 1024}")"
printf '%-52s %10s\n' "rows in the larger CSV" "$rows"
if /usr/bin/python3 -c 'import matplotlib' 2>/dev/null; then
    /usr/bin/time -f '%M %e' -o "$work/report.time" /usr/bin/python3 "$(dirname "$0")/../tools/balance_report.py" \
        "$work/large/matches.csv" "$work/report"
    read -r kb secs <"$work/report.time"
    printf '%-52s %10s\n' "report on it, peak (MB)" "$(awk "BEGIN {print $kb / 1024}")"
    printf '%-52s %10s\n' "report on it, seconds" "$secs"
fi
