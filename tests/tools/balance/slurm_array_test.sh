#!/usr/bin/env bash
# A sweep as a Slurm job array on a one-node Slurm started here (munged, slurmctld and
# slurmd on this machine, with state and spool of the test's own): the shares' files,
# one after the other, are the one-machine file, and the report reads the shares.
#
#   slurm_array_test.sh BALANCE_BIN REPO_DIR
#
# Exit 0 passed, 1 failed, 77 skipped (Slurm is not installed or cannot start here).
set -euo pipefail
bin=$1
repo=$2
skip() { echo "SKIPPED: $*" >&2; exit 77; }
for tool in munged mungekey slurmctld slurmd sbatch sinfo; do
    command -v "$tool" >/dev/null || skip "no $tool (Debian's slurm-wlm and munge; scripts/deps.sh test installs them)"
done
[[ $(id -u) == 0 ]] || skip "a one-node Slurm here runs as root"
id munge >/dev/null 2>&1 || skip "no munge user"

t=$(mktemp -d /tmp/slapduel-slurm.XXXXXX)
chmod 755 "$t"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${pids[@]}"; do
        for _ in $(seq 50); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
    done
    rm -rf "$t"
}
trap cleanup EXIT
logs() { for f in "$t"/*.log; do echo "== $f" >&2; tail -20 "$f" >&2; done; }

# Two free ports on the loopback.
read -r ctld_port node_port < <(/usr/bin/python3 -c '
import socket
s = [socket.socket() for _ in range(2)]
for x in s: x.bind(("127.0.0.1", 0))
print(*[x.getsockname()[1] for x in s])')
host=$(hostname -s)

mkdir -p "$t/munge" "$t/state" "$t/spool" "$t/out"
chown munge: "$t/munge"
mungekey -c -k "$t/munge/munge.key" 2>/dev/null || skip "mungekey cannot make a key"
chown munge: "$t/munge/munge.key"
runuser -u munge -- munged --key-file="$t/munge/munge.key" --socket="$t/munge/munge.sock" \
    --pid-file="$t/munge/munged.pid" --log-file="$t/munge/munged.log" --seed-file="$t/munge/seed" ||
    skip "munged does not start: $(tail -1 "$t/munge/munged.log" 2>/dev/null)"
pids+=("$(cat "$t/munge/munged.pid")")

cpus=$(nproc)
cat >"$t/slurm.conf" <<CONF
ClusterName=slapduel
SlurmctldHost=$host(127.0.0.1)
SlurmUser=root
SlurmdUser=root
SlurmctldPort=$ctld_port
SlurmdPort=$node_port
AuthType=auth/munge
AuthInfo=socket=$t/munge/munge.sock
CredType=cred/munge
StateSaveLocation=$t/state
SlurmdSpoolDir=$t/spool
SlurmctldPidFile=$t/slurmctld.pid
SlurmdPidFile=$t/slurmd.pid
SlurmctldLogFile=$t/slurmctld.log
SlurmdLogFile=$t/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
ReturnToService=2
MpiDefault=none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
SlurmctldTimeout=30
SlurmdTimeout=30
NodeName=$host NodeAddr=127.0.0.1 CPUs=$cpus State=UNKNOWN
PartitionName=lab Nodes=$host Default=YES MaxTime=INFINITE State=UP
CONF
export SLURM_CONF=$t/slurm.conf
slurmctld -f "$t/slurm.conf" || { logs; skip "slurmctld does not start"; }
for _ in $(seq 50); do [[ -s $t/slurmctld.pid ]] && break; sleep 0.1; done
pids+=("$(cat "$t/slurmctld.pid")")
slurmd -f "$t/slurm.conf" || { logs; skip "slurmd does not start"; }
for _ in $(seq 50); do [[ -s $t/slurmd.pid ]] && break; sleep 0.1; done
pids+=("$(cat "$t/slurmd.pid")")
for _ in $(seq 150); do
    state=$(sinfo -h -n "$host" -o %T 2>/dev/null || true)
    [[ $state == idle* ]] && break
    sleep 0.2
done
[[ $state == idle* ]] || { logs; skip "the node did not come up (state '${state}')"; }

# A small sweep: two points, eight careers each, in three shares.
args=(--careers 2 --levels 3 --skills 0.6,1 --policies health,any --retries 1 --seed 4
      --sweep pricePerPurchase=50,100)
cd "$repo"
job=$(SLAPDUEL_BALANCE=$bin sbatch --parsable --array=1-3 --output="$t/out/task-%a.log" \
    docs/balance/slurm_sweep.sh "$t/array" "${args[@]}") || { logs; echo "FAILED: sbatch refused the array" >&2; exit 1; }
# Its tasks leave the queue as they end; sbatch --wait would poll every few seconds.
for _ in $(seq 600); do
    [[ -z $(squeue -h -j "${job%%;*}" -o %i 2>/dev/null) ]] && break
    sleep 0.1
done
for k in 1 2 3; do
    [[ -s $t/array/shard-$k/matches.json ]] && grep -q 'wrote' "$t/out/task-$k.log" 2>/dev/null ||
        { cat "$t"/out/*.log >&2; logs; echo "FAILED: task $k of the job array did not write its share" >&2; exit 1; }
done
"$bin" "${args[@]}" --jobs 2 --out "$t/one" 2>/dev/null
if ! cat "$t"/array/shard-{1,2,3}/matches.csv | cmp -s - "$t/one/matches.csv"; then
    echo "FAILED: the three shares' files are not the one-machine file" >&2
    exit 1
fi
if [[ -x /usr/bin/python3 ]] && /usr/bin/python3 -c 'import matplotlib' 2>/dev/null; then
    /usr/bin/python3 "$repo/tools/balance_report.py" "$t"/array/shard-{1,2,3}/matches.csv "$t/report" ||
        { echo "FAILED: the report does not read the shares" >&2; exit 1; }
    grep -q 'pricePerPurchase=100' "$t/report/report.html" || { echo "FAILED: no sweep point on the page" >&2; exit 1; }
fi
echo "1 passed, 0 failed"
