/*
 * Turns the record of a stopped calculation into a French title and text for the user.
 * DecrireArret picks the report from the kind of stop; for an arithmetic stop it joins where the
 * run was, why it stopped and what the boxes still show. The cause is worked out afterwards from
 * the values in EtatCalcul and the typed texts, so both must belong to the run being reported.
 * Paragraphes then drops empty parts and applies the typography once, on the joined text. Quoted
 * user text travels between two private marks, from Citer to Typographie, which leaves what lies
 * between them untouched.
 */
#include "message_arret.h"

#include "calculation/texte_utf8.h"

#include <QList>
#include <QStringList>

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

namespace {

// Numbers as French text, whatever the desktop's language: Latin digits,
// groups of three split by a no-break space, the table's decimal mark.
QString Compte(std::size_t n)
{
    // Groups are counted from the right: a space goes in wherever the digits still to copy are a
    // multiple of three. For 1234567 that is before the 2 (six left) and before the 5 (three
    // left). The test on i keeps 123456 from starting with a space.
    const QString chiffres = QString::number(static_cast<qulonglong>(n));
    QString groupe;
    for (qsizetype i = 0; i < chiffres.size(); ++i) {
        if (i > 0 && (chiffres.size() - i) % 3 == 0) {
            groupe += QChar(0x00A0);
        }
        groupe += chiffres[i];
    }
    return groupe;
}

// QString::number writes a point whatever the locale, so replacing that one character is enough to
// get the table's decimal mark.
QString Decimales(double valeur, int decimales, const QString& separateur)
{
    return QString::number(valeur, 'f', decimales).replace('.', separateur);
}

// The limit quoted is the largest float, about 3.4 × 10³⁸. It is assembled from two pieces so that
// its decimal mark follows the table's too.
QString Plage(const QString& separateur)
{
    return QStringLiteral("la plus grande valeur que le calcul sait garder, environ 3") + separateur +
        QStringLiteral("4 × 10³⁸");
}

// Two decimals suit a length quoted in passing. Where two neighbouring lengths could round to the
// same text, LongueurExacte is used instead.
QString Longueur(float l, const QString& separateur)
{
    return Decimales(l, 2, separateur) + QStringLiteral(" m");
}

// The shortest decimals that tell this length from its neighbours.
QString LongueurExacte(float l, const QString& separateur)
{
    // Fixed notation without a precision gives the shortest digits that read back as the same
    // float. The buffer has room for the extremes: 39 digits for the largest float, and under 50
    // characters for the smallest ones, which are mostly zeros after the point.
    std::array<char, 64> texte{};
    const char* fin = std::to_chars(texte.data(), texte.data() + texte.size(), l, std::chars_format::fixed).ptr;
    return QString::fromLatin1(texte.data(), fin - texte.data()).replace('.', separateur) + QStringLiteral(" m");
}

// A length as the table's Long column writes it: 09.99, not 9.99.
QString LongueurColonne(float l, const QString& separateur)
{
    // Goes through EcrireNombre and the DeuxChiffres pattern rather than formatting here, so that
    // the text quoted can be looked up in the column.
    TexteCellule cellule;
    EcrireNombre(l, Motif::DeuxChiffres, separateur.toStdString(), cellule);
    return QString::fromStdString(std::string(cellule.Vue()));
}

// A value of a few significant digits, 1e-34 as 1 × 10⁻³⁴.
QString Valeur(float v, const QString& separateur)
{
    // Three significant digits, with an exponent only for very small or large values: 0.5 stays
    // 0.5 and returns early below, while 1e-34 goes on to be split at its e.
    const QString texte = QString::number(static_cast<double>(v), 'g', 3);
    const auto e = texte.indexOf('e');
    if (e < 0) {
        return QString(texte).replace('.', separateur);
    }
    // The superscript digits are not contiguous in Unicode, hence a lookup by digit value rather
    // than an offset. Passing the exponent through toInt first drops the plus sign and leading
    // zeros: e+20 gives ²⁰ and e-05 gives ⁻⁵.
    const QString exposants = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    QString puissance;
    for (const QChar c : QString::number(texte.mid(e + 1).toInt())) {
        puissance += c == '-' ? QStringLiteral("⁻") : QString(exposants[c.digitValue()]);
    }
    return texte.left(e).replace('.', separateur) + QStringLiteral(" × 10") + puissance;
}

// A user's text in a report is kept from the typography below.
constexpr QChar debutCitation{0xE000};
// The pair are private-use code points. Citer places them just inside the guillemets, and
// Typographie skips them when it copies the quotation.
constexpr QChar finCitation{0xE001};

// What a character that does not show is called, in French.
QString NomInvisible(char32_t c)
{
    switch (c) {
    case 0x0009:
        return QStringLiteral("tabulation");
    case 0x00A0:
        return QStringLiteral("espace insécable");
    case 0x00AD:
        return QStringLiteral("trait d'union conditionnel");
    case 0x2007:
        return QStringLiteral("espace numérique");
    case 0x2009:
        return QStringLiteral("espace fine");
    case 0x200B:
        return QStringLiteral("espace sans chasse");
    case 0x200E:
        return QStringLiteral("marque gauche-à-droite");
    case 0x200F:
        return QStringLiteral("marque droite-à-gauche");
    case 0x202F:
        return QStringLiteral("espace fine insécable");
    case 0x2060:
        return QStringLiteral("gluon de mots");
    case 0xFEFF:
        return QStringLiteral("indicateur d'ordre des octets");
    default:
        // The code is padded to four hexadecimal digits, so 1 reads U+0001; a longer one is
        // written whole.
        return QStringLiteral("caractère invisible U+%1").arg(QString::number(c, 16).toUpper(), 4, QChar('0'));
    }
}

// A box's text as it stands, with what does not show named in words; cut
// after 40 characters, which a character beyond the first plane counts as one.
QString Citer(const QString& texte)
{
    // The limit counts characters of the source, not of the result: a tab written out as
    // [tabulation] still counts as one, so the quotation can run well past 40.
    constexpr int plusLong = 40;
    QString cite;
    int caracteres = 0;
    qsizetype i = 0;
    for (; i < texte.size() && caracteres < plusLong; ++caracteres) {
        // Two UTF-16 units are joined only when a high surrogate is directly followed by a low
        // one. A surrogate on its own is taken as a single unit, so the loop still advances.
        const bool paire = texte[i].isHighSurrogate() && i + 1 < texte.size() && texte[i + 1].isLowSurrogate();
        const char32_t c = paire ? QChar::surrogateToUcs4(texte[i], texte[i + 1]) : texte[i].unicode();
        const qsizetype unites = paire ? 2 : 1;
        // The ordinary space is left out first because isSpace would accept it too. The other
        // blanks, format and control characters and noncharacters look like nothing or like a
        // plain space on screen, so they are spelled out.
        const bool invisible = c != ' ' &&
            (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Format ||
                QChar::category(c) == QChar::Other_Control || QChar::isNonCharacter(c));
        cite += invisible ? QStringLiteral("[%1]").arg(NomInvisible(c)) : texte.mid(i, unites);
        i += unites;
    }
    // Only text left unread earns the ellipsis: exactly 40 characters are quoted without one.
    if (i < texte.size()) {
        cite += QStringLiteral("…");
    }
    // Blanks at either end stay with their guillemet, so that no line starts
    // or ends with one alone.
    for (qsizetype j = 0; j < cite.size() && cite[j] == ' '; ++j) {
        cite[j] = QChar(0x00A0);
    }
    // If the text is nothing but spaces, the first loop has already replaced them all and this one
    // stops at once.
    for (qsizetype j = cite.size() - 1; j >= 0 && cite[j] == ' '; --j) {
        cite[j] = QChar(0x00A0);
    }
    // The three values are put in by a single arg call, in one pass. With chained calls, a %2
    // typed by the user would be taken for a placeholder.
    return QStringLiteral("« %1%2%3 »").arg(debutCitation, cite, finCitation);
}

// A number and its unit never part at the end of a line: the blank between
// a digit and m, cm, MHz or Ω (the whole word) becomes a no-break space.
void LierUnites(QString& texte)
{
    // The superscripts are included so that a unit after a power of ten, as in 10⁻³⁴ Ω, is bound
    // like one after a plain digit.
    static const QString chiffres = QStringLiteral("0123456789⁰¹²³⁴⁵⁶⁷⁸⁹");
    static const std::array<QString, 4> unites = {
        QStringLiteral("m"), QStringLiteral("cm"), QStringLiteral("MHz"), QStringLiteral("Ω")};
    for (qsizetype i = 0; i + 2 < texte.size(); ++i) {
        if (!chiffres.contains(texte[i]) || texte[i + 1] != u' ') {
            continue;
        }
        for (const QString& unite : unites) {
            const qsizetype fin = i + 2 + unite.size();
            // Keeps a word that merely begins like a unit from matching: in "5 mots" the m is
            // followed by a letter, so the space stays breakable, while in "5 m." or "(7 MHz)" the
            // unit is complete.
            const bool motFini = fin >= texte.size() || !(texte[fin].isLetterOrNumber() || texte[fin] == u'_');
            if (QStringView(texte).mid(i + 2).startsWith(unite) && motFini) {
                texte[i + 1] = QChar(0x00A0);
                // Moves to the last character of the unit; the loop's increment then steps past
                // it.
                i = fin - 1;
                break;
            }
        }
    }
}

// French typography, outside a user's quoted text: no-break spaces inside
// « », before the colon, and inside a formula, so that no line breaks there;
// the narrow one before ; ? !; and between a number and its unit.
QString Typographie(const QString& texte)
{
    // The rules run in this order on the same piece, and LierUnites comes after them. Each looks
    // for ordinary spaces, so a space already made no-break by one rule is not matched again by
    // another.
    static const QList<std::pair<QString, QString>> regles = {
        {QStringLiteral("« "), QStringLiteral("«\u00A0")},
        {QStringLiteral(" »"), QStringLiteral("\u00A0»")},
        {QStringLiteral(" :"), QStringLiteral("\u00A0:")},
        {QStringLiteral(" ;"), QStringLiteral("\u202F;")},
        {QStringLiteral(" ?"), QStringLiteral("\u202F?")},
        {QStringLiteral(" !"), QStringLiteral("\u202F!")},
        {QStringLiteral(" = "), QStringLiteral("\u00A0=\u00A0")},
        {QStringLiteral(" + "), QStringLiteral("\u00A0+\u00A0")},
        {QStringLiteral(" / "), QStringLiteral("\u00A0/\u00A0")},
        {QStringLiteral(" × "), QStringLiteral("\u00A0×\u00A0")},
        // A line may break after a bar: word joiners keep |Γ| whole, and
        // with what follows it.
        {QStringLiteral("(|Γ|"), QStringLiteral("(|\u2060Γ|\u2060")},
    };
    QString resultat;
    qsizetype debut = 0;
    while (debut < texte.size()) {
        // The guillemets lie outside the marks, so their inner spaces belong to the pieces on
        // either side and do get the rules. With no quotation left, the length -1 takes the rest
        // of the text.
        const qsizetype citation = texte.indexOf(debutCitation, debut);
        QString morceau = texte.mid(debut, citation < 0 ? -1 : citation - debut);
        for (const auto& [avant, apres] : regles) {
            morceau.replace(avant, apres);
        }
        LierUnites(morceau);
        resultat += morceau;
        if (citation < 0) {
            break;
        }
        // Relies on an opening mark having a closing one after it, as Citer writes them. Without
        // it, fin would be -1 and debut would go back to 0, starting the loop over.
        const qsizetype fin = texte.indexOf(finCitation, citation);
        resultat += texte.mid(citation + 1, fin - citation - 1);
        debut = fin + 1;
    }
    return resultat;
}

// Whether the reading finds a number at the start: blanks, a sign, a digit
// or a decimal mark and a digit.
bool CommenceParUnNombre(const QString& texte)
{
    // Accepts "12abc", " -3" and ",5"; refuses "abc", "-" and "+.". Only spaces and tabs are
    // skipped, so a number behind a no-break space does not count as one at the start.
    qsizetype i = 0;
    while (i < texte.size() && (texte[i] == ' ' || texte[i] == '\t')) {
        ++i;
    }
    if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) {
        ++i;
    }
    // The lambda checks the bound itself, so it may be asked about the position just past the end.
    const auto chiffre = [&texte](qsizetype j) { return j < texte.size() && texte[j] >= '0' && texte[j] <= '9'; };
    return chiffre(i) || (i < texte.size() && (texte[i] == '.' || texte[i] == ',') && chiffre(i + 1));
}

