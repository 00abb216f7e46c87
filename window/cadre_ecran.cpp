#include "cadre_ecran.h"

#include "resultats/defilement_tactile.h"

#include <QApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

// Room for the frame a desktop draws around a window, which is known only
// once the window is on the screen: a title bar and borders, generously.
const QSize reserveCadre(16, 48);

// The size that shows the most of the window within the room given, with a
// bar for each direction that still scrolls.
QSize Taille(QSize contenu, QSize libre, int barre)
{
    bool verticale = contenu.height() > libre.height();
    bool horizontale = contenu.width() > libre.width();
    // A bar takes room from the other direction, which may then scroll too.
    horizontale = horizontale || (verticale && contenu.width() + barre > libre.width());
    verticale = verticale || (horizontale && contenu.height() + barre > libre.height());
    const QSize voulue(contenu.width() + (verticale ? barre : 0), contenu.height() + (horizontale ? barre : 0));
    return voulue.boundedTo(libre);
}

// The scroll that shows a control along one direction: whole where it fits,
// with a margin for its focus frame, and else from its start on.
int Defilement(int debut, int longueur, int vue, int actuel)
{
    constexpr int marge = 8;
    if (longueur + 2 * marge > vue) {
        return debut;
    }
    if (debut - marge < actuel) {
        return debut - marge;
    }
    return std::max(actuel, debut + longueur + marge - vue);
}

void MontrerEntier(QScrollArea& vue, const QWidget& controle)
{
    const QRect place(controle.mapTo(vue.widget(), QPoint(0, 0)), controle.size());
    QScrollBar& horizontale = *vue.horizontalScrollBar();
    QScrollBar& verticale = *vue.verticalScrollBar();
    horizontale.setValue(Defilement(place.left(), place.width(), vue.viewport()->width(), horizontale.value()));
    verticale.setValue(Defilement(place.top(), place.height(), vue.viewport()->height(), verticale.value()));
}

// Once shown, a window whose frame the platform put partly off the screen
// (a browser page puts a large window at the screen's corner, its border
// outside) is centred where it fits. A desktop's own placement is kept.
class Placement final : public QObject {
public:
    Placement(QWidget& fenetre, const QScreen& ecran) : QObject(&fenetre), fenetre_(fenetre), ecran_(ecran)
    {
        placement_.setSingleShot(true);
        connect(&placement_, &QTimer::timeout, this, &Placement::Placer);
        fenetre.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (objet == &fenetre_ && evenement->type() == QEvent::Show) {
            placement_.start(0);
        }
        return false;
    }

private:
    void Placer()
    {
        const QRect libre = ecran_.availableGeometry();
        const QRect cadre = fenetre_.frameGeometry();
        if (libre.contains(cadre) || cadre.width() > libre.width() || cadre.height() > libre.height()) {
            return;
        }
        QRect centre = cadre;
        centre.moveCenter(libre.center());
        fenetre_.move(fenetre_.pos() + centre.topLeft() - cadre.topLeft());
    }

    QWidget& fenetre_;
    const QScreen& ecran_;
    QTimer placement_;
};

class Cadre final : public QScrollArea {
public:
    explicit Cadre(const QScreen& ecran) : ecran_(ecran)
    {
        ajustement_.setSingleShot(true);
        connect(&ajustement_, &QTimer::timeout, this, &Cadre::Ajuster);
        finDuDoigt_.setSingleShot(true);
        connect(&finDuDoigt_, &QTimer::timeout, this, [this] { sousLeDoigt_ = false; });
        // A phone turned, or a browser's page resized.
        connect(&ecran, &QScreen::availableGeometryChanged, this, [this] { ajustement_.start(0); });
        DefilerAuDoigt(*this);
    }

    [[nodiscard]] int Barre() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }

    // While a finger is on the screen, and as its lift is handled: what it
    // touched is in view already, and bringing a control it focused into
    // view would move the window from under the finger.
    [[nodiscard]] bool SousLeDoigt() const { return sousLeDoigt_; }

protected:
    bool event(QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Show) {
            ajustement_.start(0);
            if (windowHandle() != nullptr) {
                windowHandle()->installEventFilter(this);
            }
        }
        return QScrollArea::event(evenement);
    }

    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        const QEvent::Type type = evenement->type();
        if (objet == windowHandle() && type == QEvent::TouchBegin) {
            finDuDoigt_.stop();
            sousLeDoigt_ = true;
        } else if (objet == windowHandle() && (type == QEvent::TouchEnd || type == QEvent::TouchCancel)) {
            finDuDoigt_.start(0);
        }
        return QScrollArea::eventFilter(objet, evenement);
    }

private:
    // With the frame now known, the window takes the room the screen has.
    void Ajuster()
    {
        const QRect libre = ecran_.availableGeometry();
        const QSize bords = frameGeometry().size() - size();
        resize(Taille(widget()->size(), libre.size() - bords, Barre()));
        if (!libre.contains(frameGeometry())) {
            move(libre.topLeft());
        }
    }

    const QScreen& ecran_;
    QTimer ajustement_;
    QTimer finDuDoigt_;
    bool sousLeDoigt_ = false;
};

} // namespace

std::unique_ptr<QWidget> CadreEcran(std::unique_ptr<QWidget> fenetre, const QScreen& ecran)
{
    const QSize libre = ecran.availableGeometry().size() - reserveCadre;
    const QSize contenu = fenetre->size();
    if (contenu.width() <= libre.width() && contenu.height() <= libre.height()) {
        new Placement(*fenetre, ecran);
        return fenetre;
    }
    auto cadre = std::make_unique<Cadre>(ecran);
    cadre->setWindowFlags(fenetre->windowFlags());
    cadre->setWindowTitle(fenetre->windowTitle());
    cadre->setAccessibleName(fenetre->accessibleName());
    cadre->setFrameShape(QFrame::NoFrame);
    // Tab goes round the window's controls only, as without the frame.
    cadre->setFocusPolicy(Qt::NoFocus);
    const int barre = cadre->Barre();
    cadre->setMaximumSize(contenu + QSize(barre, barre));
    cadre->resize(Taille(contenu, libre, barre));
    cadre->setWidget(fenetre.release());
    // The whole control with the focus, its frame and all: Qt's own scroll
    // on Tab keeps to a box's text cursor, and a click, a mnemonic or the
    // program's own choice of focus scroll nothing. A finger's touch shows
    // its control already.
    Cadre* vue = cadre.get();
    QObject::connect(qApp, &QApplication::focusChanged, vue, [vue](QWidget* /*avant*/, QWidget* focus) {
        if (focus != nullptr && vue->widget()->isAncestorOf(focus) && !vue->SousLeDoigt()) {
            MontrerEntier(*vue, *focus);
        }
    });
    return cadre;
}
