/*
 * Defines each registry value as a constant that ties its location to its type, and offers small
 * functions that take such a constant and a RegistryAccess. Reads go through valueText(), and the
 * numeric readers hand that text to NumberText::wholeNumber() with the range they accept. Writes
 * and deletions take the location from the same constant, so a path or name is spelt in one place.
 * The list functions only describe writes; a caller has to carry them out. Definition order
 * matters here: the key paths stand before the constants that are built from them.
 */
#include "store/Settings.h"

#include "store/BuildSettings.h"
#include "store/NumberText.h"

namespace Settings {

// Has to stay above the settings: objects at namespace scope in one source file are initialised
// from top to bottom, and each Setting copies this string as it is built. Moved below them, it
// would be copied before it was constructed.
const QString ProgramKey = QStringLiteral("SOFTWARE\\Quarrystone\\BRINDLEMAR");

// The last field is the fallback for an absent value, but the readers in this file do not apply
// it. With Popup absent, readInt16() gives nullopt and readLeadingNumber() gives 0, although the
// field says 1, so a caller that wants the default takes it from the constant.
const Setting FirstRun{HKEY_LOCAL_MACHINE, ProgramKey, QStringLiteral("1stRun"), REG_DWORD, 0};
const Setting ExplorerMDI{HKEY_LOCAL_MACHINE, ProgramKey, QStringLiteral("ExplorerMDI"), REG_DWORD, 0};
const Setting ExploreTool{HKEY_LOCAL_MACHINE, ProgramKey, QStringLiteral("ExploreTool"), REG_DWORD, 0};
const Setting Popup{HKEY_LOCAL_MACHINE, ProgramKey, QStringLiteral("Popup"), REG_DWORD, 1};
const Setting BugOnWeb{HKEY_LOCAL_MACHINE, ProgramKey, QStringLiteral("BugOnWeb"), REG_DWORD, 0};
const Setting Online{HKEY_LOCAL_MACHINE, ProgramKey, QStringLiteral("Online"), REG_DWORD, 1};
const Setting Homepage{HKEY_LOCAL_MACHINE, ProgramKey, QStringLiteral("Homepage"), REG_SZ, {}};
const Setting ProxyEnabled{HKEY_LOCAL_MACHINE, ProgramKey, QStringLiteral("ProxyEnabled"), REG_DWORD, 0};
const Setting APILevel{HKEY_LOCAL_MACHINE, ProgramKey, QStringLiteral("APILevel"), REG_DWORD, 1};
const Setting TweakCMD{HKEY_LOCAL_MACHINE, ProgramKey, QStringLiteral("TweakCMD"), REG_DWORD, 0};

const QString InternetSettingsKey =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
const QString InternetSettingsUpperKey =
    QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
const QString NtInternetSettingsKey =
    QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Internet Settings");
const QString Wow64InternetSettingsKey = QStringLiteral("SOFTWARE\\Wow6432Node\\Internet Settings");
const QString TcpipParametersKey = QStringLiteral("System\\CurrentControlSet\\Services\\Tcpip\\Parameters");
// Under HKEY_USERS the first part of a path picks the user profile, so this path belongs with that
// hive only. Under HKEY_CURRENT_USER it would name an ordinary subkey called .DEFAULT.
const QString DefaultUserInternetSettingsKey =
    QStringLiteral(".DEFAULT\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
const QString WindowsNtCurrentVersionKey = QStringLiteral("Software\\Microsoft\\Windows NT\\CurrentVersion");

namespace {

// Runs during static initialisation, so the key passed in must already be built, which holds for
// the paths defined above. The default stays null.
Setting dword(quint32 hive, const QString &key, const char *name)
{
    return Setting{hive, key, QLatin1String(name), REG_DWORD, {}};
}

// Differs from dword() only in the type, which matters to write() alone: the readers ignore it and
// go by the text.
Setting text(quint32 hive, const QString &key, const char *name)
{
    return Setting{hive, key, QLatin1String(name), REG_SZ, {}};
}

} // namespace

const Setting ProxyServer = text(HKEY_CURRENT_USER, InternetSettingsKey, "ProxyServer");
const Setting ProxyEnable = dword(HKEY_CURRENT_USER, InternetSettingsKey, "ProxyEnable");
const Setting ProxyOverride = text(HKEY_CURRENT_USER, InternetSettingsKey, "ProxyOverride");
const Setting SocketSendBufferLength =
    dword(HKEY_CURRENT_USER, InternetSettingsUpperKey, "SocketSendBufferLength");
const Setting SocketReceiveBufferLength =
    dword(HKEY_CURRENT_USER, InternetSettingsUpperKey, "SocketReceiveBufferLength");
const Setting UserSecureProtocols = dword(HKEY_CURRENT_USER, InternetSettingsUpperKey, "SecureProtocols");
const Setting UserWarnonZoneCrossing = dword(HKEY_CURRENT_USER, InternetSettingsUpperKey, "WarnonZoneCrossing");
const Setting UserNtSecureProtocols = dword(HKEY_CURRENT_USER, NtInternetSettingsKey, "SecureProtocols");
const Setting UserNtWarnOnPostRedirect = dword(HKEY_CURRENT_USER, NtInternetSettingsKey, "WarnOnPostRedirect");
const Setting MachineNtSecureProtocols = dword(HKEY_LOCAL_MACHINE, NtInternetSettingsKey, "SecureProtocols");
const Setting MachineNtWarnOnPostRedirect =
    dword(HKEY_LOCAL_MACHINE, NtInternetSettingsKey, "WarnOnPostRedirect");
const Setting MachineSecureProtocols = dword(HKEY_LOCAL_MACHINE, InternetSettingsUpperKey, "SecureProtocols");
const Setting MachineWarnonZoneCrossing =
    dword(HKEY_LOCAL_MACHINE, InternetSettingsUpperKey, "WarnonZoneCrossing");
const Setting Wow64SecureProtocols = dword(HKEY_LOCAL_MACHINE, Wow64InternetSettingsKey, "SecureProtocols");
const Setting Wow64WarnonZoneCrossing = dword(HKEY_LOCAL_MACHINE, Wow64InternetSettingsKey, "WarnonZoneCrossing");
const Setting MachineTcpipMaxConnectionsPer1_0Server =
    dword(HKEY_LOCAL_MACHINE, TcpipParametersKey, "MaxConnectionsPer1_0Server");
const Setting MachineTcpipMaxConnectionsPerServer =
    dword(HKEY_LOCAL_MACHINE, TcpipParametersKey, "MaxConnectionsPerServer");
const Setting UserTcpipMaxConnectionsPer1_0Server =
    dword(HKEY_CURRENT_USER, TcpipParametersKey, "MaxConnectionsPer1_0Server");
const Setting UserTcpipMaxConnectionsPerServer =
    dword(HKEY_CURRENT_USER, TcpipParametersKey, "MaxConnectionsPerServer");
const Setting DefaultUserMaxConnectionsPer1_0Server =
    dword(HKEY_USERS, DefaultUserInternetSettingsKey, "MaxConnectionsPer1_0Server");
const Setting DefaultUserMaxConnectionsPerServer =
    dword(HKEY_USERS, DefaultUserInternetSettingsKey, "MaxConnectionsPerServer");
const Setting UserMaxConnectionsPer1_0Server =
    dword(HKEY_CURRENT_USER, InternetSettingsKey, "MaxConnectionsPer1_0Server");
const Setting UserMaxConnectionsPerServer = dword(HKEY_CURRENT_USER, InternetSettingsKey, "MaxConnectionsPerServer");
const Setting SystemRoot = text(HKEY_LOCAL_MACHINE, WindowsNtCurrentVersionKey, "SystemRoot");

// The list is kept by hand: a new setting has to be added here as well as declared and defined,
// and nothing checks that it was. The result holds copies, so changing it leaves the constants as
// they are.
QList<Setting> allSettings()
{
    return {FirstRun,
            ExplorerMDI,
            ExploreTool,
            Popup,
            BugOnWeb,
            Online,
            Homepage,
            ProxyEnabled,
            APILevel,
            TweakCMD,
            ProxyServer,
            ProxyEnable,
            ProxyOverride,
            SocketSendBufferLength,
            SocketReceiveBufferLength,
            UserSecureProtocols,
            UserWarnonZoneCrossing,
            UserNtSecureProtocols,
            UserNtWarnOnPostRedirect,
            MachineNtSecureProtocols,
            MachineNtWarnOnPostRedirect,
            MachineSecureProtocols,
            MachineWarnonZoneCrossing,
            Wow64SecureProtocols,
            Wow64WarnonZoneCrossing,
            MachineTcpipMaxConnectionsPer1_0Server,
            MachineTcpipMaxConnectionsPerServer,
            UserTcpipMaxConnectionsPer1_0Server,
            UserTcpipMaxConnectionsPerServer,
            DefaultUserMaxConnectionsPer1_0Server,
            DefaultUserMaxConnectionsPerServer,
            UserMaxConnectionsPer1_0Server,
            UserMaxConnectionsPerServer,
            SystemRoot};
}

// A function and not a constant because the home page is asked for on each call. FirstRun,
// ExplorerMDI and ExploreTool are not among the writes, so carrying them out leaves those three
// alone. The numbers repeat the defaults in the constants above; change both together.
QList<Write> firstRunDefaults()
{
    return {{Popup, 1},        {BugOnWeb, 0}, {Online, 1}, {Homepage, BuildSettings::defaultHomePage()},
            {ProxyEnabled, 0}, {APILevel, 1}, {TweakCMD, 0}};
}

// Each row covers one key in one hive, with 4 for the 1_0 value and 8 for the other. A change to a
// limit has to be made in all four rows, or the places will disagree.
QList<Write> connectionLimits()
{
    return {{MachineTcpipMaxConnectionsPer1_0Server, 4}, {MachineTcpipMaxConnectionsPerServer, 8},
            {UserTcpipMaxConnectionsPer1_0Server, 4},    {UserTcpipMaxConnectionsPerServer, 8},
            {DefaultUserMaxConnectionsPer1_0Server, 4},  {DefaultUserMaxConnectionsPerServer, 8},
            {UserMaxConnectionsPer1_0Server, 4},         {UserMaxConnectionsPerServer, 8}};
}

// Each row covers one key in one hive: the total goes into SecureProtocols and 0 into the warning
// value beside it. That warning value is WarnOnPostRedirect in the Windows NT keys and
// WarnonZoneCrossing in the others.
QList<Write> protocolUpdate(qint16 total)
{
    return {{UserNtSecureProtocols, total},    {UserNtWarnOnPostRedirect, 0},
            {UserSecureProtocols, total},      {UserWarnonZoneCrossing, 0},
            {MachineNtSecureProtocols, total}, {MachineNtWarnOnPostRedirect, 0},
            {MachineSecureProtocols, total},   {MachineWarnonZoneCrossing, 0},
            {Wow64SecureProtocols, total},     {Wow64WarnonZoneCrossing, 0}};
}

namespace {

// The value's text, whatever type it is stored with; empty when absent,
// which no conversion reads as a number.
QString valueText(RegistryAccess &registry, const Setting &setting)
{
    return registry.getValue(setting.hive, setting.key, setting.name);
}

} // namespace

std::optional<qint16> readInt16(RegistryAccess &registry, const Setting &setting)
{
    // The range is checked before the cast below, so the cast cannot cut a number short: "32767"
    // passes, while "32768" gives nullopt. A stored 0 is a valid result and stays distinct from an
    // absent value.
    const auto number = NumberText::wholeNumber(valueText(registry, setting), INT16_MIN, INT16_MAX);
    return number ? std::optional<qint16>(qint16(*number)) : std::nullopt;
}

qint32 readLeadingNumber(RegistryAccess &registry, const Setting &setting)
{
    // Keeps the text alive for the whole function, since the view below only points into it.
    const QString text = valueText(registry, setting);
    QStringView rest = QStringView(text).trimmed();
    qsizetype end = 0;
    if (end < rest.size() && (rest[end] == u'+' || rest[end] == u'-'))
        ++end;
    // Compares with '0' to '9' because QChar::isDigit() would also accept the digits of other
    // scripts. For " -12abc" the trimmed view is "-12abc", the scan stops at 3 and the result is
    // -12; "1.5" gives 1.
    while (end < rest.size() && rest[end] >= u'0' && rest[end] <= u'9')
        ++end;
    // A lone sign or an empty prefix is no number and ends as 0. So does "99999999999", which is
    // refused as out of range and not clamped to the largest value.
    return qint32(NumberText::wholeNumber(rest.left(end), INT32_MIN, INT32_MAX).value_or(0));
}

// An absent value equals no number, not even 0, whereas readLeadingNumber() would give 0 for it.
// Trailing text also makes it false: "1abc" does not equal 1.
bool equalsNumber(RegistryAccess &registry, const Setting &setting, int n)
{
    const auto number = NumberText::wholeNumber(valueText(registry, setting), INT32_MIN, INT32_MAX);
    return number && *number == n;
}

// A stored empty text and an absent value look the same to the caller.
QString readText(RegistryAccess &registry, const Setting &setting)
{
    return valueText(registry, setting);
}

// The registry type comes from the setting and not from what the variant holds, so the data must
// suit that type.
void write(RegistryAccess &registry, const Setting &setting, const QVariant &data)
{
    registry.saveValue(setting.type, setting.hive, setting.key, setting.name, data);
}

// Needs no type, because hive, key and name are enough to find the value.
void remove(RegistryAccess &registry, const Setting &setting)
{
    registry.deleteValue(setting.hive, setting.key, setting.name);
}

} // namespace Settings
