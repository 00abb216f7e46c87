# Sourced by the end-to-end tests: an X server of their own. It picks a free
# display and writes its number once it takes connections (-displayfd), so
# that no test connects to a server another test is ending.
# demarrer_xvfb LOG: starts it, sets DISPLAY, and leaves its pid in $xvfb.
demarrer_xvfb() {
    local numero
    numero=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$numero" >"$1" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do [[ -s $numero ]] && break; sleep 0.1; done
    [[ -s $numero ]] || { rm -f "$numero"; echo "FAILED: Xvfb did not start"; exit 1; }
    export DISPLAY=":$(cat "$numero")"
    rm -f "$numero"
}