// The result points into contexte.saisies and is good only as long as that list is unchanged. It
// is null when no box has that name, which callers test for.
const SaisieChamp* Saisie(const ContexteArret& contexte, std::string_view nom)
{
    for (const SaisieChamp& saisie : contexte.saisies) {
        if (saisie.nom == nom) {
            return &saisie;
        }
    }
    return nullptr;
}

// For a cause that rests on inputs read as 0: those whose box is empty, or
// holds text with no number at its start.
QString LusCommeZero(const ContexteArret& contexte, std::initializer_list<std::string_view> noms)
{
    // A box that holds a typed 0 adds no sentence, since its zero was meant and needs no
    // explaining. The result may then be empty, and the space callers put before it is trimmed by
    // Paragraphes.
    QStringList phrases;
    for (const std::string_view nom : noms) {
        const SaisieChamp* saisie = Saisie(contexte, nom);
        if (saisie != nullptr && saisie->texte.isEmpty()) {
            phrases << QStringLiteral("Le champ « %1 » est vide : il est lu comme 0.").arg(saisie->legende);
        } else if (saisie != nullptr && !CommenceParUnNombre(saisie->texte)) {
            phrases << QStringLiteral(
                "Le champ « %1 » contient %2, qui ne commence pas par un nombre : il est lu comme 0.")
                           .arg(saisie->legende, Citer(saisie->texte));
        }
    }
    return phrases.join(' ');
}

