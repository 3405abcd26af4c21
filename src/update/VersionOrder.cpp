/*
 * Orders dotted version texts without turning a part into an integer, so no number of digits can
 * overflow. compareVersions checks both texts with isVersion, splits them at the dots and gives
 * each pair of parts to compareParts, which compares them after significant has taken off leading
 * zeros.
 */
#include "update/VersionOrder.h"

#include <QList>

namespace {

// The part without its leading zeros, so that its length orders it first.
QStringView significant(QStringView part)
{
    // The last digit stays, so 000 becomes 0 and not an empty part.
    while (part.size() > 1 && part.front() == u'0')
        part = part.sliced(1);
    return part;
}

int compareParts(QStringView a, QStringView b)
{
    a = significant(a);
    b = significant(b);
    // Without leading zeros the longer part is the larger number: 10 is above 8 by length alone,
    // and only equal lengths need the digits compared.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

} // namespace

bool isVersion(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QStringView part : text.split(u'.')) {
        if (part.isEmpty())
            return false;
        for (QChar c : part) {
            if (c < u'0' || c > u'9')
                return false;
        }
    }
    return true;
}

std::optional<int> compareVersions(QStringView a, QStringView b)
{
    if (!isVersion(a) || !isVersion(b))
        return std::nullopt;
    const QList<QStringView> left = a.split(u'.');
    const QList<QStringView> right = b.split(u'.');
    for (qsizetype i = 0; i < qMax(left.size(), right.size()); ++i) {
        const QStringView x = i < left.size() ? left[i] : QStringView(u"0");
        const QStringView y = i < right.size() ? right[i] : QStringView(u"0");
        if (const int order = compareParts(x, y); order != 0)
            return order < 0 ? -1 : 1;
    }
    return 0;
}
