#include "polices_partielles.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLineEdit>
#include <QObject>
#include <QString>

#include <emscripten/fetch.h>
#include <emscripten/html5.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

// A box's text was laid out with the faces there were: laid out again, a
// character a part lacked is drawn by the whole face. Menus and reports are
// laid out anew as they open.
void RedisposerLesBoites()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* boite = qobject_cast<QLineEdit*>(widget)) {
            QEvent changement(QEvent::FontChange);
            QCoreApplication::sendEvent(boite, &changement);
        }
    }
}

struct Attendue {
    int partie;
    QString nom;
    QByteArray entiere;
};

// Every face's swap at once, when the last request has ended: the boxes are
// laid out again once, with every whole face there.
class Echange {
public:
    void Attendre(int partie, const QString& nom) { attendues_.push_back({partie, nom, {}}); }

    const std::vector<Attendue>& Attendues() const { return attendues_; }

    void Finir(const QString& nom, const QByteArray& entiere)
    {
        for (Attendue& attendue : attendues_) {
            if (attendue.nom == nom) {
                attendue.entiere = entiere;
            }
        }
        if (++finies_ < attendues_.size()) {
            return;
        }
        for (const Attendue& attendue : attendues_) {
            // Anything but a face (a host's page of its own) leaves the part.
            if (QFontDatabase::addApplicationFontFromData(attendue.entiere) >= 0) {
                QFontDatabase::removeApplicationFont(attendue.partie);
            }
        }
        RedisposerLesBoites();
    }

private:
    std::vector<Attendue> attendues_;
    std::size_t finies_ = 0;
};

Echange& LEchange()
{
    static Echange echange;
    return echange;
}

QString Nom(const emscripten_fetch_t& chargement)
{
    return QFileInfo(QString::fromUtf8(chargement.url)).fileName();
}

void Arrivee(emscripten_fetch_t* chargement)
{
    const QByteArray octets(chargement->data, static_cast<qsizetype>(chargement->numBytes));
    const QString nom = Nom(*chargement);
    emscripten_fetch_close(chargement);
    LEchange().Finir(nom, octets);
}

// Offline with nothing kept, or a host without the file: the part stays.
void Echec(emscripten_fetch_t* chargement)
{
    const QString nom = Nom(*chargement);
    emscripten_fetch_close(chargement);
    LEchange().Finir(nom, {});
}

void Demander(const QString& fichier)
{
    emscripten_fetch_attr_t demande{};
    emscripten_fetch_attr_init(&demande);
    std::strcpy(demande.requestMethod, "GET");
    demande.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    demande.onsuccess = Arrivee;
    demande.onerror = Echec;
    // The whole face, of the same name, beside the page whatever its folder.
    emscripten_fetch(&demande, fichier.toUtf8().constData());
}

// The first frame drawn, the wholes are asked for: kept offline, they would
// come at once and their swap would hold the window back.
EM_BOOL ImageSuivante(double /*instant*/, void* /*rien*/)
{
    for (const Attendue& attendue : LEchange().Attendues()) {
        Demander(attendue.nom);
    }
    return EM_FALSE;
}

// Called in the frame that draws the window first (a frame's callbacks run
// in the order asked, the window's after this one): the next frame comes
// after it.
EM_BOOL PremiereImage(double /*instant*/, void* /*rien*/)
{
    emscripten_request_animation_frame(ImageSuivante, nullptr);
    return EM_FALSE;
}

// Waits for the window's first paint, then for the frame that shows it.
class PremierePeinture : public QObject {
public:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Paint) {
            QCoreApplication::instance()->removeEventFilter(this);
            emscripten_request_animation_frame(PremiereImage, nullptr);
            deleteLater();
        }
        return QObject::eventFilter(objet, evenement);
    }
};

} // namespace

void CompleterPolicesPartielles()
{
    const QDir parties(QStringLiteral(":/polices-partielles"));
    for (const QString& fichier : parties.entryList(QDir::Files)) {
        LEchange().Attendre(QFontDatabase::addApplicationFont(parties.filePath(fichier)), fichier);
    }
    QCoreApplication::instance()->installEventFilter(new PremierePeinture);
}