QString Nature(IssueCalcul issue)
{
    // Only the three arithmetic stops need a name here: DecrireArret has returned for the others
    // before calling this.
    switch (issue) {
    case IssueCalcul::DivisionParZero:
        return QStringLiteral("Division par zéro");
    case IssueCalcul::Depassement:
        return QStringLiteral("Nombre trop grand");
    case IssueCalcul::OperationInvalide:
        return QStringLiteral("Opération invalide");
    default:
        return {};
    }
}

QString Lieu(const ArretCalcul& arret, const ContexteArret& contexte)
{
    // Completes the sentence begun by Nature, as in "Division par zéro pendant le calcul du ROS.",
    // hence the lower case and the missing full stop.
    switch (arret.Etape) {
    case EtapeCalcul::Lecture: {
        const SaisieChamp* saisie = Saisie(contexte, arret.Champ);
        return QStringLiteral("pendant la lecture du champ « %1 »")
            .arg(saisie != nullptr ? saisie->legende : QString());
    }
    case EtapeCalcul::ROS:
        return QStringLiteral("pendant le calcul du ROS");
    case EtapeCalcul::Balayage:
        // With no row written there is no last length to quote, so DerniereL is used only once
        // Lignes is above 0.
        return arret.Lignes == 0 ? QStringLiteral("en préparant le balayage des longueurs")
                                 : QStringLiteral("en passant de la longueur %1 à la suivante")
                                       .arg(Longueur(arret.DerniereL, contexte.separateur));
    case EtapeCalcul::Ligne:
        return QStringLiteral("à la ligne de longueur %1").arg(Longueur(arret.L, contexte.separateur));
    }
    return {};
}

