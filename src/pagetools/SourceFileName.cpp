#include "pagetools/SourceFileName.h"

#include "store/BidiText.h"

namespace SourceFileName {

namespace {

constexpr char32_t Replacement = U'_';

bool isUnsafe(char32_t c)
{
    static const QString reserved = QStringLiteral("/\\:*?\"<>|");
    if (c < 0x10000 && reserved.contains(QChar(char16_t(c))))
        return true;
    switch (QChar::category(c)) {
    case QChar::Other_Control:       // NUL, C0, DEL, C1
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Surrogate:     // half a pair: no character at all
        return true;
    default:
        return false;
    }
}

qsizetype utf8Length(char32_t c)
{
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// Nothing but dots, underscores and spaces says nothing of the page.
bool isUsable(const QString &name)
{
    for (const QChar c : name) {
        if (c != QLatin1Char('.') && c != QLatin1Char('_') && !c.isSpace())
            return true;
    }
    return false;
}

} // namespace

QString forTitle(const QString &pageTitle)
{
    // A right-to-left override would make "x\u202Efdp.exe" read as another
    // name in a file manager.
    const QString title = withoutBidiControls(pageTitle);
    const qsizetype room =
        LongestName - qsizetype(qstrlen(Prefix)) - qsizetype(qstrlen(Suffix));
    QString name;
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < title.size(); ++i) {
        char32_t c = title.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < title.size() && title.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(title.at(i), title.at(i + 1));
            ++i;
        }
        if (isUnsafe(c))
            c = Replacement;
        // Whole characters only, so the name stays valid UTF-8.
        bytes += utf8Length(c);
        if (bytes > room)
            break;
        name += QString::fromUcs4(&c, 1);
    }
    name = name.trimmed();
    if (!isUsable(name))
        name = QLatin1String(NoTitle);
    return QLatin1String(Prefix) + name + QLatin1String(Suffix);
}

} // namespace SourceFileName
