// The results box driven at random, step by step, beside the model of what
// its user must get (modele_resultats.h): tables from random runs, carets and
// selections at every kind of place, arrow keys, typing, pastes at and past
// the bound, clicks and triple clicks; after each step every view the box
// gives is compared with the model's. A failure prints its seed and step;
// VUES_GRAINE=n re-runs one sequence; VUES_SEQUENCES=n runs n of them from
// seed VUES_PREMIERE (1 unless told), VUES_ETAPES steps each (60).
#include "modele_resultats.h"
#include "window/form1.h"
#include "window/resultats/boite_resultats.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QStyleHints>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <sstream>

namespace {

QString Q(const std::u16string& texte)
{
    return QString::fromStdU16String(texte);
}

std::u16string U(const QString& texte)
{
    return texte.toStdU16String();
}

// Invisible characters named, for a failure's message.
std::string Visible(std::u16string_view texte)
{
    std::string resultat;
    for (const char16_t c : texte) {
        switch (c) {
        case u'\r':
            resultat += "<CR>";
            break;
        case u'\n':
            resultat += "<LF>";
            break;
        case u'\u2028':
            resultat += "<LS>";
            break;
        case u'\u2029':
            resultat += "<PS>";
            break;
        case u'\u2060':
            resultat += "<WJ>";
            break;
        case u'\u00A0':
            resultat += "<NBSP>";
            break;
        default:
            resultat += VersUtf8(std::u16string_view(&c, 1));
            break;
        }
    }
    return resultat;
}

// Where two texts part, and a few characters of each from there.
std::string Ecart(std::u16string_view lu, std::u16string_view attendu)
{
    std::size_t i = 0;
    while (i < lu.size() && i < attendu.size() && lu[i] == attendu[i]) {
        ++i;
    }
    const std::size_t debut = i < 20 ? 0 : i - 20;
    return "at " + std::to_string(i) + " of " + std::to_string(lu.size()) + "/" + std::to_string(attendu.size()) +
        ": « " + Visible(lu.substr(debut, 50)) + " », expected « " + Visible(attendu.substr(debut, 50)) + " »";
}

// The HTML table the copy carries, read back as cells.
std::optional<ModeleResultats::Grille> LireTableau(const QMimeData* donnees)
{
    if (!donnees->hasHtml()) {
        return std::nullopt;
    }
    const QString html = donnees->html();
    static const QRegularExpression rangee(QStringLiteral("<tr>(.*?)</tr>"));
    static const QRegularExpression cellule(QStringLiteral("<(th|td)([^>]*)>(.*?)</\\1>"));
    static const QRegularExpression valeur(QStringLiteral("sdval=\"([^\"]*)\""));
    static const QRegularExpression format(QStringLiteral("sdnum=\"1033;0;([^\"]*)\""));
    ModeleResultats::Grille grille;
    for (const QRegularExpressionMatch& r : rangee.globalMatch(html)) {
        std::vector<ModeleResultats::Cellule> cellules;
        for (const QRegularExpressionMatch& c : cellule.globalMatch(r.captured(1))) {
            ModeleResultats::Cellule lue;
            lue.entete = c.captured(1) == QStringLiteral("th");
            QString texte = c.captured(3);
            texte.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            lue.texte = U(texte);
            const QRegularExpressionMatch v = valeur.match(c.captured(2));
            lue.valeur = v.hasMatch() ? v.captured(1).toStdString() : std::string();
            const QRegularExpressionMatch f = format.match(c.captured(2));
            lue.format = f.hasMatch() ? f.captured(1).toStdString() : std::string();
            lue.vide = !lue.entete && lue.texte.empty() && lue.valeur.empty();
            cellules.push_back(lue);
        }
        grille.push_back(cellules);
    }
    return grille;
}

// Two values the same number: "-00.10" is "-0.10".
bool MemeValeur(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty()) {
        return a == b;
    }
    return std::strtod(a.c_str(), nullptr) == std::strtod(b.c_str(), nullptr);
}

std::string Decrire(const std::vector<ModeleResultats::Cellule>& rangee)
{
    std::string texte;
    for (const auto& c : rangee) {
        if (c.vide) {
            texte += "[]";
        } else if (c.entete) {
            texte += '<';
            texte += VersUtf8(c.texte);
            texte += '>';
        } else {
            texte += VersUtf8(c.texte);
            texte += '=';
            texte += c.valeur;
            texte += '/';
            texte += c.format;
        }
        texte += ' ';
    }
    return texte;
}

