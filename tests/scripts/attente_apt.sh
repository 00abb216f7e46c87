#!/usr/bin/env bash
# The package manager's lock held by another program, as an automatic update
# holds it: apt_attendu waits, says for whom, and goes on once the lock is
# free; past its bound it fails and says why. The locks are the machine's
# own, held as apt and dpkg hold them (fcntl), against a read-only command.
set -euo pipefail

[[ $(id -u) -eq 0 ]] || { echo "skipped: the system's locks need root"; exit 77; }
command -v python3 >/dev/null || { echo "skipped: no python3"; exit 77; }
source "$(dirname "$0")/../../scripts/apt_attendu.sh"

echec() { echo "FAILED: $*"; exit 1; }
sortie=$(mktemp)
trap 'rm -f "$sortie"' EXIT

# tenir SECONDS: holds apt's and dpkg's locks that long, in the background.
tenir() {
    python3 -c '
import fcntl, sys, time
verrous = [open(p, "a") for p in ("/var/lib/dpkg/lock-frontend", "/var/lib/dpkg/lock", "/var/lib/apt/lists/lock")]
for v in verrous:
    fcntl.lockf(v, fcntl.LOCK_EX)
time.sleep(float(sys.argv[1]))
' "$1" &
    teneur=$!
    # Held before the test goes on.
    for _ in $(seq 50); do
        apt-get check >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    echec "the locks were never held"
}

# Free: at once, and silent.
debut=$SECONDS
apt_attendu apt-get check >"$sortie" 2>&1 || echec "apt-get check, lock free: $(cat "$sortie")"
grep -q Waiting "$sortie" && echec "waited for a free lock: $(cat "$sortie")"
((SECONDS - debut < 5)) || echec "slow with the lock free"

# Held 4 s, bound 60 s: waits once, naming the holder, then succeeds.
tenir 4
debut=$SECONDS
IMPEDANCES_ATTENTE_APT=60 apt_attendu apt-get check >"$sortie" 2>&1 || echec "did not go on: $(cat "$sortie")"
wait "$teneur"
(($(grep -c "Waiting for the package manager, locked by process $teneur (python3)" "$sortie") == 1)) ||
    echec "the wait was not said once, with its holder: $(cat "$sortie")"
((SECONDS - debut >= 2)) || echec "went on while the lock was held"

# Held past a bound of 3 s: fails after it, and says what to do.
tenir 30
debut=$SECONDS
rc=0
IMPEDANCES_ATTENTE_APT=3 apt_attendu apt-get check >"$sortie" 2>&1 || rc=$?
kill "$teneur"
wait "$teneur" 2>/dev/null || true
((rc != 0)) || echec "succeeded while the lock was held"
((SECONDS - debut >= 3 && SECONDS - debut < 20)) || echec "gave up after $((SECONDS - debut)) s, for a bound of 3 s"
grep -q "FAILED: the package manager has been locked by process $teneur (python3) for 3 s" "$sortie" ||
    echec "no clear message: $(cat "$sortie")"
echo "PASSED: the lock waited for, and a bound kept"
