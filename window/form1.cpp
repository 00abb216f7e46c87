#include "form1.h"

#include "message_arret.h"
#include "polices.h"

#include "calculation/texte_utf8.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QScrollBar>

namespace {

constexpr int largeurClient = 954;
constexpr int hauteurClient = 597;
constexpr double pointsEntrees = 12.0;
constexpr double pointsResultats = 11.25;

const QString titre = QStringLiteral(
    "Ulvo, Impédances en bas de ligne           Long                 Rs                   Xs                   "
    "L+/C-                   Rp                    Xp                   L+/C-");

QLabel* Etiquette(QWidget* parent, const QString& legende, QRect boite)
{
    auto* etiquette = new QLabel(legende, parent);
    etiquette->setGeometry(boite);
    etiquette->setWordWrap(true);
    etiquette->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return etiquette;
}

QLineEdit* Entree(QWidget* parent, const QString& texte, QRect boite, const QString& nomAccessible)
{
    auto* entree = new QLineEdit(texte, parent);
    entree->setGeometry(boite);
    // The run refuses a field of 32 767 characters or more; a box that took
    // a 100 MB paste would reshape it at every blink of the cursor.
    entree->setMaxLength(Calculateur::CaracteresMax + 1);
    entree->setAccessibleName(nomAccessible);
    entree->setCursorPosition(0);
    return entree;
}

QPushButton* Bouton(QWidget* parent, const QString& legende, QRect boite)
{
    auto* bouton = new QPushButton(legende, parent);
    bouton->setGeometry(boite);
    bouton->setAutoDefault(false);
    bouton->setDefault(false);
    bouton->setFocusPolicy(Qt::StrongFocus);
    return bouton;
}

// The user's decimal mark, as the desktop's number settings give it.
std::string SeparateurDecimal()
{
    return QLocale::system().decimalPoint().toStdString();
}

} // namespace

Form1::Form1(QWidget* parent) : QWidget(parent), calcul_(champs_, SeparateurDecimal())
{
    Disposer();
    Relier();
    Signaler = [this](const QString& titreMessage, const QString& texte) {
        QMessageBox::warning(this, titreMessage, texte);
    };
}

