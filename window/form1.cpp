#include "form1.h"

#include "accessibilite.h"
#include "boite_message.h"
#include "message_arret.h"
#include "polices.h"
#include "texte_bouton.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QScrollBar>

#include <array>
#include <string_view>
#include <tuple>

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

// A box named after its label, which screen readers announce with it.
QLineEdit* Entree(QLabel* etiquette, const QString& texte, QRect boite, const QString& description)
{
    auto* entree = new QLineEdit(texte, etiquette->parentWidget());
    etiquette->setBuddy(entree);
    entree->setAccessibleDescription(description);
    const QString nomAccessible = etiquette->text();
    entree->setGeometry(boite);
    // The run refuses a field of 32 767 characters or more; a box that took
    // a 100 MB paste would reshape it at every blink of the cursor.
    entree->setMaxLength(Calculateur::CaracteresMax + 1);
    entree->setAccessibleName(nomAccessible);
    entree->setCursorPosition(0);
    return entree;
}

// Enter on the focused button presses it, as Space does: what Windows users
// expect of a focused button, though neither is the window's default.
class EntreeAppuie final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        const auto* touche = evenement->type() == QEvent::KeyPress ? dynamic_cast<QKeyEvent*>(evenement) : nullptr;
        if (touche == nullptr) {
            return false;
        }
        const bool entree = touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter;
        const Qt::KeyboardModifiers autres = touche->modifiers() & ~Qt::KeypadModifier;
        if (!entree || autres != Qt::NoModifier || touche->isAutoRepeat()) {
            return false;
        }
        qobject_cast<QPushButton*>(objet)->click();
        return true;
    }
};

QPushButton* Bouton(QWidget* parent, const QString& legende, QRect boite)
{
    auto* bouton = new QPushButton(legende, parent);
    bouton->setGeometry(boite);
    bouton->setAutoDefault(false);
    bouton->setDefault(false);
    bouton->setFocusPolicy(Qt::StrongFocus);
    bouton->installEventFilter(new EntreeAppuie(bouton));
    GarderTexteDuBouton(*bouton);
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
    InstallerAccessibilite();
    Disposer();
    Relier();
    Signaler = [this](const QString& titreMessage, const QString& texte) {
        // Shown without a loop of its own, which not every platform has (a
        // browser page has none): the window stays blocked until it closes.
        BoiteMessage(this, titreMessage, texte)->open();
    };
}

