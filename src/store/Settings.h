#pragma once

#include "store/RegistryAccess.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// Every registry value the program reads, writes or deletes, in one place:
// its own ten settings and the system's Internet and network values. Nothing
// is cached; each reader asks the registry at the moment it needs the value.
//
// The constants are initialised at program start; do not use them from
// other static initialisers.
namespace Settings {

struct Setting
{
    quint32 hive;
    QString key;
    QString name;
    int type;
    // What a reader falls back on when the value is absent; null where the
    // reader keeps its own previous state or nothing reads the value.
    QVariant defaultValue;
};

extern const QString ProgramKey; // "SOFTWARE\\Quarrystone\\BRINDLEMAR" under HKLM

// The program's own values. Homepage's default is the build's home page,
// known only at run time (see firstRunDefaults()), so its defaultValue is null.
extern const Setting FirstRun, ExplorerMDI, ExploreTool, Popup, BugOnWeb, Online, Homepage,
    ProxyEnabled, APILevel, TweakCMD;

// System key paths, spelt as the program writes them. Paths that differ only
// in letter case name the same key.
extern const QString InternetSettingsKey;      // "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings"
extern const QString InternetSettingsUpperKey; // the same key as "SOFTWARE\\Microsoft\\..."
extern const QString NtInternetSettingsKey;    // "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Internet Settings"
extern const QString Wow64InternetSettingsKey; // "SOFTWARE\\Wow6432Node\\Internet Settings"
extern const QString TcpipParametersKey;       // "System\\CurrentControlSet\\Services\\Tcpip\\Parameters"
extern const QString DefaultUserInternetSettingsKey; // ".DEFAULT\\Software\\...\\Internet Settings" under HKU
extern const QString WindowsNtCurrentVersionKey;     // "Software\\Microsoft\\Windows NT\\CurrentVersion"

// System values. "User" is HKCU, "Machine" HKLM, "DefaultUser" HKU.
extern const Setting ProxyServer, ProxyEnable, ProxyOverride;        // HKCU Internet Settings
extern const Setting SocketSendBufferLength, SocketReceiveBufferLength; // HKCU Internet Settings
extern const Setting UserSecureProtocols, UserWarnonZoneCrossing;     // HKCU Windows Internet Settings
extern const Setting UserNtSecureProtocols, UserNtWarnOnPostRedirect; // HKCU Windows NT Internet Settings
extern const Setting MachineNtSecureProtocols, MachineNtWarnOnPostRedirect;
extern const Setting MachineSecureProtocols, MachineWarnonZoneCrossing;
extern const Setting Wow64SecureProtocols, Wow64WarnonZoneCrossing;
extern const Setting MachineTcpipMaxConnectionsPer1_0Server, MachineTcpipMaxConnectionsPerServer;
extern const Setting UserTcpipMaxConnectionsPer1_0Server, UserTcpipMaxConnectionsPerServer;
extern const Setting DefaultUserMaxConnectionsPer1_0Server, DefaultUserMaxConnectionsPerServer;
extern const Setting UserMaxConnectionsPer1_0Server, UserMaxConnectionsPerServer;
extern const Setting SystemRoot; // HKLM, the system folder

// Every value above, the program's ten first.
QList<Setting> allSettings();

struct Write
{
    Setting setting;
    QVariant data;
};

// The seven values written on a first start, in order.
QList<Write> firstRunDefaults();
// The eight per-server connection limits written at every start, in order.
QList<Write> connectionLimits();
// The ten writes of a protocol update with the protocol bit total, in order.
QList<Write> protocolUpdate(qint16 total);

// How readers convert a value. Every reader takes the value as the text the
// registry gives back, whatever type it is stored with (a "Popup" written as
// the text "0" reads as 0); only text a reader cannot convert counts as absent.
//
// 16-bit conversion, like a BASIC integer conversion of text: blanks around
// the number are allowed, then an optional sign and decimal digits; anything
// else (empty text, letters, fractions, hex forms) or a number outside
// -32768..32767 fails. Every number the registry gives back is a plain
// decimal, so fractions and hex forms never come from a stored number.
std::optional<qint16> readInt16(RegistryAccess &registry, const Setting &setting);
// The number at the start of the text (after blanks, with an optional sign),
// as a 32-bit number; absent, non-numeric or beyond 32 bits gives 0.
qint32 readLeadingNumber(RegistryAccess &registry, const Setting &setting);
// The value's whole text read as a number (same rules as the 16-bit
// conversion, 32-bit range) equals n; false when absent or non-numeric.
bool equalsNumber(RegistryAccess &registry, const Setting &setting, int n);
// The value as text; empty when absent.
QString readText(RegistryAccess &registry, const Setting &setting);

// saveValue with the setting's type.
void write(RegistryAccess &registry, const Setting &setting, const QVariant &data);
// deleteValue of the setting (its key path is created).
void remove(RegistryAccess &registry, const Setting &setting);

} // namespace Settings
