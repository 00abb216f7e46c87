#include "jointures.h"

#include <QTextBlock>

#include <algorithm>

void Jointures::Suivre(int position, int otes, int ajoutes, int pas)
{
    const auto debut = std::lower_bound(positions_.begin(), positions_.end(), position);
    const auto jusque = std::lower_bound(debut, positions_.end(), position + otes);
    editions_.push_back({position, otes, ajoutes, pas, std::vector<int>(debut, jusque)});
    const auto fin = positions_.erase(debut, jusque);
    for (auto j = fin; j != positions_.end(); ++j) {
        *j += ajoutes - otes;
    }
}

void Jointures::Annuler(int pas)
{
    // The text an edit put in holds none of the program's joiners.
    while (!editions_.empty() && editions_.back().pas > pas) {
        Edition& edition = editions_.back();
        const auto apres = std::lower_bound(positions_.begin(), positions_.end(), edition.position);
        for (auto j = apres; j != positions_.end(); ++j) {
            *j += edition.otes - edition.ajoutes;
        }
        positions_.insert(apres, edition.jointures.begin(), edition.jointures.end());
        editions_.pop_back();
    }
}

bool Jointures::EstA(int position) const
{
    return std::binary_search(positions_.begin(), positions_.end(), position);
}

int Jointures::VersOffset(int position) const
{
    return position -
        static_cast<int>(std::lower_bound(positions_.begin(), positions_.end(), position) - positions_.begin());
}

int Jointures::VersPosition(int offset) const
{
    // Joiner i stands at offset positions_[i] - i, which never decreases.
    std::size_t bas = 0;
    std::size_t haut = positions_.size();
    while (bas < haut) {
        const std::size_t milieu = bas + (haut - bas) / 2;
        if (positions_[milieu] - static_cast<int>(milieu) < offset) {
            bas = milieu + 1;
        } else {
            haut = milieu;
        }
    }
    return offset + static_cast<int>(bas);
}

namespace {

// A stretch without joiners, its line separators as LF and, for a copy, its
// no-break spaces as spaces.
QChar* Recopier(const QChar* debut, const QChar* fin, QChar* vers, bool espaces)
{
    for (; debut != fin; ++debut, ++vers) {
        const char16_t c = debut->unicode();
        *vers = c == QChar::LineSeparator ? u'\n' : espaces && c == QChar::Nbsp ? u' ' : c;
    }
    return vers;
}

} // namespace

QString Jointures::Texte(const QTextDocument& document, int debut, int fin, bool espaces) const
{
    // Each character written once, the stretches between joiners whole: a
    // run's table is millions of characters, read whole for a screen reader
    // at each run.
    QString texte(std::max(0, fin - debut), Qt::Uninitialized);
    QChar* ecrit = texte.data();
    auto j = std::lower_bound(positions_.begin(), positions_.end(), debut);
    for (QTextBlock bloc = document.findBlock(debut); bloc.isValid() && bloc.position() < fin; bloc = bloc.next()) {
        const QString lignes = bloc.text();
        const int position = bloc.position();
        const int finBloc = position + static_cast<int>(lignes.size());
        const int jusque = std::min(fin, finBloc);
        int p = std::max(debut, position);
        for (; j != positions_.end() && *j < jusque; ++j) {
            ecrit = Recopier(lignes.constData() + (p - position), lignes.constData() + (*j - position), ecrit, espaces);
            p = *j + 1;
        }
        ecrit = Recopier(
            lignes.constData() + (p - position), lignes.constData() + (std::max(p, jusque) - position), ecrit, espaces);
        if (finBloc < fin) {
            *ecrit++ = u'\n';
        }
    }
    texte.truncate(ecrit - texte.constData());
    return texte;
}