// Positions and sizes in pixels at 96 dpi, 15 twips each; Qt scales them for
// other screens.
void Form1::Disposer()
{
    setWindowTitle(titre);
    // A screen reader announces the title, not the column words after it.
    setAccessibleName(titre.section(QStringLiteral("  "), 0, 0));
    setFixedSize(largeurClient, hauteurClient);
    // A fixed window has nothing to maximise: Wayland would draw the button anyway.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
        Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    LabelF = Etiquette(this, QStringLiteral("Fréquence (Mhz)"), {24, 24, 57, 33});
    TextF = Entree(
        LabelF, QStringLiteral("14.175"), {96, 24, 129, 25}, QStringLiteral("Fréquence de travail, en mégahertz"));
    LabelRl = Etiquette(this, QStringLiteral("RL"), {64, 80, 17, 17});
    TextRl =
        Entree(LabelRl, QStringLiteral("600"), {96, 72, 129, 26}, QStringLiteral("Résistance de la charge, en ohms"));
    LabelXl = Etiquette(this, QStringLiteral("XL"), {64, 120, 17, 17});
    TextXl = Entree(LabelXl, QStringLiteral("0"), {96, 112, 129, 26},
        QStringLiteral("Réactance de la charge, en ohms : positive si inductive, négative si capacitive"));
    LabelZc = Etiquette(this, QStringLiteral("Impédance caractéristique"), {8, 160, 73, 33});
    TextZc = Entree(LabelZc, QStringLiteral("600"), {96, 160, 129, 26},
        QStringLiteral("Impédance caractéristique de la ligne, en ohms"));
    LabelK = Etiquette(this, QStringLiteral("Coefficient de vélocité"), {8, 200, 65, 25});
    TextK = Entree(LabelK, QStringLiteral("0.974"), {96, 200, 129, 26},
        QStringLiteral("Coefficient de vélocité de la ligne, sans unité, 1 dans le vide"));
    LabelL = Etiquette(this, QStringLiteral("Longueur max (m)"), {24, 240, 57, 25});
    TextLmax = Entree(LabelL, QStringLiteral("35"), {96, 240, 129, 26},
        QStringLiteral("Plus grande longueur de ligne du tableau, en mètres"));
    LabelPas = Etiquette(this, QStringLiteral("Pas (cm)"), {24, 288, 49, 17});
    TextPas = Entree(LabelPas, QStringLiteral("10"), {96, 280, 129, 25},
        QStringLiteral("Pas entre deux longueurs du tableau, en centimètres"));
    ButtonCalculer = Bouton(this, QStringLiteral("Calculer"), {96, 344, 129, 41});
    ButtonCalculer->setAccessibleDescription(QStringLiteral("Calcule le ROS et le tableau des impédances"));
    LabelROS = Etiquette(this, QStringLiteral("ROS"), {56, 416, 25, 17});
    TextROS = Entree(LabelROS, QString(), {96, 408, 129, 26},
        QStringLiteral("Rapport d'ondes stationnaires de la charge sur la ligne, sans unité"));
    ButtonFin = Bouton(this, QStringLiteral("Fin"), {24, 528, 129, 41});
    ButtonFin->setAccessibleDescription(QStringLiteral("Termine le programme"));

    TextResultats = new BoiteResultats(this);
    TextResultats->MarqueDecimale(QString::fromStdString(SeparateurDecimal()));
    TextResultats->setGeometry(248, 24, 689, 553);
    TextResultats->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextResultats->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextResultats->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    TextResultats->setTabChangesFocus(true);
    TextResultats->setAccessibleName(QStringLiteral("Résultats"));
    TextResultats->setAccessibleDescription(QStringLiteral(
        "Une ligne par longueur de ligne : la longueur en mètres ; l'impédance vue à l'entrée en série, Rs et Xs "
        "en ohms, et l'inductance en microhenrys (positive) ou la capacité en picofarads (négative) de Xs ; "
        "la même impédance en parallèle, Rp et Xp en ohms, et l'inductance ou la capacité de Xp. "
        "99999 tient la place d'un élément parallèle absent."));

    // The inputs' font, 12 points, is set on each; the window's own font,
    // sized so that every caption fits, serves the rest.
    setFont(PoliceInterface(
        PoliceInterfaceDeBase(font()), {LabelF, LabelRl, LabelXl, LabelZc, LabelK, LabelL, LabelPas, LabelROS}));
    const QFont entrees = PoliceFixe(pointsEntrees);
    for (QLineEdit* entree : {TextF, TextRl, TextXl, TextZc, TextK, TextLmax, TextROS}) {
        entree->setFont(entrees);
    }
    QFont resultats = PoliceFixe(pointsResultats);
    resultats.setStyleStrategy(QFont::NoFontMerging);
    TextResultats->setFont(resultats);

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

bool Form1::event(QEvent* evenement)
{
    const bool traite = QWidget::event(evenement);
    // Shown by the program, once: a platform that activates the window
    // before its buttons are visible (a browser page) gives the focus to
    // another control.
    if (evenement->type() == QEvent::Show && !evenement->spontaneous()) {
        ButtonCalculer->setFocus();
    }
    // Focus starts on "Calculer": its frame shows from the first paint, where
    // Qt would wait for a first key (showing the window clears the flag).
    if (evenement->type() == QEvent::Show || evenement->type() == QEvent::WindowActivate) {
        window()->setAttribute(Qt::WA_KeyboardFocusChange);
    }
    return traite;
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
        ContexteArret contexte;
        const std::array<std::tuple<std::string_view, QLabel*, QLineEdit*>, 7> entrees = {{
            {NomsChamps::TextF, LabelF, TextF},
            {NomsChamps::TextRl, LabelRl, TextRl},
            {NomsChamps::TextXl, LabelXl, TextXl},
            {NomsChamps::TextZc, LabelZc, TextZc},
            {NomsChamps::TextK, LabelK, TextK},
            {NomsChamps::TextLmax, LabelL, TextLmax},
            {NomsChamps::TextPas, LabelPas, TextPas},
        }};
        for (const auto& [nom, etiquette, boite] : entrees) {
            contexte.saisies.push_back({nom, etiquette->text(), boite->text()});
        }
        contexte.separateur = QString::fromStdString(SeparateurDecimal());
        contexte.rosVide = TextROS->text().isEmpty();
        contexte.lignesMax = calcul_.LignesMax;
        const MessageArret message = DecrireArret(calcul_.Arret(), calcul_.Etat, contexte);
        Signaler(message.titre, message.texte);
    }
}

void Form1::ButtonFin_Click()
{
    // The window, or on a small screen the frame that scrolls it.
    window()->close();
    QCoreApplication::quit();
}
