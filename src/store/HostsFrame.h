#pragma once

#include <QByteArray>
#include <QByteArrayView>

// How the program hands a new hosts text to the privileged helper: one line
// that gives the text's length in bytes and its SHA-256 in lowercase hex,
// then the text itself:
//
//     <length> <sha-256>\n<text>
//
// The helper writes only a text that came whole behind its line. A program
// that ends while the administrator's password is asked has sent only what
// had reached the pipe by then, perhaps nothing, and the helper refuses it
// whether the cut fell at a line end or not.

// The longest line ahead of the text: a length of at most 19 digits, a
// space, 64 hex digits and the line end.
inline constexpr qsizetype MaxHostsFrameHeadBytes = 19 + 1 + 64 + 1;

QByteArray framedHostsText(QByteArrayView text);

enum class HostsFrameFault {
    None,
    Nothing,      // no byte came at all
    NoFrame,      // the bytes do not begin with the line above
    Empty,        // the text announced is empty
    TooLarge,     // the text announced is larger than a hosts file may be
    Cut,          // fewer bytes came than announced
    Overlong,     // more bytes came than announced
    Mismatch,     // the text is not the one whose SHA-256 was announced
};

struct HostsFrameRead
{
    HostsFrameFault fault = HostsFrameFault::None;
    qsizetype announced = 0; // the length the line gave
    qsizetype came = 0;      // the bytes that came behind it
    QByteArrayView text;     // the text, when there is no fault

    bool ok() const { return fault == HostsFrameFault::None; }
};

// The text in `input` (a view into it), or why there is none to write.
HostsFrameRead unframeHostsText(QByteArrayView input);