// The characters of the field the run stopped reading; 0 past the reading.
std::size_t CaracteresDuChampLu(const ArretCalcul& arret, const ContexteArret& contexte)
{
    // The 0 given outside the reading, or for an unknown field, lets callers compare with the
    // limit without first checking the step.
    const SaisieChamp* saisie = arret.Etape == EtapeCalcul::Lecture ? Saisie(contexte, arret.Champ) : nullptr;
    return saisie == nullptr ? 0 : CompterCaracteres(saisie->texte.toStdString());
}

QString CauseLecture(const ArretCalcul& arret, const ContexteArret& contexte)
{
    // Length is tested first because it stops the reading whatever the text holds; a text within
    // the limit can only have failed by its value.
    const std::size_t caracteres = CaracteresDuChampLu(arret, contexte);
    if (caracteres > Calculateur::CaracteresMax) {
        return QStringLiteral("Son texte est trop long : %1 caractères, quand le calcul n'en lit que %2 au plus.")
            .arg(Compte(caracteres), Compte(Calculateur::CaracteresMax));
    }
    return QStringLiteral("Son nombre dépasse %1.").arg(Plage(contexte.separateur));
}

QString CauseROS(const ArretCalcul& arret, const EtatCalcul& etat, const ContexteArret& contexte)
{
    // With |Γ| = 1 the divisor 1 - |Γ| of the SWR is zero, which is how a perfectly valid load
    // ends in a division by zero.
    const QString toute = QStringLiteral("elle réfléchit toute l'onde (|Γ| = 1) et le ROS serait infini.");
    switch (arret.Issue) {
    case IssueCalcul::OperationInvalide:
        return QStringLiteral("RL est l'opposé de l'impédance caractéristique et XL est nul : le coefficient de "
                              "réflexion vaut 0/0.");
    case IssueCalcul::DivisionParZero:
        // The order matters: a zero line impedance gives |Γ| = 1 whatever the load, so it is named
        // before RL and XL are looked at. The short circuit likewise comes before the purely
        // reactive load, which shares its RL = 0.
        if (etat.Zc == 0.0F) {
            return QStringLiteral("L'impédance caractéristique est nulle : la ligne court-circuite la charge, qui "
                                  "réfléchit toute l'onde (|Γ| = 1), et le ROS serait infini. ") +
                LusCommeZero(contexte, {NomsChamps::TextZc});
        }
        if (etat.Rl == 0.0F && etat.Xl == 0.0F) {
            return QStringLiteral("La charge est un court-circuit (RL et XL nuls) : ") + toute + ' ' +
                LusCommeZero(contexte, {NomsChamps::TextRl, NomsChamps::TextXl});
        }
        if (etat.Rl == 0.0F) {
            return QStringLiteral("La charge est purement réactive (RL nul) : ") + toute + ' ' +
                LusCommeZero(contexte, {NomsChamps::TextRl});
        }
        // No input is exactly zero here, yet rounding can still bring |Γ| to 1: as floats, 1e10 -
        // 50 and 1e10 + 50 are both 1e10.
        return QStringLiteral("La charge, arrondie aux nombres du calcul, ") + toute;
    default:
        return QStringLiteral("RL, XL ou l'impédance caractéristique sont si grands qu'un terme du coefficient de "
                              "réflexion dépasse %1.")
            .arg(Plage(contexte.separateur));
    }
}

