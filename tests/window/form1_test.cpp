#include "window/boite_message.h"
#include "window/form1.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

struct Signalement {
    int nombre = 0;
    QString titre;
    QString texte;
};

std::string Defauts()
{
    std::string table = "Long       Rs         Xs        L+/C-       Rp         Xp        L+/C-\r\n";
    for (int dixiemes = 0; dixiemes <= 350; ++dixiemes) {
        const QString longueur = QStringLiteral("%1.%2").arg(dixiemes / 10, 2, 10, QChar('0')).arg(dixiemes % 10);
        table += longueur.toStdString() + "0     600.00        .00        .00     600.00   99999.00    1122.78   \r\n";
    }
    return table;
}

// Relative luminance of an sRGB colour, as the contrast of text is measured.
double Luminance(QRgb couleur)
{
    const auto canal = [](int valeur) {
        const double c = valeur / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(qRed(couleur)) + 0.7152 * canal(qGreen(couleur)) + 0.0722 * canal(qBlue(couleur));
}

double Contraste(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A widget as it shows in its window, the window's own painting behind it
// included, less a border of bord pixels (its frame), at the screen's scale.
QImage Vue(QWidget* widget, int bord)
{
    QWidget* fenetre = widget->window();
    const QPixmap tout = fenetre->grab();
    const double echelle = tout.devicePixelRatio();
    const QRectF zone =
        QRectF(QRect(widget->mapTo(fenetre, QPoint(0, 0)), widget->size())).adjusted(bord, bord, -bord, -bord);
    const QRectF pixels(zone.topLeft() * echelle, zone.size() * echelle);
    return tout.toImage().copy(pixels.toAlignedRect());
}

// Of a widget's picture as the style draws it: the contrast between its most
// common colour (what is behind the text) and the colour farthest from it,
// and how many pixels stand out from it at 3:1 or more (the text itself).
struct Lisibilite {
    double contraste = 1.0;
    int pixelsDuTexte = 0;
};

Lisibilite Mesurer(const QImage& image)
{
    std::map<QRgb, int> compte;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++compte[image.pixel(x, y)];
        }
    }
    const QRgb fond = std::max_element(compte.begin(), compte.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
    })->first;
    Lisibilite mesure;
    for (const auto& [couleur, nombre] : compte) {
        const double contraste = Contraste(Luminance(couleur), Luminance(fond));
        mesure.contraste = std::max(mesure.contraste, contraste);
        if (contraste >= 3.0) {
            mesure.pixelsDuTexte += nombre;
        }
    }
    return mesure;
}

// A control whose text is measured, less a frame of that many pixels.
struct Controle {
    const char* nom;
    QWidget* widget;
    int bord;
};

// How many pixels a drawn text must have that stand out: five a visible
// character (at 8 points, smoothed for LCD screens, "10" shows 16), and 20
// for a longer text or a view of text.
int PixelsAttendus(const QWidget* widget)
{
    QString texte;
    if (const auto* etiquette = qobject_cast<const QLabel*>(widget)) {
        texte = etiquette->text();
    } else if (const auto* entree = qobject_cast<const QLineEdit*>(widget)) {
        texte = entree->text();
    } else if (const auto* bouton = qobject_cast<const QAbstractButton*>(widget)) {
        texte = bouton->text();
    } else {
        return 20;
    }
    return std::min(20, 5 * static_cast<int>(QString(texte).remove(' ').size()));
}

} // namespace

class TestForm1 : public QObject {
    Q_OBJECT

private:
    Form1* fenetre = nullptr;
    Signalement signale;

