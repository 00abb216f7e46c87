#include "temoin.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>

#include <algorithm>

Temoin NouveauTemoin(const QPlainTextEdit& boite)
{
    Temoin temoin{std::make_unique<QWidget>(), nullptr};
    temoin.fenetre->resize(boite.window()->size());
    temoin.boite = new QPlainTextEdit(temoin.fenetre.get());
    QPlainTextEdit& t = *temoin.boite;
    t.setGeometry(boite.geometry());
    t.setFont(boite.font());
    t.setVerticalScrollBarPolicy(boite.verticalScrollBarPolicy());
    t.setHorizontalScrollBarPolicy(boite.horizontalScrollBarPolicy());
    t.setLineWrapMode(boite.lineWrapMode());
    t.setWordWrapMode(boite.wordWrapMode());
    t.setTabChangesFocus(boite.tabChangesFocus());
    temoin.fenetre->show();
    static_cast<void>(QTest::qWaitForWindowExposed(temoin.fenetre.get()));
    return temoin;
}

void Recopier(QPlainTextEdit& temoin, const QPlainTextEdit& boite)
{
    QString parLigne = boite.document()->toRawText();
    parLigne.replace(QChar::LineSeparator, '\n').replace(QChar::ParagraphSeparator, '\n');
    temoin.setPlainText(parLigne);
    Disposer(temoin);
}

void Disposer(QPlainTextEdit& temoin)
{
    auto& disposition = *qobject_cast<QPlainTextDocumentLayout*>(temoin.document()->documentLayout());
    for (QTextBlock rangee = temoin.document()->begin(); rangee.isValid(); rangee = rangee.next()) {
        disposition.ensureBlockLayout(rangee);
    }
    // Laying out a row whose count of lines stays tells the box nothing,
    // yet the end of its scroll bar counts the last rows' lines as laid
    // out when it last looked (after an undo of rows near the end, one line
    // more): it is told of its size. Seeds 125, 135 and 142 showed it.
    emit disposition.documentSizeChanged(disposition.documentSize());
}

namespace {

// Whether two pictures differ at most in a few pixels of two lines of
// pixels, the first moved down by so many.
bool Presque(const QImage& image, const QImage& attendue, int decalage)
{
    int lignes = 0;
    int pixels = 0;
    for (int y = std::max(0, decalage); y < image.height() && y - decalage < attendue.height(); ++y) {
        int ici = 0;
        for (int x = 0; x < image.width(); ++x) {
            ici += image.pixel(x, y) != attendue.pixel(x, y - decalage) ? 1 : 0;
        }
        lignes += ici > 0 ? 1 : 0;
        pixels += ici;
    }
    return lignes <= 2 && pixels <= 16;
}

// The same picture, or the same one pixel lower. The toolkit places the top
// line of a view from the bottom of the line before, as a font draws it
// (16.98 pixels here), and the next one a whole line (17) lower: with a
// paragraph's second line or later on top, its text is 1/64 of a pixel
// lower than with a paragraph's first, which can round to one pixel; the
// caret's ends or a glyph's edge, placed apart, can then fall on the next
// line of pixels (a glyph's width at most). It is so for a wrapped row's
// second line in any text box.
bool MemeImage(const QImage& image, const QImage& attendue)
{
    if (image == attendue) {
        return true;
    }
    return image.size() == attendue.size() &&
        (Presque(image, attendue, 0) || Presque(image, attendue, 1) || Presque(image, attendue, -1));
}

Copie Copier(QPlainTextEdit* boite)
{
    if (!boite->textCursor().hasSelection()) {
        return {};
    }
    boite->copy();
    const QMimeData* donnees = QGuiApplication::clipboard()->mimeData();
    return donnees == nullptr ? Copie{QStringLiteral("nothing"), {}} : Copie{donnees->text(), donnees->html()};
}

} // namespace

Vue Voir(QPlainTextEdit* boite, const std::function<void(QPlainTextEdit*)>& etape)
{
    boite->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(boite->window())) {
        return Vue{};
    }
    boite->setFocus();
    etape(boite);
    // Settled: a box puts its scroll bar where its new layout says with a
    // timer, which an immediate look would miss.
    QTest::qWait(1);
    return Vue{boite->textCursor().anchor(), boite->textCursor().position(), boite->verticalScrollBar()->value(),
        boite->verticalScrollBar()->maximum(), boite->viewport()->grab().toImage(),
        boite->verticalScrollBar()->grab().toImage(), Copier(boite)};
}

QString Ecart(const Vue& boite, const Vue& temoin, bool selection)
{
    if (temoin.image.isNull()) {
        return QStringLiteral("the witness's window could not be made active");
    }
    if (boite.ancre != temoin.ancre || boite.position != temoin.position) {
        return QStringLiteral("cursor %1-%2, not %3-%4")
            .arg(boite.ancre)
            .arg(boite.position)
            .arg(temoin.ancre)
            .arg(temoin.position);
    }
    if (boite.valeur != temoin.valeur || boite.maximum != temoin.maximum) {
        return QStringLiteral("scroll bar %1 of %2, not %3 of %4")
            .arg(boite.valeur)
            .arg(boite.maximum)
            .arg(temoin.valeur)
            .arg(temoin.maximum);
    }
    // A selection's highlight goes a few pixels past a paragraph's end, not
    // past a line separator's: its text and place are compared.
    if (!selection && !MemeImage(boite.image, temoin.image)) {
        return QStringLiteral("not the same picture");
    }
    if (boite.barre != temoin.barre) {
        return QStringLiteral("not the same scroll bar");
    }
    // The witness took the joiners as text of its own: the run's has none.
    // A bare box copies no table for a spreadsheet: that is the model's to
    // check (vues_test).
    const QString attendue = QString(temoin.copie.texte).remove(QChar(0x2060));
    if (boite.copie.texte != attendue) {
        qsizetype i = 0;
        while (i < boite.copie.texte.size() && i < attendue.size() && boite.copie.texte[i] == attendue[i]) {
            ++i;
        }
        const qsizetype debut = std::max<qsizetype>(0, i - 40);
        return QStringLiteral("copied %1 characters, not %2; from character %3: « %4 », not « %5 »")
            .arg(boite.copie.texte.size())
            .arg(attendue.size())
            .arg(debut)
            .arg(boite.copie.texte.mid(debut, 80), attendue.mid(debut, 80));
    }
    return {};
}

void Molette(QPlainTextEdit* boite, int crans)
{
    QWidget* vue = boite->viewport();
    const QPointF centre(vue->width() / 2.0, vue->height() / 2.0);
    QWheelEvent molette(centre, vue->mapToGlobal(centre), QPoint(), QPoint(0, -120 * crans), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(vue, &molette);
}
