/*
 * Makes the choices behind the configuration controls without touching widgets or settings:
 * callers pass in states and texts, then carry out the answer. One table serves both buffer
 * directions, its index being the list position.
 */
#include "settings/TweakRules.h"

#include "platform/net/NetworkSettings.h"
#include "store/NumberText.h"

#include <iterator>

namespace TweakRules {

namespace {

constexpr qint32 BufferSizes[] = {16384, 24576, 32768, 40960, 49152, 57344, 65536};

} // namespace

qint16 protocolTotal(const QList<int> &boxStates, const QStringList &bits)
{
    qint32 total = 0;
    // Pairs by position up to the shorter list: states 1, 0, 1 with bits "2", "4", "8" total 10.
    for (qsizetype i = 0; i < bits.size() && i < boxStates.size(); ++i) {
        if (boxStates[i] == 1)
            total += NumberText::wholeNumber(bits[i], INT16_MIN, INT16_MAX).value_or(0);
    }
    // Only the low 16 bits survive: 32768 becomes -32768.
    return qint16(total);
}

qint32 bufferBytes(int index)
{
    return index >= 0 && index < int(std::size(BufferSizes)) ? BufferSizes[index] : 0;
}

int bufferIndex(qint64 bytes)
{
    for (int i = 0; i < int(std::size(BufferSizes)); ++i) {
        if (BufferSizes[i] == bytes)
            return i;
    }
    return UnknownBuffer;
}

// "40960" gives a ticked box at index 3, "1000" a ticked box at UnknownBuffer, and "0" or a
// negative number an unticked one.
BufferShown bufferShown(const QString &storedText)
{
    const qint64 bytes = NumberText::wholeNumber(storedText, INT32_MIN, INT32_MAX).value_or(0);
    if (bytes <= 0)
        return {false, UnknownBuffer};
    return {true, bufferIndex(bytes)};
}

std::optional<qint32> bufferToWrite(bool ticked, int index)
{
    // An index of -1, a list with no selection, has 0 bytes and so writes nothing.
    if (!ticked || index == UnknownBuffer || bufferBytes(index) == 0)
        return std::nullopt;
    return bufferBytes(index);
}

ProxySave proxySave(int boxState, const QString &typed, int loadedState)
{
    const bool empty = typed.trimmed().isEmpty();
    switch (boxState) {
    case 0:
        if (empty)
            return {ProxyAction::Clear, {}, {}};
        // A proxy the user has just turned off; one that was off stays as
        // it is stored.
        return {loadedState == 1 ? ProxyAction::Disable : ProxyAction::Keep, {}, {}};
    case 1: {
        QString why;
        const auto rules = NetworkSettings::parseProxyServer(typed, &why);
        if (!rules)
            return {ProxyAction::Refuse, {}, why};
        // Passes on the parser's own rendering of the rules, not the text as typed.
        return {ProxyAction::Enable, rules->text(), {}};
    }
    // A box state other than 0 or 1 leaves the stored proxy alone.
    default:
        return {ProxyAction::Keep, {}, {}};
    }
}

} // namespace TweakRules
