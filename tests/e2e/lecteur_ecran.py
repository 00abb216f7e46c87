# A screen reader's view of the real program, through AT-SPI: the window,
# each box with its name, description and label, the two buttons and their
# action, the results table's text after "Calculer", the events that tell of
# its changes (after a run, typing and a paste: replayed, they give the text
# read, at the offsets read), its language, and the fault report as an alert
# with its text. Prints what it checked; exits 1 at the first miss.
import subprocess
import sys
import time

import pyatspi
from bus_accessibilite import descendants, enfants, programme
from gi.repository import GLib

def echec(message):
    print("FAILED: " + message)
    sys.exit(1)

def pomper(secondes):
    """Lets the events that came in reach their listeners."""
    fin = time.time() + secondes
    while time.time() < fin:
        while GLib.MainContext.default().iteration(False):
            pass
        time.sleep(0.01)

def attendre(trouver, quoi):
    for _ in range(100):
        trouve = trouver()
        if trouve is not None:
            return trouve
        pomper(0.1)
    echec("no " + quoi)


application = attendre(programme, "application impedances-ligne on the accessibility bus")
fenetre = attendre(lambda: next((c for c in enfants(application) if c.getRole() == pyatspi.ROLE_FRAME), None),
                   "window")
if fenetre.name != "Ulvo, Impédances en bas de ligne":
    echec("the window is named %r" % fenetre.name)
print("window: a frame named %r" % fenetre.name)

boites = {
    "Fréquence (Mhz)": "mégahertz", "RL": "ohms", "XL": "ohms", "Impédance caractéristique": "ohms",
    "Coefficient de vélocité": "sans unité", "Longueur max (m)": "mètres", "Pas (cm)": "centimètres",
    "ROS": "sans unité",
}
objets = list(descendants(fenetre))
for nom, unite in boites.items():
    boite = next((o for o in objets if o.getRole() == pyatspi.ROLE_TEXT and o.name == nom), None)
    if boite is None:
        echec("no text box named %r" % nom)
    if unite not in boite.description:
        echec("the box %r is described as %r" % (nom, boite.description))
    etiquettes = [relation.getTarget(i) for relation in boite.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for i in range(relation.getNTargets())]
    if not any(e.getRole() == pyatspi.ROLE_LABEL and e.name == nom for e in etiquettes):
        echec("the box %r is not labelled by its label" % nom)
print("8 boxes: named, described with their unit, labelled by their labels")

def bouton(nom):
    trouve = next((o for o in descendants(fenetre) if o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name == nom), None)
    if trouve is None:
        echec("no button %r" % nom)
    action = trouve.queryAction()
    noms = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in noms:
        echec("the button %r has the actions %r" % (nom, noms))
    return trouve, noms.index("Press")

calculer, appuyer = bouton("Calculer")
bouton("Fin")
print("buttons Calculer and Fin, each with its Press action")

resultats = next((o for o in descendants(fenetre) if o.getRole() == pyatspi.ROLE_TEXT and o.name == "Résultats"), None)
if resultats is None:
    echec("no results box")
# What a screen reader is told of the results box, replayed on a text of
# its own: each insertion at its offset, each removal of its length.
ecoute = {"texte": "", "curseur": 0, "erreur": None, "insertions": [], "retraits": []}

def ecouter(evenement):
    if evenement.source is None or evenement.source.name != "Résultats" or ecoute["erreur"]:
        return
    texte, offset, longueur = ecoute["texte"], evenement.detail1, evenement.detail2
    if evenement.type == "object:text-changed:insert":
        ajoute = evenement.any_data
        if len(ajoute) != longueur or offset > len(texte):
            ecoute["erreur"] = "an insertion of %d at %d: %r, in a text of %d" % (longueur, offset, ajoute[:40], len(texte))
        ecoute["texte"] = texte[:offset] + ajoute + texte[offset:]
        ecoute["insertions"].append((offset, ajoute))
    elif evenement.type == "object:text-changed:delete":
        if offset + longueur > len(texte):
            ecoute["erreur"] = "a removal of %d at %d, in a text of %d" % (longueur, offset, len(texte))
        ecoute["texte"] = texte[:offset] + texte[offset + longueur:]
        ecoute["retraits"].append((offset, longueur, evenement.any_data))
    elif evenement.type == "object:text-caret-moved":
        ecoute["curseur"] = offset

pyatspi.Registry.registerEventListener(ecouter, "object:text-changed", "object:text-caret-moved")

def entendu(quoi):
    """The events so far tell the text a screen reader reads, and its caret."""
    pomper(0.5)
    texte = resultats.queryText()
    lu = texte.getText(0, -1)
    if ecoute["erreur"]:
        echec("%s: %s" % (quoi, ecoute["erreur"]))
    if ecoute["texte"] != lu:
        debut = next((i for i, (a, b) in enumerate(zip(ecoute["texte"], lu)) if a != b), min(len(lu), len(ecoute["texte"])))
        echec("%s: the events tell %r at %d, the text reads %r" % (quoi, ecoute["texte"][debut:debut + 30], debut,
                                                                    lu[debut:debut + 30]))
    if ecoute["curseur"] != texte.caretOffset:
        echec("%s: the events put the caret at %d, the text at %d" % (quoi, ecoute["curseur"], texte.caretOffset))
    print("%s: the events tell the text read (%d characters) and its caret" % (quoi, len(lu)))

