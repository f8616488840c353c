#!/usr/bin/env bash
# Game logic as WebAssembly against the same logic built natively: bench/match_logic.cpp
# compiled both ways, run in turns (native, then wasm under node), and the ratio of their
# milliseconds a frame, median of the rounds. Exits 1 above the target of 1.3.
#   bench/web_logic_speed.sh [--rounds N] [--matches M] [--warmup W] [--native DIR] [--web DIR]
# --warmup: matches played first and not counted, on both sides (default 3). The engine
# optimises a function only once it has run a while: code run once a match (building the
# scene) is still on its quick first compilation after a few matches, and a long session
# plays it optimised.
# Builds the two match_logic targets in already configured build folders (default
# build/ and build-web/: scripts/build.sh and scripts/web-build.sh configure them).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
rounds=5 matches=30 warmup=3 native="$here/build" web="$here/build-web"
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds="$2"; shift 2 ;;
    --matches) matches="$2"; shift 2 ;;
    --warmup) warmup="$2"; shift 2 ;;
    --native) native="$2"; shift 2 ;;
    --web) web="$2"; shift 2 ;;
    *) echo "usage: $0 [--rounds N] [--matches M] [--warmup W] [--native DIR] [--web DIR]" >&2; exit 2 ;;
  esac
done
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
cmake --build "$native" --target match_logic -j2 >/dev/null
cmake --build "$web" --target match_logic -j2 >/dev/null

ms_per_frame() { sed -n 's/.*"msPerFrame": \([0-9.]*\).*/\1/p'; }
native_runs=() wasm_runs=() ratios=()
for ((i = 0; i < rounds; i++)); do
  n=$("$native/bin/match_logic" --matches "$matches" --warmup "$warmup" | ms_per_frame)
  # Node 20's fetch cannot read the .wasm from a file path; without it node reads the file.
  w=$(node --no-experimental-fetch "$web/bench/match_logic.js" --matches "$matches" --warmup "$warmup" | ms_per_frame)
  native_runs+=("$n") wasm_runs+=("$w") ratios+=("$(awk -v w="$w" -v n="$n" 'BEGIN { print w / n }')")
done
median() { printf '%s\n' "$@" | sort -g | sed -n "$(( ($# + 1) / 2 ))p"; }
us() { awk -v ms="$1" 'BEGIN { printf "%.3f", ms * 1000 }'; }
printf 'native %s us a frame, wasm %s us a frame (median of %d rounds of %d matches after %d)\n' \
  "$(us "$(median "${native_runs[@]}")")" "$(us "$(median "${wasm_runs[@]}")")" "$rounds" "$matches" "$warmup"
ratio="$(median "${ratios[@]}")"
printf 'wasm / native: %.2f (target <= 1.3)\n' "$ratio"
awk -v r="$ratio" 'BEGIN { exit !(r <= 1.3) }'
