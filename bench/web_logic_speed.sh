#!/usr/bin/env bash
# Game logic as WebAssembly against the same logic built natively: bench/match_logic.cpp
# compiled both ways, run in turns (native, then wasm under node), each run a fresh process
# playing a player's warm-up: one match, then ten. Two ratios of milliseconds a frame, each
# the median of the rounds with their range:
#   cold: the first match, on code the engine has only just compiled (a player's first match);
#   warm: the ten after it.
# Exits 1 above the targets (1.3 cold, 1.15 warm).
#   bench/web_logic_speed.sh [--rounds N] [--matches M] [--warmup W] [--native DIR] [--web DIR]
# --warmup: matches played first and not counted in the warm figure (default 1; the cold
# figure is always the first match). Builds the two match_logic targets in already
# configured build folders (default build/ and build-web/: scripts/build.sh and
# scripts/web-build.sh configure them).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
rounds=7 matches=10 warmup=1 native="$here/build" web="$here/build-web"
cold_target=1.3 warm_target=1.15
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

field() { sed -n "s/.*\"$1\": \\([0-9.]*\\).*/\\1/p"; }
ratio() { awk -v w="$1" -v n="$2" 'BEGIN { print w / n }'; }
native_warm=() wasm_warm=() native_cold=() wasm_cold=() warm=() cold=()
for ((i = 0; i < rounds; i++)); do
  n=$("$native/bin/match_logic" --matches "$matches" --warmup "$warmup")
  # Node 20's fetch cannot read the .wasm from a file path; without it node reads the file.
  w=$(node --no-experimental-fetch "$web/bench/match_logic.js" --matches "$matches" --warmup "$warmup")
  native_warm+=("$(echo "$n" | field msPerFrame)") wasm_warm+=("$(echo "$w" | field msPerFrame)")
  native_cold+=("$(echo "$n" | field coldMsPerFrame)") wasm_cold+=("$(echo "$w" | field coldMsPerFrame)")
  warm+=("$(ratio "${wasm_warm[-1]}" "${native_warm[-1]}")")
  cold+=("$(ratio "${wasm_cold[-1]}" "${native_cold[-1]}")")
done
median() { printf '%s\n' "$@" | sort -g | sed -n "$(( ($# + 1) / 2 ))p"; }
spread() { printf '%s\n' "$@" | sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%.2f-%.2f", lo, hi }'; }
us() { awk -v ms="$1" 'BEGIN { printf "%.3f", ms * 1000 }'; }
printf 'cold (the first match): native %s us a frame, wasm %s us a frame\n' \
  "$(us "$(median "${native_cold[@]}")")" "$(us "$(median "${wasm_cold[@]}")")"
printf 'warm (%d matches after %d): native %s us a frame, wasm %s us a frame\n' "$matches" "$warmup" \
  "$(us "$(median "${native_warm[@]}")")" "$(us "$(median "${wasm_warm[@]}")")"
cold_ratio="$(median "${cold[@]}")" warm_ratio="$(median "${warm[@]}")"
printf 'wasm / native, median of %d rounds (range): cold %.2f (%s, target <= %s), warm %.2f (%s, target <= %s)\n' \
  "$rounds" "$cold_ratio" "$(spread "${cold[@]}")" "$cold_target" "$warm_ratio" "$(spread "${warm[@]}")" "$warm_target"
awk -v c="$cold_ratio" -v w="$warm_ratio" -v ct="$cold_target" -v wt="$warm_target" 'BEGIN { exit !(c <= ct && w <= wt) }'