// Positions and sizes in pixels at 96 dpi, 15 twips each; Qt scales them for
// other screens.
void Form1::Disposer()
{
    setWindowTitle(titre);
    setFixedSize(largeurClient, hauteurClient);

    LabelF = Etiquette(this, QStringLiteral("Fréquence (Mhz)"), {24, 24, 57, 33});
    TextF = Entree(this, QStringLiteral("14.175"), {96, 24, 129, 25}, LabelF->text());
    LabelRl = Etiquette(this, QStringLiteral("RL"), {64, 80, 17, 17});
    TextRl = Entree(this, QStringLiteral("600"), {96, 72, 129, 26}, LabelRl->text());
    LabelXl = Etiquette(this, QStringLiteral("XL"), {64, 120, 17, 17});
    TextXl = Entree(this, QStringLiteral("0"), {96, 112, 129, 26}, LabelXl->text());
    LabelZc = Etiquette(this, QStringLiteral("Impédance caractéristique"), {8, 160, 73, 33});
    TextZc = Entree(this, QStringLiteral("600"), {96, 160, 129, 26}, LabelZc->text());
    LabelK = Etiquette(this, QStringLiteral("Coefficient de vélocité"), {8, 200, 65, 25});
    TextK = Entree(this, QStringLiteral("0.974"), {96, 200, 129, 26}, LabelK->text());
    LabelL = Etiquette(this, QStringLiteral("Longueur max (m)"), {24, 240, 57, 25});
    TextLmax = Entree(this, QStringLiteral("35"), {96, 240, 129, 26}, LabelL->text());
    LabelPas = Etiquette(this, QStringLiteral("Pas (cm)"), {24, 288, 49, 17});
    TextPas = Entree(this, QStringLiteral("10"), {96, 280, 129, 25}, LabelPas->text());
    ButtonCalculer = Bouton(this, QStringLiteral("Calculer"), {96, 344, 129, 41});
    LabelROS = Etiquette(this, QStringLiteral("ROS"), {56, 416, 25, 17});
    TextROS = Entree(this, QString(), {96, 408, 129, 26}, LabelROS->text());
    ButtonFin = Bouton(this, QStringLiteral("Fin"), {24, 528, 129, 41});

    TextResultats = new QPlainTextEdit(this);
    TextResultats->setGeometry(248, 24, 689, 553);
    TextResultats->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextResultats->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextResultats->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    TextResultats->setTabChangesFocus(true);
    TextResultats->setAccessibleName(QStringLiteral("Résultats"));

    // The inputs' font, 12 points, is set on each; the window's own font,
    // sized so that every caption fits, serves the rest.
    setFont(PoliceInterface(
        PoliceInterfaceDeBase(font()), {LabelF, LabelRl, LabelXl, LabelZc, LabelK, LabelL, LabelPas, LabelROS}));
    const QFont entrees = PoliceFixe(pointsEntrees);
    for (QLineEdit* entree : {TextF, TextRl, TextXl, TextZc, TextK, TextLmax, TextROS}) {
        entree->setFont(entrees);
    }
    TextResultats->setFont(PoliceFixe(pointsResultats));

    setTabOrder(ButtonCalculer, ButtonFin);
    setTabOrder(ButtonFin, TextLmax);
    setTabOrder(TextLmax, TextRl);
    setTabOrder(TextRl, TextXl);
    setTabOrder(TextXl, TextZc);
    setTabOrder(TextZc, TextF);
    setTabOrder(TextF, TextK);
    setTabOrder(TextK, TextResultats);
    setTabOrder(TextResultats, TextROS);
    setTabOrder(TextROS, TextPas);
    setTabOrder(TextPas, ButtonCalculer);
    ButtonCalculer->setFocus();
}

void Form1::Relier()
{
    champs_.Lier(NomsChamps::TextF, TextF);
    champs_.Lier(NomsChamps::TextRl, TextRl);
    champs_.Lier(NomsChamps::TextXl, TextXl);
    champs_.Lier(NomsChamps::TextZc, TextZc);
    champs_.Lier(NomsChamps::TextK, TextK);
    champs_.Lier(NomsChamps::TextLmax, TextLmax);
    champs_.Lier(NomsChamps::TextPas, TextPas);
    champs_.Lier(NomsChamps::TextROS, TextROS);
    champs_.Lier(NomsChamps::TextResultats, TextResultats);
    connect(ButtonCalculer, &QPushButton::clicked, this, &Form1::ButtonCalculer_Click);
    connect(ButtonFin, &QPushButton::clicked, this, &Form1::ButtonFin_Click);
}

void Form1::ButtonCalculer_Click()
{
    // The busy cursor must reach the screen before the run holds the thread.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const IssueCalcul issue = calcul_.Calculer();
    TextResultats->moveCursor(QTextCursor::Start);
    TextResultats->verticalScrollBar()->setValue(0);
    QGuiApplication::restoreOverrideCursor();

    if (issue != IssueCalcul::Terminee) {
        const ArretCalcul& arret = calcul_.Arret();
        const bool enLecture = arret.Etape == EtapeCalcul::Lecture && !arret.Champ.empty();
        const QString legende = enLecture ? champs_.NomAccessible(arret.Champ) : QString();
        const std::size_t caracteres = enLecture ? CompterCaracteres(champs_.Lire(arret.Champ)) : 0;
        const MessageArret message =
            DecrireArret(arret, calcul_.Etat, calcul_.LignesMax, legende, caracteres, QLocale());
        Signaler(message.titre, message.texte);
    }
}

void Form1::ButtonFin_Click()
{
    close();
    QCoreApplication::quit();
}
