// The whole text of the report of every kind of stopped run, at every stage,
// as the user reads it. Run under C, fr_FR and en_US: only the decimal mark
// of lengths follows the desktop (that of the table); counts are French text
// everywhere. "{s}" in an expected text stands for that mark, "_" for the
// no-break space (which groups digits, and keeps French typography whole),
// "~" for the word joiner (which keeps a formula's bar with what it opens).
#include "window/form1.h"
#include "window/message_arret.h"

#include <QApplication>
#include <QTest>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// The decimal mark the desktop's locale gives, from the test's own setting.
QString MarqueAttendue()
{
    // Only LC_ALL is read, so a run whose language comes from LANG alone expects the point.
    // "fr_FR.UTF-8" starts with "fr" and gives the comma; C, en_US or an unset variable give the
    // point.
    const char* langue = std::getenv("LC_ALL");
    return langue != nullptr && std::string(langue).starts_with("fr") ? QStringLiteral(",") : QStringLiteral(".");
}

// Taken by value because replace() edits the string in place, and the rows' texts must stay as
// they are. An expected text cannot contain a real underscore or tilde, since each one becomes an
// invisible character here.
QString Attendu(QString texte)
{
    // The order of the three replacements is free: the mark put in for "{s}" is a comma or a
    // point, never one of the characters replaced after it.
    return texte.replace(QStringLiteral("{s}"), MarqueAttendue())
        .replace('_', QChar(0x00A0))
        .replace('~', QChar(0x2060));
}

