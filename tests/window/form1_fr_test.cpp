// The window under a French locale: the table is written with a decimal
// comma, and copied so for a spreadsheet; the inputs take either mark.
#include "window/form1.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

class TestForm1Francais : public QObject {
    Q_OBJECT

private slots:
    void virguleDecimale()
    {
        QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
        Form1 fenetre;
        fenetre.show();
        fenetre.TextF->setText(QStringLiteral("14,175"));
        QTest::mouseClick(fenetre.ButtonCalculer, Qt::LeftButton);
        QCOMPARE(fenetre.TextROS->text(), QStringLiteral("1,00"));
        const QStringList lignes = fenetre.TextResultats->toPlainText().split('\n');
        QCOMPARE(lignes.size(), 1 + 351 + 1);
        QCOMPARE(
            lignes[1], QStringLiteral("00,00     600,00        ,00        ,00     600,00   99999,00    1122,78   "));
        QVERIFY(lignes[351].startsWith(QStringLiteral("35,00 ")));

        // For a spreadsheet: the cell as the table writes it, the value with a point.
        fenetre.TextResultats->selectAll();
        fenetre.TextResultats->copy();
        QVERIFY(QGuiApplication::clipboard()->mimeData()->html().contains(
            QStringLiteral("<td sdval=\"00.00\" sdnum=\"1033;0;00.00\" x:num=\"00.00\">00,00</td>"
                           "<td sdval=\"600.00\" sdnum=\"1033;0;#.00\" x:num=\"600.00\">600,00</td>"
                           "<td sdval=\"0.00\" sdnum=\"1033;0;#.00\" x:num=\"0.00\">,00</td>")));
    }

    void messageEnFrancais()
    {
        Form1 fenetre;
        QString texte;
        fenetre.Signaler = [&texte](const QString&, const QString& message) { texte = message; };
        fenetre.TextXl->setText(QStringLiteral("1e-34"));
        QTest::mouseClick(fenetre.ButtonCalculer, Qt::LeftButton);
        QVERIFY2(texte.contains(QStringLiteral("longueur 0,00\u00A0m")), qPrintable(texte));
    }
};

int main(int argc, char* argv[])
{
    // Before the application exists: Qt reads the user's locale from these.
    qputenv("LC_ALL", "fr_FR.UTF-8");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TestForm1Francais tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "form1_fr_test.moc"