bool MemeCellule(const ModeleResultats::Cellule& x, const ModeleResultats::Cellule& y)
{
    return x.texte == y.texte && x.entete == y.entete && x.vide == y.vide && MemeValeur(x.valeur, y.valeur) &&
        x.format == y.format;
}

// Where two tables differ, or nothing.
std::string EcartTableaux(
    const std::optional<ModeleResultats::Grille>& lu, const std::optional<ModeleResultats::Grille>& attendu)
{
    if (lu.has_value() != attendu.has_value()) {
        return lu
            ? "a table of " + std::to_string(lu->size()) + " rows, expected none"
            : "no table, expected " + std::to_string(attendu->size()) + " rows starting " + Decrire(attendu->front());
    }
    if (!lu) {
        return {};
    }
    for (std::size_t r = 0; r < std::max(lu->size(), attendu->size()); ++r) {
        const auto vide = std::vector<ModeleResultats::Cellule>{};
        const auto& a = r < lu->size() ? (*lu)[r] : vide;
        const auto& b = r < attendu->size() ? (*attendu)[r] : vide;
        if (!std::equal(a.begin(), a.end(), b.begin(), b.end(), MemeCellule)) {
            return "row " + std::to_string(r) + " of " + std::to_string(lu->size()) + "/" +
                std::to_string(attendu->size()) + " is " + Decrire(a) + ", expected " + Decrire(b);
        }
    }
    return {};
}

// What the user sees of a row on screen: it may break only after a blank, so
// no number is ever cut; and every joiner the program put is one it needs.
QString CoupuresVisibles(const QString& paragraphe, const ModeleResultats& modele, int position)
{
    QTextBoundaryFinder chercheur(QTextBoundaryFinder::Line, paragraphe);
    for (qsizetype p = chercheur.toNextBoundary(); p > 0 && p < paragraphe.size(); p = chercheur.toNextBoundary()) {
        const QChar avant = paragraphe[p - 1];
        if (avant != ' ' && avant != QChar::LineSeparator) {
            return QStringLiteral("« %1 » may break at %2").arg(paragraphe).arg(p);
        }
    }
    for (qsizetype j = 0; j < paragraphe.size(); ++j) {
        if (!modele.EstJointureDuProgramme(position + static_cast<int>(j))) {
            continue;
        }
        QString sans = paragraphe;
        sans.remove(j, 1);
        QTextBoundaryFinder autre(QTextBoundaryFinder::Line, sans);
        autre.setPosition(j);
        if (!autre.isAtBoundary()) {
            return QStringLiteral("« %1 »: the joiner at %2 keeps nothing whole").arg(paragraphe).arg(j);
        }
    }
    return {};
}

// What a screen reader is told of the box, replayed: the text each event
// leaves, and the caret the last one gave.
struct Ecoute {
    QObject* boite = nullptr;
    std::u16string texte;
    int curseur = 0;
    std::string erreur;
};
Ecoute ecoute;

void Ecouter(QAccessibleEvent* evenement)
{
    if (evenement->object() != ecoute.boite || ecoute.boite == nullptr) {
        return;
    }
    const auto appliquer = [](int offset, int otes, const QString& ajoute) {
        if (offset < 0 || static_cast<std::size_t>(offset + otes) > ecoute.texte.size()) {
            ecoute.erreur = "an event at offset " + std::to_string(offset) + " removes " + std::to_string(otes) +
                " of " + std::to_string(ecoute.texte.size());
            return;
        }
        ecoute.texte.replace(static_cast<std::size_t>(offset), static_cast<std::size_t>(otes), U(ajoute));
    };
    switch (evenement->type()) {
    case QAccessible::TextInserted: {
        const auto* e = static_cast<QAccessibleTextInsertEvent*>(evenement);
        appliquer(e->changePosition(), 0, e->textInserted());
        break;
    }
    case QAccessible::TextRemoved: {
        const auto* e = static_cast<QAccessibleTextRemoveEvent*>(evenement);
        appliquer(e->changePosition(), static_cast<int>(e->textRemoved().size()), QString());
        break;
    }
    case QAccessible::TextUpdated: {
        const auto* e = static_cast<QAccessibleTextUpdateEvent*>(evenement);
        appliquer(e->changePosition(), static_cast<int>(e->textRemoved().size()), e->textInserted());
        break;
    }
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
        ecoute.curseur = static_cast<QAccessibleTextCursorEvent*>(evenement)->cursorPosition();
        break;
    default:
        break;
    }
}

constexpr std::u16string_view marques[] = {u".", u",", u"\u066B"}; // the last two bytes in UTF-8

