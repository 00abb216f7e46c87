#include "accessibilite.h"

#include "accessibilite_ligne.h"
#include "resultats/accessibilite_resultats.h"
#include "resultats/boite_resultats.h"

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
    if (classe == QLatin1String("QLineEdit")) {
        auto* ligne = qobject_cast<QLineEdit*>(objet);
        return ligne != nullptr ? new AccessibiliteLigne(ligne) : nullptr;
    }
    auto* fenetre = classe == QLatin1String("Form1") ? qobject_cast<QWidget*>(objet) : nullptr;
    return fenetre != nullptr ? new QAccessibleWidget(fenetre, QAccessible::Window) : nullptr;
}

// The handler installed before ours, if any.
QAccessible::UpdateHandler& Suivant()
{
    static QAccessible::UpdateHandler suivant = nullptr;
    return suivant;
}

void Transmettre(QAccessibleEvent* evenement)
{
    if (Suivant() != nullptr) {
        Suivant()(evenement);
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
    if (const auto* insertion = dynamic_cast<const QAccessibleTextInsertEvent*>(evenement)) {
        QAccessibleTextInsertEvent traduit(
            &boite, jointures.VersOffset(insertion->changePosition()), Lu(insertion->textInserted()));
        Transmettre(&traduit);
    } else if (const auto* retrait = dynamic_cast<const QAccessibleTextRemoveEvent*>(evenement)) {
        const auto [offset, otes] = offsets(retrait->changePosition(), retrait->textRemoved());
        QAccessibleTextRemoveEvent traduit(&boite, offset, QString(otes, QLatin1Char(' ')));
        Transmettre(&traduit);
    } else if (const auto* changement = dynamic_cast<const QAccessibleTextUpdateEvent*>(evenement)) {
        const auto [offset, otes] = offsets(changement->changePosition(), changement->textRemoved());
        QAccessibleTextUpdateEvent traduit(
            &boite, offset, QString(otes, QLatin1Char(' ')), Lu(changement->textInserted()));
        Transmettre(&traduit);
    } else {
        Transmettre(evenement);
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
        // Else the box tells of the whole table once it is in, and of an
        // undo once it knows the joiners it put back.
        if (!boite->EnRemplissage() && !boite->EnAnnulation()) {
            TraduireTexte(*boite, evenement);
        }
        return;
    case QAccessible::TextCaretMoved:
        if (const auto* curseur = dynamic_cast<const QAccessibleTextCursorEvent*>(evenement)) {
            QAccessibleTextCursorEvent traduit(boite, jointures.VersOffset(curseur->cursorPosition()));
            Transmettre(&traduit);
            return;
        }
        break;
    case QAccessible::TextSelectionChanged:
        if (const auto* selection = dynamic_cast<const QAccessibleTextSelectionEvent*>(evenement)) {
            QAccessibleTextSelectionEvent traduit(boite, jointures.VersOffset(selection->selectionStart()),
                jointures.VersOffset(selection->selectionEnd()));
            traduit.setCursorPosition(jointures.VersOffset(selection->cursorPosition()));
            Transmettre(&traduit);
            return;
        }
        break;
    default:
        break;
    }
    Transmettre(evenement);
}

} // namespace

void InstallerAccessibilite()
{
    static const bool installee = [] {
        QAccessible::installFactory(Fabrique);
        Suivant() = QAccessible::installUpdateHandler(Traduire);
        return true;
    }();
    static_cast<void>(installee);
}
