#include "store/NumberText.h"

#include <algorithm>

namespace NumberText {

std::optional<qint64> wholeNumber(QStringView text, qint64 min, qint64 max)
{
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    // Past the largest magnitude either bound allows, no further digit can
    // bring the number back into range; stopping there keeps it from overflowing.
    const qint64 limit = std::max(max, -min);
    qint64 value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > limit)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value < min || value > max)
        return std::nullopt;
    return value;
}

} // namespace NumberText