// Which of Xp and Rp overflowed (Xp is computed first, from this row's Rs,
// Xs), and why: a divisor under 1 Ω makes the quotient grow, a sum of
// squares past the float range is too large before any division, or both.
QString CauseParallele(const EtatCalcul& etat, const QString& separateur)
{
    // Worked in double, where the squares of two floats cannot overflow; the casts back to float
    // below then show which result leaves the float range. With Rs = 50 and Xs = 1e-36, 2500 /
    // 1e-36 = 2.5e39 becomes infinite, so Xp is blamed.
    const double carre = static_cast<double>(etat.Xs) * etat.Xs + static_cast<double>(etat.Rs) * etat.Rs;
    // Xs = 0 is ruled out before dividing; the overflow is then put down to Rp.
    const bool xp = etat.Xs != 0.0F && std::isinf(static_cast<float>(carre / etat.Xs));
    const float diviseur = xp ? etat.Xs : etat.Rs;
    const QString nom = xp ? QStringLiteral("Xs") : QStringLiteral("Rs");
    const QString formule = xp ? QStringLiteral("la réactance parallèle Xp = (Rs² + Xs²) / Xs")
                               : QStringLiteral("la résistance parallèle Rp = (Rs² + Xs²) / Rs");
    // Dividing by 1 or more cannot enlarge the sum of squares, so only a divisor below 1 Ω can
    // push a sum that fits past the limit.
    const bool petit = std::fabs(diviseur) < 1.0F;
    const bool grand = std::isinf(static_cast<float>(carre));
    if (petit && !grand) {
        return QStringLiteral("%1 vaut presque zéro (%2 Ω) sans être nul : %3 dépasse %4, au lieu d'être infinie "
                              "(99999).")
            .arg(nom, Valeur(diviseur, separateur), formule, Plage(separateur));
    }
    const QString impedance =
        QStringLiteral("Rs = %1 Ω et Xs = %2 Ω").arg(Valeur(etat.Rs, separateur), Valeur(etat.Xs, separateur));
    // Both reasons hold: Rs = 1e20 and Xs = 0.5 give a sum near 1e40, already too large, and the
    // division doubles it.
    if (petit) {
        return QStringLiteral("L'impédance vue à l'entrée est très grande (%1), et %2 vaut moins de 1 Ω : %3 "
                              "dépasse %4.")
            .arg(impedance, nom, formule, Plage(separateur));
    }
    // What is left is a divisor of at least 1 Ω, so the sum alone is to blame: Rs = 1e20 and Xs =
    // 10 still give 1e39 after the division.
    return QStringLiteral("L'impédance vue à l'entrée est si grande (%1) que %2 dépasse %3.")
        .arg(impedance, formule, Plage(separateur));
}