calculer.queryAction().doAction(appuyer)
ligne = "     600.00        .00        .00     600.00   99999.00    1122.78   \n"
attendu = "Long       Rs         Xs        L+/C-       Rp         Xp        L+/C-\n" + "".join(
    "%02d.%d0%s" % (d // 10, d % 10, ligne) for d in range(351))
texte = attendre(lambda: (lambda t: t if t.count("\n") >= 352 else None)(
    resultats.queryText().getText(0, -1)), "results after Calculer")
if "\u2060" in texte:
    echec("the results hold word joiners")
if texte != attendu:
    echec("the results read %r…" % texte[:200])
print("results after Calculer: the header and 351 rows, as copied, no joiner")
entendu("Calculer")
attributs = resultats.queryText().getAttributes(200)
if "language:fr-FR" not in attributs[0]:
    echec("the results' text attributes are %r" % (attributs,))
print("the results' text is French: %r" % attributs[0])

# A longer table, whose rows the box holds 25 to a paragraph: the same
# text, and a line in the middle of a paragraph heard as that row alone.
lmax = next(o for o in descendants(fenetre) if o.getRole() == pyatspi.ROLE_TEXT and o.name == "Longueur max (m)")
lmax.queryEditableText().setTextContents("150")
ecoute["retraits"].clear()
calculer.queryAction().doAction(appuyer)
en_tete = attendu.split("\n")[0] + "\n"
rangees = ["%02d.%d0%s" % (d // 10, d % 10, ligne) for d in range(1502)]
texte = attendre(lambda: (lambda t: t if t.count("\n") >= 1503 else None)(
    resultats.queryText().getText(0, -1)), "results up to 150 m")
if texte != en_tete + "".join(rangees):
    echec("the results up to 150 m read %r…" % texte[:200])
debut = len(en_tete) + 760 * len(rangees[0])
lue, de, a = resultats.queryText().getTextAtOffset(debut + 5, pyatspi.TEXT_BOUNDARY_LINE_START)
if lue.rstrip("\n") != rangees[760].rstrip("\n") or de != debut:
    echec("the line at row 760 reads %r from %d, not %r from %d" % (lue, de, rangees[760], debut))
print("results up to 150 m: 1 502 rows as copied, row 760 heard as one line")
entendu("Calculer up to 150 m")
# The box held the text just read: the run is told to remove that text.
if ecoute["retraits"][:1] != [(0, len(attendu), attendu)]:
    echec("a run over the text read is told to remove %r" % [(o, n, t[:20]) for o, n, t in ecoute["retraits"]])
print("a run over the text just read: told to remove that text, %d characters" % len(attendu))

# Typed and pasted where the box keeps a number whole with a joiner the
# screen reader never reads: inside row 3's first ".00".
texte = resultats.queryText()
offset = texte.getText(0, -1).index("        .00", len(en_tete) + 3 * len(rangees[0])) + 9
texte.setCaretOffset(offset)
resultats.queryComponent().grabFocus()
pomper(0.5)
ecoute["insertions"].clear()
subprocess.run(["xdotool", "type", "--delay", "50", "a"], check=True)
entendu("typing")
if ecoute["insertions"] != [(offset, "a")]:
    echec("typing a at %d is told as %r" % (offset, ecoute["insertions"]))
subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=b"x\r\ny", check=True)
ecoute["insertions"].clear()
subprocess.run(["xdotool", "key", "ctrl+v"], check=True)
entendu("a paste")
if ecoute["insertions"] != [(offset + 1, "x\ny")]:
    echec("pasting x CR LF y at %d is told as %r" % (offset + 1, ecoute["insertions"]))
print("typing and a paste at offset %d: told there, with the text read" % offset)

# The box holds a text newer than any read: a run is told to remove as
# much as it holds, from the start.
subprocess.run(["xdotool", "type", "--delay", "50", "b"], check=True)
pomper(0.5)
tenu = len(ecoute["texte"])
ecoute["retraits"].clear()
calculer.queryAction().doAction(appuyer)
attendre(lambda: (lambda t: t if t.count("\n") >= 1503 else None)(resultats.queryText().getText(0, -1)),
         "results of a run over an edited table")
entendu("Calculer over an edited table")
if [(o, n) for o, n, _ in ecoute["retraits"][:1]] != [(0, tenu)]:
    echec("a run over an unread text of %d is told to remove %r" % (tenu, [(o, n) for o, n, _ in ecoute["retraits"]]))
print("a run over a text not read: told to remove its %d characters" % tenu)

rl = next(o for o in descendants(fenetre) if o.getRole() == pyatspi.ROLE_TEXT and o.name == "RL")
rl.queryEditableText().setTextContents("0")
calculer.queryAction().doAction(appuyer)

def alerte():
    for objet in enfants(application):
        for candidat in [objet] + list(descendants(objet)):
            if candidat.getRole() == pyatspi.ROLE_ALERT:
                return candidat
    return None

boite = attendre(alerte, "alert after a short circuit")
textes = [o.name for o in descendants(boite) if o.getRole() == pyatspi.ROLE_LABEL]
if not any("Division par zéro pendant le calcul du ROS." in t for t in textes):
    echec("the alert reads %r" % textes)
print("a short circuit: an alert that reads %r" % next(t for t in textes if "Division" in t)[:60])

# OK closes the report; Fin ends the program (the shell checks that it does).
ok = next((o for o in descendants(boite) if o.getRole() == pyatspi.ROLE_PUSH_BUTTON), None)
if ok is None:
    echec("the alert has no button")
ok.queryAction().doAction(0)
time.sleep(0.5)
fin, appuyer_fin = bouton("Fin")
fin.queryAction().doAction(appuyer_fin)

