# A screen reader's view of the real program, through AT-SPI: the window,
# each box with its name, description and label, the two buttons and their
# action, the results table's text after "Calculer", and the fault report as
# an alert with its text. Prints what it checked; exits 1 at the first miss.
import sys
import time

import pyatspi

def echec(message):
    print("FAILED: " + message)
    sys.exit(1)

def attendre(trouver, quoi):
    for _ in range(100):
        trouve = trouver()
        if trouve is not None:
            return trouve
        time.sleep(0.1)
    echec("no " + quoi)

def programme():
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == "impedances-ligne":
            return application
    return None

def enfants(objet):
    return [objet.getChildAtIndex(i) for i in range(objet.childCount)]

def descendants(objet):
    for enfant in enfants(objet):
        yield enfant
        yield from descendants(enfant)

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

# A longer table, whose rows the box holds a hundred to a paragraph: the same
# text, and a line in the middle of a paragraph heard as that row alone.
lmax = next(o for o in descendants(fenetre) if o.getRole() == pyatspi.ROLE_TEXT and o.name == "Longueur max (m)")
lmax.queryEditableText().setTextContents("150")
calculer.queryAction().doAction(appuyer)
en_tete = attendu.split("\n")[0] + "\n"
rangees = ["%02d.%d0%s" % (d // 10, d % 10, ligne) for d in range(1502)]
texte = attendre(lambda: (lambda t: t if t.count("\n") >= 1503 else None)(
    resultats.queryText().getText(0, -1)), "results up to 150 m")
if texte != en_tete + "".join(rangees):
    echec("the results up to 150 m read %r…" % texte[:200])
debut = len(en_tete) + 750 * len(rangees[0])
lue, de, a = resultats.queryText().getTextAtOffset(debut + 5, pyatspi.TEXT_BOUNDARY_LINE_START)
if lue.rstrip("\n") != rangees[750].rstrip("\n") or de != debut:
    echec("the line at row 750 reads %r from %d, not %r from %d" % (lue, de, rangees[750], debut))
print("results up to 150 m: 1 502 rows as copied, row 750 heard as one line")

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

