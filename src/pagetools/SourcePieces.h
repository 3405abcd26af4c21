#pragma once

#include <QString>

#include <vector>

// A text box lays out each line of its text as one piece, all of it at once:
// a minified page's markup on a single line of megabytes takes seconds to
// show. The source window therefore shows such lines in pieces of at most a
// few thousand characters, each ending after a tag where one is near the
// end; the text box marks the pieces that continue a line (SourceTextBox).
//
// A text box also obeys the bidirectional controls in the markup (see
// BidiText): after a right-to-left override the rest of the line shows
// backwards, and the markup no longer reads as it is. The source window
// shows each of them as a visible stand-in character in its place instead,
// which the text box marks with the control it stands for.
struct SourcePieces {
    // A bidirectional control of the markup and where the text box holds
    // its stand-in.
    struct StandIn {
        qsizetype position;
        char16_t control;
    };

    // The text as shown: the markup with a line break added after each piece
    // and the bidirectional controls replaced by their stand-ins.
    QString shown;
    // Where in `shown` the added line breaks are, in increasing order.
    std::vector<qsizetype> addedBreaks;
    // The stand-ins in `shown`, in increasing order.
    std::vector<StandIn> standIns;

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
// which a text box turns into line breaks of its own, is shown unpieced.
SourcePieces pieceLongLines(const QString &markup, qsizetype longest = LongestShownLine);

// The visible character shown in place of a bidirectional control: an arrow
// the way it turns the text (both ways for the one that follows its text),
// a broken bar for the end of an embedding or isolate. It has no direction
// of its own that could reorder the text around it.
QChar standInFor(char16_t control);