QString CauseLigne(const ArretCalcul& arret, const EtatCalcul& etat, const ContexteArret& contexte)
{
    switch (arret.Formule) {
    case FormuleCalcul::Impedance:
        // Tested before the kind of stop, because a zero velocity factor explains the failure
        // whichever error it raised.
        if (etat.K == 0.0F) {
            return QStringLiteral("Le coefficient de vélocité est nul : la longueur électrique de la ligne serait "
                                  "infinie. ") +
                LusCommeZero(contexte, {NomsChamps::TextK});
        }
        if (arret.Issue == IssueCalcul::Depassement) {
            return QStringLiteral("L'impédance vue à l'entrée (Rs, Xs) dépasse %1 : à cette longueur, la ligne "
                                  "ramène la charge presque à un circuit ouvert.")
                .arg(Plage(contexte.separateur));
        }
        return QStringLiteral("L'impédance vue à l'entrée serait infinie : à cette longueur, la ligne ramène la "
                              "charge à un circuit ouvert.");
    case FormuleCalcul::Parallele:
        return CauseParallele(etat, contexte.separateur);
    case FormuleCalcul::LC:
        // A zero frequency is told apart from a merely tiny one, since only the former can come
        // from a box read as 0.
        if (etat.F == 0.0F) {
            return QStringLiteral("La fréquence est nulle : aucune inductance ni capacité n'a de réactance à 0 MHz. ") +
                LusCommeZero(contexte, {NomsChamps::TextF});
        }
        return QStringLiteral("L'inductance ou la capacité équivalente dépasse %1 : la fréquence (%2 MHz) ou la "
                              "réactance est presque nulle.")
            .arg(Plage(contexte.separateur), Valeur(etat.F, contexte.separateur));
    case FormuleCalcul::Aucune:
        break;
    }
    // An empty cause is allowed: Paragraphes leaves its paragraph out.
    return {};
}

QString Cause(const ArretCalcul& arret, const EtatCalcul& etat, const ContexteArret& contexte)
{
    switch (arret.Etape) {
    case EtapeCalcul::Lecture:
        return CauseLecture(arret, contexte);
    case EtapeCalcul::ROS:
        return CauseROS(arret, etat, contexte);
    case EtapeCalcul::Ligne:
        return CauseLigne(arret, etat, contexte);
    case EtapeCalcul::Balayage:
        return QStringLiteral("La longueur maximale ou le pas sont si grands qu'une longueur dépasse %1.")
            .arg(Plage(contexte.separateur));
    }
    return {};
}

// What the two boxes show now.
QString CeQuiReste(const ArretCalcul& arret, const ContexteArret& contexte)
{
    const QString derniere = Longueur(arret.DerniereL, contexte.separateur);
    // Three wordings for the sake of French agreement: no row, a single one, or several with their
    // count and last length.
    QString reste = arret.Lignes == 0 ? QStringLiteral("Le tableau ne garde que son en-tête.")
        : arret.Lignes == 1           ? QStringLiteral("Le tableau garde sa seule ligne, de longueur %1.").arg(derniere)
                            : QStringLiteral("Le tableau garde ses %1 premières lignes, jusqu'à la longueur %2.")
                                  .arg(Compte(arret.Lignes), derniere);
    // A stop in these two steps comes before the run has a new SWR, so a box that is not empty
    // still shows an older result, and the user must be told.
    if (arret.Etape == EtapeCalcul::Lecture || arret.Etape == EtapeCalcul::ROS) {
        reste += contexte.rosVide ? QStringLiteral(" La case ROS reste vide.")
                                  : QStringLiteral(" Le ROS affiché est celui du calcul précédent.");
    }
    return reste;
}