    void Cliquer(QPushButton* bouton) { QTest::mouseClick(bouton, Qt::LeftButton); }

private slots:
    void init()
    {
        fenetre = new Form1;
        signale = {};
        fenetre->Signaler = [this](const QString& titre, const QString& texte) {
            ++signale.nombre;
            signale.titre = titre;
            signale.texte = texte;
        };
        fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenetre));
    }

    void cleanup()
    {
        delete fenetre;
        fenetre = nullptr;
    }

    void titreEtTextesInitiaux()
    {
        // Spelled out: the title, 11 spaces, Long, 17, Rs, 19, Xs, 19, L+/C-, 19, Rp, 20, Xp, 19, L+/C-.
        const QString titre = QStringLiteral("Ulvo, Impédances en bas de ligne") + QString(11, ' ') + "Long" +
            QString(17, ' ') + "Rs" + QString(19, ' ') + "Xs" + QString(19, ' ') + "L+/C-" + QString(19, ' ') + "Rp" +
            QString(20, ' ') + "Xp" + QString(19, ' ') + "L+/C-";
        QCOMPARE(fenetre->windowTitle(), titre);
        QCOMPARE(fenetre->windowTitle().size(), 178);

        const std::vector<std::pair<QLineEdit*, QString>> entrees = {
            {fenetre->TextF, "14.175"},
            {fenetre->TextRl, "600"},
            {fenetre->TextXl, "0"},
            {fenetre->TextZc, "600"},
            {fenetre->TextK, "0.974"},
            {fenetre->TextLmax, "35"},
            {fenetre->TextPas, "10"},
            {fenetre->TextROS, ""},
        };
        for (const auto& [entree, texte] : entrees) {
            QCOMPARE(entree->text(), texte);
        }
        QCOMPARE(fenetre->TextResultats->toPlainText(), QString());

        const std::vector<std::pair<QWidget*, QString>> legendes = {
            {fenetre->LabelF, "Fréquence (Mhz)"},
            {fenetre->LabelRl, "RL"},
            {fenetre->LabelXl, "XL"},
            {fenetre->LabelZc, "Impédance caractéristique"},
            {fenetre->LabelK, "Coefficient de vélocité"},
            {fenetre->LabelL, "Longueur max (m)"},
            {fenetre->LabelPas, "Pas (cm)"},
            {fenetre->LabelROS, "ROS"},
            {fenetre->ButtonCalculer, "Calculer"},
            {fenetre->ButtonFin, "Fin"},
        };
        for (const auto& [controle, legende] : legendes) {
            const auto* etiquette = qobject_cast<QLabel*>(controle);
            const auto* bouton = qobject_cast<QPushButton*>(controle);
            QCOMPARE(etiquette != nullptr ? etiquette->text() : bouton->text(), legende);
        }
        // A screen reader announces each input by its label's caption.
        QCOMPARE(fenetre->TextZc->accessibleName(), QStringLiteral("Impédance caractéristique"));
        QCOMPARE(fenetre->TextPas->accessibleName(), QStringLiteral("Pas (cm)"));
        QVERIFY(!fenetre->ButtonCalculer->isDefault() && !fenetre->ButtonCalculer->autoDefault());
        QVERIFY(!fenetre->ButtonFin->isDefault() && !fenetre->ButtonFin->autoDefault());
    }

    // The layout in twips, 15 to the pixel at 96 dpi.
    void geometrie()
    {
        QCOMPARE(fenetre->size(), QSize(14310 / 15, 8955 / 15));
        QCOMPARE(fenetre->minimumSize(), fenetre->maximumSize());
        struct Place {
            QWidget* controle;
            int gauche, haut, largeur, hauteur;
        };
        const std::vector<Place> places = {
            {fenetre->LabelF, 360, 360, 855, 495},
            {fenetre->TextF, 1440, 360, 1935, 375},
            {fenetre->LabelRl, 960, 1200, 255, 255},
            {fenetre->TextRl, 1440, 1080, 1935, 390},
            {fenetre->LabelXl, 960, 1800, 255, 255},
            {fenetre->TextXl, 1440, 1680, 1935, 390},
            {fenetre->LabelZc, 120, 2400, 1095, 495},
            {fenetre->TextZc, 1440, 2400, 1935, 390},
            {fenetre->LabelK, 120, 3000, 975, 375},
            {fenetre->TextK, 1440, 3000, 1935, 390},
            {fenetre->LabelL, 360, 3600, 855, 375},
            {fenetre->TextLmax, 1440, 3600, 1935, 390},
            {fenetre->LabelPas, 360, 4320, 735, 255},
            {fenetre->TextPas, 1440, 4200, 1935, 375},
            {fenetre->ButtonCalculer, 1440, 5160, 1935, 615},
            {fenetre->LabelROS, 840, 6240, 375, 255},
            {fenetre->TextROS, 1440, 6120, 1935, 390},
            {fenetre->ButtonFin, 360, 7920, 1935, 615},
            {fenetre->TextResultats, 3720, 360, 10335, 8295},
        };
        for (const Place& place : places) {
            QCOMPARE(place.controle->geometry(),
                QRect(place.gauche / 15, place.haut / 15, place.largeur / 15, place.hauteur / 15));
        }
    }

    void polices()
    {
        for (QLineEdit* entree : {fenetre->TextF, fenetre->TextRl, fenetre->TextXl, fenetre->TextZc, fenetre->TextK,
                 fenetre->TextLmax, fenetre->TextROS}) {
            const QFontInfo info(entree->font());
            QVERIFY2(info.fixedPitch(), qPrintable(info.family()));
            QCOMPARE(info.pointSizeF(), 12.0);
            QVERIFY(!info.bold() && !info.italic());
        }
        const QFontInfo resultats(fenetre->TextResultats->font());
        // Which faces the platform gave, for a person reading the log.
        qInfo().noquote() << "table:" << resultats.family() << "captions:" << QFontInfo(fenetre->font()).family();
        QVERIFY2(resultats.fixedPitch(), qPrintable(resultats.family()));
        QCOMPARE(fenetre->TextResultats->font().pointSizeF(), 11.25);
        // The step box, unlike the other inputs, has the window's own font.
        QCOMPARE(fenetre->TextPas->font(), fenetre->font());
        QVERIFY(!QFontInfo(fenetre->TextPas->font()).fixedPitch());
    }

    // Every word of every caption fits its box, and the wrapped caption its height.
    void legendesEntieres()
    {
        for (const QLabel* etiquette : {fenetre->LabelF, fenetre->LabelRl, fenetre->LabelXl, fenetre->LabelZc,
                 fenetre->LabelK, fenetre->LabelL, fenetre->LabelPas, fenetre->LabelROS}) {
            const QFontMetricsF mesures(etiquette->font());
            for (const QString& mot : etiquette->text().split(' ')) {
                QVERIFY2(mesures.horizontalAdvance(mot) <= etiquette->width(), qPrintable(mot));
            }
            const QRectF occupe =
                mesures.boundingRect(QRectF(QPointF(), QSizeF(etiquette->size())), Qt::TextWordWrap, etiquette->text());
            QVERIFY2(occupe.height() <= etiquette->height(), qPrintable(etiquette->text()));
        }
        QVERIFY(fenetre->font().pointSizeF() >= 7.0); // still readable
    }

    void ordreDuFocus()
    {
        fenetre->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenetre));
        QCOMPARE(QApplication::focusWidget(), fenetre->ButtonCalculer);
        const std::vector<QWidget*> ordre = {
            fenetre->ButtonFin,
            fenetre->TextLmax,
            fenetre->TextRl,
            fenetre->TextXl,
            fenetre->TextZc,
            fenetre->TextF,
            fenetre->TextK,
            fenetre->TextResultats,
            fenetre->TextROS,
            fenetre->TextPas,
            fenetre->ButtonCalculer,
        };
        for (QWidget* suivant : ordre) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), suivant);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), fenetre->TextPas);
        QCOMPARE(fenetre->TextResultats->toPlainText(), QString()); // Tab inserted nothing
    }

    // Every text of the window and of its report stands out from what the
    // style draws behind it, in whatever theme the desktop has (a style that
    // stays light under a dark theme must not get light text). The pictures
    // leave out each box's frame, which is not text.
    void textesLisibles()
    {
        Cliquer(fenetre->ButtonCalculer);
        QMessageBox* boite = BoiteMessage(fenetre, QStringLiteral("Calcul abandonné"),
            QStringLiteral("Opération invalide à la ligne de longueur 0.00 m."));
        boite->show();
        QVERIFY(QTest::qWaitForWindowExposed(boite));
        const std::vector<Controle> textes = {
            {"LabelF", fenetre->LabelF, 0},
            {"LabelK", fenetre->LabelK, 0},
            {"LabelROS", fenetre->LabelROS, 0},
            {"TextF", fenetre->TextF, 5},
            {"TextPas", fenetre->TextPas, 5},
            {"TextROS", fenetre->TextROS, 5},
            {"ButtonCalculer", fenetre->ButtonCalculer, 7},
            {"ButtonFin", fenetre->ButtonFin, 7},
            {"TextResultats", fenetre->TextResultats->viewport(), 2},
            {"the report's text", boite->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")), 0},
            {"the report's OK", boite->button(QMessageBox::Ok), 7},
        };
        for (const auto& [nom, widget, bord] : textes) {
            QVERIFY2(widget != nullptr, nom);
            const Lisibilite mesure = Mesurer(Vue(widget, bord));
            const QString quoi = QStringLiteral("%1: contrast %2, %3 text pixels")
                                     .arg(QLatin1String(nom))
                                     .arg(mesure.contraste, 0, 'f', 2)
                                     .arg(mesure.pixelsDuTexte);
            QVERIFY2(mesure.contraste >= 4.5, qPrintable(quoi));
            QVERIFY2(mesure.pixelsDuTexte >= PixelsAttendus(widget), qPrintable(quoi));
        }
        boite->close();
    }

    // The same under the mouse, and held down: the colours a style gives a
    // control's states differ from those at rest.
    void textesLisiblesSousLaSouris()
    {
        QMessageBox* boite = BoiteMessage(fenetre, QStringLiteral("Calcul abandonné"), QStringLiteral("Texte."));
        boite->show();
        QVERIFY(QTest::qWaitForWindowExposed(boite));
        const std::vector<Controle> controles = {
            {"ButtonCalculer", fenetre->ButtonCalculer, 7},
            {"ButtonFin", fenetre->ButtonFin, 7},
            {"the report's OK", boite->button(QMessageBox::Ok), 7},
            {"TextF", fenetre->TextF, 5},
        };
        for (const auto& [nom, widget, bord] : controles) {
            // Where the platform cannot move the pointer (offscreen), the
            // flag the style reads for it.
            QTest::mouseMove(widget, widget->rect().center());
            if (!QTest::qWaitFor([widget = widget] { return widget->underMouse(); }, 500)) {
                widget->setAttribute(Qt::WA_UnderMouse, true);
            }
            auto* bouton = qobject_cast<QAbstractButton*>(widget);
            for (const bool enfonce : {false, true}) {
                if (enfonce && bouton == nullptr) {
                    continue;
                }
                if (bouton != nullptr) {
                    bouton->setDown(enfonce);
                }
                const Lisibilite mesure = Mesurer(Vue(widget, bord));
                const QString quoi = QStringLiteral("%1 %2: contrast %3, %4 text pixels")
                                         .arg(QLatin1String(nom), enfonce ? "held down" : "under the mouse")
                                         .arg(mesure.contraste, 0, 'f', 2)
                                         .arg(mesure.pixelsDuTexte);
                qInfo().noquote() << quoi;
                // Qt 6.8's Windows 11 style fills a hovered button, in the dark
                // theme too, with its light theme's colour (#F9F9F9 at half
                // opacity): white text on about #8C8C8C, near 3:1. Its own table, not
                // Wine's colours; a Qt that mends it passes here, and fails.
                const bool sombre = widget->palette().window().color().lightness() < 128;
                const bool connu = QApplication::style()->name() == QStringLiteral("windows11") && sombre &&
                    bouton != nullptr && !enfonce;
                const char* raison = "Qt 6.8's Windows 11 style: a hovered button's light fill in the dark theme";
                if (connu) {
                    // Below 3:1 at 96 dpi, the text's pixels are not counted either.
                    QEXPECT_FAIL("", raison, Continue);
                    QVERIFY2(mesure.contraste >= 4.5, qPrintable(quoi));
                    continue;
                }
                QVERIFY2(mesure.contraste >= 4.5, qPrintable(quoi));
                QVERIFY2(mesure.pixelsDuTexte >= PixelsAttendus(widget), qPrintable(quoi));
            }
            if (bouton != nullptr) {
                bouton->setDown(false);
            }
            widget->setAttribute(Qt::WA_UnderMouse, false);
        }
        boite->close();
    }

    void calculerAvecLesDefauts()
    {
        Cliquer(fenetre->ButtonCalculer);
        QCOMPARE(fenetre->TextROS->text(), QStringLiteral("1.00"));
        QCOMPARE(fenetre->Champs().Lire(NomsChamps::TextResultats), Defauts());
        QCOMPARE(signale.nombre, 0);
        // The box shows the start of its text.
        QCOMPARE(fenetre->TextResultats->verticalScrollBar()->value(), 0);
        QCOMPARE(fenetre->TextResultats->textCursor().position(), 0);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr); // the busy cursor is gone
    }

    void texteTapeEfface()
    {
        fenetre->TextResultats->setFocus();
        QTest::keyClicks(fenetre->TextResultats, "notes de l'utilisateur");
        QVERIFY(fenetre->TextResultats->toPlainText().contains("notes"));
        Cliquer(fenetre->ButtonCalculer);
        QVERIFY(!fenetre->TextResultats->toPlainText().contains("notes"));
        QCOMPARE(fenetre->Champs().Lire(NomsChamps::TextResultats), Defauts());
    }

    void finsDeLigne()
    {
        ChampsTexte& champs = fenetre->Champs();
        champs.Remplacer(NomsChamps::TextResultats, "une\r\ndeux\r\n");
        QCOMPARE(fenetre->TextResultats->toPlainText(), QStringLiteral("une\ndeux\n"));
        QCOMPARE(champs.Lire(NomsChamps::TextResultats), std::string("une\r\ndeux\r\n"));
        champs.Remplacer(NomsChamps::TextF, "14,175");
        QCOMPARE(champs.Lire(NomsChamps::TextF), std::string("14,175"));
        // A text wider than its box is shown from its start, as a run's ROS.
        champs.Remplacer(NomsChamps::TextROS, "340282346638528859811704183484516925440.00");
        QCOMPARE(fenetre->TextROS->cursorPosition(), 0);
    }

    void arretSignale_data()
    {
        QTest::addColumn<QString>("champ");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("attendu1");
        QTest::addColumn<QString>("attendu2");
        QTest::addColumn<QString>("ros");
        QTest::newRow("court-circuit") << "TextRl"
                                       << "0"
                                       << "Division par zéro"
                                       << "Γ|\u2060\u00A0=\u00A01"
                                       << "avant";
        QTest::newRow("K nul") << "TextK"
                               << "0"
                               << "Opération invalide"
                               << "coefficient de vélocité"
                               << "1.00";
        QTest::newRow("F vide") << "TextF"
                                << ""
                                << "Division par zéro"
                                << "fréquence est nulle"
                                << "1.00";
        QTest::newRow("hors plage") << "TextZc"
                                    << "1e39"
                                    << "Nombre trop grand"
                                    << "«\u00A0Impédance caractéristique\u00A0»"
                                    << "avant";
        QTest::newRow("pas nul") << "TextPas"
                                 << "0"
                                 << "pas est nul"
                                 << "écrite une fois"
                                 << "1.00";
        QTest::newRow("rapporté en cours") << "TextXl"
                                           << "1e-34"
                                           << "Nombre trop grand"
                                           << "longueur 0.00\u00A0m"
                                           << "1.00";
    }

    void arretSignale()
    {
        QFETCH(QString, champ);
        QFETCH(QString, texte);
        QFETCH(QString, attendu1);
        QFETCH(QString, attendu2);
        QFETCH(QString, ros);
        fenetre->TextROS->setText(QStringLiteral("avant"));
        ChampsTexte& champs = fenetre->Champs();
        const std::string initial = champs.Lire(champ.toStdString());
        champs.Remplacer(champ.toStdString(), texte.toStdString());
        Cliquer(fenetre->ButtonCalculer);
        QCOMPARE(signale.nombre, 1);
        QVERIFY2(signale.texte.contains(attendu1), qPrintable(signale.texte));
        QVERIFY2(signale.texte.contains(attendu2), qPrintable(signale.texte));
        QCOMPARE(fenetre->TextROS->text(), ros);
        QVERIFY(fenetre->TextResultats->toPlainText().startsWith("Long       Rs"));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        // The program carries on.
        champs.Remplacer(champ.toStdString(), initial);
        Cliquer(fenetre->ButtonCalculer);
        QCOMPARE(signale.nombre, 1);
        QCOMPARE(fenetre->TextROS->text(), QStringLiteral("1.00"));
    }

    void collageLong()
    {
        // A paste of a million characters keeps the longest text a box takes,
        // one more than the run reads, so the user is still told why.
        fenetre->TextRl->selectAll();
        fenetre->TextRl->insert(QString(1'000'000, QLatin1Char('6')));
        QCOMPARE(fenetre->TextRl->text().size(), 32'767);
        Cliquer(fenetre->ButtonCalculer);
        QCOMPARE(signale.nombre, 1);
        QVERIFY2(signale.texte.contains(QStringLiteral("trop long")), qPrintable(signale.texte));
    }

    void tableauLimite()
    {
        fenetre->Calcul().LignesMax = 100;
        Cliquer(fenetre->ButtonCalculer);
        QCOMPARE(signale.nombre, 1);
        QVERIFY2(signale.texte.contains("limite de 100 lignes"), qPrintable(signale.texte));
        QVERIFY2(signale.texte.contains(QStringLiteral("longueur 9.900002\u00A0m")), qPrintable(signale.texte));
        QVERIFY(signale.texte.contains("Agrandissez le pas"));
        // The header, the rows and the empty last line.
        QCOMPARE(fenetre->TextResultats->toPlainText().count('\n') + 1, 1 + 100 + 1);
    }

    // Enter on the focused button presses it, as Space does; neither is a
    // default button, so Enter in an input box presses nothing.
    void entreeSurLeBoutonFocalise()
    {
        fenetre->TextRl->setText(QStringLiteral("50"));
        QTest::keyClick(fenetre->TextRl, Qt::Key_Return);
        QCOMPARE(fenetre->TextROS->text(), QString());
        fenetre->ButtonCalculer->setFocus();
        QTest::keyClick(fenetre->ButtonCalculer, Qt::Key_Return);
        QCOMPARE(fenetre->TextROS->text(), QStringLiteral("12.00")); // 600 / 50
        fenetre->TextROS->clear();
        QTest::keyClick(fenetre->ButtonCalculer, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(fenetre->TextROS->text(), QStringLiteral("12.00"));
        QTest::keyClick(fenetre->ButtonFin, Qt::Key_Return);
        QVERIFY(!fenetre->isVisible());
    }

    void finFermeLaFenetre()
    {
        Cliquer(fenetre->ButtonFin);
        QVERIFY(!fenetre->isVisible());
    }
};

QTEST_MAIN(TestForm1)
#include "form1_test.moc"
