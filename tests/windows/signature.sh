#!/usr/bin/env bash
# The Windows build packed again with a throwaway self-signed certificate,
# given as a maintainer gives theirs (a PKCS#12 file, its password in a file):
# the program, the uninstaller (taken from an install under Wine) and the
# installer must each carry a valid Authenticode signature by that
# certificate, and the unsigned build none.
# Usage: signature.sh BUILD ARTEFACTS
set -euo pipefail

construction=$(realpath "$1")
artefacts=$2
mkdir -p "$artefacts"
artefacts=$(realpath "$artefacts")
source "$(dirname "$0")/wine.sh"
command -v osslsigncode >/dev/null || echec "missing tool: osslsigncode (make windows installs it)"
travail=$(mktemp -d)
trap 'rm -rf "$travail"; arreter_wine' EXIT

openssl req -x509 -newkey rsa:3072 -sha256 -days 2 -nodes -subj "/CN=Ulvo (essai)" \
    -addext "extendedKeyUsage=codeSigning" -keyout "$travail/cle.pem" -out "$travail/certificat.pem" 2>/dev/null
openssl rand -hex 16 >"$travail/mot_de_passe"
openssl pkcs12 -export -inkey "$travail/cle.pem" -in "$travail/certificat.pem" -out "$travail/certificat.p12" \
    -passout "file:$travail/mot_de_passe"

IMPEDANCES_CERTIFICAT=$travail/certificat.p12 IMPEDANCES_CERTIFICAT_MOT_DE_PASSE=$travail/mot_de_passe \
    cpack --config "$construction/CPackConfig.cmake" -B "$travail/paquet" >"$artefacts/cpack-signe.log" 2>&1 ||
    { tail -30 "$artefacts/cpack-signe.log"; echec "cpack with a certificate"; }
grep -q "$(cat "$travail/mot_de_passe")" "$artefacts/cpack-signe.log" && echec "the password is in the build's log"
installeur=$(echo "$travail"/paquet/impedances-ligne-*-win64.exe)
zip=$(echo "$travail"/paquet/impedances-ligne-*-win64.zip)
unzip -p "$zip" "$(basename "$zip" .zip)/impedances-ligne.exe" >"$travail/impedances-ligne.exe"

demarrer_x
nouveau_prefixe "$artefacts/wine-signature"
wine "$installeur" /S '/D=C:\signe' </dev/null
desinstalleur="$WINEPREFIX/drive_c/signe/Désinstaller.exe"
[[ -f $desinstalleur ]] || echec "the signed installer installed no uninstaller"

verifier() { # file; succeeds when its signature is valid and by the certificate
    osslsigncode verify -CAfile "$travail/certificat.pem" -in "$1" >"$travail/verification.txt" 2>&1 &&
        grep -q "Signature verification: ok" "$travail/verification.txt" &&
        grep -q "CN=Ulvo (essai)" "$travail/verification.txt"
}
for fichier in "$travail/impedances-ligne.exe" "$desinstalleur" "$installeur"; do
    verifier "$fichier" || { cat "$travail/verification.txt"; echec "no valid signature: $(basename "$fichier")"; }
    echo "$(basename "$fichier"): signed by CN=Ulvo (essai), signature valid"
done
for fichier in "$construction"/impedances-ligne-*-win64.exe "$construction/window/impedances-ligne.exe"; do
    ! verifier "$fichier" || echec "the unsigned build's $(basename "$fichier") passes as signed"
done
echo "the unsigned build carries no signature"

# A signer that fails at its second call (the uninstaller, as NSIS writes
# it), then one that fails at its third (the installer): each stops the
# build, and no installer or zip is left to publish.
vrai=$(command -v osslsigncode)
mkdir -p "$travail/faux"
cat >"$travail/faux/osslsigncode" <<FAUX
#!/usr/bin/env bash
n=\$(( \$(cat "$travail/appels" 2>/dev/null || echo 0) + 1 ))
echo \$n >"$travail/appels"
[[ \$n -eq \$ECHEC_A ]] && { echo "osslsigncode: refused (planted)" >&2; exit 1; }
exec "$vrai" "\$@"
FAUX
chmod +x "$travail/faux/osslsigncode"
for echec_a in 2 3; do
    rm -rf "$travail/appels" "$travail/rate"
    if ECHEC_A=$echec_a PATH="$travail/faux:$PATH" IMPEDANCES_CERTIFICAT=$travail/certificat.p12 \
        IMPEDANCES_CERTIFICAT_MOT_DE_PASSE=$travail/mot_de_passe \
        cpack --config "$construction/CPackConfig.cmake" -B "$travail/rate" >"$artefacts/cpack-rate-$echec_a.log" 2>&1; then
        echec "a signature that failed at call $echec_a left the build succeeding"
    fi
    [[ $(cat "$travail/appels") -eq $echec_a ]] || echec "the signer was called $(cat "$travail/appels") times, not $echec_a"
    ! compgen -G "$travail/rate/*.exe" >/dev/null && ! compgen -G "$travail/rate/*.zip" >/dev/null ||
        echec "a signature that failed at call $echec_a left: $(ls "$travail/rate")"
    echo "a signer failing at its call $echec_a: the build fails, nothing left to publish"
done
echo "passed"
