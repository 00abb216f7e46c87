"""What the web tests know of the window in the page, written once: where
Qt's elements are, the controls in the window's Tab order, the boxes'
defaults, and the Linux program's texts for a run, which a page's must be."""
import os
import subprocess
import tempfile

# Qt's elements live in a shadow root; its accessibility layer mirrors each
# control as an HTML element, named by aria-label.
RACINE_QT = "document.querySelector('#qt-shadow-container')?.shadowRoot"
VALEURS = f"""(() => {{ const v = {{}};
    for (const e of {RACINE_QT}.querySelectorAll('input[aria-label]')) v[e.getAttribute('aria-label')] = e.value;
    return v; }})()"""
# The results' text area, once the window is there: a place a test may also
# write to, which an optional chain is not.
RESULTATS = "document.querySelector('#qt-shadow-container').shadowRoot" \
    ".querySelector('textarea[aria-label=\"Résultats\"]')"

# The controls by their accessible names (their captions), in the window's
# Tab order from "Calculer"; the buttons have no value.
ORDRE = ["Calculer", "Fin", "Longueur max (m)", "RL", "XL", "Impédance caractéristique", "Fréquence (Mhz)",
         "Coefficient de vélocité", "Résultats", "ROS", "Pas (cm)"]
CHAMPS = {"TextF": "Fréquence (Mhz)", "TextRl": "RL", "TextXl": "XL", "TextZc": "Impédance caractéristique",
          "TextK": "Coefficient de vélocité", "TextLmax": "Longueur max (m)", "TextPas": "Pas (cm)"}
DEFAUTS = {"TextF": "14.175", "TextRl": "600", "TextXl": "0", "TextZc": "600", "TextK": "0.974",
           "TextLmax": "35", "TextPas": "10"}


def releve(linux, entrees, marque):
    """The Linux program's texts for these inputs, in this decimal mark:
    outcome, TextROS, TextResultats (CR LF line ends)."""
    with tempfile.NamedTemporaryFile() as fichier:
        champs = {**DEFAUTS, **entrees}
        subprocess.run([os.path.join(linux, "tests", "releve_calcul"), fichier.name, marque,
                        *(champs[n] for n in ["TextF", "TextRl", "TextXl", "TextZc", "TextK", "TextLmax", "TextPas"])],
                       check=True)
        donnees = open(fichier.name, "rb").read().decode("utf-8")
    entete, table = donnees.split("\r\nTextResultats\r\n", 1)
    lignes = dict(ligne.split(" ", 1) for ligne in entete.split("\r\n"))
    return int(lignes["issue"]), lignes["TextROS"], table
