// The window on the screen the test runs on, as the program opens it: within
// the screen, every control reached by Tab and seen when it has the focus,
// every part of the window reached by the scroll bars, and "Fin" closing it.
// Where the screen holds the window, it is the window of 954 × 597 itself.
// ATTENDU: "cadre" where the window must scroll, "fenetre" where it must not.
// ARTEFACTS: where the screen's picture goes.
#include "window/cadre_ecran.h"
#include "window/form1.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <cstdlib>
#include <memory>

namespace {

QString Env(const char* nom)
{
    const char* valeur = std::getenv(nom);
    return valeur == nullptr ? QString() : QString::fromLocal8Bit(valeur);
}

// What shows of the window: the frame's view, or the window itself.
const QWidget* Vue(const QWidget* fenetre)
{
    const auto* cadre = qobject_cast<const QScrollArea*>(fenetre);
    return cadre != nullptr ? cadre->viewport() : fenetre;
}

// The part of a control the window shows, in the window's coordinates.
QRect PartieVue(const QWidget* controle, const QWidget* fenetre)
{
    const QWidget* cadre = Vue(fenetre);
    const QRect visible(cadre->mapTo(fenetre, QPoint(0, 0)), cadre->size());
    const QRect place(controle->mapTo(fenetre, QPoint(0, 0)), controle->size());
    return visible.intersected(place);
}

} // namespace

class TestPetitEcran : public QObject {
    Q_OBJECT

private slots:
    void fenetreAEcran()
    {
        const QString attendu = Env("ATTENDU");
        QVERIFY2(attendu == "cadre" || attendu == "fenetre", "ATTENDU: cadre or fenetre");
        QScreen& ecran = *QGuiApplication::primaryScreen();
        auto form = std::make_unique<Form1>();
        Form1* form1 = form.get();
        const std::unique_ptr<QWidget> fenetre = CadreEcran(std::move(form), ecran);
        fenetre->showNormal();
        fenetre->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
        QTest::qWait(100); // the frame's size, known once shown

        QVERIFY(ecran.availableGeometry().contains(fenetre->frameGeometry()));
        QCOMPARE(form1->size(), QSize(954, 597));
        if (attendu == "fenetre") {
            QCOMPARE(fenetre.get(), static_cast<QWidget*>(form1));
        } else {
            auto* vue = qobject_cast<QScrollArea*>(fenetre.get());
            QVERIFY(vue != nullptr);
            QCOMPARE(fenetre->windowTitle(), form1->windowTitle());
            // Where it scrolls, it takes all the room the screen has.
            const QRect libre = ecran.availableGeometry();
            if (vue->verticalScrollBar()->maximum() > 0) {
                QCOMPARE(fenetre->frameGeometry().height(), libre.height());
            }
            if (vue->horizontalScrollBar()->maximum() > 0) {
                QCOMPARE(fenetre->frameGeometry().width(), libre.width());
            }
            // The bars reach the far edge of the window, and no further.
            for (const auto& [barre, contenu, visible] :
                {std::tuple{vue->horizontalScrollBar(), 954, vue->viewport()->width()},
                    std::tuple{vue->verticalScrollBar(), 597, vue->viewport()->height()}}) {
                QCOMPARE(barre->minimum(), 0);
                QCOMPARE(barre->maximum(), std::max(0, contenu - visible));
            }
        }

        // Round the whole focus cycle, from "Calculer" back to it.
        const QSet<QWidget*> controles = {form1->ButtonCalculer, form1->ButtonFin, form1->TextLmax, form1->TextRl,
            form1->TextXl, form1->TextZc, form1->TextF, form1->TextK, form1->TextResultats, form1->TextROS,
            form1->TextPas};
        QSet<QWidget*> atteints;
        for (qsizetype pas = 0; pas <= controles.size(); ++pas) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus != nullptr);
            if (pas == 0 || pas == controles.size()) {
                QCOMPARE(focus, static_cast<QWidget*>(form1->ButtonCalculer));
            }
            atteints.insert(focus);
            // Whole where the view can hold it; the table as much as fits.
            const QSize vue = PartieVue(focus, fenetre.get()).size();
            QVERIFY2(vue == focus->size().boundedTo(Vue(fenetre.get())->size()),
                qPrintable(
                    QStringLiteral("%1: %2x%3 seen").arg(focus->accessibleName()).arg(vue.width()).arg(vue.height())));
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        QCOMPARE(atteints, controles);

        const QString artefacts = Env("ARTEFACTS");
        if (!artefacts.isEmpty()) {
            const QSize taille = ecran.size();
            ecran.grabWindow(0).save(
                QStringLiteral("%1/ecran-%2x%3.png").arg(artefacts).arg(taille.width()).arg(taille.height()));
        }

        // Reached with the mouse, once the view is brought to it.
        if (auto* vue = qobject_cast<QScrollArea*>(fenetre.get())) {
            vue->verticalScrollBar()->setValue(vue->verticalScrollBar()->maximum());
            vue->horizontalScrollBar()->setValue(0);
        }
        QCOMPARE(PartieVue(form1->ButtonFin, fenetre.get()).size(), form1->ButtonFin->size());
        QTest::mouseClick(form1->ButtonFin, Qt::LeftButton);
        QVERIFY(!fenetre->isVisible());
    }
};

QTEST_MAIN(TestPetitEcran)
#include "petit_ecran_test.moc"
