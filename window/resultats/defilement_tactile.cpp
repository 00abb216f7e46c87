#include "defilement_tactile.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScroller>
#include <QScrollerProperties>
#include <QTimer>
#include <QTouchEvent>
#include <QVariant>

namespace {

// How long a finger held still selects, as on a phone.
constexpr int appuiLongMs = 500;

// The view takes the finger's touches itself: Qt would otherwise make a
// mouse of them, whose drag selects text (in a text box) or nothing (on a
// frame's background) instead of scrolling. What a finger means is worked
// out here: a swipe goes to the view's scroller, which glides on after it;
// a tap, a double tap or a long press goes to the control under the finger
// as the mouse's click, double click or word selection.
class Doigt final : public QObject {
public:
    explicit Doigt(QWidget& vue) : QObject(&vue), vue_(vue)
    {
        vue.setAttribute(Qt::WA_AcceptTouchEvents);
        QScroller& defileur = *QScroller::scroller(&vue);
        QScrollerProperties proprietes = defileur.scrollerProperties();
        // The view stops at its ends: a text box or a frame pulled past
        // them would show what is not there.
        const QVariant jamais = QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff);
        proprietes.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy, jamais);
        proprietes.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, jamais);
        defileur.setScrollerProperties(proprietes);
        appuiLong_.setSingleShot(true);
        appuiLong_.setInterval(appuiLongMs);
        connect(&appuiLong_, &QTimer::timeout, this, [this] { AppuiLong(); });
        vue.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        const QEvent::Type type = evenement->type();
        if (objet != &vue_ ||
            (type != QEvent::TouchBegin && type != QEvent::TouchUpdate && type != QEvent::TouchEnd &&
                type != QEvent::TouchCancel)) {
            return false;
        }
        auto& toucher = dynamic_cast<QTouchEvent&>(*evenement);
        toucher.accept();
        if (type == QEvent::TouchCancel) {
            Annuler();
            return true;
        }
        const QEventPoint* point = Suivi(toucher);
        if (point == nullptr) {
            return true; // a second finger: the first one leads
        }
        const QPointF ici = point->position();
        const auto temps = static_cast<qint64>(toucher.timestamp());
        QScroller& defileur = *QScroller::scroller(&vue_);
        if (type == QEvent::TouchBegin) {
            Commencer(*point, toucher.pointingDevice(), defileur.state() == QScroller::Scrolling);
            defileur.handleInput(QScroller::InputPress, ici, temps);
        } else if (point->state() == QEventPoint::Released || type == QEvent::TouchEnd) {
            appuiLong_.stop();
            defileur.handleInput(QScroller::InputRelease, ici, temps);
            if (!glisse_ && !arret_ && !appuye_) {
                Taper(ici);
            }
            id_ = -1;
        } else {
            if ((ici - depart_).manhattanLength() >= QApplication::startDragDistance()) {
                glisse_ = true;
                appuiLong_.stop();
            }
            defileur.handleInput(QScroller::InputMove, ici, temps);
        }
        return true;
    }

