/*
 * Puts the length and hash line ahead of a hosts text and takes the text out again on the other
 * side. The reader checks the form of the line first, then the announced length against the limit
 * and against what came, and hashes last, so an oversized or cut text is refused without that
 * work. Both directions share sha256Hex(), whose lowercase digits are the only ones the reader
 * accepts.
 */
#include "store/HostsFrame.h"

#include "store/HostsText.h"

#include <QCryptographicHash>

#include <algorithm>

namespace {

QByteArray sha256Hex(QByteArrayView text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex();
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLowerHex(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f');
}

HostsFrameRead refused(HostsFrameFault fault)
{
    HostsFrameRead read;
    read.fault = fault;
    return read;
}

} // namespace

QByteArray framedHostsText(QByteArrayView text)
{
    QByteArray framed = QByteArray::number(text.size()) + ' ' + sha256Hex(text) + '\n';
    framed.append(text);
    return framed;
}

HostsFrameRead unframeHostsText(QByteArrayView input)
{
    using Fault = HostsFrameFault;
    if (input.isEmpty())
        return refused(Fault::Nothing);
    // Looking at no more than 85 bytes keeps a long input without a frame from being scanned to
    // its end.
    const qsizetype end = input.first(std::min(input.size(), MaxHostsFrameHeadBytes)).indexOf('\n');
    if (end < 0)
        return refused(Fault::NoFrame);
    const QByteArrayView head = input.first(end);
    const qsizetype space = head.indexOf(' ');
    if (space <= 0 || space > 19)
        return refused(Fault::NoFrame);
    const QByteArrayView length = head.first(space);
    const QByteArrayView hash = head.sliced(space + 1);
    // One spelling of each length only: no sign, no leading zeros.
    if (!std::all_of(length.begin(), length.end(), isDigit) || (length.size() > 1 && length[0] == '0')
        || hash.size() != 64 || !std::all_of(hash.begin(), hash.end(), isLowerHex))
        return refused(Fault::NoFrame);
    // Nineteen digits can still exceed the largest 64-bit number, 9223372036854775807, so the
    // conversion may fail.
    bool number = false;
    const qsizetype announced = length.toLongLong(&number);
    if (!number)
        return refused(Fault::NoFrame);

    const QByteArrayView text = input.sliced(end + 1);
    // From here on a refusal carries both lengths, while `text` stays empty unless every check
    // passes.
    HostsFrameRead read{Fault::None, announced, text.size(), {}};
    if (announced == 0)
        read.fault = Fault::Empty;
    else if (announced > MaxHostsFileBytes)
        read.fault = Fault::TooLarge;
    else if (text.size() < announced)
        read.fault = Fault::Cut;
    else if (text.size() > announced)
        read.fault = Fault::Overlong;
    else if (sha256Hex(text) != hash)
        read.fault = Fault::Mismatch;
    else
        read.text = text;
    return read;
}
