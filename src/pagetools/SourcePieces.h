#pragma once

#include <QString>

#include <vector>

// A text box lays out each line of its text as one piece, all of it at once:
// a minified page's markup on a single line of megabytes takes seconds to
// show. The source window therefore shows such lines in pieces of at most a
// few thousand characters, each ending after a tag where one is near the
// end; the text box marks the pieces that continue a line (SourceTextBox).
struct SourcePieces {
    // The text as shown: the markup with a line break added after each piece.
    QString shown;
    // Where in `shown` the added line breaks are, in increasing order.
    std::vector<qsizetype> addedBreaks;

    bool isPieced() const { return !addedBreaks.empty(); }
    // The position in the markup of a position in the shown text.
    qsizetype sourcePosition(qsizetype shownPosition) const;
};

// The longest line shown as one piece.
inline constexpr qsizetype LongestShownLine = 2000;

// Shows the lines of markup longer than `longest` characters in pieces. A
// piece ends after the last '>' in its second half, else after its last
// space, else at `longest` characters (never between the two halves of a
// surrogate pair). Markup with carriage returns or paragraph separators,
// which a text box turns into line breaks of its own, is shown as it is.
SourcePieces pieceLongLines(const QString &markup, qsizetype longest = LongestShownLine);