QString Paragraphes(const QStringList& paragraphes)
{
    // Trimming removes the space left when LusCommeZero had nothing to add. Blanks typed by the
    // user are not at risk, being inside guillemets.
    QStringList pleins;
    for (const QString& p : paragraphes) {
        if (!p.trimmed().isEmpty()) {
            pleins << p.trimmed();
        }
    }
    return Typographie(pleins.join(QStringLiteral("\n\n")));
}

} // namespace

MessageArret DecrireArret(const ArretCalcul& arret, const EtatCalcul& etat, const ContexteArret& contexte)
{
    const QString& s = contexte.separateur;
    switch (arret.Issue) {
    case IssueCalcul::Terminee:
        return {};
    case IssueCalcul::PasSansEffet: {
        // A step can be lost without being zero: near 1000 m neighbouring floats are about 0.00006
        // m apart, so adding 0.001 cm gives 1000 again. The exact length is quoted because two
        // decimals would hide how fine the limit is.
        const QString cause = etat.Pas == 0.0F
            ? QStringLiteral("Le pas est nul.") + ' ' + LusCommeZero(contexte, {NomsChamps::TextPas})
            : QStringLiteral("Le pas (%1 cm) est trop petit pour faire avancer la longueur au-delà de %2.")
                  .arg(Valeur(etat.Pas, s), LongueurExacte(arret.L, s));
        // After several rows the last length is given both exactly and as the Long column shows
        // it, so that the user can find the row.
        const QString arret1 = arret.Lignes == 1
            ? QStringLiteral("La ligne de longueur %1 a été écrite une fois, puis le calcul s'est arrêté.")
                  .arg(Longueur(arret.L, s))
            : QStringLiteral("Le calcul s'est arrêté après %1 lignes, la dernière de longueur %2 (%3 dans la "
                             "colonne Long), écrite une fois.")
                  .arg(Compte(arret.Lignes), LongueurExacte(arret.DerniereL, s), LongueurColonne(arret.DerniereL, s));
        return {
            QStringLiteral("Calcul arrêté"), Paragraphes({cause, arret1, QStringLiteral("Donnez un pas plus grand.")})};
    }
    case IssueCalcul::TropDeLignes:
        return {QStringLiteral("Tableau limité"),
            Paragraphes({QStringLiteral("Le tableau a atteint sa limite de %1 lignes. La dernière écrite est à la "
                                        "longueur %2 (%3 dans la colonne Long).")
                             .arg(Compte(contexte.lignesMax), LongueurExacte(arret.DerniereL, s),
                                 LongueurColonne(arret.DerniereL, s)),
                QStringLiteral("Agrandissez le pas pour couvrir toute la longueur.")})};
    case IssueCalcul::MemoireInsuffisante:
        return {QStringLiteral("Tableau limité"),
            Paragraphes({QStringLiteral("La mémoire a manqué pour le tableau. %1").arg(CeQuiReste(arret, contexte)),
                QStringLiteral("Agrandissez le pas ou réduisez la longueur maximale.")})};
    // The arithmetic stops go on to the common report below, made of kind and place, cause, and
    // what remains on screen.
    default:
        break;
    }
    // A text too long to read is no number at all.
    const bool tropLong = CaracteresDuChampLu(arret, contexte) > Calculateur::CaracteresMax;
    return {QStringLiteral("Calcul abandonné"),
        Paragraphes({QStringLiteral("%1 %2.").arg(
                         tropLong ? QStringLiteral("Texte trop long") : Nature(arret.Issue), Lieu(arret, contexte)),
            Cause(arret, etat, contexte), CeQuiReste(arret, contexte)})};
}
