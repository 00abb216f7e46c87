#include "polices_partielles.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLineEdit>
#include <QString>

#include <emscripten/fetch.h>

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

} // namespace

void CompleterPolicesPartielles()
{
    const QDir parties(QStringLiteral(":/polices-partielles"));
    for (const QString& fichier : parties.entryList(QDir::Files)) {
        LEchange().Attendre(QFontDatabase::addApplicationFont(parties.filePath(fichier)), fichier);
        emscripten_fetch_attr_t demande{};
        emscripten_fetch_attr_init(&demande);
        std::strcpy(demande.requestMethod, "GET");
        demande.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        demande.onsuccess = Arrivee;
        demande.onerror = Echec;
        // The whole face, of the same name, beside the page whatever its folder.
        emscripten_fetch(&demande, fichier.toUtf8().constData());
    }
}
