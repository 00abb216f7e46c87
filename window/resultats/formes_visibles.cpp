#include "formes_visibles.h"

#include <QPainter>
#include <QPicture>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <optional>

namespace {

// Qt frees a layout's shapes when it draws it with its cache off: drawn once
// more, here outside all of its lines, which costs nothing else. One painter
// for all, made only if one is freed, on a picture: on an image, it started
// the raster engine and its threads each time.
class Liberation {
public:
    void Liberer(QTextLayout& forme)
    {
        if (!peintre_.isActive()) {
            peintre_.begin(&dessin_);
        }
        forme.setCacheEnabled(false);
        forme.draw(&peintre_, QPointF(0, 0), {}, QRectF(0, -2, 1, 1));
    }

private:
    QPicture dessin_;
    QPainter peintre_;
};

} // namespace

void FormesVisibles::Garder(const QTextDocument& document, int premier, int dernier)
{
    std::optional<Liberation> liberation;
    for (const int numero : gardes_) {
        if (numero < premier || numero > dernier) {
            const QTextBlock paragraphe = document.findBlockByNumber(numero);
            if (paragraphe.isValid() && paragraphe.layout() != nullptr) {
                if (!liberation) {
                    liberation.emplace();
                }
                liberation->Liberer(*paragraphe.layout());
            }
        }
    }
    gardes_.clear();
    Preparer(document, premier, dernier);
}

void FormesVisibles::Preparer(const QTextDocument& document, int premier, int dernier)
{
    for (QTextBlock paragraphe = document.findBlockByNumber(premier);
         paragraphe.isValid() && paragraphe.blockNumber() <= dernier; paragraphe = paragraphe.next()) {
        if (std::find(gardes_.begin(), gardes_.end(), paragraphe.blockNumber()) == gardes_.end()) {
            paragraphe.layout()->setCacheEnabled(true);
            gardes_.push_back(paragraphe.blockNumber());
        }
    }
}
