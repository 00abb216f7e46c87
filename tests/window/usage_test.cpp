// The window as its users meet it beyond the calculation: the keyboard focus
// shown from the start, what a screen reader is told, Qt's own texts in
// French, the report of a fault over its window, and no maximise button.
#include "window/boite_message.h"
#include "window/form1.h"
#include "window/traduction_qt.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOption>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

class TestUsage : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Form1> fenetre;

private slots:
    void init()
    {
        fenetre = std::make_unique<Form1>();
        fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    }

    void cleanup() { fenetre.reset(); }

    void focusVisibleDesLeDebut()
    {
        // What a style draws from: the focus, and a window that shows it.
        QStyleOption option;
        option.initFrom(fenetre->ButtonCalculer);
        QVERIFY(option.state.testFlag(QStyle::State_HasFocus));
        QVERIFY(option.state.testFlag(QStyle::State_KeyboardFocusChange));
    }

    void lecteurDEcran()
    {
        QAccessibleInterface* fenetreLue = QAccessible::queryAccessibleInterface(fenetre.get());
        QVERIFY(fenetreLue != nullptr);
        QCOMPARE(fenetreLue->role(), QAccessible::Window);
        QCOMPARE(fenetreLue->text(QAccessible::Name), QStringLiteral("Ulvo, Impédances en bas de ligne"));

        struct Boite {
            QLabel* etiquette;
            QLineEdit* entree;
            QString unite;
        };
        const std::vector<Boite> boites = {
            {fenetre->LabelF, fenetre->TextF, "mégahertz"},
            {fenetre->LabelRl, fenetre->TextRl, "ohms"},
            {fenetre->LabelXl, fenetre->TextXl, "ohms"},
            {fenetre->LabelZc, fenetre->TextZc, "ohms"},
            {fenetre->LabelK, fenetre->TextK, "sans unité"},
            {fenetre->LabelL, fenetre->TextLmax, "mètres"},
            {fenetre->LabelPas, fenetre->TextPas, "centimètres"},
            {fenetre->LabelROS, fenetre->TextROS, "sans unité"},
        };
        for (const Boite& boite : boites) {
            QCOMPARE(boite.etiquette->buddy(), boite.entree);
            QAccessibleInterface* lue = QAccessible::queryAccessibleInterface(boite.entree);
            QCOMPARE(lue->role(), QAccessible::EditableText);
            QCOMPARE(lue->text(QAccessible::Name), boite.etiquette->text());
            QVERIFY2(lue->text(QAccessible::Description).contains(boite.unite),
                qPrintable(lue->text(QAccessible::Description)));
            // The label is announced as the box's label.
            bool etiquetee = false;
            for (const auto& [autre, relation] : lue->relations(QAccessible::Label)) {
                etiquetee = etiquetee || autre->object() == boite.etiquette;
            }
            QVERIFY2(etiquetee, qPrintable(boite.etiquette->text()));
        }
        const QString colonnes =
            QAccessible::queryAccessibleInterface(fenetre->TextResultats)->text(QAccessible::Description);
        for (const char* mot : {"longueur", "Rs", "Xs", "Rp", "Xp", "microhenrys", "picofarads", "99999"}) {
            QVERIFY2(colonnes.contains(QString::fromUtf8(mot)), mot);
        }
    }

    // A screen reader that reads the whole text whenever it hears of the
    // caret, which a run moves to the table's start before it is done (a
    // page's mirror of the box reads so): once the run is over, it reads
    // the table, without the joiners.
    void resultatsLusPendantLeRemplissage()
    {
        QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
        BoiteResultats* boite = fenetre->TextResultats;
        boite->moveCursor(QTextCursor::End);
        fenetre->TextRl->setText(QStringLiteral("50"));
        fenetre->TextLmax->setText(QStringLiteral("150"));
        QAccessibleInterface* lue = QAccessible::queryAccessibleInterface(boite);
        int lectures = 0;
        const QMetaObject::Connection lecteur = connect(boite, &QPlainTextEdit::cursorPositionChanged, boite, [&] {
            (void)lue->text(QAccessible::Value);
            ++lectures;
        });
        QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
        disconnect(lecteur);
        QVERIFY(lectures > 0);
        const QString attendu = QString::fromStdString(fenetre->Champs().Lire(NomsChamps::TextResultats))
                                    .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QVERIFY(!attendu.contains(QChar(0x2060)) && attendu.contains(QStringLiteral("-.28")));
        const QString texte = lue->text(QAccessible::Value);
        QCOMPARE(texte.count(QChar(0x2060)), 0);
        QVERIFY(texte == attendu);
    }

    // The results box as a screen reader gets it: the text that copying
    // gives, without joiners, and offsets in it.
    void resultatsLus()
    {
        fenetre->TextRl->setText(QStringLiteral("50"));
        fenetre->TextLmax->setText(QStringLiteral("150"));
        QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
        QPlainTextEdit* boite = fenetre->TextResultats;
        QAccessibleInterface* lue = QAccessible::queryAccessibleInterface(boite);
        QCOMPARE(lue->role(), QAccessible::EditableText);
        const QString attendu = QString::fromStdString(fenetre->Champs().Lire(NomsChamps::TextResultats))
                                    .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QVERIFY(!attendu.contains(QChar(0x2060)) && attendu.contains(QStringLiteral("-.28")));
        QVERIFY(lue->text(QAccessible::Value) == attendu);
        QAccessibleTextInterface* texte = lue->textInterface();
        QVERIFY(texte != nullptr);
        QCOMPARE(texte->characterCount(), attendu.size());
        QCOMPARE(texte->text(0, 70),
            QStringLiteral("Long       Rs         Xs        L+/C-       Rp         Xp        L+/C-"));
        // The box's cursor at the second line, after the header's joiners: offset 71 of the text read.
        boite->moveCursor(QTextCursor::Start);
        boite->moveCursor(QTextCursor::NextBlock);
        QCOMPARE(texte->cursorPosition(), 71);
        texte->setSelection(0, 71, 76);
        QCOMPARE(boite->textCursor().selectedText(), QStringLiteral("00.00"));
    }

    // A screen reader asking to show a stretch far down moves the view, and
    // neither the caret nor the selection.
    void plageMontreeSansToucherLaSelection()
    {
        QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
        QPlainTextEdit* boite = fenetre->TextResultats;
        QAccessibleInterface* lue = QAccessible::queryAccessibleInterface(boite);
        QAccessibleTextInterface* texte = lue->textInterface();
        texte->setSelection(0, 71, 76);
        const int haut = boite->verticalScrollBar()->value();
        // The row of 29.90 m, the 300th of 351 (35 m by 10 cm).
        const int rangee = static_cast<int>(lue->text(QAccessible::Value).indexOf(QStringLiteral("\n29.90 "))) + 1;
        QVERIFY(rangee > 0);
        QSignalSpy deplacements(boite, &QPlainTextEdit::cursorPositionChanged);
        texte->scrollToSubstring(rangee, rangee + 5);
        QCOMPARE(deplacements.count(), 0);
        QCOMPARE(boite->textCursor().selectedText(), QStringLiteral("00.00"));
        QCOMPARE(texte->cursorPosition(), 76);
        QVERIFY(boite->verticalScrollBar()->value() > haut);
        QTextCursor montre(boite->document());
        montre.setPosition(boite->document()->find(QStringLiteral("29.90")).selectionStart());
        QVERIFY(boite->viewport()->rect().contains(boite->cursorRect(montre)));
        // And back at the start: the header's line in view again.
        texte->scrollToSubstring(0, 4);
        QCOMPARE(boite->verticalScrollBar()->value(), 0);
        QCOMPARE(boite->textCursor().selectedText(), QStringLiteral("00.00"));
    }

    // Where a screen magnifier or a braille display puts each character: its
    // box on the screen, one advance of the box's fixed-pitch font wide, the
    // row's characters side by side from the text's left margin, with the
    // window away from the screen's corner; the header's joiners take no
    // room.
    void caracteresALeurPlace()
    {
        fenetre->move(137, 91);
        QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
        QPlainTextEdit* boite = fenetre->TextResultats;
        QAccessibleInterface* lue = QAccessible::queryAccessibleInterface(boite);
        QAccessibleTextInterface* texte = lue->textInterface();
        const QFontMetricsF mesures(boite->font());
        QVERIFY(QFontInfo(boite->font()).fixedPitch());
        const double avance = mesures.horizontalAdvance(QLatin1Char('0'));
        const QPoint origine = boite->viewport()->mapToGlobal(QPoint(0, 0));
        QVERIFY(origine.x() > 137 && origine.y() > 91);
        const double marge = boite->document()->documentMargin();
        const QString tout = lue->text(QAccessible::Value);
        // The header, whose line ends in joiners, and the rows after it.
        const int deuxieme = static_cast<int>(tout.indexOf('\n')) + 1;
        const int troisieme = static_cast<int>(tout.indexOf('\n', deuxieme)) + 1;
        const int derniere = static_cast<int>(tout.lastIndexOf('\n', tout.size() - 2)) + 1;
        for (const int debut : {0, deuxieme, troisieme, derniere}) {
            const int fin = static_cast<int>(tout.indexOf('\n', debut));
            QRect avant;
            for (int o = debut; o < fin; ++o) {
                const QRect place = texte->characterRect(o);
                const double gauche = origine.x() + marge + avance * (o - debut);
                QVERIFY2(std::abs(place.left() - gauche) <= 0.5 && std::abs(place.width() - avance) <= 1,
                    qPrintable(QStringLiteral("offset %1 (%2): %3 wide at x %4, %5 wide at %6 expected")
                                   .arg(o)
                                   .arg(tout[o])
                                   .arg(place.width())
                                   .arg(place.left())
                                   .arg(avance)
                                   .arg(gauche)));
                QVERIFY(place.height() >= mesures.ascent() + mesures.descent() - 1);
                if (o > debut) {
                    QCOMPARE(place.left(), avant.left() + avant.width());
                    QCOMPARE(place.top(), avant.top());
                }
                avant = place;
            }
        }
        QCOMPARE(texte->characterRect(-1), QRect());
        QCOMPARE(texte->characterRect(texte->characterCount()), QRect());
    }

    // A row longer than the box wraps at a blank: each character's box is
    // on the line Qt's cursor says it is on, at the font's advance times its
    // column there, a line's spacing below the line before.
    void caracteresDesLignesCoupees()
    {
        fenetre->move(137, 91);
        QPlainTextEdit* boite = fenetre->TextResultats;
        QString ligne = QStringLiteral("Longueur");
        for (int i = 0; i < 40; ++i) {
            ligne += QStringLiteral(" 12,345");
        }
        boite->setPlainText(ligne + QStringLiteral("\n0,50 ohms"));
        QAccessibleTextInterface* texte = QAccessible::queryAccessibleInterface(boite)->textInterface();
        const QFontMetricsF mesures(boite->font());
        const double avance = mesures.horizontalAdvance(QLatin1Char('0'));
        const QPoint origine = boite->viewport()->mapToGlobal(QPoint(0, 0));
        const double marge = boite->document()->documentMargin();
        QTextCursor curseur(boite->document());
        int debutDeLigne = 0;
        int lignes = 0;
        for (int o = 0; o < ligne.size(); ++o) {
            curseur.setPosition(o);
            curseur.movePosition(QTextCursor::StartOfLine);
            if (curseur.position() != debutDeLigne) {
                debutDeLigne = curseur.position();
                ++lignes;
            }
            const QRect place = texte->characterRect(o);
            const double gauche = origine.x() + marge + avance * (o - debutDeLigne);
            const double haut = origine.y() + marge + mesures.lineSpacing() * lignes;
            QVERIFY2(std::abs(place.left() - gauche) <= 0.5 && std::abs(place.width() - avance) <= 1 &&
                    std::abs(place.top() - haut) <= 1,
                qPrintable(QStringLiteral("offset %1 on line %2: %3 wide at %4,%5, %6 wide at %7,%8 expected")
                               .arg(o)
                               .arg(lignes)
                               .arg(place.width())
                               .arg(place.left())
                               .arg(place.top())
                               .arg(avance)
                               .arg(gauche)
                               .arg(haut)));
        }
        QVERIFY(lignes >= 2);
    }

    // A one-line box's characters where it draws them: selected one by one,
    // the box paints its highlight from one character's edge to the next;
    // each box spans those columns, in screen coordinates.
    void caracteresDUneLigne()
    {
        fenetre->move(137, 91);
        QLineEdit* boite = fenetre->TextRl;
        boite->setText(QStringLiteral("1234,5678"));
        QAccessibleTextInterface* texte = QAccessible::queryAccessibleInterface(boite)->textInterface();
        const QPoint coin = boite->mapToGlobal(QPoint(0, 0));
        QVERIFY(coin.x() > 137 && coin.y() > 91);
        const QFontMetrics mesures(boite->font());
        QRect avant;
        for (int o = 0; o < 9; ++o) {
            boite->setSelection(o, 1);
            const QImage image = boite->grab().toImage();
            const QColor surligne = boite->palette().color(
                boite->isActiveWindow() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight);
            int gauche = -1;
            int droite = -1;
            for (int x = 0; x < image.width(); ++x) {
                int surlignes = 0;
                for (int y = 0; y < image.height(); ++y) {
                    surlignes += image.pixelColor(x, y) == surligne ? 1 : 0;
                }
                if (surlignes > mesures.height() / 3) {
                    gauche = gauche < 0 ? x : gauche;
                    droite = x;
                }
            }
            const QRect place = texte->characterRect(o).translated(-coin);
            // The highlight's edges fall on whole pixels, the advances do not.
            QVERIFY2(std::abs(place.left() - gauche) <= 1 && std::abs(place.right() - droite) <= 1,
                qPrintable(QStringLiteral("%1: x %2 to %3, highlighted %4 to %5")
                               .arg(o)
                               .arg(place.left())
                               .arg(place.right())
                               .arg(gauche)
                               .arg(droite)));
            QVERIFY(place.top() >= 0 && place.height() == mesures.height());
            // Side by side, as the characters are.
            QVERIFY(o == 0 || place.left() == avant.right() + 1);
            avant = place;
        }
        boite->deselect();
        QCOMPARE(texte->characterRect(9), QRect());
    }

    // What a listener of the results box hears of a run: its text changed
    // to the header, as the run starts, then to the whole table once it is
    // in (each time through an empty box, as for any new text), never to a
    // part of it nor to the old text; no undo left, nor redo; the count of
    // its paragraphs as they are. After a first run, after an edit of the
    // box (undo available then), and after a run that stops.
    void signauxDUnCalcul()
    {
        fenetre->Signaler = [](const QString&, const QString&) {};
        QPlainTextEdit* boite = fenetre->TextResultats;
        QStringList lus; // the box's text at each textChanged
        QList<bool> annulables;
        QList<bool> retablissables;
        QList<int> paragraphes;
        connect(boite, &QPlainTextEdit::textChanged, this, [&] { lus << boite->toPlainText(); });
        connect(boite, &QPlainTextEdit::undoAvailable, this, [&](bool oui) { annulables << oui; });
        connect(boite, &QPlainTextEdit::redoAvailable, this, [&](bool oui) { retablissables << oui; });
        connect(boite, &QPlainTextEdit::blockCountChanged, this, [&](int n) { paragraphes << n; });
        const auto calculer = [&](int lignes, const char* quoi) {
            lus.clear();
            annulables.clear();
            retablissables.clear();
            paragraphes.clear();
            QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
            const QString texte = boite->toPlainText();
            const QString enTete = texte.left(texte.indexOf('\n') + 1);
            QVERIFY2(!lus.isEmpty() && lus.back() == texte, quoi);
            for (const QString& lu : lus) {
                QVERIFY2(lu.isEmpty() || lu == enTete || lu == texte,
                    qPrintable(QStringLiteral("%1: textChanged at %2 characters").arg(quoi).arg(lu.size())));
            }
            QCOMPARE(texte.count('\n'), lignes); // the header, then each row and its line end
            QVERIFY(texte.startsWith(QStringLiteral("Long       Rs")));
            QVERIFY2(!annulables.isEmpty() && !annulables.back() && !boite->document()->isUndoAvailable(), quoi);
            QVERIFY2(!retablissables.isEmpty() && !retablissables.back(), quoi);
            QVERIFY2(!paragraphes.isEmpty() && paragraphes.back() == boite->blockCount(), quoi);
        };
        // 0 to 35 m by 10 cm: 351 rows.
        calculer(352, "a first run");
        QTest::keyClick(boite, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(boite, "x");
        QVERIFY(boite->document()->isUndoAvailable());
        fenetre->TextLmax->setText("1");
        calculer(12, "a run after an edit"); // 0 to 1 m: 11 rows
        fenetre->TextRl->setText("0");
        calculer(1, "a run that stops"); // its header alone
    }

    // Words and sentences around every offset, of texts that start or end
    // with what no word is: each query answers (a watchdog aborts the test
    // after 10 s), within the text, on the right side of the offset; and as
    // worked out by hand where Qt's own search never ended.
    // The results box and a one-line box, which holds " 600" as the reading allows.
    void motsEtPhrasesSansFin_data()
    {
        QTest::addColumn<bool>("ligne");
        QTest::newRow("results") << false;
        QTest::newRow("RL") << true;
    }

    void motsEtPhrasesSansFin()
    {
        QFETCH(bool, ligne);
        QWidget* boite = ligne ? static_cast<QWidget*>(fenetre->TextRl) : fenetre->TextResultats;
        const auto remplir = [&](const QString& t) {
            if (ligne) {
                fenetre->TextRl->setText(t);
            } else {
                fenetre->TextResultats->setPlainText(t);
            }
        };
        QAccessibleTextInterface* texte = QAccessible::queryAccessibleInterface(boite)->textInterface();
        // -1 before, 0 at, 1 after.
        const auto autour = [texte](int cote, int o, QAccessible::TextBoundaryType type, int* debut, int* fin) {
            return cote < 0 ? texte->textBeforeOffset(o, type, debut, fin)
                : cote == 0 ? texte->textAtOffset(o, type, debut, fin)
                            : texte->textAfterOffset(o, type, debut, fin);
        };
        struct Garde {
            std::atomic<bool> fini = false;
            std::thread fil{[this] {
                for (int i = 0; i < 1000 && !fini; ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                if (!fini) {
                    std::fputs("a screen reader's query did not end within 10 s\n", stderr);
                    std::abort();
                }
            }};
            Garde() = default;
            Garde(const Garde&) = delete;
            Garde& operator=(const Garde&) = delete;
            ~Garde()
            {
                fini = true;
                fil.join();
            }
        } garde;
        struct Cas {
            QString texte;
            int offset;
            QAccessible::TextBoundaryType type;
            int cote; // -1 before, 0 at, 1 after
            QString attendu;
        };
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600
        const std::vector<Cas> cas = {
            {" 600", 0, QAccessible::WordBoundary, 0, " "},
            {" 600", 1, QAccessible::WordBoundary, 0, "600"},
            {" 600", 0, QAccessible::WordBoundary, 1, "600"},
            {" 600", 1, QAccessible::WordBoundary, -1, " "},
            {" 600", 0, QAccessible::WordBoundary, -1, ""},
            {"600 ", 4, QAccessible::WordBoundary, 0, " "},
            {"600 ", 4, QAccessible::WordBoundary, -1, "600"},
            {"600", 3, QAccessible::WordBoundary, 0, ""},
            {emoji + " x", 0, QAccessible::WordBoundary, 0, emoji + " "},
            {emoji + " x", 1, QAccessible::WordBoundary, 0, emoji + " "},
            // Nothing before it to join, a joiner at the start stands apart (UAX #29).
            {QStringLiteral("\u2060600"), 0, QAccessible::WordBoundary, 0, QStringLiteral("\u2060")},
            {QStringLiteral("\u2060600"), 0, QAccessible::WordBoundary, 1, "600"},
            {" Un. Deux.", 0, QAccessible::SentenceBoundary, 0, " Un. "},
            {" Un. Deux.", 6, QAccessible::SentenceBoundary, -1, " Un. "},
        };
        for (const Cas& c : cas) {
            remplir(c.texte);
            int debut = 0;
            int fin = 0;
            const QString lu = autour(c.cote, c.offset, c.type, &debut, &fin);
            QVERIFY2(lu == c.attendu, qPrintable(QStringLiteral("%1 at %2: %3").arg(c.texte).arg(c.offset).arg(lu)));
        }
        const std::vector<QString> debuts = {" ", "  ", QStringLiteral("\u2060"), emoji, QStringLiteral("\u2028"), ""};
        for (const QString& avant : debuts) {
            for (const QString& apres : debuts) {
                const QString t = avant + QStringLiteral("Long 0.10. Rs") + apres;
                remplir(t);
                const int n = texte->characterCount();
                for (const auto type : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                         QAccessible::SentenceBoundary, QAccessible::LineBoundary, QAccessible::ParagraphBoundary}) {
                    for (int o = -2; o <= n + 2; ++o) {
                        for (int cote = -1; cote <= 1; ++cote) {
                            int debut = -1;
                            int fin = -1;
                            const QString lu = autour(cote, o, type, &debut, &fin);
                            if (lu.isEmpty() || type != QAccessible::WordBoundary) {
                                continue;
                            }
                            // -1 is the end; -2 the caret, to a one-line box as to Qt's.
                            const int ici = o == -1 ? n : o == -2 ? texte->cursorPosition() : o;
                            QVERIFY(debut >= 0 && debut < fin && fin <= n && lu == texte->text(debut, fin));
                            QVERIFY(cote < 0 ? fin <= ici : cote > 0 ? debut >= ici : debut <= ici && ici <= fin);
                        }
                    }
                }
            }
        }
    }

    void textesDeQtEnFrancais()
    {
        const std::unique_ptr<QMenu> menu(fenetre->TextRl->createStandardContextMenu());
        QStringList textes;
        for (const QAction* action : menu->actions()) {
            textes << action->text().remove('&').section('\t', 0, 0);
        }
        for (const char* attendu : {"Annuler", "Copier", "Coller", "Couper", "Tout sélectionner"}) {
            QVERIFY2(textes.contains(QString::fromUtf8(attendu)), qPrintable(textes.join(", ")));
        }
    }

    void messageCentreSurLaFenetre()
    {
        fenetre->move(100, 80);
        QMessageBox* boite =
            BoiteMessage(fenetre.get(), "Calcul abandonné", "Division par zéro pendant le calcul du ROS.");
        boite->show();
        QVERIFY(QTest::qWaitForWindowExposed(boite));
        QCOMPARE(boite->parentWidget(), fenetre.get());
        QCOMPARE(boite->windowModality(), Qt::WindowModal);
        // A dialog, not a sheet: a platform that opens other windows full
        // screen (a browser page) opens a dialog at its own size.
        QCOMPARE(boite->windowType(), Qt::Dialog);
        const QPoint ecart = boite->frameGeometry().center() - fenetre->frameGeometry().center();
        QVERIFY2(ecart.manhattanLength() <= 4, qPrintable(QStringLiteral("%1, %2").arg(ecart.x()).arg(ecart.y())));
        const QAbstractButton* ok = boite->button(QMessageBox::Ok);
        QCOMPARE(ok->text().remove('&'), QStringLiteral("OK"));
        // Its text selected and copied, as a user does to ask for help.
        auto* texte = boite->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(texte != nullptr);
        QVERIFY(texte->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        texte->setSelection(0, static_cast<int>(texte->text().size()));
        QTest::keyClick(texte, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Division par zéro pendant le calcul du ROS."));
        // And with the keyboard alone: from the text's start, Shift+Ctrl+End.
        QGuiApplication::clipboard()->clear();
        texte->setSelection(0, 0);
        texte->setFocus();
        QTest::keyClick(texte, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(texte, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(texte, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Division par zéro pendant le calcul du ROS."));
        boite->close();
    }

    // The buttons hold their text colour in their own palette: it follows the
    // desktop's colours when they change, as a theme switch changes them.
    void texteDesBoutonsSuitLeBureau()
    {
        // The buttons' palette, as a desktop theme gives it.
        const QPalette avant = QApplication::palette(fenetre->ButtonCalculer);
        QPalette autre = avant;
        const QColor jaune(0xF0, 0xE0, 0x10);
        autre.setColor(QPalette::ButtonText, jaune);
        QApplication::setPalette(autre, "QPushButton");
        QCOMPARE(fenetre->ButtonCalculer->palette().buttonText().color(), jaune);
        QCOMPARE(fenetre->ButtonFin->palette().buttonText().color(), jaune);
        QApplication::setPalette(avant, "QPushButton");
        QCOMPARE(fenetre->ButtonCalculer->palette().buttonText().color(), avant.buttonText().color());
    }

    // A visual line of the table starts only after a space between cells.
    void lignesRepliees_data()
    {
        QTest::addColumn<QStringList>("saisies"); // "TextRl=1000000": a run; otherwise rows as a run writes them
        QTest::addColumn<QString>("lignes");
        const auto rangee = [](const QString& longueur, const QStringList& cellules) {
            QString texte = longueur + "   ";
            for (const QString& cellule : cellules) {
                texte += cellule.rightJustified(8) + "   ";
            }
            return texte + "\r\n";
        };
        const QString enTete = "Long       Rs         Xs        L+/C-       Rp         Xp        L+/C-\r\n";
        QTest::newRow("forte charge, jusqu'à 150 m") << QStringList{"TextRl=1000000", "TextLmax=150"} << QString();
        QTest::newRow("cellules larges de toutes formes")
            << QStringList{}
            << enTete + rangee("00.10", {"-.57", "-12.57", ".57", "123456.78", "-1234567.00", "-.57"}) +
                rangee("100.00", {"1000000000000000000000000000000.00", "-.57", "-.57", "-.57", "-.57", "-.57"}) +
                rangee("-00.10", {"-1234567.00", "-1234567.00", "-1234567.00", "-.57", "-12.57", ".57"}) +
                rangee("-123.40", {"-.57", "-.57", "-.57", "-.57", "-.57", "-1000000000000000000000000000000.00"});
    }

    void lignesRepliees()
    {
        QFETCH(QStringList, saisies);
        QFETCH(QString, lignes);
        ChampsTexte& champs = fenetre->Champs();
        if (lignes.isEmpty()) {
            fenetre->Signaler = [](const QString&, const QString&) {};
            for (const QString& saisie : saisies) {
                const auto egal = saisie.indexOf('=');
                champs.Remplacer(saisie.left(egal).toStdString(), saisie.mid(egal + 1).toStdString());
            }
            QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
        } else {
            champs.Remplacer(NomsChamps::TextResultats, lignes.toStdString());
        }
        // What the box must give back: the rows as written above, or the same
        // run made by the calculation alone, in memory.
        std::string attendu = lignes.toStdString();
        if (lignes.isEmpty()) {
            TableChamps seule;
            for (const std::string_view nom : {NomsChamps::TextF, NomsChamps::TextRl, NomsChamps::TextXl,
                     NomsChamps::TextZc, NomsChamps::TextK, NomsChamps::TextLmax, NomsChamps::TextPas}) {
                seule.Remplacer(nom, champs.Lire(nom));
            }
            Calculateur(seule, QLocale::system().decimalPoint().toStdString()).Calculer();
            attendu = seule.Lire(NomsChamps::TextResultats);
        }
        QCOMPARE(champs.Lire(NomsChamps::TextResultats), attendu); // read back byte for byte

        QPlainTextEdit* boite = fenetre->TextResultats;
        int repliees = 0;
        for (QTextBlock bloc = boite->document()->begin(); bloc.isValid(); bloc = bloc.next()) {
            boite->document()->documentLayout()->blockBoundingRect(bloc); // lays the block out
            const QTextLayout* disposition = bloc.layout();
            for (int i = 1; i < disposition->lineCount(); ++i) {
                // A space, or the end of the row before in the same paragraph.
                const int debut = disposition->lineAt(i).textStart();
                if (bloc.text()[debut - 1] == QChar::LineSeparator) {
                    continue;
                }
                QVERIFY2(bloc.text()[debut - 1] == ' ',
                    qPrintable(QStringLiteral("« %1 » breaks before column %2").arg(bloc.text()).arg(debut)));
                ++repliees;
            }
        }
        QVERIFY2(repliees > 0, "no row was wide enough to wrap");

        // What the clipboard gets is the run's text, as the toolkit carries lines.
        boite->selectAll();
        boite->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(attendu).replace("\r\n", "\n"));
    }

    // Every line of the table at one height, joiners or not: RL 50 up to
    // 150 m has rows with "-.28" and "-.85", and the header "L+/C-".
    void lignesDeMemeHauteur()
    {
        fenetre->Signaler = [](const QString&, const QString&) {};
        fenetre->TextRl->setText(QStringLiteral("50"));
        fenetre->TextLmax->setText(QStringLiteral("150"));
        QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
        QPlainTextEdit* boite = fenetre->TextResultats;
        QVERIFY(fenetre->Champs().Lire(NomsChamps::TextResultats).find("-.28") != std::string::npos);
        const QTextBlock premier = boite->document()->begin();
        boite->document()->documentLayout()->blockBoundingRect(premier);
        const qreal hauteur = premier.layout()->lineAt(0).height();
        for (QTextBlock bloc = premier; bloc.isValid(); bloc = bloc.next()) {
            boite->document()->documentLayout()->blockBoundingRect(bloc); // lays the block out
            const QTextLayout* disposition = bloc.layout();
            for (int i = 0; i < disposition->lineCount(); ++i) {
                QVERIFY2(disposition->lineAt(i).height() == hauteur,
                    qPrintable(QStringLiteral("« %1 »: line %2 is %3 high, not %4")
                                   .arg(bloc.text())
                                   .arg(i)
                                   .arg(disposition->lineAt(i).height())
                                   .arg(hauteur)));
            }
        }
    }

    // A joiner the user typed or pasted is the user's text: read back and
    // copied as it was put, beside the program's own, which go, even where
    // the program would put one.
    void jointuresDeLUtilisateur()
    {
        QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
        QPlainTextEdit* boite = fenetre->TextResultats;
        boite->moveCursor(QTextCursor::End);
        boite->insertPlainText(QStringLiteral("12\u20605 et -.\u2060\u206057"));
        const std::string lu = fenetre->Champs().Lire(NomsChamps::TextResultats);
        QVERIFY(lu.starts_with("Long       Rs         Xs        L+/C-       Rp "));
        QVERIFY(lu.ends_with("1122.78   \r\n12\u20605 et -.\u2060\u206057"));
        boite->selectAll();
        boite->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(),
            QString::fromStdString(lu).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }

    // Copied rows go to a spreadsheet as an HTML table beside the text, which
    // stays as it was: one row per line, one cell per number, the value for
    // the spreadsheet whatever its language, the header as the header row.
    void copieVersUnTableur()
    {
        QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
        QPlainTextEdit* boite = fenetre->TextResultats;
        // The value, and the column's pattern for LibreOffice: 00.00 for lengths, .00 (#.00) for the rest.
        const auto cellule = [](const QString& valeur, const QString& texte, int colonne) {
            return QStringLiteral("<td sdval=\"%1\" sdnum=\"1033;0;%2\" x:num=\"%1\">%3</td>")
                .arg(valeur, colonne == 0 ? QStringLiteral("00.00") : QStringLiteral("#.00"), texte);
        };
        const auto rangee = [&cellule](const QString& longueur, int premiere, int derniere) {
            const QList<std::pair<QString, QString>> cellules = {{longueur, longueur}, {"600.00", "600.00"},
                {"0.00", ".00"}, {"0.00", ".00"}, {"600.00", "600.00"}, {"99999.00", "99999.00"},
                {"1122.78", "1122.78"}};
            // A row the selection starts inside keeps its cells under their headings.
            QString texte = QStringLiteral("<tr>") + QStringLiteral("<td></td>").repeated(premiere);
            for (int i = premiere; i <= derniere; ++i) {
                texte += cellule(cellules[i].first, cellules[i].second, i);
            }
            return texte + QStringLiteral("</tr>\n");
        };

        boite->selectAll();
        boite->copy();
        const QMimeData* donnees = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(donnees->text(),
            QString::fromStdString(fenetre->Champs().Lire(NomsChamps::TextResultats))
                .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        const QString html = donnees->html();
        QCOMPARE(html.count(QStringLiteral("<tr>")), 1 + 351);
        QVERIFY(html.contains(QStringLiteral("<table>\n<tr><th>Long</th><th>Rs</th><th>Xs</th><th>L+/C-</th><th>Rp</th>"
                                             "<th>Xp</th><th>L+/C-</th></tr>\n") +
            rangee("00.00", 0, 6) + rangee("00.10", 0, 6)));
        QVERIFY(html.contains(rangee("35.00", 0, 6) + QStringLiteral("</table>")));

        // From inside the second row's first 600.00 to inside the third row's 99999.00.
        QTextCursor curseur = boite->textCursor();
        curseur.setPosition(static_cast<int>(boite->toPlainText().indexOf(QStringLiteral("00.10")) + 12));
        curseur.setPosition(
            static_cast<int>(boite->toPlainText().indexOf(QStringLiteral("00.20")) + 56), QTextCursor::KeepAnchor);
        boite->setTextCursor(curseur);
        boite->copy();
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->html().section(QStringLiteral("<table>\n"), 1),
            rangee("00.10", 1, 6) + rangee("00.20", 0, 5) + QStringLiteral("</table></body></html>\n"));

        // Text that is not the table's goes as text alone.
        boite->moveCursor(QTextCursor::End);
        boite->insertPlainText(QStringLiteral("notes"));
        boite->selectAll();
        boite->copy();
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasHtml());
    }

    void pasDeBoutonAgrandir()
    {
        QVERIFY(!fenetre->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(fenetre->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(fenetre->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    }
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    ChargerTraductionQt(application);
    QAccessible::setActive(true);
    TestUsage tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "usage_test.moc"
