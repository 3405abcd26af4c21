#pragma once

#include <QStringView>

#include <optional>

namespace NumberText {

// Reads a whole number written in decimal: optional blanks, an optional sign,
// digits, optional blanks, and nothing else. A number outside [min, max]
// reads as nothing, however many digits it has, so a long text never wraps
// round into range. The bounds lie within 32 bits.
std::optional<qint64> wholeNumber(QStringView text, qint64 min, qint64 max);

} // namespace NumberText
