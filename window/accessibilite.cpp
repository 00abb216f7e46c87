#include "accessibilite.h"

#include "accessibilite_resultats.h"
#include "boite_resultats.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

QAccessibleInterface* Fabrique(const QString& classe, QObject* objet)
{
    if (classe == QLatin1String("BoiteResultats")) {
        auto* boite = qobject_cast<BoiteResultats*>(objet);
        return boite != nullptr ? new AccessibiliteResultats(boite) : nullptr;
    }
    auto* fenetre = classe == QLatin1String("Form1") ? qobject_cast<QWidget*>(objet) : nullptr;
    return fenetre != nullptr ? new QAccessibleWidget(fenetre, QAccessible::Window) : nullptr;
}

QAccessible::UpdateHandler suivant = nullptr;

void Transmettre(QAccessibleEvent* evenement)
{
    if (suivant != nullptr) {
        suivant(evenement);
        return;
    }
    // To the platform, as Qt does with no handler.
    const QAccessible::UpdateHandler nous = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(evenement);
    QAccessible::installUpdateHandler(nous);
}

// The text the toolkit says went in, as a screen reader reads it.
QString Lu(QString texte)
{
    for (QChar& c : texte) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
            c = '\n';
        } else if (c == QChar::Nbsp) {
            c = ' ';
        }
    }
    return texte;
}

// A change of the results box's text, in the text a screen reader reads.
void TraduireTexte(BoiteResultats& boite, QAccessibleEvent* evenement)
{
    const Jointures& jointures = boite.JointuresDuProgramme();
    // Offsets of the text before the change, whose joiners the box still has.
    const auto offsets = [&jointures](int position, const QString& ote) {
        const int offset = jointures.VersOffset(position);
        return std::pair{offset, jointures.VersOffset(position + static_cast<int>(ote.size())) - offset};
    };
    if (evenement->type() == QAccessible::TextInserted) {
        const auto* insertion = static_cast<QAccessibleTextInsertEvent*>(evenement);
        QAccessibleTextInsertEvent traduit(
            &boite, jointures.VersOffset(insertion->changePosition()), Lu(insertion->textInserted()));
        Transmettre(&traduit);
    } else if (evenement->type() == QAccessible::TextRemoved) {
        const auto* retrait = static_cast<QAccessibleTextRemoveEvent*>(evenement);
        const auto [offset, otes] = offsets(retrait->changePosition(), retrait->textRemoved());
        QAccessibleTextRemoveEvent traduit(&boite, offset, QString(otes, QLatin1Char(' ')));
        Transmettre(&traduit);
    } else {
        const auto* changement = static_cast<QAccessibleTextUpdateEvent*>(evenement);
        const auto [offset, otes] = offsets(changement->changePosition(), changement->textRemoved());
        QAccessibleTextUpdateEvent traduit(
            &boite, offset, QString(otes, QLatin1Char(' ')), Lu(changement->textInserted()));
        Transmettre(&traduit);
    }
}

// The toolkit tells of the results box's changes in the document's
// positions and characters, joiners and paragraph marks included; a screen
// reader must hear them in the text and offsets it reads. The text events
// come before the box follows the change: its joiners are still those of
// the text before, which is what a removal's offsets need.
void Traduire(QAccessibleEvent* evenement)
{
    auto* boite = qobject_cast<BoiteResultats*>(evenement->object());
    if (boite == nullptr || boite->EnAnnonce()) {
        Transmettre(evenement);
        return;
    }
    const Jointures& jointures = boite->JointuresDuProgramme();
    switch (evenement->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
        if (!boite->EnRemplissage()) { // else the box tells of the whole table once it is in
            TraduireTexte(*boite, evenement);
        }
        return;
    case QAccessible::TextCaretMoved: {
        const auto* curseur = static_cast<QAccessibleTextCursorEvent*>(evenement);
        QAccessibleTextCursorEvent traduit(boite, jointures.VersOffset(curseur->cursorPosition()));
        Transmettre(&traduit);
        return;
    }
    case QAccessible::TextSelectionChanged: {
        const auto* selection = static_cast<QAccessibleTextSelectionEvent*>(evenement);
        QAccessibleTextSelectionEvent traduit(
            boite, jointures.VersOffset(selection->selectionStart()), jointures.VersOffset(selection->selectionEnd()));
        traduit.setCursorPosition(jointures.VersOffset(selection->cursorPosition()));
        Transmettre(&traduit);
        return;
    }
    default:
        Transmettre(evenement);
        return;
    }
}

} // namespace

void InstallerAccessibilite()
{
    static const bool installee = [] {
        QAccessible::installFactory(Fabrique);
        suivant = QAccessible::installUpdateHandler(Traduire);
        return true;
    }();
    static_cast<void>(installee);
}
