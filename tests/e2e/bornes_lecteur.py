# A screen reader's boundary queries, through AT-SPI, to the real program:
# the character, word, sentence and line before, at and after every offset,
# negative ones and past the end included, of the results box and of a
# one-line box holding texts that start or end with blanks, joiners, emoji
# and line separators. Each answers within a bound, inside the text; a query
# that hangs the program fails here (the bus gives up on it) and ends the
# test. Prints what it checked; exits 1 at the first miss.
import sys
import time

import pyatspi
from bus_accessibilite import descendants, programme
from gi.repository import GLib

BORNE = 2.0  # seconds a query may take, the bus's own wait included

def echec(message):
    print("FAILED: " + message)
    sys.exit(1)


application = None
for _ in range(100):
    application = programme()
    if application is not None:
        break
    time.sleep(0.1)
if application is None:
    echec("no application impedances-ligne on the accessibility bus")
objets = list(descendants(application))

def boite(nom):
    trouvee = next((o for o in objets if o.getRole() == pyatspi.ROLE_TEXT and o.name == nom), None)
    if trouvee is None:
        echec("no text box named %r" % nom)
    return trouvee

BORNES = {
    "char": pyatspi.TEXT_BOUNDARY_CHAR, "word start": pyatspi.TEXT_BOUNDARY_WORD_START,
    "word end": pyatspi.TEXT_BOUNDARY_WORD_END, "sentence start": pyatspi.TEXT_BOUNDARY_SENTENCE_START,
    "sentence end": pyatspi.TEXT_BOUNDARY_SENTENCE_END, "line start": pyatspi.TEXT_BOUNDARY_LINE_START,
    "line end": pyatspi.TEXT_BOUNDARY_LINE_END,
}
EMOJI = "\U0001F600"
BORDS = ["", " ", "  ", "\u2060", EMOJI, "\u2028"]

def interroger(nom, objet, texte):
    objet.queryEditableText().setTextContents(texte)
    lecture = objet.queryText()
    # Qt's bridge counts offsets in UTF-16 units, an emoji two.
    lu = lecture.getText(0, -1).encode("utf-16-le")
    n = lecture.characterCount
    if n != len(lu) // 2:
        echec("%s holding %r: %d characters, %d UTF-16 units read" % (nom, texte, n, len(lu) // 2))
    questions = 0
    pire = 0.0
    for borne, genre in BORNES.items():
        for offset in range(-2, n + 3):
            for cote, demande in (("before", lecture.getTextBeforeOffset), ("at", lecture.getTextAtOffset),
                                  ("after", lecture.getTextAfterOffset)):
                depart = time.monotonic()
                try:
                    morceau, debut, fin = demande(offset, genre)
                except GLib.Error as erreur:
                    echec("%s holding %r: the %s %s offset %d got no answer (%s)"
                          % (nom, texte, borne, cote, offset, erreur.message))
                duree = time.monotonic() - depart
                questions += 1
                pire = max(pire, duree)
                if duree > BORNE:
                    echec("%s holding %r: the %s %s offset %d took %.1f s" % (nom, texte, borne, cote, offset, duree))
                if morceau and not (0 <= debut <= fin <= n and morceau == lu[2 * debut:2 * fin].decode("utf-16-le")):
                    echec("%s holding %r: the %s %s offset %d is %r from %d to %d"
                          % (nom, texte, borne, cote, offset, morceau, debut, fin))
    return questions, pire

total = 0
pire = 0.0
for nom, milieu in (("RL", "600"), ("Résultats", "Long 0.10. Rs")):
    objet = boite(nom)
    for avant in BORDS:
        for apres in BORDS:
            questions, duree = interroger(nom, objet, avant + milieu + apres)
            total += questions
            pire = max(pire, duree)
    print("%s: %d boundary queries over %d texts, each answered within the text, the slowest in %.0f ms"
          % (nom, total, len(BORDS) ** 2, pire * 1000))
    total = 0

fin = next(o for o in descendants(application) if o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name == "Fin")
action = fin.queryAction()
action.doAction([action.getName(i) for i in range(action.nActions)].index("Press"))