// These shared fragments keep their "{s}", "_" and "~" as written. They are built before main()
// runs, and are only turned into the real text with the rest of the row, by the one call to
// Attendu in texteEntier.
const QString enTeteSeul = QStringLiteral("Le tableau ne garde que son en-tête.");
// Starts with a space because it continues the paragraph of enTeteSeul. It belongs to stops in the
// reading of the fields or in the ROS; a stop in the sweep or at a row comes after the ROS is
// written, so those texts end with enTeteSeul alone.
const QString rosVide = QStringLiteral(" La case ROS reste vide.");
// The largest float, 3.4028235e38, given to two digits. There is no full stop at the end, because
// some reports go on after it with a comma or a colon.
const QString plage = QStringLiteral("la plus grande valeur que le calcul sait garder, environ 3{s}4_×_10³⁸");
// Follows a colon, hence the small letter. With |Γ| = 1 the ROS, (1 + |Γ|) / (1 - |Γ|), is 2/0,
// which is why these rows expect a division by zero.
const QString toute = QStringLiteral("elle réfléchit toute l'onde (|~Γ|~_=_1) et le ROS serait infini.");

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
// row. Two tables feed the same body, texteEntier; arretsRares has no table and describes stops
// filled in by hand.
class TestMessages : public QObject {
    Q_OBJECT

private slots:
    // Each row is one stopped run: what to type, the cap, whether a run comes before, then the
    // title and text expected. The values streamed into a row must follow the order and the types
    // of the columns declared here.
    void texteEntier_data()
    {
        QTest::addColumn<QStringList>("saisies"); // "TextRl=0", applied in order
        // 0 leaves the calculator's own cap in place; texteEntier sets LignesMax only for a value
        // above 0.
        QTest::addColumn<int>("lignesMax");
        QTest::addColumn<bool>("calculAvant"); // a completed run first, so that TextROS holds 1.00
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("texte");

        // Title of the runs ended by a fault. A step without effect is titled "Calcul arrêté", and
        // a table cut short by the cap or by memory "Tableau limité".
        const QString abandon = QStringLiteral("Calcul abandonné");
        // Only RL is typed, and the report must say that XL is null too: the form's own XL is 0.
        // With Zc = 600, Γ = (0 - 600) / (0 + 600) = -1.
        QTest::newRow("court-circuit") << QStringList{"TextRl=0"} << 0 << false << abandon
                                       << "Division par zéro pendant le calcul du ROS.\n\n"
                                          "La charge est un court-circuit (RL et XL nuls)_: " +
                toute + "\n\n" + enTeteSeul + rosVide;
        // Same fault as the row above, but a completed run has already filled TextROS. The box
        // then still shows 1.00, and the report must say that it belongs to the earlier run
        // instead of calling it empty.
        QTest::newRow("court-circuit, ROS d'avant")
            << QStringList{"TextRl=0"} << 0 << true << abandon
            << "Division par zéro pendant le calcul du ROS.\n\nLa charge est un court-circuit (RL et XL nuls)_: " +
                toute + "\n\n" + enTeteSeul + " Le ROS affiché est celui du calcul précédent.";
        // The text looks like 600 on screen, but it starts with a no-break space, which ends the
        // number before its first digit. The report spells that character out in brackets, since a
        // bare quote would look like a valid number.
        QTest::newRow("RL lu 0 malgré son texte")
            << QStringList{QStringLiteral("TextRl=\u00A0600")} << 0 << false << abandon
            << "Division par zéro pendant le calcul du ROS.\n\nLa charge est un court-circuit (RL et XL nuls)_: " +
                toute +
                " Le champ «_RL_» contient «_[espace insécable]600_», qui ne commence pas par un nombre_: il est lu "
                "comme 0."
                "\n\n" +
                enTeteSeul + rosVide;
        // Blanks at the ends of a quote keep to their guillemets.
        QTest::newRow("RL non numérique") << QStringList{QStringLiteral("TextRl=  a b ")} << 0 << false << abandon
                                          << "Division par zéro pendant le calcul du ROS.\n\nLa charge est un "
                                             "court-circuit (RL et XL nuls)_: " +
                toute +
                " Le champ «_RL_» contient «___a b__», qui ne commence pas par un nombre_: il est lu comme 0.\n\n" +
                enTeteSeul + rosVide;
        // An empty box has nothing to quote, so it gets a wording of its own, "est vide", in place
        // of "contient".
        QTest::newRow("RL vide") << QStringList{QStringLiteral("TextRl=")} << 0 << false << abandon
                                 << "Division par zéro pendant le calcul du ROS.\n\nLa charge est un court-circuit "
                                    "(RL et XL nuls)_: " +
                toute + " Le champ «_RL_» est vide_: il est lu comme 0.\n\n" + enTeteSeul + rosVide;
        // Cut after 40 characters, each of the emoji one of them, though two UTF-16 units.
        QTest::newRow("long texte cité")
            << QStringList{QStringLiteral("TextRl=\u00A0") + QString(45, ' ').replace(' ', QStringLiteral("😀"))} << 0
            << false << abandon
            << "Division par zéro pendant le calcul du ROS.\n\nLa charge est un court-circuit (RL et XL nuls)_: " +
                toute + " Le champ «_RL_» contient «_[espace insécable]" +
                QString(39, ' ').replace(' ', QStringLiteral("😀")) +
                "…_», qui ne commence pas par un nombre_: il est lu comme 0.\n\n" + enTeteSeul + rosVide;
        // 32 766 characters, as many as the run reads, in 32 767 UTF-16 units and 32 769 bytes.
        QTest::newRow("texte au plus long")
            << QStringList{QStringLiteral("TextRl=1e39😀") + QString(32'761, 'x')} << 0 << false << abandon
            << "Nombre trop grand pendant la lecture du champ «_RL_».\n\nSon nombre dépasse " + plage + ".\n\n" +
                enTeteSeul + rosVide;
        // Here Γ = (600 - 0) / (600 + 0) = 1. The fault is the same as with a short-circuited
        // load, but the cause lies in the line, so the report must blame Zc and not the load.
        QTest::newRow("Zc nul") << QStringList{"TextZc=0"} << 0 << false << abandon
                                << "Division par zéro pendant le calcul du ROS.\n\nL'impédance caractéristique est "
                                   "nulle_: la ligne court-circuite la charge, qui réfléchit toute l'onde (|~Γ|~_=_1), "
                                   "et le ROS serait infini.\n\n" +
                enTeteSeul + rosVide;
        // With RL = 0, the numerator -600 + 10j and the denominator 600 + 10j have the same
        // modulus, so |Γ| is 1 whatever XL is. The XL of 10 is what separates this cause from the
        // short circuit.
        QTest::newRow("purement réactive") << QStringList{"TextRl=0", "TextXl=10"} << 0 << false << abandon
                                           << "Division par zéro pendant le calcul du ROS.\n\nLa charge est purement "
                                              "réactive (RL nul)_: " +
                toute + "\n\n" + enTeteSeul + rosVide;
        // Once its denominator is made real, Γ has RL² + XL² - Zc² over (RL + Zc)² + XL², here
        // (360000 - 360000) / 0. That is 0/0, an invalid operation, and not the division by zero
        // of the rows above.
        QTest::newRow("RL = -Zc") << QStringList{"TextRl=-600"} << 0 << false << abandon
                                  << "Opération invalide pendant le calcul du ROS.\n\nRL est l'opposé de l'impédance "
                                     "caractéristique et XL est nul_: le coefficient de réflexion vaut 0/0.\n\n" +
                enTeteSeul + rosVide;
        // The first row has length 0, and 0 divided by a K of 0 is 0/0: an invalid operation
        // again. The ROS does not depend on K and is already written, so the text ends without
        // rosVide.
        QTest::newRow("K nul") << QStringList{"TextK=0"} << 0 << false << abandon
                               << "Opération invalide à la ligne de longueur 0{s}00_m.\n\nLe coefficient de vélocité "
                                  "est nul_: la longueur électrique de la ligne serait infinie.\n\n" +
                enTeteSeul;
        // The ROS does not depend on the frequency, so an empty F passes that stage and only stops
        // the run at the first row. The report joins the cause, a null frequency, to its origin,
        // an empty box read as 0.
        QTest::newRow("F vide")
            << QStringList{"TextF="} << 0 << false << abandon
            << "Division par zéro à la ligne de longueur 0{s}00_m.\n\nLa fréquence est nulle_: "
               "aucune inductance ni capacité n'a de réactance à 0_MHz. Le champ «_Fréquence (Mhz)_» est "
               "vide_: il est lu comme 0.\n\n" +
                enTeteSeul;
        // 1e39 is a well-formed number that no float can hold. The run stops while reading the
        // field, before any formula, so the ROS box stays empty.
        QTest::newRow("hors plage") << QStringList{"TextZc=1e39"} << 0 << false << abandon
                                    << "Nombre trop grand pendant la lecture du champ «_Impédance caractéristique_»."
                                       "\n\nSon nombre dépasse " +
                plage + ".\n\n" + enTeteSeul + rosVide;
        // 40 000 characters are put in, yet the report counts 32 767, one more than the longest
        // text the run reads. The digits alone would also be out of range, so this row shows that
        // the length is judged first.
        QTest::newRow("texte trop long") << QStringList{"TextRl=" + QString(40'000, '6')} << 0 << false << abandon
                                         << "Texte trop long pendant la lecture du champ «_RL_».\n\nSon texte est "
                                            "trop long_: 32_767 caractères, quand le calcul n'en lit que 32_766 au "
                                            "plus.\n\n" +
                enTeteSeul + rosVide;
        // With RL = 600, Xp = 360000 / 1e-34 = 3.6e39, past the largest float. An XL of exactly 0
        // would not divide at all: Xp would be shown as 99999, the table's value for infinite,
        // which the report recalls.
        QTest::newRow("Xs presque nul") << QStringList{"TextXl=1e-34"} << 0 << false << abandon
                                        << "Nombre trop grand à la ligne de longueur 0{s}00_m.\n\nXs vaut presque "
                                           "zéro (1_×_10⁻³⁴_Ω) sans être nul_: la réactance parallèle Xp_=_(Rs²_+_"
                                           "Xs²)_/_Xs dépasse " +
                plage + ", au lieu d'être infinie (99999).\n\n" + enTeteSeul;
        // Each overflow of the parallel pair at the first row, where the line
        // has no length yet and so Rs = RL and Xs = XL. A divisor under 1 Ω is
        // blamed, Rs² + Xs² past 3.4e38 is, or both.
        // 1e-36 Ω against 100 Ω: Rp = 1e4 / 1e-36 = 1e40. |Γ| of this nearly
        // pure reactance rounds to 0.99999994, not 1, so the ROS passes.
        QTest::newRow("Rs presque nul") << QStringList{"TextRl=1e-36", "TextXl=100"} << 0 << false << abandon
                                        << "Nombre trop grand à la ligne de longueur 0{s}00_m.\n\nRs vaut presque "
                                           "zéro (1_×_10⁻³⁶_Ω) sans être nul_: la résistance parallèle Rp_=_(Rs²_+_"
                                           "Xs²)_/_Rs dépasse " +
                plage + ", au lieu d'être infinie (99999).\n\n" + enTeteSeul;
        // Xp = (1e60 + 1e40) / 1e20 = 1e40; Zc as large keeps |Γ| near 0.
        QTest::newRow("Xp d'une impédance trop grande")
            << QStringList{"TextRl=1e30", "TextXl=1e20", "TextZc=1e30"} << 0 << false << abandon
            << "Nombre trop grand à la ligne de longueur 0{s}00_m.\n\nL'impédance vue à l'entrée est si grande "
               "(Rs_=_1_×_10³⁰_Ω et Xs_=_1_×_10²⁰_Ω) que la réactance parallèle Xp_=_(Rs²_+_Xs²)_/_Xs dépasse " +
                plage + ".\n\n" + enTeteSeul;
        // Xp = (1e66 + 1e72) / 1e36 = 1e36 fits; Rp = 1e72 / 1e33 = 1e39 does not.
        QTest::newRow("Rp d'une impédance trop grande")
            << QStringList{"TextRl=1e33", "TextXl=1e36", "TextZc=1e36"} << 0 << false << abandon
            << "Nombre trop grand à la ligne de longueur 0{s}00_m.\n\nL'impédance vue à l'entrée est si grande "
               "(Rs_=_1_×_10³³_Ω et Xs_=_1_×_10³⁶_Ω) que la résistance parallèle Rp_=_(Rs²_+_Xs²)_/_Rs dépasse " +
                plage + ".\n\n" + enTeteSeul;
        // Rs² = 1e60 is past the range before Xs = 1e-10 divides it.
        QTest::newRow("Xp, grande et presque nul")
            << QStringList{"TextRl=1e30", "TextXl=1e-10", "TextZc=1e30"} << 0 << false << abandon
            << "Nombre trop grand à la ligne de longueur 0{s}00_m.\n\nL'impédance vue à l'entrée est très grande "
               "(Rs_=_1_×_10³⁰_Ω et Xs_=_1_×_10⁻¹⁰_Ω), et Xs vaut moins de 1_Ω_: la réactance parallèle "
               "Xp_=_(Rs²_+_Xs²)_/_Xs dépasse " +
                plage + ".\n\n" + enTeteSeul;
        // Xs² = 1e40, divided by 0.5 Ω; |Γ| rounds below 1 as above.
        QTest::newRow("Rp, grande et presque nul")
            << QStringList{"TextRl=0.5", "TextXl=1e20", "TextZc=6e20"} << 0 << false << abandon
            << "Nombre trop grand à la ligne de longueur 0{s}00_m.\n\nL'impédance vue à l'entrée est très grande "
               "(Rs_=_0{s}5_Ω et Xs_=_1_×_10²⁰_Ω), et Rs vaut moins de 1_Ω_: la résistance parallèle "
               "Rp_=_(Rs²_+_Xs²)_/_Rs dépasse " +
                plage + ".\n\n" + enTeteSeul;
        // The step is in centimetres, so it is 3.4e36 m; added to the maximum length it makes
        // 3.434e38, past the largest float. The next row's 3.381e38 + 2e36 = 3.401e38 still fits,
        // so that run gets through this stage and fails during the sweep.
        QTest::newRow("balayage trop grand")
            << QStringList{"TextLmax=3.4e38", "TextPas=3.4e38"} << 0 << false << abandon
            << "Nombre trop grand en préparant le balayage des longueurs.\n\nLa longueur maximale ou le pas sont si "
               "grands qu'une longueur dépasse " +
                plage + ".\n\n" + enTeteSeul;
        // 2e36 m a step, accumulated in single precision: after 170 steps L is
        // 3.4000052e38 and one more passes the largest float.
        QTest::newRow("pas qui dépasse")
            << QStringList{"TextLmax=3.381e38", "TextPas=2e38"} << 0 << false << abandon
            << "Nombre trop grand en passant de la longueur 340000522557086119851163436427897733120{s}00_m à la "
               "suivante.\n\nLa longueur maximale ou le pas sont si grands qu'une longueur dépasse " +
                plage +
                ".\n\nLe tableau garde ses 171 premières lignes, jusqu'à la longueur "
                "340000522557086119851163436427897733120{s}00_m.";
        // A null step is not a fault of arithmetic: the first length is written, then the length
        // can no longer grow. The table keeps that row, so the text must not say that only the
        // header is left.
        QTest::newRow("pas nul") << QStringList{"TextPas=0"} << 0 << false << QStringLiteral("Calcul arrêté")
                                 << QStringLiteral("Le pas est nul.\n\nLa ligne de longueur 0{s}00_m a été écrite une "
                                                   "fois, puis le calcul s'est arrêté.\n\nDonnez un pas plus grand.");
        // After 99 steps of 0.1 m accumulated in single precision, and 199 999 of 0.1 mm.
        QTest::newRow("limite de 100 lignes")
            << QStringList{} << 100 << false << QStringLiteral("Tableau limité")
            << QStringLiteral(
                   "Le tableau a atteint sa limite de 100 lignes. La dernière écrite est à la longueur "
                   "9{s}900002_m (09{s}90 dans la colonne Long).\n\nAgrandissez le pas pour couvrir toute la "
                   "longueur.");
        // 199 999 exact steps of 0.0001 m would reach 19.9999 m; the sum in single precision has
        // drifted to 19.981506 m. The report must give the length really reached, not the row
        // number times the step.
        QTest::newRow("limite par défaut")
            << QStringList{"TextPas=0.01"} << 200'000 << false << QStringLiteral("Tableau limité")
            << QStringLiteral("Le tableau a atteint sa limite de 200_000 lignes. La dernière écrite est à la "
                              "longueur 19{s}981506_m (19{s}98 dans la colonne Long).\n\nAgrandissez le pas pour "
                              "couvrir toute la longueur.");
        // Lengths the Long column writes in full. 1e11 cm is 99 999 997 952
        // in single precision, a hundredth of it rounds to 1e9 m: rows 0,
        // 1e9 and 2e9 m. 1 234 567.9 cm is 1 234 567.875, a hundredth
        // 12 345.6787109375 m, doubled 24 691.357421875 m, whose shortest
        // form is 24 691.357 (its neighbours are 1/512 m away).
        QTest::newRow("limite, longueurs entières longues")
            << QStringList{"TextLmax=1e10", "TextPas=1e11"} << 3 << false << QStringLiteral("Tableau limité")
            << QStringLiteral("Le tableau a atteint sa limite de 3 lignes. La dernière écrite est à la longueur "
                              "2000000000_m (2000000000{s}00 dans la colonne Long).\n\nAgrandissez le pas pour "
                              "couvrir toute la longueur.");
        // The maximum length of 1e6 m is far beyond the third row, so the cap ends the run and not
        // the sweep. The sentence gives the shortest form of the float, 24691.357, and the
        // brackets the two decimals of the column.
        QTest::newRow("limite, longueur longue à décimales")
            << QStringList{"TextLmax=1e6", "TextPas=1234567.9"} << 3 << false << QStringLiteral("Tableau limité")
            << QStringLiteral("Le tableau a atteint sa limite de 3 lignes. La dernière écrite est à la longueur "
                              "24691{s}357_m (24691{s}36 dans la colonne Long).\n\nAgrandissez le pas pour "
                              "couvrir toute la longueur.");
        // A number may start with its decimal comma: ",0" is 0 read from a
        // number, not a text read as 0; ",x" is no number.
        QTest::newRow("F ,0") << QStringList{"TextF=,0"} << 0 << false << abandon
                              << "Division par zéro à la ligne de longueur 0{s}00_m.\n\nLa fréquence est nulle_: "
                                 "aucune inductance ni capacité n'a de réactance à 0_MHz.\n\n" +
                enTeteSeul;
        // "-,0" adds a sign before the comma and reads as negative zero, which must still count as
        // null. Both texts start with a number, so the report quotes neither.
        QTest::newRow("RL et XL ,0") << QStringList{"TextRl=,0", "TextXl=-,0"} << 0 << false << abandon
                                     << "Division par zéro pendant le calcul du ROS.\n\nLa charge est un "
                                        "court-circuit (RL et XL nuls)_: " +
                toute + "\n\n" + enTeteSeul + rosVide;
        QTest::newRow("RL ,x") << QStringList{"TextRl=,x"} << 0 << false << abandon
                               << "Division par zéro pendant le calcul du ROS.\n\nLa charge est un court-circuit "
                                  "(RL et XL nuls)_: " +
                toute + " Le champ «_RL_» contient «_,x_», qui ne commence pas par un nombre_: il est lu comme 0.\n\n" +
                enTeteSeul + rosVide;
        // Same report as "pas nul": since ",0" is a number, no sentence about the field's text may
        // follow "Le pas est nul."
        QTest::newRow("pas ,0") << QStringList{"TextPas=,0"} << 0 << false << QStringLiteral("Calcul arrêté")
                                << QStringLiteral("Le pas est nul.\n\nLa ligne de longueur 0{s}00_m a été écrite une "
                                                  "fois, puis le calcul s'est arrêté.\n\nDonnez un pas plus grand.");
    }

    // Each field by its own caption and its own text: a report that names
    // another field, or quotes another box, shows here.
    void chaqueChamp_data()
    {
        // The columns must have the names and types of those in texteEntier_data, because the same
        // body fetches them by name from whichever table is running.
        QTest::addColumn<QStringList>("saisies");
        QTest::addColumn<int>("lignesMax");
        QTest::addColumn<bool>("calculAvant");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("texte");
        const QString abandon = QStringLiteral("Calcul abandonné");
        // The name used to fill each box, and the caption by which the report must call it. A
        // caption changed in the window has to be changed here too.
        const QList<std::pair<QString, QString>> champs = {{"TextF", "Fréquence (Mhz)"}, {"TextRl", "RL"},
            {"TextXl", "XL"}, {"TextZc", "Impédance caractéristique"}, {"TextK", "Coefficient de vélocité"},
            {"TextLmax", "Longueur max (m)"}, {"TextPas", "Pas (cm)"}};
        for (const auto& [champ, legende] : champs) {
            // The number is negative so that the lower end of the range is tried as well: -4e38 is
            // below -3.4e38, and the report still says "dépasse". The same text in each box means
            // that only the caption tells the reports apart.
            QTest::addRow("%s au-delà de la plage", qPrintable(champ))
                << QStringList{champ + "=-4e38"} << 0 << false << abandon
                << "Nombre trop grand pendant la lecture du champ «_" + legende + "_».\n\nSon nombre dépasse " + plage +
                    ".\n\n" + enTeteSeul + rosVide;
            // These rows start with a completed run, unlike those above. The fault comes while
            // reading the fields, so the earlier ROS is still in its box and the last sentence
            // changes accordingly.
            QTest::addRow("%s trop long", qPrintable(champ))
                << QStringList{champ + "=" + QString(40'000, '7')} << 0 << true << abandon
                << "Texte trop long pendant la lecture du champ «_" + legende +
                    "_».\n\nSon texte est trop long_: 32_767 caractères, quand le calcul n'en lit que 32_766 au "
                    "plus.\n\n" +
                    enTeteSeul + " Le ROS affiché est celui du calcul précédent.";
        }
        // The sentence added when a field's text is read as 0: an empty text is called empty,
        // another is quoted. It has no space at either end, so each row places the space or line
        // break around it.
        const auto zero = [](const QString& legende, const QString& cite) {
            return cite.isEmpty() ? "Le champ «_" + legende + "_» est vide_: il est lu comme 0."
                                  : "Le champ «_" + legende + "_» contient «_" + cite +
                    "_», qui ne commence pas par un nombre_: il est lu comme 0.";
        };
        // An empty box and a word without a number are both read as 0 but explained differently.
        // The word is taken from the field's own name, so a quote from the wrong box would show.
        for (const QString& texte : {QString(), QStringLiteral("frq")}) {
            QTest::addRow("F « %s »", qPrintable(texte))
                << QStringList{"TextF=" + texte} << 0 << false << abandon
                << "Division par zéro à la ligne de longueur 0{s}00_m.\n\nLa fréquence est nulle_: aucune inductance "
                   "ni capacité n'a de réactance à 0_MHz. " +
                    zero("Fréquence (Mhz)", texte) + "\n\n" + enTeteSeul;
        }
        // A null Zc faults in the ROS, so these two texts end with rosVide, unlike those for F and
        // K, which fault at the first row.
        for (const QString& texte : {QString(), QStringLiteral("zc")}) {
            QTest::addRow("Zc « %s »", qPrintable(texte))
                << QStringList{"TextZc=" + texte} << 0 << false << abandon
                << "Division par zéro pendant le calcul du ROS.\n\nL'impédance caractéristique est nulle_: la ligne "
                   "court-circuite la charge, qui réfléchit toute l'onde (|~Γ|~_=_1), et le ROS serait infini. " +
                    zero("Impédance caractéristique", texte) + "\n\n" + enTeteSeul + rosVide;
        }
        for (const QString& texte : {QString(), QStringLiteral("k")}) {
            QTest::addRow("K « %s »", qPrintable(texte))
                << QStringList{"TextK=" + texte} << 0 << false << abandon
                << "Opération invalide à la ligne de longueur 0{s}00_m.\n\nLe coefficient de vélocité est nul_: la "
                   "longueur électrique de la ligne serait infinie. " +
                    zero("Coefficient de vélocité", texte) + "\n\n" + enTeteSeul;
        }
        // The sentence about the field follows the cause at once, in the first paragraph, because
        // this report goes on to say what was written and what to do. One row is kept, so
        // enTeteSeul does not appear.
        for (const QString& texte : {QString(), QStringLiteral("pas")}) {
            QTest::addRow("Pas « %s »", qPrintable(texte))
                << QStringList{"TextPas=" + texte} << 0 << false << QStringLiteral("Calcul arrêté")
                << "Le pas est nul. " + zero("Pas (cm)", texte) +
                    "\n\nLa ligne de longueur 0{s}00_m a été écrite une fois, puis le calcul s'est arrêté.\n\n"
                    "Donnez un pas plus grand.";
        }
        // Both load fields read as 0, each quoted as it is; a 0 typed as such is not.
        QTest::newRow("RL et XL non numériques")
            << QStringList{"TextRl=rl", "TextXl=xl"} << 0 << false << abandon
            << "Division par zéro pendant le calcul du ROS.\n\nLa charge est un court-circuit (RL et XL nuls)_: " +
                toute + " " + zero("RL", "rl") + " " + zero("XL", "xl") + "\n\n" + enTeteSeul + rosVide;
        QTest::newRow("RL 0, XL vide") << QStringList{"TextRl=0", "TextXl="} << 0 << false << abandon
                                       << "Division par zéro pendant le calcul du ROS.\n\nLa charge est un "
                                          "court-circuit (RL et XL nuls)_: " +
                toute + " " + zero("XL", "") + "\n\n" + enTeteSeul + rosVide;
        // The XL of 10 makes the load reactive instead of short-circuited, and only RL, the field
        // read as 0, may be named after the cause.
        QTest::newRow("RL vide, XL 10") << QStringList{"TextRl=", "TextXl=10"} << 0 << false << abandon
                                        << "Division par zéro pendant le calcul du ROS.\n\nLa charge est purement "
                                           "réactive (RL nul)_: " +
                toute + " " + zero("RL", "") + "\n\n" + enTeteSeul + rosVide;
        // 99999 Ω of absent Xp at 10⁻³⁸ MHz: 1.6 × 10⁴² µH, past the largest float.
        QTest::newRow("inductance parallèle hors plage")
            << QStringList{"TextF=1e-38"} << 0 << false << abandon
            << "Nombre trop grand à la ligne de longueur 0{s}00_m.\n\nL'inductance ou la capacité équivalente "
               "dépasse " +
                plage + "_: la fréquence (1_×_10⁻³⁸_MHz) ou la réactance est presque nulle.\n\n" + enTeteSeul;
    }

    // QFETCH reads the table of the slot being run, so this call goes through the rows of
    // chaqueChamp_data. A failed check only returns from texteEntier; nothing may be added after
    // the call that relies on its success.
    void chaqueChamp() { texteEntier(); }

    // Runs one row from typing to report. The order matters: the report is captured first, then
    // the cap is set, the earlier run made, the fields filled, and the button clicked for the run
    // under test.
    void texteEntier()
    {
        QFETCH(QStringList, saisies);
        QFETCH(int, lignesMax);
        QFETCH(bool, calculAvant);
        QFETCH(QString, titre);
        QFETCH(QString, texte);

        // A new window for each row, so that every field not named in saisies has its starting
        // value and no ROS is left from another row.
        Form1 fenetre;
        // Counted and not just noted, so that a second report, which would overwrite the first
        // one's text, is caught as well as none.
        int signalements = 0;
        QString titreLu;
        QString texteLu;
        // Takes the report in place of a dialog, which would wait for a user. It is set before any
        // click, so a report from the earlier run is counted too.
        fenetre.Signaler = [&](const QString& t, const QString& m) {
            ++signalements;
            titreLu = t;
            texteLu = m;
        };
        if (lignesMax > 0) {
            fenetre.Calcul().LignesMax = static_cast<std::size_t>(lignesMax);
        }
        // Must come before the fields are filled: this run uses the starting values, which
        // complete and leave 1.00 in TextROS. Run after, it would stop on the very fault under
        // test.
        if (calculAvant) {
            QTest::mouseClick(fenetre.ButtonCalculer, Qt::LeftButton);
            QCOMPARE(signalements, 0);
        }
        for (const QString& saisie : saisies) {
            // The text is cut at the first "=", so what is typed may contain others. "TextRl="
            // gives an empty second part, which is how a row empties a box.
            const auto egal = saisie.indexOf('=');
            // toStdString() encodes in UTF-8, so the no-break spaces and emoji of some rows pass
            // as several bytes each.
            fenetre.Champs().Remplacer(saisie.left(egal).toStdString(), saisie.mid(egal + 1).toStdString());
        }
        QTest::mouseClick(fenetre.ButtonCalculer, Qt::LeftButton);
        // Checked before the texts: without a report they would both be empty, and the failure
        // would look like a wrong wording.
        QCOMPARE(signalements, 1);
        QCOMPARE(titreLu, titre);
        // The whole text is compared, so a changed space or line break fails too. The marks of the
        // expected text are replaced only here; titles contain none.
        QCOMPARE(texteLu, Attendu(texte));
        // A wrapped report breaks its lines at plain spaces (and after a
        // hyphen) only: never inside a formula, a number with its unit, or
        // a quote of a box, whatever the width of the dialog and its font.
        // The user's own text in « » breaks where Unicode lets it.
        QTextBoundaryFinder coupures(QTextBoundaryFinder::Line, texteLu);
        // Tells whether a break before character i falls inside guillemets. In "«ab»", with the
        // opening at 0 and the closing at 3, breaks 1 to 3 are inside, the last one being just
        // before the closing mark; 0 and 4 are outside.
        const auto cite = [&texteLu](qsizetype i) {
            for (qsizetype debut = texteLu.indexOf(QStringLiteral("«")); debut >= 0;
                 debut = texteLu.indexOf(QStringLiteral("«"), debut + 1)) {
                // Without a closing mark, fin is -1 and no position can be inside, so an unclosed
                // quote excuses no break.
                const qsizetype fin = texteLu.indexOf(QStringLiteral("»"), debut);
                if (i > debut && i <= fin) {
                    return true;
                }
            }
            return false;
        };
        // toNextBoundary() gives -1 once past the end, which stops the loop. The end of the text
        // is itself a boundary, but no line breaks there, so it is left out; i > 0 also keeps i -
        // 1 valid.
        for (qsizetype i = coupures.toNextBoundary(); i > 0 && i < texteLu.size(); i = coupures.toNextBoundary()) {
            // A boundary stands after the character that allows it: in "Le pas" it is 3, and the
            // character before it is the space. A no-break space is another character than ' ', so
            // a break after one fails the check.
            const QChar avant = texteLu[i - 1];
            // The message shows up to 12 characters on each side of the break: for i = 5 the left
            // part is mid(0, 5), for i = 30 it is mid(18, 12). Both go into one arg() call, so a
            // "%3" in the quoted text is not replaced in turn.
            QVERIFY2(cite(i) || avant == ' ' || avant == '\n' || avant == '-',
                qPrintable(QStringLiteral("a line may break at %1: «%2|%3»")
                               .arg(i)
                               .arg(texteLu.mid(std::max<qsizetype>(0, i - 12), std::min<qsizetype>(i, 12)),
                                   texteLu.mid(i, 12))));
        }
    }

    // Stops no window test reaches in reasonable time: some 16 million rows.
    void arretsRares()
    {
        // DecrireArret works from the stop, the state and the context alone, so these reports need
        // no window and no run, only records filled as such a run would leave them.
        ContexteArret contexte;
        // Must be the mark that Attendu puts into the expected texts, or the comparisons would
        // fail under fr_FR.
        contexte.separateur = MarqueAttendue();
        // Above the row counts of all three stops below, so that none of them stands at the cap.
        contexte.lignesMax = 100'000'000;
        EtatCalcul etat{};
        etat.Pas = 0.0001F;

        ArretCalcul pas;
        pas.Issue = IssueCalcul::PasSansEffet;
        pas.Etape = EtapeCalcul::Balayage;
        // The step of 0.0001 cm is 1e-6 m. From 32 on, floats are 2^-18 apart, about 3.8e-6, so
        // adding 1e-6, less than half of that, rounds back to 32. Just below 32 the gap is half as
        // wide and the step still advances.
        pas.L = 32.0F;
        // Equal to L, since the length that could not advance is the one already written; the
        // report must say it was written once.
        pas.DerniereL = 32.0F;
        pas.Lignes = 16'777'216;
        MessageArret message = DecrireArret(pas, etat, contexte);
        QCOMPARE(message.titre, QStringLiteral("Calcul arrêté"));
        QCOMPARE(message.texte,
            Attendu("Le pas (0{s}0001_cm) est trop petit pour faire avancer la longueur au-delà de 32_m.\n\nLe "
                    "calcul s'est arrêté après 16_777_216 lignes, la dernière de longueur 32_m (32{s}00 dans la "
                    "colonne Long), écrite une fois.\n\nDonnez un pas plus grand."));

        // A fault in the second row keeps one.
        ArretCalcul uneLigne;
        // A new record, so that nothing of the previous stop remains. DerniereL is not set, and
        // the report must give the kept row's length as 0.00 m.
        uneLigne.Issue = IssueCalcul::Depassement;
        uneLigne.Etape = EtapeCalcul::Ligne;
        // The formula at fault chooses the explanation: this one speaks of Rs and Xs, while the
        // overflows of the parallel pair in texteEntier_data speak of Rp or Xp.
        uneLigne.Formule = FormuleCalcul::Impedance;
        uneLigne.L = 0.1F;
        // One row takes the singular, "sa seule ligne", where several give "ses 171 premières
        // lignes".
        uneLigne.Lignes = 1;
        etat.K = 0.974F;
        message = DecrireArret(uneLigne, etat, contexte);
        QCOMPARE(message.texte,
            Attendu("Nombre trop grand à la ligne de longueur 0{s}10_m.\n\nL'impédance vue à l'entrée (Rs, Xs) "
                    "dépasse " +
                plage +
                "_: à cette longueur, la ligne ramène la charge presque à un circuit ouvert.\n\nLe tableau "
                "garde sa seule ligne, de longueur 0{s}00_m."));

        ArretCalcul memoire;
        memoire.Issue = IssueCalcul::MemoireInsuffisante;
        // The fault strikes at a row, but the rows already written are good. The title is
        // therefore that of a limited table, and the advice is to ask for fewer rows.
        memoire.Etape = EtapeCalcul::Ligne;
        // Rounded to the column's two decimals, 0.0125 becomes 0.01 in the report. L is not set
        // here, and the text names no other length.
        memoire.DerniereL = 0.0125F;
        memoire.Lignes = 8'388'608;
        message = DecrireArret(memoire, etat, contexte);
        QCOMPARE(message.titre, QStringLiteral("Tableau limité"));
        QCOMPARE(message.texte,
            Attendu("La mémoire a manqué pour le tableau. Le tableau garde ses 8_388_608 premières lignes, jusqu'à "
                    "la longueur 0{s}01_m.\n\nAgrandissez le pas ou réduisez la longueur maximale."));
    }
};

int main(int argc, char* argv[])
{
    // The application must exist before the first Form1, as Qt requires for any widget. It also
    // removes the options meant for Qt from argc and argv, so qExec sees only the rest.
    QApplication application(argc, argv);
    TestMessages tests;
    // qExec returns the number of failed checks, so the process ends with 0 only when every row
    // has passed.
    return QTest::qExec(&tests, argc, argv);
}

#include "messages_test.moc"
