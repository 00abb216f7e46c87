#include "formes_visibles.h"

#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// Qt frees a layout's shapes when it draws it with its cache off: drawn once
// more, here outside all of its lines, which costs nothing else.
void Liberer(QTextLayout& forme)
{
    forme.setCacheEnabled(false);
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter peintre(&image);
    forme.draw(&peintre, QPointF(0, 0), {}, QRectF(0, -2, 1, 1));
}

} // namespace

void FormesVisibles::Garder(const QTextDocument& document, int premier, int dernier)
{
    for (int numero = premier_; numero <= dernier_ && numero >= 0; ++numero) {
        if (numero < premier || numero > dernier) {
            const QTextBlock paragraphe = document.findBlockByNumber(numero);
            if (paragraphe.isValid() && paragraphe.layout() != nullptr) {
                Liberer(*paragraphe.layout());
            }
        }
    }
    for (QTextBlock paragraphe = document.findBlockByNumber(premier);
         paragraphe.isValid() && paragraphe.blockNumber() <= dernier; paragraphe = paragraphe.next()) {
        paragraphe.layout()->setCacheEnabled(true);
    }
    premier_ = premier;
    dernier_ = dernier;
}
