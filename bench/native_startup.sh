#!/usr/bin/env bash
# The window's start against a GLFW hello window (bench/native_hello.cpp) under one Xvfb:
# the time from starting the process to its first frame on screen, and its resident memory
# after a second of frames, for the game (`slapduel --startup-report`, fresh settings each
# run) and the hello window in turns. The game starts twice a run: with the cache folder
# the runs before it left (as a player's every start after the first), and with an empty
# one (a first start on a machine: the GL driver compiles every shader anew); the target
# is on the former. Medians of the runs with their ranges, and the ratios.
# Exits 1 when the game's first frame is over 1.2 times the hello window's or its memory
# over 1.25 times.
#   bench/native_startup.sh [--runs N] [--frames F] [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
runs=9 frames=60 build="$here/build"
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --frames) frames="$2"; shift 2 ;;
    *) build="$1"; shift ;;
  esac
done
cmake --build "$build" --target slapduel native_hello -j2 >/dev/null
exec xvfb-run -a -s "-screen 0 1080x1920x24" python3 - "$build/bin" "$runs" "$frames" <<'PY'
import json, os, statistics, subprocess, sys, tempfile, time

bin_dir, runs, frames = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
kept_cache = tempfile.mkdtemp(prefix="slapduel-startup-cache-")

def start(argv, env=None):
    # The clock the report's firstFrameAt is on (CLOCK_MONOTONIC).
    t0 = time.monotonic()
    out = subprocess.run(argv, check=True, capture_output=True, text=True, env=env).stdout
    r = json.loads([l for l in out.splitlines() if l.startswith("{")][-1])
    return (r["firstFrameAt"] - t0) * 1000.0, r["rssKb"] / 1024.0

def game(first_start):
    with tempfile.TemporaryDirectory() as d:
        # The cache folder (the driver's compiled shaders, the game's programs): a new empty
        # one for a first start on a machine, else the one the runs before left.
        cache = os.path.join(d, "cache") if first_start else kept_cache
        env = dict(os.environ, XDG_DATA_HOME=d, XDG_CACHE_HOME=cache)
        return start([f"{bin_dir}/slapduel", "--settings", f"{d}/settings.json", "--offline",
                      "--startup-report", str(frames)], env)

def hello():
    return start([f"{bin_dir}/native_hello", "--startup-report", str(frames)])

game(False); hello()  # unmeasured: the files into the page cache, the kept cache filled
later, first, h = [], [], []
jobs = [(lambda: game(False), later), (lambda: game(True), first), (hello, h)]
for i in range(runs):
    for k in range(len(jobs)):
        run, into = jobs[(i + k) % len(jobs)]
        into.append(run())

def summary(xs, k):
    v = [x[k] for x in xs]
    return statistics.median(v), min(v), max(v)

def paired(a, b):
    r = sorted(x[0] / y[0] for x, y in zip(a, b))
    return f"{r[0]:.2f}-{r[-1]:.2f}"

lf, ff, hf = summary(later, 0), summary(first, 0), summary(h, 0)
gr, hr = summary(later, 1), summary(h, 1)
print(f"first frame, median of {runs} (range): game {lf[0]:.1f} ms ({lf[1]:.1f}-{lf[2]:.1f}), "
      f"on a first start {ff[0]:.1f} ms ({ff[1]:.1f}-{ff[2]:.1f}); hello window {hf[0]:.1f} ms ({hf[1]:.1f}-{hf[2]:.1f})")
print(f"resident memory after {frames} frames: game {gr[0]:.1f} MB ({gr[1]:.1f}-{gr[2]:.1f}), "
      f"hello window {hr[0]:.1f} MB ({hr[1]:.1f}-{hr[2]:.1f})")
ratio, first_ratio, memory = lf[0] / hf[0], ff[0] / hf[0], gr[0] / hr[0]
print(f"game / hello window: first frame {ratio:.2f} (runs paired {paired(later, h)}, target <= 1.2), "
      f"on a first start {first_ratio:.2f} ({paired(first, h)}); memory {memory:.2f} (target <= 1.25)")
sys.exit(0 if ratio <= 1.2 and memory <= 1.25 else 1)
PY
