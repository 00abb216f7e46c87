#pragma once

#include <QString>

// Where a wrapped row of the table may break: only at the spaces between its
// cells, so that no number is split across two visual lines ("-." at the end
// of one, "57" at the start of the next). Qt's line breaker follows Unicode,
// which allows breaks inside some numbers; a word joiner (U+2060, invisible)
// at each such place forbids them. The joiners live only in the box: the
// text read from it or copied out of it is without them, but for those the
// user typed or pasted, which stay as they were put.
inline constexpr QChar jointure{0x2060};

[[nodiscard]] QString SansCoupureDansLesNombres(const QString& texte);
[[nodiscard]] QString SansJointures(const QString& texte);