class Sequence {
public:
    Sequence(Form1& fenetre, std::uint64_t graine) : fenetre_(fenetre), alea_(graine)
    {
        boite_ = qobject_cast<BoiteResultats*>(fenetre.TextResultats);
        lu_ = QAccessible::queryAccessibleInterface(boite_);
        ecoute = {boite_, U(boite_->toPlainText()), 0, {}};
    }

    // One step at random, then every view compared; what failed, or nothing.
    std::string Etape()
    {
        const int choix = Entre(0, 99);
        if (choix < 6 || modele_.Taille() == 0) {
            NouvelleTable();
        } else if (choix < 22) {
            Curseur();
        } else if (choix < 32) {
            SelectionAccessible();
        } else if (choix < 46) {
            Fleches();
        } else if (choix < 60) {
            Taper();
        } else if (choix < 68) {
            Effacer();
        } else if (choix < 84) {
            Coller();
        } else if (choix < 90) {
            TripleClic();
        } else if (choix < 95) {
            Clic();
        } else {
            Retoucher();
        }
        if (erreur_.empty()) {
            Comparer();
        }
        return erreur_.empty() ? std::string() : action_ + ": " + erreur_;
    }

private:
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(alea_); }

    template <typename T> const T& Un(std::initializer_list<T> valeurs)
    {
        return *(valeurs.begin() + Entre(0, static_cast<int>(valeurs.size()) - 1));
    }

    void Echec(const std::string& quoi)
    {
        if (erreur_.empty()) {
            erreur_ = quoi;
        }
    }

    void Action(const std::string& quoi) { action_ = quoi; }

    // A run with random inputs: any sign, rows that wrap or not, tables of
    // more and fewer than 1 000 lines, with one of three decimal marks.
    void NouvelleTable()
    {
        TableChamps champs;
        const std::string rl = Un<std::string>({"600", "50", "1e6", "-30", "5", "0.5", "123456"});
        const std::string xl = Un<std::string>({"0", "-75", "300", "-1e5", "12.5"});
        const std::string zc = Un<std::string>({"50", "600", "75", "-50"});
        const std::string lmax = Un<std::string>({"3", "35", "150", "-20"});
        const std::string pas = Un<std::string>({"10", "7", "100", "-10", "33"});
        marque_ = Un<std::u16string_view>({marques[0], marques[1], marques[2]});
        for (const auto& [nom, texte] : std::initializer_list<std::pair<std::string_view, std::string>>{
                 {NomsChamps::TextF, Un<std::string>({"14.175", "3.5", "144"})}, {NomsChamps::TextRl, rl},
                 {NomsChamps::TextXl, xl}, {NomsChamps::TextZc, zc}, {NomsChamps::TextK, "0.66"},
                 {NomsChamps::TextLmax, lmax}, {NomsChamps::TextPas, pas}}) {
            champs.Remplacer(nom, texte);
        }
        Calculateur calcul(champs, VersUtf8(marque_));
        calcul.LignesMax = 4000;
        calcul.Calculer();
        const std::string texte = champs.Lire(NomsChamps::TextResultats);
        Action("table RL " + rl + " XL " + xl + " Zc " + zc + " Lmax " + lmax + " Pas " + pas + " mark " +
            VersUtf8(marque_));
        boite_->MarqueDecimale(Q(std::u16string(marque_)));
        fenetre_.Champs().Remplacer(NomsChamps::TextResultats, texte);
        boite_->Borner(BoiteResultats::LignesMax, BoiteResultats::CaracteresMax);
        Echec(modele_.Remplir(texte, U(boite_->document()->toRawText())));
        for (QTextBlock bloc = boite_->document()->begin(); bloc.isValid() && erreur_.empty(); bloc = bloc.next()) {
            Echec(CoupuresVisibles(bloc.text(), modele_, bloc.position()).toStdString());
        }
    }

    // A document position of some kind: beside a joiner, at a row's start or
    // end, at a paragraph's boundary, anywhere; never inside a character of
    // two UTF-16 units, where no key or click puts the caret.
    int Place() { return Entiere(UnePlace()); }

    // The position itself, or the start of the character it falls inside.
    int Entiere(int position) const
    {
        const std::u16string document = modele_.Document();
        const bool dedans = position > 0 && position < modele_.Taille() &&
            QChar::isLowSurrogate(document[static_cast<std::size_t>(position)]) &&
            QChar::isHighSurrogate(document[static_cast<std::size_t>(position - 1)]);
        return dedans ? position - 1 : position;
    }

    int UnePlace()
    {
        const std::u16string document = modele_.Document();
        const int n = modele_.Taille();
        const int p = Entre(0, n);
        const auto chercher = [&](auto condition) {
            for (int i = 0; i <= n; ++i) {
                const int q = (p + i) % (n + 1);
                if (condition(q)) {
                    return q;
                }
            }
            return p;
        };
        switch (Entre(0, 5)) {
        case 0: // before a joiner of the program's
            return chercher([&](int q) { return modele_.EstJointureDuProgramme(q); });
        case 1: // after one
            return chercher([&](int q) { return modele_.EstJointureDuProgramme(q - 1); });
        case 2: // a row's start
            return chercher([&](int q) {
                return q == 0 || document[static_cast<std::size_t>(q - 1)] == ModeleResultats::finLigne ||
                    document[static_cast<std::size_t>(q - 1)] == ModeleResultats::finParagraphe;
            });
        case 3: // a row's end
            return chercher([&](int q) {
                return q == n || document[static_cast<std::size_t>(q)] == ModeleResultats::finLigne ||
                    document[static_cast<std::size_t>(q)] == ModeleResultats::finParagraphe;
            });
        case 4: // beside a paragraph's boundary
            return chercher([&](int q) {
                return q < n && document[static_cast<std::size_t>(q)] == ModeleResultats::finParagraphe;
            }) + Entre(0, 1);
        default:
            return p;
        }
    }

    void Curseur()
    {
        const int position = std::min(Place(), modele_.Taille());
        const int ancre = Entre(0, 1) == 0 ? position : std::min(Place(), modele_.Taille());
        Action("cursor " + std::to_string(ancre) + " to " + std::to_string(position));
        QTextCursor curseur = boite_->textCursor();
        curseur.setPosition(ancre);
        curseur.setPosition(position, QTextCursor::KeepAnchor);
        boite_->setTextCursor(curseur);
    }

    // Through the screen reader's interface, in its offsets, either way.
    void SelectionAccessible()
    {
        const int n = static_cast<int>(modele_.Texte().size());
        const int a = modele_.VersOffset(std::min(Place(), modele_.Taille()));
        int b = Entre(0, 2) == 0 ? Entre(0, n) : modele_.VersOffset(std::min(Place(), modele_.Taille()));
        const std::u16string lu = modele_.Texte();
        if (b > 0 && b < n && QChar::isLowSurrogate(lu[static_cast<std::size_t>(b)])) {
            --b; // a whole character
        }
        QAccessibleTextInterface* texte = lu_->textInterface();
        if (Entre(0, 3) == 0) {
            Action("accessible caret " + std::to_string(a));
            texte->setCursorPosition(a);
            ExigerOffsets(a, a);
        } else {
            Action("accessible selection " + std::to_string(a) + " to " + std::to_string(b));
            texte->setSelection(0, a, b);
            ExigerOffsets(a, b);
        }
    }

    void ExigerOffsets(int ancre, int position)
    {
        const QTextCursor curseur = boite_->textCursor();
        const int a = modele_.VersOffset(curseur.anchor());
        const int p = modele_.VersOffset(curseur.position());
        if (a != ancre || p != position) {
            Echec("the box's selection is at offsets " + std::to_string(a) + " to " + std::to_string(p) +
                ", expected " + std::to_string(ancre) + " to " + std::to_string(position));
        }
    }

    void Fleches()
    {
        const bool droite = Entre(0, 1) == 0;
        const bool etendre = Entre(0, 2) == 0;
        const int fois = Entre(1, 4);
        const QTextCursor avant = boite_->textCursor();
        int position = avant.position();
        const int ancre = etendre ? modele_.VersOffset(avant.anchor()) : -1;
        for (int i = 0; i < fois; ++i) {
            position = droite ? modele_.Droite(position) : modele_.Gauche(position);
        }
        Action(std::to_string(fois) + (droite ? " right" : " left") + (etendre ? " with shift" : "") + " from " +
            std::to_string(avant.anchor()) + "/" + std::to_string(avant.position()));
        if (!etendre && avant.hasSelection()) {
            QTextCursor sans = avant;
            sans.clearSelection();
            boite_->setTextCursor(sans);
        }
        for (int i = 0; i < fois; ++i) {
            QTest::keyClick(
                boite_, droite ? Qt::Key_Right : Qt::Key_Left, etendre ? Qt::ShiftModifier : Qt::NoModifier);
        }
        const int attendu = modele_.VersOffset(position);
        ExigerOffsets(etendre ? ancre : attendu, attendu);
    }

    // Typed over the selection, if any: what a keyboard gives.
    void Taper()
    {
        static const std::u16string lettres = u"0123456789.,- -ax\u00A0\u00E9\u066B";
        std::u16string texte;
        for (int i = Entre(1, 6); i > 0; --i) {
            texte += lettres[static_cast<std::size_t>(Entre(0, static_cast<int>(lettres.size()) - 1))];
        }
        Taper(texte);
        if (Entre(0, 3) == 0) {
            const bool ligne = Entre(0, 1) == 0;
            const int position = boite_->textCursor().position();
            modele_.Inserer(position, ligne ? u"\u2028" : u"\n");
            QTest::keyClick(boite_, Qt::Key_Return, ligne ? Qt::ShiftModifier : Qt::NoModifier);
        }
    }

    void Taper(const std::u16string& texte)
    {
        const QTextCursor curseur = boite_->textCursor();
        Action("typing « " + Visible(texte) + " » over " + std::to_string(curseur.selectionStart()) + "-" +
            std::to_string(curseur.selectionEnd()));
        modele_.Effacer(curseur.selectionStart(), curseur.selectionEnd());
        modele_.Inserer(curseur.selectionStart(), texte);
        for (const char16_t c : texte) { // as a keyboard sends them, whatever the character
            QKeyEvent appui(
                QEvent::KeyPress, c < 0x80 ? QChar(c).toUpper().unicode() : 0, Qt::NoModifier, QString(QChar(c)));
            QApplication::sendEvent(boite_, &appui);
            QKeyEvent relache(QEvent::KeyRelease, appui.key(), Qt::NoModifier, appui.text());
            QApplication::sendEvent(boite_, &relache);
        }
    }

    // A value of a row typed again, as a user corrects one, in any of the
    // decimal marks; then rows around it selected, to be copied.
    void Retoucher()
    {
        const std::u16string texte = modele_.Texte();
        std::size_t debut = static_cast<std::size_t>(Entre(0, static_cast<int>(texte.size())));
        while (debut < texte.size() && (texte[debut] == u' ' || texte[debut] == u'\n')) {
            ++debut;
        }
        while (debut > 0 && texte[debut - 1] != u' ' && texte[debut - 1] != u'\n') {
            --debut;
        }
        std::size_t fin = debut;
        while (fin < texte.size() && texte[fin] != u' ' && texte[fin] != u'\n') {
            ++fin;
        }
        const std::u16string nombre = std::u16string(Un<std::u16string_view>({u"-", u""})) + u"12" +
            std::u16string(Un<std::u16string_view>({marques[0], marques[1], marques[2]})) + u"50";
        Action("a cell retyped as « " + VersUtf8(nombre) + " » at offset " + std::to_string(debut));
        QTextCursor curseur = boite_->textCursor();
        curseur.setPosition(modele_.VersPosition(static_cast<int>(debut)));
        curseur.setPosition(modele_.VersPosition(static_cast<int>(fin)), QTextCursor::KeepAnchor);
        boite_->setTextCursor(curseur);
        Taper(nombre);
        const int position = boite_->textCursor().position();
        curseur.setPosition(Entiere(std::max(0, position - Entre(0, 300))));
        curseur.setPosition(Entiere(std::min(modele_.Taille(), position + Entre(0, 300))), QTextCursor::KeepAnchor);
        boite_->setTextCursor(curseur);
    }

    void Effacer()
    {
        const bool arriere = Entre(0, 1) == 0;
        const QTextCursor curseur = boite_->textCursor();
        Action(std::string(arriere ? "backspace" : "delete") + " at " + std::to_string(curseur.anchor()) + "/" +
            std::to_string(curseur.position()));
        if (curseur.hasSelection()) {
            modele_.Effacer(curseur.selectionStart(), curseur.selectionEnd());
        } else if (arriere) {
            const int p = curseur.position();
            int q = p;
            while (q > 0 && modele_.EstJointureDuProgramme(q - 1)) {
                --q;
            }
            modele_.Effacer(modele_.Gauche(q), q);
        } else {
            int q = curseur.position();
            while (q < modele_.Taille() && modele_.EstJointureDuProgramme(q)) {
                ++q;
            }
            modele_.Effacer(q, modele_.Droite(q));
        }
        QTest::keyClick(boite_, arriere ? Qt::Key_Backspace : Qt::Key_Delete);
    }

    // A paste of any text, with every kind of line end; the bound set a
    // little above or below what the box will hold, at times.
    void Coller()
    {
        static const std::vector<std::u16string> morceaux = {u"1", u"-.57", u"   ", u"\r\n", u"\n", u"\r", u"\u2028",
            u"\u2029", u"\u2060", u"\u00A0", u"😀", u"600,00", u"600.00", u"\u066B", u"-.57", u" 12\u066B50 ", u"x",
            u"Long", u"Rs"};
        std::u16string texte;
        for (int i = Entre(0, 12); i > 0; --i) {
            texte += morceaux[static_cast<std::size_t>(Entre(0, static_cast<int>(morceaux.size()) - 1))];
        }
        const QTextCursor curseur = boite_->textCursor();
        const int debut = curseur.selectionStart();
        const int fin = curseur.selectionEnd();
        qsizetype lignes = BoiteResultats::LignesMax;
        qsizetype caracteres = BoiteResultats::CaracteresMax;
        if (Entre(0, 1) == 0) {
            lignes = static_cast<qsizetype>(modele_.Lignes()) + Entre(-1, 3);
            caracteres = modele_.Taille() - (fin - debut) + Entre(0, 2 * static_cast<int>(texte.size()) + 1);
        }
        Action("paste « " + Visible(texte) + " » over " + std::to_string(debut) + "-" + std::to_string(fin) +
            " bound " + std::to_string(lignes) + " lines " + std::to_string(caracteres) + " characters");
        boite_->Borner(lignes, caracteres);
        const int avant = modele_.Taille() - (fin - debut);
        const std::size_t garde =
            modele_.Coller(debut, fin, texte, static_cast<std::size_t>(std::max<qsizetype>(lignes, 0)),
                static_cast<std::size_t>(std::max<qsizetype>(caracteres, 0)));
        QGuiApplication::clipboard()->setText(Q(texte));
        boite_->paste();
        Action(action_ + " keeps " + std::to_string(garde));
        const int apres = debut + (modele_.Taille() - avant);
        ExigerOffsets(modele_.VersOffset(apres), modele_.VersOffset(apres));
    }

    // A point on screen at the start of the character at an offset, and
    // the offset the toolkit finds there: blanks past the box's edge share
    // one place, and so do the two sides of a joiner.
    std::pair<QPoint, int> Point(int offset)
    {
        QTextCursor curseur = boite_->textCursor();
        curseur.setPosition(modele_.VersPosition(offset));
        boite_->setTextCursor(curseur);
        boite_->ensureCursorVisible();
        const QRect rectangle = boite_->cursorRect(curseur);
        const QPoint point(rectangle.left() + 2, rectangle.center().y());
        return {point, modele_.VersOffset(boite_->cursorForPosition(point).position())};
    }

    int OffsetCliquable()
    {
        const std::u16string texte = modele_.Texte();
        int offset = modele_.VersOffset(std::min(Place(), modele_.Taille()));
        // At the start of a run of blanks: a row's blanks may wrap, and the
        // caret at a wrapped line's end is shown on the next line.
        while (offset > 0 && texte[static_cast<std::size_t>(offset - 1)] == u' ') {
            --offset;
        }
        return offset;
    }

    void Clic()
    {
        const auto [point, offset] = Point(OffsetCliquable());
        Action("click at offset " + std::to_string(offset));
        QTest::mouseClick(boite_->viewport(), Qt::LeftButton, {}, point);
        ExigerOffsets(offset, offset);
    }

    void TripleClic()
    {
        const auto [point, offset] = Point(OffsetCliquable());
        Action("triple click at offset " + std::to_string(offset));
        QWidget* vue = boite_->viewport();
        QTest::mouseDClick(vue, Qt::LeftButton, {}, point);
        QTest::mousePress(vue, Qt::LeftButton, {}, point);
        QTest::mouseRelease(vue, Qt::LeftButton, {}, point);
        const auto [debut, fin] = modele_.Rangee(offset);
        const QTextCursor curseur = boite_->textCursor();
        const int a = modele_.VersOffset(curseur.selectionStart());
        const int b = modele_.VersOffset(curseur.selectionEnd());
        if (a != debut || b != fin) {
            Echec("the triple click selects offsets " + std::to_string(a) + " to " + std::to_string(b) +
                ", expected the row " + std::to_string(debut) + " to " + std::to_string(fin));
        }
        QTest::qWait(QApplication::doubleClickInterval() + 1); // the next click starts anew
    }

    // What a screen reader asks besides the whole text, at seeded random
    // offsets, held to the model's text: any range; the text at, before and
    // after an offset for each boundary, which must be that text between the
    // offsets given, around the offset; the offset at a point on a
    // character's place on screen; and the text's language.
    void Interroger()
    {
        QAccessibleTextInterface* texte = lu_->textInterface();
        const std::u16string attendu = modele_.Accessible();
        const int n = static_cast<int>(attendu.size());
        const auto entier = [&](int o) { // not inside a pair of UTF-16 units
            return o > 0 && o < n && QChar::isLowSurrogate(attendu[static_cast<std::size_t>(o)]) ? o - 1 : o;
        };
        for (int i = 0; i < 3; ++i) {
            const int a = entier(Entre(0, n));
            const int b = entier(Entre(a, n));
            if (U(texte->text(a, b)) != attendu.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a))) {
                Echec("a screen reader's text from " + std::to_string(a) + " to " + std::to_string(b) + " differs");
                return;
            }
        }
        if (n == 0) {
            return;
        }
        for (const QAccessible::TextBoundaryType limite : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                 QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary, QAccessible::LineBoundary}) {
            // Not a word's or a sentence's at offset 0: where no word starts
            // there (a text that begins with a joiner or a blank), Qt's own
            // search for it never ends (QAccessibleTextInterface, Qt 6.4).
            const bool debutEvite = limite == QAccessible::WordBoundary || limite == QAccessible::SentenceBoundary;
            const int o = entier(Entre(debutEvite && n > 1 ? 1 : 0, std::max(n - 1, 0)));
            if (debutEvite && o == 0) {
                continue; // a text of one character, or a pair of UTF-16 units first
            }
            for (int sens = -1; sens <= 1; ++sens) {
                int debut = -1;
                int fin = -1;
                const QString lu = sens < 0 ? texte->textBeforeOffset(o, limite, &debut, &fin)
                    : sens == 0             ? texte->textAtOffset(o, limite, &debut, &fin)
                                            : texte->textAfterOffset(o, limite, &debut, &fin);
                const bool autour = sens < 0 ? fin <= o : sens == 0 ? debut <= o && o < fin : debut > o;
                const bool dedans = 0 <= debut && debut <= fin && fin <= n;
                if ((!lu.isEmpty() || sens == 0) &&
                    (!dedans || !autour ||
                        U(lu) !=
                            attendu.substr(static_cast<std::size_t>(std::max(debut, 0)),
                                static_cast<std::size_t>(std::max(fin - debut, 0))))) {
                    Echec("boundary " + std::to_string(limite) +
                        (sens < 0           ? " before "
                                : sens == 0 ? " at "
                                            : " after ") +
                        std::to_string(o) + " gives « " + Visible(U(lu)) + " » at " + std::to_string(debut) + " to " +
                        std::to_string(fin));
                    return;
                }
            }
        }
        int debut = -1;
        int fin = -1;
        const QString attributs = texte->attributes(entier(Entre(0, n - 1)), &debut, &fin);
        if (!attributs.contains(QStringLiteral("language:fr-FR")) || debut != 0 || fin != n) {
            Echec("attributes « " + attributs.toStdString() + " » from " + std::to_string(debut) + " to " +
                std::to_string(fin));
            return;
        }
        // A digit on screen: the offset at a point inside it, near its left
        // edge, is its own, or that of a character of no width just before
        // it, at the same place (a joiner of the user's).
        const QRect vue(boite_->viewport()->mapToGlobal(QPoint(0, 0)), boite_->viewport()->size());
        for (int essai = 0, vus = 0; essai < 20 && vus < 3; ++essai) {
            const int o = Entre(0, n - 1);
            const QRect rectangle = texte->characterRect(o);
            if (!QChar(attendu[static_cast<std::size_t>(o)]).isDigit() || !vue.contains(rectangle) ||
                rectangle.width() < 4) {
                continue;
            }
            ++vus;
            const int lu = texte->offsetAtPoint(QPoint(rectangle.left() + 2, rectangle.center().y()));
            bool memePlace = lu >= 0 && lu <= o;
            for (int k = std::max(lu, 0); k < o && memePlace; ++k) {
                memePlace = texte->characterRect(k).left() == rectangle.left();
            }
            if (!memePlace) {
                Echec("the point inside the digit at offset " + std::to_string(o) + " reads offset " +
                    std::to_string(lu));
                return;
            }
        }
    }

    // Every view of the box beside the model's.
    void Comparer()
    {
        const QString document = boite_->document()->toRawText();
        if (U(document) != modele_.Document()) {
            Echec("the document differs " + Ecart(U(document), modele_.Document()));
            return;
        }
        if (fenetre_.Champs().Lire(NomsChamps::TextResultats) != modele_.Lu()) {
            Echec("the box reads back differently " +
                Ecart(DepuisUtf8(fenetre_.Champs().Lire(NomsChamps::TextResultats)), DepuisUtf8(modele_.Lu())));
            return;
        }
        QAccessibleTextInterface* texte = lu_->textInterface();
        const std::u16string accessible = modele_.Accessible();
        if (U(lu_->text(QAccessible::Value)) != accessible ||
            texte->characterCount() != static_cast<int>(accessible.size()) ||
            U(texte->text(0, texte->characterCount())) != accessible) {
            Echec("a screen reader reads differently " + Ecart(U(lu_->text(QAccessible::Value)), accessible));
            return;
        }
        Interroger();
        if (!erreur_.empty()) {
            return;
        }
        // Qt sends them only to a platform that listens (none offscreen).
        const bool entendu = QAccessible::isActive();
        if (entendu && (!ecoute.erreur.empty() || ecoute.texte != U(lu_->text(QAccessible::Value)))) {
            Echec("a screen reader's events tell another text: " + ecoute.erreur + " " +
                Ecart(ecoute.texte, U(lu_->text(QAccessible::Value))));
            return;
        }
        const QTextCursor curseur = boite_->textCursor();
        const int debut = modele_.VersOffset(curseur.selectionStart());
        const int fin = modele_.VersOffset(curseur.selectionEnd());
        const int position = modele_.VersOffset(curseur.position());
        int debutLu = 0;
        int finLu = 0;
        texte->selection(0, &debutLu, &finLu);
        const bool selectionLue = texte->selectionCount() == 1 && debutLu < finLu;
        if (texte->cursorPosition() != position || (entendu && ecoute.curseur != position) ||
            selectionLue != (debut < fin) || (debut < fin && (debutLu != debut || finLu != fin))) {
            Echec("a screen reader has the caret at " + std::to_string(texte->cursorPosition()) +
                " and the selection " + std::to_string(debutLu) + " to " + std::to_string(finLu) + ", expected " +
                std::to_string(position) + " and " + std::to_string(debut) + " to " + std::to_string(fin));
            return;
        }
        if (debut == fin) {
            return;
        }
        boite_->copy();
        const QMimeData* donnees = QGuiApplication::clipboard()->mimeData();
        if (U(donnees->text()) != modele_.Copie(debut, fin)) {
            Echec("the copy differs " + Ecart(U(donnees->text()), modele_.Copie(debut, fin)));
            return;
        }
        const std::string ecart = EcartTableaux(LireTableau(donnees), modele_.Tableau(debut, fin, marque_));
        if (!ecart.empty()) {
            Echec("the copy's HTML table differs: " + ecart);
        }
    }

    Form1& fenetre_;
    BoiteResultats* boite_;
    QAccessibleInterface* lu_;
    std::mt19937_64 alea_;
    ModeleResultats modele_;
    std::u16string_view marque_ = marques[0];
    std::string action_;
    std::string erreur_;
};

