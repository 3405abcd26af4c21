#include "pagetools/SourcePieces.h"

#include <algorithm>

qsizetype SourcePieces::sourcePosition(qsizetype shownPosition) const
{
    const auto before = std::lower_bound(addedBreaks.begin(), addedBreaks.end(), shownPosition);
    return shownPosition - qsizetype(before - addedBreaks.begin());
}

namespace {

// Where the piece that starts at `start` ends, its line running on for more
// than `longest` characters from there.
qsizetype pieceEnd(const QString &markup, qsizetype start, qsizetype longest)
{
    const qsizetype last = start + longest;
    const qsizetype half = start + longest / 2;
    for (const QChar mark : {QLatin1Char('>'), QLatin1Char(' ')}) {
        for (qsizetype i = last - 1; i >= half; --i) {
            if (markup.at(i) == mark)
                return i + 1;
        }
    }
    return markup.at(last - 1).isHighSurrogate() ? last - 1 : last;
}

bool hasOwnBreaks(const QString &markup)
{
    return markup.contains(QLatin1Char('\r')) || markup.contains(QChar::ParagraphSeparator)
        || markup.contains(QChar(0xfdd0)) || markup.contains(QChar(0xfdd1));
}

} // namespace

SourcePieces pieceLongLines(const QString &markup, qsizetype longest)
{
    SourcePieces pieces;
    longest = std::max<qsizetype>(longest, 2);
    if (hasOwnBreaks(markup)) {
        pieces.shown = markup;
        return pieces;
    }
    // Nothing is copied until the first long line.
    bool copying = false;
    qsizetype lineStart = 0;
    while (lineStart <= markup.size()) {
        qsizetype lineEnd = markup.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0)
            lineEnd = markup.size();
        if (lineEnd - lineStart > longest && !copying) {
            copying = true;
            pieces.shown.reserve(markup.size() + markup.size() / (longest / 2) + 1);
            pieces.shown.append(QStringView(markup).left(lineStart));
        }
        if (copying) {
            qsizetype start = lineStart;
            while (lineEnd - start > longest) {
                const qsizetype end = pieceEnd(markup, start, longest);
                pieces.shown.append(QStringView(markup).mid(start, end - start));
                pieces.addedBreaks.push_back(pieces.shown.size());
                pieces.shown.append(QLatin1Char('\n'));
                start = end;
            }
            pieces.shown.append(QStringView(markup).mid(start, lineEnd - start));
            if (lineEnd < markup.size())
                pieces.shown.append(QLatin1Char('\n'));
        }
        lineStart = lineEnd + 1;
    }
    if (pieces.addedBreaks.empty())
        pieces.shown = markup;
    return pieces;
}
