#!/usr/bin/env bash
# A sweep as a Slurm job array: task K of N plays the K-th share of the careers into a
# folder of its own. Submit it, then merge the shares into one report:
#
#   sbatch --array=1-8 docs/balance/slurm_sweep.sh OUT [slapduel-balance options...]
#   cat OUT/shard-{1..8}/matches.csv > OUT/matches.csv          # the one-machine file
#   tools/balance_report.py OUT/shard-{1..8}/matches.csv OUT    # or the report from the shares
#
#SBATCH --job-name=slapduel-balance
#SBATCH --cpus-per-task=1
set -euo pipefail
out=$1
shift
k=${SLURM_ARRAY_TASK_ID:?submit with sbatch --array=1-N}
n=${SLURM_ARRAY_TASK_COUNT:?submit with sbatch --array=1-N}
bin=${SLAPDUEL_BALANCE:-build/bin/slapduel-balance}
exec "$bin" "$@" --shard "$k/$n" --jobs "${SLURM_CPUS_PER_TASK:-1}" --out "$out/shard-$k"
