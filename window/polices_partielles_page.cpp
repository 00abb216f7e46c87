#include "polices_partielles.h"

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QFontDatabase>
#include <QLineEdit>
#include <QString>

#include <emscripten/fetch.h>

#include <cstdint>
#include <cstring>

namespace {

// A box's text was laid out with the faces there were: laid out again, a
// character the part lacked is drawn by the whole face. Nothing else can
// hold such a character yet: menus and reports are laid out anew as they open,
// and the table's face draws its own characters alone.
void RedisposerLesBoites()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* boite = qobject_cast<QLineEdit*>(widget)) {
            QEvent changement(QEvent::FontChange);
            QCoreApplication::sendEvent(boite, &changement);
        }
    }
}

// The part's font id rides with the request.
int Partie(const emscripten_fetch_t& chargement)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(chargement.userData));
}

void Arrivee(emscripten_fetch_t* chargement)
{
    const QByteArray octets(chargement->data, static_cast<qsizetype>(chargement->numBytes));
    const int partie = Partie(*chargement);
    emscripten_fetch_close(chargement);
    // Anything but a face (a host's page of its own) leaves the part.
    if (QFontDatabase::addApplicationFontFromData(octets) < 0) {
        return;
    }
    QFontDatabase::removeApplicationFont(partie);
    RedisposerLesBoites();
}

// Offline with nothing kept, or a host without the file: the part stays.
void Echec(emscripten_fetch_t* chargement)
{
    emscripten_fetch_close(chargement);
}

} // namespace

void CompleterPolicesPartielles()
{
    const int partie = QFontDatabase::addApplicationFont(QStringLiteral(":/polices-partielles/DejaVuSans.ttf"));
    emscripten_fetch_attr_t demande{};
    emscripten_fetch_attr_init(&demande);
    demande.userData = reinterpret_cast<void*>(static_cast<std::intptr_t>(partie));
    std::strcpy(demande.requestMethod, "GET");
    demande.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    demande.onsuccess = Arrivee;
    demande.onerror = Echec;
    // Beside the page, whatever the folder it is served from.
    emscripten_fetch(&demande, "DejaVuSans.ttf");
}
