#pragma once

#include <QString>

#include <string>
#include <unordered_map>
#include <vector>

// Where a wrapped row of the table may break: only at the spaces between its
// cells, so that no number is split across two visual lines ("-." at the end
// of one, "57" at the start of the next). Qt's line breaker follows Unicode,
// which allows breaks inside some numbers; a word joiner (U+2060, invisible)
// at each such place forbids them. The joiners live only in the box: the
// text read from it or copied out of it is without them (jointures.h), but
// for those the user typed or pasted, which stay as they were put.
inline constexpr QChar jointure{0x2060};

// The box lays each line out alone, and where it may break a line depends
// only on the line-break classes of its characters, one class for every
// digit: the places found for "00.00     600.00 …" serve every row of that
// shape, one search per shape. A table of 200 000 rows has a few hundred.
class Coupures {
public:
    // Where a joiner belongs in this line (joiners not counted).
    const std::vector<qsizetype>& Dans(const QChar* ligne, qsizetype longueur);
    // How many lines of the box the line last given takes, its joiners put:
    // the same for every line of its shape, in a fixed font. Zero until told.
    int& LignesDeLaForme() { return formeCourante_->lignes; }

private:
    static char16_t ChiffreUnique(QChar c)
    {
        return static_cast<char16_t>(c.unicode() - u'0') <= 9 ? u'0' : c.unicode();
    }

    struct Forme {
        std::vector<qsizetype> coupures;
        int lignes = 0;
    };
    std::unordered_map<std::u16string, Forme> formes_;
    const std::u16string* precedente_ = nullptr;
    Forme* formeCourante_ = nullptr;
    std::u16string forme_;
};
