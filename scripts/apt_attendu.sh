# Sourced: apt-get that waits while another program holds the package
# manager's lock (an automatic update, an install in another terminal), as
# apt's own lock timeout would, which apt-get update does not honour.
# apt_attendu COMMAND ARGS...: runs COMMAND (apt-get, or sudo apt-get) with
# ARGS; waits up to $IMPEDANCES_ATTENTE_APT seconds (600 unless set).
apt_attendu() {
    local attente=${IMPEDANCES_ATTENTE_APT:-600}
    local debut=$SECONDS erreurs rc annonce=""
    erreurs=$(mktemp)
    while true; do
        rc=0
        "$@" 2>"$erreurs" || rc=$?
        if [[ $rc -eq 0 ]] || ! grep -q 'Could not get lock' "$erreurs"; then
            cat "$erreurs" >&2
            rm -f "$erreurs"
            return "$rc"
        fi
        # "It is held by process 1234 (unattended-upgr)", where apt can tell.
        local qui
        qui=$(grep -o 'held by process [0-9]* ([^)]*)' "$erreurs" | head -n 1 | sed 's/held by //')
        qui=${qui:-another program}
        if ((SECONDS - debut >= attente)); then
            cat "$erreurs" >&2
            rm -f "$erreurs"
            echo "FAILED: the package manager has been locked by $qui for ${attente} s." >&2
            echo "Let it finish (an automatic update may take several minutes), then run this again." >&2
            return 1
        fi
        if [[ $annonce != "$qui" ]]; then
            echo "Waiting for the package manager, locked by $qui (up to ${attente} s)..." >&2
            annonce=$qui
        fi
        sleep 2
    done
}