std::uint64_t Variable(const char* nom, std::uint64_t defaut)
{
    const char* valeur = std::getenv(nom);
    return valeur != nullptr ? std::strtoull(valeur, nullptr, 10) : defaut;
}

} // namespace

class TestVues : public QObject {
    Q_OBJECT

private slots:
    // On a screen reader's bus, Qt tells of changes only once it has joined
    // it, which a busy machine lets it do late: the walk starts after.
    void initTestCase()
    {
        if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
            QElapsedTimer attente;
            attente.start();
            while (!QAccessible::isActive() && attente.elapsed() < 60000) {
                QTest::qWait(50);
            }
            QVERIFY2(QAccessible::isActive(), "Qt never joined the accessibility bus");
        }
    }

    void sequencesAleatoires()
    {
        const char* une = std::getenv("VUES_GRAINE");
        const std::uint64_t premiere = une != nullptr ? Variable("VUES_GRAINE", 1) : Variable("VUES_PREMIERE", 1);
        const std::uint64_t sequences = une != nullptr ? 1 : Variable("VUES_SEQUENCES", 12);
        const int etapes = static_cast<int>(Variable("VUES_ETAPES", 60));
        for (std::uint64_t graine = premiere; graine < premiere + sequences; ++graine) {
            Form1 fenetre;
            fenetre.Signaler = [](const QString&, const QString&) {};
            // Away from the screen's corner: where a screen reader's points
            // are the screen's, not the box's.
            fenetre.move(130, 90);
            fenetre.show();
            QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
            Sequence sequence(fenetre, graine);
            for (int etape = 0; etape < etapes; ++etape) {
                const std::string erreur = sequence.Etape();
                if (!erreur.empty()) {
                    QFAIL(qPrintable(QStringLiteral("VUES_GRAINE=%1, step %2: %3")
                                         .arg(graine)
                                         .arg(etape)
                                         .arg(QString::fromStdString(erreur).left(3000))));
                }
            }
        }
    }
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Where the platform would hear the events; before the window, whose
    // own handler then hands them on here.
    QAccessible::installUpdateHandler(Ecouter);
    QAccessible::setActive(true);
    // A triple click's last press comes at once: the wait after it need not be long.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(40);
    TestVues tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "vues_test.moc"
