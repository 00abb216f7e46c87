# Sourced by the end-to-end tests: an X server of their own, on a display
# number drawn at random among thousands, and taken once a client reaches it.
# A server ending removes its socket by name, and a new one given the same
# number at that moment (as -displayfd, counting from 0, gives it) lost its
# socket: a test then could not connect.
# demarrer_xvfb LOG: starts it, sets DISPLAY, and leaves its pid in $xvfb.
# XVFB_ECRAN gives another screen than 1280x1024x24.
demarrer_xvfb() {
    local numero
    for _ in $(seq 20); do
        numero=$((1000 + RANDOM % 30000))
        [[ -e /tmp/.X$numero-lock || -e /tmp/.X11-unix/X$numero ]] && continue
        # -noreset: the probe below is the server's first client, and a
        # server resets as its last client leaves, dropping whoever is
        # connecting then.
        Xvfb ":$numero" -screen 0 "${XVFB_ECRAN:-1280x1024x24}" -dpi 96 -nolisten tcp -noreset >"$1" 2>&1 &
        xvfb=$!
        for _ in $(seq 100); do
            if DISPLAY=":$numero" xdotool getdisplaygeometry >/dev/null 2>&1; then
                export DISPLAY=":$numero"
                return
            fi
            kill -0 "$xvfb" 2>/dev/null || break # that number was taken: another
            sleep 0.1
        done
        kill "$xvfb" 2>/dev/null || true
    done
    echo "FAILED: Xvfb did not start"
    cat "$1"
    exit 1
}