private:
    // The finger followed, from its first touch to its lift.
    const QEventPoint* Suivi(const QTouchEvent& toucher)
    {
        if (toucher.type() == QEvent::TouchBegin || id_ < 0) {
            id_ = toucher.points().isEmpty() ? -1 : toucher.points().constFirst().id();
        }
        for (const QEventPoint& point : toucher.points()) {
            if (point.id() == id_) {
                return &point;
            }
        }
        return nullptr;
    }

    void Commencer(const QEventPoint& point, const QPointingDevice* appareil, bool glissait)
    {
        depart_ = point.position();
        appareil_ = appareil;
        glisse_ = false;
        appuye_ = false;
        // A touch on a view still gliding stops it, and clicks nothing.
        arret_ = glissait;
        if (!glissait) {
            appuiLong_.start();
        }
    }

    void Annuler()
    {
        appuiLong_.stop();
        QScroller::scroller(&vue_)->stop();
        id_ = -1;
    }

    // The control under the finger, and the point in its own coordinates.
    [[nodiscard]] QWidget* Cible(QPointF ici, QPointF& local) const
    {
        QWidget* cible = vue_.childAt(ici.toPoint());
        if (cible == nullptr) {
            cible = &vue_;
        }
        local = cible->mapFrom(&vue_, ici);
        return cible;
    }

    void Souris(QWidget* cible, QEvent::Type type, QPointF local, Qt::MouseButtons boutons) const
    {
        const QPointF global = cible->mapToGlobal(local);
        QMouseEvent souris(type, local, global, global, Qt::LeftButton, boutons, Qt::NoModifier, appareil_);
        QApplication::sendEvent(cible, &souris);
    }

    // The focus a click gives, as the toolkit gives it for the mouse: to the
    // first control from the one touched up to its window that takes it.
    static void DonnerFocus(QWidget* cible)
    {
        for (QWidget* controle = cible; controle != nullptr; controle = controle->parentWidget()) {
            if (controle->isEnabled() && (controle->focusPolicy() & Qt::ClickFocus) != 0) {
                controle->setFocus(Qt::MouseFocusReason);
                return;
            }
            if (controle->isWindow()) {
                return;
            }
        }
    }

    void Cliquer(QWidget* cible, QPointF local) const
    {
        const QPointer<QWidget> garde(cible);
        DonnerFocus(cible);
        if (garde == nullptr) {
            return;
        }
        Souris(cible, QEvent::MouseButtonPress, local, Qt::LeftButton);
        if (garde != nullptr) {
            Souris(cible, QEvent::MouseButtonRelease, local, Qt::NoButton);
        }
    }

    void DoubleCliquer(QWidget* cible, QPointF local) const
    {
        const QPointer<QWidget> garde(cible);
        Cliquer(cible, local);
        if (garde != nullptr) {
            Souris(cible, QEvent::MouseButtonDblClick, local, Qt::LeftButton);
        }
        if (garde != nullptr) {
            Souris(cible, QEvent::MouseButtonRelease, local, Qt::NoButton);
        }
    }

    // A tap clicks; a second one soon after, near the first, is the
    // second click of a double click.
    void Taper(QPointF ici)
    {
        QPointF local;
        QWidget* cible = Cible(ici, local);
        const bool second = dernierTap_.isValid() && !dernierTap_.hasExpired(QApplication::doubleClickInterval()) &&
            (ici - pointTap_).manhattanLength() < 2 * QApplication::startDragDistance();
        if (second) {
            Souris(cible, QEvent::MouseButtonDblClick, local, Qt::LeftButton);
            Souris(cible, QEvent::MouseButtonRelease, local, Qt::NoButton);
            dernierTap_.invalidate();
            return;
        }
        Cliquer(cible, local);
        dernierTap_.start();
        pointTap_ = ici;
    }

    // Held still in a text box: the word under the finger selected, as a
    // double click selects it. Elsewhere a long press does nothing.
    void AppuiLong()
    {
        if (glisse_ || id_ < 0) {
            return;
        }
        QPointF local;
        QWidget* cible = Cible(depart_, local);
        const QWidget* boite = cible->parentWidget() != nullptr &&
                qobject_cast<const QAbstractScrollArea*>(cible->parentWidget()) != nullptr
            ? cible->parentWidget()
            : cible;
        if (qobject_cast<const QPlainTextEdit*>(boite) == nullptr && qobject_cast<const QLineEdit*>(boite) == nullptr) {
            return;
        }
        appuye_ = true;
        DoubleCliquer(cible, local);
    }

    QWidget& vue_;
    QTimer appuiLong_;
    int id_ = -1;
    QPointF depart_;
    const QPointingDevice* appareil_ = nullptr;
    bool glisse_ = false; // the finger moved: a swipe
    bool arret_ = false;  // the touch stopped a glide
    bool appuye_ = false; // a long press selected
    QElapsedTimer dernierTap_;
    QPointF pointTap_;
};

} // namespace

void DefilerAuDoigt(QAbstractScrollArea& vue)
{
    new Doigt(*vue.viewport());
}
