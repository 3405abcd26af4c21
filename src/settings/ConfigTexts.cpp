/*
 * Blanks are trimmed before the length is measured; 61 remaining characters become 60 plus three
 * dots.
 */
#include "settings/ConfigTexts.h"

namespace ConfigTexts {

QString quoted(const QString &typed)
{
    constexpr qsizetype Shown = 60;
    const QString text = typed.trimmed();
    return text.size() <= Shown ? text : text.left(Shown) + QStringLiteral("...");
}

} // namespace ConfigTexts
