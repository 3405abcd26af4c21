#include "pagetools/SourcePieces.h"

#include "store/BidiText.h"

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

// A stand-in takes the place of its control, one character for one. The
// text box makes one line break of a carriage return and line feed, so it
// holds each stand-in one place earlier for each such pair before it.
void showStandIns(SourcePieces &pieces)
{
    const auto isControl = [](QChar c) { return isBidiControl(c.unicode()); };
    if (std::none_of(pieces.shown.cbegin(), pieces.shown.cend(), isControl))
        return;
    QChar *const text = pieces.shown.data(); // a copy of its own only now
    qsizetype pairs = 0;
    for (qsizetype i = 0; i < pieces.shown.size(); ++i) {
        const bool pairStart = text[i] == QLatin1Char('\r') && i + 1 < pieces.shown.size()
            && text[i + 1] == QLatin1Char('\n');
        if (pairStart) {
            ++pairs;
        } else if (isControl(text[i])) {
            pieces.standIns.push_back({i - pairs, text[i].unicode()});
            text[i] = standInFor(text[i].unicode());
        }
    }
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
        showStandIns(pieces);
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
    showStandIns(pieces);
    return pieces;
}

QChar standInFor(char16_t control)
{
    switch (control) {
    case 0x202A: // left-to-right embedding
    case 0x202D: // left-to-right override
    case 0x2066: // left-to-right isolate
    case 0x200E: // left-to-right mark
        return QChar(0x2192); // rightwards arrow
    case 0x2068: // first-strong isolate
        return QChar(0x2194); // left right arrow
    case 0x202C: // pop directional formatting
    case 0x2069: // pop directional isolate
        return QChar(0x00A6); // broken bar
    default:     // the right-to-left embedding, override, isolate and marks
        return QChar(0x2190); // leftwards arrow
    }
}
