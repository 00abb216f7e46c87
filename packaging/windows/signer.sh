#!/usr/bin/env bash
# Signs a Windows program in place with Authenticode, when the maintainer
# gives a certificate: IMPEDANCES_CERTIFICAT names a PKCS#12 file, and
# IMPEDANCES_CERTIFICAT_MOT_DE_PASSE a file that holds its password (never the
# password itself). IMPEDANCES_HORODATAGE may name a time-stamping server.
# Without a certificate the file is left as it is.
# Usage: signer.sh FILE
set -euo pipefail

fichier=$1
[[ -n ${IMPEDANCES_CERTIFICAT:-} ]] || exit 0
[[ -r $IMPEDANCES_CERTIFICAT ]] || { echo "signer.sh: cannot read $IMPEDANCES_CERTIFICAT" >&2; exit 1; }
mot_de_passe=${IMPEDANCES_CERTIFICAT_MOT_DE_PASSE:-/dev/null}
horodatage=()
[[ -n ${IMPEDANCES_HORODATAGE:-} ]] && horodatage=(-ts "$IMPEDANCES_HORODATAGE")

signe="$fichier.signe"
osslsigncode sign -pkcs12 "$IMPEDANCES_CERTIFICAT" -readpass "$mot_de_passe" -h sha256 \
    -n "Impédances en bas de ligne" "${horodatage[@]}" -in "$fichier" -out "$signe" >/dev/null
mv "$signe" "$fichier"
