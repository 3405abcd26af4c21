#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The rules of the configuration panel, apart from its widgets.
namespace TweakRules {

// The protocol boxes, in their order, and the bit each stands for.
struct Protocol {
    const char *caption;
    int bit;
};
inline constexpr Protocol Protocols[] = {
    {"SSL 2.0", 8}, {"SSL 3.0", 32}, {"TLS 1.0", 128}, {"TLS 1.1", 512}, {"TLS 1.2", 2048},
};
inline constexpr int ProtocolCount = 5;

// The sum of the bits (as the hidden list holds them, in decimal) whose box
// is ticked: a greyed or cleared box does not count. A 16-bit number.
qint16 protocolTotal(const QList<int> &boxStates, const QStringList &bits);

// The buffer lists' eight entries; the last means the value is deleted.
inline constexpr const char *BufferEntries[] = {
    "16-KB Buffer", "24-KB Buffer", "32-KB Buffer", "40-KB Buffer",
    "48-KB Buffer", "56-KB Buffer", "64-KB Buffer", "Removed or Unknown Buffer",
};
inline constexpr int BufferEntryCount = 8;
inline constexpr int UnknownBuffer = 7;

// Index to bytes by the table; any other index gives 0.
qint32 bufferBytes(int index);
// Bytes to index: one of the seven sizes gives its index, any other number 7.
int bufferIndex(qint64 bytes);

// What a stored buffer value shows: 0 or less (absent, not a number) clears
// the box at "Removed or Unknown Buffer"; otherwise the box is ticked at the
// entry of that size (or entry 7).
struct BufferShown {
    bool ticked;
    int index;
};
BufferShown bufferShown(const QString &storedText);
// The value to write for a side; nothing when the value is to be deleted.
std::optional<qint32> bufferToWrite(bool ticked, int index);

// What a save does with the proxy, from the proxy box's state and text.
enum class ProxyAction {
    Clear,   // cleared and empty: delete "ProxyServer", "ProxyEnable" = 0
    Disable, // cleared by the user, an address left: "ProxyEnable" = 0, the address stays
    Enable,  // ticked with a usable address: store it, "ProxyEnable" = 1
    Refuse,  // ticked without a usable address: nothing is saved
    Keep,    // greyed, or cleared as it was loaded with an address: nothing is written
};
struct ProxySave {
    ProxyAction action;
    QString server; // Enable: the address in its well-formed text
    QString why;    // Refuse: what is wrong with it
};
// `loadedState` is the box's state when the window read the settings.
ProxySave proxySave(int boxState, const QString &typed, int loadedState);

} // namespace TweakRules
